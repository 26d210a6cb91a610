// The gases' frame in the page, in headless Chromium: each gas experiment run in real time for a
// few seconds, then "Molecules in a Box" with 1000 and 5000 molecules (the box grown so that
// the gas is as thin). Each display refresh the run loop steps the engine and the views read
// the frame and draw; the script times that whole callback and, inside it, the gases' view
// (reading the frame's molecules and drawing them), with performance.now in the page. Prints
// the mean and 95th percentile of both, the refresh rate achieved and the ratio of the mean
// frame to the 16.7 ms of a 60 Hz display.
// Usage: node bench/gas_page.mjs [BUNDLE]   (VORTANA_WASM names another physics.wasm;
//        BUNDLE defaults to build/native/content/app.js)

import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle as defaultBundle, root, wasm } from '../tests/page/page_setup.mjs';
import { serve } from '../tests/page/static_server.mjs';

const bundle = path.resolve(process.argv[2] ?? defaultBundle);
const warmUpMs = 1000;
const measureMs = 4000;
const refreshMs = 1000 / 60;

const templates = ['Molecules in a Box', "Boyle's Law", "Charles' Law", "Gay-Lussac's Law", 'Adiabatic Compression'];

// In the page: every animation-frame callback is timed (the run loop's frame is one).
function instrument() {
  const record = { frames: [], gas: [], starts: [] };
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

const mean = (values) => values.reduce((a, b) => a + b, 0) / Math.max(values.length, 1);
const percentile = (values, p) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] ?? NaN;
};

async function measure(page) {
  return page.evaluate(
    async ({ warmUpMs, measureMs }) => {
      const record = globalThis.__frameRecord;
      const gas = window.__vortanaApp.gas;
      const update = gas.update.bind(gas);
      gas.update = (frame) => {
        const start = performance.now();
        update(frame);
        if (record.on) record.gas.push(performance.now() - start);
      };
      document.getElementById('run').click();
      await new Promise((resolve) => setTimeout(resolve, warmUpMs));
      Object.assign(record, { on: true, frames: [], gas: [], starts: [] });
      await new Promise((resolve) => setTimeout(resolve, measureMs));
      record.on = false;
      document.getElementById('run').click();
      gas.update = update;
      return { ...record, molecules: gas.frames[0]?.x.length ?? 0, t: window.__vortanaApp.time };
    },
    { warmUpMs, measureMs },
  );
}

function report(name, { frames, gas, starts, molecules, t }) {
  const intervals = starts.slice(1).map((s, i) => s - starts[i]);
  const f = (x) => x.toFixed(2).padStart(6);
  console.log(
    `${name.padEnd(34)} ${String(molecules).padStart(5)} molecules | frame ${f(mean(frames))} ms mean ` +
      `${f(percentile(frames, 0.95))} ms p95, ${(mean(frames) / refreshMs).toFixed(2)} of a 60 Hz refresh | ` +
      `gas view ${f(mean(gas))} ms mean ${f(percentile(gas, 0.95))} ms p95 | ` +
      `${(1000 / mean(intervals)).toFixed(1)} refreshes/s, run reached t = ${t.toFixed(2)} s`,
  );
}

async function open(browser, server, name) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error('page: ' + error.message));
  await page.addInitScript(instrument);
  await page.goto(`${server.url}index.html?template=${encodeURIComponent(name)}`);
  await page.waitForFunction(() => window.__vortanaApp?.ready || window.__vortanaApp?.error, null, { timeout: 30000 });
  await page.waitForFunction(() => window.__vortanaApp.gas?.boxes.length === 1, null, { timeout: 30000 });
  return { context, page };
}

const server = await serve({
  content: path.join(root, 'content'),
  bundle,
  wasm,
  katex: path.join(root, 'node_modules', 'katex', 'dist'),
});
const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
try {
  console.log(`gas page frame, ${measureMs / 1000} s of each at 1280×800 in headless Chromium`);
  for (const name of templates) {
    const { context, page } = await open(browser, server, name);
    report(name, await measure(page));
    await context.close();
  }
  for (const count of [1000, 5000]) {
    const { context, page } = await open(browser, server, 'Molecules in a Box');
    // The same gas, grown: the box's sides and the drawing scale by √(count / 200).
    const text = await page.evaluate(() => window.__vortanaApp.engine.sceneText());
    const scene = JSON.parse(text);
    const grow = Math.sqrt(count / scene.gases[0].count);
    Object.assign(scene.gases[0], {
      count,
      width: scene.gases[0].width * grow,
      startHeight: scene.gases[0].startHeight * grow,
      height: scene.gases[0].height * grow,
      drawScale: scene.gases[0].drawScale / grow,
    });
    const chooser = page.waitForEvent('filechooser');
    await page.click('#open');
    await (
      await chooser
    ).setFiles({ name: 'bench.psim', mimeType: 'application/json', buffer: Buffer.from(JSON.stringify({ scene })) });
    await page.waitForFunction((n) => window.__vortanaApp.gas.boxes[0]?.count === n, count, { timeout: 30000 });
    report(`Molecules in a Box, ${count}`, await measure(page));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
