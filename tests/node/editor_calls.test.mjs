// The editor's calls through the real module: view settings changed in place without touching
// the world or the run, the hand, pushes and blows delivered exactly, and the drawing aids.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { body, circle, rectangle, openBodies, frameState } from './scenes.mjs';

function viewEdit(engine, request) {
  const text = typeof request === 'string' ? request : JSON.stringify(request);
  const status = engine.withText(text, (a, n) => engine.exports.lab_view_edit(a, n));
  return { status, text: engine.result() };
}

function doubles(engine, count) {
  const bytes = engine.resultBytes();
  return Array.from(new Float64Array(bytes.buffer, bytes.byteOffset, count));
}

// A 2 kg box (1 m square of density 2) floating without gravity, and a fixed floor.
function floatingBox() {
  return openBodies(
    [body('Box', rectangle(1, 1), { y: 5, material: { density: 2 } }), body('Floor', rectangle(10, 0.5), { type: 0 })],
    [],
    { gravity: { x: 0, y: 0 } },
  );
}

test('a view edit during a run changes the view and title only', () => {
  const engine = openBodies([body('Ball', circle(0.2), { y: 3 }), body('Floor', rectangle(10, 0.5), { type: 0 })]);
  engine.exports.lab_step(30);
  const before = JSON.parse(engine.sceneJson());
  const state = frameState(engine);
  const samples = engine.exports.lab_samples_until(10);

  const answer = viewEdit(engine, {
    showGrid: false,
    gridSteps: [0.5],
    digits: 15,
    title: '  Πτώση  ',
    referenceBody: 0,
  });
  assert.equal(answer.status, 0, answer.text);
  const described = JSON.parse(answer.text);
  assert.equal(described.view.grid, false);
  assert.equal(described.view.digits, 10);
  assert.deepEqual(described.view.gridSteps, [0.5, 0.5]);

  const after = JSON.parse(engine.sceneJson());
  assert.equal(after.metadata.title, 'Πτώση');
  assert.equal(after.viewSettings.showGrid, false);
  assert.equal(after.viewSettings.referenceBodyID, 'Ball');
  assert.deepEqual(after.bodies, before.bodies);
  assert.deepEqual(after.worldSettings, before.worldSettings);
  assert.deepEqual(frameState(engine), state);
  assert.equal(engine.exports.lab_samples_until(10), samples);

  // The run goes on from where it was.
  engine.exports.lab_step(1);
  assert.ok(Math.abs(frameState(engine).t - (state.t + 1 / 120)) < 1e-9);
});

test('an unreadable view edit is refused and changes nothing', () => {
  const engine = floatingBox();
  const before = engine.sceneJson();
  for (const text of ['', 'not json', '[]', '{"showGrid": false, "digits": "3"}']) {
    const answer = viewEdit(engine, text);
    assert.equal(answer.status, 1, text);
    assert.match(answer.text, /^Δεν διαβάστηκε η ρύθμιση\./);
    assert.equal(engine.sceneJson(), before, text);
  }
});

test('a blow changes the momentum by the impulse and a timed push by force times duration', () => {
  const engine = floatingBox();
  const e = engine.exports;
  e.lab_step(2);
  e.lab_apply_impulse(0, 3, -4);
  e.lab_apply_impulse(9, 3, -4); // no such body: nothing happens
  e.lab_step(2);
  let box = frameState(engine).bodies[0];
  assert.ok(Math.abs(2 * box.vx - 3) < 3e-6, `${box.vx}`);
  assert.ok(Math.abs(2 * box.vy + 4) < 3e-6, `${box.vy}`);

  e.lab_apply_force(0, 10, 0, 0.1);
  e.lab_step(24);
  box = frameState(engine).bodies[0];
  // 96 sub-steps each add F·h/m to a float velocity near 2: each rounds by up to 1.2e-7.
  assert.ok(Math.abs(box.vx - (1.5 + 0.5)) < 2e-5, `${box.vx}`);
  assert.equal(frameState(engine).bodies[1].vx, 0);
});

test('the hand pulls a moving body towards its target and lets go of anything else', () => {
  const engine = floatingBox();
  const e = engine.exports;
  assert.equal(e.lab_hand(0, 0, 0, 3, 5, 1000), 1);
  e.lab_step(240);
  const box = frameState(engine).bodies[0];
  assert.ok(Math.abs(box.x - 3) < 0.01 && Math.abs(box.y - 5) < 0.01, JSON.stringify(box));
  assert.equal(e.lab_hand(1, 0, 0, 0, 0, 1000), 1);
  const at = frameState(engine).bodies[0];
  e.lab_step(60);
  assert.ok(Math.abs(frameState(engine).bodies[0].x - at.x) < 0.01);
});

test('snapped velocities round the speed to halves and the angle to simple values', () => {
  const engine = floatingBox();
  const deg = Math.PI / 180;
  const cases = [
    { speed: 2.26, angle: 0.64, expect: [2.5, 37] },
    { speed: 1, angle: 10.4 * deg, expect: [1, 10] },
    { speed: 3.1, angle: -134 * deg, expect: [3, -135] },
    { speed: -2, angle: 1, expect: [0, 0] },
  ];
  for (const { speed, angle, expect } of cases) {
    assert.equal(engine.exports.lab_snapped_velocity(speed, angle), 2);
    const [vx, vy] = doubles(engine, 2);
    assert.ok(Math.abs(vx - expect[0] * Math.cos(expect[1] * deg)) < 1e-12, `${speed} ${angle}`);
    assert.ok(Math.abs(vy - expect[0] * Math.sin(expect[1] * deg)) < 1e-12, `${speed} ${angle}`);
  }
});

