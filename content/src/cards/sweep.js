// The sweep card: one parameter of the scene (a body's mass, launch speed or angle, friction,
// gravity, a variable…) run from one value to another in a number of runs, each measuring one
// number of one body; a progress bar while the runs go in the background, then the plot of the
// results and their CSV.

import { t } from '../i18n/translations.js';
import { h, fill } from '../ui/dom.js';
import { formatNumber, parseNumber } from '../ui/numbers.js';
import { csvText } from '../graphs/csv.js';
import { plot, seriesColors } from '../graphs/plot.js';
import { runSweep, sweepValues, workerCount } from '../runs/sweep.js';

// Body quantities are the catalogue's members before the circuit parts'.
const bodyQuantityCount = 44;
const POS_X = 1;
const statistics = ['maximum', 'minimum', 'final', 'valueAtTime', 'atFirstContact', 'firstContactTime', 'period'];
const statisticNames = {
  maximum: 'Maximum',
  minimum: 'Minimum',
  final: 'Final value',
  valueAtTime: 'Value at time',
  atFirstContact: 'At first contact',
  firstContactTime: 'First contact time',
  period: 'Period',
};

// A range a first sweep of a parameter can start from: angles over the quadrant, other values
// from half to one and a half times the present one.
function startRange(entry) {
  const value = Number.isFinite(entry?.value) ? entry.value : 0;
  if (entry?.parameter?.kind === 'angle') return [5, 85];
  if (entry?.parameter?.kind === 'slope') return [10, 80];
  if (value === 0) return [0, 1];
  return [value / 2, (value * 3) / 2].sort((a, b) => a - b);
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

export class SweepCard {
  /// `engine` answers the parameters; `job` gives the worker's and the module's addresses, the
  /// translation table in force (`table()`) and the open document's text (`sceneText()`).
  constructor(engine, quantities, job) {
    this.engine = engine;
    this.job = job;
    this.quantities = quantities.slice(0, bodyQuantityCount);
    this.parameters = [];
    this.bodies = [];
    this.results = [];
    this.running = null;
    this.workers = 0;
    this.note = '';
    this.title = h('h2', {});
    this.parameter = h('select', { class: 'sweep-parameter', onchange: () => this.chooseParameter() });
    this.from = h('input', { class: 'sweep-from', type: 'text', inputmode: 'decimal', size: 6 });
    this.to = h('input', { class: 'sweep-to', type: 'text', inputmode: 'decimal', size: 6 });
    this.steps = h('input', { class: 'sweep-steps', type: 'number', min: 2, max: 200, value: '9', size: 4 });
    this.body = h('select', { class: 'sweep-body' });
    this.quantity = h('select', { class: 'sweep-quantity' });
    this.statistic = h('select', { class: 'sweep-statistic' });
    this.time = h('input', { class: 'sweep-time', type: 'text', inputmode: 'decimal', size: 5, value: '1' });
    this.duration = h('input', { class: 'sweep-duration', type: 'text', inputmode: 'decimal', size: 5, value: '10' });
    this.runButton = h('button', { type: 'button', class: 'sweep-run', onclick: () => this.run() });
    this.cancelButton = h('button', {
      type: 'button',
      class: 'small sweep-cancel',
      hidden: true,
      onclick: () => this.cancel(),
    });
    this.csvButton = h('button', { type: 'button', class: 'small sweep-csv', onclick: () => this.onexport?.(this) });
    this.progress = h('progress', { class: 'sweep-progress', max: 1, value: 0, hidden: true });
    this.status = h('p', { class: 'sweep-status', role: 'status' });
    this.canvas = h('canvas', { class: 'graph-canvas sweep-plot', width: 320, height: 200, role: 'img' });
    this.labels = {};
    const label = (key, field) => {
      const text = h('span', {});
      this.labels[key] = text;
      return h('label', { class: 'sweep-field' }, text, ' ', field);
    };
    this.element = h(
      'section',
      { class: 'card sweep-card' },
      h('div', { class: 'card-head' }, this.title, h('span', { class: 'card-tools' }, this.csvButton)),
      h(
        'div',
        { class: 'sweep-form' },
        label('Parameter', this.parameter),
        label('From', this.from),
        label('To', this.to),
        label('Runs', this.steps),
      ),
      h(
        'div',
        { class: 'sweep-form' },
        label('Body', this.body),
        label('Measure', this.quantity),
        label('Statistic', this.statistic),
        label('At time (s)', this.time),
        label('Run for (s)', this.duration),
      ),
      h('div', { class: 'sweep-actions' }, this.runButton, this.cancelButton, this.progress),
      this.status,
      this.canvas,
    );
    this.onexport = null;
  }

  /// A new or changed scene: the parameters it offers. A sweep under way is of the old scene and
  /// stops.
  setScene(description) {
    this.cancel();
    const chosen = this.parameters[Number(this.parameter.value)]?.parameter;
    this.parameters = this.engine.sweepParameters();
    this.bodies = description?.bodies ?? [];
    const again = this.parameters.findIndex((p) => same(p.parameter, chosen));
    this.render();
    if (again >= 0) {
      this.parameter.value = String(again);
    } else {
      this.parameter.value = '0';
      this.chooseParameter();
    }
    this.element.hidden = this.parameters.length === 0;
  }

  chooseParameter() {
    const entry = this.parameters[Number(this.parameter.value)];
    const [from, to] = startRange(entry);
    this.from.value = String(Number(from.toPrecision(6)));
    this.to.value = String(Number(to.toPrecision(6)));
    if (Number.isInteger(entry?.parameter?.body)) this.body.value = String(entry.parameter.body);
  }

  parameterName(entry) {
    const unit = entry.unit ? ` (${entry.unit})` : '';
    return (entry.owner ? `${entry.owner}: ` : '') + t(entry.name) + unit;
  }

  render() {
    this.title.textContent = t('Parameter Sweep');
    for (const [key, text] of Object.entries(this.labels)) text.textContent = t(key);
    this.runButton.textContent = t('Run Sweep');
    this.cancelButton.textContent = t('Cancel');
    this.csvButton.textContent = t('Export CSV');
    const keep = (select, build) => {
      const value = select.value;
      build();
      if ([...select.options].some((o) => o.value === value)) select.value = value;
    };
    keep(this.parameter, () =>
      fill(
        this.parameter,
        this.parameters.map((p, i) => h('option', { value: String(i) }, this.parameterName(p))),
      ),
    );
    keep(this.body, () =>
      fill(
        this.body,
        this.bodies.map((b, i) =>
          b.fixed ? null : h('option', { value: String(i) }, b.name || `${t('Body')} ${i + 1}`),
        ),
      ),
    );
    keep(this.quantity, () => {
      fill(
        this.quantity,
        this.quantities.map((q, i) => (q.sceneWide ? null : h('option', { value: String(i) }, t(q.name)))),
      );
      if (!this.quantity.value || this.quantity.value === '0') this.quantity.value = String(POS_X);
    });
    keep(this.statistic, () =>
      fill(
        this.statistic,
        statistics.map((s) => h('option', { value: s }, t(statisticNames[s]))),
      ),
    );
    this.status.textContent = this.note;
    this.draw();
  }

  /// The requests of the sweep the form describes, or a message saying what is missing.
  requests() {
    const entry = this.parameters[Number(this.parameter.value)];
    const from = parseNumber(this.from.value);
    const to = parseNumber(this.to.value);
    const steps = Math.round(Number(this.steps.value));
    const duration = parseNumber(this.duration.value);
    const body = Number(this.body.value);
    if (!entry) return { message: t('This scene has nothing to sweep.') };
    if (from === null || to === null) return { message: t('Give the first and last value as numbers.') };
    if (!(steps >= 2 && steps <= 200)) return { message: t('The number of runs must be from 2 to 200.') };
    if (duration === null || !(duration > 0)) return { message: t('Give how long each run lasts, in seconds.') };
    if (!Number.isInteger(body) || body < 0) return { message: t('Choose the body to measure.') };
    const quantity = this.quantities[Number(this.quantity.value)]?.name ?? 'Pos X';
    const statistic = this.statistic.value || 'maximum';
    const time = parseNumber(this.time.value);
    const values = sweepValues(from, to, steps);
    return {
      values,
      requests: values.map((value) => ({
        parameter: entry.parameter,
        value,
        body,
        quantity,
        statistic,
        ...(statistic === 'valueAtTime' && time !== null ? { time } : {}),
        duration,
      })),
    };
  }

  /// Runs the sweep; resolves when it has ended (or was cancelled).
  async run() {
    if (this.running) return;
    const { values, requests, message } = this.requests();
    if (message) {
      this.note = message;
      this.render();
      return;
    }
    const entry = this.parameters[Number(this.parameter.value)];
    this.results = values.map((value) => [value, NaN]);
    this.resultsOf = { parameter: this.parameterName(entry), measured: this.measuredName() };
    this.workers = workerCount(requests.length);
    let finished = 0;
    this.progress.max = requests.length;
    this.progress.value = 0;
    this.progress.hidden = false;
    this.runButton.disabled = true;
    this.cancelButton.hidden = false;
    this.note = t('Running %lld of %lld…', 0, requests.length);
    this.render();
    const job = runSweep({
      worker: this.job.worker,
      wasm: this.job.wasm,
      table: this.job.table(),
      scene: this.job.sceneText(),
      requests,
      workers: this.workers,
      progress: (index, value) => {
        this.results[index][1] = value;
        finished += 1;
        this.progress.value = finished;
        this.note = t('Running %lld of %lld…', finished, requests.length);
        this.status.textContent = this.note;
        this.draw();
      },
    });
    this.running = job;
    try {
      const measured = await job.done;
      measured.forEach((value, i) => (this.results[i][1] = value));
      const missing = measured.filter((v) => !Number.isFinite(v)).length;
      this.note = missing
        ? t('%lld runs, %lld without a value.', requests.length, missing)
        : t('%lld runs in %lld workers.', requests.length, this.workers);
    } catch (error) {
      this.note = t('The sweep could not be run: %@', error.message);
    } finally {
      if (this.running === job) this.finish();
    }
  }

  finish() {
    this.running = null;
    this.progress.hidden = true;
    this.runButton.disabled = false;
    this.cancelButton.hidden = true;
    this.render();
  }

  cancel() {
    if (!this.running) return;
    this.running.cancel();
    this.note = t('The sweep was cancelled.');
    this.finish();
  }

  measuredName() {
    const q = this.quantities[Number(this.quantity.value)];
    return q ? `${t(q.name)} (${q.unit})` : '';
  }

  draw() {
    const xTitle = this.resultsOf?.parameter ?? '';
    const yTitle = this.resultsOf?.measured ?? '';
    plot(this.canvas, {
      series: [{ name: '', points: this.results, color: seriesColors[0], dots: true }],
      xTitle,
      yTitle,
    });
    this.canvas.setAttribute('aria-label', t('%@: %@ against %@', this.title.textContent, yTitle, xTitle));
  }

  /// The results as CSV: the parameter's values and what each run measured.
  csv() {
    return csvText([
      { name: this.resultsOf?.parameter ?? '', values: this.results.map((p) => p[0]) },
      { name: this.resultsOf?.measured ?? '', values: this.results.map((p) => p[1]) },
    ]);
  }

  /// The results as the table of a report: [[value, measured]…] with numbers as the page writes them.
  rows(view = {}) {
    return this.results.map(([x, y]) => [formatNumber(x, view), formatNumber(y, view)]);
  }
}
