// The card of the circuit part the user picked: its own settings to edit at the start (each
// change one replaceObject edit of the part's document record; a switch flips at any time), and
// its readings panel in the shown frame, with the voltage and current it had over the last
// seconds drawn as a small oscilloscope when the run has a trace of it. A list picks a part from the
// keyboard, as a click on the canvas does with the mouse.

import { currentLanguage, t } from '../i18n/translations.js';
import { translateMessage } from '../i18n/messages.js';
import { fill, h } from '../ui/dom.js';
import { parseNumber, shown } from '../ui/numbers.js';
import { ReadingsKind, ReadingsPanel } from './readings.js';

/// The kinds a circuit part may be: the description's kind key, the name the add edit takes
/// (and the palette shows), and the parameters the card edits, in order.
export const circuitKinds = [
  { key: 'battery', name: 'Battery', fields: ['emf', 'internalResistance'] },
  { key: 'resistor', name: 'Resistor', fields: ['resistance'] },
  { key: 'bulb', name: 'Bulb', fields: ['resistance'] },
  { key: 'switchPart', name: 'Switch', fields: ['closed'] },
  { key: 'capacitor', name: 'Capacitor', fields: ['capacitance', 'initialVoltage'] },
  { key: 'diode', name: 'Diode', fields: ['forwardVoltage'] },
  { key: 'led', name: 'LED', fields: ['color'] },
  { key: 'inductor', name: 'Inductor', fields: ['inductance'] },
  { key: 'acSource', name: 'AC Source', fields: ['amplitude', 'frequency'] },
  { key: 'wire', name: 'Wire', fields: [] },
  { key: 'ammeter', name: 'Ammeter', fields: [] },
  { key: 'voltmeter', name: 'Voltmeter', fields: [] },
];

export const kindNamed = (key) => circuitKinds.find((kind) => kind.key === key);

/// The colours an LED comes in.
export const ledColorNames = ['Red', 'Yellow', 'Green', 'Blue'];

// Each parameter: its caption (with its unit) and how it is typed.
const parameters = {
  emf: { caption: 'EMF (V)' },
  internalResistance: { caption: 'Internal resistance (Ω)' },
  resistance: { caption: 'Resistance (Ω)' },
  closed: { caption: 'Closed', type: 'checkbox' },
  capacitance: { caption: 'Capacitance (F)' },
  initialVoltage: { caption: 'Initial voltage (V)', optional: true, topLevel: true },
  forwardVoltage: { caption: 'Forward voltage (V)' },
  color: { caption: 'Colour', type: 'select', choices: ledColorNames },
  inductance: { caption: 'Inductance (H)' },
  amplitude: { caption: 'Amplitude (V)' },
  frequency: { caption: 'Frequency (Hz)' },
};

const fieldNumber = (v) => (Number.isFinite(v) ? shown(String(Number(v.toPrecision(7)))) : '');

/// The document record of a part with one parameter set to `value` (null clears an optional
/// one), everything else as it was: the object a replaceObject edit takes. The record is copied.
export function withParameter(record, key, value) {
  const next = JSON.parse(JSON.stringify(record));
  if (key === 'name') next.name = value;
  else if (parameters[key]?.topLevel) {
    if (value === null) delete next.initialVoltage;
    else next.initialVoltage = value;
  } else {
    const kindKey = Object.keys(next.kind ?? {})[0];
    if (kindKey) next.kind[kindKey] = { ...next.kind[kindKey], [key]: value };
  }
  return next;
}

export class CircuitPartCard {
  /// `edit(request)`: applies an edit and answers the engine's result; `pick(part)`: the user
  /// chose part `part` (-1: closed the card); `flip(part)`: the user flipped switch `part`.
  constructor(engine, { edit, pick, flip }) {
    this.engine = engine;
    this.edit = edit;
    this.flip = flip;
    this.part = -1;
    this.description = null;
    this.record = null;
    this.editable = true;
    this.title = h('h2', {});
    this.kindLine = h('p', { class: 'hint circuit-kind' });
    this.closeButton = h('button', { type: 'button', class: 'small', onclick: () => pick(-1) }, '×');
    this.hint = h('p', { class: 'hint' });
    this.pickList = h('select', { class: 'circuit-pick', onchange: () => pick(Number(this.pickList.value)) });
    this.picked = '';
    this.fields = h('div', { class: 'inspector circuit-fields' });
    this.readings = new ReadingsPanel(engine, ReadingsKind.circuit, {
      tableClass: 'circuit-readings',
      plotClasses: { scope: 'circuit-scope', current: 'circuit-scope' },
    });
    this.element = h(
      'section',
      { class: 'card circuit-card', hidden: true },
      h('div', { class: 'card-head' }, this.title, this.closeButton),
      this.hint,
      this.pickList,
      this.kindLine,
      this.fields,
      this.readings.element,
    );
  }

