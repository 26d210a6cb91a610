// The optics bench in the real module, read the way the page reads it: pieces added by edits,
// the light in the description and the frame, lab_trace_optics for pieces being dragged, and a
// falling body cutting a beam.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';

const near = (actual, expected, tolerance, what) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual} is not within ${tolerance} of ${expected}`);

function edit(engine, request) {
  const text = typeof request === 'string' ? request : JSON.stringify(request);
  const status = engine.withText(text, (a, n) => engine.exports.lab_edit(a, n));
  return { status, text: engine.result() };
}

function applied(engine, request) {
  const result = edit(engine, request);
  assert.equal(result.status, 0, `${JSON.stringify(request)}: ${result.text}`);
  return JSON.parse(result.text);
}

function emptyLab() {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  return engine;
}

function trace(engine, elements) {
  const text = typeof elements === 'string' ? elements : JSON.stringify(elements);
  engine.withText(text, (a, n) => engine.exports.lab_trace_optics(a, n));
  return JSON.parse(engine.result());
}

function frame(engine) {
  engine.exports.lab_frame();
  return JSON.parse(engine.result());
}

const heading = ([x1, y1, x2, y2]) => Math.atan2(y2 - y1, x2 - x1);

// Where the line through a segment crosses x = `x`.
const yAt = ([x1, y1, x2, y2], x) => y1 + ((x - x1) / (x2 - x1)) * (y2 - y1);

test('pieces added by edits are described with their light and the spectra the page draws', () => {
  const engine = emptyLab();
  applied(engine, { addOptics: { kind: 'Laser', at: [-3, 0] } });
  applied(engine, { addOptics: { kind: 'Mirror', at: [2, 0] } });
  const description = applied(engine, { addOptics: { kind: 'Light Detector', at: [0, 4] } });
  const { optics } = description.lab;
  assert.deepEqual(
    optics.elements.map((e) => [e.name, Object.keys(e.kind)[0], e.wavelength]),
    [
      ['Laser', 'ray', 650],
      ['Mirror', 'planeMirror', 589],
      ['Detector', 'detector', 589],
    ],
  );
  // Aimed along the mirror's normal, the laser comes straight back and escapes to the left.
  assert.equal(optics.segments.length, 2);
  assert.deepEqual(optics.segments[0], [-3, 0, 2, 0, 650, 1, 0]);
  near(heading(optics.segments[1]), Math.PI, 1e-12, 'the way back');
  assert.equal(optics.segments[1][6], 1);
  assert.deepEqual(optics.hits, []);
  assert.deepEqual(optics.lit, []);
  assert.equal(optics.moving, false);
  assert.equal(optics.flint, 13000);
  assert.equal(optics.crown, 4200);
  assert.equal(optics.bohr.length, 6);
  assert.deepEqual(Object.keys(optics.spectra).sort(), ['Helium', 'Hydrogen', 'Mercury', 'Neon', 'Sodium']);
  assert.deepEqual(
    optics.spectra.Sodium.lines.map((l) => [l.wavelength, l.intensity]),
    [
      [589.6, 0.9],
      [589, 1],
    ],
  );

  // Turned to send the ray from (2, 0) to the detector at (0, 4), the mirror lights it: its normal
  // halves the turn from the way in to the way out.
  const out = [-1 / Math.sqrt(5), 2 / Math.sqrt(5)];
  const mirror = { ...optics.elements[1], angle: Math.atan2(out[1], out[0] - 1) };
  const turned = applied(engine, { replaceObject: { kind: 'optics', index: 1, object: JSON.stringify(mirror) } });
  assert.deepEqual(turned.lab.optics.lit, [2]);
  engine.exports.lab_step(1);
  assert.deepEqual(frame(engine).optics.lit, [2]);

  const removed = applied(engine, { removeObject: { kind: 'optics', index: 0 } });
  assert.deepEqual(removed.lab.optics.segments, []);
});

test('faulty pieces are refused with their reason and the scene stays as it was', () => {
  const engine = emptyLab();
  applied(engine, { addOptics: { kind: 'Converging Lens', at: [0, 0] } });
  const before = engine.sceneJson();
  const lens = JSON.parse(before).optics[0];
  const replace = (changed) => ({
    replaceObject: { kind: 'optics', index: 0, object: JSON.stringify({ ...lens, ...changed }) },
  });
  const cases = [
    [{ addOptics: { kind: 'Telescope', at: [0, 0] } }, 'Unknown optics piece Telescope.'],
    [
      replace({ kind: { lens: { length: 2, focalLength: 0 } } }),
      "A lens's focal length must be a number other than 0.",
    ],
    [replace({ kind: { lens: { length: 0, focalLength: 2 } } }), "An optics piece's length must be positive."],
    [
      replace({
        kind: {
          glass: {
            index: 1.5,
            vertices: [
              { x: 0, y: 0 },
              { x: 1, y: 0 },
            ],
          },
        },
      }),
      'A piece of glass needs three corners or more.',
    ],
    [replace({ wavelength: -5 }), "A light source's wavelength must be a positive number of nanometres."],
    [{ replaceObject: { kind: 'optics', index: 3, object: '{}' } }, 'No such object.'],
  ];
  for (const [request, message] of cases) {
    const result = edit(engine, request);
    assert.equal(result.status, 1, JSON.stringify(request));
    assert.equal(result.text, message);
    assert.equal(engine.sceneJson(), before, JSON.stringify(request));
  }
});

test('lab_trace_optics traces pieces the page holds and stores nothing', () => {
  const engine = emptyLab();
  const before = engine.sceneJson();
  const none = { segments: [], hits: [], lit: [] };
  for (const text of ['[]', 'not json', '[{"id":1}]', '{"kind":{"ray":{}}}', '']) {
    assert.deepEqual(trace(engine, text), none, text);
  }
  const piece = (id, kind, x, y, extra = {}) => ({
    angle: 0,
    center: { x, y },
    id,
    kind,
    name: id,
    wavelength: 589,
    white: false,
    ...extra,
  });

  // Seven parallel rays through a converging lens of focal length 2 meet 2 m behind it; through a
  // diverging one they spread as if from a point 2 m in front.
  for (const f of [2, -2]) {
    const light = trace(engine, [
      piece('beam', { beam: { width: 1.2, count: 7 } }, -3, 0),
      piece('lens', { lens: { length: 2, focalLength: f } }, 0, 0),
    ]);
    assert.equal(light.segments.length, 14);
    for (let r = 0; r < 7; r++) near(yAt(light.segments[2 * r + 1], f), 0, 1e-9, `ray ${r} with f = ${f}`);
  }

  // A white ray through a prism leaves it as seven colours, red bent least; on a screen behind,
  // each colour lands at its own place.
  const h = (1.6 * Math.sqrt(3)) / 2;
  const prism = piece(
    'prism',
    {
      glass: {
        index: 1.5,
        vertices: [
          { x: -0.8, y: -h / 3 },
          { x: 0.8, y: -h / 3 },
          { x: 0, y: (2 * h) / 3 },
        ],
      },
    },
    0,
    0,
  );
  const white = piece('white', { ray: {} }, -3, -0.6, { angle: 0.25, white: true });
  const screen = piece('screen', { screen: { length: 8 } }, 4, 0, { angle: Math.PI });
  const light = trace(engine, [white, prism, screen]);
  assert.equal(light.segments.length, 21);
  const leaving = light.segments.filter((_, i) => i % 3 === 2);
  assert.deepEqual(
    leaving.map((s) => s[4]),
    [650, 610, 580, 545, 510, 470, 430],
  );
  for (const s of leaving) near(s[5], 2.5 / 7, 1e-12, 'a white component starts at 0.357');
  const headings = leaving.map(heading);
  for (let c = 1; c < 7; c++)
    assert.ok(headings[c] < headings[c - 1], `${leaving[c][4]} nm bends more than ${leaving[c - 1][4]} nm`);
  assert.equal(light.hits.length, 7);
  assert.deepEqual(
    light.hits.map((hit) => hit[2]),
    [650, 610, 580, 545, 510, 470, 430],
  );

  // Nothing of it was stored.
  assert.equal(engine.sceneJson(), before);
  engine.exports.lab_step(1);
  assert.equal(frame(engine).optics, undefined);
});

test('a body marked opaque falling through a beam cuts it, and review shows the light as it was', () => {
  const engine = emptyLab();
  applied(engine, { add: { name: 'Shutter', shape: 'box', width: 1, height: 0.4, x: 0, y: 2 } });
  applied(engine, { bodyPhysics: { body: 0, light: 'opaque' } });
  applied(engine, { addOptics: { kind: 'Laser', at: [-5, 0] } });
  const description = applied(engine, { addOptics: { kind: 'Screen', at: [5, 0] } });
  assert.equal(description.lab.optics.moving, true);
  assert.equal(description.lab.optics.hits.length, 1);

  // About 0.64 s of fall; the limit leaves room for a slow machine.
  let frames = 0;
  let light = frame(engine).optics;
  while (light.hits.length > 0 && frames < 1200) {
    engine.exports.lab_step(1);
    frames += 1;
    light = frame(engine).optics;
  }
  assert.equal(light.hits.length, 0, 'the shutter never cut the beam');
  assert.ok(frames > 60, `cut after ${frames} frames`);
  assert.ok(light.segments[0][2] < 0, 'the beam ends on the shutter');

  engine.exports.lab_review(0);
  assert.equal(frame(engine).optics.hits.length, 1);
  engine.exports.lab_review(-1);
  assert.equal(frame(engine).optics.hits.length, 0);
});
