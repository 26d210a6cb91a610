// The card of the wave object the user picked: its name and the keys of its record, each change
// one replaceObject edit of the object's document record (numbers typed as "1,5" or "1.5"), for
// a Doppler set-up where the sound is listened to, for a photocell a slider of the anode's
// voltage that works while the run goes on, and the object's readings panel. A list picks an
// object from the keyboard, as a click on the canvas does with the mouse.

import { currentLanguage, t } from '../i18n/translations.js';
import { translateMessage } from '../i18n/messages.js';
import { fill, h } from '../ui/dom.js';
import { parseNumber, shown } from '../ui/numbers.js';
import { waveKind } from '../canvas/waves/wave_geometry.js';
import { ReadingsKind, ReadingsPanel, readingText } from './readings.js';

/// The kinds a wave object may be: the record's kind key, the name the palette shows (and the
/// engine names a new object by), and the record's keys the card edits, in order.
export const waveKinds = [
  {
    key: 'string',
    name: 'String',
    fields: [
      'length',
      'speed',
      'damping',
      'left',
      'right',
      'amplitude',
      'frequency',
      'rightPulse',
      'probe',
      'marksNodes',
    ],
  },
  {
    key: 'tank',
    name: 'Ripple Tank',
    fields: [
      'width',
      'height',
      'speed',
      'frequency',
      'amplitude',
      'sources',
      'sourceSeparation',
      'barrier',
      'barrierX',
      'slitWidth',
      'slitSeparation',
      'marksInterference',
    ],
  },
  {
    key: 'doppler',
    name: 'Doppler Effect',
    fields: ['waveSpeed', 'frequency', 'sourceSpeed', 'length', 'listenerOffset'],
  },
  {
    key: 'photocell',
    name: 'Photoelectric Effect',
    palette: 'Photocell',
    fields: ['metal', 'wavelength', 'intensity'],
  },
];

/// The anode voltages the photocell's slider spans, V, and its step.
export const photocellSlider = { min: -5, max: 5, step: 0.01 };

export const waveKindNamed = (key) => waveKinds.find((kind) => kind.key === key);

// Each key: its caption (with its unit) and how it is typed. Choices are the record's words,
// shown translated; `numbers` choices are stored as numbers.
const keys = {
  length: { caption: 'Length (m)' },
  speed: { caption: 'Wave speed (m/s)' },
  damping: { caption: 'Damping (1/s)' },
  left: { caption: 'Left end', type: 'select', choices: ['One Pulse', 'Oscillator', 'Fixed'] },
  right: { caption: 'Right end', type: 'select', choices: ['Fixed', 'Free', 'No Reflection'] },
  amplitude: { caption: 'Amplitude (m)' },
  frequency: { caption: 'Frequency (Hz)' },
  rightPulse: { caption: 'Pulse from the right (m)' },
  probe: { caption: 'Probe from the left end (m)', optional: true },
  marksNodes: { caption: 'Show nodes and antinodes', type: 'checkbox' },
  width: { caption: 'Width (m)' },
  height: { caption: 'Height (m)' },
  sources: { caption: 'Sources', type: 'select', choices: [0, 1, 2], numbers: true },
  sourceSeparation: { caption: 'Distance between the sources (m)' },
  barrier: { caption: 'Wall', type: 'select', choices: ['No Wall', 'Single Slit', 'Double Slit'] },
  barrierX: { caption: 'Wall from the left edge (m)' },
  slitWidth: { caption: 'Slit width (m)' },
  slitSeparation: { caption: 'Distance between the slits (m)' },
  marksInterference: { caption: 'Show the interference lines', type: 'checkbox' },
  waveSpeed: { caption: 'Wave speed (m/s)' },
  sourceSpeed: { caption: 'Source speed (m/s)' },
  listenerOffset: { caption: 'Listeners from the track (m)' },
  metal: { caption: 'Metal', type: 'select', choices: ['Caesium', 'Sodium', 'Calcium', 'Zinc', 'Copper', 'Platinum'] },
  wavelength: { caption: 'Wavelength (nm)' },
  intensity: { caption: 'Intensity' },
  voltage: { caption: 'Voltage (V)' },
};

const sourceChoiceText = (n) => (n === 0 ? t('Straight wave front') : n === 1 ? t('One source') : t('Two sources'));

const fieldNumber = (v) => (Number.isFinite(v) ? shown(String(Number(v.toPrecision(7)))) : '');

/// The document record with key `key` of its kind's settings set to `value` (null removes an
/// optional key), or its name when `key` is 'name'; the record is copied.
export function withSetting(record, key, value) {
  const next = JSON.parse(JSON.stringify(record));
  if (key === 'name') {
    next.name = value;
    return next;
  }
  const kindKey = Object.keys(next.kind ?? {})[0];
  if (!kindKey) return next;
  const settings = { ...(next.kind[kindKey]._0 ?? {}) };
  if (value === null) delete settings[key];
  else settings[key] = value;
  next.kind[kindKey] = { _0: settings };
  return next;
}

