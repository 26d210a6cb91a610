// The official MCP clients against the real shell under Xvfb: the shell starts with its
// assistant endpoint on (VORTANA_MCP) and a scene file on its command line; the handshake client
// (@modelcontextprotocol/sdk 1.x) and the stateless one (@modelcontextprotocol/client 2.x)
// connect to http://127.0.0.1:PORT/mcp, list the tools and read the open scene with
// describe_scene, a change one of them makes is what the other then reads, and an Atwood machine
// built from nothing through the tools is what the open window then holds.
//
//   node mcp_clients.mjs PATH/TO/vortana
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';

import { Client as HandshakeClient } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport as HandshakeTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { Client, StreamableHTTPClientTransport } from '@modelcontextprotocol/client';

import { temporaryHome, removeTemporaryHome, quietGraphics } from './shell_run.mjs';

const [shell] = process.argv.slice(2);
const { root, home, tmp } = temporaryHome();

// A port nobody holds right now, for the endpoint.
const port = await new Promise((resolve, reject) => {
  const probe = createServer();
  probe.on('error', reject);
  probe.listen(0, '127.0.0.1', () => {
    const { port: free } = probe.address();
    probe.close(() => resolve(free));
  });
});
const url = new URL(`http://127.0.0.1:${port}/mcp`);

const fixture = readFileSync(
  fileURLToPath(new URL('../../../tests/fixtures/two-bodies.psim', import.meta.url)),
  'utf8',
);
const { metadata, bodies } = JSON.parse(fixture);
const file = join(home, 'ball.psim');
writeFileSync(file, fixture);

const child = spawn(process.execPath, [fileURLToPath(new URL('with_xvfb.mjs', import.meta.url)), shell, file], {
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
let ended = null;
child.on('exit', (code, signal) => (ended = code ?? signal));

// Waits for `condition()` (async, truthy when met), asking again every quarter second, for at
// most `seconds`; fails with `what` and the last answer.
async function waitFor(what, condition, seconds) {
  const until = Date.now() + seconds * 1000;
  let last;
  for (;;) {
    try {
      last = await condition();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (ended !== null) throw new Error(`the shell ended (${ended}) while waiting for ${what}`);
    if (Date.now() > until) throw new Error(`no ${what} within ${seconds} s: ${last?.message ?? JSON.stringify(last)}`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

// One tools/call of describe_scene as a bare POST: the text, or null while the shell says the
// page is not ready.
async function describe() {
  const response = await fetch(url, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Accept: 'application/json, text/event-stream' },
    body: JSON.stringify({ jsonrpc: '2.0', id: 1, method: 'tools/call', params: { name: 'describe_scene' } }),
  });
  const answer = await response.json();
  return answer.result?.content?.[0]?.text ?? null;
}

const textOf = (result) => result.content.map((c) => c.text).join('\n');

let failed = false;
try {
  // The page is ready and has opened the file named on the command line.
  await waitFor('scene file in the page', async () => (await describe())?.startsWith(`Scene "${metadata.title}"`), 120);

  const handshake = new HandshakeClient({ name: 'vortana-e2e-handshake', version: '1.0.0' });
  await handshake.connect(new HandshakeTransport(url));
  assert.equal(handshake.getServerVersion().name, 'vortana');
  const listed = await handshake.listTools();
  assert.ok(
    listed.tools.some((tool) => tool.name === 'describe_scene'),
    'describe_scene is listed',
  );
  const described = textOf(await handshake.callTool({ name: 'describe_scene', arguments: {} }));
  console.log('describe_scene (handshake):\n' + described);
  assert.ok(described.startsWith(`Scene "${metadata.title}": gravity (0, -9.81) m/s², t = `), described);
  for (const body of bodies) assert.ok(described.includes(`\n- ${body.name} (`), `${body.name} is described`);
  const changed = await handshake.callTool({ name: 'set_variable', arguments: { name: 'k', value: 7, unit: 'N/m' } });
  assert.equal(changed.isError, false, textOf(changed));
  await handshake.close();

  const stateless = new Client(
    { name: 'vortana-e2e-stateless', version: '1.0.0' },
    { versionNegotiation: { mode: { pin: '2026-07-28' } } },
  );
  await stateless.connect(new StreamableHTTPClientTransport(url));
  assert.equal(stateless.getNegotiatedProtocolVersion(), '2026-07-28');
  const names = (await stateless.listTools()).tools.map((tool) => tool.name);
  assert.deepEqual(
    names,
    listed.tools.map((tool) => tool.name),
    'both families list the same tools',
  );
  const again = textOf(await stateless.callTool({ name: 'describe_scene', arguments: {} }));
  assert.ok(again.startsWith(`Scene "${metadata.title}"`), again);
  assert.ok(again.includes('\nVariables:\n- k = 7.00 N/m'), "the first client's change is in the open scene");

  // An Atwood machine built from nothing, as an assistant would: the window's own engine holds
  // it, so describe_scene answers the bodies and the rope as built.
  for (const [name, args] of [
    ['new_scene', { title: 'Atwood' }],
    [
      'add_bodies',
      {
        bodies: [
          { name: 'A', shape: 'box', width: 0.3, height: 0.3, x: -0.4, y: 2, mass: 2 },
          { name: 'B', shape: 'box', width: 0.3, height: 0.3, x: 0.4, y: 2, mass: 3 },
        ],
      },
    ],
    ['connect', { type: 'pulley', body_a: 'A', body_b: 'B', wheel: [0, 3.5], radius: 0.4 }],
  ]) {
    const built = await stateless.callTool({ name, arguments: args });
    assert.equal(built.isError, false, `${name}: ${textOf(built)}`);
  }
  const atwood = textOf(await stateless.callTool({ name: 'describe_scene', arguments: {} }));
  console.log('describe_scene (Atwood):\n' + atwood);
  assert.ok(atwood.startsWith('Scene "Atwood"'), atwood);
  assert.ok(atwood.includes('\n- A (moving): box 0.300 × 0.300 m at (-0.400, 2.00) m, 2.00 kg'), atwood);
  assert.ok(atwood.includes('\n- B (moving): box 0.300 × 0.300 m at (0.400, 2.00) m, 3.00 kg'), atwood);
  assert.ok(atwood.includes('\n- Pulley: pulley from A at (-0.400, 2.00) to B'), atwood);
  await stateless.close();
  console.log('both clients read the open scene through the endpoint on port', port);
} catch (error) {
  failed = true;
  console.error(error);
} finally {
  child.kill('SIGTERM');
  await new Promise((resolve) => (ended !== null ? resolve() : child.on('exit', resolve)));
  removeTemporaryHome(root);
}
process.exit(failed ? 1 : 0);
