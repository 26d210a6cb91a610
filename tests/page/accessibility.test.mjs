// The laboratory for a student who does not use a mouse or cannot see the canvas, in headless
// Chromium on the page served as a plain web site: every control has a name (as Chromium's
// accessibility tree computes it, which is what a screen reader reads) in Greek and in English,
// text is readable against its ground, Tab reaches every control with a visible focus ring, the
// shortcut keys are announced, the library dialog keeps the focus and hands it back, and the help
// pages load and lead back to the laboratory. No console error is allowed on the way.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… [VORTANA_ARTEFACTS=DIR] node --test tests/page/

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { artefacts, browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

// Runs `body(page)` on `address` (the laboratory unless told) in `language`, failing on any
// console error. The laboratory's page is waited for until it is ready.
async function withPage({ language = 'en', address = 'index.html', query = '' }, body) {
  const server = await serve({
    content: path.join(root, 'content'),
    bundle,
    wasm,
    katex: path.join(root, 'node_modules', 'katex', 'dist'),
  });
  const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
  const problems = [];
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    await context.addInitScript((lang) => localStorage.setItem('vortana.language', lang), language);
    const page = await context.newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push('console: ' + message.text());
    });
    page.on('pageerror', (error) => problems.push('page: ' + error.message));
    await page.goto(server.url + address + query);
    if (address === 'index.html') await ready(page);
    mkdirSync(artefacts, { recursive: true });
    await body(page, server);
  } finally {
    await browser.close();
    await server.close();
  }
  assert.deepEqual(problems, []);
}

async function ready(page) {
  await page.waitForFunction(() => globalThis.vortana?.ready || globalThis.vortana?.error, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => globalThis.vortana.error), undefined);
}

// The roles a person operates, and the pictures (canvas, graphs) that need a text alternative.
const named = new Set([
  'button',
  'checkbox',
  'combobox',
  'link',
  'listbox',
  'radio',
  'searchbox',
  'slider',
  'spinbutton',
  'switch',
  'tab',
  'textbox',
  'image',
]);

/// The controls shown in the accessibility tree, each as { role, name, what } (`what` says which
/// element it is, for a failure's message).
async function controls(page) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const found = [];
    for (const node of nodes) {
      if (node.ignored || !named.has(node.role?.value)) continue;
      let what = '';
      if (node.backendDOMNodeId) {
        const { node: dom } = await cdp.send('DOM.describeNode', { backendNodeId: node.backendDOMNodeId });
        // The attributes come as a flat list of names and values.
        const list = dom.attributes ?? [];
        const attribute = (name) => list.find((v, i) => i % 2 === 1 && list[i - 1] === name) ?? '';
        what = dom.nodeName.toLowerCase() + (attribute('id') ? '#' + attribute('id') : '');
        if (attribute('class')) what += '.' + attribute('class').split(' ').join('.');
      }
      found.push({ role: node.role.value, name: String(node.name?.value ?? '').trim(), what });
    }
    return found;
  } finally {
    await cdp.detach();
  }
}

const unnamed = async (page) => (await controls(page)).filter((c) => !c.name).map((c) => `${c.role} ${c.what}`);