test('the drawing aids answer where things land and leave the document as it was', () => {
  const engine = openBodies([
    body('Table', rectangle(2, 0.4), { y: 0.8, type: 0 }),
    body('Box', rectangle(1, 0.2), { x: 5, y: 5 }),
    body(
      'Wedge',
      {
        type: 'polygon',
        vertices: [
          { x: 0, y: 0 },
          { x: 2, y: 0 },
          { x: 2, y: 1 },
        ],
      },
      { x: -5 },
    ),
  ]);
  const e = engine.exports;
  const before = engine.sceneJson();
  const json = () => JSON.parse(engine.result());

  assert.equal(e.lab_snap_body(1, 0.2, 1.13, 0, 0.05), 1);
  const [, y] = json();
  assert.ok(Math.abs(y - 1.1005) < 1e-6, `${y}`);
  assert.equal(e.lab_snap_body(7, 0.2, 1.13, 0, 0.05), 0);
  assert.equal(e.lab_drawing_snap(40, 40, 1), 0);
  assert.equal(e.lab_drawing_snap(1.02, 1.01, 0.1), 1);
  assert.deepEqual(
    json().map((v) => Math.round(v * 1e6) / 1e6),
    [1, 1],
  );
  assert.equal(e.lab_grid_snap(1, 1.2, 3, 0, 0.5, 0.5), 1);
  assert.equal(e.lab_snapped_anchor(0, 1.02, 0.99, 0.05), 1);
  assert.equal(e.lab_wedge_corner(2, 1, -5.5, 0), 0);
  assert.equal(e.lab_wedge_corner(2, 2, -3, 2), 1);
  assert.ok(Math.abs(json().angle - 45) < 1e-6);

  // Six corners and three turns at start; the options are kept within their limits.
  assert.equal(e.lab_drawn_shape(4, 0, 0, 1, 0), 1);
  assert.equal(json().points.length, 6);
  e.lab_shape_options(20, 0.1);
  e.lab_drawn_shape(4, 0, 0, 1, 0);
  assert.equal(json().points.length, 12);
  assert.equal(e.lab_drawn_shape(9, 0, 0, 1, 1), 0);
  assert.equal(engine.result(), '{}');

  assert.equal(engine.sceneJson(), before);
});

test('connection ends report where they land without making the connection', () => {
  const engine = openBodies(
    [body('A', circle(0.5)), body('B', rectangle(1, 1), { x: 3 }), body('C', rectangle(1, 1), { x: -3 })],
    [
      {
        anchorA: { x: 0, y: 0 },
        anchorB: { x: 3, y: 0 },
        bodyA: 'A',
        bodyB: 'B',
        id: 'Rod',
        name: 'Rod',
        type: 'distance',
      },
    ],
  );
  const e = engine.exports;
  const before = engine.sceneJson();
  assert.equal(e.lab_end_target(0, 1, -3.2, 0.1, 0.05), 1);
  // The calls take 32-bit floats.
  assert.deepEqual(JSON.parse(engine.result()), { at: [Math.fround(-3.2), Math.fround(0.1)], body: 2 });
  assert.equal(e.lab_end_target(0, 1, 0.1, 0, 0.05), 0); // onto the other end's body
  assert.equal(e.lab_end_target(5, 0, 0, 0, 0.05), 0);
  assert.equal(e.lab_loose_ends(0.52, 0, 10, 10, 0.05), 1);
  assert.deepEqual(JSON.parse(engine.result()), [
    [0.5, 0, 0],
    [10, 10, -1],
  ]);
  assert.equal(e.lab_loose_ends(0, 0, 0.1, 0.1, 0.05), 0);
  assert.equal(engine.sceneJson(), before);
});

test('a move carries the bodies pinned to the moved one, without changing the document', () => {
  const pin = {
    anchorA: { x: 0.5, y: 0.8 },
    anchorB: { x: 0.5, y: 0.8 },
    bodyA: 'Bed',
    bodyB: 'Wheel',
    id: 'Pin',
    name: 'Pin',
    type: 'revolute',
  };
  const engine = openBodies(
    [body('Bed', rectangle(1.2, 0.2), { y: 1 }), body('Wheel', circle(0.15), { x: 0.5, y: 0.8 })],
    [pin],
  );
  const e = engine.exports;
  const before = engine.sceneJson();
  assert.equal(e.lab_carried_links(0, 1, 2, 0), 1);
  const [[index, x, y, angle]] = JSON.parse(engine.result());
  assert.deepEqual([index, Math.round(x * 1e6) / 1e6, Math.round(y * 1e6) / 1e6, angle], [1, 1.5, 1.8, 0]);
  assert.equal(e.lab_carried_links(5, 1, 2, 0), 0);
  assert.equal(engine.result(), '[]');
  assert.equal(engine.sceneJson(), before);
});
