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

// Ground, a 30° slope 4 m long with a 1 kg box on it 2 m up, a rope from the box over a pulley
// at the top to a hanging 2 kg mass, a meter on the rope and a slider on the mass.
const theta = Math.PI / 6;
const foot = { x: -2, y: 0 };
const top = { x: foot.x + 4 * Math.cos(theta), y: foot.y + 4 * Math.sin(theta) };
const boxAt = {
  x: foot.x + 2 * Math.cos(theta) - 0.25 * Math.sin(theta),
  y: foot.y + 2 * Math.sin(theta) + 0.25 * Math.cos(theta),
};
const wheel = { x: top.x + 0.15, y: top.y + 0.3 };
const massAt = { x: wheel.x + 0.15, y: 1 };

function byHand() {
  const slope = body(
    'Slope',
    {
      type: 'polygon',
      vertices: [
        { x: 0, y: 0 },
        { x: top.x - foot.x, y: 0 },
        { x: top.x - foot.x, y: top.y - foot.y },
      ],
    },
    { ...foot, type: 0 },
  );
  const box = body('Box', rectangle(0.5, 0.5), { ...boxAt, angle: theta, material: { density: 4 } });
  const mass = body('Mass', circle(0.15), { ...massAt, material: { density: 2 / (Math.PI * 0.15 * 0.15) } });
  const engine = openBodies([ground, slope, box, mass]);
  const scene = JSON.parse(engine.sceneJson());
  scene.joints = [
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
  scene.meters = [
    { id: 'tension', position: { x: 0.72, y: 0.08 }, quantity: 'Tension', style: 'digital', target: 'pulley' },
  ];
  scene.controls = [massSlider('Mass')];
  const opened = engine.openScene(JSON.stringify(scene));
  assert.equal(opened.status, 0, opened.text);
  return engine;
}

function massSlider(target) {
  return {
    id: 'slider',
    maximum: 6,
    minimum: 0,
    position: { x: 0.15, y: 0.08 },
    property: 'Mass',
    style: 'Slider',
    target,
  };
}

// The records of a scene with every id replaced by the name of what it identifies.
function named(scene) {
  // A control's own id is new with every edit that makes it; what it sets is what counts.
  const controls = scene.controls.map((c) => ({ ...c, id: 'control' }));
  let text = JSON.stringify({ joints: scene.joints, meters: scene.meters, controls });
  for (const b of scene.bodies) {
    text = text.replaceAll(`"${b.id}"`, `"${b.name}"`);
  }
  text = text.replaceAll(`"${scene.joints[0].id}"`, '"pulley"').replaceAll(`"${scene.meters[0].id}"`, '"tension"');
  return JSON.parse(text.replaceAll(`"${scene.controls[0].id}"`, '"slider"'));
}

test('a pulley scene built from nothing by edits runs as the same scene written by hand', () => {
  const built = loadEngine();
  assert.equal(built.exports.lab_new_scene(), 0);
  applied(built, { add: { name: 'Ground', shape: 'ground' } });
  applied(built, { add: { name: 'Slope', shape: 'slope', slopeAngle: 30, slopeLength: 4, ...foot } });
  applied(built, { add: { name: 'Box', shape: 'box', width: 0.5, height: 0.5, mass: 1, on: 'Slope', along: 2 } });
  applied(built, { add: { name: 'Mass', shape: 'ball', radius: 0.15, mass: 2, ...massAt } });
  applied(built, {
    connect: { type: 'pulley', bodyA: 'Box', bodyB: 'Mass', wheel: [wheel.x, wheel.y], radius: 0.15 },
  });
  applied(built, { addJointMeter: 0 });
  applied(built, { addControl: { body: 3, property: 'Mass', minimum: 0, maximum: 6, position: [0.15, 0.08] } });
  const edited = JSON.parse(built.sceneJson());

  const hand = byHand();
  const handScene = JSON.parse(hand.sceneJson());
  assert.deepEqual(named(edited), named(handScene));
  for (const [i, b] of handScene.bodies.entries()) {
    const e = edited.bodies[i];
    assert.equal(e.name, b.name);
    assert.deepEqual(e.shape, b.shape, b.name);
    for (const [key, want] of Object.entries(b.transform.position)) {
      assert.ok(Math.abs(e.transform.position[key] - want) < 1e-6, `${b.name}.${key}`);
    }
    assert.ok(Math.abs(e.material.density - b.material.density) < 1e-5 * b.material.density, b.name);
  }

  for (const engine of [built, hand]) {
    assert.equal(engine.exports.lab_step(120), 0);
    allFinite(engine);
  }
  const a = frameState(built);
  const b = frameState(hand);
  for (const [i, body] of a.bodies.entries()) {
    for (const [key, value] of Object.entries(body)) {
      assert.ok(Math.abs(value - b.bodies[i][key]) < 1e-4, `body ${i} ${key}: ${value} and ${b.bodies[i][key]}`);
    }
  }
  // The heavier hanging mass falls and pulls the box up the slope.
  assert.ok(a.bodies[3].y < massAt.y - 0.1, `the mass falls: ${a.bodies[3].y}`);
  assert.ok(a.bodies[2].y > boxAt.y + 0.05, `the box climbs: ${a.bodies[2].y}`);
});
