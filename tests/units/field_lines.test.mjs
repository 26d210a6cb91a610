// The page's field lines and equipotentials against what a textbook draws: radial lines out of
// a lone charge, lines from + ending on −, in proportion to the charges, circles round a wire
// (counter-clockwise for a current out of the page), lines into a mass, and equipotentials of a
// point charge at the radius kq/V; marching squares on fields whose contours are known.
import assert from 'node:assert/strict';
import test from 'node:test';

import {
  coulombConstant,
  contourSegments,
  equipotentials,
  fieldSources,
  lineCounts,
  traceFieldLines,
} from '../../content/src/canvas/fields/field_lines.js';

const box = { x0: -5, y0: -4, x1: 5, y1: 4 };
const options = { step: 0.02, seedRadius: 0.1 };
const charge = (x, y, q) => ({ x, y, s: coulombConstant * q });

// The points of a line as [x, y] pairs.
const pairs = (line) => {
  const out = [];
  for (let k = 0; k < line.points.length; k += 2) out.push([line.points[k], line.points[k + 1]]);
  return out;
};

test('a lone charge sends straight lines out to the edge, and a negative one draws them in', () => {
  for (const q of [1e-6, -1e-6]) {
    const lines = traceFieldLines({ points: [charge(1, 0.5, q)], wires: [] }, box, options);
    assert.equal(lines.length, 16);
    for (const line of lines) {
      assert.equal(line.ends, 'edge');
      const p = pairs(line);
      const [first, last] = q > 0 ? [p[0], p.at(-1)] : [p.at(-1), p[0]];
      // The line runs along the field: away from a positive charge, towards a negative one.
      assert.ok(Math.hypot(first[0] - 1, first[1] - 0.5) < 0.11, `starts at the charge: ${first}`);
      const out = q > 0 ? p.at(-1) : p[0];
      assert.ok(out[0] <= box.x0 || out[0] >= box.x1 || out[1] <= box.y0 || out[1] >= box.y1, `${out} at the edge`);
      // Straight: every point lies on the ray from the charge through the start.
      const a = Math.atan2(first[1] - 0.5, first[0] - 1);
      for (const [x, y] of p) assert.ok(Math.abs(Math.sin(Math.atan2(y - 0.5, x - 1) - a)) < 1e-6);
      assert.ok(last);
    }
  }
});

test('a dipole: lines in proportion to the charges, each leaving + and ending on −', () => {
  assert.deepEqual(lineCounts([2, -1, 0.01, 0], 16), [16, 8, 1, 0]);
  const sources = { points: [charge(-1, 0, 2e-6), charge(1, 0, -1e-6)], wires: [] };
  const lines = traceFieldLines(sources, box, options);
  // All 16 lines leave the + charge; the − charge's 8 lines all come from it, so none is drawn twice.
  const fromPlus = lines.filter((l) => Math.hypot(l.points[0] + 1, l.points[1]) < 0.11);
  assert.equal(fromPlus.length, lines.length);
  assert.equal(fromPlus.length, 16);
  const onMinus = lines.filter((l) => l.ends === 'source');
  assert.ok(onMinus.length >= 4 && onMinus.length <= 8, `${onMinus.length} lines end on the − charge`);
  for (const line of onMinus) {
    const [x, y] = pairs(line).at(-1);
    assert.ok(Math.hypot(x - 1, y) <= 0.1 + 1e-9, `ends on the − charge at ${x}, ${y}`);
  }
});

test('the lines round a wire are closed circles, counter-clockwise for a current out of the page', () => {
  for (const current of [5, -5]) {
    const lines = traceFieldLines({ points: [], wires: [{ x: 0.5, y: -0.5, current }] }, box, options);
    const closed = lines.filter((l) => l.ends === 'closed');
    assert.ok(lines.every((l) => l.magnetic));
    assert.ok(closed.length >= 3, `${closed.length} closed lines`);
    for (const line of closed) {
      const p = pairs(line);
      const radius = Math.hypot(p[0][0] - 0.5, p[0][1] + 0.5);
      for (const [x, y] of p) assert.ok(Math.abs(Math.hypot(x - 0.5, y + 0.5) / radius - 1) < 1e-3);
      // The turn of the second point about the wire from the first: + counter-clockwise.
      const cross = (p[0][0] - 0.5) * (p[1][1] + 0.5) - (p[0][1] + 0.5) * (p[1][0] - 0.5);
      assert.equal(Math.sign(cross), Math.sign(current));
    }
    // Rings farther out are farther apart, as B falls off as 1/r.
    const radii = closed.map((l) => Math.hypot(l.points[0] - 0.5, l.points[1] + 0.5)).sort((a, b) => a - b);
    for (let i = 2; i < radii.length; i++) assert.ok(radii[i] - radii[i - 1] > radii[i - 1] - radii[i - 2]);
  }
});

