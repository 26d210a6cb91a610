// The card of the liquid entry the user picked: a block's material and size or a tap's
// material, outflow speed, mouth width and open switch, each change one replaceObject edit of
// the entry's document record (a refused change leaves the scene as it was, with the reason
// beside the field), the scene's particle size (one liquidResolution edit), and the particles
// of the shown frame. A list picks an entry from the keyboard, as a click on the canvas does.

import { currentLanguage, t } from '../i18n/translations.js';
import { translateMessage } from '../i18n/messages.js';
import { fill, h } from '../ui/dom.js';
import { parseNumber, shown } from '../ui/numbers.js';

/// The materials in material-index order, with the names the page shows.
export const liquidMaterials = [
  { key: 'water', name: 'Water' },
  { key: 'honey', name: 'Honey' },
  { key: 'jelly', name: 'Jelly' },
  { key: 'sand', name: 'Sand' },
];

/// The particle sizes a scene may take, finest last.
export const liquidResolutions = [
  { key: 'coarse', name: 'Coarse' },
  { key: 'normal', name: 'Normal' },
  { key: 'fine', name: 'Fine' },
];

/// The entry's settings the card edits, in order: the record's key, its caption (with its
/// unit), how it is typed, and which form of entry shows it.
export const liquidFields = [
  { key: 'name', caption: 'Name', type: 'text' },
  {
    key: 'material',
    caption: 'Material',
    type: 'select',
    choices: liquidMaterials.map((m) => [m.key, m.name]),
  },
  { key: 'width', caption: 'Width (m)', form: 'block' },
  { key: 'height', caption: 'Height (m)', form: 'block' },
  { key: 'speed', caption: 'Outflow speed (m/s)', form: 'tap' },
  { key: 'width', caption: 'Mouth width (m)', form: 'tap' },
  { key: 'isOn', caption: 'Open at the start', type: 'checkbox', form: 'tap' },
];

/// The document record of an entry with `key` set to `value`, everything else as it was: the
/// object a replaceObject edit takes. The record is copied.
export function withSetting(record, key, value) {
  return { ...JSON.parse(JSON.stringify(record)), [key]: value };
}

const fieldNumber = (v) => (Number.isFinite(v) ? shown(String(Number(v.toPrecision(6)))) : '');

export class LiquidEntryCard {
  /// `edit(request)`: applies an edit and answers the engine's result; `pick(index)`: the user
  /// chose entry `index` (-1: closed the card); `toggle(index)`: opens or closes tap `index`
  /// during a run.
  constructor({ edit, pick, toggle }) {
    this.edit = edit;
    this.index = -1;
    this.entries = [];
    this.record = null;
    this.editable = true;
    this.resolution = 'normal';
    this.title = h('h2', {});
    this.closeButton = h('button', { type: 'button', class: 'small', onclick: () => pick(-1) }, '×');
    this.hint = h('p', { class: 'hint' });
    this.pickList = h('select', { class: 'liquid-pick', onchange: () => pick(Number(this.pickList.value)) });
    this.picked = '';
    this.fields = h('div', { class: 'inspector liquid-fields' });
    this.resolutionList = h('select', {
      class: 'inspector-field',
      dataset: { field: 'resolution' },
      onchange: () => this.setResolution(this.resolutionList.value),
    });
    this.resolutionMessage = h('span', { class: 'inspector-message', role: 'alert' });
    this.resolutionCaption = h('span', {});
    this.resolutionRow = h(
      'label',
      { class: 'inspector-row' },
      this.resolutionCaption,
      this.resolutionList,
      this.resolutionMessage,
    );
    this.table = h('table', { class: 'details-rows liquid-readings' });
    // During a run the picked tap is opened or closed from here as by a click on it.
    this.tapButton = h('button', {
      type: 'button',
      class: 'liquid-tap',
      hidden: true,
      onclick: () => toggle(this.index),
    });
    this.element = h(
      'section',
      { class: 'card liquid-card', hidden: true },
      h('div', { class: 'card-head' }, this.title, this.closeButton),
      this.hint,
      this.pickList,
      this.fields,
      h('div', { class: 'inspector' }, this.resolutionRow),
      this.table,
      this.tapButton,
    );
  }

  /// Shows entry `index` of `entries` (liquidEntries' answer; -1 for none: the card shows while
  /// the scene has a liquid); `record` is its document record, `resolution` the scene's.
  show(entries, index, record, editable, resolution) {
    this.entries = entries;
    this.index = index;
    this.record = record ?? null;
    this.editable = editable;
    this.resolution = resolution ?? 'normal';
    this.element.hidden = entries.length === 0;
    this.showPick(entries);
    this.showResolution();
    const entry = entries[index];
    this.closeButton.hidden = !entry;
    this.closeButton.title = t('Close');
    this.closeButton.setAttribute('aria-label', t('Close the details'));
    if (!entry) {
      this.title.textContent = t('Liquids');
      this.hint.textContent = t('Click a tap or a block of liquid to see its settings.');
      fill(this.fields);
      return;
    }
    this.title.textContent = entry.name || t(entry.form === 'tap' ? 'Tap' : 'Liquid');
    this.hint.textContent =
      entry.form === 'tap' && editable ? t('While the run goes on, a click on the tap opens or closes it.') : '';
    this.buildFields(entry);
  }

