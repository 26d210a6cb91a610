// The library browser, the lesson card and the solution checks in headless Chromium, on the page
// served as a plain web site: experiments open by topic and by search, a worksheet's lesson takes answers step by step
// (Greek decimal commas included), and Check Now marks a solved problem's checks from its worker.
// No console error is allowed on the way.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… [VORTANA_ARTEFACTS=DIR] node --test tests/page/
// The checks' worker script is served from beside the bundle (or VORTANA_CHECK_WORKER).

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { artefacts, browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

// Runs `body(page)` on a fresh page in `language`, failing on any console error.
async function withPage({ language = 'en', viewport = { width: 1280, height: 800 }, query = '' }, body) {
  const server = await serve({
    content: path.join(root, 'content'),
    bundle,
    wasm,
    katex: path.join(root, 'node_modules', 'katex', 'dist'),
  });
  const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
  const problems = [];
  try {
    const context = await browser.newContext({ viewport });
    await context.addInitScript((lang) => localStorage.setItem('vortana.language', lang), language);
    const page = await context.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push('console: ' + message.text());
    });
    page.on('pageerror', (error) => problems.push('page: ' + error.message));
    await page.goto(server.url + 'index.html' + query);
    await page.waitForFunction(() => globalThis.vortana?.ready || globalThis.vortana?.error, null, { timeout: 30000 });
    assert.equal(await page.evaluate(() => globalThis.vortana.error), undefined);
    mkdirSync(artefacts, { recursive: true });
    await body(page);
  } finally {
    await browser.close();
    await server.close();
  }
  assert.deepEqual(problems, []);
}

const title = (page) => page.textContent('.library-name');
// How many canvas pixels are not the white background: a scene with bodies draws some.
const ink = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById('scene');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] < 240 || data[i + 1] < 240 || data[i + 2] < 240) count++;
    return count;
  });
const shownItems = (page) =>
  page.$$eval('.library-item', (items) => items.filter((b) => b.offsetParent !== null).map((b) => b.textContent));

test('the library opens experiments by topic and by search', async () => {
  await withPage({}, async (page) => {
    const emptyInk = await ink(page);
    await page.click('#library');
    assert.ok(await page.$eval('.library-dialog', (d) => d.open));
    assert.equal(await page.evaluate(() => document.activeElement.className), 'library-search');

    // The topics stand in the library's order, each with its experiments.
    const topics = await page.$$eval('.library-group > h3', (heads) => heads.map((h) => h.textContent));
    assert.deepEqual(topics.slice(0, 4), ['Motion', 'Forces & Friction', 'Energy & Oscillations', 'Collisions']);
    assert.equal(topics.at(-1), 'Problems: Lyceum Year 3');
    const collisions = page.locator('.library-group', { has: page.locator('h3', { hasText: /^Collisions$/ }) });
    await collisions.locator('.library-item', { hasText: "Newton's Cradle" }).click();
    assert.equal(await page.$eval('.library-dialog', (d) => d.open), false);
    assert.equal(await title(page), "Newton's Cradle");
    assert.equal(await page.title(), "Newton's Cradle · Vortana");
    assert.ok((await ink(page)) > emptyInk + 500, 'the canvas does not show the cradle');
    await page.screenshot({ path: path.join(artefacts, 'library-opened-experiment.png') });

    // Searching narrows the list; Enter opens the first entry left.
    await page.click('#library');
    await page.fill('.library-search', 'archimedes');
    assert.deepEqual(await shownItems(page), ["Archimedes' Principle"]);
    await page.press('.library-search', 'Enter');
    await page.waitForFunction(() => document.querySelector('.library-dialog')?.open === false);
    assert.equal(await title(page), "Archimedes' Principle");

    // A search with no match says so; Escape closes the dialog, and a shortcut key typed in it
    // does not reach the laboratory.
    await page.click('#library');
    await page.fill('.library-search', 'zzz');
    assert.deepEqual(await shownItems(page), []);
    assert.notEqual(await page.textContent('.library-empty'), '');
    await page.press('.library-search', 'Escape');
    assert.equal(await page.$eval('.library-dialog', (d) => d.open), false);

    // Arrow keys walk the entries and Enter opens the focused one; the dialog fits a small screen.
    await page.setViewportSize({ width: 640, height: 480 });
    await page.click('#library');
    const box = await page.locator('.library-dialog').boundingBox();
    assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 640 && box.y + box.height <= 480, JSON.stringify(box));
    await page.screenshot({ path: path.join(artefacts, 'library-640x480.png') });
    await page.fill('.library-search', 'pendulum');
    const pendulums = await shownItems(page);
    assert.ok(pendulums.length >= 3, pendulums.join(', '));
    await page.press('.library-search', 'ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    assert.equal(await title(page), pendulums[1]);
  });
});

