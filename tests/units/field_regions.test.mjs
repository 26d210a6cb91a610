// The field regions on the canvas: the textbook's rows of ⊙ / ⊗ marks, what a press finds, what
// a drag of a corner or the inside makes of a region (turned ones too), the field a region makes
// inside itself, and the document record the card's edits send.
import assert from 'node:assert/strict';
import test from 'node:test';

import {
  draggedRegion,
  markPositions,
  regionAt,
  regionContains,
  regionFieldAt,
  regionRecord,
} from '../../content/src/canvas/fields/region_geometry.js';
import { readingOf, withRegionKey } from '../../content/src/cards/field_region.js';

const magnetic = { kind: 'magnetic', center: { x: 1, y: 2 }, angle: 0, width: 4, height: 3, magneticField: -0.5 };
const close = (a, b, what) => assert.ok(Math.abs(a - b) < 1e-9, `${what}: ${a}, expected ${b}`);

test('marks stand in even rows and columns, half a spacing in from the edges', () => {
  const marks = markPositions(magnetic, 1);
  assert.equal(marks.length, 12);
  const xs = [...new Set(marks.map(([x]) => x.toFixed(6)))].map(Number).sort((a, b) => a - b);
  const ys = [...new Set(marks.map(([, y]) => y.toFixed(6)))].map(Number).sort((a, b) => a - b);
  assert.deepEqual(xs, [-0.5, 0.5, 1.5, 2.5]);
  assert.deepEqual(ys, [1, 2, 3]);
  // A quarter turn lays the rows along the world's y axis; every mark stays inside.
  const turned = { ...magnetic, angle: Math.PI / 2 };
  const turnedMarks = markPositions(turned, 1);
  assert.equal(turnedMarks.length, 12);
  for (const p of turnedMarks) assert.ok(regionContains(turned, p));
  assert.equal(new Set(turnedMarks.map(([x]) => Math.round(x * 1e6))).size, 3);
  // A disc keeps the marks that fit in it; a region smaller than a spacing has one, at its centre.
  const disc = { ...magnetic, isCircle: true, width: 4 };
  for (const [x, y] of markPositions(disc, 1)) assert.ok(Math.hypot(x - 1, y - 2) <= 2 - 0.25);
  assert.deepEqual(markPositions({ ...magnetic, width: 0.5 }, 1), [[1, 2]]);
  // Only the marks over a view are given, the same marks as the whole region has there, however
  // large the region.
  const view = { x0: 0, y0: 1.5, x1: 2, y1: 3.5 };
  const seen = (p) => p[0] >= view.x0 && p[0] <= view.x1 && p[1] >= view.y0 && p[1] <= view.y1;
  assert.deepEqual(markPositions(turned, 1, view), turnedMarks.filter(seen));
  const huge = { ...magnetic, width: 2000, height: 2000 };
  const inView = markPositions(huge, 0.5, view);
  assert.equal(inView.length, 4 * 4);
  assert.ok(inView.every(seen));
});

test('a press finds a corner within reach first, then the region under it', () => {
  const regions = [magnetic, { ...magnetic, center: [2, 2], width: 1, height: 1 }];
  const cases = [
    { at: [-1.05, 0.55], found: { region: 0, handle: 'corner--' } },
    { at: [3, 3.5], found: { region: 0, handle: 'corner++' } },
    // Inside both: the one drawn last.
    { at: [2, 2], found: { region: 1, handle: 'move' } },
    { at: [0, 2], found: { region: 0, handle: 'move' } },
    { at: [5, 5], found: null },
  ];
  for (const c of cases) assert.deepEqual(regionAt(regions, c.at, 0.1), c.found, JSON.stringify(c.at));
});

