// The engine's own forces in the real module: a scene opened as a document, run with lab_step and
// read back through lab_state, the way the page reads it.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';

function ball(id, radius, { x = 0, y = 0, ...extra } = {}) {
  return {
    allowSleep: false,
    angularDamping: 0,
    angularVelocity: 0,
    fixedRotation: false,
    gravityScale: 1,
    id,
    isAwake: true,
    isSensor: false,
    linearDamping: 0,
    material: { density: 1, friction: 0.3, restitution: 0 },
    name: id,
    shape: { radius, type: 'circle' },
    style: {
      fillColor: { alpha: 1, blue: 0.5, green: 0.5, red: 0.5 },
      strokeColor: { alpha: 1, blue: 0, green: 0, red: 0 },
      strokeWidth: 1,
    },
    transform: { angle: 0, position: { x, y } },
    type: 2,
    velocity: { x: 0, y: 0 },
    ...extra,
  };
}

/// Per body x, y, vx, vy of the frame state.
function bodies(engine) {
  const e = engine.exports;
  const address = e.lab_state();
  const head = new Float64Array(e.memory.buffer, address, 6);
  const all = new Float64Array(e.memory.buffer, address, 6 + 6 * head[4]);
  const out = [];
  for (let i = 0; i < head[4]; i++) {
    const b = all.subarray(6 + 6 * i, 12 + 6 * i);
    out.push({ x: b[0], y: b[1], vx: b[3], vy: b[4] });
  }
  return out;
}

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
    x: (0.1 / m) * T * T / 2,
    vy: (0.02 / m) * T * T / 2,
    y: (0.02 / m) * T * T * T / 6,
  };
  for (const [what, value] of Object.entries(expected)) {
    const error = Math.abs(puck[what] - value) / value;
    t.diagnostic(`${what}: ${puck[what]} against ${value} (${(error * 100).toFixed(3)} %)`);
    // Sub-steps of 1/960 s: a few thousandths for the positions; vx sums 1920 equal pushes in
    // 32-bit floats.
    assert.ok(error < (what === 'vx' ? 1e-4 : 3e-3), what);
  }
});
