// What every edit request owes its caller, whatever its keys: a number out of all reason is
// refused with a message and changes nothing, or makes a scene whose world stays finite and
// whose document reads back; and going back through the documents of a run of edits (undo)
// gives each one back exactly.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { frameState } from './scenes.mjs';
import { loadEngine } from './engine.mjs';

function edit(engine, request) {
  const text = typeof request === 'string' ? request : JSON.stringify(request);
  const status = engine.withText(text, (a, n) => engine.exports.lab_edit(a, n));
  return { status, text: engine.result() };
}

function applied(engine, request) {
  const answer = edit(engine, request);
  assert.equal(answer.status, 0, `${JSON.stringify(request)}: ${answer.text}`);
}

// A floor, a ball, a box and a spring between them, a force on the ball and a label: something
// for every group of keys to work on.
function bench() {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  applied(engine, { add: { name: 'Floor', shape: 'ground' } });
  applied(engine, { add: { name: 'Ball', shape: 'ball', x: -1, y: 2, radius: 0.3 } });
  applied(engine, { add: { name: 'Box', shape: 'box', x: 1, y: 2 } });
  applied(engine, { connect: { type: 'spring', bodyA: 'Ball', bodyB: 'Box', stiffness: 20 } });
  applied(engine, { addForce: { body: 1, point: [-1, 2] } });
  applied(engine, { addLabel: { text: 'h', at: [0, 3] } });
  return engine;
}

// One request per family of keys, each valid on the bench scene.
const requests = [
  { add: { name: 'New', shape: 'circle', x: 3, y: 4, radius: 0.2, mass: 1, vx: 1, angle: 10 } },
  { add: { name: 'Ramp', shape: 'slope', x: -4, y: 0, slopeAngle: 20, slopeLength: 3 } },
  {
    add: {
      name: 'Rail',
      shape: 'track',
      points: [
        [0, 0],
        [1, 1],
        [2, 0],
      ],
      thickness: 0.1,
      y: 5,
    },
  },
  { move: { body: 1, x: -2, y: 3, angle: 0.5 } },
  { moveBodies: { bodies: [1, 2], dx: 0.5, dy: 0.25 } },
  { world: { gravity: [0, -9.81], linearDamping: 0.1, maxDuration: 10 } },
  { massProperties: { body: 2, inertia: 0.5, center: [0.1, 0] } },
  { roundCorners: { body: 2, radius: 0.1 } },
  { connect: { type: 'rope', bodyA: 'Ball', pointB: [-1, 4], length: 1.5 } },
  { updateJoint: { index: 0, stiffness: 40, damping: 0.5, length: 1.2 } },
  { moveJointEnd: { index: 0, end: 1, at: [1, 2.2] } },
  { mechanism: { type: 'motor', body: 2, point: [1, 2], speed: 2 } },
  { cut: { from: [1, 1], to: [1, 3] } },
  { mirror: { bodies: [1], a: [0, 0], b: [0, 1] } },
  { updateForce: { index: 0, x: '2', y: '0' } },
  { addVariable: { name: 'k', value: 3 } },
  { addPoint: { body: 1, at: [-1, 2.1] } },
  { updateLabel: { index: 0, at: [1, 3], fontSize: 20 } },
  { contactPair: { a: 1, b: 2, friction: 0.4, restitution: 0.5 } },
  { addControl: { body: 1, property: 'Mass', minimum: 0.1, maximum: 5, position: [0.1, 0.1] } },
  { addMeter: { body: 1, quantity: 'Speed', position: [0.9, 0.1] } },
];

// Every path to a number inside `value`, as lists of keys and indices.
function numberPaths(value, path = []) {
  if (typeof value === 'number') return [path];
  if (value === null || typeof value !== 'object') return [];
  return Object.entries(value).flatMap(([k, v]) => numberPaths(v, [...path, Array.isArray(value) ? Number(k) : k]));
}

function withNumber(request, path, number) {
  const copy = structuredClone(request);
  let holder = copy;
  for (const key of path.slice(0, -1)) holder = holder[key];
  holder[path.at(-1)] = number;
  return copy;
}

// The state array and the frame hold only finite numbers, and the document reads back.
function sound(engine, context) {
  for (const body of frameState(engine).bodies) {
    for (const v of Object.values(body)) assert.ok(Number.isFinite(v), `${context}: ${JSON.stringify(body)}`);
  }
  assert.equal(engine.exports.lab_step(10), 0, context);
  for (const body of frameState(engine).bodies) {
    for (const v of Object.values(body))
      assert.ok(Number.isFinite(v), `${context} after a run: ${JSON.stringify(body)}`);
  }
  const reopened = loadEngine().openScene(engine.sceneJson());
  assert.equal(reopened.status, 0, `${context}: ${reopened.text}`);
}

test('every request stays sound with any of its numbers out of all reason', () => {
  const engine = bench();
  const start = engine.sceneJson();
  const faults = [];
  for (const request of requests) {
    // The request itself is good on the bench scene.
    applied(engine, request);
    assert.equal(engine.openScene(start).status, 0);
    for (const path of numberPaths(request)) {
      for (const number of [1e30, -1e30, 3.4e38, -1, 0, 2.5]) {
        const changed = withNumber(request, path, number);
        const context = JSON.stringify(changed);
        const answer = edit(engine, changed);
        if (answer.status === 0) {
          try {
            sound(engine, context);
          } catch (e) {
            faults.push(e.message);
          }
          assert.equal(engine.openScene(start).status, 0);
        } else {
          assert.equal(answer.status, 1, context);
          assert.ok(answer.text.length > 0, context);
          assert.equal(engine.sceneJson(), start, `${context} was refused but changed the scene`);
        }
      }
      // A number JSON cannot hold as a double, written into the text itself.
      const text = JSON.stringify(withNumber(request, path, 7777777)).replace('7777777', '1e400');
      const answer = edit(engine, text);
      assert.equal(answer.status, 1, text);
      assert.equal(engine.sceneJson(), start, text);
    }
  }
  assert.deepEqual(faults, []);
});

test('going back through the documents of a run of edits gives each one back exactly', () => {
  const engine = bench();
  const documents = [engine.sceneJson()];
  for (const request of requests) {
    applied(engine, request);
    documents.push(engine.sceneJson());
  }
  // Undo all the way, then redo all the way, by reinstalling the kept documents.
  for (const order of [documents.toReversed(), documents]) {
    for (const text of order) {
      const opened = engine.openScene(text);
      assert.equal(opened.status, 0, opened.text);
      assert.equal(engine.sceneJson(), text);
    }
  }
});
