// The engine's own forces in the real module: a scene opened as a document, run with lab_step and
// read back through lab_state, the way the page reads it.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';
import { body, circle, frameState } from './scenes.mjs';

const ball = (id, radius, options) => body(id, circle(radius), options);
const bodies = (engine) => frameState(engine).bodies;

test('a formula force moves a body as F/m predicts', (t) => {
  // Weightless, from rest: 0.1 N along x, and 0.02·t N along y, on a disc of 1 kg/m² and
  // radius 0.2 m. The body's mass comes from its density: m = π·0.04 kg.
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  const scene = JSON.parse(engine.sceneJson());
  scene.bodies = [ball('Puck', 0.2, { formulaForce: { torque: '', x: '0.1', y: '0.02*t' } })];
  scene.worldSettings.gravity = { x: 0, y: 0 };
  const opened = engine.openScene(JSON.stringify(scene));
  assert.equal(opened.status, 0, opened.text);

  assert.equal(engine.exports.lab_step(240), 0); // 2 s
  const [puck] = bodies(engine);
  const m = Math.PI * 0.04;
  const T = 2;
  const expected = {
    vx: (0.1 / m) * T,
    x: ((0.1 / m) * T * T) / 2,
    vy: ((0.02 / m) * T * T) / 2,
    y: ((0.02 / m) * T * T * T) / 6,
  };
  for (const [what, value] of Object.entries(expected)) {
    const error = Math.abs(puck[what] - value) / value;
    t.diagnostic(`${what}: ${puck[what]} against ${value} (${(error * 100).toFixed(3)} %)`);
    // Sub-steps of 1/960 s: a few thousandths for the positions; vx sums 1920 equal pushes in
    // 32-bit floats.
    assert.ok(error < (what === 'vx' ? 1e-4 : 3e-3), what);
  }
});
