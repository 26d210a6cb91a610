// The experiments with charges in the real module, checked against Coulomb's law and the
// balance of forces they show.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';

const k = 8987551792.3;
const g = 9.81;

function near(actual, expected, tolerance, what) {
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual} against ${expected}`);
}

function openTemplate(name) {
  const engine = loadEngine();
  engine.exports.lab_templates();
  const entry = JSON.parse(engine.result()).find((t) => t.name === name);
  assert.ok(entry, name);
  assert.equal(engine.exports.lab_open_template(entry.index), 0, engine.result());
  return engine;
}

function run(engine, seconds) {
  for (let frame = 1; frame <= seconds * 120; frame += 1) {
    if (engine.exports.lab_step(1) === 1) {
      return frame / 120;
    }
  }
  return undefined;
}

function meters(engine) {
  engine.exports.lab_instruments(-1);
  return Object.fromEntries(JSON.parse(engine.result()).meters.map((m) => [m.label, m]));
}

function measure(engine) {
  const { exercise } = JSON.parse(engine.sceneJson());
  return engine.withText(JSON.stringify(exercise), (a, n) => engine.exports.lab_measure(a, n));
}

test("Coulomb's Law: the force falls with the square of the distance and energy gives the speed", () => {
  const engine = openTemplate("Coulomb's Law");
  run(engine, 0.05);
  const q = 2e-6 * 1e-6;
  const start = meters(engine);
  const r = start['Distance between the spheres'].value;
  near(start['Electric force'].value, (k * q) / (r * r), 0.004, 'force at the start');
  const stopped = run(engine, 20);
  assert.ok(stopped !== undefined, 'the stop at 1.2 m never came');
  near(meters(engine)['Force at 60 cm'].value, (k * q) / 0.36, 0.002, 'force held at 60 cm');
  const speed = Math.sqrt((2 * k * q * (1 / 0.3 - 1 / 1.2)) / 0.5);
  near(measure(engine), speed, 0.01 * speed, 'speed at 1.2 m');
});

test('Electric Dipole turns its negative end to the charge and is drawn in', () => {
  const engine = openTemplate('Electric Dipole');
  // The pushes on the ends cancel along the line to Q at the start, so the dipole first turns
  // (its negative end round to face Q, 90°) before it moves in.
  let turn = 0;
  let stopped;
  for (let second = 0; second < 20 && stopped === undefined; second += 0.25) {
    stopped = run(engine, 0.25);
    const shown = meters(engine);
    turn = Math.max(turn, shown['Turn of the dipole'].value);
    if (turn < 80) {
      assert.ok(shown['Distance of the dipole from Q'].value > 0.55, `drawn in before turning`);
    }
  }
  assert.ok(stopped !== undefined, 'the dipole never reached the charge');
  assert.ok(turn > 80, `the dipole turned only ${turn}°`);
});

test('Charged Pendulums settle where tan θ = F / (m·g)', () => {
  const engine = openTemplate('Charged Pendulums');
  run(engine, 15);
  // sin²θ·tan θ = k·q²/(4·m·g·L²), solved by bisection.
  const c = (k * 1e-12) / (4 * 0.01 * g);
  let lo = 0;
  let hi = Math.PI / 4;
  for (let i = 0; i < 60; i += 1) {
    const mid = (lo + hi) / 2;
    if (Math.sin(mid) ** 2 * Math.tan(mid) < c) lo = mid;
    else hi = mid;
  }
  const shown = meters(engine);
  near(shown['Angle of a thread'].value, (lo * 180) / Math.PI, 0.3, 'angle at rest');
  near(measure(engine), Math.sin(lo), 0.01 * Math.sin(lo), 'where the right ball settles');
});
