// The liquids' frame in the page, in headless Chromium: tanks of water at each resolution, a
// tank of honey, jelly and sand, and a tap filling a tank, each built by edits, fitted to the
// canvas and run in real time for a few seconds. Each display refresh the run loop steps the
// engine and the views read the frame and draw; the script times that whole callback and,
// inside it, the liquids' view (reading the particles, splatting and shading the surface,
// drawing the taps), with performance.now in the page. Prints the particles, the mean and 95th
// percentile of both, the refresh rate achieved and the ratio of the mean frame to the 16.7 ms
// of a 60 Hz display; then, paused, the same frame drawn again and again, which is what the
// page's drawing costs without the engine's steps.
// Usage: node bench/liquid_page.mjs [BUNDLE]   (VORTANA_WASM names another physics.wasm;
//        BUNDLE defaults to build/native/content/app.js)

import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle as defaultBundle, root, wasm } from '../tests/page/page_setup.mjs';
import { serve } from '../tests/page/static_server.mjs';

const bundle = path.resolve(process.argv[2] ?? defaultBundle);
const warmUpMs = 1000;
const measureMs = 4000;
const refreshMs = 1000 / 60;
const redraws = 120;

// Each scene: a tank `width` × `height` m (floor and walls) with `liquids` (addLiquid requests)
// at `resolution`.
const scenes = [
  { name: 'Water tank 2.4 × 0.6 m, coarse', resolution: 'coarse', width: 2.4, height: 1, liquids: [['water', 0.6]] },
  { name: 'Water tank 2.4 × 0.6 m, normal', resolution: 'normal', width: 2.4, height: 1, liquids: [['water', 0.6]] },
  { name: 'Water tank 2.4 × 0.6 m, fine', resolution: 'fine', width: 2.4, height: 1, liquids: [['water', 0.6]] },
  { name: 'Water tank 4 × 1.3 m, fine', resolution: 'fine', width: 4, height: 1.6, liquids: [['water', 1.3]] },
  {
    name: 'Honey, jelly and sand, normal',
    resolution: 'normal',
    width: 3,
    height: 1.2,
    liquids: [
      ['honey', 0.4, -1.5, -0.5],
      ['jelly', 0.5, -0.3, 0.3],
      ['sand', 0.7, 0.5, 1.5],
    ],
  },
  {
    name: 'A tap filling a tank, normal',
    resolution: 'normal',
    width: 2.4,
    height: 1.2,
    liquids: [['water', 0.2]],
    tap: true,
  },
];

// In the page: every animation-frame callback is timed (the run loop's frame is one).
function instrument() {
  const record = { frames: [], liquid: [], starts: [] };
  globalThis.__frameRecord = record;
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    request((now) => {
      const start = performance.now();
      callback(now);
      if (record.on) {
        record.frames.push(performance.now() - start);
        record.starts.push(start);
      }
    });
}

// In the page: the scene built by edits, the view fitted to the tank.
function build({ resolution, width, height, liquids, tap }) {
  const app = window.__vortanaApp;
  const refusals = [];
  const edit = (request) => {
    const answer = app.edit(request);
    if (!answer.ok) refusals.push(answer.message);
  };
  const half = width / 2;
  edit({ add: { name: 'Floor', shape: 'box', x: 0, y: -0.05, width: width + 0.2, height: 0.1, fixed: true } });
  edit({ add: { name: 'Left', shape: 'box', x: -half - 0.05, y: height / 2, width: 0.1, height, fixed: true } });
  edit({ add: { name: 'Right', shape: 'box', x: half + 0.05, y: height / 2, width: 0.1, height, fixed: true } });
  edit({ liquidResolution: resolution });
  for (const [kind, depth, x0 = -half, x1 = half] of liquids)
    edit({ addLiquid: { kind, at: [x0, 0], to: [x1, depth] } });
  if (tap) edit({ addLiquid: { kind: 'tap', at: [-half / 2, height + 0.3] } });
  app.view.fit({ x0: -half - 0.1, y0: -0.1, x1: half + 0.1, y1: height + 0.4 });
  app.redraw();
  return refusals;
}

