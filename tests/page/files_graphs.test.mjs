// Files and graph cards of the laboratory page in headless Chromium: a saved file carries the
// scene with the graph cards and the open details around it and opens again to the same; page
// members that cannot be read never stop a scene opening; several cards of several series fill
// as the scene runs and export CSV headed by Greek names and units; the engine's English
// messages are shown in the page's language. No console error is allowed on the way.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… [VORTANA_ARTEFACTS=DIR] node --test tests/page/

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { artefacts, browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

const BALL = 'F1A2B3C4-0000-4000-8000-000000000002';
const fixture = () => JSON.parse(readFileSync(path.join(root, 'tests', 'fixtures', 'two-bodies.psim'), 'utf8'));

// The Greek of the engine messages looked at below, for a shipped table that does not hold them
// yet; the shipped table's own Greek wins wherever it has the key.
const messagesGreek = {
  'The text is not valid JSON: %@ (at byte %lld)': 'Το κείμενο δεν είναι έγκυρο JSON: %@ (στο byte %lld)',
  'Missing a name for object member.': 'Λείπει το όνομα ενός μέλους αντικειμένου.',
  '%@: required member is missing': '%@: λείπει υποχρεωτικό πεδίο',
};
const table = { ...messagesGreek, ...JSON.parse(readFileSync(path.join(root, 'content', 'el.json'), 'utf8')) };
// The table's text for `key` with its placeholders filled in order (or by number).
const greek = (key, ...values) => {
  let next = 0;
  return table[key].replace(/%(?:(\d+)\$)?(@|lld)/g, (_, n) => String(values[n ? Number(n) - 1 : next++]));
};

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

// A fresh Greek page with the table above; `problems` collects console errors and page errors.
async function openPage() {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 }, acceptDownloads: true });
  await context.route('**/el.json', (route) =>
    route.fulfill({ contentType: 'application/json', body: JSON.stringify(table) }),
  );
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push('console: ' + message.text());
  });
  page.on('pageerror', (error) => problems.push('page: ' + error.message));
  await page.goto(server.url + 'index.html');
  await page.waitForFunction(() => globalThis.vortana?.ready || globalThis.vortana?.error, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => globalThis.vortana.error), undefined);
  return { page, problems, close: () => context.close() };
}

async function openThroughInput(page, name, text) {
  const chooser = page.waitForEvent('filechooser');
  await page.click('#open');
  await (await chooser).setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
}

// Opens a file and waits until its scene is the open one.
async function openFile(page, name, text, title = 'Ball drop') {
  await page.evaluate(() => {
    document.querySelector('.library-name').textContent = '';
  });
  await openThroughInput(page, name, text);
  await page.waitForFunction((wanted) => document.querySelector('.library-name').textContent === wanted, title);
}

async function download(page, click) {
  const started = page.waitForEvent('download');
  await click();
  const file = await started;
  return { name: file.suggestedFilename(), bytes: readFileSync(await file.path()) };
}

const layout = (page) => page.evaluate(() => vortana.graphs.map((card) => card.layout()));
const sceneJson = (page) => page.evaluate(() => vortana.engine.sceneDocument());
const defaultLayout = [{ x: 'Time', series: [{ body: BALL, quantity: 'Pos Y' }] }];

