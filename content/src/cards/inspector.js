// The selected body's own settings, editable in place: name, mass, friction, elasticity, fixed,
// its start position and angle and its start velocity. Each change is one edit request; a refusal shows the
// engine's message beside the field and the field goes back to the scene's value.

import { t } from '../i18n/translations.js';
import { translateMessage } from '../i18n/messages.js';
import { h } from '../ui/dom.js';
import { parseNumber, shown } from '../ui/numbers.js';

const degrees = (radians) => (radians * 180) / Math.PI;
const radians = (deg) => (deg * Math.PI) / 180;
// Values in a field: the seven digits the engine's single-precision numbers hold, so that a typed
// 1.5 reads back as 1.5 and not 1.499999986.
const fieldNumber = (v) => (Number.isFinite(v) ? shown(String(Number(v.toPrecision(7)))) : '');

// Each field: how it reads from the body (its description `b` and start pose `p`) and the
// request a typed value makes.
const fields = [
  { key: 'name', caption: 'Name', type: 'text', read: (b) => b.name ?? '', request: (i, v) => rebuilt(i, { name: v }) },
  { key: 'mass', caption: 'Mass (kg)', read: (b) => b.mass, request: (i, v) => rebuilt(i, { mass: v }) },
  { key: 'friction', caption: 'Friction', read: (b) => b.friction, request: (i, v) => rebuilt(i, { friction: v }) },
  {
    key: 'restitution',
    caption: 'Elasticity',
    read: (b) => b.restitution,
    request: (i, v) => rebuilt(i, { restitution: v }),
  },
  {
    key: 'fixed',
    caption: 'Fixed',
    type: 'checkbox',
    read: (b) => Boolean(b.fixed),
    request: (i, v) => rebuilt(i, { fixed: v }),
  },
  { key: 'x', caption: 'x (m)', read: (b, p) => p.x, request: (i, v, p) => ({ move: { body: i, x: v, y: p.y } }) },
  { key: 'y', caption: 'y (m)', read: (b, p) => p.y, request: (i, v, p) => ({ move: { body: i, x: p.x, y: v } }) },
  {
    key: 'angle',
    caption: 'Angle (°)',
    read: (b, p) => degrees(p.angle),
    request: (i, v, p) => ({ move: { body: i, x: p.x, y: p.y, angle: radians(v) } }),
  },
  { key: 'vx', caption: 'Start υx (m/s)', read: (b) => startVelocity(b)[0], request: (i, v) => rebuilt(i, { vx: v }) },
  { key: 'vy', caption: 'Start υy (m/s)', read: (b) => startVelocity(b)[1], request: (i, v) => rebuilt(i, { vy: v }) },
];

// The body's start velocity as the description gives it, [vx, vy] in m/s.
function startVelocity(b) {
  const v = b.velocity;
  if (Array.isArray(v)) return v;
  if (v && typeof v === 'object') return [v.x, v.y];
  return [0, 0];
}

// The body rebuilt with the values given, everything else kept: one update edit.
const rebuilt = (body, values) => ({ update: { body, spec: values } });

export class Inspector {
  /// `edit(request)`: applies an edit and answers the engine's result; `pose(body)`: the body's
  /// start position { x, y, angle }.
  constructor({ edit, pose }) {
    this.edit = edit;
    this.pose = pose;
    this.body = -1;
    this.description = null;
    this.rows = fields.map((field) => {
      const input = h('input', {
        type: field.type ?? 'text',
        class: 'inspector-field',
        dataset: { field: field.key },
        inputmode: field.type ? undefined : 'decimal',
        onchange: () => this.changed(field, row),
        onkeydown: (e) => {
          if (e.key === 'Escape') {
            this.show(this.description, this.body);
            input.blur();
          }
        },
      });
      const caption = h('span', {});
      const message = h('span', { class: 'inspector-message', role: 'alert', dataset: { field: field.key } });
      const row = { field, input, caption, message, label: h('label', { class: 'inspector-row' }, caption, input) };
      return row;
    });
    this.element = h(
      'div',
      { class: 'inspector' },
      this.rows.map((row) => [row.label, row.message]),
    );
    this.element.hidden = true;
    this.render();
  }

  /// Shows body `body` of `description` (-1 for none); `enabled` false makes the fields read-only.
  show(description, body, enabled = true) {
    this.description = description;
    this.body = body;
    const b = description?.bodies?.[body];
    this.element.hidden = !b;
    if (!b) return;
    const pose = this.pose(body);
    for (const row of this.rows) {
      row.message.textContent = '';
      row.input.disabled = !enabled;
      const value = row.field.read(b, pose);
      if (row.field.type === 'checkbox') row.input.checked = value;
      else if (row.field.type === 'text') row.input.value = value;
      else row.input.value = fieldNumber(value);
    }
  }

  changed(field, row) {
    const body = this.body;
    let value;
    if (field.type === 'checkbox') value = row.input.checked;
    else if (field.type === 'text') value = row.input.value.trim();
    else {
      value = parseNumber(row.input.value);
      if (value === null) {
        row.message.textContent = t('Type a number, such as 1,5.');
        return;
      }
    }
    const answer = this.edit(field.request(body, value, this.pose(body)));
    if (answer.ok) return;
    const message = translateMessage(answer.message) ?? answer.message;
    // The scene is as it was: the field shows its value again, with the reason beside it.
    this.show(this.description, body);
    row.message.textContent = message;
  }

  render() {
    for (const row of this.rows) row.caption.textContent = t(row.field.caption);
  }
}

// The editor's start-velocity arrow changes a body with the same request.
export { rebuilt };
