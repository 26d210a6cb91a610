// Measuring a run in headless Chromium: a ruler laid from a fixed point onto a falling ball
// follows the ball, reads its distance while the run goes on, is saved with the scene and is
// lifted by a click; a protractor is laid with a drag and a click; the strobe switch shows
// images of the ball.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/measuring.test.mjs

import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

// The page point over world point (x, y), m.
const screenAt = (page, x, y) =>
  page.evaluate(
    ([x, y]) => {
      const rect = document.getElementById('scene').getBoundingClientRect();
      const [px, py] = window.__vortanaApp.view.toScreen(x, y);
      return { x: rect.left + px, y: rect.top + py };
    },
    [x, y],
  );

async function dragWorld(page, from, to) {
  const a = await screenAt(page, from.x, from.y);
  const b = await screenAt(page, to.x, to.y);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move(b.x, b.y, { steps: 8 });
  await page.mouse.up();
}

async function clickWorld(page, x, y) {
  const p = await screenAt(page, x, y);
  await page.mouse.click(p.x, p.y);
}

const ball = (page) =>
  page.evaluate(() => {
    const s = window.__vortanaApp.engine.state().body(0);
    return { x: s.x, y: s.y };
  });

const measures = (page) => page.evaluate(() => window.__vortanaApp.engine.measures());

const within = (actual, expected, tolerance, what) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual}, expected ${expected} ± ${tolerance}`);

test('a ruler laid on a falling ball follows it and a protractor is laid by drag and click', async () => {
  const server = await serve({
    content: path.join(root, 'content'),
    bundle,
    wasm,
    katex: path.join(root, 'node_modules', 'katex', 'dist'),
  });
  const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
  const errors = [];
  try {
    const page = await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
    await page.evaluate(() => window.__vortanaApp.whenReady);
    // The palette's captions in Greek first, then in English.
    assert.equal(await page.textContent('[data-tool="ruler"]'), 'Χάρακας');
    await page.click('#language');
    assert.equal(await page.textContent('[data-tool="ruler"]'), 'Ruler');

    await page.click('#new');
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 0);
    await page.click('[data-tool="ball"]');
    await clickWorld(page, 0, 3);
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 1);

    // From a point of the scene to the ball's centre: the far end goes with the ball.
    await page.click('[data-tool="ruler"]');
    const start = await ball(page);
    await dragWorld(page, { x: 2, y: 0 }, start);
    await page.waitForFunction(() => window.__vortanaApp.engine.measures().rulers.length === 1);
    const [laid] = (await measures(page)).rulers;
    assert.deepEqual(laid.fixed, [false, true]);
    within(laid.length, Math.hypot(start.x - 2, start.y), 0.05, 'the ruler at the start');

    // During the run the reading is the ball's distance from the fixed end, frame after frame.
    await page.click('#run');
    for (const t of [0.2, 0.4]) {
      await page.waitForFunction((t) => window.__vortanaApp.state.t > t, t, { timeout: 60000 });
      const reading = await page.evaluate(() => {
        const app = window.__vortanaApp;
        const s = app.engine.state().body(0);
        const [ruler] = app.engine.measures().rulers;
        return { ruler, x: s.x, y: s.y };
      });
      within(reading.ruler.end[1], reading.y, 1e-4, `the ruler's end on the ball at ${t} s`);
      within(reading.ruler.length, Math.hypot(reading.x - 2, reading.y), 1e-4, `the ruler's length at ${t} s`);
    }
    await page.click('#run');
    await page.waitForFunction(() => !window.__vortanaApp.loop.running);
    const fallen = await ball(page);
    assert.ok(fallen.y < start.y - 0.1, `the ball fell to ${fallen.y}`);

    // A protractor during the paused run: a drag along the first arm, a click for the second.
    await page.click('[data-tool="protractor"]');
    await dragWorld(page, { x: 2, y: 0 }, { x: 3, y: 0 });
    assert.match(await page.textContent('#status'), /second arm/);
    await clickWorld(page, 2, 1);
    await page.waitForFunction(() => window.__vortanaApp.engine.measures().protractors.length === 1);
    within((await measures(page)).protractors[0].degrees, 90, 1, 'the right angle laid');

    // The strobe switch shows images of the ball that fell.
    await page.click('#view-menu');
    await page.check('[data-view="strobe"]');
    await page.waitForFunction(() => window.__vortanaApp.description.view.strobe === true);
    const images = await page.evaluate(() => window.__vortanaApp.engine.strobe(0, 0).length);
    assert.ok(images >= 3, `${images} strobe images`);

    // Both are stored with the scene; the ruler's end on the ball.
    const scene = JSON.parse(await page.evaluate(() => window.__vortanaApp.engine.sceneText()));
    assert.equal(scene.rulers.length, 1);
    assert.ok(scene.rulers[0].endBody && !scene.rulers[0].startBody);
    assert.equal(scene.protractors.length, 1);

    // A click on the ruler with its tool lifts it; the protractor stays.
    await page.click('[data-tool="ruler"]');
    const [ruler] = (await measures(page)).rulers;
    await clickWorld(page, (ruler.start[0] + ruler.end[0]) / 2, (ruler.start[1] + ruler.end[1]) / 2);
    await page.waitForFunction(() => window.__vortanaApp.engine.measures().rulers.length === 0);
    assert.equal((await measures(page)).protractors.length, 1);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
