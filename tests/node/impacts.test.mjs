// Impacts in the real module: a stop placed at the moment of a collision, and the two impact
// modes, read back through lab_state the way the page reads them.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { body, circle, frameState, openBodies, rectangle } from './scenes.mjs';

const g = 9.81;
const h = 1 / 960;

const state = frameState;

function near(actual, expected, tolerance, what) {
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual} against ${expected}`);
}

test('a stop condition true at contact stops the run at the impact, between sub-steps', (t) => {
  const ground = body('Ground', rectangle(20, 0.5), { y: -0.25, type: 0 });
  const ball = body('Ball', circle(0.1), { y: 1.1, material: { restitution: 0.5 } });
  const engine = openBodies([ground, ball], [], { stopCondition: 'Ball.y < 0.1005' });
  assert.equal(engine.exports.lab_step(120), 1, 'the run stops within the second');
  const s = state(engine);
  t.diagnostic(`stopped at ${s.t} s, ${s.t / h} sub-steps`);
  near(s.t, Math.sqrt(2 / g), 0.002, 'a fall of 1 m');
  const fraction = s.t / h - Math.floor(s.t / h);
  assert.ok(fraction > 1e-3 && fraction < 1 - 1e-3, `on a sub-step boundary: ${s.t / h}`);
  near(s.bodies[1].y, 0.1, 0.0005, 'the ball stands where it touches');
  near(s.bodies[1].vy, -g * s.t, 0.05, 'still falling at the impact speed');
  // The run goes on when asked: the bounce takes the condition back to false.
  assert.equal(engine.exports.lab_step(12), 0);
  assert.ok(state(engine).bodies[1].y > 0.1005);
});

test('a sticking ball stays where it hits a wall', () => {
  const wall = body('Wall', rectangle(0.5, 2), { x: 1, type: 0 });
  const ball = body('Ball', circle(0.1), {
    vx: 3,
    material: { restitution: 1 },
    impact: { stick: {} },
  });
  const engine = openBodies([ball, wall], [], { gravity: { x: 0, y: 0 } });
  assert.match(engine.sceneJson(), /"impact":\{"stick":\{\}\}/);
  engine.exports.lab_step(120);
  const s = state(engine);
  near(s.bodies[0].x, 0.65, 0.002, 'against the face at 0.75');
  near(s.bodies[0].vx, 0, 1e-4, 'at rest');
});

test('a bullet passing through a block is slowed by its resistance', () => {
  const radius = 0.01;
  const density = 1000;
  const m = density * Math.PI * radius * radius;
  const u = 10;
  const cases = [
    { resistance: 157, stops: true },
    { resistance: 20, stops: false },
  ];
  for (const c of cases) {
    const bullet = body('Bullet', circle(radius), {
      vx: u,
      material: { density },
      impact: { passThrough: { resistance: c.resistance } },
    });
    const block = body('Block', rectangle(0.5, 0.5), { x: 1, type: 0 });
    const engine = openBodies([bullet, block], [], { gravity: { x: 0, y: 0 } });
    engine.exports.lab_step(60);
    const s = state(engine);
    if (c.stops) {
      near(s.bodies[0].x - 0.75, (u * u * m) / (2 * c.resistance), 1e-4, 'stopping depth');
      near(s.bodies[0].vx, 0, 1e-3, 'at rest inside');
      engine.exports.lab_step(60);
      near(state(engine).bodies[0].x, s.bodies[0].x, 1e-6, 'stays welded');
    } else {
      const out = Math.sqrt(u * u - (2 * c.resistance * 0.5) / m);
      near(s.bodies[0].vx, out, 0.01, 'speed after 0.5 m of block');
      assert.ok(s.bodies[0].x > 1.25, `out of the block: ${s.bodies[0].x}`);
    }
  }
});
