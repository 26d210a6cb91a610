// The measuring aids of the real module: rulers and protractors laid on moving bodies, strobe
// images, the box a motion covers, and Kepler orbits with the distance and areal velocity of
// the catalogue.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';
import { body, circle, frameState, openBodies, rectangle } from './scenes.mjs';

const g = 9.81;
const TIME = 0;
const DISTANCE_R = 23;
const AREAL_VELOCITY = 24;

function near(actual, expected, tolerance, what) {
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual} against ${expected}`);
}

function measures(engine) {
  engine.exports.lab_measures();
  return JSON.parse(engine.result());
}

function measureEdit(engine, request) {
  const text = typeof request === 'string' ? request : JSON.stringify(request);
  return { status: engine.withText(text, (a, n) => engine.exports.lab_measure_edit(a, n)), text: engine.result() };
}

function doubles(engine) {
  const bytes = engine.resultBytes();
  return Array.from(new Float64Array(bytes.buffer, bytes.byteOffset, bytes.length / 8));
}

function strobe(engine, index, interval, reference = -1) {
  const count = engine.exports.lab_strobe(index, interval, reference);
  const values = doubles(engine);
  assert.equal(values.length, 3 * count);
  return Array.from({ length: count }, (_, i) => ({
    x: values[3 * i],
    y: values[3 * i + 1],
    angle: values[3 * i + 2],
  }));
}

function openTemplate(name) {
  const engine = loadEngine();
  engine.exports.lab_templates();
  const entry = JSON.parse(engine.result()).find((t) => t.name === name);
  assert.ok(entry, name);
  assert.equal(engine.exports.lab_open_template(entry.index), 0, engine.result());
  const names = JSON.parse(engine.sceneJson()).bodies.map((b) => b.name);
  return { engine, index: (bodyName) => names.indexOf(bodyName) };
}

function orbits(engine) {
  engine.exports.lab_orbits();
  return JSON.parse(engine.result());
}

// A fixed post at the origin and a ball dropped from (1, 5), no other forces.
const dropScene = () =>
  openBodies([body('Post', rectangle(0.2, 0.2), { type: 0 }), body('Ball', circle(0.1), { x: 1, y: 5 })]);

test('a ruler from a fixed post to a falling ball reads their distance at every frame', () => {
  const engine = dropScene();
  const laid = measureEdit(engine, {
    ruler: [
      { point: [0, 0], body: 0 },
      { point: [1, 5], body: 1 },
    ],
  });
  assert.equal(laid.status, 0, laid.text);
  for (let frame = 0; frame < 90; frame++) {
    engine.exports.lab_step(1);
    const ball = frameState(engine).bodies[1];
    const [ruler] = measures(engine).rulers;
    near(ruler.length, Math.hypot(ball.x, ball.y), 1e-5, `length at frame ${frame}`);
    assert.deepEqual(ruler.fixed, [true, true]);
  }
  const { t, bodies } = frameState(engine);
  near(bodies[1].y, 5 - (g * t * t) / 2, 0.01, 'the ruler left the fall as it was');

  // The same ruler read at poses the caller gives: the ball put back at its start, the post left.
  const at = engine.withText(JSON.stringify([null, null, null, 1, 5, 0]), (a, n) => {
    engine.exports.lab_measures_at(a, n);
    return JSON.parse(engine.result());
  });
  near(at.rulers[0].length, Math.hypot(1, 5), 1e-6, 'length at the given pose');
  // The ruler is stored with the scene, each end on its body.
  const [stored] = JSON.parse(engine.sceneJson()).rulers;
  assert.equal(stored.label, 'Ruler 1');
  assert.ok(stored.startBody && stored.endBody);
});

test('a ruler end on a turning body moves round it and keeps its length', () => {
  // A spinning wheel with a ruler from its axle to a point on its rim, and a scene point.
  const engine = openBodies(
    [body('Wheel', circle(1), { x: 2, y: 3, gravityScale: 0, angularVelocity: Math.PI })],
    [],
    {},
  );
  assert.equal(measureEdit(engine, { ruler: [{ point: [2, 3] }, { point: [3, 3], body: 0 }] }).status, 0);
  engine.exports.lab_step(60); // half a second at π rad/s: a quarter turn
  const { bodies } = frameState(engine);
  const [ruler] = measures(engine).rulers;
  near(ruler.length, 1, 1e-5, 'length');
  near(ruler.angle, (bodies[0].angle * 180) / Math.PI, 1e-3, 'angle follows the turn');
  near(ruler.angle, 90, 0.5, 'a quarter turn');
  assert.deepEqual(ruler.fixed, [false, true]);
});

test('rulers and protractors read as laid, are named by the first free number, and can be lifted', () => {
  const engine = openBodies([body('Ball', circle(0.1), { type: 0 })]);
  const cases = [
    [{ ruler: [{ point: [0, 0] }, { point: [0, -1] }] }, (m) => assert.equal(m.rulers.at(-1).angle, -90)],
    [{ ruler: [{ point: [0, 0] }, { point: [3, 4] }] }, (m) => assert.equal(m.rulers.at(-1).length, 5)],
    [
      { protractor: [{ point: [0, 0] }, { point: [2, 0] }, { point: [0, -3] }] },
      (m) => near(m.protractors.at(-1).degrees, 90, 1e-9, 'right angle'),
    ],
    [
      { protractor: [{ point: [1, 1] }, { point: [1, 1] }, { point: [3, 1] }] },
      (m) => assert.equal(m.protractors.at(-1).degrees, 0),
    ],
    [
      { protractor: [{ point: [0, 0] }, { point: [1, 0] }, { point: [-1, 1e-12] }] },
      (m) => near(m.protractors.at(-1).degrees, 180, 1e-6, 'straight angle'),
    ],
    // A list of the wrong length and indices out of range change nothing.
    [{ ruler: [{ point: [0, 0] }], removeRuler: 7, removeProtractor: -1 }, (m) => assert.equal(m.rulers.length, 2)],
    [
      { removeRuler: 0 },
      (m) =>
        assert.deepEqual(
          m.rulers.map((r) => r.label),
          ['Ruler 2'],
        ),
    ],
  ];
  for (const [request, check] of cases) {
    const answer = measureEdit(engine, request);
    assert.equal(answer.status, 0, answer.text);
    check(measures(engine));
  }
  // With Ruler 2 left, the next ruler is Ruler 1, and the one after Ruler 3.
  measureEdit(engine, { ruler: [{ point: [0, 0] }, { point: [1, 0] }] });
  measureEdit(engine, { ruler: [{ point: [0, 0] }, { point: [1, 0] }] });
  assert.deepEqual(
    measures(engine).rulers.map((r) => r.label),
    ['Ruler 2', 'Ruler 1', 'Ruler 3'],
  );
  assert.deepEqual(
    measures(engine).protractors.map((p) => p.label),
    ['Angle 1', 'Angle 2', 'Angle 3'],
  );
});

test('a measuring request that does not read is refused and changes nothing', () => {
  const engine = openBodies([body('Ball', circle(0.1))]);
  measureEdit(engine, { ruler: [{ point: [0, 0] }, { point: [1, 0] }] });
  const before = engine.sceneJson();
  for (const bad of [
    '',
    'not json',
    '[]',
    '{"ruler": 3}',
    '{"ruler": [{"point": [0]}, {"point": [1, 2]}]}',
    '{"protractor": [{"point": [0, 0], "body": "Ball"}, {"point": [1, 0]}, {"point": [0, 1]}]}',
    '{"removeRuler": "0"}',
  ]) {
    const answer = measureEdit(engine, bad);
    assert.equal(answer.status, 1, bad);
    assert.match(answer.text, /measuring request/, bad);
    assert.equal(engine.sceneJson(), before, bad);
  }
});

test("a protractor at a pendulum's pivot reads its angle from the vertical", () => {
  const theta = 0.5;
  const bob = { x: Math.sin(theta), y: -Math.cos(theta) };
  const engine = openBodies(
    [body('Pivot', circle(0.02), { type: 0 }), body('Bob', circle(0.05), { ...bob })],
    [
      {
        anchorA: { x: 0, y: 0 },
        anchorB: bob,
        bodyA: 'Pivot',
        bodyB: 'Bob',
        id: 'ROD',
        name: 'Rod',
        type: 'distance',
      },
    ],
  );
  const laid = measureEdit(engine, {
    protractor: [{ point: [0, 0], body: 0 }, { point: [0, -1] }, { point: [bob.x, bob.y], body: 1 }],
  });
  assert.equal(laid.status, 0, laid.text);
  let widest = 0;
  for (let frame = 0; frame < 240; frame++) {
    engine.exports.lab_step(1);
    const b = frameState(engine).bodies[1];
    const [angle] = measures(engine).protractors;
    near(angle.degrees, (Math.atan2(Math.abs(b.x), -b.y) * 180) / Math.PI, 1e-3, `degrees at frame ${frame}`);
    widest = Math.max(widest, angle.degrees);
  }
  near(widest, (theta * 180) / Math.PI, 0.5, 'the widest swing is the start angle');
  assert.deepEqual(measures(engine).protractors[0].fixed, [true, false, true]);
});

test('strobe images of free fall are spaced as g t²/2 and seen from a reference body', () => {
  const engine = openBodies([
    body('Ball', circle(0.1), { y: 20 }),
    body('Cart', circle(0.1), { x: 5, vx: 2, gravityScale: 0 }),
    body('Still', circle(0.1), { x: -5, gravityScale: 0 }),
  ]);
  engine.exports.lab_step(121);
  const images = strobe(engine, 0, 0.1);
  assert.equal(images.length, 11);
  images.forEach((image, k) => near(20 - image.y, (g * (0.1 * k) ** 2) / 2, 0.01, `drop at image ${k}`));
  // Seen from the cart moving right at 2 m/s, the ball goes left at 2 m/s.
  strobe(engine, 0, 0.1, 1).forEach((image, k) => near(image.x, -2 * 0.1 * k, 1e-3, `x from the cart at ${k}`));
  // An interval of 0 is a tenth of a second; a body at rest leaves one image.
  assert.equal(strobe(engine, 0, 0).length, 11);
  assert.equal(strobe(engine, 2, 0.1).length, 1);
  assert.equal(strobe(engine, 9, 0.1).length, 0);
  // While reviewing, the images end at the reviewed time.
  engine.exports.lab_review(0.5);
  assert.equal(strobe(engine, 0, 0.1).length, 6);
  engine.exports.lab_review(-1);
  // Six seconds' worth at 0.1 s would be 61 images: the last 40 are kept.
  engine.exports.lab_step(600);
  const kept = strobe(engine, 1, 0.1);
  assert.equal(kept.length, 40);
  near(kept.at(-1).x, 5 + 2 * 6, 0.05, 'the newest image last');
});

test('the motion bounds come from a run in the background before a run and from the recording after', () => {
  const engine = dropScene();
  const bounds = () => {
    engine.exports.lab_motion_bounds(1);
    return JSON.parse(engine.result());
  };
  const before = bounds();
  near(before[0], 0.9, 1e-6, 'minX');
  near(before[1], 5 - g / 2 - 0.1, 0.02, 'minY after a second of fall');
  near(before[3], 5.1, 1e-6, 'maxY');
  assert.equal(frameState(engine).t, 0, 'the open run did not move');
  engine.exports.lab_step(240);
  near(bounds()[1], 5 - (g * 4) / 2 - 0.1, 0.05, 'minY after the two seconds run');
  // Only fixed bodies: nothing to frame.
  const still = openBodies([body('Post', rectangle(1, 1), { type: 0 })]);
  still.exports.lab_motion_bounds(1);
  assert.equal(still.result(), 'null');
});

test("an elliptical orbit's elements match the closed forms and its areal velocity is constant", () => {
  const { engine, index } = openTemplate('Elliptical Orbit');
  const satellite = index('Satellite');
  const scene = JSON.parse(engine.sceneJson());
  const G = scene.worldSettings.gravitationalConstant;
  const mass = (b) => b.material.density * (b.shape.type === 'circle' ? Math.PI * b.shape.radius ** 2 : 0);
  const earth = scene.bodies[index('Earth')];
  const sat = scene.bodies[satellite];
  const mu = G * (mass(earth) + mass(sat));
  const r = sat.transform.position.x - earth.transform.position.x;
  const v = sat.velocity.y;
  const a = 1 / (2 / r - (v * v) / mu);
  const e = (r * v * v) / mu - 1;
  const period = 2 * Math.PI * Math.sqrt(a ** 3 / mu);

  engine.exports.lab_step(1);
  const orbit = orbits(engine).find((o) => o.body === satellite);
  assert.ok(orbit, 'the satellite is on an orbit');
  near(orbit.a / a, 1, 2e-3, 'semi-major axis');
  near(orbit.e, e, 2e-3, 'eccentricity');
  near(orbit.period / period, 1, 3e-3, 'period');
  near(orbit.period, 23749, 100, 'the period the template states');
  assert.ok(!orbits(engine).some((o) => o.body === index('Earth')), 'the Earth circles nothing');

  // A whole turn: the distance goes from perigee to apogee, the areal velocity stays.
  const frames = Math.ceil(period / (scene.worldSettings.unitScale.time / 120));
  engine.exports.lab_step(frames);
  const count = engine.exports.lab_series(satellite, TIME, AREAL_VELOCITY, 0);
  const areal = doubles(engine)
    .slice(1)
    .filter((_, i) => i % 2 === 1);
  assert.equal(areal.length, count);
  const mean = areal.reduce((s, x) => s + x, 0) / areal.length;
  near(mean, (r * v) / 2, (r * v) / 2e3, 'areal velocity r·v/2');
  for (const value of areal) near(value / mean, 1, 1e-3, 'areal velocity against its mean');
  engine.exports.lab_series(satellite, TIME, DISTANCE_R, 0);
  const distance = doubles(engine)
    .slice(1)
    .filter((_, i) => i % 2 === 1);
  near(Math.min(...distance) / (a * (1 - e)), 1, 2e-3, 'perigee');
  near(Math.max(...distance) / (a * (1 + e)), 1, 5e-3, 'apogee');
});

test('T² ∝ a³ across the satellites, and a body without a heavy neighbour is on no orbit', () => {
  const { engine, index } = openTemplate("Satellites (Kepler's Third Law)");
  engine.exports.lab_step(1);
  const found = orbits(engine);
  const ratios = ['Inner Satellite', 'Middle Satellite', 'Outer Satellite'].map((name) => {
    const orbit = found.find((o) => o.body === index(name));
    assert.ok(orbit, name);
    assert.ok(orbit.e < 0.01, `${name} circles: e = ${orbit.e}`);
    return orbit.period ** 2 / orbit.a ** 3;
  });
  for (const ratio of ratios) near(ratio / ratios[0], 1, 1e-3, 'T²/a³');
  near(found.find((o) => o.body === index('Inner Satellite')).period, 9952, 30, 'inner period');

  // Two equal balls under gravitation circle neither, and a comet too fast for its star escapes.
  const world = { universalGravitation: true, gravitationalConstant: 1, gravity: { x: 0, y: 0 } };
  const pair = openBodies([body('A', circle(1), { vy: 0.1 }), body('B', circle(1), { x: 5, vy: -0.1 })], [], world);
  pair.exports.lab_step(2);
  assert.deepEqual(orbits(pair), []);
  const mu = 1e6 * Math.PI;
  const escaping = openBodies(
    [
      body('Star', circle(1), { material: { density: 1e6 }, type: 0 }),
      body('Comet', circle(0.01), { x: 10, vy: 1.01 * Math.sqrt((2 * mu) / 10) }),
    ],
    [],
    world,
  );
  escaping.exports.lab_step(2);
  assert.deepEqual(orbits(escaping), []);
  escaping.exports.lab_series(1, TIME, DISTANCE_R, 0);
  assert.ok(
    doubles(escaping)
      .slice(1)
      .filter((_, i) => i % 2 === 1)
      .every((d) => d > 9.9),
    'its distance is still read',
  );
});
