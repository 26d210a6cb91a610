// The assistant's way into the laboratory page in headless Chromium: messages handed to
// window.__vortanaMCP as the shell hands them are answered once each through mcp_reply (the
// native commands are faked in the page), a tool call that changes the scene shows at once, and
// the assistant card shows the endpoint's state and changes it. No console error is allowed.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… node --test tests/page/assistant.test.mjs

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { chromium } from 'playwright-core';

import { browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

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

// A ready page in `language` whose native commands are a recorder: `window.__commands` holds
// every call, and `window.__answers[name]` (a value or a function of the arguments) answers it.
async function withPage(language, body) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  await context.addInitScript((lang) => localStorage.setItem('vortana.language', lang), language);
  const page = await context.newPage();
  const problems = [];
  page.on('console', (m) => m.type() === 'error' && problems.push('console: ' + m.text()));
  page.on('pageerror', (e) => problems.push('page: ' + e.message));
  try {
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => globalThis.vortana?.ready || globalThis.vortana?.error, null, { timeout: 60000 });
    assert.equal(await page.evaluate(() => globalThis.vortana.error), undefined);
    await page.evaluate(() => {
      window.__commands = [];
      window.__answers = { mcp_reply: null };
      window.__vortanaApp.invoke = async (name, args) => {
        window.__commands.push([name, args]);
        if (!(name in window.__answers)) throw new Error(`no such command: ${name}`);
        const answer = window.__answers[name];
        return typeof answer === 'function' ? answer(args) : answer;
      };
    });
    await body(page);
    assert.deepEqual(problems, []);
  } finally {
    await context.close();
  }
}

// Hands `message` to the page's hook as request `id` and waits for its one mcp_reply: the
// parsed response, or null for none.
async function send(page, id, message) {
  await page.evaluate(([n, text]) => window.__vortanaMCP(n, text), [id, JSON.stringify(message)]);
  await page.waitForFunction((n) => window.__commands.some(([c, a]) => c === 'mcp_reply' && a.id === n), id, {
    timeout: 30000,
  });
  const replies = await page.evaluate(
    (n) => window.__commands.filter(([c, a]) => c === 'mcp_reply' && a.id === n).map(([, a]) => a),
    id,
  );
  assert.equal(replies.length, 1, `request ${id} answered once`);
  assert.equal(replies[0].missing, false);
  return replies[0].body === null ? null : JSON.parse(replies[0].body);
}

const call = (id, name, args) => ({ jsonrpc: '2.0', id, method: 'tools/call', params: { name, arguments: args } });

test('an assistant connects, lists the engine tools, reads the scene and changes it', async () => {
  await withPage('el', async (page) => {
    const init = await send(page, 0, {
      jsonrpc: '2.0',
      id: 1,
      method: 'initialize',
      params: { protocolVersion: '2025-06-18', capabilities: {}, clientInfo: { name: 'test', version: '1' } },
    });
    assert.equal(init.result.protocolVersion, '2025-06-18');
    assert.equal(await send(page, 1, { jsonrpc: '2.0', method: 'notifications/initialized' }), null);

    const listed = await send(page, 2, { jsonrpc: '2.0', id: 2, method: 'tools/list' });
    const names = listed.result.tools.map((tool) => tool.name);
    assert.ok(names.includes('describe_scene') && names.includes('set_variable'), names.join());
    for (const tool of listed.result.tools) assert.equal(tool.inputSchema.type, 'object', tool.name);

    const title = await page.evaluate(() => window.__vortanaApp.scene.metadata.title);
    const described = await send(page, 3, call(3, 'describe_scene', {}));
    assert.equal(described.result.isError, false);
    assert.ok(
      described.result.content[0].text.startsWith(`Scene "${title}": gravity (0, -9.81) m/s², t = 0 s.`),
      described.result.content[0].text,
    );

    // A change shows at once: the page has installed the new scene before it answered.
    const framesBefore = await page.evaluate(() => window.__vortanaApp.frames);
    const changed = await send(page, 4, call(4, 'set_variable', { name: 'k', value: 4, unit: 'N/m' }));
    assert.match(changed.result.content[0].text, /^Variable k = 4\.00 N\/m;/);
    const after = await page.evaluate(() => ({
      variables: window.__vortanaApp.scene.variables,
      frames: window.__vortanaApp.frames,
      changes: window.__vortanaApp.hasChanges,
    }));
    assert.deepEqual(
      after.variables.map((v) => [v.name, v.value, v.unit]),
      [['k', 4, 'N/m']],
    );
    assert.ok(after.frames > framesBefore);
    assert.equal(after.changes, true);

    // Refusals: bad arguments are invalid params, the scene stays as it was.
    const missing = await send(page, 5, call(5, 'set_variable', { value: 1 }));
    assert.deepEqual(missing.error, { code: -32602, message: "Missing argument 'name'." });
    const unknown = await send(page, 6, call(6, 'fly', {}));
    assert.equal(unknown.error.code, -32602);
    const bad = await send(page, 7, call(7, 'set_variable', { name: '9z', value: 1 }));
    assert.equal(bad.result.isError, true);
    assert.equal(await page.evaluate(() => window.__vortanaApp.scene.variables.length), 1);

    // The stateless revision on the same hook.
    const discovered = await send(page, 8, {
      jsonrpc: '2.0',
      id: 8,
      method: 'server/discover',
      params: {
        _meta: {
          'io.modelcontextprotocol/protocolVersion': '2026-07-28',
          'io.modelcontextprotocol/clientCapabilities': {},
        },
      },
    });
    assert.ok(discovered.result.supportedVersions.includes('2026-07-28'));
    assert.equal(discovered.result.resultType, 'complete');
  });
});

