// The page's engine module on the real physics.wasm: typed answers, failures as values with the
// engine's message, and the frame read by name.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

import { Bridge } from '../../content/src/engine/bridge.js';
import { Engine, Status } from '../../content/src/engine/engine.js';
import { Wasi } from '../../content/src/engine/wasi.js';
import { body, circle } from '../node/scenes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const wasmPath = process.env.VORTANA_WASM ?? path.join(here, '..', '..', 'build', 'engine', 'physics.wasm');
const module = new WebAssembly.Module(readFileSync(wasmPath));

// A fresh engine through the page's own WASI calls, as Engine.load makes it in the page.
function freshEngine() {
  const wasi = new Wasi();
  const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi.imports });
  wasi.memory = instance.exports.memory;
  instance.exports._initialize();
  return new Engine(new Bridge(instance.exports));
}

// A pivot and a bob 1 m under it on a rope: two bodies and one connection.
function pendulumText(engine) {
  const scene = engine.sceneDocument();
  scene.bodies = [body('Pivot', circle(0.05), { type: 0, x: 0.5, y: 2 }), body('Bob', circle(0.1), { x: 0.5, y: 1 })];
  scene.joints = [
    {
      anchorA: { x: 0.5, y: 2 },
      anchorB: { x: 0.5, y: 1 },
      bodyA: 'Pivot',
      bodyB: 'Bob',
      id: 'R',
      name: 'R',
      restLength: 1,
      type: 'rope',
    },
  ];
  return JSON.stringify(scene);
}

test('a scene opens to its description, and its frame reads by body and connection', () => {
  const engine = freshEngine();
  const opened = engine.openScene(pendulumText(engine));
  assert.equal(opened.ok, true, opened.message);
  assert.deepEqual(
    opened.value.bodies.map((b) => b.name),
    ['Pivot', 'Bob'],
  );
  const start = engine.state();
  // Six head values, six per body, four per connection.
  assert.equal(start.values.length, 6 + 2 * 6 + 4);
  assert.equal(start.t, 0);
  assert.equal(start.bodyCount, 2);
  assert.equal(start.jointCount, 1);
  assert.deepEqual([start.body(1).x, start.body(1).y, start.body(1).angle], [0.5, 1, 0]);
  const rope = start.joint(0);
  assert.deepEqual([rope.ax, rope.ay, rope.bx, rope.by], [0.5, 2, 0.5, 1]);
  // Indices the frame lacks read as no value, not as a neighbour's.
  for (const missing of [start.body(2), start.body(-1), start.body(0.5)]) assert.ok(Number.isNaN(missing.x));
  assert.ok(Number.isNaN(start.joint(1).ax));

  assert.equal(engine.step(120), false);
  const later = engine.state();
  assert.ok(Math.abs(later.t - 1) < 1e-9, `one second of frames reads t = ${later.t}`);
  assert.equal(later.body(0).x, 0.5, 'the fixed pivot stays');
  const restarted = engine.reset();
  assert.equal(restarted.ok, true);
  assert.equal(engine.state().t, 0);
});

test('a failed call answers its status and the engine’s message, and changes nothing', () => {
  const engine = freshEngine();
  assert.equal(engine.openScene(pendulumText(engine)).ok, true);
  const before = engine.sceneText();
  const cases = [
    ['unreadable text', () => engine.openScene('{"bodies": [oops'), Status.unreadable],
    ['an empty document', () => engine.openScene(''), Status.unreadable],
    ['a template past the end', () => engine.openTemplate(1e6), null],
    ['a negative template', () => engine.openTemplate(-1), null],
    ['a worksheet past the end', () => engine.openWorksheet(1e6), null],
    ['a body that is not there', () => engine.details(2), Status.refused],
  ];
  for (const [what, call, status] of cases) {
    const answer = call();
    assert.equal(answer.ok, false, what);
    if (status !== null) assert.equal(answer.status, status, what);
    assert.notEqual(answer.status, Status.ok, what);
    assert.ok(answer.message.length > 0, `${what} says why`);
    assert.equal(engine.sceneText(), before, `${what} leaves the scene as it was`);
  }
  const details = engine.details(1);
  assert.equal(details.ok, true);
  assert.ok(details.value.rows.length > 0);
});

