// The scene-part keys of lab_edit on the real module: forces, variables, points, labels, contact
// pairs, instruments, teaching content and the special laboratories' keys, each installed as the
// new start state or refused with the document left as it was.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine, fixture } from './engine.mjs';

// The fixture's floor (body 0, fixed) and ball (body 1, falling from 3 m), without its air drag.
function opened() {
  const scene = JSON.parse(fixture('two-bodies.psim'));
  delete scene.bodies[1].airDrag;
  const engine = loadEngine();
  const result = engine.openScene(JSON.stringify(scene));
  assert.equal(result.status, 0, result.text);
  return engine;
}

function edit(engine, request) {
  const text = typeof request === 'string' ? request : JSON.stringify(request);
  const status = engine.withText(text, (a, n) => engine.exports.lab_edit(a, n));
  return { status, text: engine.result() };
}

function applied(engine, request) {
  const result = edit(engine, request);
  assert.equal(result.status, 0, `${JSON.stringify(request)}: ${result.text}`);
  return JSON.parse(engine.sceneJson());
}

function instruments(engine) {
  engine.exports.lab_instruments(-1);
  return JSON.parse(engine.result());
}

// The ball's height now, from the state array the page draws with (6 values, then 6 per body).
function ballY(engine) {
  const address = engine.exports.lab_state();
  return new Float64Array(engine.exports.memory.buffer, address, 6 + 6 * 2)[6 + 6 * 1 + 1];
}

test('refused requests answer 1 with the message and leave the document as it was', () => {
  const engine = opened();
  applied(engine, { addVariable: { name: 'k', value: 2 } });
  const before = engine.sceneJson();
  const cases = [
    [{ addForce: { body: 0, point: [0, 0] } }, 'Η δύναμη μπαίνει σε σώμα που κινείται.'],
    [{ addForce: { body: 2, point: [0, 0] } }, 'Δεν υπάρχει τέτοιο σώμα.'],
    [{ removeForce: 0 }, 'Δεν υπάρχει τέτοια δύναμη.'],
    [{ addVariable: { name: 'k' } }, 'Υπάρχει ήδη μεταβλητή «k».'],
    [{ addVariable: { name: '1k' } }, '«1k» δεν μπορεί να είναι όνομα μεταβλητής.'],
    [{ addLabel: { text: ' ', at: [0, 0] } }, 'Γράψε το κείμενο της ετικέτας.'],
    [{ contactPair: { a: 1, b: 1 } }, 'Διάλεξε δύο διαφορετικά σώματα.'],
    [{ addMeter: { body: 5, quantity: 'Speed' } }, 'No such body.'],
    [{ checks: '[{"formula":"Ball.y","expected":0}]' }, 'Δώσε αναμενόμενη τιμή και ανοχή.'],
    [{ addCircuit: { kind: 'Lamp', a: [0, 0], b: [1, 0] } }, 'Unknown circuit part Lamp.'],
    [{ removeObject: { kind: 'circuit', index: 0 } }, 'No such object.'],
    [{ addOptics: { kind: 'Telescope', at: [0, 0] } }, 'Unknown optics piece Telescope.'],
    // A good key in the same request changes nothing either.
    [{ addLabel: { text: 'h', at: [0, 1] }, removeLabel: 3 }, 'Δεν υπάρχει τέτοια ετικέτα.'],
  ];
  for (const [request, message] of cases) {
    const result = edit(engine, request);
    assert.equal(result.status, 1, JSON.stringify(request));
    assert.equal(result.text, message);
    assert.equal(engine.sceneJson(), before, JSON.stringify(request));
  }
});

test('a contact pair that does not collide lets the ball fall through the floor', () => {
  const engine = opened();
  engine.exports.lab_step(150);
  assert.ok(ballY(engine) > 0.2, 'the floor holds the ball');

  const scene = applied(engine, { contactPair: { a: 1, b: 0, collides: false } });
  assert.deepEqual(scene.contactPairs.at(-1), {
    bodyA: scene.bodies[1].id,
    bodyB: scene.bodies[0].id,
    collides: false,
  });
  engine.exports.lab_step(150);
  assert.ok(ballY(engine) < -2, `the ball passes through: y = ${ballY(engine)}`);

  applied(engine, { contactPair: { a: 0, b: 1, remove: true } });
  engine.exports.lab_step(150);
  assert.ok(ballY(engine) > 0.2, 'held again once the pair is gone');
});

