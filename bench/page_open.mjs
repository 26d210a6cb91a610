// Opening a built-in experiment in headless Chromium, the way a teacher does: the Library
// button, then the experiment's entry. Each time is taken in the page with performance.now, from
// the click on the entry to the first frame of the new scene drawn on the canvas, and to the
// display refresh after it. Inside it, the engine's own open call (which builds the scene and
// its world and answers the description) is timed too, so the page's share shows.
// Prints each experiment's times, then the median and the worst over all of them.
// Usage: node bench/page_open.mjs [BUNDLE]   (VORTANA_WASM names another physics.wasm;
//        BUNDLE defaults to build/native/content/app.js)

import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle as defaultBundle, root, wasm } from '../tests/page/page_setup.mjs';
import { serve } from '../tests/page/static_server.mjs';

const bundle = path.resolve(process.argv[2] ?? defaultBundle);
// Experiments spread over the library (an experiment this engine refuses gives way to the next),
// each opened this many times after one opening to warm up; the best time of each counts.
const experiments = 8;
const rounds = 3;

// In the page: opens template `index` through the library dialog and answers the times, or
// null when the engine refuses the experiment (a laboratory this build lacks).
async function openThroughLibrary(index) {
  const app = window.__vortanaApp;
  const engine = app.engine;
  const open = engine.openTemplate.bind(engine);
  let engineMs = 0;
  engine.openTemplate = (i) => {
    const start = performance.now();
    const answer = open(i);
    engineMs = performance.now() - start;
    return answer;
  };
  try {
    document.getElementById('library').click();
    const entry = document.querySelector(`.library-item[data-kind="template"][data-index="${index}"]`);
    const message = document.querySelector('.library-message');
    const frames = app.frames;
    const start = performance.now();
    entry.click();
    for (let waited = 0; app.frames === frames && !message.textContent; waited++) {
      if (waited > 2000) throw new Error(`template ${index} never drew`);
      await new Promise((resolve) => setTimeout(resolve, 5));
    }
    if (app.frames === frames) {
      document.querySelector('.library-dialog').close();
      return null;
    }
    const drawnMs = app.lastFrameAt - start;
    const shownMs = (await new Promise(requestAnimationFrame)) - start;
    return { name: app.description.title, drawnMs, shownMs, engineMs };
  } finally {
    engine.openTemplate = open;
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const ms = (x) => `${x.toFixed(1).padStart(7)} ms`;

const server = await serve({
  content: path.join(root, 'content'),
  bundle,
  wasm,
  katex: path.join(root, 'node_modules', 'katex', 'dist'),
});
const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
try {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  await context.addInitScript(() => localStorage.setItem('vortana.language', 'en'));
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page: ' + error.message));
  await page.goto(server.url + 'index.html');
  await page.waitForFunction(() => window.__vortanaApp?.ready || globalThis.vortana?.error, null, { timeout: 30000 });
  const count = await page.evaluate(() => window.__vortanaApp.engine.templates().length);
  const chosen = Array.from({ length: Math.min(experiments, count) }, (_, k) =>
    Math.floor((k * count) / Math.min(experiments, count)),
  );
  console.log(
    `opening an experiment from the library, up to ${chosen.length} spread over ${count}, best of ${rounds} each, 1280×800 in headless Chromium`,
  );
  const rows = [];
  for (let index of chosen) {
    // An experiment of a laboratory this engine lacks is refused: the next one stands in.
    const last = Math.min(index + 10, count);
    while (index < last && (await page.evaluate(openThroughLibrary, index)) === null) index++;
    if (index === last) continue;
    const times = [];
    for (let r = 0; r < rounds; r++) times.push(await page.evaluate(openThroughLibrary, index));
    const best = times.reduce((a, b) => (b.drawnMs < a.drawnMs ? b : a));
    rows.push(best);
    console.log(
      `  ${best.name.padEnd(36)} drawn ${ms(best.drawnMs)}, shown ${ms(best.shownMs)}, ` +
        `engine's open ${ms(best.engineMs)} (${((best.engineMs / best.drawnMs) * 100).toFixed(0)}% of drawn)`,
    );
  }
  const drawn = rows.map((r) => r.drawnMs);
  const shown = rows.map((r) => r.shownMs);
  const engine = rows.map((r) => r.engineMs);
  console.log(
    `${rows.length} experiments: choice to first drawn frame: median ${ms(median(drawn))}, worst ${ms(Math.max(...drawn))} | ` +
      `to the display refresh after it: median ${ms(median(shown))}, worst ${ms(Math.max(...shown))} | ` +
      `engine's open call: median ${ms(median(engine))}, ${((median(engine) / median(drawn)) * 100).toFixed(0)}% of the median`,
  );
} finally {
  await browser.close();
  await server.close();
}
