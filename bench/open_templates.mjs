// Times lab_open_template in the real engine module for every built template (those that open
// with status 0): each template is opened five times and its fastest open kept, so that a busy
// machine shows less. Prints the median and the worst over the templates, naming the worst, and
// beside them what an open followed by lab_reset costs (the page asked for the description
// twice that way), as a ratio.
// Usage: node bench/open_templates.mjs   (VORTANA_WASM names another physics.wasm)

import { performance } from 'node:perf_hooks';

import { loadEngine, wasmPath } from '../tests/node/engine.mjs';

const repeats = 5;

const engine = loadEngine();
const e = engine.exports;
e.lab_templates();
const templates = JSON.parse(engine.result());

const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// The fastest of `repeats` runs of `open`, ms.
function fastest(open) {
  let best = Infinity;
  for (let i = 0; i < repeats; i++) {
    const start = performance.now();
    open();
    best = Math.min(best, performance.now() - start);
  }
  return best;
}

const opened = [];
for (const { index, name } of templates) {
  if (e.lab_open_template(index) !== 0) {
    continue;
  }
  const open = fastest(() => e.lab_open_template(index));
  const withReset = fastest(() => {
    e.lab_open_template(index);
    e.lab_reset();
  });
  opened.push({ name, open, withReset });
}

const worst = opened.reduce((a, b) => (b.open > a.open ? b : a));
const openMedian = median(opened.map((t) => t.open));
const resetMedian = median(opened.map((t) => t.withReset));
console.log(`lab_open_template, ${opened.length} of ${templates.length} templates open (${wasmPath})`);
console.log(`  median ${openMedian.toFixed(2)} ms, worst ${worst.open.toFixed(2)} ms (${worst.name})`);
console.log(
  `  open then lab_reset: median ${resetMedian.toFixed(2)} ms, ` +
    `${(resetMedian / openMedian).toFixed(2)}x the open alone`,
);
