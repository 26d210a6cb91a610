// The gases in headless Chromium: a teacher opens "Boyle's Law" from its link, picks the box of
// gas, drags the lid down and types a height with a decimal comma; the run then draws the
// molecules in their colours, and the card shows the thermometer's reading, the speed histogram
// and the P–V graph; back at the start the palette adds boxes and Delete removes one.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/gases.test.mjs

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

// The box's inside in world metres with its lid where the frame (or the start) has it.
const boxOf = (page) =>
  page.evaluate(() => {
    const app = window.__vortanaApp;
    const box = app.gas.boxes[0];
    const lid = app.gas.frames[0]?.lid ?? box.startHeight;
    const left = box.cx - (box.width * box.scale) / 2;
    const bottom = box.cy - (box.startHeight * box.scale) / 2;
    return { left, right: left + box.width * box.scale, bottom, top: bottom + lid * box.scale, scale: box.scale };
  });

// How many pixels of the canvas inside the box are strongly coloured (a molecule's blue, green,
// yellow or red, not the grey of walls, lid and text).
const colouredPixels = (page, box) =>
  page.evaluate((box) => {
    const app = window.__vortanaApp;
    const canvas = document.getElementById('scene');
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    const [x0, y0] = app.view.toScreen(box.left, box.top);
    const [x1, y1] = app.view.toScreen(box.right, box.bottom);
    const g = canvas.getContext('2d');
    const w = Math.round((x1 - x0 - 12) * ratio);
    const h = Math.round((y1 - y0 - 12) * ratio);
    const data = g.getImageData(Math.round((x0 + 6) * ratio), Math.round((y0 + 6) * ratio), w, h).data;
    let coloured = 0;
    for (let i = 0; i < data.length; i += 4) {
      const r = data[i];
      const gr = data[i + 1];
      const b = data[i + 2];
      if (data[i + 3] > 200 && Math.max(r, gr, b) - Math.min(r, gr, b) > 120) coloured += 1;
    }
    return coloured;
  }, box);

// Whether a canvas of the card has ink on it.
const inked = (page, selector) =>
  page.evaluate((selector) => {
    const canvas = document.querySelector(selector);
    if (!canvas || canvas.closest('[hidden]')) return false;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let ink = 0;
    for (let i = 3; i < data.length; i += 4) if (data[i] > 0) ink += 1;
    return ink > 200;
  }, selector);

test("a teacher opens Boyle's law, sets the lid and watches the molecules and their speeds", async () => {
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
    await page.goto(`${server.url}index.html?template=${encodeURIComponent("Boyle's Law")}`);
    await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
    await page.evaluate(() => window.__vortanaApp.whenReady);
    // The page opens in Greek; the rest of the test reads it in English.
    assert.equal(await page.textContent('[data-gas="Gas"]'), 'Αέριο');
    await page.click('#language');
    assert.equal(await page.textContent('[data-gas="Gas"]'), 'Gas');
    await page.waitForFunction(() => window.__vortanaApp.gas.boxes.length === 1, null, { timeout: 10000 });

    // A click inside the box picks it: its card shows the box's settings.
    const box = await boxOf(page);
    const inside = await screenAt(page, (box.left + box.right) / 2, (box.bottom + box.top) / 2);
    await page.mouse.click(inside.x, inside.y);
    await page.waitForFunction(() => window.__vortanaApp.gas.selected === 0);
    await page.waitForSelector('.gas-fields [data-field="height"]', { timeout: 10000 });

    // The lid dragged from 12 nm down to about 8 nm: the height the held lid moves to.
    const lid = await screenAt(page, (box.left + box.right) / 2, box.top);
    const low = await screenAt(page, (box.left + box.right) / 2, box.bottom + 8 * box.scale);
    await page.mouse.move(lid.x, lid.y);
    await page.mouse.down();
    await page.mouse.move(lid.x, (lid.y + low.y) / 2, { steps: 4 });
    await page.mouse.move(low.x, low.y, { steps: 4 });
    await page.mouse.up();
    await page.waitForFunction(() => Math.abs(window.__vortanaApp.scene.gases[0].height - 8) < 0.2, null, {
      timeout: 10000,
    });
    // The card takes "9,5" as it takes "9.5", and refuses what is no number, changing nothing.
    await page.fill('.gas-fields [data-field="height"]', '9,5');
    await page.press('.gas-fields [data-field="height"]', 'Enter');
    await page.waitForFunction(() => window.__vortanaApp.scene.gases[0].height === 9.5, null, { timeout: 10000 });
    await page.fill('.gas-fields [data-field="count"]', 'many');
    await page.press('.gas-fields [data-field="count"]', 'Enter');
    await page.waitForFunction(
      () => document.querySelector('.gas-fields .inspector-message[data-field="count"]')?.textContent !== '',
    );
    assert.equal(await page.evaluate(() => window.__vortanaApp.scene.gases[0].count), 200);

    // Run: the molecules are drawn in their colours, the thermometer reads near 300 K, and the
    // card shows the histogram and the P–V graph.
    await page.click('#run');
    await page.waitForFunction(() => (window.__vortanaApp.gas.frames[0]?.x.length ?? 0) === 200, null, {
      timeout: 20000,
    });
    await page.waitForFunction(() => window.__vortanaApp.time > 2, null, { timeout: 60000 });
    assert.ok((await colouredPixels(page, await boxOf(page))) > 300, 'the molecules are drawn');
    await page.waitForFunction(
      () =>
        Number(document.querySelector('.gas-readings tr[data-reading="Volume V"] td')?.textContent.split(' ')[0]) < 119,
      null,
      { timeout: 30000 },
    );
    const temperature = Number(
      (await page.textContent('.gas-readings tr[data-reading="Temperature T"] td')).replace(',', '.').split(' ')[0],
    );
    assert.ok(Math.abs(temperature - 300) < 30, `the thermometer reads ${temperature} K`);
    assert.ok(await inked(page, '.gas-histogram'), 'the speed histogram is drawn');
    await page.waitForFunction(() => window.__vortanaApp.gas.card.pv.length > 3, null, { timeout: 30000 });
    assert.ok(await inked(page, '.gas-pv'), 'the P–V graph is drawn');

    // Back at the start the palette's "Gas" adds a box where the canvas is clicked, named in
    // the page's language apart from the others (the scene was built in Greek); Delete takes
    // the picked box away again.
    await page.click('#run');
    await page.click('#reset');
    await page.waitForFunction(() => window.__vortanaApp.canEdit);
    for (const [k, dx] of [
      [2, 2.5],
      [3, 4.5],
    ]) {
      await page.click('[data-gas="Gas"]');
      const free = await screenAt(page, box.right + dx, (box.bottom + box.top) / 2);
      await page.mouse.click(free.x, free.y);
      await page.waitForFunction((k) => window.__vortanaApp.scene.gases.length === k, k, { timeout: 10000 });
    }
    assert.deepEqual(await page.evaluate(() => window.__vortanaApp.scene.gases.map((g) => g.name)), [
      'Αέριο',
      'Gas',
      'Gas 2',
    ]);
    assert.equal(await page.evaluate(() => window.__vortanaApp.gas.selected), 2);
    await page.keyboard.press('Delete');
    await page.waitForFunction(() => window.__vortanaApp.scene.gases.length === 2, null, { timeout: 10000 });
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
