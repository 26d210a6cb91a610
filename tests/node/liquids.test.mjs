// The liquids laboratory in the real module, read the way the page reads it: particle liquids
// opened through the ordinary open call and the edit keys, stepped, their particles read back as
// 32-bit floats, a tap closed while the run goes on, a reviewed time, and bad input refused.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';

const liquid = (id, material, form, center, width, height, extra = {}) => ({
  angle: 0,
  center,
  form,
  height,
  id,
  isOn: true,
  material,
  name: id,
  speed: 2,
  width,
  ...extra,
});

function openLiquids(liquids, resolution = 'coarse') {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  const scene = JSON.parse(engine.sceneJson());
  scene.liquids = liquids;
  scene.liquidResolution = resolution;
  const opened = engine.openScene(JSON.stringify(scene));
  assert.equal(opened.status, 0, opened.text);
  return { engine, description: JSON.parse(opened.text) };
}

function edit(engine, request) {
  const status = engine.withText(JSON.stringify(request), (a, n) => engine.exports.lab_edit(a, n));
  return { status, text: engine.result() };
}

// The particles as lab_liquid hands them over.
function particles(engine) {
  const n = engine.exports.lab_liquid();
  const bytes = engine.resultBytes();
  if (n === 0) {
    return { n, length: bytes.length / 4 };
  }
  const f = new Float32Array(bytes.buffer, bytes.byteOffset, bytes.length / 4);
  const entries = f[2];
  const flags = Array.from(f.subarray(3, 3 + entries));
  const xy = f.subarray(3 + entries, 3 + entries + 2 * n);
  const kinds = Array.from(f.subarray(3 + entries + 2 * n));
  return { n, count: f[0], spacing: f[1], entries, flags, xy: Array.from(xy), kinds, length: f.length };
}

test('a block and a tap are handed over as 32-bit floats in the documented layout', () => {
  const { engine, description } = openLiquids([
    liquid('W', 'water', 'block', { x: 0, y: 1 }, 0.6, 0.4),
    liquid('T', 'sand', 'tap', { x: 2, y: 1 }, 0.15, 0.08),
  ]);
  const p = particles(engine);
  assert.equal(p.n, 96);
  assert.equal(p.count, 96);
  assert.ok(Math.abs(p.spacing - 0.05) < 1e-7);
  assert.deepEqual(p.flags, [0, 1]);
  assert.equal(p.length, 3 + 2 + 3 * 96);
  assert.ok(p.kinds.every((k) => k === 0));
  assert.ok(p.xy.every((v, i) => (i % 2 === 0 ? Math.abs(v) < 0.3 : Math.abs(v - 1) < 0.2)));
  assert.equal(description.lab.liquidResolution, 'coarse');
  assert.equal(description.lab.liquidSpacing, 0.05);
  assert.deepEqual(
    description.lab.liquidMaterials.map((m) => m.name),
    ['water', 'honey', 'jelly', 'sand'],
  );
  engine.exports.lab_step(12);
  const poured = particles(engine);
  assert.ok(poured.kinds.includes(3), 'the sand tap pours');
  engine.exports.lab_frame();
  const frame = JSON.parse(engine.result());
  assert.deepEqual(frame.liquid.openTaps, ['T']);
});