test('two graph cards of two series each fill as the scene runs, and a saved file opens to the same cards', async () => {
  const { page, problems, close } = await openPage();
  try {
    await openFile(page, 'ball.psim', JSON.stringify(fixture()));
    assert.deepEqual(await layout(page), defaultLayout);

    // Card 1: the ball's height and vertical velocity against time. Card 2: its speed and
    // kinetic energy against its height. A third card comes and goes.
    const cards = page.locator('.graph-card');
    await cards.nth(0).locator('.graph-add-series').click();
    await cards.nth(0).locator('.graph-y').nth(1).selectOption({ label: table['Vel Y'] });
    await page.click('.graph-add');
    await cards.nth(1).locator('.graph-x').selectOption({ label: table['Pos Y'] });
    await cards.nth(1).locator('.graph-y').nth(0).selectOption({ label: table['Speed'] });
    await cards.nth(1).locator('.graph-add-series').click();
    await cards.nth(1).locator('.graph-y').nth(1).selectOption({ label: table['Kinetic Energy'] });
    await page.click('.graph-add');
    assert.equal(await cards.count(), 3);
    await cards.nth(2).locator('.graph-close').click();
    assert.equal(await cards.count(), 2);
    const wanted = [
      {
        x: 'Time',
        series: [
          { body: BALL, quantity: 'Pos Y' },
          { body: BALL, quantity: 'Vel Y' },
        ],
      },
      {
        x: 'Pos Y',
        series: [
          { body: BALL, quantity: 'Speed' },
          { body: BALL, quantity: 'Kinetic Energy' },
        ],
      },
    ];
    assert.deepEqual(await layout(page), wanted);

    // The ball's details stay open through the save. The cards above moved the page down; the
    // canvas comes back into view before the click.
    await page.locator('#scene').scrollIntoViewIfNeeded();
    await page.mouse.click(
      ...(await page.evaluate(() => {
        const rect = document.getElementById('scene').getBoundingClientRect();
        const [x, y] = vortana.view.toScreen(0, 3);
        return [rect.left + x, rect.top + y];
      })),
    );
    assert.equal(await page.textContent('.details-card h2'), 'Ball');

    // The run's stop condition (t ≥ 2) ends it; every series has gained points on the way.
    const counts = () => page.evaluate(() => vortana.graphs.map((card) => card.series.map((s) => s.points.length)));
    const before = await counts();
    await page.click('#run');
    await page.waitForFunction(() => vortana.state.t > 0.5);
    const during = await counts();
    await page.waitForFunction(() => document.getElementById('run').dataset.caption === 'Run', null, {
      timeout: 10000,
    });
    const ended = await counts();
    for (const [k, card] of ended.entries()) {
      for (const [j, count] of card.entries()) {
        const seen = `card ${k + 1} series ${j + 1}: ${before[k][j]}, ${during[k][j]}, ${count}`;
        assert.ok(during[k][j] > before[k][j] + 5 && count > during[k][j], seen);
      }
    }
    // Card 2's x is the height: the ball starts at 3 m and falls.
    const heights = await page.evaluate(() => vortana.graphs[1].series[0].points.map((p) => p[0]));
    const lowest = Math.min(...heights);
    assert.ok(Math.abs(heights[0] - 3) < 1e-6 && lowest < 1, `heights from ${heights[0]} down to ${lowest}`);
    mkdirSync(artefacts, { recursive: true });
    await page.screenshot({ path: path.join(artefacts, 'two-graph-cards.png') });

    // CSV: one x column for series of one body, headed by the Greek names and the units. In
    // Greek the plain form is chosen beside the Greek spreadsheets' one.
    const csv = await download(page, async () => {
      await cards.nth(1).locator('.graph-csv').click();
      await page.click('dialog.csv-choice .csv-plain');
    });
    assert.equal(csv.name, 'Ball drop.csv');
    const lines = csv.bytes
      .toString('utf8')
      .replace(/^\ufeff/, '')
      .trimEnd()
      .split('\n');
    assert.equal(lines[0], `${table['Pos Y']} (m),Ball: ${table['Speed']} (m/s),Ball: ${table['Kinetic Energy']} (J)`);
    assert.equal(lines.length - 1, ended[1][0]);
    assert.deepEqual(lines[1].split(',').map(Number).slice(0, 2), [3, 0]);
    // The values table: the same header, at most 41 rows spread over the run with the last
    // sample among them, numbers with the Greek decimal comma.
    await cards.nth(1).locator('.graph-table-toggle').click();
    const shownTable = await cards
      .nth(1)
      .locator('.graph-values')
      .evaluate((t) => ({
        head: [...t.querySelectorAll('th')].map((c) => c.textContent),
        rows: [...t.querySelectorAll('tbody tr')].map((r) => [...r.cells].map((c) => c.textContent)),
      }));
    assert.deepEqual(shownTable.head, lines[0].split(','));
    assert.ok(shownTable.rows.length > 1 && shownTable.rows.length <= 41, `${shownTable.rows.length} rows`);
    const last = lines.at(-1).split(',').map(Number);
    const lastShown = shownTable.rows.at(-1).map((c) => Number(c.replace(',', '.')));
    last.forEach((value, k) =>
      assert.ok(Math.abs(lastShown[k] - value) <= Math.abs(value) * 1e-3 + 1e-9, `${lastShown} ≠ ${last}`),
    );
    assert.ok(
      shownTable.rows.flat().some((c) => /^\d+,\d+$/.test(c)),
      'no decimal comma in the table',
    );
    const png = await download(page, () => cards.nth(0).locator('.graph-png').click());
    assert.deepEqual([...png.bytes.subarray(0, 4)], [0x89, 0x50, 0x4e, 0x47]);

    // Save wraps the engine's scene with the page's members.
    const saved = (await download(page, () => page.click('#save'))).bytes.toString('utf8');
    const document = JSON.parse(saved);
    assert.deepEqual(Object.keys(document), ['scene', 'graphs', 'cards', 'detailPanels']);
    const scene = await sceneJson(page);
    assert.deepEqual(document.scene, scene);
    assert.deepEqual(document.graphs, wanted);
    assert.deepEqual(document.cards, []);
    assert.deepEqual(document.detailPanels, [{ body: BALL }]);

    // A new scene shows the default again; the file brings back everything it kept, and saving
    // it again gives the same text.
    await page.click('#new');
    assert.equal(await cards.count(), 1);
    await openFile(page, 'ball.psim', saved);
    assert.deepEqual(await sceneJson(page), scene);
    assert.deepEqual(await layout(page), wanted);
    assert.equal(await page.textContent('.details-card h2'), 'Ball');
    assert.equal(await page.evaluate(() => vortana.documentText()), saved);
  } finally {
    await close();
  }
  assert.deepEqual(problems, []);
});

