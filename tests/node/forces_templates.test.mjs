// The Forces & Friction experiments in the real module, checked against the closed forms their
// guides promise: accelerations on slopes and floors, the distance to a stop, rope tensions, the
// moment a rope breaks, and distance growing as the square of the time.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';

const g = 9.81;
const frame = 1 / 120;

const INCLINED_PLANE = 6;
const SLIDING_TO_A_STOP = 7;
const PUSH_SET_BY_A_SLIDER = 8;
const HANGING_SIGN = 9;
const BREAKING_ROPE = 10;
const MEASURING_ALONG_A_SLOPE = 32;
const FRICTIONLESS_TRACK = 42;

function setTranslations(engine, table) {
  engine.withText(JSON.stringify(table), (a, n) => engine.exports.lab_set_translations(a, n));
}

function open(engine, call, index) {
  const status = engine.exports[call](index);
  assert.equal(status, 0, engine.result());
  return JSON.parse(engine.sceneJson());
}

function measure(engine, exercise) {
  return engine.withText(JSON.stringify(exercise), (a, n) => engine.exports.lab_measure(a, n));
}

function meters(engine) {
  engine.exports.lab_instruments(-1);
  return JSON.parse(engine.result()).meters;
}

/// Steps frame by frame until the stop condition holds; the time it held, or null by `limit` s.
function runToStop(engine, limit = 20) {
  for (let n = 1; n <= limit * 120; n += 1) {
    if (engine.exports.lab_step(1) === 1) {
      return n * frame;
    }
  }
  return null;
}

function near(actual, expected, relative, what) {
  assert.ok(Math.abs(actual - expected) <= relative * Math.abs(expected), `${what}: ${actual}, expected ${expected}`);
}

// The slope's acceleration a = g·(sin θ − μ·cos θ), from rest over the distance d to the stop.
const slopeA = g * (Math.sin(Math.PI / 6) - 0.2 * Math.cos(Math.PI / 6));
const gentleA = g * (Math.sin((20 * Math.PI) / 180) - 0.1 * Math.cos((20 * Math.PI) / 180));
const pushA = (10 - 0.2 * 2 * g) / 2;

test('each experiment stops where its physics says, its exercise measuring the closed form', () => {
  const cases = [
    // v(1 s) = a·t on the 30° slope; the block slides 3.26 m to y < 0.4 at the foot.
    { index: INCLINED_PLANE, answer: slopeA, stop: Math.sqrt((2 * 3.262) / slopeA) },
    // d = v²/(2·μ·g), reached at t = v/(μ·g).
    { index: SLIDING_TO_A_STOP, answer: 16 / (2 * 0.25 * g), stop: 4 / (0.25 * g) },
    // v(2 s) = a·t with a = (F − μ·m·g)/m; it has gone 8 m at √(16/a).
    { index: PUSH_SET_BY_A_SLIDER, answer: 2 * pushA, stop: Math.sqrt(16 / pushA) },
    // 4 m from rest along the 20° slope: t = √(8/a); the exercise reads that moment.
    {
      index: MEASURING_ALONG_A_SLOPE,
      answer: Math.sqrt(8 / gentleA),
      stop: Math.sqrt(8 / gentleA),
    },
    // Nothing slows block A: 2 m/s at 4 s, and 8.5 m to the end of its track at 4.25 s.
    { index: FRICTIONLESS_TRACK, answer: 2, stop: 4.25 },
  ];
  for (const c of cases) {
    const engine = loadEngine();
    const scene = open(engine, 'lab_open_template', c.index);
    const stoppedAt = runToStop(engine);
    assert.notEqual(stoppedAt, null, `${scene.metadata.title} never stopped`);
    near(stoppedAt, c.stop, 0.03, `${scene.metadata.title}: stop time`);
    near(measure(engine, scene.exercise), c.answer, 0.03, `${scene.metadata.title}: exercise`);
  }
});

