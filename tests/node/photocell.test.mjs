// The photocell and the readings panel in the real module, called the way the page calls them:
// a photocell added through lab_edit, its electrons and current in the frame, its anode voltage
// turned with lab_photocell_voltage while the run goes on, and lab_lab_readings of every kind of
// object, with bad kinds, indices and voltages answered without a trap.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';

function edit(engine, request) {
  const status = engine.withText(JSON.stringify(request), (a, n) => engine.exports.lab_edit(a, n));
  return { status, text: engine.result() };
}

function json(engine, call) {
  call();
  return JSON.parse(engine.result());
}

function withPhotocell() {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  const added = edit(engine, { addWave: { kind: 'photocell', at: [2, 1] } });
  assert.equal(added.status, 0, added.text);
  return engine;
}

const cellOf = (engine, index = 0) => JSON.parse(engine.sceneJson()).waves[index].kind.photocell._0;

test('a photocell is added with its defaults and shows its electrons and current', () => {
  const engine = withPhotocell();
  const e = engine.exports;
  const scene = JSON.parse(engine.sceneJson());
  assert.equal(scene.waves[0].name, 'Photoelectric Effect');
  assert.deepEqual(cellOf(engine), { intensity: 0.6, metal: 'Sodium', voltage: 1, wavelength: 400 });
  const description = JSON.parse(edit(engine, {}).text);
  assert.equal(description.lab.waves[0].kind, 'photocell');
  assert.equal(description.lab.waves[0].workFunction, 2.28);

  e.lab_step(120);
  const wave = json(engine, () => e.lab_frame()).waves[0];
  assert.deepEqual(wave.origin, [2, 1]);
  assert.ok(Math.abs(wave.current - 0.6e-6) < 1e-15, `${wave.current}`);
  assert.ok(wave.electrons.length > 0 && wave.electrons.length % 3 === 0);
  for (let k = 0; k < wave.electrons.length; k += 3) {
    const [x, y, r] = wave.electrons.slice(k, k + 3);
    assert.ok(x >= -1.5 && x <= 1.5 && Math.abs(y) <= 1 && r === 0, `${x} ${y} ${r}`);
  }
});

test('lab_photocell_voltage clamps to ±50 V, refuses what is not a photocell, and needs no rebuild', () => {
  const engine = withPhotocell();
  const e = engine.exports;
  assert.equal(edit(engine, { addWave: { kind: 'string' } }).status, 0);
  e.lab_step(60);
  const time = () => new Float64Array(e.memory.buffer, e.lab_state(), 1)[0];
  const before = time();
  for (const [index, voltage, answer, stored] of [
    [0, 80, 1, 50],
    [0, -70, 1, -50],
    [0, -0.5, 1, -0.5],
    [0, NaN, 0, -0.5],
    [0, Infinity, 0, -0.5],
    [1, 2, 0, -0.5],
    [2, 2, 0, -0.5],
    [-1, 2, 0, -0.5],
    [2 ** 31 - 1, 2, 0, -0.5],
  ]) {
    assert.equal(e.lab_photocell_voltage(index, voltage), answer, `${index} ${voltage}`);
    assert.equal(cellOf(engine).voltage, stored, `${index} ${voltage}`);
  }
  assert.equal(time(), before, 'the run goes on where it was');
  // The readings use the new voltage at once: at −0.5 V only some electrons get across.
  const current = json(engine, () => e.lab_lab_readings(2, 0)).rows.find((r) => r.name === 'Current I');
  assert.ok(current.value > 0 && current.value < 0.6, `${current.value}`);
});