export class WaveObjectCard {
  /// `edit(request)`: applies an edit and answers the engine's result; `pick(index)`: the user
  /// chose wave object `index` (-1: closed the card); `listen(choice)`: where a Doppler set-up
  /// is heard (0 the listener ahead, 1 the one behind, -1 the source); `voltage(index, volts)`:
  /// sets a photocell's anode voltage in the run (true when the engine took it). `engine`
  /// answers the readings.
  constructor({ edit, pick, listen, voltage, engine }) {
    this.edit = edit;
    this.listen = listen;
    this.setVoltage = voltage ?? (() => false);
    this.slider = null;
    this.sliding = false;
    /// The photocell's voltage in the run, V, once the slider or the readings have said it.
    this.voltage = null;
    this.readings = new ReadingsPanel(engine, ReadingsKind.wave, { tableClass: 'wave-readings' });
    this.index = -1;
    this.record = null;
    this.records = [];
    this.editable = true;
    this.listening = 0;
    this.title = h('h2', {});
    this.kindLine = h('p', { class: 'hint wave-kind' });
    this.closeButton = h('button', { type: 'button', class: 'small', onclick: () => pick(-1) }, '×');
    this.hint = h('p', { class: 'hint' });
    this.pickList = h('select', { class: 'wave-pick', onchange: () => pick(Number(this.pickList.value)) });
    this.picked = '';
    this.fields = h('div', { class: 'inspector wave-fields' });
    this.element = h(
      'section',
      { class: 'card wave-card', hidden: true },
      h('div', { class: 'card-head' }, this.title, this.closeButton),
      this.hint,
      this.pickList,
      this.kindLine,
      this.fields,
      this.readings.element,
    );
  }

  /// Shows wave object `index` of `records` (the document's waves; -1 for none: the card shows
  /// while the scene has a wave object).
  show(records, index, editable) {
    this.records = records ?? [];
    this.index = index;
    this.record = this.records[index] ?? null;
    this.editable = editable;
    this.element.hidden = this.records.length === 0;
    this.showPick();
    this.closeButton.hidden = !this.record;
    this.closeButton.title = t('Close');
    this.closeButton.setAttribute('aria-label', t('Close the details'));
    if (!this.record) {
      this.title.textContent = t('Waves');
      this.hint.textContent = t('Click a string, a tank, a Doppler set-up or a photocell to change it.');
      this.kindLine.textContent = '';
      fill(this.fields);
      this.slider = null;
      this.readings.show(-1);
      return;
    }
    const { key } = waveKind(this.record);
    const kind = waveKindNamed(key);
    this.title.textContent = this.record.name || t(kind?.name ?? 'Waves');
    this.kindLine.textContent = kind ? t(kind.name) : '';
    this.hint.textContent = '';
    this.voltage = key === 'photocell' ? (waveKind(this.record).settings.voltage ?? null) : null;
    this.buildFields(kind);
    this.readings.show(index, this.title.textContent);
    this.followReadings();
  }

  /// Reads the picked object's readings again (a few times a second).
  update() {
    if (!this.record) return;
    this.readings.update();
    this.followReadings();
  }

  // The slider shows the voltage the run has, unless the user is moving it.
  followReadings() {
    const photo = this.readings.readings.photo;
    if (!this.slider || !photo || this.sliding) return;
    this.voltage = photo.voltage;
    this.slider.input.value = String(photo.voltage);
    this.slider.text.textContent = readingText({ value: photo.voltage, digits: 2, unit: 'V' });
  }

  // The list's entries, built again only when the objects or the language changed.
  showPick() {
    const names = this.records.map(
      (r, i) => r.name || `${t(waveKindNamed(waveKind(r).key)?.name ?? 'Waves')} ${i + 1}`,
    );
    const key = JSON.stringify([currentLanguage(), names]);
    if (key !== this.picked) {
      this.picked = key;
      fill(
        this.pickList,
        h('option', { value: '-1' }, t('Choose a wave object…')),
        names.map((name, i) => h('option', { value: String(i) }, name)),
      );
      this.pickList.setAttribute('aria-label', t('Wave object shown'));
    }
    if (document.activeElement !== this.pickList) this.pickList.value = String(this.index);
  }

