// The waves laboratory in headless Chromium: a string experiment opens and its string is drawn
// with the displacements of each frame; a ripple-tank experiment opens and its surface is painted
// as a colour map that changes as the run goes on; sound is off on a first visit, the toolbar's
// switch turns it on, and the choice is still there after a reload; a tank's source dragged at
// the start is one edit.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/waves.test.mjs

import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

const query = (name) => 'index.html?template=' + encodeURIComponent(name);

// Opens a built-in experiment by its English name (the page shows it in Greek).
async function open(page, url, name) {
  await page.goto(url + query(name));
  await page.waitForFunction(() => window.__vortanaApp?.ready, null, { timeout: 30000 });
  assert.equal(await page.textContent('#status'), '', `${name} did not open`);
  assert.ok(await page.evaluate(() => window.__vortanaApp.waves.objects.length > 0), `${name} has no waves`);
}

// The distinct colours of the canvas's pixels over the middle of the first tank, with the
// canvas's own pixel ratio.
const tankColours = (page) =>
  page.evaluate(() => {
    const app = window.__vortanaApp;
    const canvas = document.getElementById('scene');
    const tank = app.waves.objects.find((o) => o.kind === 'tank');
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    const [x0, y0] = app.view.toScreen(tank.center[0] - tank.settings.width / 4, tank.center[1]);
    const [x1] = app.view.toScreen(tank.center[0] + tank.settings.width / 4, tank.center[1]);
    const row = canvas
      .getContext('2d')
      .getImageData(Math.round(x0 * ratio), Math.round(y0 * ratio), Math.round((x1 - x0) * ratio), 1).data;
    const colours = new Set();
    for (let i = 0; i < row.length; i += 4) colours.add((row[i] << 16) | (row[i + 1] << 8) | row[i + 2]);
    return colours.size;
  });

test('a string and a ripple tank are drawn from their frames, and sound waits for its switch', async () => {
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

    // The pulse leaves the driven end: after a second of the run the drawn string is no longer
    // straight, and its ends are the driver and the fixed clamp.
    await open(page, server.url, 'Pulse on a String');
    assert.equal(await page.evaluate(() => window.__vortanaApp.waves.drawn.strings), 1);
    await page.click('#run');
    await page.waitForFunction(
      () => {
        const app = window.__vortanaApp;
        const string = app.waves.frames[0]?.string ?? [];
        return app.time > 1 && string.length === 301 && Math.max(...string.map(Math.abs)) > 0.2;
      },
      null,
      { timeout: 30000 },
    );
    assert.equal(await page.evaluate(() => window.__vortanaApp.waves.drawn.strings), 1);

    // Sound: off on a first visit, with no clicks played; the switch turns it on.
    assert.equal(await page.getAttribute('#sound', 'aria-pressed'), 'false');
    assert.equal(await page.evaluate(() => window.__vortanaApp.waves.sound.on), false);
    await page.click('#sound');
    assert.equal(await page.getAttribute('#sound', 'aria-pressed'), 'true');
    assert.equal(await page.evaluate(() => localStorage.getItem('vortana.sound')), 'on');

    // The tank: still water at the start, a colour map of many shades once the waves spread. The
    // sound stays on after the reload, and the tank's source is heard at its reference tone.
    await open(page, server.url, 'Interference of Two Sources');
    assert.equal(await page.evaluate(() => window.__vortanaApp.waves.sound.on), true);
    assert.equal(await page.getAttribute('#sound', 'aria-pressed'), 'true');
    assert.equal(await page.evaluate(() => window.__vortanaApp.waves.drawn.tanks), 1);
    const still = await tankColours(page);
    await page.click('#run');
    await page.waitForFunction(() => window.__vortanaApp.time > 5, null, { timeout: 60000 });
    const moving = await tankColours(page);
    // The drawn interference lines cross the row in a few shades of their own.
    assert.ok(still <= 8, `still water shows ${still} colours`);
    assert.ok(moving > 40, `the waves show only ${moving} colours`);
    await page.waitForFunction(() => window.__vortanaApp.waves.sound.tone === 440, null, { timeout: 10000 });

    // Off again: the tone stops with it.
    await page.click('#sound');
    await page.waitForFunction(() => window.__vortanaApp.waves.sound.tone === null);
    assert.equal(await page.evaluate(() => localStorage.getItem('vortana.sound')), 'off');

    // Back at the start, dragging the upper source from 1 m to 1.5 m above the axis spreads the
    // two sources from 2 m to 3 m apart in one edit, which one undo takes back.
    await page.click('#reset');
    await page.waitForFunction(() => window.__vortanaApp.canEdit);
    const separation = () => page.evaluate(() => window.__vortanaApp.scene.waves[0].kind.tank._0.sourceSeparation);
    assert.equal(await separation(), 2);
    const [from, to] = await page.evaluate(() => {
      const app = window.__vortanaApp;
      const rect = document.getElementById('scene').getBoundingClientRect();
      const tank = app.waves.objects[0];
      const x = tank.center[0] - tank.settings.width / 2 + 0.6;
      const at = (y) => {
        const [px, py] = app.view.toScreen(x, y);
        return { x: rect.left + px, y: rect.top + py };
      };
      return [at(tank.center[1] + 1), at(tank.center[1] + 1.5)];
    });
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, (from.y + to.y) / 2, { steps: 3 });
    await page.mouse.move(to.x, to.y, { steps: 3 });
    await page.mouse.up();
    await page.waitForFunction(
      () => Math.abs(window.__vortanaApp.scene.waves[0].kind.tank._0.sourceSeparation - 3) < 0.05,
    );
    await page.keyboard.press('Control+z');
    await page.waitForFunction(() => window.__vortanaApp.scene.waves[0].kind.tank._0.sourceSeparation === 2);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
