// The Energy & Oscillations experiments in the real module: the periods and the other numbers
// their guides promise, worked out from each scene's own document by the closed forms of school
// physics, and the stop conditions of the two experiments that end by themselves.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';

const SPRING = 11;
const HORIZONTAL_SPRING = 12;
const PENDULUM = 13;
const RESONANCE = 15;
const SHOCK_ABSORBER = 16;
const LOSS_OF_CONTACT = 17;
const g = 9.81;

function open(engine, index, table) {
  if (table) {
    engine.withText(JSON.stringify(table), (a, n) => engine.exports.lab_set_translations(a, n));
  }
  assert.equal(engine.exports.lab_open_template(index), 0, engine.result());
  return JSON.parse(engine.sceneJson());
}

/// Runs whole frames for `seconds` or until the stop condition fires: the stop time, or null.
function run(engine, seconds) {
  for (let frame = 1; frame <= seconds * 120; frame += 1) {
    if (engine.exports.lab_step(1) === 1) {
      return frame / 120;
    }
  }
  return null;
}

function measure(engine, exercise) {
  return engine.withText(JSON.stringify(exercise), (a, n) => engine.exports.lab_measure(a, n));
}

function statistic(engine, body, quantity, statistic) {
  const exercise = { bodyID: body.id, quantity, question: '', statistic, tolerance: 0, unit: '' };
  return measure(engine, exercise);
}

/// `value` lies within `fraction` of `want`.
function near(value, want, fraction, what) {
  const message = `${what}: measured ${value}, expected ${want}`;
  assert.ok(Math.abs(value - want) <= fraction * want, message);
}

function body(scene, name) {
  return scene.bodies.find((b) => b.name === name);
}

function mass(b) {
  const s = b.shape;
  const area = s.type === 'circle' ? Math.PI * s.radius ** 2 : s.width * s.height;
  return b.material.density * area;
}

/// The period of a pendulum let go at `angle` (rad): 2π·√(L/g), and that times the amplitude's
/// series.
function pendulumPeriod(length, angle) {
  const small = 2 * Math.PI * Math.sqrt(length / g);
  return { small, exact: small * (1 + angle ** 2 / 16 + (11 * angle ** 4) / 3072) };
}

test('a weight on a spring oscillates with T = 2π·√(m/k)', () => {
  const engine = loadEngine();
  const scene = open(engine, SPRING);
  const weight = body(scene, 'Weight');
  const k = scene.joints.find((j) => j.type === 'spring').stiffness;
  const closed = 2 * Math.PI * Math.sqrt(mass(weight) / k);
  assert.equal(run(engine, 10), null);
  const period = measure(engine, scene.exercise);
  near(period, closed, 0.01, 'the period against 2π·√(m/k)');
  // Let go 0.2 m from its resting place, it swings 0.2 m either side and keeps doing so.
  const amplitude = statistic(engine, weight, 'Displacement x', 'maximum');
  assert.ok(Math.abs(amplitude - 0.2) <= 0.002, `amplitude ${amplitude} m`);
});

test('a pendulum swings with the period of its length and keeps its energy', () => {
  const engine = loadEngine();
  const scene = open(engine, PENDULUM);
  const bob = body(scene, 'Bob');
  const rod = scene.joints.find((j) => j.type === 'distance');
  const dx = rod.anchorB.x - rod.anchorA.x;
  const dy = rod.anchorB.y - rod.anchorA.y;
  const { small, exact } = pendulumPeriod(Math.hypot(dx, dy), Math.atan2(Math.abs(dx), -dy));
  assert.equal(run(engine, 10), null);
  const period = measure(engine, scene.exercise);
  near(period, small, 0.02, 'the period against 2π·√(L/g)');
  near(period, exact, 0.003, 'the period against that of a 20° swing');

  // Nothing rubs: the total energy stays within 0.5 % over five swings, and at the lowest point
  // it is all kinetic, m·g·h with h counted from there.
  const high = statistic(engine, bob, 'Total Energy', 'maximum');
  const low = statistic(engine, bob, 'Total Energy', 'minimum');
  assert.ok(high - low <= 0.005 * high, `total energy between ${low} and ${high} J`);
  const start = mass(bob) * g * (bob.transform.position.y - bob.potentialZeroY);
  const kinetic = statistic(engine, bob, 'Kinetic Energy', 'maximum');
  near(kinetic, start, 0.01, 'the kinetic energy at the bottom against m·g·h at the start');
});

