import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine, fixture } from './engine.mjs';

const isoNow = /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ$/;

test('the laboratory starts as an untitled empty scene', () => {
  const engine = loadEngine();
  const scene = JSON.parse(engine.sceneJson());
  assert.equal(scene.metadata.title, 'Untitled Scene');
  assert.deepEqual(scene.bodies, []);
  assert.match(scene.metadata.createdAt, isoNow);
  // Nothing has been installed: there is no recorded frame to count.
  assert.equal(engine.exports.lab_samples_until(1e9), 0);
});

test('a new scene is installed and described', () => {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  const description = JSON.parse(engine.result());
  assert.equal(description.title, 'New Scene');
  assert.deepEqual(description.gravity, [0, -9.81]);
  const scene = JSON.parse(engine.sceneJson());
  assert.equal(scene.metadata.title, 'New Scene');
  assert.equal(scene.metadata.version, '1.0');
  assert.equal(scene.schemaVersion, 1);
  assert.equal(scene.viewSettings.fadeTrajectory, true);
  assert.match(scene.metadata.modifiedAt, isoNow);
  const year = Number(scene.metadata.createdAt.slice(0, 4));
  assert.ok(year >= 2024, `the clock reads ${scene.metadata.createdAt}`);
});

test('an opened document is handed back byte for byte', () => {
  const engine = loadEngine();
  const text = fixture('two-bodies.psim');
  const opened = engine.openScene(text);
  assert.equal(opened.status, 0, opened.text);
  const description = JSON.parse(opened.text);
  assert.deepEqual(
    description.bodies.map((b) => b.name),
    ['Floor', 'Ball'],
  );
  assert.equal(engine.sceneJson(), text);
});

test('a text member with a lone surrogate escape is refused and the open scene kept', () => {
  const engine = loadEngine();
  const text = fixture('two-bodies.psim');
  assert.equal(engine.openScene(text).status, 0);
  for (const escape of ['\\uDC00', '\\uD800', '\\uD800x']) {
    const bad = text.replace('"title":"Ball drop"', `"title":"Ball drop${escape}"`);
    assert.notEqual(bad, text);
    const opened = engine.openScene(bad);
    assert.equal(opened.status, 2, escape);
    assert.match(opened.text, /^metadata\.title: .*surrogate/, escape);
    // The open scene is the one before, and it still writes as UTF-8.
    assert.equal(engine.sceneJson(), text, escape);
  }
  const wrapped = `{"scene":${text.replace('"name":"Ball"', '"name":"\\udfff"')}}`;
  const opened = engine.openScene(wrapped);
  assert.equal(opened.status, 2);
  assert.match(opened.text, /^scene\.bodies\[1\]\.name: /);
  assert.equal(engine.sceneJson(), text);
});

test('a wrapped file opens like the bare scene and loses its page members', () => {
  const engine = loadEngine();
  const text = fixture('two-bodies.psim');
  const wrapped = `{"cards":[],"detailPanels":[],"graphs":[{"id":"G"}],"scene":${text}}`;
  assert.equal(engine.openScene(wrapped).status, 0);
  assert.equal(engine.sceneJson(), text);
});

test('reset restarts the run with one frame at time 0', () => {
  const engine = loadEngine();
  assert.equal(engine.openScene(fixture('two-bodies.psim')).status, 0);
  assert.equal(engine.exports.lab_reset(), 0);
  assert.equal(engine.exports.lab_samples_until(-1), 0);
  assert.equal(engine.exports.lab_samples_until(0), 1);
  assert.equal(engine.exports.lab_samples_until(100), 1);
  assert.equal(engine.exports.lab_samples_until(NaN), 0);
});

test('review takes any time and a negative one ends it', () => {
  const engine = loadEngine();
  assert.equal(engine.openScene(fixture('two-bodies.psim')).status, 0);
  for (const t of [0, 5, -1, NaN, Infinity]) {
    engine.exports.lab_review(t);
  }
  assert.equal(engine.exports.lab_samples_until(0), 1);
});

test('made lists no bodies when no edit created any', () => {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  assert.equal(engine.exports.lab_made(), 0);
  assert.equal(engine.result(), '[]');
});

test('a world that cannot be built reports status 3 and keeps the new document', () => {
  const engine = loadEngine();
  assert.equal(engine.openScene(fixture('two-bodies.psim')).status, 0);
  const scene = JSON.parse(fixture('two-bodies.psim'));
  scene.points = [{ body: 'NOWHERE', id: 'P', local: { x: 0, y: 0 }, name: 'K', showPath: false }];
  const opened = engine.openScene(JSON.stringify(scene));
  assert.equal(opened.status, 3);
  assert.equal(opened.text, 'Body not found: NOWHERE');
  assert.equal(JSON.parse(engine.sceneJson()).points[0].body, 'NOWHERE');
  // The old scene's frame is gone with it: nothing is recorded for the new document.
  assert.equal(engine.exports.lab_samples_until(1e9), 0);
});