  showPick(entries) {
    const names = entries.map((e, i) => e.name || `${t(e.form === 'tap' ? 'Tap' : 'Liquid')} ${i + 1}`);
    const key = JSON.stringify([currentLanguage(), names]);
    if (key !== this.picked) {
      this.picked = key;
      fill(
        this.pickList,
        h('option', { value: '-1' }, t('Choose a liquid…')),
        names.map((name, i) => h('option', { value: String(i) }, name)),
      );
      this.pickList.setAttribute('aria-label', t('Liquid shown'));
    }
    if (document.activeElement !== this.pickList) this.pickList.value = String(this.index);
  }

  showResolution() {
    this.resolutionCaption.textContent = t('Liquid resolution');
    fill(
      this.resolutionList,
      liquidResolutions.map((r) => h('option', { value: r.key, selected: r.key === this.resolution }, t(r.name))),
    );
    this.resolutionList.value = this.resolution;
    this.resolutionList.disabled = !this.editable;
    this.resolutionMessage.textContent = '';
  }

  setResolution(key) {
    const answer = this.edit({ liquidResolution: key });
    if (answer.ok) return;
    this.resolutionList.value = this.resolution;
    this.resolutionMessage.textContent = translateMessage(answer.message) ?? answer.message;
  }

  buildFields(entry) {
    const record = this.record ?? {};
    const rows = liquidFields
      .filter((field) => !field.form || field.form === entry.form)
      .map((field) => {
        let input;
        if (field.type === 'select') {
          input = h(
            'select',
            { class: 'inspector-field', dataset: { field: field.key } },
            field.choices.map(([value, name]) => h('option', { value, selected: value === entry[field.key] }, t(name))),
          );
          input.value = entry[field.key];
        } else if (field.type === 'checkbox') {
          input = h('input', { type: 'checkbox', class: 'inspector-field', dataset: { field: field.key } });
          input.checked = entry[field.key] !== false;
        } else {
          input = h('input', {
            type: 'text',
            class: 'inspector-field',
            dataset: { field: field.key },
            inputmode: field.type ? undefined : 'decimal',
          });
          input.value = field.type === 'text' ? (record.name ?? entry.name ?? '') : fieldNumber(entry[field.key]);
        }
        input.disabled = !this.editable;
        const message = h('span', { class: 'inspector-message', role: 'alert', dataset: { field: field.key } });
        const row = { field, input, message };
        input.addEventListener('change', () => this.changed(row));
        return h('label', { class: 'inspector-row' }, h('span', {}, t(field.caption)), input, message);
      });
    fill(this.fields, rows);
  }

  changed({ field, input, message }) {
    if (!this.record) return;
    let value;
    if (field.type === 'checkbox') value = input.checked;
    else if (field.type === 'select' || field.type === 'text') value = input.value.trim();
    else {
      value = parseNumber(input.value);
      if (value === null) {
        message.textContent = t('Type a number, such as 1,5.');
        return;
      }
    }
    const object = JSON.stringify(withSetting(this.record, field.key, value));
    const answer = this.edit({ replaceObject: { kind: 'liquid', index: this.index, object } });
    if (answer.ok) return;
    // The scene is as it was: the fields show its values again, with the reason beside this one.
    this.show(this.entries, this.index, this.record, this.editable, this.resolution);
    const again = this.fields.querySelector(`.inspector-message[data-field="${field.key}"]`);
    if (again) again.textContent = translateMessage(answer.message) ?? answer.message;
  }

  /// The fields may be changed only at the start of the run.
  inspect(editable) {
    this.editable = editable;
    for (const input of this.element.querySelectorAll('.inspector-field')) input.disabled = !editable;
  }

  /// Shows the readings of the shown frame: the particles of the whole liquid and, for a tap,
  /// whether it pours now, with the button that opens or closes it during a run.
  update(count, open) {
    if (this.element.hidden) return;
    const tap = this.entries[this.index]?.form === 'tap';
    this.tapButton.hidden = !tap || this.editable;
    const caption = t(open ? 'Close the tap' : 'Open the tap');
    if (this.tapButton.textContent !== caption) this.tapButton.textContent = caption;
    const rows = [['Particles', shown(String(count))]];
    if (tap) rows.push(['Pouring', t(open ? 'yes' : 'no')]);
    const key = JSON.stringify([currentLanguage(), rows]);
    if (key === this.shownRows) return;
    this.shownRows = key;
    fill(
      this.table,
      rows.map(([name, text]) => h('tr', { dataset: { reading: name } }, h('th', {}, t(name)), h('td', {}, text))),
    );
  }
}
