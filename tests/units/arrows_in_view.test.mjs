// An arrow that would run off the canvas is shortened so that it ends, head and all, inside it.
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { keptInView } from '../../content/src/canvas/shapes.js';

test('an arrow is cut at the edge of the view, keeping its head inside', () => {
  const size = { width: 400, height: 300 };
  for (const [what, from, by, kept] of [
    ['inside', [200, 150], [50, -40], 1],
    ['off the right', [200, 150], [400, 0], (400 - 24 - 200) / 400],
    ['off the top', [200, 150], [0, -300], (150 - 24) / 300],
    ['off a corner, the nearer edge', [200, 150], [400, 400], (300 - 24 - 150) / 400],
    ['foot off the view: left alone', [-50, 150], [500, 0], 1],
  ]) {
    const k = keptInView(...from, ...by, size);
    assert.ok(Math.abs(k - kept) < 1e-12, `${what}: ${k}, expected ${kept}`);
    const tip = [from[0] + by[0] * k, from[1] + by[1] * k];
    if (kept < 1) assert.ok(tip[0] <= 376 + 1e-9 && tip[1] >= 24 - 1e-9 && tip[1] <= 276 + 1e-9, what);
  }
  assert.equal(keptInView(10, 10, 5, 5, null), 1, 'no size known: the whole arrow');
});