test('a drag moves a region, or moves one corner keeping the opposite one', () => {
  const moved = draggedRegion(magnetic, 'move', [0, 0], [0.5, -1]);
  assert.deepEqual(moved.center, [1.5, 1]);
  assert.equal(moved.width, 4);

  // The top right corner from (3, 3.5) to (4, 4): the bottom left stays at (−1, 0.5).
  const grown = draggedRegion(magnetic, 'corner++', [3, 3.5], [4, 4]);
  close(grown.width, 5, 'width');
  close(grown.height, 3.5, 'height');
  close(grown.center[0], 1.5, 'x');
  close(grown.center[1], 2.25, 'y');
  // Dragged past the opposite corner, the region keeps the least size rather than turning over.
  const flat = draggedRegion(magnetic, 'corner++', [3, 3.5], [-5, -5]);
  close(flat.width, 0.1, 'least width');
  close(flat.center[0], -0.95, 'least x');

  // A region turned a quarter: its own x axis is the world's y. Its corner (+w/2, +h/2) is at
  // (1 − 1.5, 2 + 2); pulled 1 m further along the world's y, the width grows by 1.
  const turned = { ...magnetic, angle: Math.PI / 2 };
  const longer = draggedRegion(turned, 'corner++', [-0.5, 4], [-0.5, 5]);
  close(longer.width, 5, 'turned width');
  close(longer.height, 3, 'turned height');
  close(longer.center[0], 1, 'turned x');
  close(longer.center[1], 2.5, 'turned y');

  const disc = { ...magnetic, isCircle: true };
  close(draggedRegion(disc, 'radius', [3, 2], [1, 5]).width, 6, 'diameter');
});

test('a region makes its field inside itself only: V/d between plates, B of a coil μ₀NI/l', () => {
  const plates = { kind: 'capacitor', center: [0, 0], angle: 0, width: 4, height: 1.5, voltage: 300 };
  const coil = {
    kind: 'magnetic',
    center: [0, 0],
    isCircle: true,
    width: 4,
    coil: { turns: 1000, current: 1, length: 0.5 },
  };
  const inside = regionFieldAt([plates, magnetic], [1, 0.5]);
  assert.deepEqual(inside.electric, [0, -200]);
  assert.equal(inside.magnetic, -0.5);
  assert.deepEqual(regionFieldAt([plates], [0, 0.8]).electric, [0, 0]);
  // Turned a quarter, the field from + to − runs along the world's +x.
  const [ex, ey] = regionFieldAt([{ ...plates, angle: Math.PI / 2 }], [0, 0]).electric;
  close(ex, 200, 'Ex');
  close(ey, 0, 'Ey');
  close(regionFieldAt([coil], [0, 1.9]).magnetic, (1.2566370614359173e-6 * 1000) / 0.5, 'coil B');
  assert.equal(regionFieldAt([{ ...coil, coil: { ...coil.coil, length: 0 } }], [0, 0]).magnetic, 0);
  // The page writes the decimal comma in Greek.
  assert.equal(readingOf(plates), 'E = V/d = 200 V/m');
  assert.equal(readingOf(coil).replace(',', '.'), 'B = μ₀·N·I/l = 0.002513 T (⊙ out of the page)');
  assert.equal(readingOf({ kind: 'capacitor', height: 0, voltage: 1 }), '');
});

test("the card's edits write the region's document record with one key changed", () => {
  const record = { ...magnetic, id: 'R', name: 'Field', coil: { turns: 10, current: 1, length: 0.5 } };
  const cases = [
    { key: 'magneticField', value: 1.5, check: (r) => r.magneticField === 1.5 },
    { key: 'turns', value: 500, check: (r) => r.coil.turns === 500 && r.coil.length === 0.5 },
    { key: 'angle', value: 90, check: (r) => Math.abs(r.angle - Math.PI / 2) < 1e-12 },
    { key: 'density', value: 1.2, check: (r) => r.liquid.density === 1.2 },
  ];
  for (const c of cases) {
    const next = withRegionKey(record, c.key, c.value);
    assert.ok(c.check(next), c.key);
    assert.deepEqual(next.center, { x: 1, y: 2 });
    assert.equal(next.id, 'R');
  }
  assert.equal(record.coil.turns, 10, 'the record itself is left as it was');
  assert.deepEqual(regionRecord({ center: [3, 4] }, { width: 2 }), { center: { x: 3, y: 4 }, width: 2 });
});
