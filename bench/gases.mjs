// What the gas laboratory costs in the engine module. First the molecule updates per second at
// 200, 1000 and 5000 molecules: one container at 300 K of 28 u molecules, as crowded as the
// default box (0.8 nm² a molecule), run at 200 ps a second so that a 1/120 s frame takes some
// 167 steps of 0.01 ps (the step such a gas takes); the frame of the same scene without a gas is
// taken off. Then the cost of a frame as the page has it (the step and the lab_frame text) at
// the sizes a lesson's box has: 100, 150 (the default container) and 300 molecules at the
// default 20 ps a second.
// Usage: node bench/gases.mjs

import { performance } from 'node:perf_hooks';

import { loadEngine } from '../tests/node/engine.mjs';

const frames = 60;
const step_ps = 0.01;

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

function container(count, timeScale) {
  const side = Math.sqrt(count / 150);
  return {
    center: { x: 0, y: 0 },
    count,
    drawScale: 0.35,
    height: 12 * side,
    id: 'G',
    lid: 'Held',
    molecularMass: 28,
    name: 'Gas',
    outsidePressure: 5000,
    pistonMass: 3000,
    startHeight: 12 * side,
    startTemperature: 300,
    timeScale,
    wallTemperature: 300,
    walls: 'Insulated',
    width: 10 * side,
  };
}

// Median milliseconds of one frame (lab_step(1), and lab_frame when `withFrame`) of a scene
// holding `gases`.
function frameCost(gases, withFrame) {
  const engine = loadEngine();
  const e = engine.exports;
  if (e.lab_new_scene() !== 0) {
    throw new Error('the engine module makes no new scene');
  }
  const scene = JSON.parse(engine.sceneJson());
  scene.gases = gases;
  const { status, text } = engine.openScene(JSON.stringify(scene));
  if (status !== 0) {
    throw new Error(`the engine module does not open the gas (status ${status}): ${text}`);
  }
  // The module's code is first compiled quickly and later optimised: warm it up before timing.
  const warm = performance.now();
  for (let i = 0; i < frames && performance.now() - warm < 1500; i++) {
    e.lab_step(1);
  }
  const costs = [];
  for (let i = 0; i < frames; i++) {
    const start = performance.now();
    e.lab_step(1);
    if (withFrame) {
      e.lab_frame();
    }
    costs.push(performance.now() - start);
  }
  e.lab_frame();
  const frame = JSON.parse(engine.result());
  if (gases.length > 0 && !(frame.gases[0].pressure > 0)) {
    throw new Error(`the ${gases[0].count}-molecule gas presses on nothing`);
  }
  return median(costs);
}

const empty = frameCost([], false);
const timeScale = 200;
const steps = timeScale / 120 / step_ps;
console.log(
  `gas molecule updates, wasm, ${steps.toFixed(0)} steps a frame, frame without a gas ${empty.toFixed(4)} ms taken off`,
);
for (const count of [200, 1000, 5000]) {
  const cost = Math.max(frameCost([container(count, timeScale)], false) - empty, 1e-6);
  const rate = (count * steps) / (cost / 1000);
  console.log(
    `  ${String(count).padStart(5)} molecules: ${(rate / 1e6).toFixed(2)} million updates a second (${cost.toFixed(3)} ms a frame)`,
  );
}
const emptyFrame = frameCost([], true);
console.log(
  `gas frame as the page has it (step and lab_frame), 20 ps a second, frame without a gas ${emptyFrame.toFixed(4)} ms taken off`,
);
for (const count of [100, 150, 300]) {
  const cost = Math.max(frameCost([container(count, 20)], true) - emptyFrame, 0);
  console.log(
    `  ${String(count).padStart(5)} molecules: ${cost.toFixed(4)} ms a frame (${(cost / (1000 / 60)).toFixed(3)} of a 60 Hz frame)`,
  );
}
