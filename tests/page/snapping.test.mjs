// The editor's live aids and its further tools in headless Chromium: a box dragged near a table
// lands resting on it, the grid snap rounds a drop to the grid, Esc drops a drag and a drawing
// without changing the document, a rope drawn onto a body attaches where the pointer ended, the
// meter tool adds a meter that shows a value, the slider and label tools add theirs, and the cut
// tool cuts a box in two.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/snapping.test.mjs

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { artefacts, browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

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

const sceneText = (page) => page.evaluate(() => window.__vortanaApp.engine.sceneText());
const scene = async (page) => JSON.parse(await sceneText(page));
const pose = (page, name) =>
  page.evaluate((name) => {
    const app = window.__vortanaApp;
    const i = app.description.bodies.findIndex((b) => b.name === name);
    const s = app.engine.state().body(i);
    return { x: s.x, y: s.y, angle: s.angle };
  }, name);

// Presses at world point `from`, moves to `to` in steps and, unless told to hold, lets go there.
async function dragWorld(page, from, to, { hold = false } = {}) {
  const a = await screenAt(page, ...from);
  const b = await screenAt(page, ...to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 4 });
  await page.mouse.move(b.x, b.y, { steps: 4 });
  if (!hold) await page.mouse.up();
}

async function clickWorld(page, x, y) {
  const p = await screenAt(page, x, y);
  await page.mouse.click(p.x, p.y);
}

// Sets up a new scene, in English, with the bodies of `adds` (BodySpecs), and answers the page.
async function newScene(browser, server, adds) {
  const page = await (await browser.newContext({ viewport: { width: 1280, height: 800 } })).newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  await page.goto(server.url + 'index.html');
  await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
  await page.evaluate(() => window.__vortanaApp.whenReady);
  await page.click('#language');
  await page.click('#new');
  await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 0);
  for (const add of adds) {
    const made = await page.evaluate((add) => window.__vortanaApp.edit({ add }).ok, add);
    assert.ok(made, `adding ${add.name}`);
  }
  return { page, errors };
}

async function withBrowser(run) {
  const server = await serve({
    content: path.join(root, 'content'),
    bundle,
    wasm,
    katex: path.join(root, 'node_modules', 'katex', 'dist'),
  });
  const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
  try {
    await run(browser, server);
  } finally {
    await browser.close();
    await server.close();
  }
}

const table = { name: 'Table', shape: 'box', x: 0, y: 0, width: 4, height: 1, fixed: true };
const crate = { name: 'Crate', shape: 'box', x: 3, y: 3, width: 1, height: 1 };

test('a dragged box lands on the table it nears, the grid snap rounds a drop, and Esc drops a drag', async () => {
  await withBrowser(async (browser, server) => {
    const { page, errors } = await newScene(browser, server, [table, crate]);

    // Dropped a few centimetres above the table's top (y = 0.5), the crate rests on it.
    await dragWorld(page, [3, 3], [0.4, 1.04], { hold: true });
    const shown = await page.evaluate(() => window.__vortanaApp.editor.gesture.landing);
    assert.equal(shown.snapped, 'body', 'the ghost shows where it lands while the pointer is down');
    assert.ok(Math.abs(shown.y - 1.0005) < 1e-3, `the ghost rests on the table: ${shown.y}`);
    assert.deepEqual(await pose(page, 'Crate'), { x: 3, y: 3, angle: 0 }, 'nothing moves before the drop');
    // The side it will rest on is drawn over the table in green (the table itself is red).
    await page.waitForFunction(
      () => {
        const app = window.__vortanaApp;
        const canvas = document.getElementById('scene');
        const ratio = window.devicePixelRatio || 1;
        const [px, py] = app.view.toScreen(-1.5, 0.5);
        const [r, g, b] = canvas
          .getContext('2d')
          .getImageData(Math.round(px * ratio), Math.round(py * ratio), 1, 1).data;
        return g > r + 60 && g > b + 30;
      },
      null,
      { timeout: 30000 },
    );
    mkdirSync(artefacts, { recursive: true });
    await page.locator('#scene').screenshot({ path: path.join(artefacts, 'snapping-landing.png') });
    await page.mouse.up();
    const landed = await pose(page, 'Crate');
    assert.ok(Math.abs(landed.x - 0.4) < 0.02, `x ${landed.x}`);
    assert.ok(landed.y - 0.5 - 0.5 > 0 && landed.y - 1 < 0.002, `resting just clear of the top: ${landed.y}`);
    // One drop, one undo step.
    await page.click('#undo');
    assert.deepEqual(await pose(page, 'Crate'), { x: 3, y: 3, angle: 0 });

    // Esc in the middle of a drag: the scene's document is as it was.
    const before = await sceneText(page);
    await dragWorld(page, [3, 3], [1, 1.2], { hold: true });
    await page.keyboard.press('Escape');
    await page.mouse.up();
    assert.equal(await sceneText(page), before, 'Esc leaves the document unchanged');
    assert.equal(await page.evaluate(() => window.__vortanaApp.editor.gesture), null);

    // With the grid snap on, a drop far from the table lands on the grid (1 m here): by its
    // centre or by an edge, whichever is nearer.
    await page.click('#grid-snap');
    assert.equal(await page.getAttribute('#grid-snap', 'aria-pressed'), 'true');
    await dragWorld(page, [3, 3], [5.13, 3.38]);
    const gridded = await pose(page, 'Crate');
    const onGrid = (v) => [v, v - 0.5, v + 0.5].some((u) => Math.abs(u - Math.round(u)) < 1e-6);
    assert.ok(onGrid(gridded.x) && onGrid(gridded.y), `grid-rounded: ${gridded.x}, ${gridded.y}`);
    assert.ok(
      Math.abs(gridded.x - 5) <= 0.5 && Math.abs(gridded.y - 3.5) <= 0.5,
      `near the drop: ${JSON.stringify(gridded)}`,
    );
    // A ball put into the table is lifted clear of it (the grid snap off again).
    await page.click('#grid-snap');
    await page.click('[data-tool="ball"]');
    await clickWorld(page, -1, 0.3);
    const ball = await pose(page, 'Ball');
    assert.ok(ball.y - 0.5 >= 0.5 - 0.01, `the ball (r = 0.5) rests clear of the top: ${ball.y}`);
    // The switch is remembered.
    await page.click('#grid-snap');
    await page.reload();
    await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
    assert.equal(await page.getAttribute('#grid-snap', 'aria-pressed'), 'true');
    assert.deepEqual(errors, []);
  });
});

