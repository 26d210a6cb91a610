// The gas laboratory in the real module, read the way the page reads it: a container opened
// through the ordinary open call, stepped, its frame member and graph series read back, and
// containers added, replaced and removed by edit requests.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';

// lab_gas_series numbers the eight quantities 0 to 7; any other index is the sample time.
const TEMPERATURE = 0;
const PRESSURE = 1;
const VOLUME = 2;
const TIME = 9;

const container = (extra = {}) => ({
  center: { x: 1, y: 2 },
  count: 150,
  drawScale: 0.35,
  height: 12,
  id: 'G',
  lid: 'Held',
  molecularMass: 28,
  name: 'Gas',
  outsidePressure: 5000,
  pistonMass: 3000,
  startHeight: 12,
  startTemperature: 300,
  timeScale: 20,
  wallTemperature: 300,
  walls: 'Insulated',
  width: 10,
  ...extra,
});

function openGases(gases) {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  const scene = JSON.parse(engine.sceneJson());
  scene.gases = gases;
  const opened = engine.openScene(JSON.stringify(scene));
  assert.equal(opened.status, 0, opened.text);
  return { engine, description: JSON.parse(opened.text) };
}

function json(engine, call) {
  call();
  return JSON.parse(engine.result());
}

function doubles(engine) {
  const bytes = engine.resultBytes();
  return Array.from(new Float64Array(bytes.buffer, bytes.byteOffset, bytes.length / 8));
}

function edit(engine, request) {
  const status = engine.withText(JSON.stringify(request), (a, n) => engine.exports.lab_edit(a, n));
  return { status, text: engine.result() };
}

test('a container opens described and its molecules and readings come with every frame', () => {
  const { engine, description } = openGases([container(), container({ id: 'E', name: 'Empty', count: 0 })]);
  const e = engine.exports;
  assert.deepEqual(description.lab.gases[0], { ...container(), lidBounds: [0.15 * 12, 24] });
  assert.equal(description.lab.gases[1].count, 0);

  assert.deepEqual(
    json(engine, () => e.lab_gas_quantities()),
    [
      { name: 'Temperature T', unit: 'K' },
      { name: 'Pressure P', unit: 'kPa' },
      { name: 'Volume V', unit: 'nm³' },
      { name: 'Internal Energy U', unit: 'zJ' },
      { name: 'Heat In Q', unit: 'zJ' },
      { name: 'Work on Gas W', unit: 'zJ' },
      { name: 'Mean Speed', unit: 'm/s' },
      { name: 'RMS Speed', unit: 'm/s' },
    ],
  );

  e.lab_step(120);
  const { gases } = json(engine, () => e.lab_frame());
  assert.equal(gases.length, 2);
  const [gas, empty] = gases;
  assert.equal(gas.x.length, 150);
  assert.equal(gas.y.length, 150);
  assert.equal(gas.heat.length, 150);
  assert.ok(gas.heat.every((h) => h >= 0 && h <= 1));
  assert.ok(gas.x.every((x) => x >= 0.05 && x <= 9.95));
  assert.ok(gas.y.every((y) => y >= 0.05 && y <= 11.95));
  assert.equal(gas.lid, 12);
  assert.equal(gas.volume, 120);
  // Insulated, with the lid held: the temperature stays where it started.
  assert.ok(Math.abs(gas.temperature - 300) < 1e-6, `${gas.temperature}`);
  // Hard discs in a box of 120 nm³ at 300 K: P·V = N·k·T to a few percent.
  const ideal = (150 * 1.380649e-2 * 300) / 1e-3 / 120;
  assert.ok(Math.abs(gas.pressure / ideal - 1) < 0.2, `${gas.pressure} against ${ideal}`);
  assert.deepEqual(empty, { x: [], y: [], heat: [], lid: 12, temperature: 0, pressure: 0, volume: 120 });
});

test('the same scene gives the same gas in two modules', () => {
  const frames = [0, 1].map(() => {
    const { engine } = openGases([container()]);
    engine.exports.lab_step(60);
    return json(engine, () => engine.exports.lab_frame()).gases;
  });
  assert.deepEqual(frames[0], frames[1]);
});

test("a container's series grows with the run, and bad indices answer an empty block", () => {
  const { engine } = openGases([container()]);
  const e = engine.exports;
  e.lab_step(120);
  const count = e.lab_gas_series(0, VOLUME, PRESSURE, 0);
  const block = doubles(engine);
  assert.ok(count >= 100, `${count}`);
  assert.equal(block.length, 1 + 2 * count);
  assert.equal(block[0], count);
  for (let i = 0; i < count; i++) {
    assert.equal(block[1 + 2 * i], 120);
  }
  assert.ok(block.at(-1) > 0);

  e.lab_step(12);
  const more = e.lab_gas_series(0, TIME, TEMPERATURE, count);
  const next = doubles(engine);
  assert.ok(more > 0);
  assert.equal(next[0], count + more);
  assert.equal(next.length, 1 + 2 * more);
  assert.ok(Math.abs(next.at(-2) - 1.1) < 0.01, `${next.at(-2)}`);
  assert.ok(Math.abs(next.at(-1) - 300) < 1e-6);

  assert.equal(e.lab_gas_series(0, TIME, VOLUME, count + more), 0);
  assert.deepEqual(doubles(engine), [count + more]);
  for (const gas of [1, -1]) {
    assert.equal(e.lab_gas_series(gas, TIME, VOLUME, 0), 0);
    assert.deepEqual(doubles(engine), [0]);
  }
});

test('containers are added, replaced and removed by edits, and bad records change nothing', () => {
  const { engine } = openGases([container()]);
  const added = edit(engine, { addGas: { kind: 'gas', at: [3, 4] } });
  assert.equal(added.status, 0, added.text);
  const gases = JSON.parse(added.text).lab.gases;
  assert.equal(gases.length, 2);
  assert.equal(gases[1].name, 'Gas 2');
  assert.deepEqual(gases[1].center, { x: 3, y: 4 });

  const before = engine.sceneJson();
  for (const [record, message] of [
    [container({ width: -1 }), "A gas container's width must be above 0 and at most 200 nm."],
    [container({ count: 50000 }), 'A gas container holds from 0 to 20000 molecules.'],
    [container({ timeScale: 5000 }), "A gas container's time scale must be from 0 to 1000 ps per second."],
  ]) {
    const refused = edit(engine, { replaceObject: { kind: 'gas', index: 0, object: JSON.stringify(record) } });
    assert.notEqual(refused.status, 0);
    assert.equal(refused.text, message);
    assert.equal(engine.sceneJson(), before);
  }

  const replaced = edit(engine, {
    replaceObject: {
      kind: 'gas',
      index: 0,
      object: JSON.stringify(container({ walls: 'Heat Bath', wallTemperature: 600 })),
    },
  });
  assert.equal(replaced.status, 0, replaced.text);
  engine.exports.lab_step(240);
  const heated = json(engine, () => engine.exports.lab_frame()).gases[0];
  assert.ok(heated.temperature > 320, `${heated.temperature}`);

  const removed = edit(engine, { removeObject: { kind: 'gas', index: 0 } });
  assert.equal(removed.status, 0, removed.text);
  assert.deepEqual(
    JSON.parse(removed.text).lab.gases.map((g) => g.name),
    ['Gas 2'],
  );
});
