// The liquids in headless Chromium: a tank of water with a closed tap over it, built by edits,
// takes its tap's speed and a coarser liquid from the card, runs and its water is drawn as a
// surface where it lies and nowhere above it; a click on the tap opens it during the run and the
// liquid grows; the probe reads a larger pressure deeper in
// the water; back at the start the palette's water tool draws a block by dragging.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/liquids.test.mjs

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

// How many pixels of the canvas in the world box [x0, x1] × [y0, y1] are the water's blue (blue
// well above red and green), as a fraction of the box's pixels.
const blueShare = (page, [x0, y0, x1, y1]) =>
  page.evaluate(
    ([x0, y0, x1, y1]) => {
      const app = window.__vortanaApp;
      const canvas = document.getElementById('scene');
      const ratio = canvas.width / canvas.getBoundingClientRect().width;
      const [a, b] = app.view.toScreen(x0, y1);
      const [c, d] = app.view.toScreen(x1, y0);
      const w = Math.max(Math.round((c - a) * ratio), 1);
      const h = Math.max(Math.round((d - b) * ratio), 1);
      const data = canvas.getContext('2d').getImageData(Math.round(a * ratio), Math.round(b * ratio), w, h).data;
      let blue = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i + 2] - Math.max(data[i], data[i + 1]) > 40) blue += 1;
      return blue / (w * h);
    },
    [x0, y0, x1, y1],
  );

// The tank: a floor and two walls, 2 m of water 0.5 m deep, a closed tap over its middle.
function buildTank() {
  const app = window.__vortanaApp;
  const refusals = [];
  const edit = (request) => {
    const answer = app.edit(request);
    if (!answer.ok) refusals.push(answer.message);
  };
  edit({ add: { name: 'Floor', shape: 'box', x: 0, y: -0.05, width: 2.4, height: 0.1, fixed: true } });
  edit({ add: { name: 'Left', shape: 'box', x: -1.15, y: 0.55, width: 0.1, height: 1.3, fixed: true } });
  edit({ add: { name: 'Right', shape: 'box', x: 1.15, y: 0.55, width: 0.1, height: 1.3, fixed: true } });
  edit({ addLiquid: { kind: 'water', at: [-1.1, 0], to: [1.1, 0.5] } });
  edit({ addLiquid: { kind: 'tap', at: [0, 1.5] } });
  const tap = app.scene.liquids[1];
  edit({ replaceObject: { kind: 'liquid', index: 1, object: JSON.stringify({ ...tap, isOn: false }) } });
  app.view.fit({ x0: -1.3, y0: -0.2, x1: 1.3, y1: 1.7 });
  app.redraw();
  return refusals;
}