// Text whose contrast against the ground it is drawn on is below 4.5:1 (3:1 for large text), by
// the WCAG formula; grounds are composed up the ancestors, translucent ones included. Disabled
// controls are exempt, and so is what is drawn on a canvas.
const lowContrast = (page) =>
  page.evaluate(() => {
    const parse = (c) => {
      const m = c.match(/rgba?\(([^)]+)\)/);
      if (!m) return null;
      const p = m[1]
        .split(/[ ,/]+/)
        .filter(Boolean)
        .map(Number);
      return [p[0], p[1], p[2], p.length > 3 ? p[3] : 1];
    };
    const channel = (v) => ((v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
    const luminance = ([r, g, b]) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
    const over = (top, under) => [0, 1, 2].map((i) => top[i] * top[3] + under[i] * (1 - top[3])).concat(1);
    const ground = (el) => {
      const layers = [];
      for (let e = el; e; e = e.parentElement) {
        const c = parse(getComputedStyle(e).backgroundColor);
        if (c && c[3] > 0) layers.push(c);
        if (c && c[3] >= 1) break;
      }
      return layers.reverse().reduce((under, layer) => over(layer, under), [255, 255, 255, 1]);
    };
    const low = [];
    for (const el of document.querySelectorAll('body *')) {
      if (['SCRIPT', 'STYLE', 'CANVAS', 'OPTION'].includes(el.tagName)) continue;
      if (![...el.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim())) continue;
      if (el.getClientRects().length === 0 || el.closest('.visually-hidden, :disabled')) continue;
      const style = getComputedStyle(el);
      const back = ground(el);
      const [a, b] = [luminance(over(parse(style.color), back)), luminance(back)];
      const ratio = (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05);
      const size = parseFloat(style.fontSize);
      const needed = size >= 24 || (Number(style.fontWeight) >= 700 && size >= 18.66) ? 3 : 4.5;
      if (ratio < needed) {
        low.push(
          `${el.tagName.toLowerCase()}.${el.className} “${el.textContent.trim().slice(0, 40)}”: ${ratio.toFixed(2)}`,
        );
      }
    }
    return low;
  });

const encoded = (name) => '?template=' + encodeURIComponent(name);

// Runs the scene for a moment, so that meters show readings and latches what they caught.
async function runAWhile(page, seconds = 0.7) {
  await page.click('#run');
  await page.waitForFunction((s) => vortana.state.t > s, seconds, { timeout: 15000 });
  if ((await page.getAttribute('#run', 'data-caption')) === 'Pause') await page.click('#run');
}

// Each state shows other controls: [what, query, bring the page there and answer a description
// of each further state to look at (called once per state)].
const states = [
  [
    'an experiment with sliders, an exercise and a graph',
    encoded('Pendulum'),
    async function* (page) {
      await runAWhile(page);
      await page.click('.graph-add');
      yield 'after a run, with two graphs';
    },
  ],
  [
    'a solved problem, its solution, latching meters and checks',
    encoded('Braking After a Reaction Time'),
    async function* (page) {
      await page.click('.solution-toggle');
      await runAWhile(page);
      yield 'solution shown, run past the latch';
    },
  ],
  [
    'a worksheet lesson, every step',
    '',
    async function* (page) {
      await page.click('#library');
      await page.click('.library-tab:nth-child(2)');
      await page.locator('.library-item').first().click();
      const steps = await page.evaluate(() => vortana.engine.sceneDocument().lesson.steps.length);
      for (let step = 1; step <= steps; step++) {
        yield `step ${step}`;
        if (step < steps) await page.click('.lesson-next');
      }
    },
  ],
  [
    'the library dialog, both tabs',
    encoded('Pendulum'),
    async function* (page) {
      await page.click('#library');
      yield 'experiments';
      await page.click('.library-tab:nth-child(2)');
      yield 'worksheets';
    },
  ],
];

test('every control has a name and every text is readable, in Greek and in English', async () => {
  for (const language of ['el', 'en']) {
    for (const [what, query, visit] of states) {
      await withPage({ language, query }, async (page) => {
        for await (const state of visit(page)) {
          const where = `${language}, ${what}, ${state}`;
          const shown = await controls(page);
          assert.ok(shown.length >= 8, `${where}: only ${shown.length} controls seen`);
          assert.deepEqual(await unnamed(page), [], where);
          assert.deepEqual(await lowContrast(page), [], where);
        }
        const picture = `accessibility-${language}-${what.split(' ').slice(0, 3).join('-')}.png`;
        await page.screenshot({ path: path.join(artefacts, picture) });
      });
    }
  }
});

// What the focused element is, for comparing tab orders.
const describeFocus = (page) =>
  page.evaluate(() => {
    const el = document.activeElement;
    const style = getComputedStyle(el);
    const ring = style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2;
    return { key: el.id ? '#' + el.id : el.className || el.tagName, ring };
  });

test('Tab reaches every control with a visible ring, and the shortcut keys are announced', async () => {
  const cases = [
    // [language, said on Space, said on Space again, said on Home]
    ['en', /^Running from t = 0 s\.$/, /^Paused at t = \d+\.\d\d s\.$/, /^Back at the start: t = 0 s\.$/],
    // Greek writes the time with the decimal comma.
    ['el', / t = 0 s\.$/, / t = \d+,\d\d s\.$/, / t = 0 s\.$/],
  ];
  for (const [language, started, paused, reset] of cases) {
    await withPage({ language, query: encoded('Pendulum') }, async (page) => {
      // The order the page should give: every shown, enabled control, toolbar first, cards last.
      const expected = await page.evaluate(() =>
        [...document.querySelectorAll('button, a[href], input, select, textarea, [tabindex]')]
          .filter((el) => !el.disabled && el.tabIndex >= 0 && el.getClientRects().length > 0)
          .map((el) => (el.id ? '#' + el.id : el.className || el.tagName)),
      );
      for (const key of [
        '#run',
        '#step',
        '#reset',
        '#scene',
        '#library',
        'graph-add',
        'details-pick',
        'exercise-field',
      ]) {
        assert.ok(expected.includes(key), `${key} is not among the page's controls: ${expected.join(' ')}`);
      }
      const reached = [];
      for (let i = 0; i < expected.length; i++) {
        await page.keyboard.press('Tab');
        const focus = await describeFocus(page);
        assert.ok(focus.ring, `${language}: ${focus.key} has the focus but no visible ring`);
        reached.push(focus.key);
      }
      assert.deepEqual(reached, expected, language);

      // On the canvas the shortcut keys act, and the live region says what they did, once.
      await page.focus('#scene');
      const said = async (pattern) => {
        await page.waitForFunction(() => document.getElementById('run-announcer').textContent !== '');
        const text = await page.textContent('#run-announcer');
        assert.match(text, pattern, language);
      };
      assert.equal(await page.getAttribute('#run-announcer', 'aria-live'), 'polite');
      await page.keyboard.press('Space');
      await said(started);
      assert.equal(await page.getAttribute('#run', 'data-caption'), 'Pause');
      await page.waitForFunction(() => vortana.state.t > 0.3);
      // Frames go on, the words do not.
      const during = await page.textContent('#run-announcer');
      await page.waitForFunction((t) => vortana.state.t > t + 0.2, await page.evaluate(() => vortana.state.t));
      assert.equal(await page.textContent('#run-announcer'), during);
      await page.keyboard.press('Space');
      await said(paused);
      await page.keyboard.press('Home');
      await said(reset);
      assert.equal(await page.evaluate(() => vortana.state.t), 0);
    });
  }
});

test('the library dialog keeps the focus inside and gives it back to the Library button', async () => {
  await withPage({ query: encoded('Pendulum') }, async (page) => {
    const focused = () =>
      page.evaluate(() => {
        const el = document.activeElement;
        return (el.closest('dialog') ? 'dialog ' : '') + (el.id || el.className);
      });
    await page.focus('#library');
    await page.keyboard.press('Enter');
    assert.equal(await focused(), 'dialog library-search');
    // One entry left: the stops are ×, the two tabs, the search and that entry.
    await page.fill('.library-search', 'newton');
    assert.equal(await page.locator('.library-item:visible').count(), 1);
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'dialog library-item');
    await page.keyboard.press('Tab');
    assert.equal(await focused(), 'dialog small', 'Tab from the last entry does not go round to the close button');
    await page.keyboard.press('Shift+Tab');
    assert.equal(
      await focused(),
      'dialog library-item',
      'Shift+Tab from the close button does not go round to the last entry',
    );
    await page.keyboard.press('Escape');
    assert.equal(await page.$eval('.library-dialog', (d) => d.open), false);
    assert.equal(await focused(), 'library');

    // An entry opened closes the dialog too, and the focus comes back all the same.
    await page.keyboard.press('Enter');
    await page.fill('.library-search', 'newton');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => document.querySelector('.library-name').textContent === "Newton's Cradle");
    assert.equal(await focused(), 'library');
  });
});

