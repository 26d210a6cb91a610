// Graph data of the real module, read the way the page reads it: the catalogue once, then each
// series incrementally, asking only for the samples it does not hold yet.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { fixture, loadEngine } from './engine.mjs';

const g = 9.81;
const TIME = 0;
const POS_Y = 2;
const VEL_Y = 4;

function opened(text) {
  const engine = loadEngine();
  const result = engine.openScene(text);
  assert.equal(result.status, 0, result.text);
  return engine;
}

/// The doubles of the result buffer.
function doubles(engine) {
  const bytes = engine.resultBytes();
  assert.equal(bytes.length % 8, 0);
  return Array.from(new Float64Array(bytes.buffer, bytes.byteOffset, bytes.length / 8));
}

/// A series as the page keeps it: the pairs held so far, grown by each read.
function holder(engine, call) {
  const held = [];
  return {
    held,
    read() {
      const count = call(held.length);
      const block = doubles(engine);
      assert.equal(block.length, 1 + 2 * count);
      for (let i = 0; i < count; i++) {
        held.push([block[1 + 2 * i], block[2 + 2 * i]]);
      }
      assert.equal(held.length, block[0], 'the pairs held match the samples stored');
      return count;
    },
  };
}

// The fixture's ball without its air drag, so that it falls as the closed forms say.
function dropScene() {
  const scene = JSON.parse(fixture('two-bodies.psim'));
  delete scene.bodies[1].airDrag;
  return JSON.stringify(scene);
}

const stepping = (engine) => typeof engine.exports.lab_step === 'function';

test('the catalogue lists the body quantities in ordinal order', () => {
  const engine = loadEngine();
  engine.exports.lab_quantities();
  const entries = JSON.parse(engine.result());
  assert.equal(entries.length, 47);
  assert.deepEqual(entries[0], { followsAxes: false, name: 'Time', sceneWide: false, unit: 's' });
  assert.deepEqual(entries[17], {
    followsAxes: false,
    name: 'Scene KE',
    sceneWide: true,
    unit: 'J',
  });
  assert.equal(entries[38].name, 'Phase φ');
  assert.equal(entries[43].unit, 'kg·m²/s');
  assert.equal(entries[46].name, 'Power P');
  assert.deepEqual(
    entries.flatMap((e, i) => (e.followsAxes ? [i] : [])),
    [1, 2, 3, 4, 7, 8, 10, 11, 42, 43],
  );
});

test('a falling ball is read incrementally, sample by sample', (t) => {
  const engine = opened(dropScene());
  const e = engine.exports;
  const ball = 1;
  const height = holder(engine, (from) => e.lab_series(ball, TIME, POS_Y, from));
  const path = holder(engine, (from) => e.lab_path(ball, from));

  assert.equal(height.read(), 1, 'the install records the first frame');
  assert.deepEqual(height.held[0], [0, 3]);
  assert.equal(height.read(), 0, 'nothing new: the header alone');
  if (!stepping(engine)) {
    t.diagnostic('lab_step is not exported yet: only the first frame is read');
    return;
  }
  for (const frames of [1, 5, 30]) {
    e.lab_step(frames);
    assert.equal(height.read(), frames);
    path.read();
  }
  assert.equal(height.held.length, 37);
  // Times one frame apart, and the fall under gravity with the ball's slight air drag.
  height.held.forEach(([time], i) => assert.ok(Math.abs(time - i / 120) < 1e-9, `t ${time}`));
  const [lastTime, lastY] = height.held.at(-1);
  const fall = (g * lastTime * lastTime) / 2;
  assert.ok(Math.abs(3 - lastY - fall) < 0.01 * fall, `fell ${3 - lastY}, free fall ${fall}`);
  // A circle's centre of mass is its origin.
  assert.deepEqual(path.held.at(-1).map(Math.fround), [0, Math.fround(lastY)]);

  // The whole history again, from zero or below, and velocity against time.
  assert.equal(e.lab_series(ball, TIME, VEL_Y, -3), 37);
  const speeds = doubles(engine);
  assert.ok(speeds[2 * 37] < 0, 'falling');
});

test('bad indices answer an empty series and change nothing', () => {
  const engine = opened(dropScene());
  const e = engine.exports;
  const before = e.lab_series(1, TIME, POS_Y, 0);
  const cases = [
    ['body -1', () => e.lab_series(-1, TIME, POS_Y, 0)],
    ['body 2', () => e.lab_series(2, TIME, POS_Y, 0)],
    ['body far off', () => e.lab_series(0x7fffffff, TIME, POS_Y, 0)],
    ['x quantity -1', () => e.lab_series(1, -1, POS_Y, 0)],
    ['y quantity 55', () => e.lab_series(1, TIME, 55, 0)],
    ['point 0 of none', () => e.lab_point_series(0, TIME, POS_Y, 0)],
    ['path of body 9', () => e.lab_path(9, 0)],
    ['path of body -2', () => e.lab_path(-2, 0)],
  ];
  for (const [what, call] of cases) {
    assert.equal(call(), 0, what);
    assert.deepEqual(doubles(engine), [0], what);
  }
  // Asking from beyond the end answers the header with the stored count.
  assert.equal(e.lab_series(1, TIME, POS_Y, 1000), 0);
  assert.deepEqual(doubles(engine), [before]);
  // The gas members exist in the catalogue and read 0 on a body.
  assert.equal(e.lab_series(1, 54, 47, 0), before);
  assert.deepEqual(doubles(engine).slice(1), [0, 0]);
});

test('energies of the bodies and of the scene', () => {
  const engine = opened(dropScene());
  const e = engine.exports;
  e.lab_body_energies();
  const perBody = doubles(engine);
  assert.equal(perBody.length, 4, 'two doubles for each body');

  assert.equal(e.lab_energy(), 5);
  const [kinetic, gravitational, elastic, interaction, reference] = doubles(engine);
  // The ball (radius 0.25 m, density 1.5) rests at y = 3 with no potentialZeroY.
  const mass = 1.5 * Math.PI * 0.25 * 0.25;
  assert.equal(kinetic, 0);
  assert.ok(Math.abs(gravitational - mass * g * 3) < 1e-5 * mass * g * 3, `${gravitational}`);
  assert.equal(elastic, 0);
  assert.equal(interaction, 0);
  assert.equal(reference, gravitational);
  if (stepping(engine)) {
    e.lab_step(60);
    assert.equal(e.lab_energy(), 5);
    const [k, u, , , kept] = doubles(engine);
    assert.ok(k > 0, 'moving');
    assert.equal(kept, reference, 'the reference stays the start energy');
    assert.ok(Math.abs(k + u - reference) < 0.02 * reference, `${k + u} against ${reference}`);
  }
});

test('a scene without bodies still answers', () => {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  engine.exports.lab_body_energies();
  assert.deepEqual(doubles(engine), []);
  assert.equal(engine.exports.lab_series(0, TIME, TIME, 0), 0);
  assert.deepEqual(doubles(engine), [0]);
});
