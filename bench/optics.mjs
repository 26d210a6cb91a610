// How fast the optics bench traces light in the engine module: a bench of 20 pieces (a lamp of
// 500 rays, mirrors plane and curved, lenses, glass blocks and prisms, screens and a detector)
// traced through lab_trace_optics, as the page does while a piece is dragged. Prints the median
// milliseconds per trace and the rays and segments traced per second (reading the pieces and
// writing the light included).
// Usage: node bench/optics.mjs

import { performance } from 'node:perf_hooks';

import { loadEngine } from '../tests/node/engine.mjs';

const traces = 60;
const rays = 500;

const piece = (id, kind, x, y, angle = 0, extra = {}) => ({
  angle,
  center: { x, y },
  id,
  kind,
  name: id,
  wavelength: 589,
  white: false,
  ...extra,
});

const square = (s) => [
  { x: -s, y: -s },
  { x: s, y: -s },
  { x: s, y: s },
  { x: -s, y: s },
];
const triangle = [
  { x: -0.8, y: -0.46 },
  { x: 0.8, y: -0.46 },
  { x: 0, y: 0.92 },
];

// Pieces on a ring round the lamp, facing it, so that most rays meet several of them.
function bench() {
  const pieces = [piece('lamp', { lamp: { count: rays, spread: 2 * Math.PI } }, 0, 0)];
  const kinds = [
    { planeMirror: { length: 2 } },
    { curvedMirror: { length: 2, radius: -4 } },
    { lens: { length: 2, focalLength: 2 } },
    { glass: { index: 1.5, vertices: square(0.5) } },
    { glass: { index: 1.5, vertices: triangle } },
    { lens: { length: 2, focalLength: -2 } },
  ];
  for (let i = 0; pieces.length < 17; i++) {
    const a = (2 * Math.PI * i) / 16;
    const r = 4 + (i % 3);
    pieces.push(piece(`p${i}`, kinds[i % kinds.length], r * Math.cos(a), r * Math.sin(a), a + Math.PI));
  }
  pieces.push(piece('screen1', { screen: { length: 20 } }, 12, 0, Math.PI));
  pieces.push(piece('screen2', { screen: { length: 20 } }, -12, 0));
  pieces.push(piece('gate', { detector: { length: 0.3 } }, 0, 10, -Math.PI / 2));
  return pieces;
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

const engine = loadEngine();
const e = engine.exports;
if (e.lab_new_scene() !== 0) {
  throw new Error('the engine module makes no new scene');
}
const pieces = bench();
const text = JSON.stringify(pieces);
let segments = 0;
const costs = [];
for (let i = 0; i < traces; i++) {
  const start = performance.now();
  engine.withText(text, (a, n) => e.lab_trace_optics(a, n));
  costs.push(performance.now() - start);
  if (i === 0) {
    segments = JSON.parse(engine.result()).segments.length;
  }
}
if (segments < rays) {
  throw new Error(`the bench traced ${segments} segments for ${rays} rays`);
}
const ms = median(costs);
console.log(
  `optics: ${pieces.length} pieces, ${rays} rays, ${segments} segments: ${ms.toFixed(3)} ms a trace, ` +
    `${Math.round((rays / ms) * 1000)} rays/s, ${Math.round((segments / ms) * 1000)} segments/s`,
);
