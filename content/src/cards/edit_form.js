// A card of settings edited in place, for one selected thing of the scene (a connection, a force,
// a meter or a control): a title, a field per setting and a Delete button. Each typed change is
// one request; a refusal shows the engine's message beside its field and every field goes back
// to the scene's value. The card's owner says which fields the thing has and what each change
// asks of the engine.

import { t } from '../i18n/translations.js';
import { translateMessage } from '../i18n/messages.js';
import { fill, h } from '../ui/dom.js';
import { parseNumber, shown } from '../ui/numbers.js';

/// A number as a field shows it: the seven digits of the engine's single-precision values, so
/// that a typed 1.5 reads back as 1.5, with the page's decimal sign.
export const fieldNumber = (v) => (Number.isFinite(v) ? shown(String(Number(v.toPrecision(7)))) : '');

export const degrees = (radians) => (radians * 180) / Math.PI;
export const radians = (deg) => (deg * Math.PI) / 180;

// A field: `key`; `caption` (a translation key); `type` 'number' (the default), 'text',
// 'checkbox' or 'select' (with `options(thing)`: [value, caption] pairs, captions translated);
// `read(thing)`: the value shown; `request(value, thing)`: what a typed value asks.
export class EditCard {
  /// `apply(request)`: makes the change and answers { ok, message }; `remove(thing)`: the request
  /// that deletes the thing; `close()`: the user closed the card; `className`: the card's own
  /// class.
  constructor({ apply, remove, close, className }) {
    this.apply = apply;
    this.remove = remove;
    this.thing = null;
    this.fields = [];
    this.enabled = true;
    this.rows = [];
    this.shape = '';
    this.title = h('h2', {});
    this.kindLine = h('p', { class: 'hint' });
    this.closeButton = h('button', { type: 'button', class: 'small', onclick: () => close() }, '×');
    this.form = h('div', { class: 'inspector' });
    this.deleteMessage = h('span', { class: 'inspector-message', role: 'alert', dataset: { field: 'delete' } });
    this.deleteButton = h('button', { type: 'button', class: 'inspector-delete', onclick: () => this.deleted() });
    this.element = h(
      'section',
      { class: `card edit-card ${className}`, hidden: true },
      h('div', { class: 'card-head' }, this.title, this.closeButton),
      this.kindLine,
      this.form,
      h('p', {}, this.deleteButton, this.deleteMessage),
    );
  }

  /// Shows `thing` with `fields` (null hides the card); `title` and `kind` head it; `enabled`
  /// false makes the fields read-only (during a run).
  show(thing, { fields = [], title = '', kind = '', enabled = true } = {}) {
    this.thing = thing;
    this.element.hidden = !thing;
    if (!thing) return;
    this.fields = fields;
    this.enabled = enabled;
    this.title.textContent = title;
    this.kindLine.textContent = kind;
    // The rows are built again only when the fields change: a value shown again keeps the focus.
    const shape = fields.map((f) => `${f.key}:${f.type ?? 'number'}`).join('|');
    if (shape !== this.shape) {
      this.shape = shape;
      this.rows = fields.map((field) => this.row(field));
      fill(
        this.form,
        this.rows.map((row) => [row.label, row.message]),
      );
    }
    this.rows.forEach((row, i) => (row.field = fields[i]));
    this.refill();
    this.render();
  }

  row(field) {
    const type = field.type ?? 'number';
    const input =
      type === 'select'
        ? h('select', { class: 'inspector-field', dataset: { field: field.key } })
        : h('input', {
            type: type === 'checkbox' ? 'checkbox' : 'text',
            class: 'inspector-field',
            dataset: { field: field.key },
            inputmode: type === 'number' ? 'decimal' : undefined,
          });
    const row = { field, input, caption: h('span', {}), type };
    row.message = h('span', { class: 'inspector-message', role: 'alert', dataset: { field: field.key } });
    row.label = h('label', { class: 'inspector-row' }, row.caption, input);
    input.addEventListener('change', () => this.changed(row));
    input.addEventListener('keydown', (e) => {
      if (e.key === 'Escape') {
        this.refill();
        input.blur();
      }
    });
    return row;
  }

  // Every field shows the thing's value again, with no message.
  refill() {
    for (const row of this.rows) {
      const { field, input } = row;
      row.message.textContent = '';
      input.disabled = !this.enabled;
      const value = field.read(this.thing);
      if (row.type === 'checkbox') input.checked = Boolean(value);
      else if (row.type === 'select') {
        const options = field.options(this.thing);
        fill(
          input,
          options.map(([v, caption]) => h('option', { value: v }, caption)),
        );
        input.value = value ?? '';
      } else if (row.type === 'text') input.value = value ?? '';
      else input.value = fieldNumber(value);
    }
    this.deleteMessage.textContent = '';
    this.deleteButton.disabled = !this.enabled;
  }

  changed(row) {
    let value;
    if (row.type === 'checkbox') value = row.input.checked;
    else if (row.type === 'text' || row.type === 'select') value = row.input.value.trim();
    else {
      value = parseNumber(row.input.value);
      if (value === null) {
        row.message.textContent = t('Type a number, such as 1,5.');
        return;
      }
    }
    const answer = this.apply(row.field.request(value, this.thing));
    if (answer.ok) return;
    // The scene is as it was: the fields show its values again, with the reason by this one.
    this.refill();
    row.message.textContent = translateMessage(answer.message) ?? answer.message;
  }

  deleted() {
    const answer = this.apply(this.remove(this.thing));
    if (!answer.ok) this.deleteMessage.textContent = translateMessage(answer.message) ?? answer.message;
  }

  render() {
    for (const row of this.rows) row.caption.textContent = t(row.field.caption);
    this.deleteButton.textContent = t('Delete');
    this.closeButton.title = t('Close');
    this.closeButton.setAttribute('aria-label', t('Close the settings'));
  }
}
