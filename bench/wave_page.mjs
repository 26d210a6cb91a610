// The page's cost of a ripple tank in headless Chromium: the templates' tank (8 m × 5 m, 200 ×
// 125 cells) run in real time for a few seconds. Each display refresh the run loop steps the
// engine and draws; the script times the whole callback, the reading of the tank's heights from
// the module (lab_tank), and the waves' drawing (painting the colour map and putting it on the
// canvas). Prints the mean and 95th percentile of each, the share of the 16.7 ms a frame has at
// 60 refreshes a second, and the refresh rate achieved, at one and at two device pixels a CSS
// pixel.
// Usage: node bench/wave_page.mjs [BUNDLE]   (VORTANA_WASM names another physics.wasm;
//        BUNDLE defaults to build/native/content/app.js)

import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle as defaultBundle, root, wasm } from '../tests/page/page_setup.mjs';
import { serve } from '../tests/page/static_server.mjs';

const bundle = path.resolve(process.argv[2] ?? defaultBundle);
const warmUpMs = 1000;
const measureMs = 4000;
const frameBudgetMs = 1000 / 60;
const templates = ['Interference of Two Sources', 'Double Slit'];

// In the page: every animation-frame callback is timed (the run loop's frame is one).
function instrument() {
  const record = { frames: [], starts: [], reads: [], draws: [] };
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

function measure(page) {
  return page.evaluate(
    async ({ warmUpMs, measureMs }) => {
      const record = globalThis.__frameRecord;
      const waves = vortana.waves;
      const engine = vortana.engine;
      const timed = (target, name, into) => {
        const original = target[name].bind(target);
        target[name] = (...args) => {
          const start = performance.now();
          const answer = original(...args);
          if (record.on) record[into].push(performance.now() - start);
          return answer;
        };
        return () => {
          target[name] = original;
        };
      };
      const undoRead = timed(engine, 'tank', 'reads');
      const undoDraw = timed(waves, 'draw', 'draws');
      document.getElementById('reset').click();
      document.getElementById('run').click();
      await new Promise((resolve) => setTimeout(resolve, warmUpMs));
      Object.assign(record, { on: true, frames: [], starts: [], reads: [], draws: [] });
      await new Promise((resolve) => setTimeout(resolve, measureMs));
      record.on = false;
      document.getElementById('run').click();
      undoRead();
      undoDraw();
      const tank = waves.objects.find((o) => o.kind === 'tank');
      const grid = vortana.description.lab?.tanks?.[String(tank.index)];
      return { ...record, t: vortana.state.t, cells: grid ? grid.columns * grid.rows : 0 };
    },
    { warmUpMs, measureMs },
  );
}

const mean = (values) => values.reduce((a, b) => a + b, 0) / Math.max(values.length, 1);
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] ?? NaN;
};

function report(name, { frames, starts, reads, draws, t, cells }) {
  const intervals = starts.slice(1).map((s, i) => s - starts[i]);
  const f = (x) => x.toFixed(2).padStart(6);
  // The drawing includes the read: the view asks for the heights while it draws.
  const paint = draws.map((d, i) => d - (reads[i] ?? 0));
  console.log(
    `${name.padEnd(44)} ${String(cells).padStart(6)} cells | frame ${f(mean(frames))} ms mean ${f(percentile(frames, 0.95))} ms p95 | ` +
      `lab_tank read ${f(mean(reads))} ms | tank drawn ${f(mean(paint))} ms mean ${f(percentile(paint, 0.95))} ms p95, ` +
      `${((mean(paint) / frameBudgetMs) * 100).toFixed(0).padStart(3)}% of a 60/s frame | ` +
      `${(1000 / mean(intervals)).toFixed(1)} refreshes/s, run reached t = ${t.toFixed(2)} s`,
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
  console.log(`page frame of a ripple tank, ${measureMs / 1000} s at 1280×800 in headless Chromium`);
  for (const ratio of [1, 2]) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: ratio });
    const page = await context.newPage();
    page.on('pageerror', (error) => console.error('page: ' + error.message));
    await page.addInitScript(instrument);
    for (const name of templates) {
      await page.goto(server.url + 'index.html?template=' + encodeURIComponent(name));
      await page.waitForFunction(() => globalThis.vortana?.ready || globalThis.vortana?.error, null, {
        timeout: 30000,
      });
      report(`${name}, ${ratio} pixel${ratio > 1 ? 's' : ''} a point`, await measure(page));
    }
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
