// The optics bench's pieces as the page handles them: which piece a click takes, the angles of the
// light where it meets a surface, the image the rays leaving a lens form, and the record a card
// edit or a drag hands to replaceObject.
import assert from 'node:assert/strict';
import test from 'node:test';

import {
  anglesAt,
  elementAt,
  imageOf,
  movedElement,
  straightEnds,
} from '../../content/src/canvas/optics/optics_geometry.js';
import { withField } from '../../content/src/cards/optical_element.js';

const piece = (name, kind, x, y, angle = 0, extra = {}) => ({ name, kind, center: { x, y }, angle, ...extra });

// A block of glass whose top face is y = 0 (from x = −2 to 2), a laser inside it and a lens.
const block = piece(
  'Block',
  {
    glass: {
      index: 1.5,
      vertices: [
        { x: -2, y: -1 },
        { x: 2, y: -1 },
        { x: 2, y: 1 },
        { x: -2, y: 1 },
      ],
    },
  },
  0,
  -1,
);
const laser = piece('Laser', { ray: {} }, -1, -0.5);
const lens = piece('Lens', { lens: { length: 2, focalLength: 1.5 } }, 5, 0);

test('a click takes the nearest piece within reach, a source or lens before the glass it is in', () => {
  const pieces = [block, laser, lens];
  assert.equal(elementAt(pieces, { x: -1.02, y: -0.5 }, 0.1), 1);
  assert.equal(elementAt(pieces, { x: 0.5, y: -0.5 }, 0.1), 0);
  assert.equal(elementAt(pieces, { x: 5.05, y: 0.9 }, 0.1), 2);
  assert.equal(elementAt(pieces, { x: 5.05, y: 1.3 }, 0.1), -1);
  assert.deepEqual(
    straightEnds(lens).map((p) => p.map((v) => Math.round(v * 1e9) / 1e9)),
    [
      [5, -1],
      [5, 1],
    ],
  );
});

test('the angles at a surface are read from the ray that meets it and the ray that leaves', () => {
  const deg = Math.PI / 180;
  const r = Math.asin(Math.sin(45 * deg) / 1.5);
  const s = (x1, y1, x2, y2) => [x1, y1, x2, y2, 650, 1, 0];
  // Refracted into the top face at 45°; a second ray totally reflected from inside at 50°.
  const light = {
    segments: [
      s(-1, 1, 0, 0),
      s(0, 0, Math.tan(r), -1),
      s(0.5 - Math.tan(50 * deg), -1, 0.5, 0),
      s(0.5, 0, 0.5 + Math.tan(50 * deg), -1),
    ],
  };
  const top = 2; // the edge from (2, 1)·… to (−2, 1) of the block, its top face
  const [entering, inside] = anglesAt(block, top, light);
  assert.ok(Math.abs(entering.incidence - 45) < 1e-9 && entering.refracted);
  assert.ok(Math.abs(entering.leaving - r / deg) < 1e-9);
  assert.ok(inside.reflected && inside.total && Math.abs(inside.leaving - 50) < 1e-9);
  assert.deepEqual(anglesAt(block, 0, light), []);
});

test('the rays leaving a lens mark its image, real ahead of it and virtual behind it', () => {
  // A lamp 2.5 m before the lens, 0.6 m up: the image is 3.75 m behind, 0.9 m down. A thin
  // lens turns a ray meeting it h from the axis by −h/f in slope.
  const segments = [-0.8, -0.2, 0.5, 0.9].flatMap((y) => [
    [2.5, 0.6, 5, y, 589, 1, 0],
    [5, y, 9, y + 4 * ((y - 0.6) / 2.5 - y / 1.5), 589, 1, 0],
  ]);
  const image = imageOf(lens, { segments });
  assert.ok(Math.hypot(image.x - 8.75, image.y + 0.9) < 1e-9, JSON.stringify(image));
  assert.equal(image.real, true);

  // Parallel rays through a diverging lens seem to come from its focus, 1.5 m before it.
  const diverging = { ...lens, kind: { lens: { length: 2, focalLength: -1.5 } } };
  const spread = [-0.6, 0.2, 0.6].flatMap((y) => [
    [0, y, 5, y, 650, 1, 0],
    [5, y, 9, y + (4 * y) / 1.5, 650, 1, 0],
  ]);
  const virtual = imageOf(diverging, { segments: spread });
  assert.ok(Math.hypot(virtual.x - 3.5, virtual.y) < 1e-9 && !virtual.real, JSON.stringify(virtual));

  // One ray, or rays that do not meet, mark nothing.
  assert.equal(imageOf(lens, { segments: spread.slice(0, 2) }), null);
});

test('a card edit and a drag hand back the whole record with one thing changed', () => {
  const turned = withField(laser, 'angle', 90);
  assert.ok(Math.abs(turned.angle - Math.PI / 2) < 1e-12);
  assert.deepEqual({ ...turned, angle: 0 }, laser);
  assert.equal(withField(lens, 'focalLength', -2).kind.lens.focalLength, -2);
  assert.equal(withField(lens, 'focalLength', -2).kind.lens.length, 2);
  assert.equal(withField({ ...laser, spectrum: 'Neon' }, 'spectrum', '').spectrum, undefined);
  assert.equal(withField(block, 'dispersion', null).dispersion, undefined);
  const moved = movedElement(lens, 0.5, -0.25, 0.1);
  assert.deepEqual([moved.center, moved.angle, lens.center], [{ x: 5.5, y: -0.25 }, 0.1, { x: 5, y: 0 }]);
});
