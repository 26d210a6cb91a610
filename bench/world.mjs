// Steps scenes of 10, 100 and 400 balls in a box in the real engine module, natively through
// the same exports, and as a bare native Box2D world built from the same Box2D source and
// settings, and prints the frames per second of each with the ratios; then runs 100 balls for 20
// simulated minutes and prints the module's memory.
// Usage: node bench/world.mjs [path to bench_world]

import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { performance } from 'node:perf_hooks';

import { loadEngine, wasmPath } from '../tests/node/engine.mjs';
import { worldScene } from './world_scene.mjs';

const nativeTool = process.argv[2] ?? path.join('build', 'native', 'bench', 'bench_world');
const counts = [10, 100, 400];
// On both sides alike: three simulated seconds of warm-up (the balls fall into a pile, the
// history fills, the JIT settles), then the median of nine consecutive batches of one simulated
// second each, so the figure is that of a running scene rather than of its first frames.
const framesPerSecond = 120;
const warmUpFrames = 3 * framesPerSecond;
const framesPerBatch = framesPerSecond;
const batches = 9;
// The native and the wasm figures come from separate runs, minutes apart on a shared machine:
// each round measures both once, and the printed figures and ratios are the medians of the
// rounds.
const rounds = 3;
const memoryMinutes = 20;
// What the module's frame may cost against bare Box2D's: at 100 bodies the engine's own work
// around Box2D has to stay small; at 10, its fixed cost per frame weighs more.
const wasmTargets = new Map([
  [10, 2],
  [100, 1.5],
]);

const texts = new Map(counts.map((n) => [n, JSON.stringify(worldScene(n))]));