test('a rope drawn onto a body attaches there, and Esc drops a drawing', async () => {
  await withBrowser(async (browser, server) => {
    const ball = { name: 'Ball', shape: 'circle', x: -2, y: 2, radius: 0.3 };
    const { page, errors } = await newScene(browser, server, [table, ball]);
    await page.click('[data-tool="rope"]');

    // Esc while drawing: nothing is added.
    const before = await sceneText(page);
    await dragWorld(page, [-2, 2], [1, 0.45], { hold: true });
    await page.keyboard.press('Escape');
    await page.mouse.up();
    assert.equal(await sceneText(page), before);

    // From the ball's centre to a point on the table's top near its corner: the end lands on the
    // table, on the top side.
    await dragWorld(page, [-2, 2], [1.5, 0.46]);
    const { joints, bodies } = await scene(page);
    assert.equal(joints.length, 1, 'one rope');
    const rope = joints[0];
    assert.equal(rope.type, 'rope');
    const named = (id) => bodies.find((b) => b.id === id)?.name;
    const ends = [named(rope.bodyA), named(rope.bodyB)];
    assert.ok(ends.includes('Ball') && ends.includes('Table'), `joins the ball and the table: ${ends}`);
    const onTable = ends[0] === 'Table' ? rope.anchorA : rope.anchorB;
    assert.ok(
      Math.abs(onTable.x - 1.5) < 0.05 && Math.abs(onTable.y - 0.5) < 0.05,
      `on the top: ${JSON.stringify(onTable)}`,
    );
    assert.equal(bodies.length, 2, 'no fixed point was added');
    assert.deepEqual(errors, []);
  });
});

