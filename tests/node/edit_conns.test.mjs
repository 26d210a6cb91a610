// Connection edits through lab_edit on the real module: connections and mechanisms added,
// changed and measured, refusals that leave the scene as it was, and a scene whose connections
// and instruments are all made by edits, run beside the same scene written by hand.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { body, circle, rectangle, openBodies, frameState } from './scenes.mjs';
import { loadEngine } from './engine.mjs';

function edit(engine, request) {
  const status = engine.withText(JSON.stringify(request), (a, n) => engine.exports.lab_edit(a, n));
  return { status, text: engine.result() };
}

function applied(engine, request) {
  const answer = edit(engine, request);
  assert.equal(answer.status, 0, `${JSON.stringify(request)}: ${answer.text}`);
  return JSON.parse(engine.sceneJson());
}

function made(engine) {
  engine.exports.lab_made();
  return JSON.parse(engine.result());
}

function allFinite(engine) {
  for (const b of frameState(engine).bodies) {
    for (const v of Object.values(b)) {
      assert.ok(Number.isFinite(v), JSON.stringify(b));
    }
  }
}

const ground = body('Ground', rectangle(20, 1), { y: -0.5, type: 0 });

test('a rope to a fixed point hangs the ball from a new pivot, and the run holds it there', () => {
  const engine = openBodies([ground, body('Ball', circle(0.2), { x: 1, y: 3 })]);
  const scene = applied(engine, { connect: { type: 'rope', bodyA: 'Ball', pointB: [0, 3] } });
  assert.deepEqual(made(engine), [2]);
  assert.equal(scene.bodies[2].name, 'Pivot');
  assert.equal(scene.bodies[2].type, 0);
  const rope = scene.joints[0];
  assert.equal(rope.type, 'rope');
  assert.equal(rope.bodyB, scene.bodies[2].id);
  assert.equal(rope.restLength, 1);

  assert.equal(engine.exports.lab_step(120), 0);
  allFinite(engine);
  const ball = frameState(engine).bodies[1];
  assert.ok(Math.hypot(ball.x, ball.y - 3) <= 1.001, `the rope holds: ${ball.x}, ${ball.y}`);
  assert.ok(ball.y < 2.9, 'the ball swings down');
});

test('refused edits answer the message and leave the scene exactly as it was', () => {
  const engine = openBodies([ground, body('Ball', circle(0.2), { x: 1, y: 3 })]);
  applied(engine, { mechanism: { type: 'pin', body: 1, point: [1, 3.1] } });
  const before = engine.sceneJson();
  const cases = [
    [{ connect: { type: 'rope', bodyA: 'Nobody' } }, 'No body named Nobody'],
    [{ mechanism: { type: 'hinge', body: 1 } }, 'Unknown mechanism hinge'],
    [{ mechanism: { type: 'pin', body: 0 } }, 'Ground is fixed: a mechanism holds a moving body.'],
    [{ updateJoint: { index: 0, motorMode: 'fast' } }, 'Άγνωστος τρόπος κινητήρα.'],
    [{ updateJoint: { index: 0, gearRadiusA: 2 } }, 'Μόνο τα γρανάζια έχουν ακτίνες.'],
    [{ removeJoint: 1 }, 'Δεν υπάρχει τέτοια σύνδεση.'],
    [{ join: 1 }, 'Κανένα σώμα που κινείται δεν ακουμπά αυτό.'],
    [{ addJointControl: 0 }, 'Δεν υπάρχει τιμή για ολισθητή σε αυτή τη σύνδεση.'],
  ];
  for (const [request, message] of cases) {
    const answer = edit(engine, request);
    assert.equal(answer.status, 1, JSON.stringify(request));
    assert.equal(answer.text, message);
    assert.equal(engine.sceneJson(), before, JSON.stringify(request));
  }
});

