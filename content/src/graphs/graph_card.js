// A graph card: one x quantity, several (body, y quantity) series fetched incrementally from
// the engine's series protocol, a CSV export with a header of names and units and a picture of
// the plot. Any body quantity of the catalogue goes on either axis; a circuit part's series
// plots its voltage, current or power.

import { t } from '../i18n/translations.js';
import { h, fill } from '../ui/dom.js';
import { formatNumber } from '../ui/numbers.js';
import { csvText } from './csv.js';
import { plot, seriesColors } from './plot.js';
import { fitCurve, fitKinds, fitText } from './fit.js';

// Body quantities are the catalogue's members before the circuit parts' (Voltage V onwards);
// the circuit parts have the next three.
const bodyQuantityCount = 44;
const partQuantities = [
  { index: 44, name: 'Voltage V', unit: 'V' },
  { index: 45, name: 'Current I', unit: 'A' },
  { index: 46, name: 'Power P', unit: 'W' },
];
const CURRENT = 45;
const TIME = 0;
const POS_Y = 2;
const sceneTotalEnergy = 19;

const sameX = (a, b) => a.length === b.length && a.every((p, k) => p[0] === b[k][0]);

// A table of values a class can read: at most this many rows, spread evenly over the run, with
// the last sample always among them. It is rebuilt at most twice a second while a run goes on.
const tableRows = 40;
const tableRefreshMs = 500;
// Theory curves are asked for again at most this often while a run goes on (the first contact
// or the hand may end them sooner).
const theoryRefreshMs = 500;

export class GraphCard {
  constructor(engine, quantities) {
    this.engine = engine;
    this.quantities = quantities.slice(0, bodyQuantityCount);
    // The circuit's members as the catalogue names them (the engine's names win).
    this.partQuantities = partQuantities.map((q) => ({ ...q, ...quantities[q.index], index: q.index }));
    this.x = TIME;
    this.series = [];
    this.scenePoints = [];
    this.description = null;
    this.marker = null;
    this.number = 1;
    this.canvas = h('canvas', { class: 'graph-canvas', width: 320, height: 200, role: 'img' });
    this.xSelect = h('select', {
      class: 'graph-x',
      onchange: () => {
        this.x = Number(this.xSelect.value);
        this.refetch();
      },
    });
    this.list = h('div', { class: 'graph-series' });
    this.title = h('h2', {});
    this.csvButton = h('button', { type: 'button', class: 'small graph-csv', onclick: () => this.onexport?.(this) });
    this.pngButton = h('button', { type: 'button', class: 'small graph-png', onclick: () => this.onpng?.(this) });
    this.enlargeButton = h(
      'button',
      { type: 'button', class: 'small graph-enlarge', onclick: () => this.enlarge() },
      '⤢',
    );
    this.enlarged = null;
    this.plotted = null;
    this.closeButton = h(
      'button',
      { type: 'button', class: 'small graph-close', onclick: () => this.onclose?.(this) },
      '×',
    );
    this.addButton = h('button', { type: 'button', class: 'small graph-add-series', onclick: () => this.addSeries() });
    this.tableButton = h('button', {
      type: 'button',
      class: 'small graph-table-toggle',
      'aria-expanded': 'false',
      onclick: () => this.toggleTable(),
    });
    this.table = h('div', { class: 'graph-table', hidden: true });
    this.tableShownAt = 0;
    // Fitting a curve through the first series, the dashed theory curves and the kept runs.
    this.fitKind = h('select', { class: 'graph-fit-kind' });
    this.fitButton = h('button', { type: 'button', class: 'small graph-fit', onclick: () => this.fit() });
    this.fitNote = h('p', { class: 'graph-fit-text', role: 'status', hidden: true });
    this.fitted = null;
    this.theoryButton = h('button', {
      type: 'button',
      class: 'small graph-theory',
      'aria-pressed': 'false',
      onclick: () => this.toggleTheory(),
    });
    this.theoryOn = false;
    this.theoryAt = 0;
    this.keptVersion = null;
    this.kept = [];
    this.element = h(
      'section',
      { class: 'card graph-card' },
      h(
        'div',
        { class: 'card-head' },
        this.title,
        h(
          'span',
          { class: 'card-tools' },
          this.tableButton,
          this.csvButton,
          this.pngButton,
          this.enlargeButton,
          this.closeButton,
        ),
      ),
      this.canvas,
      this.table,
      h('label', { class: 'graph-x-label' }, 'x: ', this.xSelect),
      this.list,
      h('div', { class: 'graph-tools' }, this.addButton, this.fitKind, this.fitButton, this.theoryButton),
      this.fitNote,
    );
    this.onexport = null;
    this.onpng = null;
    this.onclose = null;
  }

