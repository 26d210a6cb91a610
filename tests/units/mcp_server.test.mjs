// The page's MCP server on a stand-in laboratory: both protocol families as a client speaks
// them, tool results and refusals, and the JSON-RPC errors of what cannot be answered. Then the
// page's service around it: one mcp_reply per call, and a changed scene installed at once.
import assert from 'node:assert/strict';
import test from 'node:test';

import {
  ErrorCode,
  HANDSHAKE_VERSIONS,
  McpServer,
  META_CLIENT_CAPABILITIES,
  META_PROTOCOL_VERSION,
  META_SERVER_INFO,
  STATELESS_VERSION,
} from '../../content/src/mcp/mcp_server.js';
import { AssistantService } from '../../content/src/mcp/assistant_service.js';

const TOOLS = [
  { name: 'describe_scene', description: 'Describes the scene.', inputSchema: { type: 'object', properties: {} } },
  {
    name: 'set_variable',
    description: 'Sets a variable.',
    inputSchema: { type: 'object', properties: { name: { type: 'string' } }, required: ['name'] },
  },
];

// A laboratory whose tools answer from a script; `calls` records what reached it.
function laboratory(answers = {}) {
  const calls = [];
  const server = new McpServer({
    tools: () => TOOLS,
    call: async (name, args) => {
      calls.push([name, args]);
      const answer = answers[name];
      if (answer instanceof Error) throw answer;
      return answer ?? { ok: true, text: `did ${name}` };
    },
    serverInfo: { name: 'vortana', version: '1.0.0' },
  });
  // Sends one message and answers the parsed response (or null).
  const send = async (message) => {
    const text = await server.handle(typeof message === 'string' ? message : JSON.stringify(message));
    return text === null ? null : JSON.parse(text);
  };
  return { server, send, calls };
}

const request = (method, params, id = 1) => ({ jsonrpc: '2.0', id, method, ...(params ? { params } : {}) });
const envelope = (version = STATELESS_VERSION, capabilities = {}) => ({
  _meta: { [META_PROTOCOL_VERSION]: version, [META_CLIENT_CAPABILITIES]: capabilities },
});

test('initialize answers the client its own revision when it is one, else the newest', async () => {
  const { send } = laboratory();
  const cases = [
    ['2025-11-25', '2025-11-25'],
    ['2025-06-18', '2025-06-18'],
    ['2025-03-26', '2025-03-26'],
    ['2024-11-05', '2024-11-05'],
    ['2024-10-07', '2025-11-25'],
    ['2026-07-28', '2025-11-25'],
    [undefined, '2025-11-25'],
  ];
  for (const [asked, answered] of cases) {
    const reply = await send(
      request(
        'initialize',
        { protocolVersion: asked, capabilities: {}, clientInfo: { name: 'c', version: '1' } },
        'init',
      ),
    );
    assert.equal(reply.id, 'init');
    assert.equal(reply.result.protocolVersion, answered, `asked ${asked}`);
    assert.deepEqual(reply.result.capabilities, { tools: { listChanged: false } });
    assert.equal(reply.result.serverInfo.name, 'vortana');
    assert.equal(reply.result.resultType, undefined);
  }
});

test('the handshake family: notifications need no answer, ping and tools/list answer plainly', async () => {
  const { send } = laboratory();
  assert.equal(await send({ jsonrpc: '2.0', method: 'notifications/initialized' }), null);
  assert.equal(await send({ jsonrpc: '2.0', method: 'notifications/cancelled', params: { requestId: 3 } }), null);
  assert.equal(await send({ jsonrpc: '2.0', id: 9, result: {} }), null, 'a response to the server');
  assert.deepEqual(await send(request('ping', undefined, 2)), { jsonrpc: '2.0', id: 2, result: {} });
  const listed = await send(request('tools/list', {}, 3));
  assert.deepEqual(listed.result, { tools: TOOLS });
});

