// The circuit in headless Chromium: a teacher draws a battery, a switch and two bulbs in
// parallel with an ammeter, opens and closes the switch by clicking it, runs the scene and reads
// the ammeter and a bulb's readings against Ohm's law; flipping the switch during the run stops
// the current; a part's graph fills with samples and a saved file keeps it; Delete and undo
// take a part away and back.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/circuit.test.mjs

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

// Draws a part of the kind the palette names between two world points.
async function drawPart(page, kind, from, to) {
  await page.click(`[data-circuit="${kind}"]`);
  const count = await page.evaluate(() => window.__vortanaApp.description.lab?.circuit?.length ?? 0);
  await dragWorld(page, from, to);
  await page.waitForFunction((n) => (window.__vortanaApp.description.lab?.circuit?.length ?? 0) === n + 1, count, {
    timeout: 10000,
  });
}

const parts = (page) =>
  page.evaluate(() =>
    (window.__vortanaApp.description.lab?.circuit ?? []).map((p) => ({ name: p.name, kind: p.kind, a: p.a, b: p.b })),
  );

// The value of a reading row of the open part card, read from its text ("0.5000 A").
async function reading(page, name) {
  const text = await page.textContent(`.circuit-readings tr[data-reading="${name}"] td`);
  return Number(text.replace(',', '.').split(' ')[0]);
}

