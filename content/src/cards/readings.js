// The readings panel a laboratory object's card shows: the engine's rows for the object in the
// shown frame (each name translated, its value with the decimals the engine asks for, in the
// page's way of writing numbers, and its unit) and the object's plot: an oscilloscope trace of
// a circuit part's voltage and current, a gas's p–V trace and its speed histogram beside the
// theoretical curve, a photocell's current–voltage characteristic, a probe's displacement. The
// card calls update() every frame; the engine is asked again only a few times a second.

import { t } from '../i18n/translations.js';
import { fill, h } from '../ui/dom.js';
import { shown } from '../ui/numbers.js';
import { plot, seriesColors } from '../graphs/plot.js';
import { drawCharacteristic, drawHistogram } from '../graphs/readings_plot.js';

/// The kinds of object the engine reads, by the number its readings call takes.
export const ReadingsKind = Object.freeze({ circuit: 0, gas: 1, wave: 2, optics: 3 });

// How often the readings are asked for again while a run goes on, ms: often enough to read,
// rarely enough not to cost the frame.
const refreshMs = 150;

/// A row's value as the page writes it: the engine's number of decimals, the decimal comma in
/// Greek, the unit after a space (a unit that begins with a multiplier, "·10¹⁵ Hz", follows the
/// number directly).
export function readingText(row) {
  const digits = Number.isInteger(row.digits) ? Math.min(Math.max(row.digits, 0), 12) : 2;
  const value = Number.isFinite(row.value) ? row.value : 0;
  // −0.000 reads as 0.000.
  let text = value.toFixed(digits);
  if (/^-0(\.0*)?$/.test(text)) text = text.slice(1);
  const unit = row.unit ?? '';
  return shown(text) + (unit ? (unit.startsWith('·') ? unit : ` ${unit}`) : '');
}

const canvasFor = (className) =>
  h('canvas', { class: `graph-canvas readings-plot ${className}`, width: 300, height: 140, role: 'img' });

export class ReadingsPanel {
  /// `kind`: a ReadingsKind; `tableClass`: the class of the rows' table beside 'readings-rows';
  /// `plotClasses`: the class of each plot's canvas by its name (scope, current, pv, histogram,
  /// photo, trace), for the cards that name theirs.
  constructor(engine, kind, { tableClass = '', plotClasses = {} } = {}) {
    this.engine = engine;
    this.kind = kind;
    this.index = -1;
    this.readAt = 0;
    this.name = '';
    /// The readings shown last (for the tests): the engine's typed answer.
    this.readings = { rows: [] };
    this.table = h('table', { class: `details-rows readings-rows ${tableClass}`.trim() });
    this.canvases = {};
    for (const key of ['scope', 'current', 'pv', 'histogram', 'photo', 'trace']) {
      this.canvases[key] = canvasFor(plotClasses[key] ?? `readings-${key}`);
      this.canvases[key].hidden = true;
    }
    this.note = h('p', { class: 'hint readings-note' });
    this.plots = h('div', { class: 'readings-plots' }, Object.values(this.canvases), this.note);
    this.element = h('div', { class: 'readings', hidden: true }, this.table, this.plots);
  }

  /// Shows the readings of object `index` (-1: none), named `name` in the plots' labels.
  show(index, name = '') {
    this.index = index;
    this.name = name;
    this.element.hidden = index < 0;
    this.readAt = 0;
    if (index < 0) {
      this.readings = { rows: [] };
      fill(this.table);
      return;
    }
    this.update(true);
  }

  /// Reads the object's readings again (at most every refreshMs unless `now`) and answers them.
  update(now = false) {
    if (this.index < 0) return this.readings;
    const at = performance.now();
    if (!now && at - this.readAt < refreshMs) return this.readings;
    this.readAt = at;
    this.readings = this.engine.labReadings(this.kind, this.index);
    this.render();
    return this.readings;
  }