const mean = (values) => values.reduce((a, b) => a + b, 0) / Math.max(values.length, 1);
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] ?? NaN;
};

async function measure(page) {
  return page.evaluate(
    async ({ warmUpMs, measureMs, redraws }) => {
      const record = globalThis.__frameRecord;
      const view = window.__vortanaApp.liquids;
      const beneath = view.drawBeneath.bind(view);
      const update = view.update.bind(view);
      let spent = 0;
      view.drawBeneath = (g) => {
        const start = performance.now();
        beneath(g);
        spent = performance.now() - start;
      };
      view.update = (frame) => {
        const start = performance.now();
        update(frame);
        if (record.on) record.liquid.push(spent + performance.now() - start);
      };
      document.getElementById('run').click();
      await new Promise((resolve) => setTimeout(resolve, warmUpMs));
      Object.assign(record, { on: true, frames: [], liquid: [], starts: [] });
      await new Promise((resolve) => setTimeout(resolve, measureMs));
      record.on = false;
      document.getElementById('run').click();
      // Paused, the same frame drawn again and again: what the page's drawing costs without the
      // engine's steps.
      const drawn = { redraws: [], liquid: record.liquid };
      record.liquid = [];
      record.on = true;
      for (let k = 0; k < redraws; k++) {
        const start = performance.now();
        window.__vortanaApp.redraw();
        drawn.redraws.push(performance.now() - start);
      }
      record.on = false;
      [drawn.liquid, record.liquid] = [record.liquid, drawn.liquid];
      view.drawBeneath = beneath;
      view.update = update;
      return { ...record, drawn, particles: view.liquid.count, cells: view.drawn.cells, t: window.__vortanaApp.time };
    },
    { warmUpMs, measureMs, redraws },
  );
}

function report(name, { frames, liquid, starts, drawn, particles, cells, t }) {
  const intervals = starts.slice(1).map((s, i) => s - starts[i]);
  const f = (x) => x.toFixed(2).padStart(6);
  console.log(
    `${name.padEnd(32)} ${String(particles).padStart(5)} particles ${String(cells).padStart(6)} cells | ` +
      `frame ${f(mean(frames))} ms mean ${f(percentile(frames, 0.95))} ms p95, ` +
      `${(mean(frames) / refreshMs).toFixed(2)} of a 60 Hz refresh | ` +
      `liquid view ${f(mean(liquid))} ms mean ${f(percentile(liquid, 0.95))} ms p95 | ` +
      `${(1000 / mean(intervals)).toFixed(1)} refreshes/s, run reached t = ${t.toFixed(2)} s`,
  );
  console.log(
    `${''.padEnd(32)} paused redraw ${f(mean(drawn.redraws))} ms mean ${f(percentile(drawn.redraws, 0.95))} ms p95, ` +
      `${(mean(drawn.redraws) / refreshMs).toFixed(2)} of a 60 Hz refresh | ` +
      `liquid view ${f(mean(drawn.liquid))} ms mean ${f(percentile(drawn.liquid, 0.95))} ms p95`,
  );
}

const server = await serve({
  content: path.join(root, 'content'),
  bundle,
  wasm,
  katex: path.join(root, 'node_modules', 'katex', 'dist'),
});
const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
try {
  console.log(`liquid page frame, ${measureMs / 1000} s of each at 1280×800 in headless Chromium`);
  for (const scene of scenes) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    page.on('pageerror', (error) => console.error('page: ' + error.message));
    await page.addInitScript(instrument);
    await page.goto(`${server.url}index.html`);
    await page.waitForFunction(() => window.__vortanaApp?.ready || window.__vortanaApp?.error, null, {
      timeout: 30000,
    });
    const refusals = await page.evaluate(build, scene);
    if (refusals.length) console.error(`${scene.name}: ${refusals.join('; ')}`);
    report(scene.name, await measure(page));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
