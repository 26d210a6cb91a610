// The page's side of the assistant endpoint. The shell hands each message an assistant posts to
// its loopback endpoint to window.__vortanaMCP(requestNumber, bodyText); the page answers every
// call exactly once with the native command mcp_reply { id, body, missing: false }, where body
// is the JSON text of the response, or null for a message that needs none.
//
// Tool calls go to the engine's lab_assistant; a call that changed the scene installs the new
// description at once, so the window shows what the assistant did.

import { McpServer } from './mcp_server.js';

export const SERVER_INFO = Object.freeze({ name: 'vortana', title: 'Vortana', version: '1.0.0' });

export class AssistantService {
  /// `app`: the application (its engine, loop and install path); `reply(args)` sends mcp_reply
  /// through the shell (by default the app's own invoke, read at each call).
  constructor(app, { reply } = {}) {
    this.app = app;
    this.reply = reply ?? ((args) => app.invoke('mcp_reply', args));
    this.server = new McpServer({
      tools: () => app.engine.assistantTools(),
      call: (name, args) => this.call(name, args),
      serverInfo: SERVER_INFO,
    });
  }

  /// Makes window.__vortanaMCP answer through this service.
  listen(target = globalThis) {
    target.__vortanaMCP = (id, body) => {
      this.answer(id, body);
    };
  }

  /// Answers request `id` of the endpoint; resolves once mcp_reply was sent (or failed).
  async answer(id, body) {
    let text;
    try {
      text = await this.server.handle(String(body ?? ''));
    } catch (error) {
      // McpServer never throws; a failure here is the page's own fault, and still an answer.
      text = JSON.stringify({
        jsonrpc: '2.0',
        id: null,
        error: { code: -32603, message: String(error?.message ?? error) },
      });
    }
    try {
      await this.reply({ id, body: text, missing: false });
    } catch (error) {
      console.warn('mcp_reply failed:', error);
    }
  }

  // One tool call on the open scene.
  call(name, args) {
    const app = this.app;
    const done = app.engine.assistant({ tool: name, arguments: args, running: app.loop.running });
    if (!done.ok) return { ok: false, message: done.message };
    const { text, scene, kept } = done.value;
    if (scene && typeof scene === 'object') app.assistantChanged(scene, { kept: Boolean(kept) });
    return { ok: true, text: String(text ?? '') };
  }
}
