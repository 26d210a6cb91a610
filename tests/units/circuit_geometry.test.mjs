// Where the circuit's parts are on the board: which ends join, where the junction dots go, which
// part a click picks and where a new part's end snaps to.
import assert from 'node:assert/strict';
import test from 'node:test';

import { circuitParts, junctions, partAt, snapEnd } from '../../content/src/canvas/circuit/circuit_geometry.js';

// Two bulbs in parallel on a battery: the bulbs' ends meet the wires at (0, 2) and (0, 0), each
// with three ends; the battery's corners have two.
const description = {
  lab: {
    circuit: [
      { kind: 'battery', a: [-2, 0], b: [-2, 2] },
      { kind: 'wire', a: [-2, 2], b: [0, 2] },
      { kind: 'bulb', a: [0, 2], b: [0, 0] },
      { kind: 'wire', a: [0, 2], b: [2, 2] },
      { kind: 'bulb', a: [2, 2], b: [2, 0] },
      { kind: 'wire', a: [2, 0], b: [0.0004, 0] },
      { kind: 'wire', a: [-0.0004, 0.0002], b: [-2, 0] },
      { kind: 'wire', a: ['x', 0], b: [1, 1] },
    ],
  },
};
const parts = circuitParts(description);

test('junction dots go where three or more ends meet, joined to the millimetre', () => {
  assert.deepEqual(
    parts.map((p) => p.drawable),
    [true, true, true, true, true, true, true, false],
  );
  // (0.0004, 0) and (−0.0004, 0.0002) round to the same millimetre as the bulb's end at (0, 0).
  assert.deepEqual(junctions(parts).sort(), [
    [0, 0],
    [0, 2],
  ]);
  assert.deepEqual(circuitParts({}), []);
});

test('a click picks the nearest part within reach, and a new end joins an end or the grid', () => {
  const cases = [
    // [point, reach, picked part]
    [{ x: -1, y: 2.05 }, 0.1, 1],
    [{ x: 0.05, y: 1 }, 0.1, 2],
    [{ x: 1, y: 1 }, 0.1, -1],
    // Equally near two parts at a shared end: the later, drawn on top.
    [{ x: 0, y: 2 }, 0.1, 3],
  ];
  for (const [point, reach, expected] of cases)
    assert.equal(partAt(parts, point, reach), expected, JSON.stringify(point));
  const ends = [
    // [point, reach, snapped]
    [{ x: 2.08, y: 1.95 }, 0.15, [2, 2]],
    [{ x: 0.03, y: 0.01 }, 0.15, [0.0004, 0]],
    [{ x: 1.3, y: 1.2 }, 0.15, [1.5, 1]],
    [{ x: -0.74, y: 3.26 }, 0.15, [-0.5, 3.5]],
  ];
  for (const [point, reach, expected] of ends)
    assert.deepEqual(snapEnd(point, parts, reach), expected, JSON.stringify(point));
});
