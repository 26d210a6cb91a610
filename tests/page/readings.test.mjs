// The readings panels in headless Chromium, the page in Greek: a teacher picks the resistor of
// "Charging a Capacitor" and reads its voltage, its current and its oscilloscope trace, picks the box of gas of "Boyle's
// Law" and reads its thermometer and its speed histogram, then picks the photocell of "Stopping
// Voltage", sees its rows and its current–voltage characteristic, runs it with its electrons in
// the tube and moves the voltage slider past the stopping voltage: the current reads 0 while the
// run goes on.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/readings.test.mjs

import { test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

// Whether a canvas of a card has ink on it.
const inked = (page, selector) =>
  page.evaluate((selector) => {
    const canvas = document.querySelector(selector);
    if (!canvas || canvas.closest('[hidden]')) return false;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let ink = 0;
    for (let i = 3; i < data.length; i += 4) if (data[i] > 0) ink += 1;
    return ink > 200;
  }, selector);

// The number a reading row shows ("0,6000 A" in Greek), or NaN before it shows.
const readingOf = (page, table, name) =>
  page.evaluate(
    ([table, name]) => {
      const cell = document.querySelector(`.${table} tr[data-reading="${name}"] td`);
      return cell ? Number(cell.textContent.split(' ')[0].replace(',', '.')) : NaN;
    },
    [table, name],
  );

async function open(page, server, template) {
  await page.goto(`${server.url}index.html?template=${encodeURIComponent(template)}`);
  await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
  await page.evaluate(() => window.__vortanaApp.whenReady);
  assert.equal(await page.textContent('#status'), '', `${template} opens`);
}

test('a teacher reads the panels of a resistor, a box of gas and a photocell', async () => {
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

    // The resistor that charges the capacitor of "Charging a Capacitor" (1 kΩ), picked from the
    // card's list: its voltage over its current is its resistance, and its trace is drawn.
    await open(page, server, 'Charging a Capacitor');
    const resistor = await page.evaluate(() =>
      window.__vortanaApp.description.lab.circuit.findIndex((p) => p.kind === 'resistor'),
    );
    assert.ok(resistor >= 0);
    await page.selectOption('.circuit-pick', String(resistor));
    await page.click('#run');
    await page.waitForFunction(() => window.__vortanaApp.time > 1, null, { timeout: 30000 });
    await page.click('#run');
    await page.waitForFunction(
      () =>
        document.querySelector('.circuit-readings tr[data-reading="Current I"] th')?.textContent ===
        'Ένταση ρεύματος I',
      null,
      { timeout: 10000 },
    );
    await page.waitForFunction(() => document.querySelector('.circuit-scope:not([hidden])'), null, { timeout: 10000 });
    const volts = await readingOf(page, 'circuit-readings', 'Voltage V');
    const amperes = await readingOf(page, 'circuit-readings', 'Current I');
    assert.ok(volts > 0.5 && Math.abs(volts / amperes - 1000) < 20, `${volts} V, ${amperes} A`);
    assert.match(await page.textContent('.circuit-readings tr[data-reading="Voltage V"] td'), /^\d,\d{3} V$/);
    assert.ok(await inked(page, '.circuit-scope'), 'the oscilloscope trace is drawn');

    // The box of gas of Boyle's law: the thermometer near its 300 K and the speeds' histogram.
    await open(page, server, "Boyle's Law");
    await page.selectOption('.gas-pick', '0');
    await page.click('#run');
    await page.waitForFunction(() => window.__vortanaApp.time > 1, null, { timeout: 60000 });
    await page.waitForFunction(
      () => document.querySelector('.gas-readings tr[data-reading="Temperature T"] td'),
      null,
      { timeout: 10000 },
    );
    const temperature = await readingOf(page, 'gas-readings', 'Temperature T');
    assert.ok(Math.abs(temperature - 300) < 40, `the thermometer reads ${temperature} K`);
    await page.waitForFunction(() => document.querySelector('.gas-histogram:not([hidden])'), null, { timeout: 10000 });
    assert.ok(await inked(page, '.gas-histogram'), 'the speed histogram is drawn');

    // The photocell of Stopping Voltage: sodium in light of 400 nm, the anode at −0.4 V.
    await open(page, server, 'Stopping Voltage');
    await page.selectOption('.wave-pick', '0');
    await page.waitForSelector('.wave-readings tr[data-reading="Stopping Voltage V₀"]', { timeout: 10000 });
    assert.equal(
      await page.textContent('.wave-readings tr[data-reading="Stopping Voltage V₀"] th'),
      'Τάση αποκοπής V₀',
    );
    assert.equal(await page.textContent('.wave-readings tr[data-reading="Stopping Voltage V₀"] td'), '0,82 V');
    assert.ok(Math.abs((await readingOf(page, 'wave-readings', 'Current I')) - 0.189) < 0.002);
    assert.ok(await inked(page, '.wave-card .readings-photo'), 'the current–voltage characteristic is drawn');

    await page.click('#run');
    await page.waitForFunction(() => window.__vortanaApp.waves.drawn.electrons > 0, null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => window.__vortanaApp.waves.drawn.photocells), 1);
    // The slider to its lowest, −5 V, beyond the stopping voltage: no electron reaches the anode,
    // and the run goes on as it was.
    const before = await page.evaluate(() => window.__vortanaApp.time);
    await page.focus('.photocell-voltage');
    await page.keyboard.press('Home');
    await page.waitForFunction(
      () => document.querySelector('.wave-readings tr[data-reading="Current I"] td')?.textContent === '0,000 µA',
      null,
      { timeout: 10000 },
    );
    assert.equal(await page.textContent('.photocell-voltage-value'), '-5,00 V');
    await page.waitForFunction((before) => window.__vortanaApp.time > before + 0.5, before, { timeout: 30000 });
    assert.ok(await page.evaluate(() => window.__vortanaApp.loop.running), 'the run goes on');
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
