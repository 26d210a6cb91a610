// The page in front of a class, in headless Chromium: the canvas picture is saved at twice its
// pixels with the meters and sliders drawn in, a graph opens large and Esc closes it, its
// picture is large with a legend, the CSV in Greek offers the form Greek spreadsheets read
// beside the plain one, and a run that stopped says so in words under the run buttons, its
// condition only on request.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/classroom.test.mjs

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

async function withPage(name, work, { viewport = { width: 1280, height: 800 } } = {}) {
  const server = await serve({
    content: path.join(root, 'content'),
    bundle,
    wasm,
    katex: path.join(root, 'node_modules', 'katex', 'dist'),
  });
  const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
  const errors = [];
  try {
    const context = await browser.newContext({ viewport, acceptDownloads: true });
    const page = await context.newPage();
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(server.url + 'index.html' + (name ? '?template=' + encodeURIComponent(name) : ''));
    await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
    await page.evaluate(() => window.__vortanaApp.whenReady);
    await work(page);
  } finally {
    await browser.close();
    await server.close();
  }
  assert.deepEqual(errors, []);
}

// What a click on `selector` downloads, as bytes.
async function download(page, selector) {
  const [file] = await Promise.all([page.waitForEvent('download', { timeout: 30000 }), page.click(selector)]);
  return readFile(await file.path());
}
const pngSize = (bytes) => {
  assert.deepEqual([...bytes.subarray(1, 4)], [0x50, 0x4e, 0x47], 'a PNG');
  return [bytes.readUInt32BE(16), bytes.readUInt32BE(20)];
};

test('the canvas picture is twice the size with the instruments in it; a graph enlarges and exports', async () => {
  await withPage('Atwood Machine', async (page) => {
    const css = await page.evaluate(() => {
      const r = document.getElementById('scene').getBoundingClientRect();
      return [Math.round(r.width), Math.round(r.height)];
    });
    const [w, h] = pngSize(await download(page, '#png'));
    assert.ok(Math.abs(w - 2 * css[0]) <= 2 && Math.abs(h - 2 * css[1]) <= 2, `${w} x ${h} for ${css}`);
    const boxes = await page.evaluate(() => document.querySelectorAll('#instruments .instrument').length);
    assert.ok(boxes >= 2, 'Atwood has meters and sliders');

    // The graph opens large; Esc closes it.
    await page.click('.graph-card .graph-enlarge');
    await page.waitForSelector('dialog.graph-enlarged[open]');
    const big = await page.evaluate(() => document.querySelector('.graph-big-canvas').getBoundingClientRect().width);
    const small = await page.evaluate(() => document.querySelector('.graph-card canvas').getBoundingClientRect().width);
    assert.ok(big > 2 * small, `large ${big} px, in its card ${small} px`);
    await page.keyboard.press('Escape');
    await page.waitForSelector('dialog.graph-enlarged:not([open])', { state: 'attached' });

    // The graph's picture: drawn again large, whatever the card's size.
    assert.deepEqual(pngSize(await download(page, '.graph-card .graph-png')), [1440, 880]);

    // CSV in Greek: the choice; the Greek form has semicolons and decimal commas.
    await page.evaluate(() => window.__vortanaApp.play());
    await page.waitForFunction(() => window.__vortanaApp.engine.state().t > 0.3);
    await page.evaluate(() => window.__vortanaApp.play());
    await page.click('.graph-card .graph-csv');
    await page.waitForSelector('dialog.csv-choice[open]');
    const greek = (await download(page, 'dialog.csv-choice .csv-greek')).toString('utf8');
    const [header, first, second] = greek.replace('\ufeff', '').split('\n');
    assert.ok(header.includes(';') && !header.includes(','), header);
    assert.match(second, /^\d+,\d+;/, `a row in the Greek form: ${second} (after ${first})`);
    await page.click('.graph-card .graph-csv');
    const plain = (await download(page, 'dialog.csv-choice .csv-plain')).toString('utf8');
    assert.match(plain.split('\n')[2], /^\d+\.\d+,/);
  });
});

test('a run that stopped says why in words beside the run buttons, the formula on request', async () => {
  await withPage('Ball Drop', async (page) => {
    assert.equal(await page.isVisible('#stop-reason'), false);
    await page.evaluate(() => window.__vortanaApp.loop.setSpeed(4));
    await page.click('#run');
    await page.waitForSelector('#stop-reason:not([hidden])', { timeout: 60000 });
    const words = await page.textContent('#stop-reason .stop-words');
    assert.match(words, /^Σταμάτησε στο t = \d+,\d{3} s/);
    assert.equal(await page.isVisible('.stop-formula'), false, 'no formula until asked for');
    const condition = await page.evaluate(() => window.__vortanaApp.description.world.stopCondition);
    await page.click('#stop-reason button');
    assert.equal(await page.textContent('.stop-formula'), condition);
    assert.ok(await page.isVisible('.stop-formula'));
    // The status line at the bottom shows no formula.
    assert.ok(!(await page.textContent('#status')).includes(condition));
    await page.click('#reset');
    assert.equal(await page.isVisible('#stop-reason'), false);
  });
});

test('the start screen greets a new user; the other language offers a library scene again', async () => {
  await withPage(
    '',
    async (page) => {
      // The greeting, with the drawing tools and the Library button in view at a projector's size.
      await page.waitForSelector('#notice[data-kind="welcome"]');
      for (const selector of ['#notice', '#palette [data-tool="box"]', '#library', '#scene'])
        assert.ok(await page.isVisible(selector), selector);
      const inView = await page.evaluate(() =>
        ['#palette [data-tool="box"]', '#library', '#notice'].every((s) => {
          const r = document.querySelector(s).getBoundingClientRect();
          return r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth;
        }),
      );
      assert.ok(inView, 'the tools, the Library and the greeting fit the window');
      await page.click('#notice .notice-action');
      await page.waitForSelector('dialog[open]');
      await page.keyboard.press('Escape');

      // A library scene opened in Greek: English offers it again, in English.
      const index = await page.evaluate(
        () => window.__vortanaApp.engine.templates().find((e) => e.name === 'Ball Drop').index,
      );
      await page.evaluate((i) => window.__vortanaApp.openEntry('template', i), index);
      assert.equal(await page.evaluate(() => window.__vortanaApp.description.title), 'Πτώση μπάλας');
      await page.click('#language');
      await page.waitForSelector('#notice[data-kind="library"]');
      await page.click('#notice .notice-action');
      await page.waitForFunction(() => window.__vortanaApp.description.title === 'Ball Drop');
      assert.equal(await page.isVisible('#notice'), false);

      // A scene of the user's own: said plainly, with nothing to press.
      await page.click('#new');
      await page.evaluate(() => window.__vortanaApp.edit({ add: { name: 'Mine', shape: 'circle' } }));
      await page.click('#language');
      await page.waitForSelector('#notice[data-kind="own"]');
      assert.equal(await page.isVisible('#notice .notice-action'), false);
      assert.match(await page.textContent('#notice .notice-words'), /μένουν όπως γράφτηκαν/);
    },
    { viewport: { width: 1024, height: 768 } },
  );
});
