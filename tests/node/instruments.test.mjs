// The meters and controls of the real module, read and set the way the page does: the panel as
// JSON each frame, sliders through lab_set_control and field edits through lab_instrument_edit.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine, fixture } from './engine.mjs';

const g = 9.81;

// The ball of the fixture without air drag or a stop, falling from 3 m (its floor is 2.75 m
// below its bottom), with the instruments a test gives it.
function ballScene({ meters = [], controls = [] } = {}) {
  const scene = JSON.parse(fixture('two-bodies.psim'));
  delete scene.bodies[1].airDrag;
  delete scene.worldSettings.stopCondition;
  scene.meters = meters;
  scene.controls = controls;
  return scene;
}

const BALL = 'F1A2B3C4-0000-4000-8000-000000000002';
const at = { position: { x: 0.15, y: 0.08 } };

function opened(scene) {
  const engine = loadEngine();
  const result = engine.openScene(JSON.stringify(scene));
  assert.equal(result.status, 0, result.text);
  return engine;
}

function instruments(engine, time = -1) {
  engine.exports.lab_instruments(time);
  return JSON.parse(engine.result());
}

function edit(engine, request) {
  const text = typeof request === 'string' ? request : JSON.stringify(request);
  const status = engine.withText(text, (a, n) => engine.exports.lab_instrument_edit(a, n));
  return { status, text: engine.result() };
}

