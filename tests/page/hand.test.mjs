// Acting on a running scene in headless Chromium: the hand drags a moving body where the pointer
// holds it (and the view does not pan), the kick tool's blow and push change the body's momentum
// by the impulse the page reports, and a view switch changes the scene's view setting in place
// while the run goes on.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/hand.test.mjs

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
      const rect = document.getElementById('scene').getBoundingClientRect();
      const [px, py] = window.__vortanaApp.view.toScreen(x, y);
      return { x: rect.left + px, y: rect.top + py };
    },
    [x, y],
  );

// Body `i` in the shown frame, with its mass from the description.
const body = (page, i) =>
  page.evaluate((i) => {
    const app = window.__vortanaApp;
    const s = app.engine.state().body(i);
    return { x: s.x, y: s.y, vx: s.vx, vy: s.vy, mass: app.description.bodies[i].mass, t: app.state.t };
  }, i);

const time = (page) => page.evaluate(() => window.__vortanaApp.state.t);

async function clickWorld(page, x, y) {
  const p = await screenAt(page, x, y);
  await page.mouse.click(p.x, p.y);
}

// Runs until the run time passes `t`, then pauses.
async function runPast(page, t) {
  await page.click('#run');
  await page.waitForFunction((t) => window.__vortanaApp.state.t > t, t, { timeout: 60000 });
  await page.click('#run');
  await page.waitForFunction(() => !window.__vortanaApp.loop.running);
}

// Drags the kick tool's arrow from body 0's centre by (dx, dy) m; answers the kick the page gave.
// The view is first centred on the ball: on a loaded machine a run paused late has let it fall
// out of sight. The page may also not have drawn the paused frame yet when the press comes, so a
// drag that gave nothing is made again after the next drawn frame (a few times at most: a kick
// that never comes still fails).
async function kick(page, dx, dy) {
  const earlier = await page.evaluate(() => {
    window.__kickBefore = window.__vortanaApp.editor.lastKick;
    return window.__vortanaApp.editor.lastKick;
  });
  for (let attempt = 0; attempt < 4; attempt++) {
    const b = await body(page, 0);
    await page.evaluate(
      ([x, y]) => {
        const view = window.__vortanaApp.view;
        view.center = { x, y };
        view.onchange?.();
      },
      [b.x, b.y],
    );
    await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    const from = await screenAt(page, b.x, b.y);
    const to = await screenAt(page, b.x + dx, b.y + dy);
    await page.mouse.move(from.x, from.y);
    await page.mouse.down();
    await page.mouse.move(to.x, to.y, { steps: 6 });
    await page.mouse.up();
    const given = await page.evaluate(() => window.__vortanaApp.editor.lastKick !== window.__kickBefore);
    if (given) return page.evaluate(() => window.__vortanaApp.editor.lastKick);
  }
  const status = await page.textContent('#status');
  assert.fail(
    `no kick was given after four drags (the last one before was ${JSON.stringify(earlier)}; status "${status}")`,
  );
}