test('the block on the rough floor stops where friction says, whatever its mass', () => {
  for (const mass of [2, 8]) {
    const engine = loadEngine();
    const scene = open(engine, 'lab_open_template', SLIDING_TO_A_STOP);
    // The mass slider is the scene's only control; 1 asks for a fresh start.
    assert.equal(engine.exports.lab_set_control(0, mass, 1), 1);
    assert.notEqual(runToStop(engine), null);
    const [speed, distance, friction] = meters(engine);
    assert.ok(Math.abs(speed.value) < 0.02, `at ${mass} kg the block moves at ${speed.value}`);
    near(distance.value, 16 / (2 * 0.25 * g), 0.03, `distance at ${mass} kg`);
    // Up to the last moment it slides, friction is μ·m·g, which grows with the mass.
    near(friction.value, 0.25 * mass * g, 0.03, `friction at ${mass} kg`);
    near(measure(engine, scene.exercise), 16 / (2 * 0.25 * g), 0.03, `exercise at ${mass} kg`);

    // Once at rest on the level floor nothing pulls it sideways: friction is gone and it stays.
    engine.exports.lab_step(60);
    const [, after, rest] = meters(engine);
    assert.ok(Math.abs(rest.value) < 0.05 * 0.25 * mass * g, `friction at rest: ${rest.value}`);
    near(after.value, distance.value, 0.005, `the block at rest at ${mass} kg`);
  }
});

test('a push below friction leaves the block at rest', () => {
  const engine = loadEngine();
  const scene = open(engine, 'lab_open_template', PUSH_SET_BY_A_SLIDER);
  assert.equal(engine.exports.lab_set_control(0, 3, 1), 1);
  assert.equal(runToStop(engine, 3), null, 'a 3 N push against 3.9 N of friction moved the block');
  const block = scene.bodies.find((b) => b.name === 'Block');
  const x = measure(engine, {
    question: 'Where is the block?',
    bodyID: block.id,
    quantity: 'Pos X',
    statistic: 'final',
    unit: 'm',
    tolerance: 0.05,
  });
  near(x, -4, 0.005, 'the block is where it started');
});

test('each rope of the sign carries m·g/(2·sin 60°), and twice that for twice the mass', () => {
  const engine = loadEngine();
  open(engine, 'lab_open_template', HANGING_SIGN);
  assert.equal(engine.exports.lab_step(120), 0);
  let [left, right, weight] = meters(engine);
  const tension = (3 * g) / (2 * Math.sin(Math.PI / 3));
  near(left.value, tension, 0.02, 'left rope');
  near(right.value, tension, 0.02, 'right rope');
  near(weight.value, 3 * g, 1e-4, 'weight');

  assert.equal(engine.exports.lab_set_control(0, 6, 1), 1);
  assert.equal(engine.exports.lab_step(120), 0);
  [left, right] = meters(engine);
  near(left.value, 2 * tension, 0.02, 'left rope at 6 kg');
  near(right.value, 2 * tension, 0.02, 'right rope at 6 kg');
});

