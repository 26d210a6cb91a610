// The page's field lines and equipotentials, traced in Node as the page traces them each frame
// that a charge moves, with the page's settings (pageTracing), in a view of 900 × 480 px at
// 80 px/m. For a dipole, six charges, two wires and twenty
// charges, prints the mean and 95th percentile time of each, and their sum as a share of a
// frame at 60 frames a second. The sources move a little between tracings, as in a run.
// Usage: node bench/field_lines.mjs

import {
  coulombConstant,
  equipotentials,
  pageTracing,
  traceFieldLines,
} from '../content/src/canvas/fields/field_lines.js';

const scale = 80;
const box = { x0: -900 / 2 / scale, y0: -480 / 2 / scale, x1: 900 / 2 / scale, y1: 480 / 2 / scale };
const options = {
  step: pageTracing.stepPx / scale,
  seedRadius: pageTracing.seedRadiusPx / scale,
  budget: pageTracing.budget,
};
const frameMs = 1000 / 60;
const rounds = 200;

const charge = (x, y, q) => ({ x, y, s: coulombConstant * q });
const scenes = [
  { name: 'dipole', points: [charge(-1.5, 0, 1e-6), charge(1.5, 0, -1e-6)], wires: [] },
  {
    name: 'six charges',
    points: [-4, -2.5, -1, 0.5, 2, 3.5].map((x, i) => charge(x, i % 2 ? 1 : -1, (i % 3) - 1 || 0.5e-6)),
    wires: [],
  },
  {
    name: 'two wires',
    points: [],
    wires: [
      { x: -1, y: 0, current: 10 },
      { x: 1, y: 0, current: -5 },
    ],
  },
  {
    name: 'twenty charges',
    points: Array.from({ length: 20 }, (_, i) => charge(-5 + i * 0.5, Math.sin(i) * 2, i % 2 ? 1e-6 : -2e-6)),
    wires: [],
  },
];

const stats = (times) => {
  const sorted = [...times].sort((a, b) => a - b);
  return { mean: times.reduce((a, b) => a + b, 0) / times.length, p95: sorted[Math.floor(0.95 * sorted.length)] };
};

console.log('scene            lines mean / p95 ms   equipotentials mean / p95 ms   share of a frame');
for (const scene of scenes) {
  const lineTimes = [];
  const contourTimes = [];
  for (let r = 0; r < rounds; r++) {
    const shift = (r % 20) * 0.01;
    const points = scene.points.map((p) => ({ ...p, x: p.x + shift }));
    const wires = scene.wires.map((w) => ({ ...w, y: w.y + shift }));
    let t = performance.now();
    traceFieldLines({ points, wires }, box, options);
    lineTimes.push(performance.now() - t);
    t = performance.now();
    equipotentials(points, box, { cell: pageTracing.cellPx / scale });
    contourTimes.push(performance.now() - t);
  }
  // The first tenth warms the compiler up.
  const lines = stats(lineTimes.slice(rounds / 10));
  const contours = stats(contourTimes.slice(rounds / 10));
  console.log(
    `${scene.name.padEnd(16)} ${lines.mean.toFixed(2).padStart(6)} / ${lines.p95.toFixed(2).padStart(6)}` +
      `              ${contours.mean.toFixed(2).padStart(6)} / ${contours.p95.toFixed(2).padStart(6)}` +
      `                  ${(((lines.mean + contours.mean) / frameMs) * 100).toFixed(0).padStart(3)} %`,
  );
}
