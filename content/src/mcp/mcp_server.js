// The laboratory's MCP server: the page answers every JSON-RPC message an assistant sends to
// the shell's endpoint. It speaks both families of the protocol, told apart by what the client
// sends: the handshake family (initialize, then requests, revisions 2024-11-05 to 2025-11-25)
// and the stateless revision 2026-07-28, whose requests each carry the protocol version and the
// client's capabilities in their `_meta` and whose results say their `resultType`. The server
// keeps no session: every message is answered from itself and the laboratory.
//
// Pure: it knows the laboratory only through the two functions it is given, so the page and
// the tests hand it the real engine or a fake one.

/// The stateless revision.
export const STATELESS_VERSION = '2026-07-28';
/// The handshake revisions, newest first: initialize answers the client's own when it is one.
export const HANDSHAKE_VERSIONS = Object.freeze(['2025-11-25', '2025-06-18', '2025-03-26', '2024-11-05']);

export const META_PROTOCOL_VERSION = 'io.modelcontextprotocol/protocolVersion';
export const META_CLIENT_CAPABILITIES = 'io.modelcontextprotocol/clientCapabilities';
export const META_SERVER_INFO = 'io.modelcontextprotocol/serverInfo';

/// JSON-RPC and MCP error codes.
export const ErrorCode = Object.freeze({
  parse: -32700,
  invalidRequest: -32600,
  methodNotFound: -32601,
  invalidParams: -32602,
  internal: -32603,
  unsupportedVersion: -32022,
});

const INSTRUCTIONS =
  'Vortana is a 2D physics laboratory for school. The tools read and change the scene open in ' +
  'its window; call describe_scene first to learn the names of its bodies.';

const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
const validId = (id) => typeof id === 'string' || (typeof id === 'number' && Number.isFinite(id));

// A failure of one request, answered as a JSON-RPC error.
class RpcError {
  constructor(code, message, data) {
    this.code = code;
    this.message = message;
    this.data = data;
  }
}

// The engine refuses a call's arguments with these beginnings; the assistant gets them as bad
// parameters, every other refusal as a tool result marked as an error.
const BAD_ARGUMENTS = [/^Missing argument '/, /^Wrong type for '/];

export class McpServer {
  /// `tools()` lists the tools as [{ name, description, inputSchema }]; `call(name, args)`
  /// carries one out and answers { ok: true, text } or { ok: false, message } (it may be async).
  /// `serverInfo` is { name, version, title? }.
  constructor({ tools, call, serverInfo }) {
    this.tools = tools;
    this.call = call;
    this.serverInfo = serverInfo;
  }

  /// Answers one message body (the text the assistant sent): the JSON text of the response,
  /// or null when nothing is to be answered (notifications and responses). Never throws.
  async handle(body) {
    let message;
    try {
      message = JSON.parse(body);
    } catch {
      return JSON.stringify(errorResponse(null, new RpcError(ErrorCode.parse, 'Parse error: the body is not JSON.')));
    }
    if (Array.isArray(message)) {
      if (message.length === 0) {
        return JSON.stringify(errorResponse(null, new RpcError(ErrorCode.invalidRequest, 'An empty batch.')));
      }
      const answers = [];
      for (const one of message) {
        const answer = await this.answer(one);
        if (answer) answers.push(answer);
      }
      return answers.length ? JSON.stringify(answers) : null;
    }
    const answer = await this.answer(message);
    return answer ? JSON.stringify(answer) : null;
  }

  // The response object for one message, or null.
  async answer(message) {
    if (!isObject(message) || message.jsonrpc !== '2.0') {
      const id = isObject(message) && validId(message.id) ? message.id : null;
      return errorResponse(id, new RpcError(ErrorCode.invalidRequest, 'Not a JSON-RPC 2.0 message.'));
    }
    const hasId = 'id' in message && message.id !== null;
    if (typeof message.method !== 'string') {
      // A response to a request of ours (the server sends none), or something malformed.
      if (hasId && !('result' in message) && !('error' in message)) {
        return errorResponse(
          validId(message.id) ? message.id : null,
          new RpcError(ErrorCode.invalidRequest, 'A request needs a method.'),
        );
      }
      return null;
    }
    if (!hasId) return null; // notifications/initialized, cancellations and the like
    if (!validId(message.id)) {
      return errorResponse(null, new RpcError(ErrorCode.invalidRequest, 'A request id is a string or a number.'));
    }
    try {
      const result = await this.request(message.method, message.params);
      return { jsonrpc: '2.0', id: message.id, result };
    } catch (error) {
      if (error instanceof RpcError) return errorResponse(message.id, error);
      return errorResponse(message.id, new RpcError(ErrorCode.internal, `Internal error: ${error?.message ?? error}`));
    }
  }