function near(actual, expected, tolerance, what) {
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual}, expected ${expected}`);
}

test('a meter reads a ball’s speed while it falls, now and at a time in review', () => {
  const engine = opened(
    ballScene({
      meters: [
        { id: 'M1', target: BALL, quantity: 'Speed', style: 'digital', label: 'υ', ...at },
        { id: 'M2', quantity: 'Formula', formula: 't', unit: 's', style: 'digital', ...at },
      ],
    }),
  );
  let panel = instruments(engine);
  assert.equal(panel.meters[0].value, 0, 'at rest at the start');
  assert.deepEqual(panel.labels, []);
  assert.deepEqual(panel.forces, []);

  engine.exports.lab_step(60);
  panel = instruments(engine);
  const speed = panel.meters[0];
  near(speed.value, g * 0.5, 0.01 * g * 0.5, 'speed after 0.5 s');
  assert.equal(speed.unit, 'm/s');
  assert.equal(speed.target, 'Ball');
  assert.equal(speed.label, 'υ');
  assert.deepEqual(speed.position, [0.15, 0.08]);
  assert.ok(speed.choices.includes('Kinetic Energy') && !speed.choices.includes('Time'));
  near(panel.meters[1].value, 0.5, 1e-9, 'the formula reads the run time');
  assert.equal(panel.meters[1].unit, 's');
  assert.equal(panel.meters[1].ownUnit, 's');

  // A time given to the call is shown for that call only.
  near(instruments(engine, 0.25).meters[0].value, g * 0.25, 0.01 * g * 0.25, 'speed at 0.25 s');
  near(instruments(engine).meters[0].value, g * 0.5, 0.01 * g * 0.5, 'live again');
  engine.exports.lab_review(0.1);
  near(instruments(engine).meters[0].value, g * 0.1, 0.01 * g * 0.1, 'the lab in review');
});

test('a “When” meter latches the moment the ball crosses a height', () => {
  // The ball's origin falls 1 m to y = 2 in √(2/g) s, and then moves at √(2g).
  const engine = opened(
    ballScene({
      meters: [{ id: 'W', target: BALL, quantity: 'Speed', condition: 'y < 2', style: 'digital', ...at }],
    }),
  );
  const e = engine.exports;
  e.lab_step(30);
  let meter = instruments(engine).meters[0];
  assert.equal(meter.caught, undefined, 'not yet crossed at 0.25 s');
  assert.equal(meter.value, undefined, 'nothing held yet');

  e.lab_step(42);
  meter = instruments(engine).meters[0];
  near(meter.caught, Math.sqrt(2 / g), 1e-3, 'catch time');
  near(meter.value, Math.sqrt(2 * g), 0.01 * Math.sqrt(2 * g), 'caught speed');
  assert.equal(meter.condition, 'y < 2');

  // As recorded, review shows the catch only once its time is reached.
  e.lab_meters_as_recorded(1);
  assert.equal(instruments(engine, 0.3).meters[0].caught, undefined);
  near(instruments(engine, 0.5).meters[0].caught, Math.sqrt(2 / g), 1e-3, 'shown at 0.5 s');
  e.lab_meters_as_recorded(0);
  near(instruments(engine, 0.3).meters[0].caught, Math.sqrt(2 / g), 1e-3, 'shown at once');

  // A reset starts the run over, and the latch with it.
  assert.equal(e.lab_reset(), 0);
  assert.equal(instruments(engine).meters[0].caught, undefined);
});

test('a “When” meter catches its moment in one long call, past the history the lab keeps', () => {
  const engine = opened(
    ballScene({
      meters: [{ id: 'W', target: BALL, quantity: 'Speed', condition: 'y < 2', style: 'digital', ...at }],
    }),
  );
  // 41 000 frames: the history drops its oldest half at 40 000, the frame of the catch with it.
  assert.equal(engine.exports.lab_step(41000), 0);
  near(instruments(engine).meters[0].caught, Math.sqrt(2 / g), 1e-3, 'catch time');
});

test('a slider changes the ball’s mass, at the start or while the run goes on', () => {
  const mass = 1.5 * Math.PI * 0.25 * 0.25;
  const engine = opened(
    ballScene({
      meters: [{ id: 'T', quantity: 'Formula', formula: 't', style: 'digital', ...at }],
      controls: [
        { id: 'C', target: BALL, property: 'Mass', minimum: 0, maximum: 1, ...at },
        { id: 'G', property: 'Gravity g', minimum: 0, maximum: 20, style: 'Number Field', ...at },
      ],
    }),
  );
  const e = engine.exports;
  let panel = instruments(engine);
  near(panel.controls[0].value, mass, 1e-6, 'the mass shown');
  assert.equal(panel.controls[0].unit, 'kg');
  assert.deepEqual(panel.controls[0].choices, ['Mass', 'Kinetic μk', 'Elasticity', 'Charge q']);
  assert.equal(panel.controls[1].style, 'Number Field');

  // Before the run, asked to start over: the lab is reset with the new mass.
  assert.equal(e.lab_set_control(0, 0.5, 1), 1, 'the reset succeeded');
  const ball = JSON.parse(engine.sceneJson()).bodies[1];
  near(ball.material.density, (1.5 * 0.5) / mass, 1e-5, 'the density scales with the mass');
  panel = instruments(engine);
  near(panel.controls[0].value, 0.5, 1e-6, 'the new mass');
  assert.equal(panel.meters[0].value, 0, 'the run is at its start');

  // While the run goes on, the change acts at once and the run keeps its time.
  e.lab_step(30);
  assert.equal(e.lab_set_control(1, 1.62, 1), 1);
  near(JSON.parse(engine.sceneJson()).worldSettings.gravity.y, -1.62, 1e-6, 'moon gravity');
  near(instruments(engine).meters[0].value, 0.25, 1e-9, 'the run went on');
  assert.equal(e.lab_set_control(0, 0.25, 1), 1);
  near(instruments(engine).controls[0].value, 0.25, 1e-6, 'the mass while running');
  e.lab_step(30);
  near(instruments(engine).meters[0].value, 0.5, 1e-9, 'and goes on');
});

test('instrument edits change the document or are refused with the message', () => {
  const engine = opened(ballScene({ meters: [{ id: 'M', target: BALL, quantity: 'Speed', style: 'digital', ...at }] }));
  let result = edit(engine, { meter: 0, condition: ' y < 1 ', style: 'bar' });
  assert.equal(result.status, 0, result.text);
  const meter = JSON.parse(engine.sceneJson()).meters[0];
  assert.equal(meter.condition, 'y < 1');
  assert.equal(meter.style, 'bar');

  // The formula language's message, in the words of the translation table when there is one.
  result = edit(engine, { meter: 0, formula: 'Ghost.x' });
  assert.deepEqual(result, { status: 1, text: 'No body is called “Ghost”' });
  engine.withText(JSON.stringify({ 'No body is called “%@”': 'Κανένα σώμα δεν λέγεται «%@»' }), (a, n) =>
    engine.exports.lab_set_translations(a, n),
  );
  assert.deepEqual(edit(engine, { meter: 0, condition: 'Ghost.x > 1' }), {
    status: 1,
    text: 'Κανένα σώμα δεν λέγεται «Ghost»',
  });
});

test('out-of-range indices and bad text change nothing and never trap', () => {
  const engine = opened(
    ballScene({
      meters: [{ id: 'M', target: BALL, quantity: 'Speed', style: 'digital', ...at }],
      controls: [{ id: 'C', target: BALL, property: 'Kinetic μk', minimum: 0, maximum: 1, ...at }],
    }),
  );
  const e = engine.exports;
  e.lab_step(10);
  const before = engine.sceneJson();
  for (const index of [-1, 1, 2 ** 31 - 1, -(2 ** 31)]) {
    assert.equal(e.lab_set_control(index, 0.5, 1), 0, `control ${index}`);
  }
  assert.equal(e.lab_set_control(0, NaN, 1), 0, 'NaN is no value');
  e.lab_move_instrument(0, 7, 0.5, 0.5);
  e.lab_move_instrument(3, 0, 0.5, 0.5);

  const refusals = [
    [{ meter: 1, label: 'x' }, 'Δεν υπάρχει αυτός ο μετρητής.'],
    [{ meter: -1 }, 'Δεν υπάρχει αυτός ο μετρητής.'],
    [{ control: 4, label: 'x' }, 'Δεν υπάρχει αυτός ο ολισθητής.'],
    [{ label: 'x' }, 'Δεν διαβάστηκε η ρύθμιση.'],
    [{ meter: 0, label: 'x', formula: '2 +' }, 'The formula ends too soon'],
  ];
  for (const [request, message] of refusals) {
    assert.deepEqual(edit(engine, request), { status: 1, text: message }, JSON.stringify(request));
  }
  for (const text of ['', 'not json', '[]', '{"meter":"0"}', '{"meter":1e40}']) {
    const result = edit(engine, text);
    assert.equal(result.status, 1, text);
    assert.ok(result.text.startsWith('Δεν διαβάστηκε η ρύθμιση. '), result.text);
  }
  assert.equal(e.lab_instrument_edit(0, 0), 1, 'no text at all');

  assert.equal(engine.sceneJson(), before, 'the document is as it was');
  const panel = instruments(engine, Number.NaN);
  near(panel.meters[0].value, (g * 10) / 120, 0.01, 'the run went on');
});