test('a library entry opens once and answers the description of what it built', () => {
  const engine = freshEngine();
  const templates = engine.templates();
  assert.ok(templates.length > 0);
  assert.ok(templates.every((entry, i) => entry.index === i && typeof entry.name === 'string'));
  for (const entry of templates.slice(0, 3)) {
    const opened = engine.openTemplate(entry.index);
    assert.equal(opened.ok, true, `${entry.name}: ${opened.message}`);
    // The answer describes the scene now open, not the one before.
    const document = engine.sceneDocument();
    assert.equal(opened.value.bodies.length, document.bodies.length, entry.name);
    assert.equal(engine.state().bodyCount, document.bodies.length, entry.name);
  }
  const worksheets = engine.worksheets();
  assert.ok(worksheets.length > 0);
  assert.equal(engine.openWorksheet(worksheets[0].index).ok, true);
});

// A 6 V battery, a closed switch, a 10 Ω resistor and a 1 F capacitor in one loop: the
// capacitor charges with τ = 10 s, so the current starts at 0.6 A and falls slowly.
function rcText(engine) {
  const scene = engine.sceneDocument();
  const part = (id, kind, a, b) => ({ id, name: id, kind, a: { x: a[0], y: a[1] }, b: { x: b[0], y: b[1] } });
  scene.circuit = [
    part('B', { battery: { emf: 6, internalResistance: 0 } }, [0, 0], [0, 1]),
    part('S', { switchPart: { closed: true } }, [0, 1], [1, 1]),
    part('R', { resistor: { resistance: 10 } }, [1, 1], [1, 0]),
    part('C', { capacitor: { capacitance: 1 } }, [1, 0], [0, 0]),
  ];
  return JSON.stringify(scene);
}

test("a circuit's frame, series, readings and switch read as typed answers", () => {
  const engine = freshEngine();
  const opened = engine.openScene(rcText(engine));
  assert.equal(opened.ok, true, opened.message);
  assert.equal(engine.step(120), false);
  const frame = engine.circuitFrame();
  assert.equal(frame.current.length, 4);
  // After 1 s of τ = 10 s: I = 0.6·e^(−0.1) A through every part of the loop.
  const expected = 0.6 * Math.exp(-0.1);
  for (const i of frame.current) assert.ok(Math.abs(i - expected) < 1e-3, `current ${i}, expected ${expected}`);
  assert.equal(frame.shortCircuit, false);
  assert.deepEqual(frame.overloaded, []);

  const readings = engine.labReadings(0, 2);
  assert.ok(Math.abs(readings.rows.find((r) => r.name === 'Current I').value - expected) < 1e-3);
  assert.ok(readings.scope.length > 2, 'the scope has samples');
  assert.ok(readings.scope.every((s) => s.length === 3));
  assert.deepEqual(engine.labReadings(0, 99), { rows: [] });

  const series = engine.circuitSeries(2, 0, 45, 0);
  assert.ok(series.total > 10 && series.pairs.length === series.total);
  assert.equal(engine.circuitSeries(2, 0, 45, series.total).pairs.length, 0, 'nothing new without a step');

  // A resistor is no switch; the switch opens and the current stops at once.
  assert.equal(engine.toggleSwitch(2), false);
  assert.equal(engine.toggleSwitch(1), true);
  assert.equal(engine.sceneDocument().circuit[1].kind.switchPart.closed, false);
  engine.step(12);
  assert.ok(Math.abs(engine.circuitFrame().current[2]) < 1e-6);
});

test('the probe reads the shown frame where it is asked, and a point that is not finite reads nothing', () => {
  const engine = freshEngine();
  const scene = engine.sceneDocument();
  scene.bodies = [body('Q', circle(0.05), { type: 0, charge: 1e-6 })];
  assert.ok(engine.openScene(JSON.stringify(scene)).ok);
  const k = 8987551792.3;
  const reading = engine.probe(0.5, 0);
  assert.ok(Math.abs(reading.electric[0] / ((k * 1e-6) / 0.25) - 1) < 1e-3, JSON.stringify(reading));
  assert.ok(Math.abs(reading.potential / ((k * 1e-6) / 0.5) - 1) < 1e-3);
  assert.equal(reading.magnetic, undefined);
  assert.equal(engine.probe(NaN, 0), null);
  assert.equal(engine.probe(0, Infinity), null);
});