test('a worksheet opens with its lesson and keeps the answers step by step', async () => {
  await withPage({}, async (page) => {
    await page.click('#library');
    await page.click('.library-tab:nth-child(2)');
    const grades = await page.$$eval('.library-group > h3', (heads) => heads.map((h) => h.textContent));
    assert.deepEqual(grades.slice(0, 3), ['Gymnasium, Year 2', 'Gymnasium, Year 3', 'Lyceum, Year 1']);
    const gymnasium = page.locator('.library-group').first();
    assert.deepEqual((await gymnasium.locator('h4').allTextContents()).slice(0, 2), ['Motion', 'Forces']);
    await gymnasium
      .locator('.library-chapter', { has: page.locator('h4', { hasText: /^Motion$/ }) })
      .locator('.library-item', { hasText: 'Free Fall' })
      .click();
    assert.equal(await title(page), 'Ball Drop');

    const card = page.locator('.lesson-card');
    assert.ok(await card.isVisible());
    assert.equal(await card.locator('h2').textContent(), 'Free Fall');
    assert.equal(await card.locator('.lesson-progress').textContent(), 'Step 1 of 5');
    assert.ok(await card.locator('.lesson-back').isDisabled());
    await card.locator('.lesson-next').click();

    // A choice: a wrong pick is marked wrong, the right one right with its explanation.
    assert.equal(await card.locator('.lesson-progress').textContent(), 'Step 2 of 5');
    await card.locator('.lesson-option', { hasText: 'becomes smaller' }).locator('input').check();
    await card.locator('.lesson-check').click();
    assert.match(await card.locator('.lesson-verdict').textContent(), /^✗/);
    await card.locator('.lesson-option', { hasText: 'grows' }).locator('input').check();
    assert.equal(await card.locator('.lesson-verdict').count(), 0, 'a new pick keeps the old verdict');
    await card.locator('.lesson-check').click();
    assert.match(await card.locator('.lesson-verdict').textContent(), /^✓/);
    assert.match(await card.locator('.lesson-explanation').textContent(), /Gravity pulls/);
    await card.locator('.lesson-next').click();

    // A prediction, locked, then measured when the run stops: the ball lands at about 9.9 m/s.
    assert.equal(await card.locator('.lesson-progress').textContent(), 'Step 3 of 5');
    await card.locator('.lesson-number').fill('9,9');
    await card.locator('.lesson-lock').click();
    assert.ok(await card.locator('.lesson-number').isDisabled());
    await page.click('#run');
    await page.waitForSelector('.lesson-reading', { timeout: 20000 });
    assert.match(await card.locator('.lesson-reading').textContent(), /\d+\.\d+ m\/s/);
    assert.match(await card.locator('.lesson-error').textContent(), /^Relative error: \d+(\.\d)? %$/);
    assert.equal(await card.locator('.lesson-verdict').textContent(), '✓ Right prediction');
    await card.locator('.lesson-next').click();

    // A number in the Greek way: "1,5" is read as 1.5 (wrong here), "9,8" as 9.8 (right within
    // 5 %); text that is no number is refused without a verdict.
    assert.equal(await card.locator('.lesson-progress').textContent(), 'Step 4 of 5');
    const field = card.locator('.lesson-number');
    await field.fill('1,5,');
    await field.press('Enter');
    assert.match(await card.locator('.lesson-problem').textContent(), /1,5,/);
    assert.equal(await card.locator('.lesson-verdict').count(), 0);
    await field.fill('1,5');
    await field.press('Enter');
    assert.match(await card.locator('.lesson-verdict').textContent(), /^✗/);
    await card.locator('.lesson-reveal').click();
    assert.equal(await card.locator('.lesson-answer').textContent(), 'The answer: 9.81 m/s');
    await card.locator('.lesson-number').fill('9,8');
    await card.locator('.lesson-check').click();
    assert.match(await card.locator('.lesson-verdict').textContent(), /^✓/);
    await card.locator('.lesson-next').click();

    // A written answer: no verdict; the last step has no Next.
    await card.locator('.lesson-written').fill('Όχι, πέφτουν μαζί.');
    assert.ok(await card.locator('.lesson-next').isDisabled());
    assert.equal(await card.locator('.lesson-verdict').count(), 0);

    // Going back finds every answer as it was left.
    await card.locator('.lesson-back').click();
    assert.equal(await card.locator('.lesson-number').inputValue(), '9,8');
    await card.locator('.lesson-back').click();
    assert.match(await card.locator('.lesson-reading').textContent(), /m\/s/);
    await card.locator('.lesson-back').click();
    assert.ok(await card.locator('.lesson-option', { hasText: 'grows' }).locator('input').isChecked());
    assert.match(await card.locator('.lesson-verdict').textContent(), /^✓/);
    await page.click('#reset');
    for (let i = 0; i < 3; i++) await card.locator('.lesson-next').click();
    assert.equal(await card.locator('.lesson-written').inputValue(), 'Όχι, πέφτουν μαζί.');

    await page.setViewportSize({ width: 640, height: 480 });
    await card.scrollIntoViewIfNeeded();
    await page.screenshot({ path: path.join(artefacts, 'lesson-640x480.png'), fullPage: true });

    // Another scene starts with no lesson and none of these answers.
    await page.click('#new');
    assert.ok(await card.isHidden());
  });
});

