// Small scenes for the tests of the real module: bodies in the document's own form, a scene of
// them opened in a fresh engine, and the frame state read back as the page reads it.

import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';

/// A body of `shape` with the document's defaults; `rest` overrides or adds members.
export function body(id, shape, { x = 0, y = 0, angle = 0, type = 2, vx = 0, vy = 0, material = {}, ...rest } = {}) {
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
    material: { density: 1, friction: 0.3, restitution: 0, ...material },
    name: id,
    shape,
    style: {
      fillColor: { alpha: 1, blue: 0.5, green: 0.5, red: 0.5 },
      strokeColor: { alpha: 1, blue: 0, green: 0, red: 0 },
      strokeWidth: 1,
    },
    transform: { angle, position: { x, y } },
    type,
    velocity: { x: vx, y: vy },
    ...rest,
  };
}

export const circle = (radius) => ({ radius, type: 'circle' });
export const rectangle = (width, height) => ({ height, type: 'rectangle', width });

/// An engine with a scene of `bodies` and `joints` opened; `world` overrides world settings.
export function openBodies(bodies, joints = [], world = {}) {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  const scene = JSON.parse(engine.sceneJson());
  scene.bodies = bodies;
  scene.joints = joints;
  Object.assign(scene.worldSettings, world);
  const opened = engine.openScene(JSON.stringify(scene));
  assert.equal(opened.status, 0, opened.text);
  return engine;
}

/// The frame state: time, then per body x, y, angle, vx, vy, ω.
export function frameState(engine) {
  const e = engine.exports;
  const address = e.lab_state();
  const head = new Float64Array(e.memory.buffer, address, 6);
  const count = head[4];
  const all = new Float64Array(e.memory.buffer, address, 6 + 6 * count + 4 * head[5]);
  const out = { t: all[0], bodies: [] };
  for (let i = 0; i < count; i++) {
    const b = all.subarray(6 + 6 * i, 12 + 6 * i);
    out.bodies.push({ x: b[0], y: b[1], angle: b[2], vx: b[3], vy: b[4], w: b[5] });
  }
  return out;
}