test('forces, labels and variable sliders reach the panel the page draws', () => {
  const engine = opened();
  applied(engine, { addVariable: { name: 'Fy', value: 4, unit: 'N', control: true } });
  applied(engine, { addForce: { body: 1, point: [0, 3], name: 'Fσ' } });
  applied(engine, { updateForce: { index: 0, y: 'Fy' } });
  applied(engine, { addLabel: { text: 'k = {Fy}', at: [1, 1], color: '#336699' } });
  const made = engine.exports.lab_made();
  assert.equal(made, 0, 'no body was made');
  assert.equal(engine.result(), '[]');

  engine.exports.lab_step(12);
  const panel = instruments(engine);
  assert.equal(panel.forces.length, 1);
  assert.equal(panel.forces[0].name, 'Fσ');
  assert.deepEqual(panel.forces[0].force, [0, 4]);
  assert.equal(panel.labels.length, 1);
  assert.match(panel.labels[0], /^k = 4(\.0+)?$/);
  const slider = panel.controls.at(-1);
  assert.equal(slider.property, 'Variable');
  assert.equal(slider.variable, 'Fy');
  assert.equal(slider.value, 4);
  assert.deepEqual([slider.minimum, slider.maximum], [0, 8]);
});

test('an edited scene comes back whole from its own text', () => {
  const engine = opened();
  applied(engine, { addVariable: { name: 'k' } });
  applied(engine, { addForce: { body: 1, point: [0, 3] } });
  applied(engine, { addPoint: { body: 1, at: [0.1, 3] } });
  applied(engine, { addLabel: { text: 'h', at: [0, 1], fontSize: 20 } });
  applied(engine, { contactPair: { a: 0, b: 1, friction: 0.2 } });
  applied(engine, { addMeter: { body: 1, quantity: 'Speed' } });
  applied(engine, { addControl: { property: 'Gravity g' } });
  applied(engine, { liquidResolution: 'coarse' });
  const scene = applied(engine, {
    problem: 'Πόσο γρήγορα;',
    solution: 'v = gt',
    exercise: JSON.stringify({ question: 'v?', quantity: 'Speed', statistic: 'maximum', tolerance: 0.05, unit: 'm/s' }),
    lesson: JSON.stringify({ title: 'Πτώση', steps: [{ text: 'Άφησε τη μπάλα.' }] }),
    checks: JSON.stringify([{ formula: 'Ball.vy', expected: -9.81, tolerance: 0.1, time: 1 }]),
  });
  assert.equal(scene.lesson.steps[0].id.length, 36);
  assert.equal(scene.points[0].name, 'Κ');

  const text = engine.sceneJson();
  const again = loadEngine();
  const reopened = again.openScene(text);
  assert.equal(reopened.status, 0, reopened.text);
  assert.equal(again.sceneJson(), text);
});

