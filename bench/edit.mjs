// One edit request on a 200-body scene through the real module: lab_edit applies it to a copy
// of the document, installs the result (the world is built again) and answers the scene
// description. Prints the median and the worst of a move and of an add, against the 20 ms a
// drag on the canvas can afford.
// Usage: node bench/edit.mjs

import { performance } from 'node:perf_hooks';

import { loadEngine } from '../tests/node/engine.mjs';
import { worldScene } from './world_scene.mjs';

const bodies = 200;
const rounds = 40;
const aim_ms = 20;

const engine = loadEngine();
const { status, text } = engine.openScene(JSON.stringify(worldScene(bodies)));
if (status !== 0) {
  throw new Error(`the engine module does not open the scene (status ${status}): ${text}`);
}

function timed(request) {
  const json = JSON.stringify(request);
  const start = performance.now();
  const answer = engine.withText(json, (a, n) => engine.exports.lab_edit(a, n));
  const result = engine.result();
  const ms = performance.now() - start;
  if (answer !== 0) {
    throw new Error(`the edit ${json} is refused: ${result}`);
  }
  return ms;
}

function report(name, times) {
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[sorted.length >> 1];
  const worst = sorted[sorted.length - 1];
  console.log(
    `${name}: median ${median.toFixed(2)} ms, worst ${worst.toFixed(2)} ms ` +
      `(${((100 * median) / aim_ms).toFixed(0)} % of the ${aim_ms} ms aim)`,
  );
}

console.log(`one edit on a ${bodies}-body scene: edit, install and description (wasm, ${rounds} rounds)`);
// Warm-up: the first installs also pay for the module's memory growing and its compilation.
for (let i = 0; i < 20; i++) {
  timed({});
}
// The empty request is the install and the description alone: what every edit pays.
const empties = [];
for (let i = 0; i < rounds; i++) {
  empties.push(timed({}));
}
report('{} (install and description only)', empties);

// One ball goes to and fro between two free places beside the box of balls, so that every move
// meets the same scene: a body dropped into the pile would add the cost of the contacts the new
// world starts with, which is not the edit's.
const moves = [];
for (let i = 0; i < rounds; i++) {
  moves.push(timed({ move: { body: 100, x: 40 + (i % 2), y: 2 } }));
}
report('move', moves);

// Each add grows the scene by one; it is removed again (untimed) so that every add meets 200.
const adds = [];
for (let i = 0; i < rounds; i++) {
  adds.push(timed({ add: { name: `Added ${i}`, shape: 'box', width: 0.2, height: 0.2, x: -40, y: 2 } }));
  timed({ remove: bodies });
}
report('add', adds);
