// The fields on the real module: regions added and refused through lab_edit, the probe reading
// charges, plates and wires where it is asked, and a conductor's EMF in its details.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { openBodies, body, circle, rectangle } from './scenes.mjs';

const k = 8987551792.3;
const mu0 = 1.2566370614359173e-6;

function edit(engine, request) {
  const status = engine.withText(JSON.stringify(request), (a, n) => engine.exports.lab_edit(a, n));
  return { status, text: engine.result() };
}

function probe(engine, x, y) {
  const status = engine.exports.lab_probe(x, y);
  const text = engine.result();
  return status === 0 ? JSON.parse(text) : { status, text };
}

test('addField puts each kind of region in the document, and bad regions are refused', () => {
  const engine = openBodies([body('Ball', circle(0.1), { y: 1 })]);
  for (const kind of ['capacitor', 'magnetic', 'liquid', 'coil']) {
    const result = edit(engine, { addField: { kind, at: [1, 2] } });
    assert.equal(result.status, 0, result.text);
  }
  const regions = JSON.parse(engine.sceneJson()).fieldRegions;
  assert.deepEqual(
    regions.map((r) => [r.kind, r.name, r.center.x, r.center.y]),
    [
      ['capacitor', 'Capacitor', 1, 2],
      ['magnetic', 'Magnetic Field', 1, 2],
      ['fluid', 'Liquid', 1, 2],
      ['magnetic', 'Coil', 1, 2],
    ],
  );

  const before = engine.sceneJson();
  const flat = { ...regions[1], width: 0 };
  const cases = [
    [{ addField: { kind: 'gravity' } }, 'Unknown field gravity.'],
    [
      { replaceObject: { kind: 'field', index: 1, object: JSON.stringify(flat) } },
      "A field region's width must be positive.",
    ],
    [
      { replaceObject: { kind: 'field', index: 1, object: JSON.stringify({ ...regions[1], height: -1 }) } },
      "A field region's height must be positive.",
    ],
  ];
  for (const [request, message] of cases) {
    const result = edit(engine, request);
    assert.equal(result.status, 1, JSON.stringify(request));
    assert.equal(result.text, message);
    assert.equal(engine.sceneJson(), before);
  }
});

test('the probe reads a charge, plates and a wire where it is dropped', () => {
  const q = 1e-6;
  const engine = openBodies([
    body('Q', circle(0.05), { type: 0, charge: q }),
    body('W', circle(0.05), { type: 0, x: 5, wire: { current: 20 } }),
  ]);
  const near = probe(engine, 0, 0.5);
  assert.ok(Math.abs(near.electric[1] - (k * q * 0.5) / (0.25 + 1e-6) ** 1.5) < 1);
  assert.ok(Math.abs(near.potential - (k * q) / Math.sqrt(0.25 + 1e-6)) < 1e-3);
  assert.deepEqual(near.gravity, [0, -9.8100004196167]);
  assert.equal(near.gravitationalPotential, undefined);

  // Inside the charge itself: no direction, the softened potential.
  const inside = probe(engine, 0, 0);
  assert.deepEqual(inside.electric, [0, 0]);
  assert.ok(Math.abs(inside.potential / ((k * q) / 0.001) - 1) < 1e-6); // q is kept as a 32-bit float

  const byWire = probe(engine, 5.25, 0);
  const b = (mu0 * 20) / (2 * Math.PI * 0.25);
  assert.ok(Math.abs(byWire.magnetic[1] - b) < b * 1e-4, JSON.stringify(byWire));

  assert.deepEqual(probe(engine, NaN, 0), { status: 1, text: 'The probe needs a point of two finite numbers.' });
  assert.deepEqual(probe(engine, 0, Infinity).status, 1);
});

test('a rod falling through a magnetic region shows the EMF BLv in its details', () => {
  const engine = openBodies([
    body('Rod', rectangle(1, 0.05), {
      isSensor: true,
      fixedRotation: true,
      conductor: { kind: 'rod', resistance: 0.2 },
    }),
  ]);
  assert.equal(edit(engine, { addField: { kind: 'magnetic' } }).status, 0);
  const scene = JSON.parse(engine.sceneJson());
  const region = { ...scene.fieldRegions[0], width: 200, height: 200, magneticField: 1 };
  const replaced = edit(engine, { replaceObject: { kind: 'field', index: 0, object: JSON.stringify(region) } });
  assert.equal(replaced.status, 0, replaced.text);
  engine.exports.lab_step(180);
  assert.equal(engine.exports.lab_details(0), 0);
  const rows = JSON.parse(engine.result()).rows;
  const row = (name) => rows.find((r) => r.name === name);
  assert.ok(row('EMF'), JSON.stringify(rows.map((r) => r.name)));
  // Terminal speed m·g·R/(B²L²) with m = 0.05 kg: the EMF is B·L·v of it.
  const terminal = (0.05 * 9.81 * 0.2) / 1;
  assert.ok(Math.abs(Math.abs(row('EMF').value) - terminal) < terminal * 0.01, JSON.stringify(row('EMF')));
  assert.ok(row('Joule Heat').value > 0);
});
