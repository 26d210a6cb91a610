// The circuit laboratory in the real module, read the way the page reads it: a circuit document
// opened through the ordinary open call, stepped, its frame member, graph series and readings
// panel read back, and a switch flipped while the run goes on.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';

const TIME = 0;
const VOLTAGE = 44;
const CURRENT = 45;
const POWER = 46;

const at = (x, y) => ({ x, y });
const part = (id, kind, a, b, extra = {}) => ({ a, b, id, kind, name: id, ...extra });

// A 10 V battery charging 2 mF through a switch and 1 kΩ (τ = 2 s), and a 6 V battery across
// 10 Ω elsewhere on the canvas.
const charging = [
  part('bat', { battery: { emf: 10, internalResistance: 0 } }, at(0, 0), at(0, 1)),
  part('sw', { switchPart: { closed: true } }, at(0, 1), at(1, 1)),
  part('r', { resistor: { resistance: 1000 } }, at(1, 1), at(1, 0)),
  part('c', { capacitor: { capacitance: 0.002 } }, at(1, 0), at(0, 0)),
];

function openCircuit(circuit) {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  const scene = JSON.parse(engine.sceneJson());
  scene.circuit = circuit;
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

test('a circuit opens with its parts described and shows its solution in the frame', () => {
  const { engine, description } = openCircuit([
    part('bat', { battery: { emf: 6, internalResistance: 0 } }, at(0, 0), at(0, 1)),
    part('r', { resistor: { resistance: 10 } }, at(0, 1), at(0, 0)),
  ]);
  const e = engine.exports;
  assert.deepEqual(description.lab.circuit, [
    { a: [0, 0], b: [0, 1], emf: 6, id: 'bat', internalResistance: 0, kind: 'battery', name: 'bat', nodes: [0, 1] },
    { a: [0, 1], b: [0, 0], id: 'r', kind: 'resistor', name: 'r', nodes: [1, 0], resistance: 10 },
  ]);
  e.lab_step(2);
  const { circuit } = json(engine, () => e.lab_frame());
  assert.ok(Math.abs(circuit.voltage[1] - 6) < 1e-6, `${circuit.voltage}`);
  assert.ok(Math.abs(circuit.current[0] - 0.6) < 1e-6, `${circuit.current}`);
  assert.ok(Math.abs(circuit.power[1] - 3.6) < 1e-6, `${circuit.power}`);
  assert.equal(circuit.shortCircuit, false);
  assert.deepEqual(circuit.overloaded, []);

  const none = loadEngine();
  assert.equal(none.exports.lab_new_scene(), 0);
  none.exports.lab_step(1);
  assert.equal(json(none, () => none.exports.lab_frame()).circuit, undefined);
});

test("a part's series grows as the run goes on and bad indices answer an empty block", () => {
  const { engine } = openCircuit(charging);
  const e = engine.exports;
  e.lab_step(120);
  const count = e.lab_circuit_series(3, TIME, VOLTAGE, 0);
  const block = doubles(engine);
  assert.ok(count > 400 && count < 600, `${count}`);
  assert.equal(block.length, 1 + 2 * count);
  assert.equal(block[0], count);
  const [tLast, vLast] = block.slice(-2);
  assert.ok(Math.abs(tLast - 1) < 0.01, `${tLast}`);
  assert.ok(Math.abs(vLast - 10 * (1 - Math.exp(-0.5))) < 0.02, `${vLast}`);

  e.lab_step(12);
  const more = e.lab_circuit_series(3, CURRENT, POWER, count);
  const next = doubles(engine);
  assert.ok(more > 0);
  assert.equal(next[0], count + more);
  assert.equal(next.length, 1 + 2 * more);

  for (const [p, x, y] of [
    [4, 0, 44],
    [-1, 0, 44],
    [0, 55, 44],
    [0, 0, -1],
  ]) {
    assert.equal(e.lab_circuit_series(p, x, y, 0), 0);
    assert.deepEqual(doubles(engine), [0]);
  }
});

test('the readings panel of a circuit part, and the empty reading of everything else', () => {
  const { engine } = openCircuit(charging);
  const e = engine.exports;
  e.lab_step(60);
  const reading = json(engine, () => e.lab_lab_readings(0, 3));
  assert.deepEqual(
    reading.rows.map((r) => [r.name, r.unit, r.digits]),
    [
      ['Voltage V', 'V', 3],
      ['Current I', 'A', 4],
      ['Power P', 'W', 3],
      ['Energy Stored', 'J', 4],
    ],
  );
  const v = reading.rows[0].value;
  assert.ok(Math.abs(v - 10 * (1 - Math.exp(-0.25))) < 0.02, `${v}`);
  assert.ok(Math.abs(reading.rows[3].value - 0.001 * v * v) < 1e-9);
  assert.equal(reading.scope.length % 3, 0);
  assert.ok(reading.scope.length / 3 >= 400);

  for (const [kind, index] of [
    [0, 4],
    [0, -1],
    [1, 0],
    [2, 0],
    [3, 0],
    [9, 0],
  ]) {
    assert.deepEqual(
      json(engine, () => e.lab_lab_readings(kind, index)),
      { rows: [] },
      `${kind} ${index}`,
    );
  }
});

test("flipping a switch keeps the capacitor's charge and changes nothing of other parts", () => {
  const { engine } = openCircuit(charging);
  const e = engine.exports;
  e.lab_step(120);
  // The energy the capacitor holds, ½·C·V² of its stored voltage.
  const charge = () => json(engine, () => e.lab_lab_readings(0, 3)).rows[3].value;
  const before = charge();
  assert.equal(e.lab_toggle_switch(2), 0);
  assert.equal(e.lab_toggle_switch(9), 0);
  assert.equal(e.lab_toggle_switch(-1), 0);
  assert.equal(JSON.parse(engine.sceneJson()).circuit[2].kind.resistor.resistance, 1000);

  assert.equal(e.lab_toggle_switch(1), 1);
  assert.equal(JSON.parse(engine.sceneJson()).circuit[1].kind.switchPart.closed, false);
  const { circuit } = json(engine, () => e.lab_frame());
  assert.ok(Math.abs(circuit.current[2]) < 1e-6, `${circuit.current}`);
  assert.equal(charge(), before);
  e.lab_step(60);
  assert.ok(Math.abs(charge() - before) < 1e-5);
  assert.equal(e.lab_toggle_switch(1), 1);
  e.lab_step(60);
  assert.ok(charge() > before * 1.2);
});
