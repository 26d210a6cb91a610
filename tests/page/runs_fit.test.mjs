// Comparing runs in the laboratory page in headless Chromium: a sweep of a thrown ball's launch
// angle run in web workers while the page goes on answering, its range peaking at 45°, and
// its CSV; a kept run drawn beside the live one; a parabola fitted to a dropped ball's height
// with the theory curve laid over it. No console error is allowed on the way.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/runs_fit.test.mjs

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

const g = 9.81;
const fixture = () => JSON.parse(readFileSync(path.join(root, 'tests', 'fixtures', 'two-bodies.psim'), 'utf8'));

// The fixture's ball thrown from the origin at 20 m/s, the floor far below, stopping as it
// comes back down through y = 0.
function thrown() {
  const scene = fixture();
  delete scene.bodies[1].airDrag;
  scene.bodies[0].transform.position.y = -50;
  scene.bodies[1].transform.position = { x: 0, y: 0 };
  scene.bodies[1].velocity = { x: 20 / Math.SQRT2, y: 20 / Math.SQRT2 };
  scene.worldSettings.stopCondition = 't > 0.05 and Ball.y < 0';
  return scene;
}

let server;
let browser;
before(async () => {
  server = await serve({
    content: path.join(root, 'content'),
    bundle,
    wasm,
    katex: path.join(root, 'node_modules', 'katex', 'dist'),
  });
  browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

async function openPage(scene) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push('console: ' + message.text());
  });
  page.on('pageerror', (error) => problems.push('page: ' + error.message));
  await page.goto(server.url + 'index.html');
  await page.waitForFunction(() => globalThis.vortana?.ready || globalThis.vortana?.error, null, { timeout: 60000 });
  assert.equal(await page.evaluate(() => globalThis.vortana.error), undefined);
  await page.evaluate((text) => vortana.openText('scene.psim', text, null), JSON.stringify(scene));
  return { page, problems, close: () => context.close() };
}

test('a sweep of the launch angle runs in workers, peaks at 45° and exports its results', async () => {
  const { page, problems, close } = await openPage(thrown());
  try {
    const card = page.locator('.sweep-card');
    const entries = await page.evaluate(() => vortana.engine.sweepParameters().map((p) => p.parameter.kind));
    await card.locator('.sweep-parameter').selectOption(String(entries.indexOf('angle')));
    await card.locator('.sweep-from').fill('5');
    await card.locator('.sweep-to').fill('85');
    await card.locator('.sweep-steps').fill('9');
    await card.locator('.sweep-body').selectOption('1');
    await card.locator('.sweep-quantity').selectOption('1'); // Pos X
    await card.locator('.sweep-statistic').selectOption('maximum');
    await card.locator('.sweep-duration').fill('10');
    await card.locator('.sweep-run').click();

    // While the workers run, the page answers at once and shows the progress.
    const answered = await page.evaluate(async () => {
      const asked = performance.now();
      await new Promise((resolve) => requestAnimationFrame(resolve));
      return { ms: performance.now() - asked, running: Boolean(vortana.sweep.running) };
    });
    assert.ok(answered.running, 'the sweep is still going when the page answers');
    await page.waitForFunction(() => !vortana.sweep.running, null, { timeout: 120000 });

    const { results, workers, note } = await page.evaluate(() => ({
      results: vortana.sweep.results,
      workers: vortana.sweep.workers,
      note: document.querySelector('.sweep-status').textContent,
    }));
    const cores = await page.evaluate(() => navigator.hardwareConcurrency);
    assert.equal(workers, Math.min(cores, 9), note);
    assert.equal(results.length, 9);
    for (const [angle, range] of results) {
      const expected = (400 * Math.sin((2 * angle * Math.PI) / 180)) / g;
      assert.ok(Math.abs(range - expected) < 0.005 * expected, `${angle}°: ${range} against ${expected}`);
    }
    const best = results.reduce((a, b) => (b[1] > a[1] ? b : a));
    assert.equal(best[0], 45);
    // The visible run was not touched.
    assert.equal(await page.evaluate(() => vortana.engine.samplesUntil(1e9)), 1);

    const started = page.waitForEvent('download');
    await card.locator('.sweep-csv').click();
    const csv = readFileSync(await (await started).path(), 'utf8')
      .replace(/^\ufeff/, '')
      .trim()
      .split('\n');
    assert.equal(csv.length, 10);
    assert.match(csv[0], /Ball/);
    assert.equal(Number(csv[5].split(',')[0]), 45);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});

test('a dropped ball: a kept run on the card, a parabola fitted to its height and the theory on it', async () => {
  const scene = fixture();
  delete scene.bodies[1].airDrag;
  scene.worldSettings.stopCondition = 't >= 0.6';
  const { page, problems, close } = await openPage(scene);
  try {
    await page.click('#run');
    await page.waitForFunction(() => vortana.state.t >= 0.6 && !vortana.loop.running, null, { timeout: 60000 });
    const card = page.locator('.graph-card').first();

    await page.locator('.graph-keep').click();
    const kept = await page.evaluate(() => vortana.graphs[0].series[0].kept?.length);
    assert.equal(kept, 1);

    await card.locator('.graph-fit-kind').selectOption('2');
    await card.locator('.graph-fit').click();
    const fitted = await page.evaluate(() => vortana.graphs[0].fitted);
    assert.ok(fitted && !fitted.none);
    // y = 3 − g t²/2: c₂ ≈ −g/2, and the fit is all but exact.
    assert.ok(Math.abs(fitted.parameters[2] + g / 2) < 0.05, `c₂ = ${fitted.parameters[2]}`);
    assert.ok(fitted.r2 > 0.9999);
    assert.match(await card.locator('.graph-fit-text').textContent(), /R²/);

    await card.locator('.graph-theory').click();
    const theory = await page.evaluate(() => vortana.graphs[0].series[0].theory);
    assert.ok(theory.length > 50);
    for (const [t, y] of theory) assert.ok(Math.abs(y - (3 - (g * t * t) / 2)) < 1e-4, `theory at ${t}`);
    // The theory lies on the recorded points.
    const points = await page.evaluate(() => vortana.graphs[0].series[0].points);
    for (const [t, y] of points) assert.ok(Math.abs(y - (3 - (g * t * t) / 2)) < 0.01, `run at ${t}`);
    assert.deepEqual(problems, []);
  } finally {
    await close();
  }
});
