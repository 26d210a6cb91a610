// The world of the real module against closed-form physics: scenes are opened as documents,
// run with lab_step and read back through lab_state, the way the page reads them.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';
import { body, circle, frameState, openBodies, rectangle } from './scenes.mjs';

const g = 9.81;

const open = openBodies;
const state = frameState;

/// Checks a relative error and, given a test context, reports the figure measured.
function within(actual, expected, relative, what, t) {
  const error = Math.abs(actual - expected) / Math.abs(expected);
  const figure = `${what}: ${actual} against ${expected} (${(error * 100).toFixed(3)} %)`;
  t?.diagnostic(figure);
  assert.ok(error <= relative, figure);
}

test('a ball falls g·t²/2 in one second', (t) => {
  const engine = open([body('Ball', circle(0.1), { y: 100 })]);
  assert.equal(engine.exports.lab_step(120), 0);
  const s = state(engine);
  within(s.t, 1, 1e-9, 'time');
  within(100 - s.bodies[0].y, (g * 1 * 1) / 2, 0.005, 'fall', t);
});

test('frames pay whole sub-steps and the divisor shortens them', () => {
  const engine = open([body('Ball', circle(0.1), { y: 100 })]);
  engine.exports.lab_step(3);
  within(state(engine).t, 3 / 120, 1e-9, 'three frames');
  engine.exports.lab_set_frame_divisor(4);
  engine.exports.lab_step(4);
  within(state(engine).t, 4 / 120, 1e-9, 'four short frames');
  engine.exports.lab_set_frame_divisor(7);
  engine.exports.lab_step(1);
  within(state(engine).t, 5 / 120, 1e-9, 'back to whole frames');
  // No frame at all changes nothing.
  assert.equal(engine.exports.lab_step(0), 0);
  within(state(engine).t, 5 / 120, 1e-9, 'no frame');
});

test("a rod pendulum's small swings take 2π·√(L/g)", (t) => {
  const L = 1;
  const theta = 0.05;
  const engine = open(
    [
      body('Pivot', circle(0.02), { type: 0 }),
      body('Bob', circle(0.05), { x: L * Math.sin(theta), y: -L * Math.cos(theta) }),
    ],
    [
      {
        anchorA: { x: 0, y: 0 },
        anchorB: { x: L * Math.sin(theta), y: -L * Math.cos(theta) },
        bodyA: 'Pivot',
        bodyB: 'Bob',
        id: 'Rod',
        name: 'Rod',
        type: 'distance',
      },
    ],
  );
  // Times at which the bob passes the bottom going the same way, from a frame-by-frame read
  // with linear interpolation between frames.
  const crossings = [];
  let last = state(engine);
  while (crossings.length < 6) {
    engine.exports.lab_step(1);
    const now = state(engine);
    const x0 = last.bodies[1].x;
    const x1 = now.bodies[1].x;
    if (x0 > 0 && x1 <= 0) {
      crossings.push(last.t + ((now.t - last.t) * x0) / (x0 - x1));
    }
    last = now;
    assert.ok(now.t < 30, 'the pendulum swings');
  }
  const period = (crossings[5] - crossings[0]) / 5;
  within(period, 2 * Math.PI * Math.sqrt(L / g), 0.01, 'period', t);
});

test("a spring-mass oscillator's period in accurate mode is 2π·√(m/k)", (t) => {
  const m = 0.5;
  const k = 20;
  const r = 0.1;
  const engine = open(
    [
      body('Ceiling', rectangle(2, 0.2), { type: 0, y: 2 }),
      body('Bob', circle(r), { material: { density: m / (Math.PI * r * r) }, y: 0.5 }),
    ],
    [
      {
        anchorA: { x: 0, y: 1.9 },
        anchorB: { x: 0, y: 0.5 },
        bodyA: 'Ceiling',
        bodyB: 'Bob',
        damping: 0,
        id: 'Spring',
        name: 'Spring',
        restLength: 1,
        stiffness: k,
        type: 'spring',
      },
    ],
    { accurateIntegration: true },
  );
  // The bob turns at its lowest point once a period; the velocity's sign change between two
  // frames places it.
  const turns = [];
  let last = state(engine);
  while (turns.length < 6) {
    engine.exports.lab_step(1);
    const now = state(engine);
    const v0 = last.bodies[1].vy;
    const v1 = now.bodies[1].vy;
    if (v0 < 0 && v1 >= 0) {
      turns.push(last.t + ((now.t - last.t) * -v0) / (v1 - v0));
    }
    last = now;
    assert.ok(now.t < 30, 'the bob oscillates');
  }
  within((turns[5] - turns[0]) / 5, 2 * Math.PI * Math.sqrt(m / k), 0.01, 'period', t);
});

