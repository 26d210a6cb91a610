// The page's own frame in headless Chromium: 100 balls in a box, a few joined by springs and
// ropes, run in real time for a few seconds. Each display refresh the run loop steps the
// engine, reads the frame, the arrows and the instruments, and draws the canvas; the script
// times that whole callback and, inside it, the drawing, with performance.now in the page.
// Prints the mean and 95th percentile of both, the share spent drawing and the refresh rate
// achieved: as the page draws (the grid kept as a layer) and drawing the grid each frame, at
// one and at two device pixels a CSS pixel, and with every ball's fading path shown.
// Usage: node bench/page_frame.mjs [BUNDLE]   (VORTANA_WASM names another physics.wasm;
//        BUNDLE defaults to build/native/content/app.js)

import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle as defaultBundle, root, wasm } from '../tests/page/page_setup.mjs';
import { serve } from '../tests/page/static_server.mjs';
import { worldScene } from './world_scene.mjs';

const bundle = path.resolve(process.argv[2] ?? defaultBundle);
const warmUpMs = 1000;
const measureMs = 4000;

// 100 balls in a box; four pairs of neighbours on springs and four on ropes with a little
// slack, so that the connections' drawing is part of the frame.
function benchScene({ paths }) {
  const scene = worldScene(100);
  const ball = (i) => scene.bodies[i];
  const joint = (k, type, a, b, extra = {}) => ({
    anchorA: ball(a).transform.position,
    anchorB: ball(b).transform.position,
    bodyA: ball(a).id,
    bodyB: ball(b).id,
    id: `J0000000-0000-4000-8000-${String(k).padStart(12, '0')}`,
    name: `${type} ${k}`,
    type,
    ...extra,
  });
  const distance = (a, b) =>
    Math.hypot(
      ball(a).transform.position.x - ball(b).transform.position.x,
      ball(a).transform.position.y - ball(b).transform.position.y,
    );
  scene.joints = [
    ...[0, 22, 44, 66].map((a, k) => joint(k, 'spring', a, a + 1, { stiffness: 40 })),
    ...[11, 33, 55, 77].map((a, k) => joint(4 + k, 'rope', a, a + 10, { restLength: distance(a, a + 10) * 1.2 })),
  ];
  scene.viewSettings.showBodyPaths = paths;
  return JSON.stringify({ scene });
}

// In the page: every animation-frame callback is timed (the run loop's frame is one), and so
// is each drawing of the canvas inside it.
function instrument() {
  const record = { frames: [], draws: [], starts: [] };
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

async function measure(page, { cacheLayers }) {
  return page.evaluate(
    async ({ cacheLayers, warmUpMs, measureMs }) => {
      const record = globalThis.__frameRecord;
      const renderer = vortana.renderer;
      renderer.cacheLayers = cacheLayers;
      const draw = renderer.draw.bind(renderer);
      renderer.draw = (frame) => {
        const start = performance.now();
        draw(frame);
        if (record.on) record.draws.push(performance.now() - start);
      };
      document.getElementById('reset').click();
      document.getElementById('run').click();
      await new Promise((resolve) => setTimeout(resolve, warmUpMs));
      Object.assign(record, { on: true, frames: [], draws: [], starts: [] });
      await new Promise((resolve) => setTimeout(resolve, measureMs));
      record.on = false;
      document.getElementById('run').click();
      renderer.draw = draw;
      return { frames: record.frames, draws: record.draws, starts: record.starts, t: vortana.state.t };
    },
    { cacheLayers, warmUpMs, measureMs },
  );
}

function report(name, { frames, draws, starts, t }) {
  const intervals = starts.slice(1).map((s, i) => s - starts[i]);
  const share =
    draws.reduce((a, b) => a + b, 0) /
    Math.max(
      frames.reduce((a, b) => a + b, 0),
      1e-9,
    );
  const f = (x) => x.toFixed(2).padStart(6);
  console.log(
    `${name.padEnd(34)} frame ${f(mean(frames))} ms mean ${f(percentile(frames, 0.95))} ms p95 | ` +
      `drawing ${f(mean(draws))} ms mean ${f(percentile(draws, 0.95))} ms p95, ${(share * 100).toFixed(0).padStart(3)}% of the frame | ` +
      `${(1000 / mean(intervals)).toFixed(1)} refreshes/s, ${frames.length} frames, run reached t = ${t.toFixed(2)} s`,
  );
}

// Each page: the display's pixel ratio, whether every ball leaves a path, and the ways of
// drawing measured on it.
const pages = [
  {
    ratio: 1,
    paths: false,
    runs: [
      ['as the page draws (grid as a layer)', true],
      ['grid drawn each frame', false],
    ],
  },
  { ratio: 1, paths: true, runs: [['every ball leaving a fading path', true]] },
  {
    ratio: 2,
    paths: false,
    runs: [
      ['2 pixels a point, grid as a layer', true],
      ['2 pixels a point, grid each frame', false],
    ],
  },
];

const server = await serve({
  content: path.join(root, 'content'),
  bundle,
  wasm,
  katex: path.join(root, 'node_modules', 'katex', 'dist'),
});
const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
try {
  console.log(
    `page frame, 100 balls in a box with 4 springs and 4 ropes, ${measureMs / 1000} s at 1280×800 in headless Chromium`,
  );
  for (const { ratio, paths, runs } of pages) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: ratio });
    const page = await context.newPage();
    page.on('pageerror', (error) => console.error('page: ' + error.message));
    await page.addInitScript(instrument);
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => globalThis.vortana?.ready || globalThis.vortana?.error, null, { timeout: 30000 });
    const chooser = page.waitForEvent('filechooser');
    await page.click('#open');
    await (
      await chooser
    ).setFiles({ name: 'bench.psim', mimeType: 'application/json', buffer: Buffer.from(benchScene({ paths })) });
    await page.waitForFunction(() => vortana.description?.bodies?.length === 104);
    for (const [name, cacheLayers] of runs) report(name, await measure(page, { cacheLayers }));
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