test('a tank of water is drawn as a surface, a tap pours when clicked, the probe reads ρgh', async () => {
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
    await page.goto(`${server.url}index.html`);
    await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
    await page.evaluate(() => window.__vortanaApp.whenReady);
    // The palette's group is in Greek, as the page opens.
    assert.equal(await page.textContent('[data-liquid="water"]'), 'Νερό');
    assert.deepEqual(await page.evaluate(buildTank), []);
    await page.waitForFunction(() => window.__vortanaApp.liquids.liquid.count > 500, null, { timeout: 10000 });

    // At the start a click on the tap picks it: its card shows its settings.
    const tap = await screenAt(page, -0.1, 1.5);
    await page.mouse.click(tap.x, tap.y);
    await page.waitForFunction(() => window.__vortanaApp.liquids.selected === 1);
    await page.waitForSelector('.liquid-fields [data-field="speed"]');
    // Each change in the card is one edit: the tap's speed typed with a decimal comma, and the
    // liquid made coarse, whose block of 2.2 × 0.5 m then holds 44 × 10 particles.
    await page.fill('.liquid-fields [data-field="speed"]', '2,5');
    await page.press('.liquid-fields [data-field="speed"]', 'Enter');
    await page.waitForFunction(() => window.__vortanaApp.scene.liquids[1].speed === 2.5, null, { timeout: 10000 });
    await page.selectOption('.liquid-card [data-field="resolution"]', 'coarse');
    await page.waitForFunction(() => window.__vortanaApp.scene.liquidResolution === 'coarse', null, { timeout: 10000 });
    await page.waitForFunction(() => window.__vortanaApp.liquids.liquid.count === 440, null, { timeout: 10000 });

    // Run: the water settles as a surface in the tank; above it and outside the tank is clear.
    await page.click('#run');
    await page.waitForFunction(() => window.__vortanaApp.time > 1, null, { timeout: 60000 });
    const count = await page.evaluate(() => window.__vortanaApp.liquids.liquid.count);
    assert.ok((await blueShare(page, [-0.9, 0.08, 0.9, 0.36])) > 0.9, 'the water is drawn where it lies');
    assert.ok((await blueShare(page, [-0.9, 0.75, 0.9, 1.2])) < 0.01, 'nothing is drawn above it');
    assert.ok((await blueShare(page, [1.3, 0.05, 1.7, 0.4])) < 0.01, 'nothing is drawn outside the tank');

    // The closed tap pours nothing; a click on it opens it and the liquid grows.
    assert.equal(await page.evaluate(() => window.__vortanaApp.liquids.liquid.flags[1]), false);
    await page.waitForFunction((n) => window.__vortanaApp.liquids.liquid.count === n, count);
    await page.mouse.click(tap.x, tap.y);
    await page.waitForFunction(() => window.__vortanaApp.liquids.liquid.flags[1] === true, null, { timeout: 10000 });
    await page.waitForFunction((n) => window.__vortanaApp.liquids.liquid.count > n + 40, count, { timeout: 30000 });
    assert.ok(await page.evaluate(() => window.__vortanaApp.liquids.drawn.streams === 1), 'its stream is drawn');
    // The card's button closes it again.
    await page.click('.liquid-tap');
    await page.waitForFunction(() => window.__vortanaApp.liquids.liquid.flags[1] === false, null, { timeout: 10000 });

    // Paused, the probe dropped in the water reads its pressure in kPa, larger deeper down by
    // ρ·g times the distance between the two points.
    await page.click('#run');
    await page.click('[data-field="probe"]');
    const reading = async (y) => {
      const at = await screenAt(page, -0.5, y);
      await page.mouse.click(at.x, at.y);
      await page.waitForFunction((y) => Math.abs(window.__vortanaApp.fields.probe?.y - y) < 0.02, y);
      return page.evaluate(() => ({
        pressure: window.__vortanaApp.liquids.probeReading?.pressure ?? NaN,
        depth: window.__vortanaApp.liquids.probeReading?.depth ?? NaN,
        lines: window.__vortanaApp.fields.probeShown().lines,
      }));
    };
    const shallow = await reading(0.4);
    const deep = await reading(0.1);
    assert.ok(shallow.pressure > 0, JSON.stringify(shallow));
    const rise = deep.pressure - shallow.pressure;
    assert.ok(Math.abs(rise - 1000 * 9.81 * 0.3) < 0.1 * 1000 * 9.81 * 0.3, `${shallow.pressure} ${deep.pressure}`);
    // ρ·g·h within what a settling surface allows (the reading is water's: 1000 kg/m³).
    assert.ok(Math.abs(deep.pressure - 1000 * 9.81 * deep.depth) < 1, JSON.stringify(deep));
    assert.ok(
      deep.lines.some((line) => /^p = ρ·g·h = \d+,\d+ kPa$/.test(line)),
      `a kPa reading with a decimal comma: ${deep.lines}`,
    );
    await page.click('[data-field="probe"]');

    // Back at the start the water tool draws a block where the pointer is dragged.
    await page.click('#reset');
    await page.waitForFunction(() => window.__vortanaApp.canEdit);
    await page.click('[data-liquid="water"]');
    const from = await screenAt(page, -0.6, 0.9);
    const to = await screenAt(page, 0.2, 1.2);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move((from.x + to.x) / 2, (from.y + to.y) / 2, { steps: 4 });
    await page.mouse.move(to.x, to.y, { steps: 4 });
    await page.mouse.up();
    await page.waitForFunction(() => window.__vortanaApp.scene.liquids.length === 3, null, { timeout: 10000 });
    const block = await page.evaluate(() => window.__vortanaApp.scene.liquids[2]);
    assert.equal(block.material, 'water');
    assert.equal(block.name, 'Νερό');
    assert.ok(Math.abs(block.width - 0.8) < 0.03 && Math.abs(block.height - 0.3) < 0.03, JSON.stringify(block));
    assert.ok(Math.abs(block.center.x + 0.2) < 0.03 && Math.abs(block.center.y - 1.05) < 0.03);
    assert.equal(await page.evaluate(() => window.__vortanaApp.liquids.selected), 2);
    assert.ok((await blueShare(page, [-0.5, 0.95, 0.1, 1.15])) > 0.9, 'the new block is drawn');
    // Delete takes it away again, in one edit.
    await page.keyboard.press('Delete');
    await page.waitForFunction(() => window.__vortanaApp.scene.liquids.length === 2);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
