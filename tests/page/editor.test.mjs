// The editor in headless Chromium: from a new scene the palette adds a ground and balls with
// unique names, a spring joins two balls, Esc drops a gesture, the select tool drags a ball
// without panning the view, the inspector changes the mass (a refusal shows the engine's message
// and changes nothing), undo and redo go back and forth through the documents, Delete removes the
// selected body, copy, paste and duplicate make new bodies, and the context menu acts on a body.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/editor.test.mjs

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

const scene = (page) => page.evaluate(() => JSON.parse(window.__vortanaApp.engine.sceneText()));
const bodies = (page) =>
  page.evaluate(() =>
    window.__vortanaApp.description.bodies.map((b, i) => {
      const s = window.__vortanaApp.engine.state().body(i);
      return { name: b.name, fixed: b.fixed, mass: b.mass, x: s.x, y: s.y };
    }),
  );

async function clickWorld(page, x, y) {
  const p = await screenAt(page, x, y);
  await page.mouse.click(p.x, p.y);
}

async function dragWorld(page, from, to, { before } = {}) {
  const a = await screenAt(page, ...from);
  const b = await screenAt(page, ...to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  await page.mouse.move((a.x + b.x) / 2, (a.y + b.y) / 2, { steps: 4 });
  await page.mouse.move(b.x, b.y, { steps: 4 });
  await before?.();
  await page.mouse.up();
}

const near = (actual, expected, what) =>
  assert.ok(Math.abs(actual - expected) < 0.02, `${what}: ${actual}, expected about ${expected}`);

test('the palette, dragging, the inspector, undo and redo and Delete edit a new scene', async () => {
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
    // The page speaks English here, so that names and messages read as written below.
    await page.click('#language');
    await page.click('#new');
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 0);

    // Adding: a click puts a body of the usual size where it was pressed.
    await page.click('[data-tool="ground"]');
    await clickWorld(page, 0, 0);
    await page.click('[data-tool="ball"]');
    await clickWorld(page, 0, 3);
    await clickWorld(page, 2, 3);
    let now = await bodies(page);
    assert.deepEqual(
      now.map((b) => [b.name, b.fixed]),
      [
        ['Ground', true],
        ['Ball', false],
        ['Ball 2', false],
      ],
    );
    near(now[1].x, 0, 'the ball stands where it was clicked');
    near(now[1].y, 3, 'the ball stands where it was clicked');

    // Esc drops a drag under way: nothing is added.
    await dragWorld(page, [-3, 3], [-2, 4], { before: () => page.keyboard.press('Escape') });
    assert.equal((await bodies(page)).length, 3);

    // A spring from one ball to the other, by their names.
    await page.click('[data-tool="spring"]');
    await dragWorld(page, [0, 3], [2, 3]);
    const joints = await page.evaluate(() => window.__vortanaApp.description.joints);
    assert.equal(joints.length, 1);
    assert.deepEqual([joints[0].bodyA, joints[0].bodyB], [1, 2]);

    // Dragging a ball with the select tool moves it by one edit and does not pan the view.
    await page.click('[data-tool="select"]');
    const centre = await page.evaluate(() => ({ ...window.__vortanaApp.view.center }));
    await dragWorld(page, [0, 3], [-1, 2]);
    now = await bodies(page);
    near(now[1].x, -1, 'the dragged ball');
    near(now[1].y, 2, 'the dragged ball');
    const moved = (await scene(page)).bodies[1];
    near(moved.transform?.position?.x ?? moved.position?.x ?? moved.x, -1, "the document's ball");
    assert.deepEqual(await page.evaluate(() => ({ ...window.__vortanaApp.view.center })), centre);

    // The inspector shows the selected ball; a mass typed with a comma changes the document.
    const mass = '.inspector-field[data-field="mass"]';
    const before = await page.evaluate(() => window.__vortanaApp.engine.sceneText());
    await page.fill(mass, '1,5');
    await page.press(mass, 'Enter');
    // The engine keeps a mass as single precision: 1.5 reads back as 1.499999986.
    await page.waitForFunction(() => Math.abs(window.__vortanaApp.description.bodies[1].mass - 1.5) < 1e-6);
    const withMass = await page.evaluate(() => window.__vortanaApp.engine.sceneText());
    assert.notEqual(withMass, before);

    // A refusal: the engine's message beside the field, the document as it was.
    await page.fill(mass, '-2');
    await page.press(mass, 'Enter');
    const message = await page.textContent('.inspector-message[data-field="mass"]');
    assert.match(message, /positive/);
    assert.equal(await page.evaluate(() => window.__vortanaApp.engine.sceneText()), withMass);
    assert.equal(await page.inputValue(mass), '1.5');
    // Text that is no number never reaches the engine.
    await page.fill(mass, 'heavy');
    await page.press(mass, 'Enter');
    assert.notEqual(await page.textContent('.inspector-message[data-field="mass"]'), '');
    assert.equal(await page.evaluate(() => window.__vortanaApp.engine.sceneText()), withMass);

    // Undo and redo reinstall the documents before and after the change.
    await page.evaluate(() => document.activeElement.blur());
    await page.keyboard.press('Control+z');
    await page.waitForFunction((text) => window.__vortanaApp.engine.sceneText() === text, before);
    await page.keyboard.press('Control+Shift+z');
    await page.waitForFunction((text) => window.__vortanaApp.engine.sceneText() === text, withMass);
    await page.keyboard.press('Control+z');
    await page.keyboard.press('Control+y');
    await page.waitForFunction((text) => window.__vortanaApp.engine.sceneText() === text, withMass);

    // Delete removes the selected body (and the spring on it); undo brings both back.
    await clickWorld(page, 2, 3);
    await page.waitForFunction(() => window.__vortanaApp.editor.selected === 2);
    await page.keyboard.press('Delete');
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 2);
    assert.deepEqual(
      (await bodies(page)).map((b) => b.name),
      ['Ground', 'Ball'],
    );
    assert.equal(await page.evaluate(() => window.__vortanaApp.description.joints.length), 0);
    assert.equal(await page.isVisible('.inspector'), false, 'no body selected, no fields');
    await page.keyboard.press('Control+z');
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 3);
    assert.equal(await page.evaluate(() => window.__vortanaApp.description.joints.length), 1);

    // Ctrl+C copies the selected ball and Ctrl+V pastes it under the pointer, with a name of its
    // own; Ctrl+D puts a duplicate beside the pasted one.
    await clickWorld(page, 2, 3);
    await page.waitForFunction(() => window.__vortanaApp.editor.selected === 2);
    await page.keyboard.press('Control+c');
    const over = await screenAt(page, 3.5, 3);
    await page.mouse.move(over.x, over.y, { steps: 3 });
    await page.keyboard.press('Control+v');
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 4);
    now = await bodies(page);
    near(now[3].x, 3.5, 'the pasted ball lies under the pointer');
    near(now[3].y, 3, 'the pasted ball lies under the pointer');
    assert.equal(new Set(now.map((b) => b.name)).size, 4, 'every body keeps a name of its own');
    assert.equal(await page.evaluate(() => window.__vortanaApp.editor.selected), 3);
    await page.keyboard.press('Control+d');
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 5);
    now = await bodies(page);
    near(now[4].x, 4, 'the duplicate lies beside it');

    // The context menu of a body: Delete removes it; on empty ground it offers only a paste.
    const ball = await screenAt(page, 2, 3);
    await page.mouse.click(ball.x, ball.y, { button: 'right' });
    await page.waitForSelector('.context-menu:not([hidden])');
    assert.equal(await page.evaluate(() => window.__vortanaApp.editor.selected), 2);
    await page.click('.context-menu [data-item="delete"]');
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 4);
    assert.equal(await page.isVisible('.context-menu'), false);
    const ground = await screenAt(page, -4, 4);
    await page.mouse.click(ground.x, ground.y, { button: 'right' });
    await page.waitForSelector('.context-menu:not([hidden])');
    const offered = await page.$$eval('.context-menu button:not([hidden])', (items) =>
      items.map((b) => [b.dataset.item, b.disabled]),
    );
    assert.deepEqual(offered, [['paste', false]]);
    await page.keyboard.press('Escape');
    assert.equal(await page.isVisible('.context-menu'), false);
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});