test('the rope breaks at 25 N with the ball at 5 m/s and holds a ball too light for 25 N', () => {
  const engine = loadEngine();
  open(engine, 'lab_open_template', BREAKING_ROPE);
  // T = 3·m·g·cos φ and v² = 2·g·L·cos φ, so at the break v² = 2·L·T/(3·m) = 25.
  let before = null;
  let broke = null;
  for (let n = 1; n <= 240 && broke === null; n += 1) {
    assert.equal(engine.exports.lab_step(1), 0, 'stopped before the rope broke');
    const [tension, speed] = meters(engine);
    if (tension.value > 10) {
      before = { tension: tension.value, speed: speed.value };
    } else if (before !== null) {
      broke = before;
    }
  }
  assert.notEqual(broke, null, 'the rope never broke');
  near(broke.tension, 25, 0.06, 'tension just before the break');
  near(broke.speed, 5, 0.03, 'speed just before the break');
  const stoppedAt = runToStop(engine, 5);
  assert.ok(stoppedAt !== null && stoppedAt < 1.5, `the ball landed at ${stoppedAt}`);
  // Drawn from the state array: every body is still there, and the broken rope has no value.
  const address = engine.exports.lab_state();
  const [, , , , bodies, joints] = new Float64Array(engine.exports.memory.buffer, address, 6);
  const length = 6 + 6 * bodies + 4 * joints;
  const values = new Float64Array(engine.exports.memory.buffer, address, length);
  assert.ok(values.slice(6, 6 + 6 * bodies).every(Number.isFinite), 'a body value is not finite');
  assert.deepEqual(Array.from(values.slice(6 + 6 * bodies)), [NaN, NaN, NaN, NaN]);

  // 3·m·g = 23.5 N at 0.8 kg: the swing goes on for ever.
  const light = loadEngine();
  open(light, 'lab_open_template', BREAKING_ROPE);
  assert.equal(light.exports.lab_set_control(0, 0.8, 1), 1);
  assert.equal(runToStop(light, 10), null, 'the rope broke under 0.8 kg');
  const [tension] = meters(light);
  assert.ok(tension.value > 0, 'the rope still carries the ball');
});

test('along the slope the 4 m timer shows twice the 1 m timer, in English and in Greek', () => {
  const greek = {
    Block: 'Κουτί',
    Slope: 'Κεκλιμένο επίπεδο',
    Ground: 'Έδαφος',
    'Block A': 'Κουτί Α',
    'Block B': 'Κουτί Β',
  };
  for (const table of [null, greek]) {
    const engine = loadEngine();
    if (table) {
      setTranslations(engine, table);
    }
    const scene = open(engine, 'lab_open_template', MEASURING_ALONG_A_SLOPE);
    if (table) {
      assert.match(scene.worldSettings.stopCondition, /Κουτί\.x/);
      assert.match(scene.meters[0].formula, /\[Κουτί\]\.x/);
    }
    assert.notEqual(runToStop(engine), null);
    const [distance, one, four] = meters(engine);
    near(distance.value, 4, 0.01, 'distance at the stop');
    near(one.value, Math.sqrt(2 / gentleA), 0.02, 'time for 1 m');
    near(four.value, Math.sqrt(8 / gentleA), 0.02, 'time for 4 m');
    near(four.value / one.value, 2, 0.02, 'ratio of the times');

    // Block A's condition names a translated body with a space in its name.
    const track = loadEngine();
    if (table) {
      setTranslations(track, table);
    }
    open(track, 'lab_open_template', FRICTIONLESS_TRACK);
    near(runToStop(track), 4.25, 0.03, 'the frictionless track stops at its end');
  }
});

test('the two Forces worksheets measure what their steps explain', () => {
  const cases = [
    // Friction Stops a Block: the distance to the stop.
    { index: 1, title: 'Friction Stops a Block', answers: [16 / (2 * 0.25 * g)] },
    // On an Inclined Plane: the acceleration down the slope.
    { index: 13, title: 'On an Inclined Plane', answers: [slopeA] },
  ];
  for (const c of cases) {
    const engine = loadEngine();
    const scene = open(engine, 'lab_open_worksheet', c.index);
    assert.equal(scene.lesson.title, c.title);
    assert.ok(scene.lesson.steps.length >= 6);
    const block = scene.bodies.find((b) => b.name === 'Block');
    assert.notEqual(runToStop(engine), null);
    const measured = scene.lesson.steps.filter((s) => s.question?.measured);
    assert.equal(measured.length, c.answers.length);
    measured.forEach((step, i) => {
      assert.equal(step.question.measured._0.bodyID, block.id);
      near(measure(engine, step.question.measured._0), c.answers[i], 0.03, `${c.title} step`);
    });
    for (const step of scene.lesson.steps) {
      const choice = step.question?.choice;
      if (choice) {
        assert.ok(choice.correct >= 0 && choice.correct < choice.options.length);
      }
    }
  }
});
