// Meters and controls over the canvas in headless Chromium: at a projector's 1024 × 768 the boxes
// of a template neither cover a body nor each other, and a box dragged by its frame keeps its new
// place in the document.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/instruments.test.mjs

import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

// Every instrument box's rectangle in the layer, and whether a grid of points over it finds a
// body of the shown frame.
const boxes = (page) =>
  page.evaluate(() => {
    const app = window.__vortanaApp;
    const layer = document.getElementById('instruments').getBoundingClientRect();
    return [...document.querySelectorAll('.instrument')].map((node) => {
      const r = node.getBoundingClientRect();
      const box = { x: r.left - layer.left, y: r.top - layer.top, w: r.width, h: r.height };
      let onBody = false;
      for (let i = 0; i <= 6; i++)
        for (let j = 0; j <= 3; j++) {
          const point = app.view.toWorld(box.x + (box.w * i) / 6, box.y + (box.h * j) / 3);
          if (app.renderer.bodyAt(app.description, app.engine.state(), point) >= 0) onBody = true;
        }
      return { ...box, onBody, text: node.textContent.slice(0, 30) };
    });
  });

const overlap = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

test('instrument boxes stand clear of bodies and of each other, and keep where they are dragged', async () => {
  const server = await serve({
    content: path.join(root, 'content'),
    bundle,
    wasm,
    katex: path.join(root, 'node_modules', 'katex', 'dist'),
  });
  const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
  const errors = [];
  try {
    const page = await (await browser.newContext({ viewport: { width: 1024, height: 768 } })).newPage();
    page.on('pageerror', (error) => errors.push(String(error)));
    for (const name of ['Atwood Machine', 'Three-Body Problem', 'Ladder Against a Wall']) {
      await page.goto(server.url + 'index.html?template=' + encodeURIComponent(name));
      await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
      await page.evaluate(() => window.__vortanaApp.whenReady);
      await page.waitForFunction(() => document.querySelectorAll('.instrument').length > 0);
      const shown = await boxes(page);
      for (const [i, a] of shown.entries()) {
        assert.ok(!a.onBody, `${name}: “${a.text}” covers a body`);
        for (const b of shown.slice(i + 1)) assert.ok(!overlap(a, b), `${name}: “${a.text}” covers “${b.text}”`);
      }
    }

    // The first meter, dragged by its frame to the lower left, is stored there.
    const meter = page.locator('.instrument.meter').first();
    const from = await meter.boundingBox();
    const layer = await page.locator('#instruments').boundingBox();
    await page.mouse.move(from.x + 4, from.y + 4);
    await page.mouse.down();
    await page.mouse.move(layer.x + 40, layer.y + layer.height * 0.7, { steps: 6 });
    await page.mouse.up();
    const stored = await page.evaluate(() => JSON.parse(window.__vortanaApp.engine.sceneText()).meters[0].position);
    const after = await meter.boundingBox();
    assert.ok(Math.abs(stored.x - (after.x - layer.x) / layer.width) < 0.01, `stored x ${stored.x}`);
    assert.ok(Math.abs(stored.y - (after.y - layer.y) / layer.height) < 0.01, `stored y ${stored.y}`);
    assert.ok(stored.y > 0.5, 'the meter went down');
    assert.ok(await page.evaluate(() => window.__vortanaApp.hasChanges), 'the move is a change to save');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