test('the meter, slider, label and cut tools add a meter that reads, a slider, a label and two pieces', async () => {
  await withBrowser(async (browser, server) => {
    const { page, errors } = await newScene(browser, server, [table, { ...crate, x: 0, y: 2 }]);

    await page.click('[data-tool="meter"]');
    await clickWorld(page, 0, 2);
    await page.waitForSelector('#meter-quantity');
    await page.selectOption('#meter-quantity', 'Speed');
    await page.click('#form-add');
    const meters = (await scene(page)).meters ?? [];
    assert.equal(meters.length, 1, 'one meter');
    // Run a little: the meter reads the falling crate's speed.
    await page.click('#run');
    await page.waitForFunction(
      () => {
        const m = window.__vortanaApp.engine.instruments().meters?.[0];
        return Number.isFinite(m?.value) && m.value > 0.1;
      },
      null,
      { timeout: 30000 },
    );
    await page.click('#run');
    await page.click('#reset');
    await page.waitForFunction(() => window.__vortanaApp.canEdit);

    await page.click('[data-tool="slider"]');
    await clickWorld(page, 0, 2);
    await page.waitForSelector('#slider-property');
    await page.selectOption('#slider-property', 'Mass');
    await page.fill('#slider-minimum', '0,5');
    await page.fill('#slider-maximum', '4');
    await page.click('#form-add');
    const controls = (await scene(page)).controls ?? [];
    assert.equal(controls.length, 1, 'one slider');
    assert.equal(controls[0].minimum, 0.5, 'a decimal comma reads as a point');
    assert.equal(controls[0].maximum, 4);

    // An empty label is refused and the form stays; a text is placed where it was clicked.
    await page.click('[data-tool="label"]');
    await clickWorld(page, -1, 3);
    await page.click('#form-add');
    assert.equal(await page.isVisible('#label-text'), true);
    await page.fill('#label-text', 'Friction here');
    await page.press('#label-text', 'Enter');
    const labels = await page.evaluate(() => window.__vortanaApp.description.labels ?? []);
    assert.equal(labels.length, 1);
    assert.equal(labels[0].text, 'Friction here');

    // A stroke right across the crate cuts it in two, one step to undo.
    await page.click('[data-tool="cut"]');
    await dragWorld(page, [0, 3], [0.1, 1]);
    const names = (await scene(page)).bodies.map((b) => b.name);
    assert.equal(names.length, 3, `the crate is in two: ${names}`);
    await page.click('#undo');
    assert.equal((await scene(page)).bodies.length, 2);
    assert.deepEqual(errors, []);
  });
});

