// What a frame of the circuit laboratory costs in the engine module: a ladder of resistors with a
// capacitor on every tenth rung, fed by a battery, of about 10, 100 and 1000 parts. A frame of
// 1/120 s takes eight 1 ms steps, each one solve (more while diodes switch; there are none
// here). Prints the median milliseconds per frame with the frame of the same scene without a
// circuit taken off, and the ratio to the 1 ms a frame aims at for 100 parts.
// Usage: node bench/circuit.mjs

import { performance } from 'node:perf_hooks';

import { loadEngine } from '../tests/node/engine.mjs';

const frames = 240;
const target_ms = 1;

const at = (x, y) => ({ x, y });
const part = (id, kind, a, b) => ({ a, b, id, kind, name: id });

// A battery, then sections of a top resistor, a rung (a capacitor every tenth from the first, else a
// resistor) and a bottom wire: three parts a section.
function ladder(parts) {
  const circuit = [part('bat', { battery: { emf: 6, internalResistance: 0 } }, at(0, 0), at(0, 1))];
  for (let i = 0; circuit.length < parts; i++) {
    circuit.push(part(`t${i}`, { resistor: { resistance: 10 } }, at(i, 1), at(i + 1, 1)));
    const rung = i % 10 === 0 ? { capacitor: { capacitance: 0.01 } } : { resistor: { resistance: 100 } };
    circuit.push(part(`r${i}`, rung, at(i + 1, 1), at(i + 1, 0)));
    circuit.push(part(`w${i}`, { wire: {} }, at(i + 1, 0), at(i, 0)));
  }
  return circuit;
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// Median milliseconds of lab_step(1) over `frames` frames of a scene holding `circuit`.
function frameCost(circuit) {
  const engine = loadEngine();
  const e = engine.exports;
  if (e.lab_new_scene() !== 0) {
    throw new Error('the engine module makes no new scene');
  }
  const scene = JSON.parse(engine.sceneJson());
  scene.circuit = circuit;
  const { status, text } = engine.openScene(JSON.stringify(scene));
  if (status !== 0) {
    throw new Error(`the engine module does not open the circuit (status ${status}): ${text}`);
  }
  const costs = [];
  for (let i = 0; i < frames; i++) {
    const start = performance.now();
    e.lab_step(1);
    costs.push(performance.now() - start);
  }
  e.lab_frame();
  const frame = JSON.parse(engine.result());
  if (circuit.length > 0 && !(frame.circuit.current[0] > 0)) {
    throw new Error(`the battery of the ${circuit.length}-part ladder drives nothing`);
  }
  return median(costs);
}

const empty = frameCost([]);
console.log(`circuit frame (1/120 s, 8 solves), wasm, frame without a circuit ${empty.toFixed(4)} ms taken off`);
for (const parts of [10, 100, 1000]) {
  const cost = Math.max(frameCost(ladder(parts)) - empty, 0);
  const line = `  ${String(parts).padStart(4)} parts: ${cost.toFixed(4)} ms a frame`;
  console.log(parts === 100 ? `${line} (${(cost / target_ms).toFixed(3)} of the ${target_ms} ms aimed at)` : line);
}
