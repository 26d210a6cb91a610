// The card of the gas container the user picked: its settings to edit at the start (each change
// one replaceObject edit of the container's document record), its readings panel in the shown
// frame (thermometer, manometer, energies and speeds), the molecules' speed histogram beside the
// Maxwell–Boltzmann curve for the gas's temperature, and the P–V graph of the run so far. A list picks a container from
// the keyboard, as a click on the canvas does with the mouse.

import { currentLanguage, t } from '../i18n/translations.js';
import { translateMessage } from '../i18n/messages.js';
import { fill, h } from '../ui/dom.js';
import { parseNumber, shown } from '../ui/numbers.js';
import { plot, seriesColors } from '../graphs/plot.js';
import { histogramOf, idealPressure, maxwellDensity, topSpeed } from '../canvas/gas/gas_geometry.js';
import { ReadingsKind, ReadingsPanel } from './readings.js';

/// The container's settings the card edits, in order: the record's key, its caption (with its
/// unit) and how it is typed.
export const gasFields = [
  { key: 'name', caption: 'Name', type: 'text' },
  { key: 'count', caption: 'Molecules', integer: true },
  { key: 'molecularMass', caption: 'Molecular mass (u)' },
  { key: 'startTemperature', caption: 'Start temperature (K)' },
  { key: 'width', caption: 'Width (nm)' },
  { key: 'startHeight', caption: 'Start height (nm)' },
  { key: 'lid', caption: 'Lid', type: 'select', choices: ['Held', 'Free Piston'] },
  { key: 'height', caption: 'Lid height (nm)', when: (r) => r.lid !== 'Free Piston' },
  { key: 'outsidePressure', caption: 'Outside pressure (kPa)', when: (r) => r.lid === 'Free Piston' },
  { key: 'pistonMass', caption: 'Piston mass (u)', when: (r) => r.lid === 'Free Piston' },
  { key: 'walls', caption: 'Walls', type: 'select', choices: ['Insulated', 'Heat Bath'] },
  { key: 'wallTemperature', caption: 'Wall temperature (K)', when: (r) => r.walls === 'Heat Bath' },
  { key: 'timeScale', caption: 'Time scale (ps per s)' },
];

/// The document record of a container with `key` set to `value`, everything else as it was:
/// the object a replaceObject edit takes. The record is copied.
export function withSetting(record, key, value) {
  return { ...JSON.parse(JSON.stringify(record)), [key]: value };
}

/// The number a field's text gives, or null when it is not one (a count must be whole).
export function fieldValue(field, text) {
  const value = parseNumber(text);
  if (value === null) return null;
  if (field.integer && !Number.isInteger(value)) return null;
  return value;
}

const bins = 20;
// How often the readings and plots are drawn again while a run goes on, ms.
const refreshMs = 150;

const fieldNumber = (v) => (Number.isFinite(v) ? shown(String(Number(v.toPrecision(7)))) : '');

const reading = (value, digits, unit) =>
  `${shown(Number.isFinite(value) ? value.toFixed(digits) : '0')}${unit ? ` ${unit}` : ''}`;

export class GasContainerCard {
  /// `edit(request)`: applies an edit and answers the engine's result; `pick(index)`: the user
  /// chose container `index` (-1: closed the card).
  constructor(engine, { edit, pick }) {
    this.engine = engine;
    this.edit = edit;
    this.index = -1;
    this.boxes = [];
    this.record = null;
    this.frame = null;
    this.editable = true;
    this.drawnAt = 0;
    this.pv = [];
    this.pvHeld = 0;
    this.histogram = new Float64Array(bins);
    this.title = h('h2', {});
    this.closeButton = h('button', { type: 'button', class: 'small', onclick: () => pick(-1) }, '×');
    this.hint = h('p', { class: 'hint' });
    this.pickList = h('select', { class: 'gas-pick', onchange: () => pick(Number(this.pickList.value)) });
    this.picked = '';
    this.fields = h('div', { class: 'inspector gas-fields' });
    // The engine's readings panel; an engine without a gas's readings has the card fill the
    // same table and plots from the frame.
    this.readings = new ReadingsPanel(engine, ReadingsKind.gas, {
      tableClass: 'gas-readings',
      plotClasses: { histogram: 'gas-histogram', pv: 'gas-pv' },
    });
    this.table = this.readings.table;
    this.histogramCanvas = this.readings.canvases.histogram;
    this.pvCanvas = this.readings.canvases.pv;
    this.element = h(
      'section',
      { class: 'card gas-card', hidden: true },
      h('div', { class: 'card-head' }, this.title, this.closeButton),
      this.hint,
      this.pickList,
      this.fields,
      this.readings.element,
    );
  }