  /// Shows part `part` of `description` (-1 for none; the card shows while the scene has a
  /// circuit); `record` is its document record.
  show(description, part, record, editable) {
    this.description = description;
    this.part = part;
    this.record = record ?? null;
    this.editable = editable;
    const parts = description?.lab?.circuit ?? [];
    this.element.hidden = parts.length === 0;
    this.showPick(parts);
    const shownPart = parts[part];
    this.closeButton.hidden = !shownPart;
    if (!shownPart) {
      this.title.textContent = t('Circuit');
      this.hint.textContent = t('Click a part of the circuit to see its readings.');
      this.kindLine.textContent = '';
      fill(this.fields);
      this.readings.show(-1);
      return;
    }
    this.hint.textContent = '';
    this.buildFields(shownPart);
    this.heading();
    this.readings.show(part, this.title.textContent);
  }

  // The list's entries, built again only when the parts or the language changed.
  showPick(parts) {
    const names = parts.map((p, i) => p.name || `${t(kindNamed(p.kind)?.name ?? 'Circuit')} ${i + 1}`);
    const key = JSON.stringify([currentLanguage(), names]);
    if (key !== this.picked) {
      this.picked = key;
      fill(
        this.pickList,
        h('option', { value: '-1' }, t('Choose a part…')),
        names.map((name, i) => h('option', { value: String(i) }, name)),
      );
      this.pickList.setAttribute('aria-label', t('Circuit part shown'));
    }
    if (document.activeElement !== this.pickList) this.pickList.value = String(this.part);
  }

  buildFields(part) {
    const kind = kindNamed(part.kind);
    const keys = ['name', ...(kind?.fields ?? [])];
    const labels = keys.map((key) => {
      const field = key === 'name' ? { caption: 'Name', type: 'text' } : parameters[key];
      const value = key === 'name' ? part.name : part[key];
      let input;
      if (field.type === 'select') {
        input = h(
          'select',
          { class: 'inspector-field', dataset: { field: key } },
          field.choices.map((choice) => h('option', { value: choice, selected: choice === value }, t(choice))),
        );
        input.value = value ?? field.choices[0];
      } else {
        input = h('input', {
          type: field.type ?? 'text',
          class: 'inspector-field',
          dataset: { field: key },
          inputmode: field.type ? undefined : 'decimal',
        });
        if (field.type === 'checkbox') input.checked = value !== false;
        else if (field.type === 'text') input.value = value ?? '';
        else input.value = fieldNumber(value);
      }
      input.disabled = !this.editable && key !== 'closed';
      const message = h('span', { class: 'inspector-message', role: 'alert', dataset: { field: key } });
      const row = { key, field, input, message };
      input.addEventListener('change', () => this.changed(row));
      return h('label', { class: 'inspector-row' }, h('span', {}, t(field.caption)), input, message);
    });
    fill(this.fields, labels);
  }

  changed(row) {
    if (!this.record) return;
    const { key, field, input, message } = row;
    // A switch flips at the start (an edit) and during a run (the run goes on).
    if (key === 'closed') {
      this.flip(this.part);
      return;
    }
    let value;
    if (field.type === 'checkbox') value = input.checked;
    else if (field.type === 'select' || field.type === 'text') value = input.value.trim();
    else if (field.optional && input.value.trim() === '') value = null;
    else {
      value = parseNumber(input.value);
      if (value === null) {
        message.textContent = t('Type a number, such as 1,5.');
        return;
      }
    }
    const object = JSON.stringify(withParameter(this.record, key, value));
    const answer = this.edit({ replaceObject: { kind: 'circuit', index: this.part, object } });
    if (answer.ok) return;
    // The scene is as it was: the fields show its values again, with the reason beside this one.
    this.show(this.description, this.part, this.record, this.editable);
    const again = this.fields.querySelector(`.inspector-message[data-field="${key}"]`);
    if (again) again.textContent = translateMessage(answer.message) ?? answer.message;
  }

  /// The fields may be changed only at the start of the run; a switch flips at any time.
  inspect(editable) {
    this.editable = editable;
    for (const input of this.fields.querySelectorAll('.inspector-field'))
      input.disabled = !editable && input.dataset.field !== 'closed';
  }

  /// Reads the part's readings again (a few times a second unless `now`).
  update(now = false) {
    if (this.element.hidden || !this.description?.lab?.circuit?.[this.part]) return;
    const readAt = this.readings.readAt;
    this.readings.update(now);
    if (this.readings.readAt !== readAt) this.heading();
  }

  heading() {
    const part = this.description?.lab?.circuit?.[this.part];
    const kind = kindNamed(part?.kind);
    this.title.textContent = part?.name || t(kind?.name ?? 'Circuit');
    this.kindLine.textContent = kind ? t(kind.name) : '';
    this.closeButton.title = t('Close');
    this.closeButton.setAttribute('aria-label', t('Close the details'));
  }
}
