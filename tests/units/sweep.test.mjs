// The sweep's values and its share of the machine, and the fitted curves' values and texts.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { sweepValues, workerCount } from '../../content/src/runs/sweep.js';
import { fitCurve, fitValue } from '../../content/src/graphs/fit.js';

test('a sweep takes both ends and spreads its runs evenly between them', () => {
  assert.deepEqual(sweepValues(5, 85, 9), [5, 15, 25, 35, 45, 55, 65, 75, 85]);
  assert.deepEqual(sweepValues(2, 1, 3), [2, 1.5, 1]);
  assert.deepEqual(sweepValues(3, 9, 1), [3]);
  assert.deepEqual(sweepValues(NaN, 9, 4), []);
});

test('a sweep uses one worker per core, never more than its runs', () => {
  const cases = [
    [30, 8, 8],
    [3, 8, 3],
    [30, undefined, 2],
    [1, 0, 1],
    [100, 64, 16],
  ];
  for (const [runs, cores, expected] of cases) assert.equal(workerCount(runs, cores), expected, `${runs} on ${cores}`);
});

test('fitted curves are drawn from their formulas over the points’ range', () => {
  assert.equal(fitValue(2, [1, 2, 3], 2), 17);
  assert.ok(Math.abs(fitValue(4, [2, 0, 1, 0, 1], Math.PI / 2) - 3) < 1e-12);
  const curve = fitCurve(
    1,
    [0, 2],
    [
      [3, 0],
      [1, 0],
    ],
    3,
  );
  assert.deepEqual(curve, [
    [1, 2],
    [2, 4],
    [3, 6],
  ]);
});
