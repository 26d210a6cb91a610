// Solution checks run on a copy of the open scene in the real module: the rows they answer, and
// the open laboratory left exactly as it was.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine, fixture } from './engine.mjs';

// The fixture's ball falls from 3 m with a little air drag; its run stops when t >= 2.
function openWithChecks(checks) {
  const engine = loadEngine();
  const scene = JSON.parse(fixture('two-bodies.psim'));
  scene.checks = checks;
  const opened = engine.openScene(JSON.stringify(scene));
  assert.equal(opened.status, 0, opened.text);
  return engine;
}

function runChecks(engine) {
  assert.equal(engine.exports.lab_run_checks(), 1);
  const text = engine.result();
  return { text, json: JSON.parse(text) };
}

/// Everything of the open laboratory a hidden run could disturb, as the page reads it.
function observe(engine) {
  const e = engine.exports;
  const address = e.lab_state();
  const head = new Float64Array(e.memory.buffer, address, 6);
  const length = 6 + 6 * head[4] + 4 * head[5];
  const state = Array.from(new Float64Array(e.memory.buffer, address, length));
  return { scene: engine.sceneJson(), samples: e.lab_samples_until(1e9), state };
}

const checks = [
  { formula: 't', time: 0.5, expected: 0.5, tolerance: 0, label: 'half a second' },
  { formula: 't', expected: 2, tolerance: 0.01, unit: 's' },
  { formula: 'Ball.y', time: 3, expected: 0, tolerance: 100 },
  { formula: 'sqrt(-1 - Ball.y)', time: 1, expected: 0, tolerance: 1 },
];

test('the rows: each check at its moment, in sorted keys', () => {
  const engine = openWithChecks(checks);
  const { text, json } = runChecks(engine);
  assert.equal(json.length, 4);
  assert.match(text, /^\[\{"after":false,"measured":[^,]+,"passed":true,"time":0\.5\},/);

  const [half, end, late, noNumber] = json;
  assert.ok(Math.abs(half.measured - 0.5) < 1e-12, `t at 0.5 s reads ${half.measured}`);
  // The run ends in the sub-step in which t reaches 2 s.
  assert.ok(Math.abs(end.time - 2) <= 1 / 960 + 1e-9, `the run ends at ${end.time}`);
  assert.equal(end.measured, end.time);
  assert.deepEqual([end.passed, end.after], [true, false]);
  // Past the stop: the last frame, marked as read after the end.
  assert.equal(late.time, 3);
  assert.equal(late.after, true);
  assert.ok(late.measured < 3 && late.measured > 0, `the ball at the end is at ${late.measured}`);
  // A value that is no number: none measured, not passed; the other rows are unaffected.
  assert.deepEqual(noNumber, { after: false, passed: false, time: 1 });
});

test('the open laboratory, its run and its history are untouched by a hidden run', () => {
  const engine = openWithChecks(checks);
  const twin = openWithChecks(checks);
  for (const e of [engine.exports, twin.exports]) {
    assert.equal(e.lab_step(50), 0);
    e.lab_review(0.1);
  }
  const before = observe(engine);
  runChecks(engine);
  assert.deepEqual(observe(engine), before);

  // The run goes on exactly as one that never ran its checks.
  for (const e of [engine.exports, twin.exports]) {
    e.lab_review(-1);
    e.lab_step(30);
  }
  assert.deepEqual(observe(engine), observe(twin));
  assert.equal(observe(engine).samples, 81);
});

test('failures answer an error object and change nothing', () => {
  const unreadable = openWithChecks([checks[0], { formula: 'Ball.x >', time: 1, expected: 0, tolerance: 1 }]);
  unreadable.exports.lab_step(10);
  const before = observe(unreadable);
  assert.deepEqual(runChecks(unreadable).json, {
    error: 'The formula "Ball.x >" does not read: The formula ends too soon.',
  });
  assert.deepEqual(observe(unreadable), before);

  // A body the scene does not have is a formula that does not read, as anywhere in the document.
  const unknownBody = openWithChecks([checks[0], { formula: 'Ghost.x + 1', time: 1, expected: 1, tolerance: 100 }]);
  assert.deepEqual(runChecks(unknownBody).json, {
    error: 'The formula "Ghost.x + 1" does not read: No body is called “Ghost”.',
  });

  const none = openWithChecks([]);
  assert.equal(runChecks(none).text, '[]');
});
