// The official MCP clients of both protocol families against the page's MCP server on the real
// physics.wasm, over a loopback HTTP stand-in for the shell's endpoint (POST bodies handed to
// the page's service, its mcp_reply turned into the response: 200 with a body, 202 without;
// other methods 405). The shell's own endpoint is tested with the shell.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

import { Client as HandshakeClient } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport as HandshakeTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { Client, StreamableHTTPClientTransport } from '@modelcontextprotocol/client';

import { Bridge } from '../../content/src/engine/bridge.js';
import { Engine } from '../../content/src/engine/engine.js';
import { Wasi } from '../../content/src/engine/wasi.js';
import { AssistantService } from '../../content/src/mcp/assistant_service.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const wasmPath = process.env.VORTANA_WASM ?? path.join(here, '..', '..', 'build', 'engine', 'physics.wasm');
const module = new WebAssembly.Module(readFileSync(wasmPath));

function freshEngine() {
  const wasi = new Wasi();
  const instance = new WebAssembly.Instance(module, { wasi_snapshot_preview1: wasi.imports });
  wasi.memory = instance.exports.memory;
  instance.exports._initialize();
  return new Engine(new Bridge(instance.exports));
}

// The endpoint stand-in around one laboratory; answers { url, installed, close }.
async function endpoint() {
  const engine = freshEngine();
  assert.ok(engine.newScene().ok);
  const installed = [];
  const app = { engine, loop: { running: false }, assistantChanged: (description) => installed.push(description) };
  const waiting = new Map();
  let next = 0;
  const service = new AssistantService(app, {
    reply: async ({ id, body }) => {
      waiting.get(id)?.(body);
      waiting.delete(id);
    },
  });
  const server = createServer((request, response) => {
    if (request.method !== 'POST') {
      response.writeHead(405, { Allow: 'POST', 'Content-Length': 0 }).end();
      return;
    }
    const chunks = [];
    request.on('data', (chunk) => chunks.push(chunk));
    request.on('end', () => {
      const id = next++;
      waiting.set(id, (body) => {
        if (body === null) response.writeHead(202, { 'Content-Length': 0 }).end();
        else response.writeHead(200, { 'Content-Type': 'application/json' }).end(body);
      });
      service.answer(id, Buffer.concat(chunks).toString('utf8'));
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const url = new URL(`http://127.0.0.1:${server.address().port}/mcp`);
  return { url, engine, installed, close: () => new Promise((resolve) => server.close(resolve)) };
}

// What both clients do: list the tools, read the scene, change it, and be refused.
async function exercise(client, { engine, installed }) {
  const { tools } = await client.listTools();
  assert.ok(tools.some((tool) => tool.name === 'describe_scene'));

  const described = await client.callTool({ name: 'describe_scene', arguments: {} });
  assert.equal(described.isError, false);
  assert.ok(described.content[0].text.startsWith('Scene "'), described.content[0].text);
  assert.match(described.content[0].text, /\nNo bodies\.$/);

  const changed = await client.callTool({ name: 'set_variable', arguments: { name: 'g2', value: 3 } });
  assert.match(changed.content[0].text, /^Variable g2 = 3\.00;/);
  assert.deepEqual(
    engine.sceneDocument().variables.map((v) => v.name),
    ['g2'],
  );
  assert.equal(installed.length, 1, 'the change reached the page at once');

  const refused = await client.callTool({ name: 'set_variable', arguments: { name: '1x', value: 3 } });
  assert.equal(refused.isError, true);
  await assert.rejects(client.callTool({ name: 'set_variable', arguments: { value: 3 } }), /Missing argument 'name'/);
}

test('the handshake client (sdk 1.x) initializes and uses the tools', async () => {
  const lab = await endpoint();
  const client = new HandshakeClient({ name: 'handshake-test', version: '1.0.0' });
  try {
    await client.connect(new HandshakeTransport(lab.url));
    assert.equal(client.getServerVersion().name, 'vortana');
    await exercise(client, lab);
  } finally {
    await client.close();
    await lab.close();
  }
});

test('the 2.x client in the stateless revision, and in its default handshake', async () => {
  for (const versionNegotiation of [{ mode: { pin: '2026-07-28' } }, undefined]) {
    const lab = await endpoint();
    const client = new Client({ name: 'stateless-test', version: '1.0.0' }, { versionNegotiation });
    try {
      await client.connect(new StreamableHTTPClientTransport(lab.url));
      assert.equal(client.getNegotiatedProtocolVersion(), versionNegotiation ? '2026-07-28' : '2025-11-25');
      await exercise(client, lab);
    } finally {
      await client.close();
      await lab.close();
    }
  }
});
