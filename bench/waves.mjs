// What a frame of the ripple tank costs in the engine module: the tank a new object gets
// (8 m × 5 m, 200 × 125 cells, the size of the tank templates) with a double slit, at the wave
// speeds 1 m/s and 4 m/s (0.4 and 1.7 grid steps a frame of 1/120 s), and a string beside it.
// Per frame: lab_step(1), which advances the tank (the mean: a slow tank steps in some frames
// only), then lab_tank, which copies its 25 000 heights out, and lab_frame (the medians). Prints
// them with the step of the same scene without waves taken off, and the ratio of the whole to
// the 2 ms of a 60 Hz frame's 16.7 ms the engine's part aims at. The page times its drawing of
// the surface in a benchmark of its own.
// Usage: node bench/waves.mjs

import { performance } from 'node:perf_hooks';

import { loadEngine } from '../tests/node/engine.mjs';

const frames = 600;
const target_ms = 2;

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];
const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;

const tank = (speed) => ({
  angle: 0,
  center: { x: 0, y: 0 },
  id: 'T',
  kind: {
    tank: {
      _0: {
        amplitude: 1,
        barrier: 'Double Slit',
        barrierX: 2.5,
        frequency: 1.5,
        height: 5,
        slitSeparation: 1,
        slitWidth: 0.3,
        sourceSeparation: 1.2,
        sources: 0,
        speed,
        width: 8,
      },
    },
  },
  name: 'Tank',
});

const string = {
  angle: 0,
  center: { x: 0, y: 4 },
  id: 'S',
  kind: {
    string: {
      _0: {
        amplitude: 0.2,
        damping: 0,
        frequency: 1,
        left: 'Oscillator',
        length: 6,
        right: 'Fixed',
        rightPulse: 0,
        speed: 2,
      },
    },
  },
  name: 'String',
};

// Milliseconds of each part of a frame over `frames` frames of a scene holding `waves`.
function frameCost(waves) {
  const engine = loadEngine();
  const e = engine.exports;
  if (e.lab_new_scene() !== 0) {
    throw new Error('the engine module makes no new scene');
  }
  const scene = JSON.parse(engine.sceneJson());
  scene.waves = waves;
  const { status, text } = engine.openScene(JSON.stringify(scene));
  if (status !== 0) {
    throw new Error(`the engine module does not open the waves (status ${status}): ${text}`);
  }
  const step = [];
  const read = [];
  const frame = [];
  let count = 0;
  for (let i = 0; i < frames; i++) {
    const t0 = performance.now();
    e.lab_step(1);
    const t1 = performance.now();
    count = e.lab_tank(0);
    const t2 = performance.now();
    e.lab_frame();
    const t3 = performance.now();
    step.push(t1 - t0);
    read.push(t2 - t1);
    frame.push(t3 - t2);
  }
  if (waves.length > 0 && count !== 200 * 125) {
    throw new Error(`lab_tank gave ${count} heights, not 200 × 125`);
  }
  // A slow tank steps in some frames and not in others: its step is the mean, the reads the median.
  return { step: mean(step), read: median(read), frame: median(frame) };
}

const empty = frameCost([]);
console.log(
  `ripple tank frame (200 × 125 cells, 1/120 s), wasm, step of a scene without waves ${empty.step.toFixed(4)} ms taken off`,
);
for (const speed of [1, 4]) {
  const cost = frameCost([tank(speed), string]);
  const stepMs = Math.max(cost.step - empty.step, 0);
  const whole = stepMs + cost.read + cost.frame;
  console.log(
    `  speed ${speed} m/s: step ${stepMs.toFixed(4)} ms, lab_tank ${cost.read.toFixed(4)} ms, ` +
      `lab_frame ${cost.frame.toFixed(4)} ms; ${whole.toFixed(4)} ms a frame ` +
      `(${(whole / target_ms).toFixed(3)} of the ${target_ms} ms aimed at)`,
  );
}
