// The Mechanisms and Gravitation experiments in the real module: each one run as a class would
// run it, its numbers against the closed forms their guides quote.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';

function measure(engine, exercise) {
  return engine.withText(JSON.stringify(exercise), (a, n) => engine.exports.lab_measure(a, n));
}

function open(engine, call, index) {
  const status = engine.exports[call](index);
  assert.equal(status, 0, engine.result());
  return JSON.parse(engine.sceneJson());
}

/// Runs up to 10 time units (1 200 frames) and answers the document time of the stop, or null.
function runToStop(engine, scene) {
  const unit = scene.worldSettings.unitScale?.time ?? 1;
  for (let frame = 1; frame <= 1200; frame += 1) {
    if (engine.exports.lab_step(1) === 1) {
      return (frame / 120) * unit;
    }
  }
  return null;
}

function near(actual, expected, tolerance, what) {
  assert.ok(
    Math.abs(actual - expected) <= tolerance * Math.abs(expected),
    `${what}: ${actual}, expected ${expected} within ${tolerance * 100} %`,
  );
}

// index: what the exercise measures by its closed form, and when the run stops (document
// seconds) where the stop is set by the physics rather than by the clock.
const cases = [
  { index: 40, name: 'Atwood Machine', exercise: 1.962, stop: Math.sqrt((2 * 1.35) / 1.962) },
  { index: 41, name: 'Block on a Table', exercise: 1.962, stop: Math.sqrt((2 * 0.9) / 1.962) },
  // Half the period of a 90° pendulum of 1 m: 2·√(R/g)·K(sin 45°).
  {
    index: 43,
    name: 'Bead on a Circular Track',
    exercise: Math.sqrt(2 * 9.81),
    stop: 2 * Math.sqrt(1 / 9.81) * 1.85407,
  },
  { index: 44, name: 'Car with Suspension' },
  { index: 45, name: 'Hanging Chain', exercise: 3.5 - 1.167 },
  { index: 46, name: 'Piston and Crank', exercise: 1.9685 },
  { index: 47, name: 'Gear Train', exercise: (2 * Math.PI * 0.2) / 0.3 },
  { index: 48, name: 'Belt Drive', exercise: (2 * Math.PI * 0.2) / 0.5 },
  { index: 49, name: 'Rack and Pinion', exercise: 0.6, stop: 1.5 / 0.6 },
  { index: 79, name: 'Earth and Moon', exercise: 2.3575e6 },
  { index: 80, name: "Satellites (Kepler's Third Law)", exercise: 19905 },
  { index: 81, name: 'Elliptical Orbit', exercise: 2946.2 },
  { index: 82, name: 'Escape Velocity', exercise: 2252.8 },
  { index: 83, name: 'Inner Planets', exercise: 87.96 * 86400 },
  { index: 84, name: 'Binary Stars', exercise: 34396 },
  { index: 85, name: 'Three-Body Problem' },
];

test('each experiment starts clean, stops when its physics says and measures its closed form', () => {
  const engine = loadEngine();
  for (const c of cases) {
    const scene = open(engine, 'lab_open_template', c.index);
    assert.equal(scene.metadata.title, c.name);
    engine.exports.lab_setup_issues();
    assert.equal(engine.result(), '[]', `${c.name} starts with setup issues`);
    const stoppedAt = runToStop(engine, scene);
    if (scene.worldSettings.stopCondition) {
      assert.notEqual(stoppedAt, null, `${c.name} never reached its stop`);
    }
    if (c.stop !== undefined) {
      near(stoppedAt, c.stop, 0.03, `${c.name} stops`);
    }
    if (c.exercise !== undefined) {
      near(measure(engine, scene.exercise), c.exercise, 0.02, `${c.name} measures`);
    }
  }
});

function statistic(engine, body, quantity, statistic) {
  return measure(engine, { bodyID: body.id, quantity, statistic, question: 'x', tolerance: 0.05, unit: '' });
}

test('the frictionless bead keeps its energy and the orbits close on themselves', () => {
  const engine = loadEngine();
  let scene = open(engine, 'lab_open_template', 43);
  runToStop(engine, scene);
  const bead = scene.bodies.find((b) => b.name === 'Bead');
  const lowest = statistic(engine, bead, 'Total Energy', 'minimum');
  const highest = statistic(engine, bead, 'Total Energy', 'maximum');
  near(lowest, 0.1 * 9.81, 0.005, 'the lowest total energy');
  near(highest, 0.1 * 9.81, 0.005, 'the highest total energy');
  // It climbs back to the height it started from, level with the centre of the track.
  near(statistic(engine, bead, 'Pos Y', 'final'), 2, 0.005, 'the height at the turn');

  // After one figure of eight each star is back at its start with its start speed.
  scene = open(engine, 'lab_open_template', 85);
  runToStop(engine, scene);
  for (const star of scene.bodies) {
    const start = Math.hypot(star.velocity.x, star.velocity.y);
    near(statistic(engine, star, 'Speed', 'final'), start, 0.02, `${star.name} after one figure`);
  }
});

test('the worksheets measure what their steps explain', () => {
  const engine = loadEngine();
  const expected = { 12: [1.962], 14: [Math.sqrt(2 * 9.81)] };
  for (const [index, values] of Object.entries(expected)) {
    const scene = open(engine, 'lab_open_worksheet', Number(index));
    runToStop(engine, scene);
    const measured = scene.lesson.steps.filter((s) => s.question?.measured);
    assert.equal(measured.length, values.length);
    measured.forEach((step, i) => {
      const ex = step.question.measured._0;
      assert.ok(
        scene.bodies.some((b) => b.id === ex.bodyID),
        `${scene.lesson.title}: no body`,
      );
      near(measure(engine, ex), values[i], 0.02, scene.lesson.title);
    });
  }
});

test('in Greek the stop condition and the formula meters name the Greek bodies', () => {
  const engine = loadEngine();
  const table = {
    'Heavy Block': 'Βαρύ κουτί',
    Bead: 'Χάντρα',
    'Driven Pulley': 'Κινούμενη τροχαλία',
    Moon: 'Σελήνη',
    Earth: 'Γη',
  };
  engine.withText(JSON.stringify(table), (a, n) => engine.exports.lab_set_translations(a, n));
  const atwood = open(engine, 'lab_open_template', 40);
  assert.equal(atwood.worldSettings.stopCondition, '(t > 0.2) * ([Βαρύ κουτί].y < 0.17) > 0.5');
  assert.notEqual(runToStop(engine, atwood), null);

  for (const index of [43, 48, 79]) {
    const scene = open(engine, 'lab_open_template', index);
    runToStop(engine, scene);
    engine.exports.lab_instruments(-1);
    const meters = JSON.parse(engine.result()).meters;
    for (const m of meters) {
      assert.ok(Number.isFinite(m.value), `${scene.metadata.title}: "${m.label}" reads ${m.value}`);
    }
  }
});