test('drawn outlines, connections to a fixed point, pins, forces and points come from the palette', async () => {
  const server = await serve({
    content: path.join(root, 'content'),
    bundle,
    wasm,
    katex: path.join(root, 'node_modules', 'katex', 'dist'),
  });
  const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
  const errors = [];
  try {
    const page = await (await browser.newContext({ viewport: { width: 1024, height: 768 } })).newPage();
    page.on('pageerror', (error) => errors.push(String(error)));
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => window.__vortanaApp?.whenReady, null, { timeout: 30000 });
    await page.evaluate(() => window.__vortanaApp.whenReady);
    await page.click('#new');
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 0);
    // At a projector's 1024 pixels the toolbar keeps to one row.
    const rows = await page.$$eval(
      '.toolbar > *',
      (items) =>
        new Set(
          items
            .filter((el) => el.getClientRects().length > 0)
            .map((el) => {
              const box = el.getBoundingClientRect();
              return Math.round((box.top + box.height / 2) / 8);
            }),
        ).size,
    );
    assert.equal(rows, 1, 'the toolbar wraps');

    // A polygon: three corners clicked, closed with Enter.
    await page.click('[data-tool="polygon"]');
    for (const [x, y] of [
      [-2, 1],
      [-1, 1],
      [-1.5, 2],
    ])
      await clickWorld(page, x, y);
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 1);

    // A freehand stroke round a loop.
    await page.click('[data-tool="freehand"]');
    const loop = [
      [0.5, 1],
      [1.5, 1],
      [1.5, 2],
      [0.5, 2],
      [0.55, 1.1],
    ];
    const first = await screenAt(page, ...loop[0]);
    await page.mouse.move(first.x, first.y);
    await page.mouse.down();
    for (const [x, y] of loop.slice(1)) {
      const p = await screenAt(page, x, y);
      await page.mouse.move(p.x, p.y, { steps: 5 });
    }
    await page.mouse.up();
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 2);

    // A ball hung from a fixed point by a rope released on empty ground.
    await page.click('[data-tool="ball"]');
    await clickWorld(page, 0, 3.5);
    await page.waitForFunction(() => window.__vortanaApp.description.bodies.length === 3);
    await page.click('[data-tool="rope"]');
    await dragWorld(page, [0, 3.5], [0, 4.8]);
    await page.waitForFunction(() => JSON.parse(window.__vortanaApp.engine.sceneText()).joints?.length === 1);

    // The selected ball's start velocity: its arrow's handle dragged a metre to the right, at
    // 0.5 m drawn for each m/s, starts it at 2 m/s.
    await page.click('[data-tool="select"]');
    await clickWorld(page, 0, 3.5);
    await page.waitForFunction(() => window.__vortanaApp.editor.selected === 2);
    const handle = await page.evaluate(() => {
      const app = window.__vortanaApp;
      const rect = document.getElementById('scene').getBoundingClientRect();
      const h = app.editor.velocityHandle();
      return { x: rect.left + h.tx, y: rect.top + h.ty };
    });
    const target = await screenAt(page, 1, 3.5);
    await page.mouse.move(handle.x, handle.y);
    await page.mouse.down();
    await page.mouse.move(target.x, target.y, { steps: 5 });
    await page.mouse.up();
    await page.waitForFunction(() => {
      const v = window.__vortanaApp.description.bodies[2].velocity;
      return Math.abs((Array.isArray(v) ? v[0] : v.x) - 2) < 0.1;
    });

    // A pin on the polygon (to the background), a force and a marked point on the ball.
    await page.click('[data-tool="pin"]');
    await clickWorld(page, -1.5, 1.3);
    await page.waitForFunction(() => JSON.parse(window.__vortanaApp.engine.sceneText()).joints?.length === 2);
    await page.click('[data-tool="force"]');
    await clickWorld(page, 0, 3.5);
    await page.click('[data-tool="point"]');
    await clickWorld(page, 0.05, 3.5);
    const document = await scene(page);
    assert.equal(document.forces?.length, 1);
    assert.equal(document.points?.length, 1);
    const kinds = document.joints.map((j) => j.type);
    assert.equal(kinds.length, 2, JSON.stringify(kinds));
    assert.deepEqual(errors, []);
  } finally {
    await browser.close();
    await server.close();
  }
});