test('page members that cannot be read never stop the scene opening', async () => {
  const { page, problems, close } = await openPage();
  try {
    const scene = fixture();
    const bank = {
      id: 'G',
      bodyID: BALL,
      xQuantity: 'Time',
      yQuantity: 'Speed',
      series: [{ id: 'S', bodyID: BALL, yQuantity: 'Kinetic Energy' }],
      fit: 'No Fit',
      showTheory: false,
      position: [0, 0],
      size: [300, 200],
    };
    const cases = [
      { name: 'bare scene record', text: JSON.stringify(scene), graphs: defaultLayout },
      { name: 'graphs not an array', members: { graphs: 'oops' }, graphs: defaultLayout },
      { name: 'no readable card', members: { graphs: [42, { x: 5 }, null] }, graphs: defaultLayout },
      {
        name: 'a body the scene lacks',
        members: { graphs: [{ x: 'Time', series: [{ body: 'NO-SUCH-BODY', quantity: 'Speed' }] }] },
        graphs: defaultLayout,
      },
      {
        name: 'an unknown x quantity',
        members: { graphs: [{ x: 'Warp', series: [{ body: BALL, quantity: 'Speed' }] }] },
        graphs: [{ x: 'Time', series: [{ body: BALL, quantity: 'Speed' }] }],
      },
      {
        name: 'every graph closed, bad cards and panels',
        members: { graphs: [], cards: 7, detailPanels: 'x' },
        graphs: [],
      },
      {
        name: 'the question bank form',
        members: { graphs: [bank] },
        graphs: [
          {
            x: 'Time',
            series: [
              { body: BALL, quantity: 'Speed' },
              { body: BALL, quantity: 'Kinetic Energy' },
            ],
          },
        ],
      },
      {
        name: 'a body index',
        members: { graphs: [{ x: 'Time', series: [{ body: 1, quantity: 'Vel Y' }] }] },
        graphs: [{ x: 'Time', series: [{ body: BALL, quantity: 'Vel Y' }] }],
      },
    ];
    for (const c of cases) {
      await page.click('#new');
      await openFile(page, 'case.psim', c.text ?? JSON.stringify({ scene, ...c.members }));
      assert.equal((await sceneJson(page)).bodies.length, 2, c.name);
      assert.deepEqual(await layout(page), c.graphs, c.name);
      assert.equal(await page.evaluate(() => vortana.graphs.length), await page.locator('.graph-card').count(), c.name);
      assert.equal(await page.textContent('#status'), '', c.name);
    }

    // Cards this page has none for are written back as they came; unreadable entries are not.
    const cards = [{ kind: 'notes', at: [1, 2] }, 3, { kind: '' }];
    await openFile(page, 'cards.psim', JSON.stringify({ scene, cards, detailPanels: [{ body: 'NO-SUCH-BODY' }] }));
    const again = JSON.parse(await page.evaluate(() => vortana.documentText()));
    assert.deepEqual(again.cards, [{ kind: 'notes', at: [1, 2] }]);
    assert.deepEqual(again.detailPanels, []);
  } finally {
    await close();
  }
  assert.deepEqual(problems, []);
});

