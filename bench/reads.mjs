// What the page reads at each display refresh, against what the refresh's stepping costs: a
// 100-body scene run in real time on a 60 Hz display steps two 1/120 s frames a refresh
// (lab_step(2)) and then reads the frame state, the frame, the arrows, three graph series
// incrementally and the instruments. Prints the cost of each read at 1,000 and at 40,000
// recorded frames, so that a read that grows with the run shows.
// Usage: node bench/reads.mjs

import { performance } from 'node:perf_hooks';

import { loadEngine } from '../tests/node/engine.mjs';
import { worldScene } from './world_scene.mjs';

const TIME = 0;
const POS_Y = 2;
const VEL_Y = 4;
const SPEED = 5;
const refreshes = 300;
const checkpoints = [1000, 40000];

const engine = loadEngine();
const e = engine.exports;
const { status, text } = engine.openScene(JSON.stringify(worldScene(100)));
if (status !== 0) {
  throw new Error(`the engine module does not open the scene (status ${status}): ${text}`);
}

// Each series as the page holds it: the count of samples it already has.
const held = [0, 0, 0];
const series = [
  [5, TIME, POS_Y],
  [50, TIME, VEL_Y],
  [95, POS_Y, SPEED],
];

const reads = {
  lab_state: () => e.lab_state(),
  lab_frame: e.lab_frame && (() => e.lab_frame()),
  lab_arrows: e.lab_arrows && (() => e.lab_arrows()),
  'lab_series ×3': () => {
    series.forEach(([body, x, y], i) => {
      held[i] += e.lab_series(body, x, y, held[i]);
    });
  },
  lab_instruments: e.lab_instruments && (() => e.lab_instruments()),
};

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// Milliseconds per refresh of stepping and of each read, medians over `refreshes` refreshes.
function measure() {
  const step = [];
  const costs = new Map(Object.keys(reads).map((name) => [name, []]));
  for (let i = 0; i < refreshes; i++) {
    let start = performance.now();
    e.lab_step(2);
    step.push(performance.now() - start);
    for (const [name, read] of Object.entries(reads)) {
      if (!read) {
        continue;
      }
      start = performance.now();
      read();
      costs.get(name).push(performance.now() - start);
    }
  }
  return { step: median(step), costs: new Map([...costs].map(([k, v]) => [k, median(v)])) };
}

let frames = 0;
// Frames recorded since the last read, so the series calls catch up on them all at once.
const runTo = (target) => {
  while (frames < target) {
    const n = Math.min(1200, target - frames);
    e.lab_step(n);
    frames += n;
  }
  series.forEach(([body, x, y], i) => {
    held[i] += e.lab_series(body, x, y, held[i]);
  });
};

console.log('100 bodies, one 60 Hz refresh: lab_step(2) and the reads after it (wasm, medians)');
for (const at of checkpoints) {
  runTo(at - 2 * refreshes);
  const { step, costs } = measure();
  frames += 2 * refreshes;
  let total = 0;
  const parts = [];
  for (const [name, ms] of costs) {
    if (Number.isFinite(ms)) {
      total += ms;
      parts.push(`${name} ${ms.toFixed(3)}`);
    } else {
      parts.push(`${name} n/a`);
    }
  }
  console.log(`at ${frames} frames: lab_step(2) ${step.toFixed(3)} ms; reads ${parts.join(', ')} ms`);
  console.log(
    `  reads together ${total.toFixed(3)} ms = ${((100 * total) / step).toFixed(1)} % of the step` +
      ' (aim: under 25 %)',
  );
}
