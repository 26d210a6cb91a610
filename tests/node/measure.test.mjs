// Exercises measured from the recorded run of the real module, as the exercise card asks.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine, fixture } from './engine.mjs';

const g = 9.81;

// The ball of the fixture, without air drag or a stop and without bouncing, dropped from 3 m onto
// the floor's top at y = 0: its bottom falls 3 − 0.25 = 2.75 m.
function droppedBall() {
  const engine = loadEngine();
  const scene = JSON.parse(fixture('two-bodies.psim'));
  delete scene.bodies[1].airDrag;
  delete scene.worldSettings.stopCondition;
  for (const body of scene.bodies) {
    body.material.restitution = 0;
  }
  assert.equal(engine.openScene(JSON.stringify(scene)).status, 0);
  return { engine, ball: scene.bodies[1].id };
}

function measure(engine, exercise) {
  const text = JSON.stringify({ question: 'q', tolerance: 0.05, unit: '', ...exercise });
  return engine.withText(text, (a, n) => engine.exports.lab_measure(a, n));
}

test('a dropped ball: its speed before the impact and the moment it first touches the floor', () => {
  const { engine, ball } = droppedBall();
  engine.exports.lab_step(240);
  const fall = 2.75;
  const speed = measure(engine, { bodyID: ball, quantity: 'Speed', statistic: 'maximum' });
  assert.ok(Math.abs(speed - Math.sqrt(2 * g * fall)) / Math.sqrt(2 * g * fall) < 0.01, `speed ${speed}`);
  const contact = measure(engine, { bodyID: ball, quantity: 'Speed', statistic: 'firstContactTime' });
  assert.ok(Math.abs(contact - Math.sqrt((2 * fall) / g)) < 2 / 120, `first contact at ${contact}`);
  const height = measure(engine, { bodyID: ball, quantity: 'Pos Y', statistic: 'valueAtTime', time: 0.5 });
  assert.ok(Math.abs(height - (3 - (g * 0.25) / 2)) < 0.01, `height at 0.5 s ${height}`);
});

test('what cannot be measured is NaN', () => {
  const { engine, ball } = droppedBall();
  engine.exports.lab_step(30);
  const cases = [
    { quantity: 'Speed', statistic: 'maximum' }, // no body
    { bodyID: 'NOBODY', quantity: 'Speed', statistic: 'maximum' },
    { bodyID: ball, quantity: 'Speed', statistic: 'valueAtTime', time: 99 },
    { bodyID: ball, quantity: 'Speed', statistic: 'valueAtTime' },
    { bodyID: ball, quantity: 'Speed', statistic: 'firstContactTime' }, // not yet landed
    { bodyID: ball, quantity: 'Pos X', statistic: 'period' }, // no motion in x
  ];
  for (const exercise of cases) {
    assert.ok(Number.isNaN(measure(engine, exercise)), JSON.stringify(exercise));
  }
  for (const text of ['', 'not json', '{"question":"q"}', '[]']) {
    assert.ok(Number.isNaN(engine.withText(text, (a, n) => engine.exports.lab_measure(a, n))), text);
  }
  // A name outside the catalogue is measured as the time.
  const last = measure(engine, { bodyID: ball, quantity: 'Happiness', statistic: 'final' });
  assert.ok(Math.abs(last - 30 / 120) < 1e-9, `final time ${last}`);
});

test("a pendulum's period over several swings, within the spacing of the samples", () => {
  const engine = loadEngine();
  const scene = JSON.parse(fixture('two-bodies.psim'));
  const [pivot, bob] = scene.bodies;
  pivot.shape = { radius: 0.02, type: 'circle' };
  pivot.transform.position = { x: 0, y: 0 };
  delete bob.airDrag;
  bob.shape = { radius: 0.05, type: 'circle' };
  const theta = 0.1;
  bob.transform.position = { x: Math.sin(theta), y: -Math.cos(theta) };
  scene.joints = [
    {
      anchorA: { x: 0, y: 0 },
      anchorB: bob.transform.position,
      bodyA: pivot.id,
      bodyB: bob.id,
      id: 'ROD',
      name: 'Rod',
      type: 'distance',
    },
  ];
  delete scene.worldSettings.stopCondition;
  assert.equal(engine.openScene(JSON.stringify(scene)).status, 0);
  engine.exports.lab_step(1200);
  const period = measure(engine, { bodyID: bob.id, quantity: 'Pos X', statistic: 'period' });
  // The small-angle period, with its first correction for a swing of 0.1 rad.
  const expected = 2 * Math.PI * Math.sqrt(1 / g) * (1 + (theta * theta) / 16);
  assert.ok(Math.abs(period - expected) < 1 / 120, `period ${period} against ${expected}`);
});