  /// Shows container `index` of `boxes` (-1 for none; the card shows while the scene has a
  /// gas); `record` is its document record.
  show(boxes, index, record, editable) {
    this.boxes = boxes;
    this.index = index;
    this.record = record ?? null;
    this.editable = editable;
    this.element.hidden = boxes.length === 0;
    this.showPick(boxes);
    const box = boxes[index];
    this.closeButton.hidden = !box;
    this.closeButton.title = t('Close');
    this.closeButton.setAttribute('aria-label', t('Close the details'));
    if (!box) {
      this.title.textContent = t('Gas');
      this.hint.textContent = t('Click a box of gas to see its settings and readings.');
      fill(this.fields);
      this.readings.show(-1);
      return;
    }
    this.title.textContent = box.name || t('Gas');
    this.readings.index = index;
    this.readings.name = this.title.textContent;
    this.hint.textContent = '';
    this.buildFields();
    this.restart();
    this.update(this.frame, true);
  }

  /// The run went back to its start: the P–V graph is read again from nothing.
  restart() {
    this.pv = [];
    this.pvHeld = 0;
  }

  showPick(boxes) {
    const names = boxes.map((b, i) => b.name || `${t('Gas')} ${i + 1}`);
    const key = JSON.stringify([currentLanguage(), names]);
    if (key !== this.picked) {
      this.picked = key;
      fill(
        this.pickList,
        h('option', { value: '-1' }, t('Choose a box of gas…')),
        names.map((name, i) => h('option', { value: String(i) }, name)),
      );
      this.pickList.setAttribute('aria-label', t('Box of gas shown'));
    }
    if (document.activeElement !== this.pickList) this.pickList.value = String(this.index);
  }

