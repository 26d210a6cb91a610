// A graph card: one x quantity, several (body, y quantity) series fetched incrementally from
// the engine's series protocol, a CSV export with a header of names and units.

import { t } from '../i18n/translations.js';
import { h, fill } from '../ui/dom.js';
import { plot, seriesColors } from './plot.js';

// Body quantities are the catalogue's members before the circuit parts' (Voltage V onwards).
const bodyQuantityCount = 44;
const TIME = 0;
const POS_Y = 2;
const sceneTotalEnergy = 19;

export class GraphCard {
  constructor(engine, quantities) {
    this.engine = engine;
    this.quantities = quantities.slice(0, bodyQuantityCount);
    this.x = TIME;
    this.series = [];
    this.scenePoints = [];
    this.description = null;
    this.marker = null;
    this.canvas = h('canvas', { class: 'graph-canvas', width: 320, height: 200 });
    this.xSelect = h('select', { class: 'graph-x', onchange: () => { this.x = Number(this.xSelect.value); this.refetch(); } });
    this.list = h('div', { class: 'graph-series' });
    this.title = h('h2', {}, t('Graph'));
    this.csvButton = h('button', { type: 'button', class: 'small', onclick: () => this.onexport?.(this) }, t('Export CSV'));
    this.addButton = h('button', { type: 'button', class: 'small', onclick: () => this.addSeries() }, t('Add series'));
    this.element = h('section', { class: 'card graph-card' },
      h('div', { class: 'card-head' }, this.title, this.csvButton),
      this.canvas,
      h('label', { class: 'graph-x-label' }, 'x: ', this.xSelect),
      this.list,
      this.addButton);
    this.onexport = null;
  }

  quantityName(index) {
    return this.quantities[index]?.name ?? '';
  }

  quantityLabel(index) {
    const q = this.quantities[index];
    return q ? `${t(q.name)} (${q.unit})` : '';
  }

  options(select, chosen) {
    fill(select, this.quantities.map((q, i) => h('option', { value: String(i), selected: i === chosen }, t(q.name))));
    select.value = String(chosen);
  }

  /// A new scene: keep the series whose bodies still exist, or start with the first moving
  /// body's height against time.
  setScene(description) {
    this.description = description;
    const bodies = description.bodies ?? [];
    this.series = this.series.filter((s) => s.body < bodies.length);
    if (!this.series.length) {
      const moving = bodies.findIndex((b) => !b.fixed);
      if (moving >= 0) this.series.push({ body: moving, y: POS_Y, points: [] });
    }
    this.render();
    this.refetch();
  }

  render() {
    this.title.textContent = t('Graph');
    this.csvButton.textContent = t('Export CSV');
    this.addButton.textContent = t('Add series');
    this.options(this.xSelect, this.x);
    const bodies = this.description?.bodies ?? [];
    fill(this.list, this.series.map((s, k) => {
      const body = h('select', { class: 'graph-body', onchange: () => { s.body = Number(body.value); this.refetch(); } },
        bodies.map((b, i) => h('option', { value: String(i), selected: i === s.body }, b.name || `${t('Body')} ${i + 1}`)));
      body.value = String(s.body);
      const y = h('select', { class: 'graph-y', onchange: () => { s.y = Number(y.value); this.refetch(); } });
      this.options(y, s.y);
      const swatch = h('span', { class: 'swatch', dataset: { color: String(k % seriesColors.length) } });
      const remove = h('button', { type: 'button', class: 'small', title: t('Remove'), onclick: () => { this.series.splice(k, 1); this.render(); this.draw(); } }, '×');
      return h('div', { class: 'graph-row' }, swatch, body, y, remove);
    }));
  }

  addSeries() {
    const bodies = this.description?.bodies ?? [];
    if (!bodies.length) return;
    const last = this.series[this.series.length - 1];
    const body = last ? last.body : Math.max(0, bodies.findIndex((b) => !b.fixed));
    this.series.push({ body, y: last ? (last.y + 1) % this.quantities.length : POS_Y, points: [] });
    this.render();
    this.refetch();
  }

  refetch() {
    for (const s of this.series) s.points = [];
    this.scenePoints = [];
    this.update(this.lastState);
  }

  /// Fetches only the samples not held yet; a run that started over (fewer samples than held)
  /// is fetched again from its start.
  update(state) {
    this.lastState = state;
    this.followScene(state);
    for (const s of this.series) {
      let answer = this.engine.series('lab_series', s.body, this.x, s.y, s.points.length);
      if (answer.total < s.points.length) {
        s.points = [];
        answer = this.engine.series('lab_series', s.body, this.x, s.y, 0);
      }
      for (const p of answer.pairs) s.points.push(p);
    }
    this.draw();
  }

  // A scene without bodies has no body series; its total energy against time still shows the
  // run going on. It comes from the state array, one point per shown frame.
  followScene(state) {
    if (!state) return;
    const [time, , , energy] = state;
    if (!Number.isFinite(time)) return;
    const last = this.scenePoints[this.scenePoints.length - 1];
    if (last && time < last[0]) this.scenePoints = [];
    if (!last || time > last[0] || this.scenePoints.length === 0) this.scenePoints.push([time, Number.isFinite(energy) ? energy : 0]);
  }

  draw() {
    const bodies = this.description?.bodies ?? [];
    if (!this.series.length) {
      plot(this.canvas, {
        series: [{ name: '', points: this.scenePoints, color: seriesColors[0] }],
        xTitle: this.quantityLabel(TIME),
        yTitle: this.quantityLabel(sceneTotalEnergy),
        marker: this.marker,
      });
      return;
    }
    const names = [...new Set(this.series.map((s) => this.quantityLabel(s.y)))];
    plot(this.canvas, {
      series: this.series.map((s, k) => ({ name: bodies[s.body]?.name ?? '', points: s.points, color: seriesColors[k % seriesColors.length] })),
      xTitle: this.quantityLabel(this.x),
      yTitle: names.join(', '),
      marker: this.x === TIME ? this.marker : null,
    });
  }

  /// The data as CSV: the x column, then one column per series, headed by names and units.
  csv() {
    const bodies = this.description?.bodies ?? [];
    const quote = (text) => (/[",\n]/.test(text) ? '"' + text.replace(/"/g, '""') + '"' : text);
    const header = [this.quantityLabel(this.x), ...this.series.map((s) => `${bodies[s.body]?.name ?? ''}: ${this.quantityLabel(s.y)}`)];
    const rows = [header.map(quote).join(',')];
    const length = Math.max(0, ...this.series.map((s) => s.points.length));
    for (let k = 0; k < length; k++) {
      const x = this.series.find((s) => s.points[k])?.points[k][0];
      const cells = [x, ...this.series.map((s) => s.points[k]?.[1])];
      rows.push(cells.map((v) => (Number.isFinite(v) ? String(v) : '')).join(','));
    }
    return rows.join('\n') + '\n';
  }
}