  quantity(index) {
    return this.quantities[index] ?? this.partQuantities.find((q) => q.index === index);
  }

  quantityName(index) {
    return this.quantity(index)?.name ?? '';
  }

  quantityIndex(name) {
    return this.quantities.findIndex((q) => q.name === name);
  }

  quantityLabel(index) {
    const q = this.quantity(index);
    return q ? `${t(q.name)} (${q.unit})` : '';
  }

  options(select, chosen, list = this.quantities.map((q, i) => ({ ...q, index: i }))) {
    fill(
      select,
      list.map((q) => h('option', { value: String(q.index), selected: q.index === chosen }, t(q.name))),
    );
    select.value = String(chosen);
  }

  // What the x axis may show: any body quantity, and in a circuit a part's voltage, current or
  // power too (a part's current against its voltage is its characteristic).
  xChoices() {
    const body = this.quantities.map((q, i) => ({ ...q, index: i }));
    return this.parts.length ? [...body, ...this.partQuantities] : body;
  }

  get parts() {
    return this.description?.lab?.circuit ?? [];
  }

  // The name a series shows: its body's or its circuit part's.
  sourceName(s) {
    if (s.part !== undefined) return this.parts[s.part]?.name ?? '';
    return this.description?.bodies?.[s.body]?.name ?? '';
  }

  /// The same scene again (a control changed it, or it started over): the series whose bodies
  /// still exist stay.
  setScene(description) {
    this.description = description;
    const bodies = description.bodies ?? [];
    const parts = this.parts;
    this.series = this.series.filter((s) => (s.part !== undefined ? s.part < parts.length : s.body < bodies.length));
    if (!this.xChoices().some((q) => q.index === this.x)) this.x = TIME;
    this.render();
    this.refetch();
  }

  /// The first moving body's height against time; in a circuit without moving bodies, the
  /// current of its first part that is not a wire; nothing in a scene without either (the card
  /// then shows the scene's energy).
  useDefault() {
    const moving = (this.description?.bodies ?? []).findIndex((b) => !b.fixed);
    const part = Math.max(
      0,
      this.parts.findIndex((p) => p.kind !== 'wire'),
    );
    this.x = TIME;
    if (moving >= 0) this.series = [{ body: moving, y: POS_Y, points: [] }];
    else if (this.parts.length) this.series = [{ part, y: CURRENT, points: [] }];
    else this.series = [];
    this.render();
    this.refetch();
  }

  /// Shows a card as a file or a built-in scene gives it: { x, series: [{ body or part,
  /// quantity }] }, bodies and circuit parts by id or by index, quantities by catalogue name (a
  /// body id that names a circuit part is that part). Curves that name no body, part or
  /// quantity of this scene are left out; a card left with none shows the default.
  apply(layout) {
    const bodies = this.description?.bodies ?? [];
    const parts = this.parts;
    const x = this.xChoices().find((q) => q.name === layout.x)?.index ?? -1;
    this.x = x >= 0 ? x : TIME;
    this.series = [];
    const find = (list, key) => (typeof key === 'number' ? key : list.findIndex((entry) => entry.id === key));
    for (const curve of layout.series) {
      const body = curve.part === undefined ? find(bodies, curve.body) : -1;
      let part = curve.part === undefined ? -1 : find(parts, curve.part);
      if (body < 0 && part < 0 && typeof curve.body === 'string') part = find(parts, curve.body);
      const partY = this.partQuantities.find((q) => q.name === curve.quantity)?.index;
      const y = this.quantityIndex(curve.quantity);
      if (part >= 0 && part < parts.length && partY !== undefined) this.series.push({ part, y: partY, points: [] });
      else if (body >= 0 && body < bodies.length && y >= 0) this.series.push({ body, y, points: [] });
    }
    if (!this.series.length && layout.series.length) {
      this.useDefault();
      return;
    }
    this.render();
    this.refetch();
  }