  render() {
    const readings = this.readings;
    this.element.hidden = this.index < 0 || (readings.rows.length === 0 && !this.plotted(readings));
    fill(
      this.table,
      readings.rows.map((row) =>
        h('tr', { dataset: { reading: row.name } }, h('th', {}, t(row.name)), h('td', {}, readingText(row))),
      ),
    );
    for (const canvas of Object.values(this.canvases)) canvas.hidden = true;
    this.note.textContent = '';
    if (readings.scope?.length > 1) this.drawScope(readings.scope);
    if (readings.histogram?.length && readings.curve?.length && Number.isFinite(readings.top))
      this.drawHistogram(readings);
    if (readings.pv?.length > 1) this.drawPv(readings.pv);
    if (readings.photo) this.drawPhoto(readings.photo);
    if (readings.trace?.length > 1) this.drawTrace(readings.trace);
  }

  plotted(r) {
    return Boolean(r.scope?.length > 1 || r.pv?.length > 1 || r.histogram?.length || r.photo || r.trace?.length > 1);
  }

  label(canvas, y, x) {
    canvas.setAttribute('aria-label', t('%@: %@ against %@', this.name, y, x));
  }

  drawScope(scope) {
    const time = `${t('Time')} (s)`;
    const voltage = `${t('Voltage V')} (V)`;
    const current = `${t('Current I')} (A)`;
    const [vCanvas, iCanvas] = [this.canvases.scope, this.canvases.current];
    vCanvas.hidden = false;
    iCanvas.hidden = false;
    this.label(vCanvas, voltage, time);
    this.label(iCanvas, current, time);
    plot(vCanvas, {
      series: [{ name: '', points: scope.map((s) => [s[0], s[1]]), color: seriesColors[0] }],
      xTitle: time,
      yTitle: voltage,
    });
    plot(iCanvas, {
      series: [{ name: '', points: scope.map((s) => [s[0], s[2]]), color: seriesColors[1] }],
      xTitle: time,
      yTitle: current,
    });
  }

  drawPv(pv) {
    const canvas = this.canvases.pv;
    canvas.hidden = false;
    const volume = `${t('Volume V')} (nm³)`;
    const pressure = `${t('Pressure P')} (kPa)`;
    this.label(canvas, pressure, volume);
    plot(canvas, { series: [{ name: '', points: pv, color: seriesColors[0] }], xTitle: volume, yTitle: pressure });
  }

  drawHistogram(readings) {
    const canvas = this.canvases.histogram;
    canvas.hidden = false;
    const speed = `${t('Speed')} (m/s)`;
    canvas.setAttribute('aria-label', t('Speeds of the molecules beside the Maxwell–Boltzmann curve'));
    const temperature = readings.rows.find((row) => row.name === 'Temperature T');
    drawHistogram(canvas, readings, {
      xTitle: speed,
      caption: temperature ? t('Maxwell–Boltzmann, %@ K', shown(temperature.value.toFixed(0))) : '',
    });
  }

  drawPhoto(photo) {
    const canvas = this.canvases.photo;
    canvas.hidden = false;
    const voltage = `${t('Voltage V')} (V)`;
    const current = `${t('Current I')} (µA)`;
    this.label(canvas, current, voltage);
    drawCharacteristic(canvas, photo, { xTitle: voltage, yTitle: current });
    this.note.textContent = Number.isFinite(photo.stopping)
      ? t('Stopping voltage V₀ = %@ V; the dot is the set voltage.', shown(photo.stopping.toFixed(2)))
      : t('No electrons leave the plate: the light is below the threshold frequency.');
  }

  drawTrace(trace) {
    const canvas = this.canvases.trace;
    canvas.hidden = false;
    const time = `${t('Time')} (s)`;
    const y = `${t('Displacement y')} (m)`;
    this.label(canvas, y, time);
    plot(canvas, { series: [{ name: '', points: trace, color: seriesColors[0] }], xTitle: time, yTitle: y });
  }
}