test('the focus stays in place when the control that had it goes away', async () => {
  const cases = [
    // [what, set up, act, the focus wanted]
    [
      'closing a graph',
      (page) => page.click('.graph-add'),
      (page) => page.locator('.graph-close').first().press('Enter'),
      'small graph-close',
    ],
    ['closing the last graph', null, (page) => page.locator('.graph-close').first().press('Enter'), 'graph-add'],
    [
      'removing a series',
      null,
      (page) => page.locator('.graph-row button').first().press('Enter'),
      'small graph-add-series',
    ],
    [
      'locking a prediction',
      (page) => page.fill('.exercise-field', '2,0'),
      (page) => page.locator('.exercise-lock').press('Enter'),
      'exercise-check',
    ],
    [
      'choosing a body from the keyboard',
      null,
      async (page) => {
        await page.focus('.details-pick');
        await page.keyboard.press('ArrowDown');
        await page.keyboard.press('ArrowDown');
        assert.equal(await page.textContent('.details-card h2'), 'Bob');
        assert.ok((await page.locator('.details-rows tr').count()) > 5);
      },
      'details-pick',
    ],
  ];
  for (const [what, setUp, act, wanted] of cases) {
    await withPage({ query: encoded('Pendulum') }, async (page) => {
      await setUp?.(page);
      await act(page);
      assert.equal(await page.evaluate(() => document.activeElement.className), wanted, what);
    });
  }
  // A lesson's Check builds its step again: the focus goes to the verdict it gave.
  await withPage({}, async (page) => {
    await page.click('#library');
    await page.click('.library-tab:nth-child(2)');
    await page.locator('.library-item').first().click();
    await page.click('.lesson-next');
    await page.locator('.lesson-option input').first().check();
    await page.locator('.lesson-check').press('Enter');
    assert.match(await page.evaluate(() => document.activeElement.className), /^lesson-verdict/);
  });
});