test('equal balls colliding elastically keep momentum and kinetic energy', (t) => {
  const elastic = { friction: 0, restitution: 1 };
  const engine = open(
    [body('A', circle(0.2), { x: -1, vx: 2, material: elastic }), body('B', circle(0.2), { x: 1, material: elastic })],
    [],
    { gravity: { x: 0, y: 0 } },
  );
  const before = state(engine).bodies;
  engine.exports.lab_step(120);
  const after = state(engine).bodies;
  const p0 = before[0].vx + before[1].vx;
  const p1 = after[0].vx + after[1].vx;
  t.diagnostic(`momentum ${p0} → ${p1}`);
  assert.ok(Math.abs(p1 - p0) <= 1e-6 * Math.abs(p0), `momentum ${p0} → ${p1}`);
  const k0 = before[0].vx ** 2 + before[1].vx ** 2;
  const k1 = after.reduce((k, b) => k + b.vx ** 2 + b.vy ** 2, 0);
  within(k1, k0, 0.01, 'kinetic energy', t);
  // The balls have exchanged their motion.
  assert.ok(after[1].vx > 1.9 && Math.abs(after[0].vx) < 0.1, JSON.stringify(after));
});

/// A block resting on a fixed incline of `degrees`, friction μ on both surfaces.
function incline(degrees, mu) {
  const theta = (degrees * Math.PI) / 180;
  const n = { x: -Math.sin(theta), y: Math.cos(theta) };
  const lift = 0.25 + 0.1 + 0.0005;
  return open([
    body('Slope', rectangle(20, 0.5), { type: 0, angle: theta, material: { friction: mu } }),
    body('Block', rectangle(0.4, 0.2), {
      angle: theta,
      x: lift * n.x,
      y: lift * n.y,
      material: { friction: mu },
    }),
  ]);
}

test('a block sticks on an incline below the friction angle', (t) => {
  const engine = incline(10, 0.3);
  engine.exports.lab_step(60);
  const start = state(engine).bodies[1];
  engine.exports.lab_step(240);
  const end = state(engine).bodies[1];
  const moved = Math.hypot(end.x - start.x, end.y - start.y);
  t.diagnostic(`crept ${moved} m in 2 s`);
  assert.ok(moved < 1e-3, `the block crept ${moved} m`);
});

test('a block slides down an incline above the friction angle at g(sinθ − μcosθ)', (t) => {
  const degrees = 30;
  const mu = 0.3;
  const theta = (degrees * Math.PI) / 180;
  const engine = incline(degrees, mu);
  engine.exports.lab_step(60);
  const a = state(engine);
  engine.exports.lab_step(120);
  const b = state(engine);
  const along = (s) => -(s.bodies[1].vx * Math.cos(theta) + s.bodies[1].vy * Math.sin(theta));
  const acceleration = (along(b) - along(a)) / (b.t - a.t);
  within(acceleration, g * (Math.sin(theta) - mu * Math.cos(theta)), 0.02, 'acceleration', t);
});

test('a world that cannot be built leaves the lab without frames and lab_step idle', () => {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  const scene = JSON.parse(engine.sceneJson());
  scene.bodies = [
    body('Flat', {
      type: 'polygon',
      vertices: [
        { x: 0, y: 0 },
        { x: 1, y: 0 },
        { x: 2, y: 0 },
      ],
    }),
  ];
  const opened = engine.openScene(JSON.stringify(scene));
  assert.equal(opened.status, 3);
  assert.match(opened.text, /Invalid shape configuration/);
  assert.equal(engine.exports.lab_step(10), 0);
  assert.equal(engine.exports.lab_samples_until(1e9), 0);
});

test('the run stops when its condition first holds, and again on each rising edge', () => {
  const engine = open([body('Ball', circle(0.1), { y: 100 })], [], {
    stopCondition: 'Ball.vy < -5 and t < 1 or t >= 1.5',
  });
  const e = engine.exports;
  // vy = −g·t passes −5 at t ≈ 0.51 s: the call stops in that frame, with no time owed.
  assert.equal(e.lab_step(600), 1);
  const first = state(engine).t;
  assert.ok(first > 5 / g && first <= 5 / g + 1 / 120 + 1e-9, `stopped at ${first}`);
  // Still true: stepping on does not stop again until the condition has been false.
  assert.equal(e.lab_step(30), 0);
  // False from t = 1 until 1.5, then true again: a second stop at 1.5 s.
  assert.equal(e.lab_step(600), 1);
  const second = state(engine).t;
  assert.ok(Math.abs(second - 1.5) <= 1 / 960 + 1e-9, `stopped again at ${second}`);
});

test('a stop condition that holds at the start waits until it has been false', () => {
  const engine = open([body('Ball', circle(0.1), { y: 100 })], [], { stopCondition: 't < 0.5 or t > 1' });
  assert.equal(engine.exports.lab_step(100), 0);
  assert.equal(engine.exports.lab_step(100), 1);
  const t = state(engine).t;
  assert.ok(t >= 1 - 1e-9 && t <= 1 + 1 / 960 + 1e-9, `stopped at ${t}, the first sub-step past 1 s`);
});

