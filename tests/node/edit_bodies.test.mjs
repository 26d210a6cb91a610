// The body keys of edit requests through the real module: every shape word builds a world,
// refusals leave the document as it was, and what an edit makes survives a save and a reopen.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';
import { body, circle, rectangle, openBodies } from './scenes.mjs';

function edit(engine, request) {
  const text = typeof request === 'string' ? request : JSON.stringify(request);
  const status = engine.withText(text, (a, n) => engine.exports.lab_edit(a, n));
  return { status, text: engine.result() };
}

function made(engine) {
  engine.exports.lab_made();
  return JSON.parse(engine.result());
}

function stateArray(engine) {
  const e = engine.exports;
  const address = e.lab_state();
  const head = new Float64Array(e.memory.buffer, address, 6);
  return Array.from(new Float64Array(e.memory.buffer, address, 6 + 6 * head[4] + 4 * head[5]));
}

test('every shape word adds a body whose world builds, and lab_made names it', () => {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  const specs = [
    { name: 'Floor', shape: 'floor' },
    { name: 'Ball', shape: 'ball', y: 3, mass: 0.5 },
    { name: 'Crate', shape: 'cart', on: 'Floor', atX: -3, mass: 2 },
    { name: 'Ramp', shape: 'ramp', x: 2, slopeAngle: 25, smoothFoot: 0.3 },
    { name: 'Block', shape: 'block', width: 0.4, height: 0.2, on: 'Ramp', along: 1 },
    { name: 'Nut', shape: 'hexagon', x: -6, y: 2 },
    { name: 'Star', shape: 'regular_polygon', sides: 12, x: -7, y: 4 },
    { name: 'Pill', shape: 'pill', x: 6, y: 2 },
    {
      name: 'Rail',
      shape: 'rail',
      points: [
        [-9, 5],
        [-7, 4],
        [-5, 4.5],
      ],
      smooth: true,
      roundEnds: true,
    },
    {
      name: 'Loose',
      shape: 'track',
      fixed: false,
      points: [
        [3, 6],
        [5, 6],
        [5, 7],
      ],
      thickness: 0.2,
    },
    { name: 'Coil', shape: 'spiral', x: 0, y: 8, radius: 1.5, turns: 2 },
  ];
  specs.forEach((spec, index) => {
    const answer = edit(engine, { add: spec });
    assert.equal(answer.status, 0, `${spec.name}: ${answer.text}`);
    assert.deepEqual(made(engine), [index]);
  });
  const scene = JSON.parse(engine.sceneJson());
  assert.deepEqual(
    scene.bodies.map((b) => b.name),
    specs.map((s) => s.name),
  );
  // The run goes: a few frames later the ball has fallen.
  engine.exports.lab_step(30);
  assert.ok(stateArray(engine)[6 + 6 * 1 + 1] < 3);
});

test('a refused edit leaves the document exactly as it was', () => {
  const engine = openBodies([body('Box', rectangle(1, 1)), body('Ball', circle(0.2), { y: 2 })]);
  const before = engine.sceneJson();
  for (const [request, message] of [
    [{ remove: 2 }, 'No such body.'],
    [{ bodyColor: { body: 0, color: 'red' } }, 'Το χρώμα δίνεται ως #RRGGBB.'],
    [{ add: { name: 'Ball' } }, "A body named 'Ball' already exists."],
    [{ add: { name: 'Cube', shape: 'cube' } }, "Unknown shape 'cube': use circle, box, ground or slope."],
    [{ world: { maxDuration: -1 } }, 'Η διάρκεια πρέπει να είναι θετικός αριθμός.'],
    [{ add: { name: 'Later' }, remove: 5 }, 'No such body.'],
  ]) {
    const answer = edit(engine, request);
    assert.equal(answer.status, 1, JSON.stringify(request));
    assert.equal(answer.text, message);
    assert.equal(engine.sceneJson(), before);
  }
});

test('an edited scene is saved and reopened unchanged', () => {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  for (const request of [
    { add: { name: 'Table', shape: 'table' } },
    { add: { name: 'Box', shape: 'box', on: 'Table', mass: 3, color: 'orange' } },
    { add: { name: 'Slope', shape: 'slope', x: 4, risesTo: 'left' } },
    { bodyPhysics: { body: 1, impact: 'stick', rotates: false } },
    { bodyExtras: { body: 1, charge: 2e-6, drivingForce: { amplitude: 1, frequency: 2, angle: 0, phase: 0 } } },
    { world: { gravity: 10, stopCondition: 'Box.x > 3' } },
    { move: { body: 1, x: -2, y: 0.5, angle: 0.1 } },
  ]) {
    const answer = edit(engine, request);
    assert.equal(answer.status, 0, `${JSON.stringify(request)}: ${answer.text}`);
  }
  const saved = engine.sceneJson();
  const reopened = loadEngine();
  assert.equal(reopened.openScene(saved).status, 0);
  assert.equal(reopened.sceneJson(), saved);
  const scene = JSON.parse(saved);
  assert.deepEqual(scene.worldSettings.gravity, { x: 0, y: -10 });
  assert.deepEqual(scene.bodies[1].impact, { stick: {} });
});

test('the present state of the run becomes the start, through newStart or the state array', () => {
  const open = () =>
    openBodies([body('Ball', circle(0.2), { y: 10, vx: 1 }), body('Box', rectangle(0.5, 0.5), { x: 3, y: 5 })]);
  const engine = open();
  engine.exports.lab_step(60);
  const state = stateArray(engine);
  assert.equal(edit(engine, { newStart: true }).status, 0);
  const fromRun = JSON.parse(engine.sceneJson());
  assert.ok(fromRun.bodies[0].transform.position.y < 9.5);
  assert.ok(fromRun.bodies[0].velocity.y < -3);

  // The same numbers given as a start state give the same bodies.
  const other = open();
  const request = { startState: state.map((v) => (Number.isNaN(v) ? null : v)) };
  assert.equal(edit(other, request).status, 0);
  assert.deepEqual(JSON.parse(other.sceneJson()).bodies, fromRun.bodies);
  // After the install the run starts again at t = 0.
  assert.equal(stateArray(other)[0], 0);
});
