// The card of the field region the user picked: its settings to edit at the start (each change
// one replaceObject edit of the region's document record, refused changes leaving the scene and
// the fields as they were), and the field it makes inside itself.

import { translateMessage } from '../i18n/messages.js';
import { t } from '../i18n/translations.js';
import { fill, h } from '../ui/dom.js';
import { numberText, parseNumber, shown } from '../ui/numbers.js';
import { regionB, regionRecord } from '../canvas/fields/region_geometry.js';

/// The kinds the palette adds: the addField kind and the name the palette shows.
export const fieldKinds = [
  { kind: 'capacitor', name: 'Capacitor plates' },
  { kind: 'magnetic', name: 'Magnetic field' },
  { kind: 'coil', name: 'Coil' },
  { kind: 'liquid', name: 'Liquid' },
];

// Each key: its caption (with its unit), where it lives in the record (`coil` or `liquid` for
// the nested ones), and how it is typed. Angles are typed in degrees and stored in radians.
const keys = {
  name: { caption: 'Name', type: 'text' },
  voltage: { caption: 'Voltage V (V)' },
  magneticField: { caption: 'Field B (T), + out of the page' },
  turns: { caption: 'Turns N', within: 'coil' },
  current: { caption: 'Current I (A)', within: 'coil' },
  length: { caption: 'Coil length l (m)', within: 'coil' },
  density: { caption: 'Density (g/cm³)', within: 'liquid' },
  dragCoefficient: { caption: 'Drag coefficient', within: 'liquid' },
  viscosity: { caption: 'Viscosity', within: 'liquid' },
  width: { caption: 'Width (m)' },
  height: { caption: 'Height (m)' },
  isCircle: { caption: 'Round', type: 'checkbox' },
  angle: { caption: 'Turn (°)', degrees: true },
};

/// The keys the card shows for `region`, in order.
export function regionKeys(region) {
  if (region.kind === 'capacitor') return ['name', 'voltage', 'width', 'height', 'angle'];
  if (region.kind === 'fluid')
    return ['name', 'density', 'dragCoefficient', 'viscosity', 'width', 'height', 'isCircle', 'angle'];
  if (region.coil) return ['name', 'turns', 'current', 'length', 'width'];
  return ['name', 'magneticField', 'width', 'height', 'isCircle', 'angle'];
}

/// Captions that depend on the region: a capacitor's height is its plate gap, a disc's width
/// its diameter.
function captionOf(region, key) {
  if (key === 'height' && region.kind === 'capacitor') return 'Plate gap d (m)';
  if (key === 'width' && region.kind === 'capacitor') return 'Plate length (m)';
  if (key === 'width' && region.isCircle) return 'Diameter (m)';
  return keys[key].caption;
}

/// The value the card shows for `key` of `region` (angles in degrees).
export function regionValue(region, key) {
  const entry = keys[key];
  const value = entry.within ? region[entry.within]?.[key] : region[key];
  return entry.degrees && Number.isFinite(value) ? (value * 180) / Math.PI : value;
}

/// The document record of a region with `key` set to `value` (as the card shows it): the
/// object a replaceObject edit takes. The record is copied.
export function withRegionKey(record, key, value) {
  const entry = keys[key];
  const stored = entry.degrees ? (value * Math.PI) / 180 : value;
  if (!entry.within) return regionRecord(record, { [key]: stored });
  const next = regionRecord(record);
  next[entry.within] = { ...(next[entry.within] ?? {}), [key]: stored };
  return next;
}

/// A field's value as the page writes it: four significant figures ("0.002513 T", "66.67 V/m"),
/// powers of ten below 0.001 and from 100 000.
export function fieldText(value, unit) {
  const a = Math.abs(value);
  if (!Number.isFinite(value) || value === 0 || a < 1e-3 || a >= 1e5) return numberText(value, unit);
  return `${shown(String(Number(value.toPrecision(4))))} ${unit}`;
}

const fieldNumber = (v) => (Number.isFinite(v) ? shown(String(Number(v.toPrecision(7)))) : '');

