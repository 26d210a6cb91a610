// The laboratory page in headless Chromium, served as a plain web site: a scene opened through
// the browser's file input runs, the ball moves on the canvas, the graph gains points, a meter
// reads a value, a number field takes the Greek decimal comma, and Save gives a document that
// opens again to the same scene. No console error is allowed on the way.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… [VORTANA_ARTEFACTS=DIR] node --test tests/page/

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { artefacts, browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

const BALL = 'F1A2B3C4-0000-4000-8000-000000000002';

// The fixture's falling ball with a speed meter and a number field for its friction; its stop
// condition (t ≥ 2) ends the run.
function sceneText() {
  const scene = JSON.parse(readFileSync(path.join(root, 'tests', 'fixtures', 'two-bodies.psim'), 'utf8'));
  scene.meters = [
    { id: 'M', target: BALL, quantity: 'Speed', style: 'digital', label: 'υ', position: { x: 0.05, y: 0.05 } },
  ];
  scene.controls = [
    {
      id: 'C',
      target: BALL,
      property: 'Kinetic μk',
      minimum: 0,
      maximum: 1,
      style: 'Number Field',
      position: { x: 0.6, y: 0.05 },
    },
  ];
  return JSON.stringify(scene);
}

async function openThroughInput(page, name, text) {
  const chooser = page.waitForEvent('filechooser');
  await page.click('#open');
  await (await chooser).setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
}

// The colour of one canvas pixel at CSS coordinates.
const pixel = (page, [x, y]) =>
  page.evaluate(
    ([px, py]) => {
      const canvas = document.getElementById('scene');
      const ratio = canvas.width / canvas.getBoundingClientRect().width;
      return Array.from(
        canvas.getContext('2d').getImageData(Math.round(px * ratio), Math.round(py * ratio), 1, 1).data,
      );
    },
    [x, y],
  );

test('a scene opens, runs, is measured and saves to a document that opens again', async () => {
  const server = await serve({
    content: path.join(root, 'content'),
    bundle,
    wasm,
    katex: path.join(root, 'node_modules', 'katex', 'dist'),
  });
  const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
  const problems = [];
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 }, acceptDownloads: true });
    const page = await context.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push('console: ' + message.text());
    });
    page.on('pageerror', (error) => problems.push('page: ' + error.message));
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => globalThis.vortana?.ready || globalThis.vortana?.error, null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => globalThis.vortana.error), undefined);

    await openThroughInput(page, 'ball.psim', sceneText());
    await page.waitForFunction(() => document.querySelector('.library-name').textContent === 'Ball drop');

    // The ball (fill 0.2, 0.4, 0.8) is where the scene puts it, at (0, 3); the point looked at is
    // off its radius line.
    const ballAt = await page.evaluate(() => vortana.view.toScreen(0, 2.9));
    assert.deepEqual((await pixel(page, ballAt)).slice(0, 3), [51, 102, 204]);
    const pointsBefore = await page.evaluate(() => vortana.graphs[0].series[0].points.length);
    assert.equal(await page.textContent('.meter .meter-value'), '0 m/s');

    await page.click('#run');
    await page.waitForFunction(() => vortana.state.t > 0.8);
    mkdirSync(artefacts, { recursive: true });
    await page.screenshot({ path: path.join(artefacts, 'running-scene.png') });

    assert.notDeepEqual(
      (await pixel(page, ballAt)).slice(0, 3),
      [51, 102, 204],
      'the ball is still drawn where it started',
    );
    const pointsAfter = await page.evaluate(() => vortana.graphs[0].series[0].points.length);
    assert.ok(pointsAfter > pointsBefore + 10, `the graph went from ${pointsBefore} to ${pointsAfter} points`);
    const reading = await page.textContent('.meter .meter-value');
    // The page is Greek: the reading has the decimal comma.
    assert.match(reading, /^\d+,\d+ m\/s$/, 'the meter reads ' + reading);
    assert.ok(parseFloat(reading.replace(',', '.')) > 0);

    // The stop condition (t ≥ 2) pauses the run.
    await page.waitForFunction(() => document.getElementById('run').dataset.caption === 'Run', null, {
      timeout: 10000,
    });
    const stoppedAt = await page.evaluate(() => vortana.state.t);
    assert.ok(stoppedAt >= 2 - 1e-6 && stoppedAt < 2.1, 'stopped at ' + stoppedAt);

    // Review shows an earlier frame; Live goes back to the end of the run.
    await page.evaluate(() => {
      const review = document.getElementById('review');
      review.value = '0.5';
      review.dispatchEvent(new Event('input'));
    });
    assert.ok(Math.abs((await page.evaluate(() => vortana.state.t)) - 0.5) < 0.01);
    await page.click('#live');
    assert.ok((await page.evaluate(() => vortana.state.t)) >= 2 - 1e-6);

    // A number field takes "0,6" as 0.6; text that is not a number changes nothing.
    await page.fill('.control-field', '0,6');
    await page.press('.control-field', 'Enter');
    const friction = () => page.evaluate(() => vortana.engine.sceneDocument().bodies[1].material.friction);
    assert.ok(Math.abs((await friction()) - 0.6) < 1e-6);
    await page.fill('.control-field', '0,6,1');
    await page.press('.control-field', 'Enter');
    assert.ok(Math.abs((await friction()) - 0.6) < 1e-6);
    assert.match(await page.textContent('#status'), /0,6,1/);

    // Save downloads the document; opening it again gives the same scene.
    const saved = page.waitForEvent('download');
    await page.click('#save');
    const download = await saved;
    const text = readFileSync(await download.path(), 'utf8');
    const before = await page.evaluate(() => vortana.engine.sceneDocument());
    assert.deepEqual(JSON.parse(text).scene, before);
    await openThroughInput(page, download.suggestedFilename(), text);
    await page.waitForFunction(() => vortana.state.t === 0);
    assert.deepEqual(await page.evaluate(() => vortana.engine.sceneDocument()), before);

    // Step and Back to Start from the keyboard.
    await page.click('#scene', { position: { x: 5, y: 5 } });
    await page.keyboard.press('ArrowRight');
    assert.ok((await page.evaluate(() => vortana.state.t)) > 0);
    await page.keyboard.press('Home');
    assert.equal(await page.evaluate(() => vortana.state.t), 0);

    // Clicking the ball opens its details.
    await page.mouse.click(
      ...(await page.evaluate(() => {
        const rect = document.getElementById('scene').getBoundingClientRect();
        const [x, y] = vortana.view.toScreen(0, 3);
        return [rect.left + x, rect.top + y];
      })),
    );
    assert.equal(await page.textContent('.details-card h2'), 'Ball');
    assert.ok((await page.locator('.details-rows tr').count()) > 5);
  } finally {
    await browser.close();
    await server.close();
  }
  assert.deepEqual(problems, []);
});