function nativeFigures() {
  const dir = mkdtempSync(path.join(tmpdir(), 'vortana-bench-'));
  try {
    return new Map(
      counts.map((n) => {
        const file = path.join(dir, `balls-${n}.psim`);
        writeFileSync(file, texts.get(n));
        const line = execFileSync(nativeTool, [warmUpFrames, framesPerBatch, batches, file], {
          encoding: 'utf8',
        });
        const [, subSteps, bare, engine] = line.trim().split(/\s+/).map(Number);
        return [n, { subSteps, bare, engine }];
      }),
    );
  } finally {
    rmSync(dir, { recursive: true });
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// Opens `text` in `engine`, or throws with the engine's own message.
function open(engine, text) {
  const { status, text: message } = engine.openScene(text);
  if (status !== 0) {
    throw new Error(`the engine module does not open the scene (status ${status}): ${message}`);
  }
}

// Frames per second of lab_step(1), as the page calls it once a display frame, and the time
// of every timed frame in milliseconds.
function wasmFigures(engine, text) {
  const e = engine.exports;
  open(engine, text);
  for (let i = 0; i < warmUpFrames; i++) {
    e.lab_step(1);
  }
  const seconds = [];
  const frameMs = [];
  for (let batch = 0; batch < batches; batch++) {
    const start = performance.now();
    for (let i = 0; i < framesPerBatch; i++) {
      const before = performance.now();
      e.lab_step(1);
      frameMs.push(performance.now() - before);
    }
    seconds.push((performance.now() - start) / 1000);
  }
  return { fps: framesPerBatch / median(seconds), frameMs };
}

// Twenty simulated minutes of 100 balls in a fresh instance, ten simulated seconds a call.
function memoryRun() {
  const engine = loadEngine();
  const e = engine.exports;
  open(engine, texts.get(100));
  const total = memoryMinutes * 60 * framesPerSecond;
  const chunk = 10 * framesPerSecond;
  const mb = () => (e.memory.buffer.byteLength / 2 ** 20).toFixed(1);
  const start = performance.now();
  let frames = 0;
  try {
    while (frames < total) {
      const n = Math.min(chunk, total - frames);
      if (e.lab_step(n) !== 0) {
        console.log(`  the run stopped by itself after ${frames + n} frames`);
        break;
      }
      frames += n;
      if (frames % (5 * 60 * framesPerSecond) === 0) {
        const elapsed = (performance.now() - start) / 1000;
        console.log(
          `  ${frames / (60 * framesPerSecond)} simulated min: ${mb()} MiB, ` +
            `${elapsed.toFixed(0)} s so far, ${((elapsed * 1000) / frames).toFixed(2)} ms a frame`,
        );
      }
    }
  } catch (error) {
    console.log(`  TRAPPED after ${frames} frames (${mb()} MiB): ${error.message}`);
    return;
  }
  const bytes = e.memory.buffer.byteLength;
  const verdict = bytes < 2 ** 30 ? 'under' : 'NOT under';
  console.log(
    `memory after ${frames} frames (${frames / (60 * framesPerSecond)} simulated min): ` +
      `${bytes} bytes = ${mb()} MiB, ${verdict} 1 GiB`,
  );
}

const fixed = (value, digits) => (Number.isFinite(value) ? value.toFixed(digits) : 'n/a');
const pad = (text, width) => String(text).padStart(width);

const engine = loadEngine();
const canStep = typeof engine.exports.lab_step === 'function';
if (!canStep) {
  console.log(`${wasmPath} does not export lab_step: the wasm figures are missing below`);
}
const measured = [];
for (let round = 0; round < rounds; round++) {
  const native = nativeFigures();
  const wasm = new Map();
  if (canStep) {
    for (const n of counts) {
      try {
        wasm.set(n, wasmFigures(engine, texts.get(n)));
      } catch (error) {
        if (round === 0) {
          console.log(`${n} bodies in wasm: ${error.message}`);
        }
      }
    }
  }
  measured.push({ native, wasm });
}
// The median over the rounds of one figure of `n` bodies.
const across = (n, figure) => median(measured.map((m) => figure(m, n) ?? NaN));
const wasm = measured[measured.length >> 1].wasm;

console.log(
  `balls in a box, frames per second: median of ${batches} batches of ${framesPerBatch} frames` +
    ` after ${warmUpFrames} frames of warm-up, median of ${rounds} rounds`,
);
console.log(
  `${pad('bodies', 6)} ${pad('sub-steps', 9)} ${pad('bare Box2D', 10)} ${pad('native', 8)}` +
    ` ${pad('ratio', 5)} ${pad('wasm', 8)} ${pad('ratio', 5)}`,
);
for (const n of counts) {
  const subSteps = measured[0].native.get(n).subSteps;
  const bare = across(n, (m) => m.native.get(n).bare);
  const nativeEngine = across(n, (m) => m.native.get(n).engine);
  const w = across(n, (m) => m.wasm.get(n)?.fps);
  const nativeRatio = across(n, (m) => m.native.get(n).bare / m.native.get(n).engine);
  const wasmRatio = across(n, (m) => m.native.get(n).bare / m.wasm.get(n)?.fps);
  console.log(
    `${pad(n, 6)} ${pad(subSteps, 9)} ${pad(fixed(bare, 0), 10)} ${pad(fixed(nativeEngine, 0), 8)}` +
      ` ${pad(fixed(nativeRatio, 2), 5)} ${pad(fixed(w, 0), 8)} ${pad(fixed(wasmRatio, 2), 5)}`,
  );
}
console.log("ratio: bare Box2D frames per second over the engine's, the same sub-steps and iterations");
for (const [n, target] of wasmTargets) {
  const ratio = across(n, (m) => m.native.get(n).bare / m.wasm.get(n)?.fps);
  const verdict = ratio <= target ? 'within' : 'NOT within';
  console.log(
    `step ratio, ${n} bodies: the wasm frame costs ${fixed(ratio, 2)}x bare native Box2D's` +
      ` (target ${target}x: ${verdict})`,
  );
}

if (wasm.has(100)) {
  const times = [...wasm.get(100).frameMs].sort((a, b) => a - b);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))];
  console.log(
    `100-body frame in wasm, one lab_step(1): median ${at(0.5).toFixed(3)} ms, ` +
      `99th percentile ${at(0.99).toFixed(3)} ms, slowest ${times[times.length - 1].toFixed(3)} ms` +
      ' (aim: under 4 ms)',
  );
  console.log(`memory: 100 bodies for ${memoryMinutes} simulated minutes in wasm`);
  memoryRun();
}
