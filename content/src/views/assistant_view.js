// The assistant card: whether the shell's loopback endpoint for an AI assistant is on, on which
// port, whether it listens (or why not), and the address to give the assistant. It shows once
// the shell has answered mcp_settings, so a page outside the shell never shows it.

import { t } from '../i18n/translations.js';
import { fill, h } from '../ui/dom.js';

export const endpointAddress = (port) => `http://127.0.0.1:${port}/mcp`;

/// A port the user may choose: a whole number from 1024 to 65535, or null.
export function parsePort(text) {
  const trimmed = String(text).trim();
  if (!/^\d+$/.test(trimmed)) return null;
  const port = Number(trimmed);
  return port >= 1024 && port <= 65535 ? port : null;
}

export class AssistantView {
  /// `invoke(name, args)`: the shell's commands (by default the app's own, read at each call).
  constructor(app, { invoke } = {}) {
    this.invoke = invoke ?? ((name, args) => app.invoke(name, args));
    this.settings = null;
    this.problem = '';
    this.title = h('h2', {});
    this.enabledLabel = h('span', {});
    this.enabled = h('input', { type: 'checkbox', class: 'assistant-enabled' });
    this.portLabel = h('span', {});
    this.port = h('input', { type: 'text', inputmode: 'numeric', class: 'assistant-port', size: 6 });
    this.apply = h('button', { type: 'button', class: 'small assistant-apply', onclick: () => this.configure() });
    this.state = h('p', { class: 'assistant-state', role: 'status' });
    this.addressNote = h('p', { class: 'assistant-address' });
    this.element = h(
      'section',
      { class: 'card assistant-card', hidden: true },
      h('div', { class: 'card-head' }, this.title),
      h('label', {}, this.enabled, ' ', this.enabledLabel),
      h('p', {}, h('label', {}, this.portLabel, ' ', this.port), ' ', this.apply),
      this.state,
      this.addressNote,
    );
    this.elements = [this.element];
    this.render();
  }

  /// Reads the endpoint's settings from the shell and shows them.
  async refresh() {
    try {
      this.show(await this.invoke('mcp_settings', {}));
    } catch (error) {
      this.problem = String(error?.message ?? error);
      this.render();
    }
  }

  /// Applies the card's choice: on or off, and the port.
  async configure() {
    const port = parsePort(this.port.value);
    if (port === null) {
      this.problem = t('The port is a whole number from 1024 to 65535.');
      this.render();
      return;
    }
    this.apply.disabled = true;
    try {
      this.show(await this.invoke('mcp_configure', { enabled: this.enabled.checked, port }));
    } catch (error) {
      this.problem = String(error?.message ?? error);
      this.render();
    } finally {
      this.apply.disabled = false;
    }
  }

  // A settings snapshot from the shell: { enabled, port, listening, error }.
  show(settings) {
    if (!settings || typeof settings !== 'object') return;
    this.settings = settings;
    this.problem = '';
    this.enabled.checked = Boolean(settings.enabled);
    this.port.value = String(settings.port ?? '');
    this.element.hidden = false;
    this.render();
  }

  render() {
    this.title.textContent = t('Assistant (MCP)');
    this.enabledLabel.textContent = t('Let an AI assistant use the laboratory');
    this.portLabel.textContent = t('Port');
    this.apply.textContent = t('Apply');
    const s = this.settings;
    let state = '';
    if (s) {
      if (s.error) state = t('Not listening: %@', s.error);
      else if (s.listening) state = t('Listening on port %@.', s.port);
      else state = t('Off.');
    }
    this.state.textContent = this.problem || state;
    this.state.classList.toggle('assistant-problem', Boolean(this.problem || s?.error));
    if (s?.listening) {
      fill(this.addressNote, t('Give the assistant this address:'), ' ', h('code', {}, endpointAddress(s.port)));
    } else {
      fill(this.addressNote);
    }
  }
}