// The shell's self-test and other scripts read the page through window.__vortanaApp; its
// members stay as they are documented in content/src/main.js.
test('the test handle reads bodies by name and says when Run has drawn a frame', async () => {
  const server = await serve({
    content: path.join(root, 'content'),
    bundle,
    wasm,
    katex: path.join(root, 'node_modules', 'katex', 'dist'),
  });
  const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
  try {
    const page = await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
    await page.evaluate(() => window.__vortanaApp.whenReady);
    assert.equal(
      await page.evaluate(() => window.__vortanaApp.ready && window.__vortanaApp === globalThis.vortana),
      true,
    );
    await openThroughInput(page, 'ball.psim', sceneText());
    await page.waitForFunction(() => window.__vortanaApp.description.title === 'Ball drop');
    const start = await page.evaluate(() => {
      const app = window.__vortanaApp;
      const ball = app.engine.state().body(1);
      return {
        time: app.time,
        x: ball.x,
        y: ball.y,
        angle: ball.angle,
        afterRun: app.afterRun,
        bodies: app.description.bodies.length,
      };
    });
    // The fixture's ball stands at (0, 3), unturned, before the run.
    assert.deepEqual(start, { time: 0, x: 0, y: 3, angle: 0, afterRun: null, bodies: 2 });
    const drawn = await page.evaluate(async () => {
      const app = window.__vortanaApp;
      document.getElementById('run').click();
      const frame = await app.afterRun;
      return { t: frame.t, frames: app.framesSinceRun, y: app.engine.state().body(1).y };
    });
    assert.ok(drawn.t > 0, `the frame after Run is past the start: t = ${drawn.t}`);
    assert.ok(drawn.frames >= 1);
    assert.ok(drawn.y < 3, 'the ball has started to fall');
  } finally {
    await browser.close();
    await server.close();
  }
});
