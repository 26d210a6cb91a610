// Times lab_run_checks in the real engine module: a check without a time in a scene without a
// stop condition or a maximum duration makes the longest hidden run, 600 simulated seconds.
// Prints, for one ball on a floor, one ball in a box and 20 balls in a box (sleeping off, so
// the bodies cost the solver all along), the wall time of the call and its ratio to the
// simulated time (the median of three runs; one for the 20 balls), and the module's memory.
// Usage: node bench/checks.mjs   (VORTANA_WASM names another physics.wasm)

import { performance } from 'node:perf_hooks';

import { loadEngine, wasmPath } from '../tests/node/engine.mjs';
import { worldScene } from './world_scene.mjs';

const simulatedSeconds = 600;

// One ball thrown inside the box; of the box only the floor is kept.
function ballOnFloor() {
  const scene = worldScene(1);
  scene.bodies = scene.bodies.filter((b) => b.name === 'Ball 1' || b.name === 'Floor');
  return scene;
}

const scenes = [
  { name: '1 ball on a floor', scene: ballOnFloor(), runs: 3, aim: ' (aim: under 2 s)' },
  { name: '1 ball in a box', scene: worldScene(1), runs: 3, aim: '' },
  { name: '20 balls in a box', scene: worldScene(20), runs: 1, aim: '' },
];

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

function withChecks(scene) {
  scene.checks = [
    { expected: 0, formula: '[Ball 1].y', tolerance: 100 },
    { expected: 0, formula: '[Ball 1].vx', time: 300, tolerance: 100 },
  ];
  delete scene.worldSettings.stopCondition;
  delete scene.worldSettings.maxDuration;
  return JSON.stringify(scene);
}

const engine = loadEngine();
if (typeof engine.exports.lab_run_checks !== 'function') {
  console.log(`${wasmPath} does not export lab_run_checks`);
  process.exit(1);
}

console.log(`lab_run_checks, ${simulatedSeconds} s hidden run (${wasmPath})`);
for (const { name, scene, runs, aim } of scenes) {
  const { status, text } = engine.openScene(withChecks(scene));
  if (status !== 0) {
    throw new Error(`the module does not open the scene (status ${status}): ${text}`);
  }
  const seconds = [];
  let rows;
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    engine.exports.lab_run_checks();
    seconds.push((performance.now() - start) / 1000);
    rows = JSON.parse(engine.result());
  }
  if (!Array.isArray(rows) || Math.abs(rows[0].time - simulatedSeconds) > 0.01) {
    throw new Error(`the hidden run did not last ${simulatedSeconds} s: ${JSON.stringify(rows)}`);
  }
  const wall = median(seconds);
  console.log(
    `${name.padEnd(18)} ${wall.toFixed(3)} s, ` +
      `${(wall / simulatedSeconds).toFixed(5)} s per simulated second${aim}`,
  );
}
const mib = (engine.exports.memory.buffer.byteLength / 2 ** 20).toFixed(1);
console.log(`module memory after the runs: ${mib} MiB`);
