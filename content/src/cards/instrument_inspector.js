// The settings of the selected meter or control (slider): its label, what it shows or sets, its
// range and its style. Each change is one instrument edit; Delete is a removeMeter or
// removeControl edit.

import { t } from '../i18n/translations.js';
import { EditCard } from './edit_form.js';

const meterStyles = [
  ['digital', 'Digits'],
  ['bar', 'Bar'],
];
const controlStyles = [
  ['Slider', 'Slider'],
  ['Number Field', 'Number field'],
  ['Button', 'Button'],
];
const controlActions = [
  ['Switch On/Off', 'Switch On/Off'],
  ['Run / Pause', 'Run / Pause'],
  ['Back to Start', 'Back to Start'],
  ['Step', 'Step'],
];

// The words of a list, with `current` first among them when the list lacks it.
const choicesWith = (choices, current) => {
  const list = Array.isArray(choices) ? [...choices] : [];
  if (current && !list.includes(current)) list.unshift(current);
  return list.map((name) => [name, t(name)]);
};
const translated = (pairs) => () => pairs.map(([value, caption]) => [value, t(caption)]);

// A field of instrument `thing` ({ kind: 'meter' or 'control', index, instrument }).
const field = (key, caption, read, extra = {}) => ({
  key,
  caption,
  read: (thing) => read(thing.instrument),
  request: (value, thing) => ({ [thing.kind]: thing.index, [key]: value }),
  ...extra,
});

/// The fields of a meter as the instrument panel gives it.
export function meterFields(m) {
  const fields = [
    field('label', 'Label', (i) => i.label ?? '', { type: 'text' }),
    field('quantity', 'Shows', (i) => i.quantity, {
      type: 'select',
      options: (thing) => choicesWith(thing.instrument.choices, thing.instrument.quantity),
    }),
  ];
  if (m.quantity === 'Formula') {
    fields.push(field('formula', 'Formula', (i) => i.formula ?? '', { type: 'text' }));
    fields.push(field('unit', 'Unit', (i) => i.ownUnit ?? '', { type: 'text' }));
  }
  fields.push(field('style', 'Style', (i) => i.style, { type: 'select', options: translated(meterStyles) }));
  if (m.style === 'bar') {
    fields.push(field('minimum', 'Smallest value', (i) => i.minimum));
    fields.push(field('maximum', 'Largest value', (i) => i.maximum));
  }
  fields.push(field('condition', 'Catch the value when', (i) => i.condition ?? '', { type: 'text' }));
  return fields;
}

/// The fields of a control as the instrument panel gives it.
export function controlFields(c) {
  const fields = [field('label', 'Label', (i) => i.label ?? '', { type: 'text' })];
  if (c.style === 'Button') {
    fields.push(field('action', 'Action', (i) => i.action, { type: 'select', options: translated(controlActions) }));
  } else {
    fields.push(
      field('property', 'Sets', (i) => i.property, {
        type: 'select',
        options: (thing) => choicesWith(thing.instrument.choices, thing.instrument.property),
      }),
    );
    fields.push(field('minimum', 'Smallest value', (i) => i.minimum));
    fields.push(field('maximum', 'Largest value', (i) => i.maximum));
  }
  fields.push(field('style', 'Style', (i) => i.style, { type: 'select', options: translated(controlStyles) }));
  return fields;
}

export class InstrumentInspector {
  /// `apply(request)`: one instrument edit ({ meter or control: index, … }) or, for a delete, an
  /// edit request, answering the engine's result; `close()`: the card was closed.
  constructor({ apply, close }) {
    this.card = new EditCard({
      apply,
      close,
      remove: (thing) => ({ [thing.kind === 'meter' ? 'removeMeter' : 'removeControl']: thing.index }),
      className: 'instrument-card',
    });
    this.element = this.card.element;
  }

  /// Shows meter or control (`kind`) `index` of the instrument panel `panel` (null hides it).
  show(panel, kind, index, enabled) {
    const instrument = (kind === 'meter' ? panel?.meters : panel?.controls)?.[index];
    if (!instrument) return this.card.show(null);
    const fields = kind === 'meter' ? meterFields(instrument) : controlFields(instrument);
    const what = kind === 'meter' ? t('Meter') : t('Slider');
    const kindLine = instrument.target ? `${what}: ${instrument.target}` : what;
    const title = instrument.label || t(kind === 'meter' ? instrument.quantity : instrument.property) || what;
    this.card.show({ kind, index, instrument }, { fields, title, kind: kindLine, enabled });
  }

  render() {
    this.card.render();
  }
}
