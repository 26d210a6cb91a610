// Where a gas container is on the canvas: which box a click picks, where a dragged lid goes, and
// the histogram's bins of the molecules' heats.
import assert from 'node:assert/strict';
import test from 'node:test';

import {
  boxRect,
  gasAt,
  gasBoxes,
  histogramOf,
  lidBounds,
  lidHeightAt,
  maxwellBins,
  onLid,
} from '../../content/src/canvas/gas/gas_geometry.js';

// Two boxes: a default one at (0, 2.1) and a small one drawn at 0.2 m/nm to its right with its
// lid low; the record of the second leaves most values out.
const scene = {
  gases: [
    { center: { x: 0, y: 2.1 }, drawScale: 0.35, width: 10, startHeight: 12, name: 'A' },
    { center: { x: 4, y: 1 }, drawScale: 0.2, width: 5, startHeight: 4 },
  ],
};

test('a box is drawn from its centre and scale, and a click picks the box under it, up to its lid', () => {
  const boxes = gasBoxes(scene);
  const r = boxRect(boxes[0], 12);
  assert.deepEqual(
    [r.left, r.right, r.bottom, r.top].map((v) => Math.round(v * 1e9) / 1e9),
    [-1.75, 1.75, 0, 4.2],
  );
  assert.equal(boxes[1].name, 'Gas');
  assert.equal(boxes[1].lid, 'Held');
  const lids = [6, 4];
  for (const [point, picked] of [
    [{ x: 0, y: 1 }, 0],
    [{ x: 0, y: 2.2 }, -1], // above the lid at 6 nm (2.1 m)
    [{ x: 4, y: 1.3 }, 1],
    [{ x: 2.5, y: 1 }, -1],
  ])
    assert.equal(gasAt(boxes, point, lids), picked, JSON.stringify(point));
  assert.ok(onLid(boxes[0], 6, { x: 1, y: 2.15 }, 0.1));
  assert.ok(!onLid(boxes[0], 6, { x: 1, y: 2.5 }, 0.1));
});

test('a dragged lid stops at its bounds and keeps a tenth of a nanometre', () => {
  const [box, small] = gasBoxes(scene);
  assert.deepEqual(
    lidBounds(box).map((v) => Math.round(v * 1e9) / 1e9),
    [1.8, 24],
  );
  assert.deepEqual(lidBounds(small), [1.5, 12]);
  for (const [y, height] of [
    [8 * 0.35, 8],
    [2.8312, 8.1],
    [-1, 1.8],
    [100, 24],
  ])
    assert.equal(lidHeightAt(box, y), height, String(y));
});

test("the histogram's bins hold fractions of all molecules, the fastest counted in none", () => {
  const out = new Float64Array(4);
  assert.equal(histogramOf([0, 0.3, 0.3, 0.99, 1, Number.NaN], 6, out), 5);
  assert.deepEqual(Array.from(out), [0.2, 0.4, 0, 0.2]);
  assert.equal(histogramOf([0.1, 0.2], 0, out), 0);
  assert.deepEqual(Array.from(out), [0, 0, 0, 0]);
  // The curve's fractions add up to all but the e⁻⁴ beyond twice the rms speed.
  const sum = maxwellBins(new Float64Array(20)).reduce((s, v) => s + v, 0);
  assert.ok(Math.abs(sum - (1 - Math.exp(-4))) < 1e-12);
});