test("a spring's end, a slope's corner, join and split and the shape tools reshape a scene", async () => {
  await withBrowser(async (browser, server) => {
    const { page, errors } = await newScene(browser, server, [
      table,
      { name: 'Ramp', shape: 'slope', x: -4, y: 1, slopeLength: 3 },
      { name: 'A', shape: 'box', x: 3, y: 3 },
      { name: 'B', shape: 'circle', x: 4.5, y: 3, radius: 0.3 },
      { name: 'C', shape: 'box', x: 3, y: 5 },
    ]);
    assert.ok(
      await page.evaluate(() => window.__vortanaApp.edit({ connect: { type: 'spring', bodyA: 'A', bodyB: 'B' } }).ok),
    );
    const bodyId = async (name) => (await scene(page)).bodies.find((b) => b.name === name).id;

    // The selected body shows its spring's end as a handle; dragged onto box C, the end moves
    // there, in one step.
    await clickWorld(page, 3, 3);
    const [ax, ay] = await page.evaluate(() => {
      const s = window.__vortanaApp.engine.state().joint(0);
      return [s.ax, s.ay];
    });
    await dragWorld(page, [ax, ay], [3.1, 5.05], { hold: true });
    const target = await page.evaluate(() => window.__vortanaApp.editor.gesture.target);
    assert.equal(target.body, 4, 'the end is shown landing on C');
    await page.mouse.up();
    const spring = (await scene(page)).joints[0];
    assert.equal(spring.bodyA, await bodyId('C'));
    await page.click('#undo');
    assert.equal((await scene(page)).joints[0].bodyA, await bodyId('A'));

    // The meter and slider tools on the spring's line, clear of the bodies, add the spring's own.
    await page.click('[data-tool="meter"]');
    await clickWorld(page, 3.85, 3);
    await page.click('[data-tool="slider"]');
    await clickWorld(page, 3.85, 3);
    const instruments = await scene(page);
    assert.equal(instruments.meters?.length, 1, 'a meter on the spring');
    assert.equal(instruments.controls?.length, 1, 'a slider on the spring');
    await page.click('[data-tool="select"]');

    // The slope's high corner dragged up makes it steeper: 30° becomes a snapped 45°.
    await clickWorld(page, -2, 1.2);
    const corners = await page.evaluate(() => window.__vortanaApp.editor.wedgeCorners(1));
    assert.equal(corners.length, 3, 'the selected slope shows its corners');
    const high = corners.reduce((a, b) => (b[1] > a[1] ? b : a));
    await dragWorld(page, high, [high[0], high[1] + 1.1]);
    const ramp = await page.evaluate(() => window.__vortanaApp.description.bodies[1].pieces[0].points);
    const xs = ramp.map((p) => p[0]);
    const ys = ramp.map((p) => p[1]);
    const rise = Math.max(...ys) - Math.min(...ys);
    const run = Math.max(...xs) - Math.min(...xs);
    assert.ok(Math.abs((Math.atan2(rise, run) * 180) / Math.PI - 45) < 0.01, `45°: ${JSON.stringify(ramp)}`);

    // Two touching boxes join into one body of two parts; the context menu splits it again.
    assert.ok(await page.evaluate(() => window.__vortanaApp.edit({ add: { name: 'D', shape: 'box', x: 4, y: 5 } }).ok));
    await page.click('[data-tool="join"]');
    await clickWorld(page, 3, 5);
    const joined = (await scene(page)).bodies;
    assert.equal(joined.length, 5, `C and D are one body: ${joined.map((b) => b.name)}`);
    await page.click('[data-tool="select"]');
    const c = await screenAt(page, 3, 5);
    await page.mouse.click(c.x, c.y, { button: 'right' });
    await page.click('[data-item="split"]');
    assert.equal((await scene(page)).bodies.length, 6, 'split into its two parts');

    // A cart dragged takes the wheel pinned to it along, shown while dragging, in one step.
    const added = await page.evaluate(() => {
      const app = window.__vortanaApp;
      return [
        app.edit({ add: { name: 'Cart', shape: 'box', x: 0, y: 5.5, width: 2, height: 0.5 } }).ok,
        app.edit({ add: { name: 'Wheel', shape: 'circle', x: 0.7, y: 5.2, radius: 0.3 } }).ok,
        app.edit({ mechanism: { type: 'pin', body: 7, other: 6, point: [0.7, 5.2] } }).ok,
      ];
    });
    assert.deepEqual(added, [true, true, true]);
    await dragWorld(page, [-0.5, 5.6], [-0.5, 4.6], { hold: true });
    const carried = await page.evaluate(() => window.__vortanaApp.editor.gesture.carried);
    assert.deepEqual(
      carried.map((c) => c.body),
      [7],
      'the wheel is shown moving along',
    );
    await page.mouse.up();
    const wheel = await pose(page, 'Wheel');
    const cart = await pose(page, 'Cart');
    assert.ok(Math.abs(cart.y - 4.5) < 0.02 && Math.abs(wheel.y - (cart.y - 0.3)) < 1e-4, `${cart.y}, ${wheel.y}`);
    await page.click('#undo');
    assert.ok(Math.abs((await pose(page, 'Wheel')).y - 5.2) < 1e-4, 'one undo takes both back');

    // A pin put a little off the ball's centre goes onto the centre.
    await page.click('[data-tool="pin"]');
    await clickWorld(page, 4.53, 3.04);
    const pin = (await scene(page)).joints.at(-1);
    assert.equal(pin.type, 'revolute');
    const pinAt = [pin.anchorA, pin.anchorB].filter(Boolean);
    assert.ok(
      pinAt.some((p) => Math.abs(p.x - 4.5) < 1e-4 && Math.abs(p.y - 3) < 1e-4),
      `at the centre: ${JSON.stringify(pinAt)}`,
    );

    // The capsule and regular polygon tools draw the engine's shapes.
    await page.click('[data-tool="capsule"]');
    await dragWorld(page, [-1, 4], [1, 4]);
    await page.selectOption('#polygon-corners', '5');
    await page.click('[data-tool="regular"]');
    await dragWorld(page, [-3, 5], [-2.4, 5]);
    const drawn = await page.evaluate(() => window.__vortanaApp.description.bodies.slice(-2));
    assert.equal(drawn[0].name, 'Capsule');
    assert.equal(drawn.length, 2);
    assert.equal(drawn[1].pieces[0].points.length, 5, 'five corners');

    // A slope drawn up to the left along its face starts where it was pressed, rises to the
    // left and takes the nearest of the usual angles, 30° for 31°.
    await page.click('[data-tool="slope"]');
    const climb = Math.tan((31 * Math.PI) / 180) * 2;
    await dragWorld(page, [2, -1.5], [0, -1.5 + climb]);
    const slope = await page.evaluate(() => {
      const app = window.__vortanaApp;
      const i = app.description.bodies.length - 1;
      const s = app.engine.state().body(i);
      return app.description.bodies[i].pieces[0].points.map(([x, y]) => [s.x + x, s.y + y]);
    });
    const top = slope.reduce((a, b) => (b[1] > a[1] ? b : a));
    const foot = slope.find(([x, y]) => Math.abs(y + 1.5) < 1e-3 && Math.abs(x - 2) < 1e-3);
    assert.ok(foot, `its low corner is at the press: ${JSON.stringify(slope)}`);
    assert.ok(top[0] < 1 && top[1] > -1, `its high end is on the left: ${JSON.stringify(slope)}`);
    const base = 2 - top[0];
    assert.ok(Math.abs((Math.atan2(top[1] + 1.5, base) * 180) / Math.PI - 30) < 0.01, `30°: ${JSON.stringify(slope)}`);
    assert.deepEqual(errors, []);
  });
});