const within = (actual, expected, tolerance, what) =>
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual}, expected ${expected} ± ${tolerance}`);

test('the hand, kicks and pushes act on a running scene, and view switches keep the run', async () => {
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
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
    await page.evaluate(() => window.__vortanaApp.whenReady);
    await page.click('#language');

    // A free ball, alone in the scene: only gravity acts on it, so its horizontal momentum
    // changes by exactly the horizontal part of what the page gives it.
    await page.click('#new');
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 0);
    await page.click('[data-tool="ball"]');
    await clickWorld(page, 0, 2);
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 1);

    // A blow during a run (paused between frames): Δp = J.
    await runPast(page, 0.1);
    await page.click('[data-tool="kick"]');
    const before = await body(page, 0);
    const blow = await kick(page, 1, 0);
    assert.equal(blow.mode, 'impulse');
    assert.ok(blow.size > 0.5, `a kick of ${blow.size} N·s`);
    assert.match(await page.textContent('#status'), /impulse of [\d.]+ N·s/);
    await runPast(page, before.t + 0.05);
    const after = await body(page, 0);
    within(after.mass * (after.vx - before.vx), blow.x, 0.01 * blow.size, 'horizontal momentum change of the blow');

    // A push of the same kind for its second: the same impulse, spread over the time.
    await page.selectOption('#kick-mode', 'push');
    const pushedFrom = await body(page, 0);
    const push = await kick(page, -0.5, 0);
    assert.equal(push.mode, 'push');
    assert.match(await page.textContent('#status'), /pushed with [\d.]+ N for 1(\.0+)? s/);
    await runPast(page, pushedFrom.t + 1.2);
    const pushed = await body(page, 0);
    within(
      pushed.mass * (pushed.vx - pushedFrom.vx),
      push.x,
      0.01 * push.size,
      'horizontal momentum change of the push',
    );

    // At the start a blow sets the ball off when the run begins.
    await page.click('#reset');
    await page.waitForFunction(() => window.__vortanaApp.state.t === 0);
    await page.selectOption('#kick-mode', 'impulse');
    const atStart = await kick(page, 0.5, 0);
    await runPast(page, 0.05);
    const started = await body(page, 0);
    within(started.mass * started.vx, atStart.x, 0.01 * atStart.size, 'horizontal momentum after a blow at the start');

    // Back to the start; a ground under the ball, and the hand during the run.
    await page.click('#reset');
    await page.waitForFunction(() => window.__vortanaApp.state.t === 0);
    await page.click('[data-tool="ground"]');
    await clickWorld(page, 0, 0);
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 2);
    await page.click('[data-tool="select"]');
    await page.click('#run');
    await page.waitForFunction(() => window.__vortanaApp.state.t > 0.3);
    const origin = await screenAt(page, 0, 0);
    const held = await body(page, 0);
    const grab = await screenAt(page, held.x, held.y);
    const target = await screenAt(page, held.x + 1, held.y + 1.5);
    await page.mouse.move(grab.x, grab.y);
    await page.mouse.down();
    await page.mouse.move(target.x, target.y, { steps: 8 });
    const goal = await page.evaluate(() => window.__vortanaApp.editor.gesture?.to);
    assert.ok(goal, 'the hand holds the ball');
    // The ball follows the pointer and stays there while held, against gravity: the point the
    // hand took comes to the pointer (the ball may swing about it).
    await page.waitForFunction(
      () => {
        const app = window.__vortanaApp;
        const g = app.editor.gesture;
        const s = app.engine.state().body(0);
        const [c, n] = [Math.cos(s.angle), Math.sin(s.angle)];
        const px = s.x + c * g.lx - n * g.ly;
        const py = s.y + n * g.lx + c * g.ly;
        return Math.hypot(px - g.to.x, py - g.to.y) < 0.05;
      },
      null,
      { timeout: 60000 },
    );
    const following = await body(page, 0);
    assert.ok(
      Math.hypot(following.x - goal.x, following.y - goal.y) < 0.5,
      `the ball is at the pointer: ${following.x}, ${following.y}`,
    );
    assert.deepEqual(await screenAt(page, 0, 0), origin, 'the view did not pan');
    await page.mouse.up();
    // Let go, it falls.
    await page.waitForFunction((y) => window.__vortanaApp.engine.state().body(0).y < y - 0.2, goal.y, {
      timeout: 60000,
    });

    // Force arrows on, during the run: the description says so, the document keeps it, and the
    // run time goes on from where it was.
    await page.click('#view-menu');
    const switchedAt = await time(page);
    await page.check('[data-view="forces"]');
    await page.waitForFunction(() => window.__vortanaApp.description.view.forces === true);
    assert.equal(
      JSON.parse(await page.evaluate(() => window.__vortanaApp.engine.sceneText())).viewSettings?.showForceVectors,
      true,
    );
    await page.waitForFunction((t) => window.__vortanaApp.state.t > t + 0.2, switchedAt, { timeout: 60000 });
    assert.ok(await page.evaluate(() => window.__vortanaApp.loop.running), 'the run goes on');
    // And off again, with the grid.
    await page.uncheck('[data-view="forces"]');
    await page.uncheck('[data-view="grid"]');
    await page.waitForFunction(
      () =>
        window.__vortanaApp.description.view.forces === false && window.__vortanaApp.description.view.grid === false,
    );
    assert.ok((await time(page)) > switchedAt);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
