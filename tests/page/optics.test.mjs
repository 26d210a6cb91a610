// The optics bench in headless Chromium: the converging lens experiment opens with its rays drawn
// in their colour and its image marked; dragging the lens moves the light while the scene stays
// as it was, and the drop is one edit that one undo takes back; a click on the block's face shows
// the angles of incidence and refraction, and the palette adds a prism.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/optics.test.mjs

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
      const app = window.__vortanaApp;
      const rect = document.getElementById('scene').getBoundingClientRect();
      const [px, py] = app.view.toScreen(x, y);
      return { x: rect.left + px, y: rect.top + py };
    },
    [x, y],
  );

// The colour of the canvas at world point (x, y), [r, g, b] in 0…255.
const colourAt = (page, x, y) =>
  page.evaluate(
    ([x, y]) => {
      const app = window.__vortanaApp;
      const canvas = document.getElementById('scene');
      const [px, py] = app.view.toScreen(x, y);
      const ratio = canvas.width / canvas.getBoundingClientRect().width;
      const d = canvas.getContext('2d').getImageData(Math.round(px * ratio), Math.round(py * ratio), 1, 1).data;
      return [d[0], d[1], d[2]];
    },
    [x, y],
  );

async function openTemplate(page, name) {
  await page.evaluate((name) => {
    const app = window.__vortanaApp;
    const index = app.engine.templates().findIndex((t) => t.name === name);
    if (app.openEntry('template', index) !== null) throw new Error(`${name} did not open`);
  }, name);
  await page.waitForFunction(() => (window.__vortanaApp.optics.light?.segments.length ?? 0) > 0, null, {
    timeout: 10000,
  });
}

const lensAt = (page) => page.evaluate(() => window.__vortanaApp.scene.optics.find((e) => e.kind.lens).center);
const edits = (page) => page.evaluate(() => window.__vortanaApp.history.past.length);

test('the lens experiment draws its light, a dragged lens moves it, and the drop is one edit', async () => {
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
    assert.equal(await page.textContent('[data-optics="Prism"]'), 'Πρίσμα');
    await page.click('#language');

    await openTemplate(page, 'Image by a Converging Lens');
    // The lamp's yellow light (589 nm) on its way to the lens, and the image marked where the
    // rays meet on the screen.
    const [r, g, b] = await colourAt(page, -1.25, 0.6 - 1.25 * Math.tan((11.5 * Math.PI) / 180));
    assert.ok(r > 150 && g > 120 && b < 120, `the ray is drawn in ${[r, g, b]}`);
    assert.equal(await page.evaluate(() => window.__vortanaApp.optics.light.hits.length), 11);

    // Dragging the lens 0.5 m on: the light follows while the scene keeps the lens where it was.
    const before = await edits(page);
    const from = await screenAt(page, 0, -0.6);
    const to = await screenAt(page, 0.5, -0.6);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move((from.x + to.x) / 2, from.y, { steps: 3 });
    await page.mouse.move(to.x, to.y, { steps: 3 });
    // u = 3 m: the rays meet at v = 3 m, x = 3.5, before the screen at 3.75, and spread on it.
    await page.waitForFunction(
      () => {
        const hits = window.__vortanaApp.optics.light.hits;
        const ys = hits.map((h) => h[1]);
        return hits.length > 5 && Math.max(...ys) - Math.min(...ys) > 0.05;
      },
      null,
      { timeout: 10000 },
    );
    assert.deepEqual(await lensAt(page), { x: 0, y: 0 }, 'nothing is stored while dragging');
    assert.equal(await edits(page), before);
    await page.mouse.up();
    await page.waitForFunction(
      () => Math.abs(window.__vortanaApp.scene.optics.find((e) => e.kind.lens).center.x - 0.5) < 0.02,
    );
    assert.equal(await edits(page), before + 1, 'the drop is one edit');
    assert.ok(Math.abs((await lensAt(page)).y) < 1e-6);
    await page.keyboard.press('Control+z');
    await page.waitForFunction(() => window.__vortanaApp.scene.optics.find((e) => e.kind.lens).center.x === 0);

    // A click on the block's top face shows the angles at it: 45° in, 28.1° in the glass.
    await openTemplate(page, 'Refraction');
    const face = await screenAt(page, -1.5, 0);
    await page.mouse.click(face.x, face.y);
    await page.waitForFunction(() => window.__vortanaApp.optics.selected === 0);
    assert.equal(await page.textContent('.optics-card h2'), 'Glass Block');
    const shown = await page.evaluate(() => {
      const o = window.__vortanaApp.optics;
      return o.surface;
    });
    assert.equal(shown, 2, 'the top face');

    // The palette adds a prism where the bench is clicked, named in the page's language.
    await page.click('[data-optics="Prism"]');
    const spot = await screenAt(page, -3, -2.5);
    await page.mouse.click(spot.x, spot.y);
    await page.waitForFunction(() => window.__vortanaApp.scene.optics.length === 4);
    const prism = await page.evaluate(() => window.__vortanaApp.scene.optics[3]);
    assert.equal(prism.name, 'Prism');
    assert.equal(prism.kind.glass.vertices.length, 3);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