  /// The card as a file keeps it: quantity names, body and part ids.
  layout() {
    const bodies = this.description?.bodies ?? [];
    return {
      x: this.quantityName(this.x),
      series: this.series.map((s) =>
        s.part !== undefined
          ? { part: this.parts[s.part]?.id ?? s.part, quantity: this.quantityName(s.y) }
          : { body: bodies[s.body]?.id ?? s.body, quantity: this.quantityName(s.y) },
      ),
    };
  }

  render() {
    this.title.textContent = t('Graph %lld', this.number);
    this.csvButton.textContent = t('Export CSV');
    this.tableButton.textContent = t(this.table.hidden ? 'Values Table' : 'Hide Table');
    this.pngButton.textContent = 'PNG';
    this.pngButton.title = t('Export PNG');
    this.enlargeButton.title = t('Enlarge the graph (Esc closes it)');
    this.enlargeButton.setAttribute('aria-label', t('Enlarge the graph'));
    this.closeButton.title = t('Close');
    this.addButton.textContent = t('Add series');
    this.fitButton.textContent = t('Fit');
    this.theoryButton.textContent = t('Theory');
    const kind = this.fitKind.value || '2';
    fill(
      this.fitKind,
      fitKinds.map((k) => h('option', { value: String(k.kind) }, t(k.name))),
    );
    this.fitKind.value = kind;
    this.fitKind.setAttribute('aria-label', t('Curve to fit'));
    this.showFit();
    this.labelTools();
    this.options(this.xSelect, this.x, this.xChoices());
    const bodies = this.description?.bodies ?? [];
    fill(
      this.list,
      this.series.map((s, k) => {
        // Bodies and circuit parts in one list: "b3" is body 3, "p1" circuit part 1.
        const source = (series) => (series.part !== undefined ? `p${series.part}` : `b${series.body}`);
        const body = h(
          'select',
          {
            class: 'graph-body',
            'aria-label': t('Body of series %lld', k + 1),
            onchange: () => {
              const index = Number(body.value.slice(1));
              const wasPart = s.part !== undefined;
              delete s.part;
              delete s.body;
              if (body.value[0] === 'p') s.part = index;
              else s.body = index;
              if (wasPart !== (s.part !== undefined)) {
                s.y = s.part !== undefined ? CURRENT : POS_Y;
                this.render();
              }
              this.refetch();
            },
          },
          bodies.map((b, i) => h('option', { value: `b${i}` }, b.name || `${t('Body')} ${i + 1}`)),
          this.parts.map((p, i) => h('option', { value: `p${i}` }, p.name || `${t('Circuit')} ${i + 1}`)),
        );
        body.value = source(s);
        const y = h('select', {
          class: 'graph-y',
          'aria-label': t('Quantity of series %lld', k + 1),
          onchange: () => {
            s.y = Number(y.value);
            this.refetch();
          },
        });
        if (s.part !== undefined) this.options(y, s.y, this.partQuantities);
        else this.options(y, s.y);
        const swatch = h('span', { class: 'swatch', dataset: { color: String(k % seriesColors.length) } });
        // The row and its button go; the focus stays in the card, on the button that adds a row.
        const remove = h(
          'button',
          {
            type: 'button',
            class: 'small',
            title: t('Remove'),
            'aria-label': t('Remove series %lld', k + 1),
            onclick: () => {
              this.series.splice(k, 1);
              this.render();
              this.draw();
              this.addButton.focus();
            },
          },
          '×',
        );
        return h('div', { class: 'graph-row' }, swatch, body, y, remove);
      }),
    );
  }