test('tools/call: answers as text, refusals as error results, bad calls as invalid params', async () => {
  const { send, calls } = laboratory({
    describe_scene: { ok: true, text: 'Scene "A": gravity (0, -9.81) m/s², t = 0 s.' },
    set_variable: { ok: false, message: "'2k' is not a valid variable name (a letter, then letters, digits or _)." },
  });
  const described = await send(request('tools/call', { name: 'describe_scene' }, 1));
  assert.deepEqual(described.result, {
    content: [{ type: 'text', text: 'Scene "A": gravity (0, -9.81) m/s², t = 0 s.' }],
    isError: false,
  });
  const refused = await send(request('tools/call', { name: 'set_variable', arguments: { name: '2k' } }, 2));
  assert.equal(refused.result.isError, true);
  assert.match(refused.result.content[0].text, /is not a valid variable name/);
  assert.deepEqual(calls, [
    ['describe_scene', {}],
    ['set_variable', { name: '2k' }],
  ]);

  const cases = [
    [{ name: 'fly' }, /Unknown tool: fly/],
    [{}, /needs name/],
    [{ name: 'describe_scene', arguments: [1] }, /arguments must be an object/],
    [{ name: 'describe_scene', arguments: 'x' }, /arguments must be an object/],
  ];
  for (const [params, message] of cases) {
    const reply = await send(request('tools/call', params, 7));
    assert.equal(reply.error.code, ErrorCode.invalidParams, JSON.stringify(params));
    assert.match(reply.error.message, message);
  }
  assert.equal(calls.length, 2, 'nothing malformed reached the laboratory');

  for (const message of ["Missing argument 'name'.", "Wrong type for 'value'."]) {
    const { send: sendTo } = laboratory({ set_variable: { ok: false, message } });
    const reply = await sendTo(request('tools/call', { name: 'set_variable', arguments: {} }, 8));
    assert.deepEqual(reply.error, { code: ErrorCode.invalidParams, message });
  }
});

test('what is not a request the server knows gets its JSON-RPC error', async () => {
  const { send } = laboratory({ describe_scene: new Error('the engine trapped') });
  const cases = [
    ['{"jsonrpc":"2.0","id":1,', null, ErrorCode.parse],
    [[], null, ErrorCode.invalidRequest],
    [{ id: 4, method: 'ping' }, 4, ErrorCode.invalidRequest],
    [{ jsonrpc: '2.0', id: 5 }, 5, ErrorCode.invalidRequest],
    [{ jsonrpc: '2.0', id: { a: 1 }, method: 'ping' }, null, ErrorCode.invalidRequest],
    [request('resources/list', {}, 6), 6, ErrorCode.methodNotFound],
    [request('tools/list', [1, 2], 7), 7, ErrorCode.invalidParams],
    [request('tools/call', { name: 'describe_scene' }, 8), 8, ErrorCode.internal],
  ];
  for (const [message, id, code] of cases) {
    const reply = await send(message);
    assert.equal(reply.jsonrpc, '2.0');
    assert.equal(reply.id, id, JSON.stringify(message));
    assert.equal(reply.error.code, code, JSON.stringify(message));
    assert.equal(typeof reply.error.message, 'string');
  }
  assert.equal(await send({ jsonrpc: '2.0', method: 'no/such/notification' }), null);
});

test('a batch is answered as a list, without its notifications', async () => {
  const { send } = laboratory();
  const replies = await send([
    request('ping', undefined, 1),
    { jsonrpc: '2.0', method: 'notifications/initialized' },
    request('nothing', undefined, 2),
  ]);
  assert.deepEqual(
    replies.map((r) => [r.id, r.error?.code ?? 'ok']),
    [
      [1, 'ok'],
      [2, ErrorCode.methodNotFound],
    ],
  );
});

