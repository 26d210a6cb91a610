// Times comparing runs in the real engine module: a sweep of 30 runs of a 600-frame scene (a
// ball thrown over a floor, 5 s each) in one worker and in as many workers as the machine has
// cores, each worker with an engine module of its own as the page's are, with the speed-up; and
// a fit of each non-linear kind through 40 000 points.
// Usage: node bench/comparison.mjs   (VORTANA_WASM names another physics.wasm)

import { Worker, isMainThread, parentPort, workerData } from 'node:worker_threads';
import { availableParallelism } from 'node:os';
import { performance } from 'node:perf_hooks';
import { fileURLToPath } from 'node:url';

import { loadEngine, fixture, wasmPath } from '../tests/node/engine.mjs';

const runs = 30;
const frames = 600;

function scene() {
  const s = JSON.parse(fixture('two-bodies.psim'));
  s.bodies[1].velocity = { x: 4, y: 6 };
  delete s.worldSettings.stopCondition;
  return JSON.stringify(s);
}

const request = (value) =>
  JSON.stringify({
    parameter: { kind: 'angle', body: 1 },
    value,
    body: 1,
    quantity: 'Pos X',
    statistic: 'maximum',
    duration: frames / 120,
  });

function sweepRuns(values) {
  const engine = loadEngine();
  if (engine.openScene(scene()).status !== 0) throw new Error('the scene does not open');
  return values.map((v) => engine.withText(request(v), (a, n) => engine.exports.lab_sweep_run(a, n)));
}

if (!isMainThread) {
  parentPort.postMessage(sweepRuns(workerData));
} else {
  const values = Array.from({ length: runs }, (_, k) => 10 + (70 * k) / (runs - 1));
  const inWorkers = async (count) => {
    const started = performance.now();
    const shares = Array.from({ length: count }, (_, w) => values.filter((_, k) => k % count === w));
    await Promise.all(
      shares.map(
        (share) =>
          new Promise((resolve, reject) => {
            const worker = new Worker(fileURLToPath(import.meta.url), { workerData: share });
            worker.once('message', resolve);
            worker.once('error', reject);
          }),
      ),
    );
    return (performance.now() - started) / 1000;
  };
  const cores = Math.min(availableParallelism(), runs);
  console.log(`sweep of ${runs} runs of ${frames} frames (${wasmPath})`);
  const one = await inWorkers(1);
  console.log(`  1 worker:   ${one.toFixed(2)} s (${((one / runs) * 1000).toFixed(0)} ms a run)`);
  const all = await inWorkers(cores);
  console.log(`  ${cores} workers: ${all.toFixed(2)} s, speed-up ${(one / all).toFixed(2)}×`);

  const engine = loadEngine();
  const e = engine.exports;
  const n = 40000;
  const address = e.lab_alloc(n * 16);
  const xy = new Float64Array(e.memory.buffer, address, n * 2);
  for (let i = 0; i < n; i++) {
    const x = (i * 20) / n;
    xy[2 * i] = x;
    xy[2 * i + 1] = 2 * Math.exp(-0.2 * x) * Math.sin(3 * x + 1) + 0.01 * Math.sin(97 * x);
  }
  console.log(`lab_fit through ${n} points`);
  for (const [kind, name] of [
    [2, 'parabola'],
    [3, 'sine'],
    [4, 'damped oscillation'],
    [5, 'exponential'],
  ]) {
    const started = performance.now();
    const count = e.lab_fit(kind, address, n, 0, 0, 0);
    const ms = performance.now() - started;
    console.log(`  ${name}: ${ms.toFixed(1)} ms${count ? '' : ' (no fit)'}`);
  }
  e.lab_free(address);
}