test('the readings of a photocell follow Einstein’s relation and the threshold', () => {
  const engine = withPhotocell();
  const e = engine.exports;
  const record = JSON.parse(engine.sceneJson()).waves[0];
  const reading = () => json(engine, () => e.lab_lab_readings(2, 0));
  const r = reading();
  const row = (name, rd = r) => rd.rows.find((x) => x.name === name);
  assert.ok(Math.abs(row('K_max = hf − φ').value - 0.8196) < 1e-4);
  assert.equal(row('Stopping Voltage V₀').unit, 'V');
  assert.equal(r.photo.u.length, 121);
  assert.equal(r.photo.i.length, 121);
  assert.equal(r.photo.u[0], -2);
  assert.equal(r.photo.u[120], 4);
  assert.ok(Math.abs(r.photo.stopping - 0.8196) < 1e-4);

  const red = {
    ...record,
    kind: { photocell: { _0: { ...record.kind.photocell._0, wavelength: 600, intensity: 80 } } },
  };
  assert.equal(edit(engine, { replaceObject: { kind: 'wave', index: 0, object: JSON.stringify(red) } }).status, 0);
  const dark = reading();
  assert.equal(row('K_max = hf − φ', dark), undefined);
  assert.equal(row('Current I', dark).value, 0);
  assert.equal(dark.photo.stopping, undefined);
  e.lab_step(240);
  assert.equal(json(engine, () => e.lab_frame()).waves[0].electrons, undefined);

  const before = engine.sceneJson();
  for (const [change, message] of [
    [{ wavelength: 0 }, "A photocell's wavelength must be more than 0 nm."],
    [{ intensity: -1 }, "A photocell's light intensity must not be negative."],
    [{ metal: 'Gold' }, 'replaceObject.object: kind.photocell._0.metal: unknown value "Gold" (expected "Caesium"'],
  ]) {
    const bad = { ...record, kind: { photocell: { _0: { ...record.kind.photocell._0, ...change } } } };
    const result = edit(engine, { replaceObject: { kind: 'wave', index: 0, object: JSON.stringify(bad) } });
    assert.equal(result.status, 1, JSON.stringify(change));
    assert.ok(result.text.startsWith(message), result.text);
    assert.equal(engine.sceneJson(), before);
  }
});

test('lab_lab_readings answers an empty reading for bad kinds and indices, never a trap', () => {
  const engine = withPhotocell();
  const e = engine.exports;
  for (const [kind, index] of [
    [-1, 0],
    [4, 0],
    [2 ** 31 - 1, 0],
    [0, 0],
    [1, 0],
    [2, 1],
    [2, -1],
    [2, 2 ** 31 - 1],
    [3, 0],
  ]) {
    assert.deepEqual(
      json(engine, () => e.lab_lab_readings(kind, index)),
      { rows: [] },
      `${kind} ${index}`,
    );
  }
  assert.ok(json(engine, () => e.lab_lab_readings(2, 0)).rows.length > 0);
});

test('a document photocell of absurd values still reads as finite numbers', () => {
  const engine = loadEngine();
  const e = engine.exports;
  assert.equal(e.lab_new_scene(), 0);
  const scene = JSON.parse(engine.sceneJson());
  const cell = (wavelength, intensity, voltage) => ({
    angle: 0,
    center: { x: 0, y: 0 },
    id: `P${scene.waves?.length ?? 0}-${wavelength}`,
    kind: { photocell: { _0: { intensity, metal: 'Caesium', voltage, wavelength } } },
    name: 'Cell',
  });
  scene.waves = [cell(0, 1, 1), cell(1e-300, 1e300, -1e300), cell(400, 1e12, 1e300)];
  const opened = engine.openScene(JSON.stringify(scene));
  assert.equal(opened.status, 0, opened.text);
  e.lab_step(30);
  const frame = json(engine, () => e.lab_frame());
  for (const wave of frame.waves) {
    assert.ok(Number.isFinite(wave.current), JSON.stringify(wave.current));
    assert.ok((wave.electrons ?? []).every(Number.isFinite));
  }
  for (let index = 0; index < 3; index += 1) {
    const reading = json(engine, () => e.lab_lab_readings(2, index));
    assert.ok(
      reading.rows.every((r) => Number.isFinite(r.value)),
      `${index}`,
    );
    assert.ok(reading.photo.u.every(Number.isFinite) && reading.photo.i.every(Number.isFinite));
  }
});