  /// The names of the card's own buttons and fields, which carry its number.
  labelTools() {
    this.xSelect.setAttribute('aria-label', t('Quantity on the x axis'));
    this.pngButton.setAttribute('aria-label', t('Export PNG'));
    this.closeButton.setAttribute('aria-label', t('Close graph %lld', this.number));
  }

  addSeries() {
    const bodies = this.description?.bodies ?? [];
    const last = this.series[this.series.length - 1];
    if (last?.part !== undefined || (!bodies.length && this.parts.length)) {
      // After a part's curve, or in a circuit alone: the next part's current.
      const part = last?.part !== undefined ? Math.min(last.part + 1, this.parts.length - 1) : 0;
      this.series.push({ part, y: CURRENT, points: [] });
      this.render();
      this.refetch();
      return;
    }
    if (!bodies.length) return;
    const body = last
      ? last.body
      : Math.max(
          0,
          bodies.findIndex((b) => !b.fixed),
        );
    this.series.push({ body, y: last ? (last.y + 1) % this.quantities.length : POS_Y, points: [] });
    this.render();
    this.refetch();
  }

  refetch() {
    for (const s of this.series) s.points = [];
    this.scenePoints = [];
    this.fitted = null;
    this.theoryAt = 0;
    this.keptVersion = null;
    this.showFit();
    this.update(this.lastState);
  }

  /// Fits the chosen curve through the first series' points: the formula with its parameters
  /// and R² under the plot, and the curve drawn over the points.
  fit() {
    const points = (this.series[0]?.points ?? []).filter(([x, y]) => Number.isFinite(x) && Number.isFinite(y));
    const kind = Number(this.fitKind.value);
    const answer = this.engine.fit(kind, points);
    this.fitted = answer ? { kind, ...answer, curve: fitCurve(kind, answer.parameters, points) } : { kind, none: true };
    this.showFit();
    this.draw();
    return answer;
  }

  showFit() {
    const f = this.fitted;
    if (!f) this.fitNote.textContent = '';
    else if (f.none) this.fitNote.textContent = t('No curve of this kind fits these points.');
    else this.fitNote.textContent = fitText(f.kind, f);
    this.fitNote.hidden = !f;
  }

  toggleTheory() {
    this.theoryOn = !this.theoryOn;
    this.theoryButton.setAttribute('aria-pressed', String(this.theoryOn));
    this.theoryAt = 0;
    this.update(this.lastState);
  }

  // The theory curve of each series over the run so far (2 s before the run starts), refreshed
  // every half second; none for a series no model describes.
  followTheory(state) {
    if (!this.theoryOn) {
      for (const s of this.series) s.theory = null;
      return;
    }
    const now = performance.now();
    if (now - this.theoryAt < theoryRefreshMs) return;
    this.theoryAt = now;
    const time = Number.isFinite(state?.t) && state.t > 0 ? state.t : 2;
    for (const s of this.series) s.theory = this.engine.theory(s.body, this.x, s.y, time);
  }

  // The kept runs' samples of each series, fetched again when the kept runs change.
  followKept() {
    const version = this.engine.keptVersion();
    if (version === this.keptVersion) return;
    this.keptVersion = version;
    const runs = this.engine.keptRuns().length;
    for (const s of this.series) {
      s.kept = [];
      for (let run = 0; run < runs; run++) s.kept.push(this.engine.keptSeries(run, s.body, this.x, s.y));
    }
  }

  /// Fetches only the samples not held yet; a run that started over (fewer samples than held)
  /// is fetched again from its start.
  update(state) {
    this.lastState = state;
    this.followScene(state);
    for (const s of this.series) {
      const fetch = (held) =>
        s.part !== undefined
          ? this.engine.circuitSeries(s.part, this.x, s.y, held)
          : this.engine.series(s.body, this.x, s.y, held);
      let answer = fetch(s.points.length);
      if (answer.total < s.points.length) {
        s.points = [];
        answer = fetch(0);
      }
      for (const p of answer.pairs) s.points.push(p);
    }
    this.followKept();
    this.followTheory(state);
    this.draw();
  }