test('the assistant card shows the endpoint and turns it on and off', async () => {
  await withPage('el', async (page) => {
    const card = page.locator('.assistant-card');
    assert.equal(await card.isVisible(), false, 'hidden until the shell answers');
    await page.evaluate(() => {
      window.__answers.mcp_settings = { enabled: true, port: 8766, listening: true, error: null };
      window.__answers.mcp_configure = ({ enabled, port }) =>
        port === 9001
          ? { enabled, port, listening: false, error: 'Η θύρα 9001 χρησιμοποιείται ήδη (από άλλη εφαρμογή;)' }
          : { enabled, port, listening: enabled, error: null };
      return window.__vortanaApp.assistant.refresh();
    });
    await card.waitFor({ state: 'visible', timeout: 10000 });
    assert.equal(await card.locator('.assistant-state').textContent(), 'Σε αναμονή στη θύρα 8766.');
    assert.equal(await card.locator('.assistant-address code').textContent(), 'http://127.0.0.1:8766/mcp');
    assert.equal(await card.locator('.assistant-enabled').isChecked(), true);

    const configured = () =>
      page.evaluate(() => window.__commands.filter(([c]) => c === 'mcp_configure').map(([, a]) => a));
    for (const port of ['1023', '65536', 'abc', '80.5']) {
      await card.locator('.assistant-port').fill(port);
      await card.locator('.assistant-apply').click();
      assert.equal(
        await card.locator('.assistant-state').textContent(),
        'Η θύρα είναι ακέραιος από 1024 έως 65535.',
        port,
      );
    }
    assert.deepEqual(await configured(), [], 'no bad port reaches the shell');

    await card.locator('.assistant-enabled').uncheck();
    await card.locator('.assistant-port').fill('9000');
    await card.locator('.assistant-apply').click();
    await page.waitForFunction(() => document.querySelector('.assistant-state').textContent === 'Ανενεργό.', null, {
      timeout: 10000,
    });
    assert.deepEqual(await configured(), [{ enabled: false, port: 9000 }]);
    assert.equal(await card.locator('.assistant-address code').count(), 0);

    await card.locator('.assistant-enabled').check();
    await card.locator('.assistant-port').fill('9001');
    await card.locator('.assistant-apply').click();
    await page.waitForFunction(
      () => document.querySelector('.assistant-state').textContent.startsWith('Δεν ακούει'),
      null,
      { timeout: 10000 },
    );
    assert.equal(
      await card.locator('.assistant-state').textContent(),
      'Δεν ακούει: Η θύρα 9001 χρησιμοποιείται ήδη (από άλλη εφαρμογή;)',
    );

    // In English the same card reads in English.
    await page.click('#language');
    await page.waitForFunction(
      () => document.querySelector('.assistant-card h2').textContent === 'Assistant (MCP)',
      null,
      { timeout: 10000 },
    );
    assert.match(await card.locator('.assistant-state').textContent(), /^Not listening: /);
  });
});