test('a document holding every section is handed back byte for byte', () => {
  const engine = loadEngine();
  const text = fixture('every-section.psim');
  const opened = engine.openScene(text);
  assert.equal(opened.status, 0, opened.text);
  assert.equal(engine.sceneJson(), text);
  // Opening what was handed back gives the same text again.
  assert.equal(engine.openScene(engine.sceneJson()).status, 0);
  assert.equal(engine.sceneJson(), text);
});

test('the state array holds the frame for the page to read directly', () => {
  const engine = loadEngine();
  const e = engine.exports;
  const scene = JSON.parse(fixture('two-bodies.psim'));
  scene.joints = [
    {
      anchorA: { x: 0, y: 0 },
      anchorB: { x: 0, y: 3 },
      bodyA: scene.bodies[0].id,
      bodyB: scene.bodies[1].id,
      id: 'ROPE',
      name: 'Rope',
      type: 'rope',
    },
  ];
  assert.equal(engine.openScene(JSON.stringify(scene)).status, 0);
  const address = e.lab_state();
  const head = new Float64Array(e.memory.buffer, address, 6);
  assert.deepEqual([head[4], head[5]], [2, 1]);
  const state = new Float64Array(e.memory.buffer, address, 6 + 6 * 2 + 4);
  assert.equal(state[0], 0);
  assert.deepEqual(Array.from(state.slice(12, 18)), [0, 3, 0, 0, 0, 0]);
  assert.deepEqual(Array.from(state.slice(18, 22)), [0, 0, 0, 3]);
});

test('a meter moved on the canvas is saved where it was put, and the run goes on', () => {
  const engine = loadEngine();
  const e = engine.exports;
  const scene = JSON.parse(fixture('two-bodies.psim'));
  scene.meters = [
    { id: 'M', position: { x: 0.15, y: 0.08 }, quantity: 'Speed', style: 'digital', target: scene.bodies[1].id },
  ];
  assert.equal(engine.openScene(JSON.stringify(scene)).status, 0);
  e.lab_step(12);
  e.lab_move_instrument(0, 0, 1.5, 0.4);
  e.lab_move_instrument(0, 7, 0.5, 0.5);
  e.lab_move_instrument(1, 0, 0.5, 0.5);
  assert.deepEqual(JSON.parse(engine.sceneJson()).meters[0].position, { x: 1, y: 0.4 });
  assert.ok(e.lab_samples_until(1) > 1, 'the run was not restarted');
});

// The fixture's ball without air drag or a stop, falling from `height` (its origin), with a
// "When" meter that latches once it has fallen below 2.9 m.
function latchingBall(height) {
  const scene = JSON.parse(fixture('two-bodies.psim'));
  delete scene.bodies[1].airDrag;
  delete scene.worldSettings.stopCondition;
  scene.bodies[1].transform.position.y = height;
  const ball = scene.bodies[1].id;
  scene.meters = [
    {
      condition: 'y < 2.9',
      id: 'W',
      position: { x: 0.15, y: 0.08 },
      quantity: 'Speed',
      style: 'digital',
      target: ball,
    },
  ];
  return JSON.stringify(scene);
}

// The reference total energy lab_energy answers, J.
function referenceEnergy(engine) {
  assert.equal(engine.exports.lab_energy(), 5);
  const bytes = engine.resultBytes();
  return new Float64Array(bytes.buffer, bytes.byteOffset, 5)[4];
}

function caught(engine) {
  engine.exports.lab_instruments(-1);
  return JSON.parse(engine.result()).meters[0]?.caught;
}

test('nothing of one run outlives a new scene or the next open', () => {
  const engine = loadEngine();
  const e = engine.exports;
  const opened = engine.openScene(latchingBall(3));
  assert.equal(opened.status, 0, opened.text);
  e.lab_step(60);
  const first = referenceEnergy(engine);
  assert.ok(first > 0);
  assert.ok(caught(engine) > 0, 'the ball has crossed 2.9 m');

  // A new scene holds nothing: its run's reference is its own, even when it is first read
  // after more frames than the previous run had.
  assert.equal(e.lab_new_scene(), 0);
  e.lab_step(90);
  assert.equal(referenceEnergy(engine), 0);

  // Nor does the next document's run keep the catch or the reference of an earlier one with the
  // same meter, read only once it has run past the earlier run's length: from 6 m the ball is
  // still above 2.9 m after 0.75 s.
  assert.equal(engine.openScene(latchingBall(3)).status, 0);
  e.lab_step(60);
  assert.ok(caught(engine) > 0);
  assert.equal(engine.openScene(latchingBall(6)).status, 0);
  e.lab_step(90);
  assert.equal(caught(engine), undefined);
  const mass = 1.5 * Math.PI * 0.25 * 0.25;
  const total = mass * 9.81 * 6;
  assert.ok(Math.abs(referenceEnergy(engine) - total) < 0.01 * total, 'the new run’s own total');
});