  // A scene without bodies has no body series; its total energy against time still shows the
  // run going on. It comes from the frame's state, one point per shown frame.
  followScene(state) {
    if (!state) return;
    const { t: time, total: energy } = state;
    if (!Number.isFinite(time)) return;
    const last = this.scenePoints[this.scenePoints.length - 1];
    if (last && time < last[0]) this.scenePoints = [];
    if (!last || time > last[0] || this.scenePoints.length === 0)
      this.scenePoints.push([time, Number.isFinite(energy) ? energy : 0]);
  }

  // The plot's text alternative: what is drawn against what; set only when it changes, as
  // draw() runs every frame.
  describe(y, x) {
    const label = t('%@: %@ against %@', this.title.textContent, y, x);
    if (this.canvas.getAttribute('aria-label') !== label) this.canvas.setAttribute('aria-label', label);
  }

  draw() {
    if (!this.table.hidden && performance.now() - this.tableShownAt >= tableRefreshMs) this.showTable();
    if (!this.series.length) {
      this.describe(this.quantityLabel(sceneTotalEnergy), this.quantityLabel(TIME));
      this.plotted = {
        series: [{ name: '', points: this.scenePoints, color: seriesColors[0] }],
        xTitle: this.quantityLabel(TIME),
        yTitle: this.quantityLabel(sceneTotalEnergy),
        marker: this.marker,
      };
      plot(this.canvas, this.plotted);
      this.drawEnlarged();
      return;
    }
    const names = [...new Set(this.series.map((s) => this.quantityLabel(s.y)))];
    this.describe(names.join(', '), this.quantityLabel(this.x));
    const color = (k) => seriesColors[k % seriesColors.length];
    const kept = this.series.flatMap((s, k) =>
      (s.kept ?? []).map((points) => ({ name: '', points, color: color(k), faint: true })),
    );
    const theory = this.series.flatMap((s, k) =>
      s.theory?.length ? [{ name: '', points: s.theory, color: color(k), dash: true }] : [],
    );
    const fitted = this.fitted?.curve ? [{ name: '', points: this.fitted.curve, color: '#37474f' }] : [];
    this.plotted = {
      series: [
        ...kept,
        ...this.series.map((s, k) => ({
          name: this.sourceName(s),
          points: s.points,
          color: color(k),
        })),
        ...theory,
        ...fitted,
      ],
      xTitle: this.quantityLabel(this.x),
      yTitle: names.join(', '),
      marker: this.x === TIME ? this.marker : null,
    };
    plot(this.canvas, this.plotted);
    this.drawEnlarged();
  }

  /// Shows the graph large, over the page, until Esc or its close button.
  enlarge() {
    if (!this.enlarged) {
      this.bigCanvas = h('canvas', { class: 'graph-big-canvas' });
      this.bigTitle = h('h2', {});
      this.bigClose = h('button', { type: 'button', class: 'small', onclick: () => this.enlarged.close() }, '×');
      this.enlarged = h(
        'dialog',
        { class: 'graph-enlarged', onclose: () => this.enlargeButton.focus() },
        h('div', { class: 'card-head' }, this.bigTitle, this.bigClose),
        this.bigCanvas,
      );
      document.body.append(this.enlarged);
    }
    this.bigTitle.textContent = this.title.textContent;
    this.bigClose.title = t('Close');
    this.bigClose.setAttribute('aria-label', t('Close the large graph'));
    this.enlarged.showModal();
    this.drawEnlarged();
  }

  drawEnlarged() {
    if (!this.enlarged?.open || !this.plotted) return;
    plot(this.bigCanvas, { ...this.plotted, legend: true });
  }