test('engine messages are shown in the language in force, and a new language reaches the engine', async () => {
  const { page, problems, close } = await openPage();
  const status = () => page.textContent('#status');
  try {
    await openThroughInput(page, 'bad.psim', '{');
    await page.waitForFunction(() => document.getElementById('status').textContent !== '');
    const unreadable = greek(
      'The text is not valid JSON: %@ (at byte %lld)',
      table['Missing a name for object member.'],
      1,
    );
    assert.equal(await status(), 'bad.psim: ' + unreadable);
    await openThroughInput(page, 'empty.psim', '{"scene":{}}');
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('empty.psim'));
    assert.equal(await status(), 'empty.psim: ' + greek('%@: required member is missing', 'scene.bodies'));

    const indexOf = (name) => page.evaluate((n) => vortana.engine.templates().find((e) => e.name === n).index, name);

    // The problems of a start state carry names and lengths into the Greek text.
    const sunk = fixture();
    sunk.bodies[1].transform.position.y = 0.1;
    await openFile(page, 'sunk.psim', JSON.stringify(sunk));
    const issue = await page.textContent('#issues li');
    const format = table['%@ starts %@ inside %@'];
    const pattern = new RegExp(
      '^' + format.replace(/[.*+?^${}()|[\]\\]/g, '\\$&').replace(/%(\d\\\$)?@/g, '(.+)') + '$',
    );
    assert.match(issue, pattern);
    assert.ok(issue.includes('Ball') && issue.includes('Floor') && !issue.includes(' inside '), issue);

    // English: the engine builds scenes in English and its messages stay English; back in
    // Greek the table reaches the engine again.
    const openTemplate = async (name) => {
      const index = await indexOf(name);
      await page.click('#library');
      await page.click(`.library-item[data-kind="template"][data-index="${index}"]`);
      return page.textContent('.library-name');
    };
    await page.click('#language');
    assert.equal(await openTemplate('Ball Drop'), 'Ball Drop');
    await openThroughInput(page, 'bad.psim', '{');
    await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('bad.psim'));
    assert.equal(await status(), 'bad.psim: The text is not valid JSON: Missing a name for object member. (at byte 1)');
    await page.click('#language');
    assert.equal(await openTemplate('Ball Drop'), table['Ball Drop']);
  } finally {
    await close();
  }
  assert.deepEqual(problems, []);
});

test('New, Open and the library ask before they drop changes that are not saved', async () => {
  const { page, problems, close } = await openPage();
  const asked = [];
  let answer = false;
  page.on('dialog', (dialog) => {
    asked.push(dialog.message());
    return answer ? dialog.accept() : dialog.dismiss();
  });
  // Waits for the page's n-th question, up to a limit a busy machine never reaches.
  const askedFor = async (n) => {
    for (const began = Date.now(); asked.length < n && Date.now() - began < 30000;)
      await new Promise((resolve) => setTimeout(resolve, 20));
  };
  try {
    const scene = fixture();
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
    await openFile(page, 'ball.psim', JSON.stringify(scene));
    // Opening, running and reviewing change nothing to keep: no question.
    await page.click('#run');
    await page.waitForFunction(() => vortana.state.t > 0, null, { timeout: 60000 });
    await page.click('#run');
    await page.click('#reset');
    await page.click('#new');
    await page.waitForFunction(() => document.querySelector('.library-name').textContent === 'Νέα σκηνή');
    assert.deepEqual(asked, []);

    // A control changed at the start changes the document: New asks, and "keep" keeps it.
    await openFile(page, 'ball.psim', JSON.stringify(scene));
    await page.fill('.control-field', '0,7');
    await page.press('.control-field', 'Enter');
    const changed = await sceneJson(page);
    await page.click('#new');
    await askedFor(1);
    assert.deepEqual(asked, [table['This scene has changes that are not saved. Discard them?']]);
    assert.deepEqual(await sceneJson(page), changed);
    await page.click('#library');
    await page.locator('.library-item').first().click();
    await askedFor(2);
    assert.equal(asked.length, 2);
    assert.deepEqual(await sceneJson(page), changed, 'the library replaced a scene the user kept');
    await page.keyboard.press('Escape');

    // Saved, the same scene goes without a question; changed again and discarded, it goes too.
    await download(page, () => page.click('#save'));
    await page.click('#new');
    await page.waitForFunction(() => document.querySelector('.library-name').textContent === 'Νέα σκηνή');
    assert.equal(asked.length, 2);
    await openFile(page, 'ball.psim', JSON.stringify(scene));
    await page.fill('.control-field', '0,2');
    await page.press('.control-field', 'Enter');
    answer = true;
    await page.click('#new');
    await page.waitForFunction(() => document.querySelector('.library-name').textContent === 'Νέα σκηνή');
    assert.equal(asked.length, 3);
  } finally {
    await close();
  }
  assert.deepEqual(problems, []);
});