test('names follow the language switch, and motion stops for those who asked for less', async () => {
  await withPage({ language: 'el', query: encoded('Pendulum') }, async (page) => {
    assert.equal(await page.getAttribute('#language', 'lang'), 'en');
    assert.equal(await page.getAttribute('a[data-caption="Help"]', 'href'), 'help');
    await page.click('#language');
    const wanted = [
      // [role, accessible name]
      // The open scene stays as it was built, in Greek; the page's own words change.
      ['img', 'Laboratory scene: Εκκρεμές'],
      ['button', 'Back to Start'],
      ['button', 'Close graph 1'],
      ['combobox', 'Quantity on the x axis'],
      ['combobox', 'Body of series 1'],
      ['button', 'Remove series 1'],
      ['combobox', 'Body shown in the details'],
    ];
    for (const [role, name] of wanted) {
      assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, `${role} “${name}”`);
    }
    assert.equal(await page.getAttribute('#run', 'title'), 'Run / Pause (Space)');
    assert.equal(await page.getAttribute('#language', 'lang'), 'el');
    assert.equal(await page.getAttribute('a[data-caption="Help"]', 'href'), 'help-en');
  });
  await withPage({ query: encoded('Braking After a Reaction Time') }, async (page) => {
    // The checks card's spinner turns while it is busy, unless motion is to be reduced.
    const spin = () =>
      page.evaluate(() => {
        document.querySelector('.checks-card').setAttribute('aria-busy', 'true');
        return parseFloat(getComputedStyle(document.querySelector('.checks-status'), '::before').animationDuration);
      });
    assert.ok((await spin()) > 0.5);
    await page.emulateMedia({ reducedMotion: 'reduce' });
    assert.ok((await spin()) < 0.01);
  });
});

test('the help pages load, read well and lead back to the laboratory', async () => {
  const pages = [
    // [address, title, language, the link back, the link to the other language]
    ['help', 'Βοήθεια του Vortana', 'el', 'Πίσω στο εργαστήριο', 'help-en'],
    ['help-en', 'Vortana Help', 'en', 'Back to the laboratory', 'help'],
    ['guide', 'Οδηγός του Vortana', 'el', 'Πίσω στο εργαστήριο', 'guide-en'],
    ['guide-en', 'Vortana Guide', 'en', 'Back to the laboratory', 'guide'],
  ];
  for (const [address, title, language, back, other] of pages) {
    await withPage({ address }, async (page) => {
      assert.equal(await page.title(), title);
      assert.equal(await page.getAttribute('html', 'lang'), language);
      // The shell's content policy refuses inline styles and scripts.
      assert.equal(await page.locator('[style], script, style').count(), 0, address);
      assert.ok((await page.locator(`a[href="${other}"]`).count()) >= 1, `${address} has no link to ${other}`);
      const text = await page.textContent('article');
      for (const key of ['Space', 'Home', '.psim', 'CSV'])
        assert.ok(text.includes(key), `${address} does not mention ${key}`);
      assert.deepEqual(await lowContrast(page), [], address);
      // Every link leads somewhere: pages answer, anchors name a heading of this page.
      const broken = await page.evaluate(async () => {
        const bad = [];
        for (const a of document.querySelectorAll('a[href]')) {
          const href = a.getAttribute('href');
          if (href.startsWith('#')) {
            if (!document.getElementById(href.slice(1))) bad.push(href);
          } else if (!(await fetch(a.href)).ok) bad.push(href);
        }
        return bad;
      });
      assert.deepEqual(broken, [], address);
      await page.getByRole('link', { name: back }).first().click();
      await ready(page);
    });
  }
});
