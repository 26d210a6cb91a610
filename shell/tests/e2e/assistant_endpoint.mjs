// The real program with its assistant endpoint switched on by VORTANA_MCP, under Xvfb: an
// assistant's requests over loopback HTTP get the answers of the response table, from the page
// or, while it has no answer to give, the not-ready error carrying the request's id.
import { spawn } from 'node:child_process';
import { request } from 'node:http';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { temporaryHome, removeTemporaryHome, quietGraphics } from './shell_run.mjs';

const [shell] = process.argv.slice(2);

const port = await new Promise((resolve) => {
  const probe = createServer().listen(0, '127.0.0.1', () => {
    const { port: free } = probe.address();
    probe.close(() => resolve(free));
  });
});

function send(method, body, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = request(
      {
        host: '127.0.0.1',
        port,
        path: '/mcp',
        method,
        agent: false,
        headers: { 'Content-Type': 'application/json', ...headers },
      },
      (res) => {
        let text = '';
        res.setEncoding('utf8');
        res.on('data', (d) => (text += d));
        res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: text }));
      },
    );
    req.on('error', reject);
    req.end(body);
  });
}

const { root, home, tmp } = temporaryHome();
const child = spawn(process.execPath, [fileURLToPath(new URL('with_xvfb.mjs', import.meta.url)), shell], {
  env: {
    PATH: process.env.PATH,
    HOME: home,
    TMPDIR: tmp,
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_CACHE_HOME: join(home, '.cache'),
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_RUNTIME_DIR: join(tmp, 'runtime'),
    VORTANA_MCP: String(port),
    LANG: 'C.UTF-8',
    ...quietGraphics,
  },
  stdio: ['ignore', 'inherit', 'inherit'],
});
let failure = null;
try {
  // The endpoint opens during start-up; wait for it with a generous limit.
  const call = JSON.stringify({ jsonrpc: '2.0', id: 7, method: 'vortana/no-such-method' });
  let first = null;
  for (let i = 0; i < 1200 && !first; i++) {
    first = await send('POST', call).catch(() => null);
    if (!first) await new Promise((r) => setTimeout(r, 100));
  }
  assert.ok(first, 'the endpoint never answered');
  assert.equal(first.status, 200);
  const answer = JSON.parse(first.body);
  assert.equal(answer.id, 7);
  assert.ok('error' in answer || 'result' in answer, first.body);

  const notification = await send('POST', JSON.stringify({ jsonrpc: '2.0', method: 'notifications/initialized' }));
  assert.equal(notification.status, 202);
  assert.equal(notification.body, '');
  assert.equal((await send('POST', 'this is not JSON')).status, 202);
  const get = await send('GET', undefined);
  assert.equal(get.status, 405);
  assert.equal(get.headers.allow, 'POST');
  assert.equal(get.headers['content-length'], '0');
  const foreign = await send('POST', call, { Origin: 'https://example.com' });
  assert.equal(foreign.status, 403);
  assert.equal(foreign.body, 'Forbidden origin');
  console.log('assistant endpoint: all checks passed on port', port);
} catch (e) {
  failure = e;
} finally {
  child.kill('SIGTERM');
  await new Promise((r) => child.on('exit', r));
  removeTemporaryHome(root);
}
if (failure) {
  console.error(failure);
  process.exit(1);
}
