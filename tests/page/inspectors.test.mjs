// The settings cards of the things that are not bodies, in headless Chromium: a spring picked on
// the canvas takes a new stiffness and the hanging weight's period follows, a refused length
// shows the engine's message and changes nothing; a suspension's damping is typed with a decimal
// comma; a meter picked by a click takes a new label, a bar style and a refused condition; a
// formula force takes a new formula; Delete and undo take things away and back.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/inspectors.test.mjs

import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

// `name`: the library scene to open in English, after the page's language changed to it.
async function withPage(name, work) {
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
    page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
    await page.evaluate(() => window.__vortanaApp.whenReady);
    await page.click('#language');
    if (name) {
      const refusal = await page.evaluate((name) => {
        const app = window.__vortanaApp;
        return app.openEntry('template', app.engine.templates().find((entry) => entry.name === name).index);
      }, name);
      assert.equal(refusal, null);
    }
    await work(page);
  } finally {
    await browser.close();
    await server.close();
  }
  assert.deepEqual(errors, []);
}

// Types `text` into the visible settings field `field` and confirms it.
async function type(page, field, text) {
  const selector = `.edit-card:not([hidden]) .inspector-field[data-field="${field}"]`;
  await page.fill(selector, text);
  await page.press(selector, 'Enter');
}
const fieldValue = (page, field) => page.inputValue(`.edit-card:not([hidden]) .inspector-field[data-field="${field}"]`);
const message = (page, field) => page.textContent(`.edit-card:not([hidden]) .inspector-message[data-field="${field}"]`);

// The row `name` of body `body`'s details.
const detail = (page, body, name) =>
  page.evaluate(
    ([body, name]) => window.__vortanaApp.engine.details(body).value.rows.find((r) => r.name === name)?.value,
    [body, name],
  );

test('a spring picked on the canvas takes a new stiffness and the period follows it', async () => {
  await withPage('Spring', async (page) => {
    // A click on the middle of the spring's line picks the spring.
    const at = await page.evaluate(() => {
      const app = window.__vortanaApp;
      const j = app.engine.state().joint(0);
      const [px, py] = app.view.toScreen((j.ax + j.bx) / 2, (j.ay + j.by) / 2);
      const rect = document.getElementById('scene').getBoundingClientRect();
      return { x: rect.left + px, y: rect.top + py };
    });
    await page.mouse.click(at.x, at.y);
    await page.waitForSelector('.connection-card:not([hidden])');
    assert.equal(await page.textContent('.connection-card h2'), 'Spring');
    assert.equal(await fieldValue(page, 'stiffness'), '20');
    const weight = await page.evaluate(() =>
      window.__vortanaApp.description.bodies.findIndex((b) => b.name === 'Weight'),
    );
    const before = await detail(page, weight, 'Period T');

    await type(page, 'stiffness', '80');
    assert.equal(await page.evaluate(() => window.__vortanaApp.description.joints[0].stiffness), 80);
    const after = await detail(page, weight, 'Period T');
    assert.ok(Math.abs(after / before - 0.5) < 0.01, `period ${before} s then ${after} s`);
    // The weight's details show the new period.
    await page.selectOption('.details-pick:not(.thing-pick)', String(weight));
    const row = page.locator('.details-rows tr', { hasText: 'Period T' });
    const shown = Number((await row.locator('td').textContent()).replace(',', '.').replace(/[^\d.]/g, ''));
    assert.ok(Math.abs(shown - after) < 0.01, `the card shows ${shown} s`);

    // A length the engine refuses: its message by the field, the field and the scene as they were.
    await page.selectOption('.thing-pick', 'joint:0');
    const text = await page.evaluate(() => window.__vortanaApp.engine.sceneText());
    await type(page, 'length', '-1');
    assert.match(await message(page, 'length'), /\S/);
    assert.equal(await fieldValue(page, 'length'), '0.8');
    assert.equal(await page.evaluate(() => window.__vortanaApp.engine.sceneText()), text);
    await type(page, 'length', 'long');
    assert.match(await message(page, 'length'), /number/);

    // Undo brings the old stiffness back into the card.
    await page.keyboard.press('Escape');
    await page.evaluate(() => window.__vortanaApp.undo());
    assert.equal(await fieldValue(page, 'stiffness'), '20');
    // Delete takes the spring away and closes its card.
    await page.click('.connection-card .inspector-delete');
    assert.equal(await page.evaluate(() => window.__vortanaApp.description.joints.length), 0);
    assert.equal(await page.isVisible('.connection-card'), false);
  });
});