test('a rope breaks, a trapdoor leaves and a ball stops for good, each when its condition holds', () => {
  const engine = open(
    [
      body('Hook', circle(0.05), { type: 0, y: 5 }),
      body('Weight', circle(0.1), { y: 4 }),
      { ...body('Trapdoor', rectangle(2, 0.1), { type: 0, x: 5, y: 0 }), removeCondition: 't > 0.5' },
      body('Crate', rectangle(0.4, 0.4), { x: 5, y: 0.3 }),
      { ...body('Stone', circle(0.1), { x: -5, y: 10 }), freezeCondition: 'vy < -3' },
    ],
    [
      {
        anchorA: { x: 0, y: 5 },
        anchorB: { x: 0, y: 4 },
        bodyA: 'Hook',
        bodyB: 'Weight',
        breakCondition: 't > 1 and F > 0',
        id: 'Rope',
        name: 'Rope',
        type: 'rope',
      },
    ],
  );
  const e = engine.exports;
  e.lab_step(108); // 0.9 s
  let s = state(engine);
  assert.ok(Math.abs(s.bodies[1].y - 4) < 0.01, `the weight hangs at ${s.bodies[1].y}`);
  assert.ok(Number.isNaN(s.bodies[2].x), 'the trapdoor has left the scene');
  assert.ok(s.bodies[3].y < 0.2, `the crate falls through: ${s.bodies[3].y}`);
  const stoneY = s.bodies[4].y;
  // vy = −3 is reached at t ≈ 0.31 s; the stone stays where it stopped.
  assert.ok(stoneY > 10 - 0.6 && stoneY < 10 - 0.4, `the stone stopped at ${stoneY}`);
  assert.equal(s.bodies[4].vy, 0);
  e.lab_step(60); // to 1.4 s: the rope has broken at 1 s
  s = state(engine);
  assert.ok(s.bodies[1].y < 4 - 0.5, `the weight falls once the rope breaks: ${s.bodies[1].y}`);
  assert.equal(s.bodies[4].y, stoneY);
  // Back to Start restores all three.
  assert.equal(e.lab_reset(), 0);
  s = state(engine);
  assert.equal(s.bodies[2].x, 5);
  e.lab_step(60);
  assert.ok(Math.abs(state(engine).bodies[1].y - 4) < 0.01);
});

test('a condition that cannot be read never holds and never stops the scene from opening', () => {
  const engine = open([{ ...body('Ball', circle(0.1), { y: 10 }), removeCondition: 't >' }], [], {
    stopCondition: 'Nobody.x > 1 or (',
  });
  assert.equal(engine.exports.lab_step(120), 0);
  assert.ok(Number.isFinite(state(engine).bodies[0].y));
});

// The bob's energy per unit mass: it hangs on a rod through its centre, so it does not spin.
const bobEnergy = (b) => 0.5 * (b.vx * b.vx + b.vy * b.vy) + g * b.y;

function pendulum(theta, joints = 'distance') {
  const L = 1;
  const at = { x: L * Math.sin(theta), y: -L * Math.cos(theta) };
  return open(
    [body('Pivot', circle(0.02), { type: 0 }), body('Bob', circle(0.05), at)],
    [{ anchorA: { x: 0, y: 0 }, anchorB: at, bodyA: 'Pivot', bodyB: 'Bob', id: 'Rod', name: 'Rod', type: joints }],
  );
}

test('a frictionless pendulum swinging 0.5 rad keeps its energy over a minute', (t) => {
  const engine = pendulum(0.5);
  const start = bobEnergy(state(engine).bodies[1]);
  // The swing's height: the energy measured from the bottom of the swing.
  const height = start - g * -1;
  let worst = 0;
  for (let second = 0; second < 60; second++) {
    engine.exports.lab_step(120);
    worst = Math.max(worst, Math.abs(bobEnergy(state(engine).bodies[1]) - start) / height);
  }
  t.diagnostic(`largest drift of the swing energy over 60 s: ${(worst * 100).toFixed(3)} %`);
  assert.ok(worst < 0.005, `drift ${(worst * 100).toFixed(3)} %`);
});

test('a rope pendulum is not corrected: ropes take energy for real', (t) => {
  const engine = pendulum(0.5, 'rope');
  const start = bobEnergy(state(engine).bodies[1]);
  engine.exports.lab_step(120 * 20);
  const drift = (start - bobEnergy(state(engine).bodies[1])) / (start + g);
  t.diagnostic(`energy lost by the rope pendulum in 20 s: ${(drift * 100).toFixed(2)} %`);
  // Plain Box2D loses more than the corrected rod does in three times as long.
  assert.ok(drift > 0.005, `lost ${(drift * 100).toFixed(2)} %`);
});