const near = (actual, expected, tolerance, what) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual}, expected ${expected} ± ${tolerance}`);

test('a teacher draws two bulbs in parallel, switches them on and off and reads the currents', async () => {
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
    // New and Open ask before they drop the drawn circuit: yes.
    page.on('dialog', (dialog) => dialog.accept());
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
    await page.evaluate(() => window.__vortanaApp.whenReady);
    // The page opens in Greek; the rest of the test reads it in English.
    assert.equal(await page.textContent('.palette-caption'), 'Κύκλωμα');
    assert.equal(await page.textContent('[data-circuit="Bulb"]'), 'Λαμπτήρας');
    await page.click('#language');
    assert.equal(await page.textContent('[data-circuit="AC Source"]'), 'AC Source');
    await page.click('#new');
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 0);

    // The board: a 6 V battery on the left (+ at the top), the switch along the top, one bulb
    // down the middle and one down the right, and the ammeter in the return line. Ends dropped
    // a little off the grid snap onto it and onto the ends already drawn.
    await drawPart(page, 'Battery', [-2, 0], [-2, 2]);
    await drawPart(page, 'Switch', [-1.97, 2.04], [0, 2]);
    await drawPart(page, 'Bulb', [0, 2], [0, 0]);
    await drawPart(page, 'Wire', [0, 2], [2.1, 1.92]);
    await drawPart(page, 'Bulb', [2, 2], [2, 0]);
    await drawPart(page, 'Wire', [2, 0], [0, 0]);
    await drawPart(page, 'Ammeter', [0, 0], [-2, 0]);
    assert.deepEqual(await parts(page), [
      { name: 'Battery', kind: 'battery', a: [-2, 0], b: [-2, 2] },
      { name: 'Switch', kind: 'switchPart', a: [-2, 2], b: [0, 2] },
      { name: 'Bulb', kind: 'bulb', a: [0, 2], b: [0, 0] },
      { name: 'Wire', kind: 'wire', a: [0, 2], b: [2, 2] },
      { name: 'Bulb 2', kind: 'bulb', a: [2, 2], b: [2, 0] },
      { name: 'Wire 2', kind: 'wire', a: [2, 0], b: [0, 0] },
      { name: 'Ammeter', kind: 'ammeter', a: [0, 0], b: [-2, 0] },
    ]);
    const nodes = await page.evaluate(() => window.__vortanaApp.description.lab.circuit.map((p) => p.nodes));
    assert.equal(new Set(nodes.flat()).size, 6, 'the seven parts join at the six corners drawn');

    // A new switch is closed; a click opens it and another closes it again, each an edit.
    await page.click('[data-tool="select"]');
    const closed = () => page.evaluate(() => window.__vortanaApp.description.lab.circuit[1].closed);
    assert.equal(await closed(), true);
    await clickWorld(page, -1, 2);
    await page.waitForFunction(() => window.__vortanaApp.description.lab.circuit[1].closed === false);
    assert.equal(await page.isChecked('.circuit-fields [data-field="closed"]'), false);
    await clickWorld(page, -1, 2);
    await page.waitForFunction(() => window.__vortanaApp.description.lab.circuit[1].closed === true);

    // Run: 6 V across two 12 Ω bulbs in parallel (6 Ω) drives 1 A through the ammeter, 0.5 A
    // and 3 W through each bulb.
    await page.click('#run');
    await page.waitForFunction(() => window.__vortanaApp.afterRun, null, { timeout: 10000 });
    await page.evaluate(() => window.__vortanaApp.afterRun);
    await page.waitForFunction(
      () => Math.abs((window.__vortanaApp.circuit.frame?.current?.[6] ?? 0) - 1) < 1e-3,
      null,
      {
        timeout: 20000,
      },
    );
    await clickWorld(page, -1, 0);
    await page.waitForFunction(() => window.__vortanaApp.circuit.selected === 6);
    await page.waitForSelector('.circuit-readings tr[data-reading="Current I"]', { timeout: 10000 });
    near(await reading(page, 'Current I'), 1, 1e-3, 'the ammeter');
    await clickWorld(page, 2, 1);
    await page.waitForFunction(() => window.__vortanaApp.circuit.selected === 4);
    await page.waitForFunction(() => document.querySelector('.circuit-card h2')?.textContent === 'Bulb 2');
    near(await reading(page, 'Current I'), 0.5, 1e-3, "the bulb's current");
    near(await reading(page, 'Voltage V'), 6, 1e-3, "the bulb's voltage");
    near(await reading(page, 'Power P'), 3, 1e-3, "the bulb's power");
    assert.equal(await page.isDisabled('.circuit-fields [data-field="resistance"]'), true, 'no settings during a run');

    // A graph of a part: the first series added in a circuit is its first part's current; the
    // list of bodies and parts then puts Bulb 2 on it instead, which fills as the run goes.
    await page.click('.graph-card .graph-add-series');
    await page.waitForFunction(() => window.__vortanaApp.graphs[0]?.series[0]?.part === 0);
    await page.selectOption('.graph-card .graph-body', 'p4');
    await page.waitForFunction(() => (window.__vortanaApp.graphs[0].series[0].points.length ?? 0) > 10, null, {
      timeout: 20000,
    });
    const graphed = await page.evaluate(() => window.__vortanaApp.graphs[0].series[0]);
    assert.equal(graphed.part, 4);
    assert.equal(graphed.y, 45, 'the current');
    near(graphed.points.at(-1)[1], 0.5, 1e-3, "Bulb 2's current on the graph");
    // Against its own voltage the bulb's current is one point of Ohm's law: (6 V, 0.5 A).
    await page.selectOption('.graph-card .graph-x', '44');
    await page.waitForFunction(() => window.__vortanaApp.graphs[0].series[0].points.length > 0);
    const [volts, amps] = await page.evaluate(() => window.__vortanaApp.graphs[0].series[0].points.at(-1));
    near(Math.abs(volts), 6, 1e-3, "Bulb 2's voltage on the x axis");
    near(amps, 0.5, 1e-3, "Bulb 2's current against it");

    // A click on the switch during the run opens it: the current stops and the run goes on.
    await clickWorld(page, -1, 2);
    await page.waitForFunction(() => Math.abs(window.__vortanaApp.circuit.frame?.current?.[6] ?? 1) < 1e-6, null, {
      timeout: 20000,
    });
    await page.waitForFunction(() => Math.abs(window.__vortanaApp.circuit.frame.current[4]) < 1e-6);
    assert.equal(await page.evaluate(() => window.__vortanaApp.loop.running), true);
    // From the keyboard: the card's list picks the switch and its box closes it again.
    await page.selectOption('.circuit-pick', '1');
    await page.waitForFunction(() => window.__vortanaApp.circuit.selected === 1);
    assert.equal(await page.isChecked('.circuit-fields [data-field="closed"]'), false);
    await page.check('.circuit-fields [data-field="closed"]');
    await page.waitForFunction(
      () => Math.abs((window.__vortanaApp.circuit.frame?.current?.[6] ?? 0) - 1) < 1e-3,
      null,
      {
        timeout: 20000,
      },
    );
    await page.click('#run');

    // Back at the start, Delete takes the picked part away and undo brings it back.
    await page.click('#reset');
    await page.waitForFunction(() => window.__vortanaApp.canEdit);
    await clickWorld(page, 1, 0);
    await page.waitForFunction(() => window.__vortanaApp.circuit.selected === 5);
    await page.keyboard.press('Delete');
    await page.waitForFunction(() => window.__vortanaApp.description.lab?.circuit?.length === 6);
    assert.equal(await page.textContent('.circuit-card h2'), 'Circuit', 'no part picked');
    assert.equal(await page.locator('.circuit-fields .inspector-field').count(), 0);
    await page.keyboard.press('Control+z');
    await page.waitForFunction(() => window.__vortanaApp.description.lab?.circuit?.length === 7);

    // A saved file keeps the part's graph by the part's id, and opening it draws that curve again.
    const saved = await page.evaluate(() => window.__vortanaApp.documentText());
    const bulbId = await page.evaluate(() => window.__vortanaApp.description.lab.circuit[4].id);
    assert.deepEqual(JSON.parse(saved).graphs, [{ x: 'Voltage V', series: [{ part: bulbId, quantity: 'Current I' }] }]);
    await page.click('#new');
    await page.waitForFunction(() => !window.__vortanaApp.description.lab?.circuit);
    const chooser = page.waitForEvent('filechooser');
    await page.click('#open');
    await (await chooser).setFiles({ name: 'parallel.psim', mimeType: 'application/json', buffer: Buffer.from(saved) });
    await page.waitForFunction(() => window.__vortanaApp.graphs[0]?.series[0]?.part === 4, null, { timeout: 10000 });
    assert.equal(await page.evaluate(() => window.__vortanaApp.graphs[0].x), 44, 'against the voltage again');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
