// The teaching cards in headless Chromium, on the page served as a plain web site: a problem in
// Markdown with TeX formulas (KaTeX's stylesheet and fonts really load, a broken formula shows
// its source), a solution that stays closed until asked for, and an exercise whose prediction is
// typed with a decimal comma, locked, and graded by the run when it stops. No console error is
// allowed on the way.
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

const problem = [
  '**Gymnasium, Year 3 · Free fall**',
  '',
  'A ball is let go from rest. Its speed grows as $v = g\\,t$ and it falls',
  '$$h = \\frac{1}{2}\\,g\\,t^2$$',
  '',
  '### Given',
  '- $g = 9.81\\ \\mathrm{m/s^2}$, *no air*',
  '- the momenta v_A and v_B stay as typed',
  '',
  '| Quantity | Unit |',
  '| --- | :-: |',
  '| speed | m/s |',
  '',
  '1. How fast is it after `0.5 s`?',
  '2. A broken formula $\\frac{1$ stays readable.',
  '',
  'See [the notes](https://example.org/fall) or [this](javascript:alert(1)). <img src=x onerror=alert(1)>',
].join('\n');

const solution = '## 1. The speed\n$v = g\\,t = 9.81 \\cdot 0.5 \\approx$ **4.9 m/s**';

// The fixture's falling ball without air, so that its speed is g·t, with a problem, a solution
// and an exercise: its speed `time` seconds after it is let go. The stop condition (t ≥ 2) ends
// the run.
function sceneText(time) {
  const scene = JSON.parse(readFileSync(path.join(root, 'tests', 'fixtures', 'two-bodies.psim'), 'utf8'));
  delete scene.bodies[1].airDrag;
  scene.problem = problem;
  scene.problemKind = 'problem';
  scene.solution = solution;
  scene.exercise = {
    question: `How fast is the ball moving **${time} s** after it is let go?`,
    bodyID: BALL,
    quantity: 'Speed',
    statistic: 'valueAtTime',
    time,
    unit: 'm/s',
    tolerance: 0.05,
    explanation: 'It falls freely: $v = g\\,t$.',
  };
  return JSON.stringify(scene);
}

async function openThroughInput(page, name, text) {
  const chooser = page.waitForEvent('filechooser');
  await page.click('#open');
  await (await chooser).setFiles({ name, mimeType: 'application/json', buffer: Buffer.from(text) });
}

async function withPage({ viewport = { width: 1280, height: 800 } } = {}, body) {
  const katex = path.join(root, 'node_modules', 'katex', 'dist');
  const server = await serve({ content: path.join(root, 'content'), bundle, wasm, katex });
  const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
  const problems = [];
  try {
    const context = await browser.newContext({ viewport });
    await context.addInitScript(() => localStorage.setItem('vortana.language', 'en'));
    const page = await context.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push('console: ' + message.text());
    });
    page.on('pageerror', (error) => problems.push('page: ' + error.message));
    page.on('response', (response) => {
      if (response.status() >= 400) problems.push(`${response.status()}: ${response.url()}`);
    });
    await page.goto(server.url + 'index.html');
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