  /// The data as CSV, headed by quantity names and units. Series of one body share their x
  /// values and get one x column; bodies are sampled apart (a body at rest less often), so
  /// series whose x values differ each get their own x column rather than rows that pair values
  /// of different moments.
  /// `options`: { greek } as csvText takes them.
  csv(options = {}) {
    return csvText(this.columns(), options);
  }

  /// The card's data as named columns of values, as the CSV and the table show them.
  columns() {
    const columns = [];
    if (!this.series.length) {
      columns.push({ name: this.quantityLabel(TIME), values: this.scenePoints.map((p) => p[0]) });
      columns.push({ name: this.quantityLabel(sceneTotalEnergy), values: this.scenePoints.map((p) => p[1]) });
    } else {
      const curve = (s) => `${this.sourceName(s)}: `;
      const shared = this.series.every((s) => sameX(s.points, this.series[0].points));
      if (shared) columns.push({ name: this.quantityLabel(this.x), values: this.series[0].points.map((p) => p[0]) });
      for (const s of this.series) {
        if (!shared) columns.push({ name: curve(s) + this.quantityLabel(this.x), values: s.points.map((p) => p[0]) });
        columns.push({ name: curve(s) + this.quantityLabel(s.y), values: s.points.map((p) => p[1]) });
      }
    }
    return columns;
  }

  toggleTable() {
    this.table.hidden = !this.table.hidden;
    this.tableButton.setAttribute('aria-expanded', String(!this.table.hidden));
    this.tableButton.textContent = t(this.table.hidden ? 'Values Table' : 'Hide Table');
    if (!this.table.hidden) this.showTable();
  }

  /// The values table: a header of names and units, then every k-th sample so that a long run
  /// still fits, numbers written as the page writes them (the decimal comma in Greek).
  showTable() {
    this.tableShownAt = performance.now();
    const columns = this.columns();
    const length = Math.max(0, ...columns.map((c) => c.values.length));
    const every = Math.max(1, Math.ceil(length / tableRows));
    const picked = [];
    for (let k = 0; k < length; k += every) picked.push(k);
    if (length > 0 && picked[picked.length - 1] !== length - 1) picked.push(length - 1);
    const view = this.description?.view ?? {};
    const number = (value) =>
      Number.isFinite(value) ? formatNumber(value, { ...view, numberFormat: 'Significant Figures', digits: 4 }) : '';
    fill(
      this.table,
      length === 0 ? h('p', { class: 'hint' }, t('No values yet: run the scene.')) : null,
      length === 0
        ? null
        : h(
            'table',
            { class: 'graph-values' },
            h(
              'caption',
              {},
              every > 1 ? t('One value in every %lld, of %lld in all', every, length) : t('%lld values', length),
            ),
            h(
              'thead',
              {},
              h(
                'tr',
                {},
                columns.map((c) => h('th', { scope: 'col' }, c.name)),
              ),
            ),
            h(
              'tbody',
              {},
              picked.map((k) =>
                h(
                  'tr',
                  {},
                  columns.map((c) => h('td', {}, number(c.values[k]))),
                ),
              ),
            ),
          ),
    );
  }

  /// The plot as PNG bytes, on white: the card's canvas is transparent so that the card's colour
  /// shows through, and a picture on its own needs a ground.
  png() {
    // Drawn again for the picture: twice the pixels of a large card, with a legend and the y
    // axis's title whole.
    const plotted = document.createElement('canvas');
    if (this.plotted) plot(plotted, { ...this.plotted, legend: true, size: { width: 720, height: 440, ratio: 2 } });
    else [plotted.width, plotted.height] = [this.canvas.width, this.canvas.height];
    const picture = document.createElement('canvas');
    picture.width = plotted.width;
    picture.height = plotted.height;
    const g = picture.getContext('2d');
    g.fillStyle = '#ffffff';
    g.fillRect(0, 0, picture.width, picture.height);
    g.drawImage(this.plotted ? plotted : this.canvas, 0, 0);
    return new Promise((resolve) => {
      picture.toBlob(async (blob) => resolve(blob ? new Uint8Array(await blob.arrayBuffer()) : null), 'image/png');
    });
  }
}
