// The fields laboratory in headless Chromium: a teacher puts a magnetic region and capacitor
// plates on the canvas from the palette, sees the ⊗ marks and the plates' charges, sets B
// through the card (the decimal comma too), reads B and E = V/d with the probe dropped in each,
// and turns the field lines on for a moving charge, whose lines follow it as it goes.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/fields.test.mjs

import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

// The page point over world point (x, y), m. Typing into a card may have scrolled the page:
// it goes back to the top, where the canvas is.
const screenAt = (page, x, y) =>
  page.evaluate(
    ([x, y]) => {
      window.scrollTo(0, 0);
      const app = window.__vortanaApp;
      const rect = document.getElementById('scene').getBoundingClientRect();
      const [px, py] = app.view.toScreen(x, y);
      return { x: rect.left + px, y: rect.top + py };
    },
    [x, y],
  );

async function clickWorld(page, x, y) {
  const p = await screenAt(page, x, y);
  await page.mouse.click(p.x, p.y);
}

async function dragWorld(page, from, to) {
  const a = await screenAt(page, ...from);
  const b = await screenAt(page, ...to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 4 });
  await page.mouse.move(b.x, b.y, { steps: 4 });
  await page.mouse.up();
}

// How many pixels of a world box are drawn in a colour that `kind` names: 'mark' the dark blue
// of the magnetic marks, 'plus' the red of a + plate, 'minus' the blue of a − plate.
const coloured = (page, box, kind) =>
  page.evaluate(
    ([box, kind]) => {
      const app = window.__vortanaApp;
      const canvas = document.getElementById('scene');
      const ratio = canvas.width / canvas.getBoundingClientRect().width;
      const [x0, y0] = app.view.toScreen(box[0], box[3]).map((v) => Math.round(v * ratio));
      const [x1, y1] = app.view.toScreen(box[2], box[1]).map((v) => Math.round(v * ratio));
      const data = canvas.getContext('2d').getImageData(x0, y0, x1 - x0, y1 - y0).data;
      const test = {
        mark: (r, g, b) => b > 120 && r < 110 && g < 120,
        plus: (r, g, b) => r > 150 && g < 90 && b < 90,
        minus: (r, g, b) => b > 150 && r < 60 && g < 130,
      }[kind];
      let n = 0;
      for (let i = 0; i < data.length; i += 4) if (test(data[i], data[i + 1], data[i + 2])) n++;
      return n;
    },
    [box, kind],
  );