test('a tap closed while the run goes on stops pouring and the reviewed time shows the liquid as it was', () => {
  const { engine } = openLiquids([liquid('T', 'water', 'tap', { x: 0, y: 1 }, 0.15, 0.08)], 'normal');
  const e = engine.exports;
  assert.equal(particles(engine).n, 0);
  e.lab_step(24);
  const open = particles(engine);
  assert.ok(open.n > 0);
  assert.equal(e.lab_liquid_tap(0, 0), 1);
  assert.equal(e.lab_liquid_tap(1, 0), 0);
  assert.equal(e.lab_liquid_tap(-1, 0), 0);
  e.lab_step(2);
  const closed = particles(engine).n;
  e.lab_step(24);
  assert.equal(particles(engine).n, closed);
  assert.deepEqual(particles(engine).flags, [0]);
  // Rows of four at normal resolution.
  assert.equal(closed % 4, 0);
  e.lab_review(0.1);
  const reviewed = particles(engine);
  assert.ok(reviewed.n > 0 && reviewed.n <= open.n, `${reviewed.n} of ${open.n}`);
  assert.deepEqual(reviewed.flags, [1]);
  e.lab_review(-1);
  assert.equal(particles(engine).n, closed);
  // The document keeps the tap open: a reset pours again.
  assert.equal(JSON.parse(engine.sceneJson()).liquids[0].isOn, true);
});

test('particles that fall out of the world are dropped', () => {
  const { engine } = openLiquids([liquid('W', 'water', 'block', { x: 0, y: 0 }, 0.3, 0.3)]);
  assert.equal(particles(engine).n, 36);
  engine.exports.lab_step(240);
  const after = particles(engine);
  assert.equal(after.n, 0);
  assert.ok(after.length >= 3, 'an emptied liquid still answers its header');
});

test('the edit keys add liquids and refuse bad values without changing the scene', () => {
  const { engine } = openLiquids([]);
  assert.equal(edit(engine, { addLiquid: { kind: 'honey', at: [1, 1], to: [2, 1.5] } }).status, 0);
  assert.equal(edit(engine, { addLiquid: { kind: 'tap', at: [0, 2] } }).status, 0);
  const scene = JSON.parse(engine.sceneJson());
  assert.deepEqual(
    scene.liquids.map((l) => [l.name, l.form, l.material]),
    [
      ['Honey', 'block', 'honey'],
      ['Tap', 'tap', 'water'],
    ],
  );
  assert.equal(particles(engine).n, 200);
  const before = engine.sceneJson();
  const refusals = [
    [{ addLiquid: { kind: 'oil', at: [0, 0] } }, 'Unknown liquid oil.'],
    [{ liquidResolution: 'ultra' }, 'Unknown resolution ultra.'],
    [
      { replaceObject: { kind: 'liquid', index: 0, object: JSON.stringify({ ...scene.liquids[0], width: 0 }) } },
      "A block of liquid's width must be positive.",
    ],
    [
      { replaceObject: { kind: 'liquid', index: 1, object: JSON.stringify({ ...scene.liquids[1], speed: -1 }) } },
      "A tap's speed cannot be negative.",
    ],
    [{ removeObject: { kind: 'liquid', index: 5 } }, 'No such object.'],
  ];
  for (const [request, message] of refusals) {
    const result = edit(engine, request);
    assert.notEqual(result.status, 0, JSON.stringify(request));
    assert.equal(result.text, message);
    assert.equal(engine.sceneJson(), before);
  }
  assert.equal(edit(engine, { removeObject: { kind: 'liquid', index: 0 } }).status, 0);
  assert.equal(JSON.parse(engine.sceneJson()).liquids.length, 1);
});

test('a tap far outside the world and empty blocks run without a trap or a NaN', () => {
  const { engine } = openLiquids([
    liquid('Far', 'water', 'tap', { x: 1e7, y: -1e7 }, 0.2, 0.08, { speed: 1e6 }),
    liquid('Flat', 'water', 'block', { x: 0, y: 0 }, 0, 0),
    liquid('Thin', 'jelly', 'tap', { x: 0, y: 0 }, 0, 0, { speed: 0, maxVolume: 0 }),
    liquid('W', 'jelly', 'block', { x: 0, y: 0.5 }, 0.2, 0.2),
  ]);
  for (let i = 0; i < 6; i += 1) {
    engine.exports.lab_step(20);
    const p = particles(engine);
    assert.ok(p.n === 0 || p.xy.every(Number.isFinite));
  }
});
