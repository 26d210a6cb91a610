// What the particle liquid costs in the engine module: a tank of water filled at each
// resolution (coarse, normal, fine) up to about the particle limit's fifth, stepped for two
// seconds of run. Prints the particles updated per second of wall time (particles × liquid steps
// over the time lab_step took) and the median milliseconds of a display frame of 1/120 s, with
// the ratio to the 16.7 ms a 60 Hz page has for a frame.
// Then each fluid experiment of the library the same way.
// Usage: node bench/liquids.mjs

import { performance } from 'node:perf_hooks';

import { loadEngine } from '../tests/node/engine.mjs';

const frames = 240;
const frame_budget_ms = 1000 / 60;

const resolutions = [
  { name: 'coarse', spacing: 0.05, step: 1 / 240, limit: 3500 },
  { name: 'normal', spacing: 0.035, step: 1 / 360, limit: 7143 },
  { name: 'fine', spacing: 0.025, step: 1 / 480, limit: 14000 },
];

const box = (id, x, y, width, height) => ({ id, x, y, width, height });

// A static rectangle body in the document's own form, copied from a new scene's defaults.
function wall(template, { id, x, y, width, height }) {
  return {
    ...template,
    id,
    name: id,
    shape: { height, type: 'rectangle', width },
    transform: { angle: 0, position: { x, y } },
    type: 0,
  };
}

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

function run(resolution, bodyTemplate) {
  const engine = loadEngine();
  const e = engine.exports;
  if (e.lab_new_scene() !== 0) {
    throw new Error('the engine module makes no new scene');
  }
  const scene = JSON.parse(engine.sceneJson());
  // About a fifth of the limit: the area that holds limit/5 particles at the spacing.
  const area = (resolution.limit / 5) * resolution.spacing ** 2;
  const width = 2;
  const height = area / width;
  scene.bodies = [
    box('Floor', 0, -0.05, width + 0.4, 0.1),
    box('Left', -width / 2 - 0.05, height, 0.1, 2 * height + 0.2),
    box('Right', width / 2 + 0.05, height, 0.1, 2 * height + 0.2),
  ].map((b) => wall(bodyTemplate, b));
  scene.liquids = [
    {
      angle: 0,
      center: { x: 0, y: height / 2 + 0.01 },
      form: 'block',
      height,
      id: 'W',
      isOn: true,
      material: 'water',
      name: 'Water',
      speed: 0,
      width,
    },
  ];
  scene.liquidResolution = resolution.name;
  const { status, text } = engine.openScene(JSON.stringify(scene));
  if (status !== 0) {
    throw new Error(`the engine module does not open the tank (status ${status}): ${text}`);
  }
  const costs = [];
  let updated = 0;
  let total = 0;
  for (let i = 0; i < frames; i++) {
    const n = e.lab_liquid();
    const start = performance.now();
    e.lab_step(1);
    const took = performance.now() - start;
    costs.push(took);
    total += took;
    updated += n * (1 / 120 / resolution.step);
  }
  const left = e.lab_liquid();
  return { particles: left, perSecond: updated / (total / 1000), frame: median(costs) };
}

const template = (() => {
  // A body in the document's form: the new-scene body an edit makes, read back.
  const engine = loadEngine();
  engine.exports.lab_new_scene();
  const request = JSON.stringify({ add: { name: 'Wall', shape: 'box', x: 0, y: 0 } });
  const status = engine.withText(request, (a, n) => engine.exports.lab_edit(a, n));
  const scene = JSON.parse(engine.sceneJson());
  if (status !== 0 || scene.bodies.length === 0) {
    throw new Error(`no body to copy: ${engine.result()}`);
  }
  return scene.bodies[0];
})();

console.log(`particle liquid, wasm, water in a tank, ${frames} frames of 1/120 s`);
for (const resolution of resolutions) {
  const { particles, perSecond, frame } = run(resolution, template);
  console.log(
    `  ${resolution.name.padEnd(6)} ${String(particles).padStart(5)} particles: ` +
      `${(perSecond / 1e6).toFixed(2)} million particle updates a second, ` +
      `${frame.toFixed(2)} ms a frame (${(frame / frame_budget_ms).toFixed(3)} of ${frame_budget_ms.toFixed(1)} ms)`,
  );
}

// The fluid experiments of the library as a class opens them: the median cost of a 1/120 s
// frame over their first two seconds, with the particles they hold by then.
const library = loadEngine();
library.exports.lab_templates();
const fluids = JSON.parse(library.result())
  .map((entry, index) => ({ ...entry, index }))
  .filter((entry) => entry.topic === 'Fluids');
console.log(`the fluid experiments, wasm, ${frames} frames of 1/120 s`);
for (const entry of fluids) {
  const engine = loadEngine();
  if (engine.exports.lab_open_template(entry.index) !== 0) {
    throw new Error(`${entry.name} does not open: ${engine.result()}`);
  }
  const costs = [];
  for (let i = 0; i < frames; i++) {
    const start = performance.now();
    engine.exports.lab_step(1);
    costs.push(performance.now() - start);
  }
  const frame = median(costs);
  console.log(
    `  ${entry.name.padEnd(30)} ${String(engine.exports.lab_liquid()).padStart(5)} particles: ` +
      `${frame.toFixed(2)} ms a frame (${(frame / frame_budget_ms).toFixed(3)} of ${frame_budget_ms.toFixed(1)} ms)`,
  );
}