const near = (actual, expected, tolerance, what) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual}, expected ${expected} ± ${tolerance}`);

// A ball of the document's own form.
const ball = (id, { x, y, charge, vx = 0, type = 2 }) => ({
  allowSleep: false,
  angularDamping: 0,
  angularVelocity: 0,
  charge,
  fixedRotation: false,
  gravityScale: 1,
  id,
  isAwake: true,
  isSensor: false,
  linearDamping: 0,
  material: { density: 1, friction: 0.3, restitution: 0 },
  name: id,
  shape: { radius: 0.15, type: 'circle' },
  style: {
    fillColor: { alpha: 1, blue: 0.5, green: 0.5, red: 0.5 },
    strokeColor: { alpha: 1, blue: 0, green: 0, red: 0 },
    strokeWidth: 1,
  },
  transform: { angle: 0, position: { x, y } },
  type,
  velocity: { x: vx, y: 0 },
});

test('regions from the palette show their marks, the probe reads B and E = V/d, and field lines follow a charge', async () => {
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
    page.on('dialog', (dialog) => dialog.accept());
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
    await page.evaluate(() => window.__vortanaApp.whenReady);
    assert.equal(await page.textContent('[data-field="magnetic"]'), 'Μαγνητικό πεδίο');
    await page.click('#new');
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 0);

    // A magnetic region (B = −0.5 T, into the page) on the left, plates (100 V, d = 1.5 m) on
    // the right; each named in the page's language and picked as it is added.
    await page.click('[data-field="magnetic"]');
    await clickWorld(page, -3, 2);
    await page.waitForFunction(() => window.__vortanaApp.description.fields?.length === 1);
    await page.click('[data-field="capacitor"]');
    await clickWorld(page, 3, 2);
    await page.waitForFunction(() => window.__vortanaApp.description.fields?.length === 2);
    const regions = await page.evaluate(() =>
      window.__vortanaApp.description.fields.map((r) => [r.kind, r.name, r.center.x, r.center.y]),
    );
    assert.deepEqual(regions, [
      ['magnetic', 'Μαγνητικό πεδίο', -3, 2],
      ['capacitor', 'Πυκνωτής', 3, 2],
    ]);
    assert.equal(await page.evaluate(() => window.__vortanaApp.fields.selected), 1);

    // The marks fill the magnetic region; the + plate (top) is red, the − plate blue.
    const inRegion = [-4.8, 0.6, -1.2, 3.4];
    assert.ok((await coloured(page, inRegion, 'mark')) > 400, 'the ⊗ marks are drawn');
    assert.ok((await coloured(page, [1.2, 2.6, 4.8, 3.2], 'plus')) > 100, 'the + plate');
    assert.ok((await coloured(page, [1.2, 0.8, 4.8, 1.4], 'minus')) > 100, 'the − plate');

    // The card of the magnetic region: B typed with the decimal comma; 0 T leaves no marks.
    await clickWorld(page, -3, 2);
    await page.waitForFunction(() => window.__vortanaApp.fields.selected === 0);
    await page.fill('.field-fields [data-field="magneticField"]', '0');
    await page.press('.field-fields [data-field="magneticField"]', 'Enter');
    await page.waitForFunction(() => window.__vortanaApp.description.fields[0].magneticField === 0);
    assert.ok((await coloured(page, inRegion, 'mark')) < 40, 'no marks without a field');
    await page.fill('.field-fields [data-field="magneticField"]', '-0,8');
    await page.press('.field-fields [data-field="magneticField"]', 'Enter');
    await page.waitForFunction(() => Math.abs(window.__vortanaApp.description.fields[0].magneticField + 0.8) < 1e-6);
    // A width of 0 is refused with the engine's reason in Greek, and the region stays as it was.
    await page.fill('.field-fields [data-field="width"]', '0');
    await page.press('.field-fields [data-field="width"]', 'Enter');
    await page.waitForSelector('.field-fields .inspector-message[data-field="width"]:not(:empty)');
    assert.equal(
      await page.textContent('.field-fields .inspector-message[data-field="width"]'),
      'Το πλάτος μιας περιοχής πεδίου πρέπει να είναι θετικό.',
    );
    assert.equal(await page.evaluate(() => window.__vortanaApp.description.fields[0].width), 4);

    // A drag of the picked region moves it by one edit, which undo takes back.
    await dragWorld(page, [-3, 2], [-2.5, 2]);
    await page.waitForFunction(() => Math.abs(window.__vortanaApp.description.fields[0].center.x + 2.5) < 1e-6);
    await page.click('#undo');
    await page.waitForFunction(() => Math.abs(window.__vortanaApp.description.fields[0].center.x + 3) < 1e-6);

    // The probe: dropped in the magnetic region it reads B = 0.8 T into the page; dragged between
    // the plates it reads E = V/d = 100 V / 1.5 m from the + plate down to the − plate.
    await page.click('[data-field="probe"]');
    await clickWorld(page, -3.3, 1.7);
    await page.waitForFunction(() => window.__vortanaApp.fields.probe?.reading);
    const inField = await page.evaluate(() => window.__vortanaApp.fields.probe.reading);
    near(inField.perpendicular, -0.8, 0.008, 'B in the region');
    assert.deepEqual(inField.electric, [0, 0], 'no E outside the plates');
    await dragWorld(page, [-3.3, 1.7], [3.2, 2.1]);
    await page.waitForFunction(() => window.__vortanaApp.fields.probe.x > 3);
    const between = await page.evaluate(() => window.__vortanaApp.fields.probe.reading);
    near(between.electric[1], -100 / 1.5, 100 / 1.5 / 100, 'E between the plates');
    near(between.electric[0], 0, 1e-9, 'E along the plates');
    assert.ok(!between.perpendicular, 'no B between the plates');
    await page.click('[data-field="probe"]');
    assert.equal(await page.evaluate(() => window.__vortanaApp.fields.probe), null);
    // Carried from its button and let go over the region, it reads B there again.
    const button = await page.locator('[data-field="probe"]').boundingBox();
    const drop = await screenAt(page, -2.5, 2.5);
    await page.mouse.move(button.x + button.width / 2, button.y + button.height / 2);
    await page.mouse.down();
    await page.mouse.move(drop.x, drop.y, { steps: 6 });
    await page.mouse.up();
    await page.waitForFunction(() => window.__vortanaApp.fields.probe?.reading);
    near(await page.evaluate(() => window.__vortanaApp.fields.probe.reading.perpendicular), -0.8, 0.008, 'B carried');
    await page.click('[data-field="probe"]');

    // A charge thrown sideways and a fixed one: the View menu turns field lines on, 16 from the
    // larger and fewer from the smaller; the lines follow the moving charge as it falls.
    const scene = await page.evaluate(() => window.__vortanaApp.engine.sceneDocument());
    scene.fieldRegions = [];
    scene.bodies = [ball('Q', { x: -1, y: 2, charge: 2e-6, type: 0 }), ball('q', { x: 1, y: 3, charge: -1e-6, vx: 1 })];
    await page.evaluate((text) => window.__vortanaApp.openText('charges.psim', text, null), JSON.stringify(scene));
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 2);
    await page.click('#view-menu');
    await page.check('[data-view="fieldLines"]');
    await page.check('[data-view="equipotentials"]');
    await page.click('#view-menu');
    await page.waitForFunction(() => window.__vortanaApp.fields.lines.length > 0);
    // Where the lines start and end, against where the charges are in the frame shown.
    const linesMeetCharges = () =>
      page.evaluate(() => {
        const app = window.__vortanaApp;
        const state = app.engine.state();
        const at = (i) => [state.body(i).x, state.body(i).y];
        const reach = 12 / app.view.scale;
        const within = ([x, y], [cx, cy]) => Math.hypot(x - cx, y - cy) <= reach;
        const lines = app.fields.lines;
        return {
          lines: lines.length,
          fromQ: lines.filter((l) => within([l.points[0], l.points[1]], at(0))).length,
          onq: lines.filter((l) => within(l.points.slice(-2), at(1))).length,
          q: at(1),
          contours: app.fields.contours.length,
        };
      });
    const before = await linesMeetCharges();
    assert.equal(before.fromQ, 16, JSON.stringify(before));
    assert.ok(before.onq >= 3, JSON.stringify(before));
    assert.ok(before.contours > 0, 'equipotentials are drawn');

    await page.click('#run');
    await page.waitForFunction(() => window.__vortanaApp.afterRun, null, { timeout: 10000 });
    await page.waitForFunction(() => window.__vortanaApp.engine.state().body(1).y < 2.4, null, { timeout: 30000 });
    await page.click('#run');
    await page.waitForFunction(() => !window.__vortanaApp.loop.running);
    const after = await linesMeetCharges();
    assert.ok(Math.hypot(after.q[0] - before.q[0], after.q[1] - before.q[1]) > 0.5, 'the charge moved');
    assert.equal(after.fromQ, 16, JSON.stringify(after));
    assert.ok(after.onq >= 3, `the lines end on the charge where it is now: ${JSON.stringify(after)}`);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