test('a suspension and a meter are changed in their settings', async () => {
  await withPage('Car with Suspension', async (page) => {
    // The template's task: the damping of a suspension, typed with a decimal comma.
    await page.selectOption('.thing-pick', 'joint:0');
    assert.equal(await page.textContent('.connection-card h2'), 'Rear Suspension');
    // The card comes into view in the cards column.
    const seen = await page.evaluate(() => {
      const card = document.querySelector('.connection-card').getBoundingClientRect();
      const column = document.getElementById('cards').getBoundingClientRect();
      return card.top >= column.top - 1 && card.top < column.bottom;
    });
    assert.ok(seen, 'the connection card is out of view');
    assert.equal(await page.isChecked('.connection-card [data-field="suspension"]'), true);
    await type(page, 'damping', '40,5');
    assert.equal(await page.evaluate(() => window.__vortanaApp.description.joints[0].damping), 40.5);
    assert.equal(await fieldValue(page, 'damping'), '40.5');

    // A click on a meter's box picks the meter; a new label shows on the box.
    await page.click('.instrument.meter[data-index="0"] .meter-label');
    await page.waitForSelector('.instrument-card:not([hidden])');
    assert.equal(await fieldValue(page, 'label'), 'Height of the car body');
    await type(page, 'label', 'Body height');
    await page.waitForFunction(() =>
      document.querySelector('.instrument.meter[data-index="0"] .meter-label')?.textContent.includes('Body height'),
    );
    assert.equal(await page.textContent('.instrument-card h2'), 'Body height');
    // The bar style brings its range; a faulty condition is refused with the formula's message.
    await page.selectOption('.instrument-card [data-field="style"]', 'bar');
    await page.waitForSelector('.instrument-card [data-field="maximum"]');
    await type(page, 'maximum', '2,5');
    const meter = await page.evaluate(() => window.__vortanaApp.engine.instruments().meters[0]);
    assert.equal(meter.style, 'bar');
    assert.equal(meter.maximum, 2.5);
    await type(page, 'condition', 'y >');
    assert.match(await message(page, 'condition'), /\S/);
    assert.equal(await fieldValue(page, 'condition'), '');
    // Another quantity from the meter's own list.
    await page.selectOption('.instrument-card [data-field="quantity"]', 'Speed');
    assert.equal(await page.evaluate(() => window.__vortanaApp.engine.instruments().meters[0].quantity), 'Speed');

    const meters = await page.evaluate(() => window.__vortanaApp.engine.instruments().meters.length);
    await page.click('.instrument-card .inspector-delete');
    assert.equal(await page.evaluate(() => window.__vortanaApp.engine.instruments().meters.length), meters - 1);
  });
});

test('a formula force takes new formulas and refuses a faulty one', async () => {
  await withPage('', async (page) => {
    await page.click('#new');
    await page.evaluate(() => {
      const app = window.__vortanaApp;
      app.edit({ add: { name: 'Puck', shape: 'circle', x: 0, y: 1 } });
      app.edit({ addForce: { body: 0, point: [0, 1], name: 'Push' } });
    });
    await page.selectOption('.thing-pick', 'force:0');
    assert.equal(await page.textContent('.force-card h2'), 'Push');
    await type(page, 'x', '2*t');
    assert.equal(await page.evaluate(() => window.__vortanaApp.description.forces[0].x), '2*t');
    await type(page, 'y', '3 +');
    assert.match(await message(page, 'y'), /\S/);
    await page.click('.force-card [data-field="turnsWithBody"]');
    const force = await page.evaluate(() => window.__vortanaApp.description.forces[0]);
    assert.equal(force.turnsWithBody, true);
    assert.equal(force.x, '2*t');
    // During a run the fields cannot be changed.
    await page.evaluate(() => window.__vortanaApp.play());
    await page.waitForFunction(() => window.__vortanaApp.engine.state().t > 0);
    assert.equal(await page.isDisabled('.force-card [data-field="x"]'), true);
  });
});