test('circuit parts are added, replaced and removed through lab_edit', () => {
  const engine = opened();
  let scene = applied(engine, { addCircuit: { kind: 'Battery', a: [0, 0], b: [0, 1] } });
  scene = applied(engine, { addCircuit: { kind: 'Bulb', a: [0, 1], b: [1, 1] } });
  assert.deepEqual(
    scene.circuit.map((p) => [p.name, p.kind]),
    [
      ['Battery', { battery: { emf: 6, internalResistance: 0 } }],
      ['Bulb', { bulb: { resistance: 12 } }],
    ],
  );
  assert.deepEqual(
    [scene.circuit[1].a, scene.circuit[1].b],
    [
      { x: 0, y: 1 },
      { x: 1, y: 1 },
    ],
  );
  assert.ok(!('initialVoltage' in scene.circuit[1]));
  assert.notEqual(scene.circuit[0].id, scene.circuit[1].id);

  const battery = scene.circuit[0];
  const replaced = { ...battery, name: 'Μπαταρία', kind: { battery: { emf: 4.5, internalResistance: 0.5 } } };
  scene = applied(engine, { replaceObject: { kind: 'circuit', index: 0, object: JSON.stringify(replaced) } });
  assert.deepEqual(scene.circuit[0], replaced);

  // Refusals leave the circuit as it was.
  const before = engine.sceneJson();
  const twin = { ...replaced, id: scene.circuit[1].id };
  for (const [request, message] of [
    [
      { replaceObject: { kind: 'circuit', index: 0, object: JSON.stringify(twin) } },
      `Another circuit part already has the id "${twin.id}".`,
    ],
    [{ replaceObject: { kind: 'circuit', index: 2, object: JSON.stringify(replaced) } }, 'No such object.'],
    [
      { addCircuit: { kind: 'Wire', a: [0, 0], b: [0, -5e9] } },
      "'Wire' would be out of reach: a scene lies within 1e+09 m of its origin.",
    ],
  ]) {
    assert.deepEqual(edit(engine, request), { status: 1, text: message });
    assert.equal(engine.sceneJson(), before);
  }

  // The edited circuit is the one that runs: a wire closes the loop and the bulb's current is
  // the emf over the bulb and the battery's resistance.
  applied(engine, { addCircuit: { kind: 'Wire', a: [1, 1], b: [0, 0] } });
  engine.exports.lab_step(6);
  engine.exports.lab_frame();
  const frame = JSON.parse(engine.result());
  assert.ok(Math.abs(frame.circuit.current[1] - 4.5 / 12.5) < 1e-6, `bulb current ${frame.circuit.current[1]} A`);
  applied(engine, { removeObject: { kind: 'circuit', index: 2 } });

  scene = applied(engine, { removeObject: { kind: 'circuit', index: 0 } });
  assert.deepEqual(
    scene.circuit.map((p) => p.name),
    ['Bulb'],
  );
  const text = engine.sceneJson();
  const again = loadEngine();
  assert.equal(again.openScene(text).status, 0);
  assert.equal(again.sceneJson(), text);
});

function copy(engine, request) {
  const text = typeof request === 'string' ? request : JSON.stringify(request);
  const status = engine.withText(text, (a, n) => engine.exports.lab_copy(a, n));
  return { status, text: engine.result() };
}

test('copied bodies paste back as new bodies, reported by lab_made', () => {
  const engine = opened();
  applied(engine, { addForce: { body: 1, point: [0, 3] } });
  const clipboard = copy(engine, { bodies: [1] });
  assert.equal(clipboard.status, 0, clipboard.text);
  assert.deepEqual(Object.keys(JSON.parse(clipboard.text)), ['bodies', 'forces', 'joints', 'points']);

  const scene = applied(engine, { paste: { clipboard: clipboard.text, at: [4, 1] } });
  assert.equal(scene.bodies.length, 3);
  assert.equal(scene.bodies[2].name, 'Ball 2');
  assert.deepEqual(scene.bodies[2].transform.position, { x: 4, y: 1 });
  assert.notEqual(scene.bodies[2].id, scene.bodies[1].id);
  assert.equal(scene.forces[1].body, scene.bodies[2].id);
  assert.equal(engine.exports.lab_made(), 1);
  assert.equal(engine.result(), '[2]');

  // The next request replaces the list.
  applied(engine, { addLabel: { text: 'h', at: [0, 1] } });
  assert.equal(engine.exports.lab_made(), 0);

  const text = engine.sceneJson();
  const again = loadEngine();
  assert.equal(again.openScene(text).status, 0);
  assert.equal(again.sceneJson(), text);
});

test('copying nothing and pasting nothing are refused', () => {
  const engine = opened();
  applied(engine, { addLabel: { text: 'h', at: [0, 1] } }); // a third part of the scene
  assert.deepEqual(copy(engine, { bodies: [-1, 99] }), { status: 1, text: 'Δεν επιλέχθηκε σώμα.' });
  assert.deepEqual(copy(engine, '{"bodies":'), { status: 1, text: 'Δεν διαβάστηκε.' });
  const before = engine.sceneJson();
  for (const clipboard of ['', '[]', '{"bodies":[],"forces":[],"joints":[],"points":[]}']) {
    assert.deepEqual(edit(engine, { paste: { clipboard } }), { status: 1, text: 'Δεν υπάρχει κάτι για επικόλληση.' });
    assert.equal(engine.sceneJson(), before);
  }
});