test('the liquid is read into reused arrays, and a tap opens and closes for the run alone', () => {
  const engine = freshEngine();
  assert.equal(engine.edit({ liquidResolution: 'coarse' }).ok, true);
  assert.equal(engine.edit({ addLiquid: { kind: 'water', at: [0, 1] } }).ok, true);
  assert.equal(engine.edit({ addLiquid: { kind: 'tap', at: [2, 1] } }).ok, true);
  const liquid = engine.liquid();
  // A coarse block of 0.6 × 0.4 m holds 12 × 8 particles of water, about its centre.
  assert.equal(liquid.count, 96);
  assert.ok(Math.abs(liquid.spacing - 0.05) < 1e-7);
  assert.deepEqual(liquid.flags, [false, true]);
  for (let i = 0; i < liquid.count; i++) {
    assert.ok(Math.abs(liquid.xy[2 * i]) < 0.3 && Math.abs(liquid.xy[2 * i + 1] - 1) < 0.2, `particle ${i}`);
    assert.equal(liquid.kinds[i], 0);
  }
  const { xy } = liquid;
  assert.equal(engine.setTapOpen(0, false), false, 'a block is no tap');
  assert.equal(engine.setTapOpen(1, false), true);
  engine.step(2);
  const again = engine.liquid(liquid);
  assert.equal(again, liquid);
  assert.equal(again.xy, xy, 'the arrays are kept while they are large enough');
  assert.deepEqual(again.flags, [false, false]);
  assert.equal(again.count, 96, 'the closed tap poured nothing');
  assert.equal(engine.sceneDocument().liquids[1].isOn, true, 'the document keeps the tap open');
  assert.equal(engine.newScene().ok, true);
  const none = engine.liquid(liquid);
  assert.equal(none.count, 0);
  assert.deepEqual(none.flags, []);
});

test('the drawing aids answer typed places, null when nothing snaps, and leave the document alone', () => {
  const engine = freshEngine();
  assert.equal(engine.openScene(pendulumText(engine)).ok, true);
  const before = engine.sceneText();
  // The bob (r = 0.1 at 0.5, 1): its rim's top is a snap point; far from it nothing snaps.
  const rim = engine.drawingSnap(0.52, 1.09, 0.05);
  assert.ok(rim.ok && Math.abs(rim.value.x - 0.5) < 1e-6 && Math.abs(rim.value.y - 1.1) < 1e-6, JSON.stringify(rim));
  assert.deepEqual(engine.drawingSnap(5, 5, 0.05), { ok: true, value: null });
  assert.deepEqual(engine.snapBody(1, 0.5, 1, 0, 0.05), { ok: true, value: null });
  assert.equal(engine.snapBody(7, 0.5, 1, 0, 0.05).value, null, 'a body that is not there snaps nowhere');
  const gridded = engine.gridSnap(1, 0.62, 1.07, 0, 0.5, 0.5);
  assert.equal(gridded.ok, true);
  assert.ok(
    [gridded.value.x, gridded.value.x - 0.1, gridded.value.x + 0.1].some(
      (v) => Math.abs(v * 2 - Math.round(v * 2)) < 1e-6,
    ),
  );
  const anchor = engine.snappedAnchor(1, 0.5, 1.2, 0.05);
  assert.ok(Math.abs(anchor.value.y - 1.1) < 1e-6, 'an end put above the bob attaches on its rim');
  const end = engine.endTarget(0, 1, 3, 3, 0.05);
  assert.deepEqual(end, { ok: true, value: { x: 3, y: 3, body: -1 } }, 'on nothing the end holds a fixed point');
  assert.equal(engine.endTarget(4, 0, 0, 0, 0.05).value, null, 'no such connection');
  const ends = engine.looseEnds(0.5, 1, 3, 3, 0.05);
  assert.deepEqual(
    ends.value.map((e) => e.body),
    [1, -1],
  );
  assert.deepEqual(engine.carriedLinks(1, 2, 2, 0), { ok: true, value: [] });
  assert.equal(engine.shapeOptions(5, 3).ok, true);
  assert.equal(engine.drawnShape('regularPolygon', 0, 0, 1, 0).value.points.length, 5);
  assert.ok(engine.drawnShape('circle', 0, 0, 0.3, 0.4).value.circle.every(Number.isFinite));
  assert.equal(engine.drawnShape('star', 0, 0, 1, 1).ok, false, 'an unknown tool is refused');
  assert.equal(engine.wedgeCorner(1, 0, 0, 0).value, null, 'a ball is not a slope');
  assert.equal(engine.drawingSnap(NaN, 0, 1).ok, false, 'numbers that are not finite are refused');
  assert.equal(engine.sceneText(), before, 'no aid changes the document');
});