test('the sources come from the bodies of the frame: charges first, masses under gravitation, wires', () => {
  const poses = [
    { x: 1, y: 2, angle: Math.PI / 2 },
    { x: -1, y: 0, angle: 0 },
    { x: 3, y: 3, angle: 0 },
    { x: NaN, y: NaN, angle: NaN },
  ];
  const state = { body: (i) => poses[i] };
  const bodies = [
    { charge: 2e-6, mass: 1, centerOfMass: [0.5, 0] },
    { charge: -1e-6, mass: 1, probe: true },
    { mass: 5, wire: { current: 3 } },
    { charge: 1e-6, mass: 1 },
  ];
  const world = { universalGravitation: true, gravitationalConstant: 2 };
  const electric = fieldSources({ bodies, world }, state);
  assert.equal(electric.kind, 'electric');
  // The centre of mass turns with the body; a probe makes no field; a body the frame lacks is left out.
  assert.equal(electric.points.length, 1);
  assert.ok(Math.abs(electric.points[0].x - 1) < 1e-12 && Math.abs(electric.points[0].y - 2.5) < 1e-12);
  assert.deepEqual(electric.wires, [{ x: 3, y: 3, current: 3 }]);
  const gravity = fieldSources({ bodies: bodies.map(({ charge, ...b }) => b), world }, state);
  assert.equal(gravity.kind, 'gravity');
  assert.deepEqual(
    gravity.points.map((p) => p.s),
    [-2, -10],
  );
  // Lines of gravity run into the masses from the edge.
  for (const line of traceFieldLines({ points: gravity.points, wires: [] }, box, options)) {
    const [x, y] = pairs(line).at(-1);
    assert.ok(Math.hypot(x - 1, y - 2.5) < 0.11 || Math.hypot(x - 3, y - 3) < 0.11, `${x}, ${y} on a mass`);
  }
  assert.equal(fieldSources({ bodies, world: {} }, state).points.length, 1);
  assert.equal(fieldSources({ bodies: [{ mass: 1 }], world: {} }, state).kind, null);
});

test('the budget bounds the work of a crowded scene', () => {
  const points = Array.from({ length: 40 }, (_, i) => charge(-4 + i * 0.2, (i % 5) - 2, i % 2 ? 1e-6 : -1e-6));
  const lines = traceFieldLines({ points, wires: [] }, box, { ...options, budget: 20000 });
  const steps = lines.reduce((n, l) => n + l.points.length / 2 - 1, 0);
  assert.ok(steps * 4 * points.length <= 20000 + 4 * points.length, `${steps} steps`);
  assert.equal(lines.at(-1).ends, 'budget');
});

test('marching squares follow a circle and split a saddle by its centre', () => {
  const n = 41;
  const values = new Float64Array(n * n);
  for (let j = 0; j < n; j++) for (let i = 0; i < n; i++) values[j * n + i] = (i - 20) ** 2 + (j - 20) ** 2;
  const circle = contourSegments(values, n, n, 100);
  assert.ok(circle.length > 40);
  for (let k = 0; k < circle.length; k += 2) {
    assert.ok(Math.abs(Math.hypot(circle[k] - 20, circle[k + 1] - 20) - 10) < 0.05);
  }
  assert.deepEqual(contourSegments(values, n, n, 5000), []);
  assert.deepEqual(contourSegments(values, n, n, -1), []);

  // One cell, values at (0, 0), (1, 0), (0, 1), (1, 1), high at (0, 0) and (1, 1): a high centre
  // joins them, and the two segments cut off the low corners; a low centre cuts off the high ones.
  const cases = [
    {
      values: [1, -1, -1, 1.5],
      cutOff: [
        [1, 0],
        [0, 1],
      ],
    },
    {
      values: [1, -3, -3, 1],
      cutOff: [
        [0, 0],
        [1, 1],
      ],
    },
  ];
  for (const c of cases) {
    const segments = contourSegments(c.values, 2, 2, 0);
    assert.equal(segments.length, 8, JSON.stringify(c));
    for (const k of [0, 4]) {
      const mx = (segments[k] + segments[k + 2]) / 2;
      const my = (segments[k + 1] + segments[k + 3]) / 2;
      assert.ok(
        c.cutOff.some(([x, y]) => Math.hypot(mx - x, my - y) < 0.5),
        `${JSON.stringify(c.values)}: segment about (${mx}, ${my})`,
      );
    }
  }
});

test("a point charge's equipotentials are circles of radius kq/V", () => {
  const q = 1e-9;
  const contours = equipotentials([charge(0, 0, q)], box, { cell: 0.05 });
  assert.ok(contours.length >= 4);
  for (const { level, segments } of contours) {
    const radius = (coulombConstant * q) / level;
    assert.ok(level > 0);
    for (let k = 0; k < segments.length; k += 2) {
      assert.ok(Math.abs(Math.hypot(segments[k], segments[k + 1]) - radius) < 0.05, `level ${level}`);
    }
  }
  // Both signs: the zero level lies half way between equal and opposite charges.
  const dipole = equipotentials([charge(-1, 0, q), charge(1, 0, -q)], box, { cell: 0.05 });
  const zero = dipole.find((c) => c.level === 0);
  for (let k = 0; k < zero.segments.length; k += 2) assert.ok(Math.abs(zero.segments[k]) < 1e-9);
});