test('a problem renders its Markdown and formulas, and its solution opens only when asked', async () => {
  await withPage({}, async (page) => {
    assert.equal(await page.isVisible('.statement-card'), false, 'a new scene has no statement');
    assert.equal(await page.isVisible('.exercise-card'), false);

    await openThroughInput(page, 'fall.psim', sceneText(0.5));
    await page.waitForSelector('.statement-card .katex');
    const card = await page.evaluate(() => {
      const el = document.querySelector('.statement-card');
      const link = el.querySelectorAll('a');
      return {
        heading: el.querySelector('h2').textContent,
        bold: el.querySelector('p strong')?.textContent,
        h3: el.querySelector('h3')?.textContent,
        inline: el.querySelectorAll('.formula:not(.formula-display) .katex').length,
        display: el.querySelectorAll('.katex-display').length,
        broken: el.querySelector('.katex-error')?.textContent,
        bullets: [...el.querySelectorAll('ul > li')].map((li) => li.textContent),
        italic: el.querySelector('li em')?.textContent,
        cells: [...el.querySelectorAll('td')].map((td) => [td.textContent, td.style.textAlign]),
        numbered: el.querySelectorAll('ol > li').length,
        code: el.querySelector('ol code')?.textContent,
        links: [...link].map((a) => [a.href, a.target, a.rel]),
        images: el.querySelectorAll('img, script').length,
        text: el.textContent,
        // With the stylesheet in force the MathML copy is clipped away and the fonts are KaTeX's.
        mathml: getComputedStyle(el.querySelector('.katex-mathml')).position,
        font: getComputedStyle(el.querySelector('.katex')).fontFamily,
      };
    });
    assert.equal(card.heading, 'Problem');
    assert.equal(card.bold, 'Gymnasium, Year 3 · Free fall');
    assert.equal(card.h3, 'Given');
    assert.equal(card.inline, 2);
    assert.equal(card.display, 1);
    assert.equal(card.broken, '\\frac{1');
    assert.equal(card.bullets.length, 2);
    assert.match(card.bullets[1], /v_A and v_B stay as typed/);
    assert.equal(card.italic, 'no air');
    assert.deepEqual(card.cells, [
      ['speed', ''],
      ['m/s', 'center'],
    ]);
    assert.equal(card.numbered, 2);
    assert.equal(card.code, '0.5 s');
    assert.deepEqual(card.links, [['https://example.org/fall', '_blank', 'noopener noreferrer']]);
    assert.equal(card.images, 0);
    assert.match(card.text, /or this\. <img src=x onerror=alert\(1\)>/);
    assert.equal(card.mathml, 'absolute');
    assert.match(card.font, /KaTeX_Main/);
    const fonts = await page.evaluate(async () => {
      await document.fonts.ready;
      const katex = [...document.fonts].filter((f) => f.family.replace(/"/g, '').startsWith('KaTeX'));
      return katex.filter((f) => f.status === 'loaded').map((f) => f.family);
    });
    assert.ok(fonts.length > 0, 'no KaTeX font loaded');

    // The solution card is there, closed.
    assert.equal(await page.isVisible('.solution-card'), true);
    assert.equal(await page.isVisible('.solution-card .markdown'), false);
    assert.equal(await page.textContent('.solution-toggle'), 'Show Solution');
    await page.click('.solution-toggle');
    assert.equal(await page.isVisible('.solution-card .markdown'), true);
    assert.equal(await page.textContent('.solution-card .markdown h2'), '1. The speed');
    assert.equal(await page.textContent('.solution-card .markdown strong'), '4.9 m/s');
    assert.equal(await page.textContent('.solution-toggle'), 'Hide Solution');

    // Another language changes the captions, not the scene's own texts, and keeps the solution open.
    const text = await page.textContent('.statement-card .markdown');
    await page.click('#language');
    assert.equal(await page.textContent('.statement-card .markdown'), text);
    assert.equal(await page.isVisible('.solution-card .markdown'), true);
    await page.click('#language');
    assert.equal(await page.textContent('.statement-card h2'), 'Problem');

    await page.screenshot({ path: path.join(artefacts, 'teaching-cards.png'), fullPage: true });

    // A long statement folds away and back.
    await page.click('.statement-fold');
    assert.equal(await page.isVisible('.statement-card .markdown'), false);
    assert.equal(await page.isVisible('.statement-card h2'), true);
    await page.click('.statement-fold');
    assert.equal(await page.isVisible('.statement-card .markdown'), true);

    // Opening the scene again closes the solution: the next class tries first too.
    await openThroughInput(page, 'fall.psim', sceneText(0.5));
    await page.waitForFunction(() => document.querySelector('.solution-toggle').textContent === 'Show Solution');
    assert.equal(await page.isVisible('.solution-card .markdown'), false);
  });
});

// The speed 0.5 s after the drop is g·0.5 = 4.905 m/s; at the moment of letting go it is exactly 0,
// where only a prediction of 0 is right.
const cases = [
  { time: 0.5, prediction: '4,9', right: true, error: /^Relative error: 0\.\d %$/ },
  { time: 0.5, prediction: '5.3', right: false, error: /^Relative error: 8\.\d %$/ },
  { time: 0, prediction: '0', right: true, error: /^Relative error: 0 %$/ },
  { time: 0, prediction: '0,1', right: false, error: /not defined/ },
];

test('a locked prediction is graded by the run when it stops', async () => {
  await withPage({}, async (page) => {
    await page.selectOption('#speed', '3');
    for (const c of cases) {
      const label = `${c.prediction} at t = ${c.time} s`;
      await openThroughInput(page, 'fall.psim', sceneText(c.time));
      await page.waitForFunction(() => !document.querySelector('.exercise-card').hidden);
      assert.match(
        await page.textContent('.exercise-question'),
        new RegExp(`How fast is the ball moving ${c.time} s after`),
      );
      assert.equal(await page.textContent('.exercise-unit'), 'm/s');
      assert.equal(await page.isDisabled('.exercise-check'), true, label);

      await page.fill('.exercise-field', c.prediction);
      await page.click('.exercise-lock');
      assert.equal(await page.isEditable('.exercise-field'), false, label + ': locked');
      assert.equal(await page.textContent('.exercise-lock'), 'Locked');

      await page.click('#run');
      await page.waitForSelector('.exercise-grade', { timeout: 10000 });
      const shown = await page.evaluate(() => ({
        measured: document.querySelector('.exercise-measured').textContent,
        error: document.querySelector('.exercise-error').textContent,
        grade: document.querySelector('.exercise-grade').textContent,
        explanation: document.querySelector('.exercise-explanation').offsetParent !== null,
      }));
      assert.match(shown.measured, c.time ? /^Measured: 4\.9\d m\/s$/ : /^Measured: 0 m\/s$/, label);
      assert.match(shown.error, c.error, label);
      assert.equal(shown.grade, c.right ? '✓ Right prediction' : '✗ Wrong prediction', label);
      assert.ok(shown.explanation, label + ': the explanation follows the answer');
      if (c === cases[0]) await page.screenshot({ path: path.join(artefacts, 'exercise-graded.png'), fullPage: true });
    }

    // Back to Start takes the grade away and frees the prediction.
    await page.click('#reset');
    assert.equal(await page.isVisible('.exercise-grade'), false);
    assert.equal(await page.isEditable('.exercise-field'), true);
    assert.equal(await page.inputValue('.exercise-field'), '0,1');
  });
});

test('a prediction that is not a number is refused, and a check before the answer exists says so', async () => {
  await withPage({ viewport: { width: 640, height: 480 } }, async (page) => {
    await openThroughInput(page, 'fall.psim', sceneText(0.5));
    await page.waitForFunction(() => !document.querySelector('.exercise-card').hidden);
    await page.fill('.exercise-field', '1,5,2');
    await page.press('.exercise-field', 'Enter');
    assert.equal(await page.isEditable('.exercise-field'), true);
    assert.match(await page.textContent('.exercise-message'), /as a number/);

    // "1,5" locks; checking at the start has nothing to measure and grades nothing.
    await page.fill('.exercise-field', '1,5');
    await page.press('.exercise-field', 'Enter');
    assert.equal(await page.isEditable('.exercise-field'), false);
    await page.click('.exercise-check');
    assert.match(await page.textContent('.exercise-message'), /^Nothing to measure yet/);
    assert.equal(await page.isVisible('.exercise-grade'), false);

    // A step past 0.5 s, then the check grades 1.5 against 4.9 m/s as wrong.
    await page.evaluate(() => {
      while (!(vortana.state.t > 0.6)) document.getElementById('step').click();
    });
    await page.click('.exercise-check');
    assert.equal(await page.textContent('.exercise-grade'), '✗ Wrong prediction');

    // The card stays inside a small screen.
    await page.locator('.exercise-card').scrollIntoViewIfNeeded();
    const overflow = await page.evaluate(() => {
      const card = document.querySelector('.exercise-card').getBoundingClientRect();
      return {
        right: card.right,
        width: document.documentElement.clientWidth,
        page: document.documentElement.scrollWidth,
      };
    });
    assert.ok(overflow.right <= overflow.width && overflow.page <= overflow.width, JSON.stringify(overflow));
    await page.screenshot({ path: path.join(artefacts, 'teaching-cards-640.png') });
  });
});