test('the stateless revision: discover, then requests that carry their version and capabilities', async () => {
  const { send } = laboratory();
  const discovered = await send(request('server/discover', envelope(), 1));
  assert.deepEqual(discovered.result.supportedVersions, [STATELESS_VERSION, ...HANDSHAKE_VERSIONS]);
  assert.equal(discovered.result.resultType, 'complete');
  assert.deepEqual(discovered.result.capabilities, { tools: { listChanged: false } });
  assert.equal(discovered.result._meta[META_SERVER_INFO].name, 'vortana');

  const listed = await send(request('tools/list', envelope(), 2));
  assert.equal(listed.result.resultType, 'complete');
  assert.deepEqual(listed.result.tools, TOOLS);
  assert.ok(Number.isInteger(listed.result.ttlMs) && listed.result.ttlMs >= 0);
  assert.ok(['public', 'private'].includes(listed.result.cacheScope));

  const called = await send(request('tools/call', { name: 'describe_scene', arguments: {}, ...envelope() }, 3));
  assert.equal(called.result.resultType, 'complete');
  assert.equal(called.result.content[0].text, 'did describe_scene');
  assert.equal((await send(request('ping', envelope(), 4))).result.resultType, 'complete');

  // A handshake-family client calling discover gets the list without the stateless marks.
  const plain = await send(request('server/discover', undefined, 5));
  assert.ok(plain.result.supportedVersions.includes(STATELESS_VERSION));
  assert.equal(plain.result.resultType, undefined);
});

test('a stateless request of another revision, or without capabilities, is refused', async () => {
  const { send, calls } = laboratory();
  const future = await send(request('tools/call', { name: 'describe_scene', ...envelope('2027-01-01') }, 1));
  assert.equal(future.error.code, ErrorCode.unsupportedVersion);
  assert.deepEqual(future.error.data, {
    supported: [STATELESS_VERSION, ...HANDSHAKE_VERSIONS],
    requested: '2027-01-01',
  });

  const bare = await send(request('tools/list', { _meta: { [META_PROTOCOL_VERSION]: STATELESS_VERSION } }, 2));
  assert.equal(bare.error.code, ErrorCode.invalidParams);
  assert.match(bare.error.message, /clientCapabilities/);
  assert.equal(calls.length, 0);

  // A handshake revision in _meta is the handshake family.
  const legacy = await send(request('tools/list', { _meta: { [META_PROTOCOL_VERSION]: '2025-06-18' } }, 3));
  assert.equal(legacy.result.resultType, undefined);
});

// The page's service on a stand-in app: the engine's answers and the app's install path.
function serviceOn(answers) {
  const installed = [];
  const replies = [];
  const app = {
    loop: { running: true },
    engine: {
      assistantTools: () => TOOLS,
      assistant: (call) => answers(call),
    },
    assistantChanged: (description, how) => installed.push([description, how]),
  };
  const service = new AssistantService(app, { reply: async (args) => replies.push(args) });
  return { service, installed, replies };
}

test('every endpoint call is answered once, with its number, and a change is installed', async () => {
  const scene = { bodies: [], world: {} };
  const seen = [];
  const { service, installed, replies } = serviceOn((call) => {
    seen.push(call);
    if (call.tool === 'set_variable') return { ok: true, value: { text: 'Variable k = 4.00', scene } };
    return { ok: false, status: 1, message: 'Unknown tool nothing.' };
  });
  const target = {};
  service.listen(target);

  await service.answer(
    3,
    JSON.stringify(request('tools/call', { name: 'set_variable', arguments: { name: 'k', value: 4 } }, 'a')),
  );
  assert.deepEqual(seen, [{ tool: 'set_variable', arguments: { name: 'k', value: 4 }, running: true }]);
  assert.deepEqual(installed, [[scene, { kept: false }]]);
  await service.answer(4, JSON.stringify({ jsonrpc: '2.0', method: 'notifications/initialized' }));
  await service.answer(5, 'not json');

  assert.deepEqual(
    replies.map((r) => r.id),
    [3, 4, 5],
  );
  assert.ok(replies.every((r) => r.missing === false));
  assert.equal(JSON.parse(replies[0].body).result.content[0].text, 'Variable k = 4.00');
  assert.equal(replies[1].body, null);
  assert.equal(JSON.parse(replies[2].body).error.code, ErrorCode.parse);
  assert.equal(typeof target.__vortanaMCP, 'function');
});

test('a refused tool call installs nothing', async () => {
  const { service, installed, replies } = serviceOn(() => ({ ok: false, status: 1, message: 'Unknown tool x.' }));
  await service.answer(1, JSON.stringify(request('tools/call', { name: 'describe_scene' }, 1)));
  assert.equal(installed.length, 0);
  assert.equal(JSON.parse(replies[0].body).result.isError, true);
});