  // The result of one request, or a thrown RpcError.
  async request(method, params) {
    if (params !== undefined && !isObject(params)) {
      throw new RpcError(ErrorCode.invalidParams, 'params must be an object.');
    }
    const stateless = this.statelessVersion(params);
    const finish = (result) =>
      stateless ? { ...result, resultType: 'complete', _meta: { [META_SERVER_INFO]: this.serverInfo } } : result;

    switch (method) {
      case 'initialize': {
        const asked = params?.protocolVersion;
        const protocolVersion = HANDSHAKE_VERSIONS.includes(asked) ? asked : HANDSHAKE_VERSIONS[0];
        return {
          protocolVersion,
          capabilities: { tools: { listChanged: false } },
          serverInfo: this.serverInfo,
          instructions: INSTRUCTIONS,
        };
      }
      case 'ping':
        return finish({});
      case 'server/discover':
        return finish({
          supportedVersions: [STATELESS_VERSION, ...HANDSHAKE_VERSIONS],
          capabilities: { tools: { listChanged: false } },
          instructions: INSTRUCTIONS,
          ttlMs: 0,
          cacheScope: 'private',
        });
      case 'tools/list': {
        const tools = (await this.tools()).map(({ name, description, inputSchema }) => ({
          name,
          description,
          inputSchema,
        }));
        return finish(stateless ? { tools, ttlMs: 0, cacheScope: 'private' } : { tools });
      }
      case 'tools/call':
        return finish(await this.toolCall(params));
      default:
        throw new RpcError(ErrorCode.methodNotFound, `Method not found: ${method}`);
    }
  }

  // A request of the stateless revision names it in its _meta, with the client's capabilities;
  // a request without the version belongs to the handshake family. Answers whether it is
  // stateless, or throws for a version or an envelope this server cannot take.
  statelessVersion(params) {
    const meta = params?._meta;
    if (!isObject(meta) || !(META_PROTOCOL_VERSION in meta)) return false;
    const version = meta[META_PROTOCOL_VERSION];
    if (HANDSHAKE_VERSIONS.includes(version)) return false;
    if (version !== STATELESS_VERSION) {
      throw new RpcError(ErrorCode.unsupportedVersion, `Unsupported protocol version: ${String(version)}`, {
        supported: [STATELESS_VERSION, ...HANDSHAKE_VERSIONS],
        requested: String(version),
      });
    }
    if (!isObject(meta[META_CLIENT_CAPABILITIES])) {
      throw new RpcError(ErrorCode.invalidParams, `_meta needs ${META_CLIENT_CAPABILITIES}, an object.`);
    }
    return true;
  }

  async toolCall(params) {
    const name = params?.name;
    if (typeof name !== 'string') throw new RpcError(ErrorCode.invalidParams, 'tools/call needs name, a string.');
    const args = params.arguments ?? {};
    if (!isObject(args)) throw new RpcError(ErrorCode.invalidParams, 'arguments must be an object.');
    const known = (await this.tools()).some((tool) => tool.name === name);
    if (!known) throw new RpcError(ErrorCode.invalidParams, `Unknown tool: ${name}`);
    const answer = await this.call(name, args);
    if (answer.ok) return { content: [{ type: 'text', text: answer.text }], isError: false };
    const message = String(answer.message ?? '');
    if (BAD_ARGUMENTS.some((pattern) => pattern.test(message))) throw new RpcError(ErrorCode.invalidParams, message);
    return { content: [{ type: 'text', text: message }], isError: true };
  }
}

function errorResponse(id, { code, message, data }) {
  const error = data === undefined ? { code, message } : { code, message, data };
  return { jsonrpc: '2.0', id, error };
}
