// What the page draws besides the state array, read from the real module the way the page
// reads it: the arrows on bodies, a body's panel, the problems of the start state and the
// special laboratories' frame.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { fixture, loadEngine } from './engine.mjs';
import { body, circle } from './scenes.mjs';

const g = 9.81;

/// A bob hanging from a fixed point on a rope of `length`, its anchors `drop` apart.
function ropeScene(engine, { length, drop, unitScale }) {
  assert.equal(engine.exports.lab_new_scene(), 0);
  const scene = JSON.parse(engine.sceneJson());
  scene.bodies = [body('Pivot', circle(0.05), { type: 0 }), body('Bob', circle(0.1), { y: -drop })];
  scene.joints = [
    {
      anchorA: { x: 0, y: 0 },
      anchorB: { x: 0, y: -drop },
      bodyA: 'Pivot',
      bodyB: 'Bob',
      id: 'R',
      name: 'R',
      restLength: length,
      type: 'rope',
    },
  ];
  if (unitScale) {
    scene.worldSettings.unitScale = unitScale;
  }
  return JSON.stringify(scene);
}

function opened(text) {
  const engine = loadEngine();
  const result = engine.openScene(text);
  assert.equal(result.status, 0, result.text);
  return engine;
}

function json(engine, call) {
  call();
  return JSON.parse(engine.result());
}

test('indices that are not bodies answer 1 and leave the buffer as it was', () => {
  const engine = opened(fixture('two-bodies.psim'));
  const e = engine.exports;
  e.lab_step(10);
  for (const index of [-1, 2, 3, 1000, 2 ** 31 - 1, -(2 ** 31)]) {
    e.lab_frame();
    const before = engine.result();
    assert.equal(e.lab_details(index), 1, `index ${index}`);
    assert.equal(engine.result(), before, `index ${index}`);
  }
  assert.equal(e.lab_details(1), 0);
});

test('a laboratory without a world answers empty lists', () => {
  const engine = loadEngine();
  const e = engine.exports;
  assert.deepEqual(
    json(engine, () => e.lab_arrows(1)),
    [],
  );
  assert.deepEqual(
    json(engine, () => e.lab_setup_issues()),
    [],
  );
  assert.deepEqual(
    json(engine, () => e.lab_frame()),
    { gases: [], waves: [] },
  );
  assert.equal(e.lab_details(0), 1);
});

test('a running scene draws its falling ball', () => {
  const engine = opened(fixture('two-bodies.psim'));
  const e = engine.exports;
  const mass = 1.5 * Math.PI * 0.25 ** 2;
  e.lab_step(60);

  assert.equal(e.lab_details(1), 0);
  const details = JSON.parse(engine.result());
  const row = (name) => details.rows.find((r) => r.name === name);
  assert.ok(Math.abs(row('Time').value - 0.5) < 1e-6, `${row('Time').value}`);
  assert.equal(row('Speed').unit, 'm/s');
  const vy = row('Vel Y').value;
  assert.ok(vy < -4 && vy > -g * 0.5, `${vy}`);

  const plain = json(engine, () => e.lab_arrows(0));
  assert.equal(plain.length, 1, 'only the ball moves');
  assert.deepEqual(Object.keys(plain[0]), ['acceleration', 'body', 'net']);
  assert.equal(plain[0].body, 1);
  const [ax, ay] = plain[0].acceleration;
  // Air drag of 0.1 N·s/m slows the fall: a = −g − (b/m)·vy, within the change of one frame.
  assert.ok(Math.abs(ax) < 1e-6, `${ax}`);
  assert.ok(Math.abs(ay - (-g - (0.1 / mass) * vy)) < 0.05, `${ay}`);
  assert.ok(Math.abs(plain[0].net[1] - mass * ay) < 1e-4);

  const full = json(engine, () => e.lab_arrows(1));
  const force = (kind) => full[0].forces.find((f) => f.kind === kind);
  assert.equal(force('weight').symbol, 'Fg');
  assert.ok(Math.abs(force('weight').y + mass * g) < 1e-4, `${force('weight').y}`);
  assert.equal(force('drag').symbol, 'Fd');
  assert.ok(Math.abs(force('drag').y + 0.1 * vy) < 0.01, `${force('drag').y}`);
  assert.ok(full[0].forces.every((f) => Math.hypot(f.x, f.y) > 1e-9));

  // Reviewing the start shows the ball as it is let go: at rest, already speeding up at g.
  e.lab_review(0);
  const start = json(engine, () => e.lab_arrows(0))[0].acceleration;
  assert.equal(start[0], 0);
  assert.ok(Math.abs(start[1] + g) < 0.01, `${start[1]}`);
  e.lab_review(-1);
  assert.notDeepEqual(json(engine, () => e.lab_arrows(0))[0].acceleration, [0, 0]);
  assert.deepEqual(
    json(engine, () => e.lab_setup_issues()),
    [],
  );
});

test("after its bounce the ball's panel carries the collision", () => {
  const engine = opened(fixture('two-bodies.psim'));
  const e = engine.exports;
  e.lab_step(60);
  assert.equal(e.lab_details(1), 0);
  assert.equal(JSON.parse(engine.result()).collision, undefined, 'still falling');
  // From 3 m the ball reaches the floor after about 0.78 s.
  e.lab_step(90);
  assert.equal(e.lab_details(1), 0);
  const { collision } = JSON.parse(engine.result());
  assert.equal(collision.other, 'Floor');
  assert.equal(collision.againstFixed, true);
  assert.ok(collision.time > 0.7 && collision.time < 0.85, `${collision.time}`);
});

test('a rope too short for its ends is a setup issue in document metres', () => {
  for (const [unitScale, length, drop, message] of [
    [undefined, 0.8, 1.2, 'Rope R is 0.800 m long but its ends are 1.20 m apart'],
    [{ length: 1000, mass: 1, time: 1 }, 800, 1200, 'Rope R is 800.0 m long but its ends are 1200.0 m apart'],
  ]) {
    const engine = loadEngine();
    const result = engine.openScene(ropeScene(engine, { length, drop, unitScale }));
    assert.equal(result.status, 0, result.text);
    engine.exports.lab_step(30);
    const issues = json(engine, () => engine.exports.lab_setup_issues());
    assert.equal(issues.length, 1);
    assert.equal(issues[0].message, message);
    const { length: issueLength, separation, ...rest } = issues[0];
    assert.deepEqual(rest, {
      bodies: [0, 1],
      joint: 'R',
      kind: 'rope',
      message,
      names: ['Pivot', 'Bob'],
    });
    // Single-precision lengths, in the document's metres.
    assert.ok(Math.abs(issueLength - length) < 1e-6 * length, `${issueLength}`);
    assert.ok(Math.abs(separation - drop) < 1e-6 * drop, `${separation}`);
  }
});

test('the scene description marks a body without an impact mode as bouncing', () => {
  const engine = loadEngine();
  const result = engine.openScene(fixture('two-bodies.psim'));
  assert.equal(result.status, 0);
  const description = JSON.parse(result.text);
  assert.deepEqual(
    description.bodies.map((b) => b.impact),
    ['bounce', 'bounce'],
  );
  assert.equal(description.bodies[1].customMass, false);
});