test('Check Now marks every check of a solved problem from its worker, and can be cancelled', async () => {
  const problem = 'Braking After a Reaction Time';
  await withPage({ query: '?template=' + encodeURIComponent(problem) }, async (page) => {
    assert.equal(await title(page), problem);
    const card = page.locator('.checks-card');
    assert.ok(await card.isVisible());
    const count = await card.locator('.check-row').count();
    assert.ok(count >= 3, `${count} checks`);

    // Cancelled at once: no marks, and the card says so.
    await page.evaluate(() => {
      document.querySelector('.checks-run').click();
      document.querySelector('.checks-cancel').click();
    });
    assert.equal(await card.locator('.checks-status').textContent(), 'The check was cancelled.');
    assert.deepEqual(await card.locator('.check-mark').allTextContents(), Array(count).fill(''));

    const busy = await page.evaluate(() => {
      document.querySelector('.checks-run').click();
      const card = document.querySelector('.checks-card');
      return [
        card.getAttribute('aria-busy'),
        document.querySelector('.checks-run').disabled,
        document.querySelector('.checks-cancel').hidden,
      ];
    });
    assert.deepEqual(busy, ['true', true, false]);
    await page.waitForFunction(
      () => document.querySelector('.checks-card').getAttribute('aria-busy') === 'false',
      null,
      { timeout: 60000 },
    );
    assert.equal(await card.locator('.checks-status').textContent(), `${count} of ${count} checks pass.`);
    assert.deepEqual(await card.locator('.check-mark').allTextContents(), Array(count).fill('✓'));
    for (const measured of await card.locator('.check-measured').allTextContents()) assert.match(measured, /^-?\d/);
    assert.match(await card.locator('.check-expected').first().textContent(), /^10 ± 0\.02 m$/);
    // The open scene never ran: the hidden run was the worker's.
    assert.equal(await page.evaluate(() => vortana.state.t), 0);
    await page.screenshot({ path: path.join(artefacts, 'checks-passed.png') });

    // A check whose value is no number fails with none; the others are unaffected.
    const rows = await page.evaluate(() => {
      const scene = vortana.engine.sceneDocument();
      scene.checks[0].formula = 'sqrt(-1 - t)';
      return vortana.runChecks(JSON.stringify(scene));
    });
    assert.equal(rows[0].passed, false);
    assert.equal(rows[0].measured, undefined);
    assert.ok(rows.slice(1).every((r) => r.passed));
    // One that names a body the scene lacks does not read, and no check runs.
    const unread = await page.evaluate(() => {
      const scene = vortana.engine.sceneDocument();
      scene.checks[0].formula = 'Nobody.x';
      return vortana.runChecks(JSON.stringify(scene));
    });
    assert.match(unread.error, /^The formula "Nobody\.x" does not read: /);

    // A long hidden run (Newton's cradle for 600 s takes seconds) leaves the laboratory running
    // meanwhile, and Cancel ends it.
    const cradle = await page.evaluate(() => {
      const list = vortana.engine.templates();
      vortana.engine.openTemplate(list.find((e) => e.name === "Newton's Cradle").index);
      const scene = vortana.engine.sceneDocument();
      delete scene.worldSettings.stopCondition;
      delete scene.worldSettings.maxDuration;
      scene.checks = [{ label: 'Ten minutes', formula: 't', time: 600, expected: 600, tolerance: 0.01, unit: 's' }];
      return JSON.stringify(scene);
    });
    // The template was opened behind the page's back, so Open asks before it drops it.
    page.once('dialog', (dialog) => dialog.accept());
    const chooser = page.waitForEvent('filechooser');
    await page.click('#open');
    await (await chooser).setFiles({ name: 'cradle.psim', mimeType: 'application/json', buffer: Buffer.from(cradle) });
    await page.waitForFunction(() => document.querySelector('.check-label')?.textContent === 'Ten minutes');
    await page.click('.checks-run');
    await page.click('#run');
    await page.waitForFunction(() => vortana.state.t > 0.5, null, { timeout: 10000 });
    assert.equal(
      await card.getAttribute('aria-busy'),
      'true',
      'the hidden run ended before the page had run half a second',
    );
    await page.click('.checks-cancel');
    assert.equal(await card.locator('.checks-status').textContent(), 'The check was cancelled.');
    assert.equal(await card.getAttribute('aria-busy'), 'false');
  });
});