export class FieldRegionCard {
  /// `edit(request)`: applies an edit and answers the engine's result; `pick(region)`: the user
  /// chose region `region` (-1: closed the card).
  constructor({ edit, pick }) {
    this.edit = edit;
    this.region = -1;
    this.description = null;
    this.record = null;
    this.editable = true;
    this.title = h('h2', {});
    this.closeButton = h('button', { type: 'button', class: 'small', onclick: () => pick(-1) }, '×');
    this.kindLine = h('p', { class: 'hint field-kind' });
    this.fields = h('div', { class: 'inspector field-fields' });
    this.reading = h('p', { class: 'field-reading' });
    this.element = h(
      'section',
      { class: 'card field-card', hidden: true },
      h('div', { class: 'card-head' }, this.title, this.closeButton),
      this.kindLine,
      this.fields,
      this.reading,
    );
  }

  /// Shows region `index` of `description` (-1 hides the card); `record` is its document record.
  show(description, index, record, editable) {
    this.description = description;
    this.region = index;
    this.record = record ?? null;
    this.editable = editable;
    const region = description?.fields?.[index];
    this.element.hidden = !region;
    if (!region) return;
    this.title.textContent = region.name || t(kindName(region));
    this.kindLine.textContent = t(kindName(region));
    this.closeButton.title = t('Close');
    this.closeButton.setAttribute('aria-label', t('Close the details'));
    this.reading.textContent = readingOf(region);
    const rows = regionKeys(region).map((key) => {
      const entry = keys[key];
      const value = regionValue(region, key);
      const input = h('input', {
        type: entry.type ?? 'text',
        class: 'inspector-field',
        dataset: { field: key },
        inputmode: entry.type ? undefined : 'decimal',
      });
      if (entry.type === 'checkbox') input.checked = Boolean(value);
      else if (entry.type === 'text') input.value = value ?? '';
      else input.value = fieldNumber(value);
      input.disabled = !editable;
      const message = h('span', { class: 'inspector-message', role: 'alert', dataset: { field: key } });
      input.addEventListener('change', () => this.changed(key, input, message));
      return h('label', { class: 'inspector-row' }, h('span', {}, t(captionOf(region, key))), input, message);
    });
    fill(this.fields, rows);
  }

  changed(key, input, message) {
    if (!this.record) return;
    const entry = keys[key];
    let value;
    if (entry.type === 'checkbox') value = input.checked;
    else if (entry.type === 'text') value = input.value.trim();
    else {
      value = parseNumber(input.value);
      if (value === null) {
        message.textContent = t('Type a number, such as 1,5.');
        return;
      }
    }
    const object = JSON.stringify(withRegionKey(this.record, key, value));
    const answer = this.edit({ replaceObject: { kind: 'field', index: this.region, object } });
    if (answer.ok) return;
    // The scene is as it was: the fields show its values again, with the reason beside this one.
    this.show(this.description, this.region, this.record, this.editable);
    const again = this.fields.querySelector(`.inspector-message[data-field="${key}"]`);
    if (again) again.textContent = translateMessage(answer.message) ?? answer.message;
  }

  /// The settings may be changed only at the start of the run.
  inspect(editable) {
    this.editable = editable;
    for (const input of this.fields.querySelectorAll('.inspector-field')) input.disabled = !editable;
  }
}

/// The name of a region's kind as the palette has it.
export function kindName(region) {
  if (region.kind === 'capacitor') return 'Capacitor plates';
  if (region.kind === 'fluid') return 'Liquid';
  return region.coil ? 'Coil' : 'Magnetic field';
}

/// The field a region makes, as a line of text: E = V/d between plates, B of a magnetic region
/// or a coil with its direction.
export function readingOf(region) {
  if (region.kind === 'capacitor') {
    if (!(region.height > 0)) return '';
    return `E = V/d = ${fieldText(Math.abs(region.voltage / region.height), 'V/m')}`;
  }
  if (region.kind !== 'magnetic') return '';
  const b = regionB(region);
  const direction = b > 0 ? t('out of the page') : b < 0 ? t('into the page') : '';
  const formula = region.coil ? 'B = μ₀·N·I/l' : 'B';
  return `${formula} = ${fieldText(Math.abs(b), 'T')}${direction ? ` (${b > 0 ? '⊙' : '⊗'} ${direction})` : ''}`;
}