test('an edited scene comes back whole through lab_scene_json and lab_open_scene', () => {
  const engine = openBodies([
    ground,
    body('Wheel', circle(0.3), { x: 0, y: 2 }),
    body('Cart', rectangle(1, 0.4), { x: 3, y: 2 }),
  ]);
  applied(engine, { mechanism: { type: 'motor', body: 1, speed: 2 } });
  applied(engine, { connect: { type: 'spring', bodyA: 'Wheel', bodyB: 'Cart', stiffness: 40 } });
  applied(engine, { updateJoint: { index: 1, breakCondition: 'F > 500', damping: 1 } });
  applied(engine, { addJointMeter: 0 });
  applied(engine, { addJointControl: 1 });
  applied(engine, { measureAlong: 1 });
  const text = engine.sceneJson();
  const scene = JSON.parse(text);
  assert.equal(scene.joints.length, 2);
  assert.equal(scene.meters[0].quantity, 'Motor Torque');
  assert.equal(scene.controls[0].property, 'Stiffness');
  assert.deepEqual(scene.viewSettings.measuringAxes.origin, { x: 0, y: 2 });

  const other = loadEngine();
  const opened = other.openScene(text);
  assert.equal(opened.status, 0, opened.text);
  assert.equal(other.sceneJson(), text);
  assert.equal(other.exports.lab_step(60), 0);
  allFinite(other);
});

// A slope with a box on it, a rope from the box over a pulley at the top to a hanging mass, a
// meter on the rope and a slider on the mass.
const theta = Math.atan2(2, 4);
const boxAt = { x: 2 - 0.25 * Math.sin(theta), y: 1 + 0.25 * Math.cos(theta) };
const massAt = { x: 4.5, y: 1 };
const wheel = { x: 4.35, y: 2.4 };

function pulleyBodies() {
  const slope = body(
    'Slope',
    {
      type: 'polygon',
      vertices: [
        { x: 0, y: 0 },
        { x: 4, y: 0 },
        { x: 4, y: 2 },
      ],
    },
    { type: 0 },
  );
  const box = body('Box', rectangle(0.5, 0.5), { ...boxAt, angle: theta });
  const mass = body('Mass', circle(0.15), { ...massAt, material: { density: 20 } });
  return [ground, slope, box, mass];
}

const massSlider = {
  id: 'mass-slider',
  maximum: 3,
  minimum: 0,
  position: { x: 0.15, y: 0.08 },
  property: 'Mass',
  style: 'Slider',
  target: 'Mass',
};

test('a pulley scene made by edits runs as the same scene written by hand', () => {
  // The bodies and the slider on the mass come in the document; the connection and the
  // meter come by edits.
  const built = openBodies(pulleyBodies());
  const start = JSON.parse(built.sceneJson());
  start.controls = [massSlider];
  assert.equal(built.openScene(JSON.stringify(start)).status, 0);
  applied(built, {
    connect: { type: 'pulley', bodyA: 'Box', bodyB: 'Mass', wheel: [wheel.x, wheel.y], radius: 0.15 },
  });
  const edited = applied(built, { addJointMeter: 0 });
  assert.deepEqual(made(built), []);

  const byHand = JSON.parse(JSON.stringify(start));
  byHand.joints = [
    {
      anchorA: boxAt,
      anchorB: massAt,
      bodyA: 'Box',
      bodyB: 'Mass',
      id: 'pulley',
      name: 'Pulley',
      pulleyCenter: wheel,
      pulleyRadius: 0.15,
      type: 'pulley',
    },
  ];
  byHand.meters = [
    { id: 'tension', position: { x: 0.72, y: 0.08 }, quantity: 'Tension', style: 'digital', target: 'pulley' },
  ];
  const hand = loadEngine();
  const opened = hand.openScene(JSON.stringify(byHand));
  assert.equal(opened.status, 0, opened.text);

  // The same records, but for the ids the edits made.
  const withoutIds = (scene) =>
    JSON.parse(
      JSON.stringify({ joints: scene.joints, meters: scene.meters, controls: scene.controls })
        .replaceAll(scene.joints[0].id, 'pulley')
        .replaceAll(scene.meters[0].id, 'tension'),
    );
  const handScene = JSON.parse(hand.sceneJson());
  // Anchors and the wheel are stored in single precision by both.
  assert.deepEqual(withoutIds(edited), withoutIds(handScene));

  for (const engine of [built, hand]) {
    assert.equal(engine.exports.lab_step(120), 0);
    allFinite(engine);
  }
  const a = frameState(built);
  const b = frameState(hand);
  assert.deepEqual(a, b);
  // The hanging mass pulls the box up the slope.
  assert.ok(a.bodies[3].y < massAt.y - 0.05, `the mass falls: ${a.bodies[3].y}`);
});