test('the library and the cards speak Greek', async () => {
  await withPage(
    {
      language: 'el',
      viewport: { width: 1920, height: 1080 },
      query: '?template=' + encodeURIComponent('Puck Gliding on Ice'),
    },
    async (page) => {
      assert.equal(await page.textContent('.checks-run'), 'Έλεγχος τώρα');
      await page.click('#library');
      const topics = await page.$$eval('.library-group > h3', (heads) => heads.map((h) => h.textContent));
      assert.equal(topics[0], 'Κίνηση');
      assert.ok(topics.includes('Προβλήματα: Γυμνάσιο'), topics.join(', '));
      // Searching in Greek needs neither accents nor capitals.
      await page.fill('.library-search', 'πτωση μπ');
      assert.deepEqual(await shownItems(page), ['Πτώση μπάλας']);
      await page.click('.library-tab:nth-child(2)');
      await page.fill('.library-search', '');
      assert.equal(await page.textContent('.library-group > h3'), 'Β΄ Γυμνασίου');
      await page.screenshot({ path: path.join(artefacts, 'library-greek-1920.png') });
      await page.fill('.library-search', 'ελευθερη');
      await page.press('.library-search', 'Enter');
      assert.equal(await page.textContent('.lesson-card h2'), 'Ελεύθερη πτώση');
      assert.equal(await title(page), 'Πτώση μπάλας');
    },
  );
});

test('a ?template= link opens by the shown name and says why when it cannot', async () => {
  const cases = [
    // [query, language, title shown, status text wanted]
    ['?template=' + encodeURIComponent('πτώση μπάλας'), 'el', 'Πτώση μπάλας', ''],
    ['?template=' + encodeURIComponent('ball drop'), 'en', 'Ball Drop', ''],
    [
      '?template=' + encodeURIComponent('No Such Thing'),
      'en',
      'New Scene',
      'There is no experiment called “No Such Thing” in the library.',
    ],
  ];
  for (const [query, language, shown, status] of cases) {
    await withPage({ language, query }, async (page) => {
      assert.equal(await title(page), shown, query);
      assert.equal(await page.textContent('#status'), status, query);
    });
  }
});