test('the exercises measure what the closed forms say', () => {
  // m = 1 kg, k = 40 N/m, A = 0.3 m: v = A·√(k/m). Resonance: F₀/(b·ω₀) = 2/(1·2π) after 10 s of
  // growth as 1 − e^(−t/2). Loss of contact: the block leaves at the spring's natural length,
  // 1.00 m up, at 10·√(0.2² − 0.0981²) m/s and climbs v²/(2g) more.
  const leave = 10 * Math.sqrt(0.2 ** 2 - 0.0981 ** 2);
  const cases = [
    { index: HORIZONTAL_SPRING, seconds: 3, want: 0.3 * Math.sqrt(40) },
    { index: RESONANCE, seconds: 10, want: (2 / (2 * Math.PI)) * (1 - Math.exp(-5)) },
    { index: LOSS_OF_CONTACT, seconds: 10, want: 1.0 + leave ** 2 / (2 * g) },
  ];
  for (const c of cases) {
    const engine = loadEngine();
    const scene = open(engine, c.index);
    run(engine, c.seconds);
    const value = measure(engine, scene.exercise);
    near(value, c.want, 0.02, scene.metadata.title);
  }
});

test('the runs that end stop at their moment, in English and in Greek', () => {
  const greek = {
    'Car A': 'Αυτοκίνητο Α',
    'Car B': 'Αυτοκίνητο Β',
    Block: 'Κουτί',
    Platform: 'Πλατφόρμα',
  };
  for (const table of [null, greek]) {
    // The damped car settles within about 2 s (its swing shrinks as e^(−2t)); the undamped one
    // still swings its full 0.15 m.
    let engine = loadEngine();
    let scene = open(engine, SHOCK_ABSORBER, table);
    let stop = run(engine, 10);
    assert.ok(stop > 1.5 && stop < 2.5, `Shock Absorber stopped at ${stop}`);
    const swing = (name) => statistic(engine, body(scene, name), 'Amplitude A', 'final');
    assert.ok(Math.abs(swing(table ? 'Αυτοκίνητο Α' : 'Car A') - 0.15) < 0.005);
    assert.ok(swing(table ? 'Αυτοκίνητο Β' : 'Car B') < 0.005);
    if (table) {
      assert.match(scene.worldSettings.stopCondition, /\[Αυτοκίνητο Β\]\.y/);
    }

    // The block leaves after ωt = acos(−0.098/0.2), about 0.21 s, and tops out 0.18 s later.
    engine = loadEngine();
    scene = open(engine, LOSS_OF_CONTACT, table);
    stop = run(engine, 10);
    assert.ok(stop > 0.3 && stop < 0.5, `Loss of Contact stopped at ${stop}`);
    const block = body(scene, table ? 'Κουτί' : 'Block');
    assert.ok(Math.abs(statistic(engine, block, 'Vel Y', 'final')) < 0.1);
    assert.equal(statistic(engine, block, 'Normal Force', 'final'), 0);
  }
});

test('the worksheets measure the bodies of their own scenes', () => {
  // Energy in a Pendulum, A Mass on a Spring, Resonance.
  for (const index of [3, 8, 23]) {
    const engine = loadEngine();
    assert.equal(engine.exports.lab_open_worksheet(index), 0, engine.result());
    const scene = JSON.parse(engine.sceneJson());
    run(engine, 10);
    const measured = scene.lesson.steps.filter((s) => s.question?.measured);
    assert.ok(scene.lesson.steps.length >= 5 && measured.length > 0, scene.lesson.title);
    for (const step of measured) {
      const exercise = step.question.measured._0;
      assert.ok(
        scene.bodies.some((b) => b.id === exercise.bodyID),
        scene.lesson.title,
      );
      const value = measure(engine, exercise);
      assert.ok(Number.isFinite(value), `${scene.lesson.title}: ${exercise.question}`);
    }
  }
});
