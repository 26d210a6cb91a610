// The Collisions experiments in the real module, checked against the laws they show: momentum
// through the collision report of lab_details, and each exercise against its closed form.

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

function openWorksheet(title) {
  const engine = loadEngine();
  engine.exports.lab_worksheets();
  const entry = JSON.parse(engine.result()).find((w) => w.title === title);
  assert.ok(entry, title);
  assert.equal(engine.exports.lab_open_worksheet(entry.index), 0, engine.result());
  return engine;
}

function scene(engine) {
  return JSON.parse(engine.sceneJson());
}

/// Runs until the stop condition holds; fails when it does not within `seconds`.
function runToStop(engine, seconds = 15) {
  for (let frame = 1; frame <= seconds * 120; frame += 1) {
    if (engine.exports.lab_step(1) === 1) {
      return frame / 120;
    }
  }
  assert.fail(`no stop within ${seconds} s`);
}

function measure(engine, exercise) {
  return engine.withText(JSON.stringify(exercise), (a, n) => engine.exports.lab_measure(a, n));
}

function collisionOf(engine, bodyName) {
  const index = scene(engine).bodies.findIndex((b) => b.name === bodyName);
  assert.equal(engine.exports.lab_details(index), 0);
  const { collision } = JSON.parse(engine.result());
  assert.ok(collision, `${bodyName} has no collision report`);
  return collision;
}

function controlIndex(engine, label) {
  const index = scene(engine).controls.findIndex((c) => c.label === label);
  assert.ok(index >= 0, label);
  return index;
}

test('Collision keeps the momentum of the two carts, elastic or not', () => {
  // Cart A 1 kg at 3 m/s, Cart B 2 kg at rest: p = 3 kg·m/s, K = 4.5 J.
  const cases = [
    { elasticity: 1, kineticAfter: 4.5, vA: -1, vB: 2 },
    // Stuck together: v = 3/3 = 1 m/s, K = ½·3·1² = 1.5 J.
    { elasticity: 0, kineticAfter: 1.5, vA: 1, vB: 1 },
    // e = 0.5: v_B − v_A = 1.5 and v_A + 2·v_B = 3, so v_A = 0, v_B = 1.5, K = 2.25 J.
    { elasticity: 0.5, kineticAfter: 2.25, vA: 0, vB: 1.5 },
  ];
  for (const c of cases) {
    const engine = openTemplate('Collision');
    const control = controlIndex(engine, 'Elasticity of the collision');
    assert.equal(engine.exports.lab_set_control(control, c.elasticity, 1), 1);
    runToStop(engine);
    const report = collisionOf(engine, 'Cart B');
    const what = `elasticity ${c.elasticity}`;
    assert.equal(report.other, 'Cart A');
    assert.equal(report.againstFixed, false);
    near(report.momentumBefore[0], 3, 1e-5, `${what}: momentum before`);
    near(report.momentumAfter[0], report.momentumBefore[0], 1e-5, `${what}: momentum after`);
    near(report.momentumAfter[1], 0, 1e-6, `${what}: no momentum across the track`);
    near(report.kineticBefore, 4.5, 1e-5, `${what}: kinetic energy before`);
    near(report.kineticAfter, c.kineticAfter, 0.01, `${what}: kinetic energy after`);
    near(report.restitution, c.elasticity, 0.01, `${what}: restitution`);
    engine.exports.lab_instruments();
    const meters = JSON.parse(engine.result()).meters;
    const value = (label) => meters.find((m) => m.label === label).value;
    near(value('Velocity of Cart A'), c.vA, 0.01, `${what}: Cart A after`);
    near(value('Velocity of Cart B'), c.vB, 0.01, `${what}: Cart B after`);
    near(value('Total momentum'), 3, 1e-5, `${what}: the momentum meter`);
  }
});

test('the ballistic pendulum rises as momentum and then energy say', () => {
  // V = m·u/(m + M) from the impact, h = V²/(2·g) from the swing; a bullet of 50 g at 60 m/s.
  const m = 0.05;
  const u = 60;
  for (const blockMass of [1.95, 0.95, 4.95]) {
    const engine = openTemplate('Ballistic Pendulum');
    if (blockMass !== 1.95) {
      const control = controlIndex(engine, 'Mass of the block');
      assert.equal(engine.exports.lab_set_control(control, blockMass, 1), 1);
    }
    runToStop(engine, 5);
    const V = (m * u) / (m + blockMass);
    const h = (V * V) / (2 * g);
    const rise = measure(engine, scene(engine).exercise);
    near(rise, h, 0.005 * h, `block of ${blockMass} kg: the rise`);
    const report = collisionOf(engine, 'Block');
    assert.equal(report.other, 'Bullet');
    near(report.momentumBefore[0], m * u, 1e-4, 'momentum of the bullet');
    near(report.kineticAfter / report.kineticBefore, m / (m + blockMass), 0.01, 'energy kept');
  }
});

test('each Collisions exercise measures its closed form', () => {
  const cases = [
    ['Collision', 2], // 2·1·3/(1 + 2)
    // Both land at √(2·g·0.8); the big ball meets the small one 2.7 ms later and sends it off
    // at 9.0 m/s from 0.59 m: 0.59 + 9.0²/(2·g).
    ['Heavy and Light Ball', 4.73],
    ['Inelastic Collision', 2], // 2·3/(2 + 1)
    ["Newton's Cradle", Math.sqrt(2 * g * (1 - Math.cos(Math.PI / 6)))],
    ['Glancing Collision', 2 * Math.cos(Math.PI / 6)],
    ['Ballistic Pendulum', 1.5 ** 2 / (2 * g)],
    ['Bullet Through a Block', 2], // 0.05·80 = 0.05·40 + 1·V
    ['Head-on Elastic Collision', 1], // total momentum 0: each goes back with its own speed
  ];
  for (const [name, expected] of cases) {
    const engine = openTemplate(name);
    runToStop(engine);
    const value = measure(engine, scene(engine).exercise);
    near(value, expected, 0.015 * expected, name);
  }
});

test('the bullet leaves the block at the speed the resistance allows and stays in the sand', () => {
  // Inside: (relative speed)² falls by 2·R·(1/m + 1/M)·d = 2·590·21·0.2, from 80² to 38².
  const engine = openTemplate('Bullet Through a Block');
  runToStop(engine);
  engine.exports.lab_instruments();
  const meters = JSON.parse(engine.result()).meters;
  const value = (label) => meters.find((m) => m.label === label).value;
  near(value('Speed of the bullet as it leaves the block'), 40, 0.5, 'out of the block');
  near(value('Speed of the bullet'), 0, 1e-6, 'at rest in the sand');
});

test('the two worksheets measure what their steps explain', () => {
  const cases = [
    ['The Ballistic Pendulum', 'Block', [1.5 ** 2 / (2 * g)]],
    ['Elastic Collision', 'Cart B', [2]],
  ];
  for (const [title, bodyName, expected] of cases) {
    const engine = openWorksheet(title);
    const s = scene(engine);
    const body = s.bodies.find((b) => b.name === bodyName);
    runToStop(engine);
    const measured = s.lesson.steps.filter((step) => step.question?.measured);
    assert.equal(measured.length, expected.length, title);
    measured.forEach((step, i) => {
      assert.equal(step.question.measured._0.bodyID, body.id, title);
      near(measure(engine, step.question.measured._0), expected[i], 0.01 * expected[i], title);
    });
  }
});
