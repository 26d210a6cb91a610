// The motion experiments in the real module, checked against the closed forms their guides
// teach.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';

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

function meters(engine) {
  engine.exports.lab_instruments(-1);
  return Object.fromEntries(JSON.parse(engine.result()).meters.map((m) => [m.label, m.value]));
}

test('Projectile stops as it lands, its horizontal velocity as at launch and its vertical one reversed', () => {
  const engine = openTemplate('Projectile');
  const launch = meters(engine);
  near(launch['Horizontal velocity'], 5.657, 0.001, 'launch vx');
  let stoppedAt;
  for (let frame = 1; frame <= 10 * 120 && stoppedAt === undefined; frame += 1) {
    if (engine.exports.lab_step(1) === 1) stoppedAt = frame / 120;
  }
  assert.ok(stoppedAt !== undefined, 'the run never stopped');
  // Launched from the ground, it lands at the height it left after 2·vy/g.
  near(stoppedAt, (2 * launch['Vertical velocity']) / g, 2 / 120, 'landing time');
  const landing = meters(engine);
  near(landing['Horizontal velocity'], launch['Horizontal velocity'], 0.01, 'vx at landing');
  near(landing['Vertical velocity'], -launch['Vertical velocity'], 0.05, 'vy at landing');
  near(landing['Height'], launch['Height'], 0.01, 'height at landing');
});