  buildFields(kind) {
    const settings = waveKind(this.record).settings;
    const rows = ['name', ...(kind?.fields ?? [])].map((key) => {
      const field = key === 'name' ? { caption: 'Name', type: 'text' } : keys[key];
      const value = key === 'name' ? this.record.name : settings[key];
      let input;
      if (field.type === 'select') {
        input = h(
          'select',
          { class: 'inspector-field', dataset: { field: key } },
          field.choices.map((choice) =>
            h('option', { value: String(choice) }, field.numbers ? sourceChoiceText(choice) : t(choice)),
          ),
        );
        input.value = String(value ?? field.choices[0]);
      } else {
        input = h('input', {
          type: field.type ?? 'text',
          class: 'inspector-field',
          dataset: { field: key },
          inputmode: field.type ? undefined : 'decimal',
        });
        if (field.type === 'checkbox') input.checked = value === true;
        else if (field.type === 'text') input.value = value ?? '';
        else input.value = fieldNumber(value);
      }
      input.disabled = !this.editable;
      const message = h('span', { class: 'inspector-message', role: 'alert', dataset: { field: key } });
      const row = { key, field, input, message };
      input.addEventListener('change', () => this.changed(row));
      return h('label', { class: 'inspector-row' }, h('span', {}, t(field.caption)), input, message);
    });
    if (kind?.key === 'doppler') rows.push(this.listenRow());
    this.slider = kind?.key === 'photocell' ? this.voltageRow(settings.voltage ?? 0) : null;
    if (this.slider) rows.push(this.slider.row);
    fill(this.fields, rows);
  }

  // Where the sound of a Doppler set-up is heard: not a setting of the scene, so it changes at
  // any time and makes no edit.
  listenRow() {
    const choices = [
      [0, t('The listener ahead')],
      [1, t('The listener behind')],
      [-1, t('The source itself')],
    ];
    const input = h(
      'select',
      { class: 'wave-listen', dataset: { field: 'listen' } },
      choices.map(([value, text]) => h('option', { value: String(value) }, text)),
    );
    input.value = String(this.listening);
    input.addEventListener('change', () => {
      this.listening = Number(input.value);
      this.listen(this.listening);
    });
    return h('label', { class: 'inspector-row' }, h('span', {}, t('Listen at')), input);
  }

  // The photocell's anode voltage: live in the run as it moves (no rebuild); let go at the start
  // it is also stored in the scene as an edit, so that it is saved and undone with the rest.
  voltageRow(volts) {
    const input = h('input', {
      type: 'range',
      class: 'photocell-voltage',
      min: String(photocellSlider.min),
      max: String(photocellSlider.max),
      step: String(photocellSlider.step),
      dataset: { field: 'voltage' },
    });
    input.value = String(volts);
    const text = h('output', { class: 'photocell-voltage-value' }, readingText({ value: volts, digits: 2, unit: 'V' }));
    input.setAttribute('aria-label', t('Anode voltage (V)'));
    input.addEventListener('input', () => {
      this.sliding = true;
      const value = Number(input.value);
      text.textContent = readingText({ value, digits: 2, unit: 'V' });
      if (this.setVoltage(this.index, value)) this.voltage = value;
      this.readings.update(true);
    });
    input.addEventListener('change', () => {
      this.sliding = false;
      const value = Number(input.value);
      if (this.editable && this.record) {
        const object = JSON.stringify(withSetting(this.record, 'voltage', value));
        this.edit({ replaceObject: { kind: 'wave', index: this.index, object } });
      }
    });
    const row = h('label', { class: 'inspector-row' }, h('span', {}, t('Anode voltage (V)')), input, text);
    return { row, input, text };
  }

  changed(row) {
    if (!this.record) return;
    const { key, field, input, message } = row;
    let value;
    if (field.type === 'checkbox') value = input.checked;
    else if (field.type === 'select') value = field.numbers ? Number(input.value) : input.value;
    else if (field.type === 'text') value = input.value.trim();
    else if (field.optional && input.value.trim() === '') value = null;
    else {
      value = parseNumber(input.value);
      if (value === null) {
        message.textContent = t('Type a number, such as 1,5.');
        return;
      }
    }
    // A photocell keeps the voltage the run has, not the one it was opened with.
    const record =
      Number.isFinite(this.voltage) && waveKind(this.record).key === 'photocell'
        ? withSetting(this.record, 'voltage', this.voltage)
        : this.record;
    const object = JSON.stringify(withSetting(record, key, value));
    const answer = this.edit({ replaceObject: { kind: 'wave', index: this.index, object } });
    if (answer.ok) return;
    // The scene is as it was: the fields show its values again, with the reason beside this one.
    this.show(this.records, this.index, this.editable);
    const again = this.fields.querySelector(`.inspector-message[data-field="${key}"]`);
    if (again) again.textContent = translateMessage(answer.message) ?? answer.message;
  }

  /// The fields may be changed only at the start of the run.
  inspect(editable) {
    this.editable = editable;
    for (const input of this.fields.querySelectorAll('.inspector-field')) input.disabled = !editable;
  }
}