  buildFields() {
    const record = this.record ?? {};
    const box = this.boxes[this.index];
    const rows = gasFields
      .filter((field) => !field.when || field.when(box))
      .map((field) => {
        const value = box[field.key];
        let input;
        if (field.type === 'select') {
          input = h(
            'select',
            { class: 'inspector-field', dataset: { field: field.key } },
            field.choices.map((choice) => h('option', { value: choice, selected: choice === value }, t(choice))),
          );
          input.value = value ?? field.choices[0];
        } else {
          input = h('input', {
            type: 'text',
            class: 'inspector-field',
            dataset: { field: field.key },
            inputmode: field.type ? undefined : 'decimal',
          });
          input.value = field.type === 'text' ? (record.name ?? value ?? '') : fieldNumber(value);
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
    if (field.type === 'select' || field.type === 'text') value = input.value.trim();
    else {
      value = fieldValue(field, input.value);
      if (value === null) {
        message.textContent = field.integer ? t('Type a whole number, such as 200.') : t('Type a number, such as 1,5.');
        return;
      }
    }
    const answer = this.set(field.key, value);
    if (answer.ok) return;
    // The scene is as it was: the fields show its values again, with the reason beside this one.
    this.show(this.boxes, this.index, this.record, this.editable);
    const again = this.fields.querySelector(`.inspector-message[data-field="${field.key}"]`);
    if (again) again.textContent = translateMessage(answer.message) ?? answer.message;
  }

  /// Sets `key` of the shown container to `value` through one edit: the engine's answer.
  set(key, value) {
    const object = JSON.stringify(withSetting(this.record, key, value));
    return this.edit({ replaceObject: { kind: 'gas', index: this.index, object } });
  }

  /// The fields may be changed only at the start of the run.
  inspect(editable) {
    this.editable = editable;
    for (const input of this.fields.querySelectorAll('.inspector-field')) input.disabled = !editable;
  }

  /// Shows the readings of `frame` (the container's member of the shown frame, or null), at
  /// most every refreshMs unless `now`.
  update(frame, now = false) {
    this.frame = frame;
    const box = this.boxes[this.index];
    if (this.element.hidden || !box) return;
    const at = performance.now();
    if (!now && at - this.drawnAt < refreshMs) return;
    this.drawnAt = at;
    const temperature = frame?.temperature ?? box.startTemperature;
    const pressure = frame?.pressure ?? 0;
    const volume = frame?.volume ?? 0;
    const count = frame?.heat?.length ?? 0;
    // The engine's readings panel of the container: its rows, its p–V trace and its speeds.
    const panel = this.readings.update(true);
    if (panel.rows.length) {
      this.pv = panel.pv ?? [];
      return;
    }
    // An engine without them: the frame's three readings, the histogram of its speeds and the
    // p–V pairs of the run's series.
    this.readings.element.hidden = false;
    const rows = [
      ['Temperature T', reading(temperature, 1, 'K')],
      ['Pressure P', reading(pressure, 0, 'kPa')],
      ['Volume V', reading(volume, 1, 'nm³')],
      ['Ideal gas N·k·T / V', reading(idealPressure(count, temperature, volume), 0, 'kPa')],
    ];
    fill(
      this.table,
      rows.map(([name, text]) => h('tr', { dataset: { reading: name } }, h('th', {}, t(name)), h('td', {}, text))),
    );
    this.histogramCanvas.hidden = !frame;
    this.pvCanvas.hidden = !frame;
    if (!frame) return;
    this.drawHistogram(frame, temperature, box.molecularMass);
    this.drawPv();
  }

  // The bars of the molecules' speeds and the curve theory gives for the gas's temperature,
  // both as densities over the speed in m/s.
  drawHistogram(frame, temperature, mass) {
    const top = topSpeed(temperature, mass);
    const counted = histogramOf(frame.heat, frame.heat.length, this.histogram);
    const canvas = this.histogramCanvas;
    const speed = `${t('Speed')} (m/s)`;
    canvas.setAttribute('aria-label', t('Speeds of %@ molecules beside the Maxwell–Boltzmann curve', String(counted)));
    const rect = canvas.getBoundingClientRect();
    const width = rect.width || canvas.width;
    const height = rect.height || canvas.height;
    const ratio = window.devicePixelRatio || 1;
    if (canvas.width !== Math.round(width * ratio)) {
      canvas.width = Math.round(width * ratio);
      canvas.height = Math.round(height * ratio);
    }
    const g = canvas.getContext('2d');
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.clearRect(0, 0, width, height);
    const left = 12;
    const right = 10;
    const topPad = 18;
    const bottom = 30;
    const w = width - left - right;
    const hgt = height - topPad - bottom;
    // Densities over u = v / top: a bar's fraction × bins; the curve peaks at 8·0.354·e^(−0.5).
    let highest = 1.8;
    for (let b = 0; b < bins; b++) highest = Math.max(highest, this.histogram[b] * bins);
    const sx = (u) => left + u * w;
    const sy = (d) => topPad + hgt - (d / highest) * hgt;
    g.fillStyle = 'rgba(21, 101, 192, 0.45)';
    g.strokeStyle = 'rgba(21, 101, 192, 0.9)';
    for (let b = 0; b < bins; b++) {
      const d = this.histogram[b] * bins;
      if (!(d > 0)) continue;
      g.fillRect(sx(b / bins), sy(d), w / bins - 1, topPad + hgt - sy(d));
    }
    g.strokeStyle = seriesColors[1];
    g.lineWidth = 2;
    g.beginPath();
    for (let k = 0; k <= 80; k++) {
      const u = k / 80;
      const y = sy(maxwellDensity(u));
      if (k === 0) g.moveTo(sx(u), y);
      else g.lineTo(sx(u), y);
    }
    g.stroke();
    g.strokeStyle = '#8a939e';
    g.lineWidth = 1;
    g.beginPath();
    g.moveTo(left, topPad + hgt);
    g.lineTo(left + w, topPad + hgt);
    g.stroke();
    g.font = '11px "DejaVu Sans", sans-serif';
    g.fillStyle = '#5b6570';
    g.textAlign = 'center';
    for (const u of [0, 0.25, 0.5, 0.75, 1]) g.fillText(shown(String(Math.round(u * top))), sx(u), topPad + hgt + 12);
    g.fillText(speed, left + w / 2, height - 4);
    g.textAlign = 'left';
    g.fillStyle = seriesColors[1];
    g.fillText(t('Maxwell–Boltzmann, %@ K', shown(temperature.toFixed(0))), left + 4, 12);
  }

  // The (V, P) pairs of the run so far, read on from those already held.
  drawPv() {
    const series = this.engine.gasSeries(this.index, 2, 1, this.pvHeld);
    if (series.total < this.pvHeld) this.restart();
    else {
      this.pv.push(...series.pairs);
      this.pvHeld = series.total;
    }
    const volume = `${t('Volume V')} (nm³)`;
    const pressure = `${t('Pressure P')} (kPa)`;
    this.pvCanvas.setAttribute('aria-label', t('%@: %@ against %@', this.title.textContent, pressure, volume));
    plot(this.pvCanvas, {
      series: [{ name: '', points: this.pv, color: seriesColors[0] }],
      xTitle: volume,
      yTitle: pressure,
    });
  }
}
