// How fast the optics bench traces light in the engine module: a bench of 20 pieces (a lamp of
// 500 rays, mirrors plane and curved, lenses, glass blocks and prisms, screens and a detector)
// traced through lab_trace_optics, as the page does while a piece is dragged. Prints the median
// milliseconds per trace and the rays and segments traced per second (reading the pieces and
// writing the light included); then what a frame of the same bench costs when a falling body
// marked as a mirror makes the light be traced again at every frame, against the frame of the
// body alone.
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

// Median milliseconds of lab_step(1) with a falling mirror ball, with or without the bench.
function frameCost(optics) {
  const lab = loadEngine();
  if (lab.exports.lab_new_scene() !== 0) {
    throw new Error('the engine module makes no new scene');
  }
  const scene = JSON.parse(lab.sceneJson());
  const opened = lab.openScene(JSON.stringify({ ...scene, optics }));
  if (opened.status !== 0) {
    throw new Error(`the bench does not open (status ${opened.status}): ${opened.text}`);
  }
  const request = JSON.stringify({ add: { name: 'Ball', shape: 'circle', radius: 0.5, x: 1, y: 2 } });
  const mirror = JSON.stringify({ bodyPhysics: { body: 0, light: 'mirror' } });
  for (const text of [request, mirror]) {
    if (lab.withText(text, (a, n) => lab.exports.lab_edit(a, n)) !== 0) {
      throw new Error(`the edit ${text} failed: ${lab.result()}`);
    }
  }
  const frameCosts = [];
  for (let i = 0; i < 120; i++) {
    const start = performance.now();
    lab.exports.lab_step(1);
    frameCosts.push(performance.now() - start);
  }
  return median(frameCosts);
}

const alone = frameCost([]);
const traced = frameCost(pieces);
console.log(
  `optics: a frame of the moving bench ${traced.toFixed(3)} ms, ${(traced - alone).toFixed(3)} ms more than ` +
    `the body alone (${alone.toFixed(3)} ms)`,
);
