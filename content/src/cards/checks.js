// The solution-checks card: "Check Now" runs the open scene unseen and marks each of its checks
// ✓ or ✗ with the value it measured. The run is made in a worker with an engine of its own, so
// the laboratory stays usable while it lasts and the run can be abandoned.

import { t } from '../i18n/translations.js';
import { h, fill } from '../ui/dom.js';
import { numberText, shown } from '../ui/numbers.js';

// Expected values and tolerances are the teacher's own numbers: shown as written, not rounded
// to the engine's number style.
const plain = (value) => shown(Number.isFinite(value) ? String(Number(value.toPrecision(10))) : String(value));
const withUnit = (text, unit) => (unit ? `${text} ${unit}` : text);

/// Runs the checks of `scene` (a document's text) in a new worker. Answers { done, cancel }:
/// `done` settles with the engine's answer (an array of rows, or an object with `error`), or
/// fails with an Error when the worker itself could not run; `cancel` ends the worker, after
/// which `done` never settles.
export function runChecks({ worker, wasm, table, scene }) {
  const runner = new Worker(worker);
  let finish = () => {};
  const done = new Promise((resolve, reject) => {
    finish = (error, answer) => {
      runner.terminate();
      if (error) reject(error);
      else resolve(answer);
    };
    runner.onmessage = ({ data }) => finish(null, data?.rows ?? { error: data?.error ?? 'The checks gave no answer.' });
    runner.onerror = (event) => {
      event.preventDefault();
      finish(new Error(event.message || 'The checks could not be run.'));
    };
  });
  runner.postMessage({ wasm: new URL(wasm, location.href).href, table, scene });
  return { done, cancel: () => runner.terminate() };
}

export class ChecksCard {
  /// `worker` and `wasm` are the addresses of the checks' worker script and of the engine
  /// module; `table()` is the translation table in force and `sceneText()` the open document.
  constructor({ worker, wasm, table, sceneText }) {
    this.options = { worker, wasm, table, sceneText };
    this.checks = [];
    this.answer = null;
    this.running = null;
    this.note = '';
    this.title = h('h2', {});
    this.checkButton = h('button', { type: 'button', class: 'checks-run', onclick: () => this.run() });
    this.cancelButton = h('button', {
      type: 'button',
      class: 'small checks-cancel',
      hidden: true,
      onclick: () => this.cancel(),
    });
    this.status = h('p', { class: 'checks-status', role: 'status' });
    this.rows = h('table', { class: 'checks-rows' });
    this.element = h(
      'section',
      { class: 'card checks-card', hidden: true },
      h(
        'div',
        { class: 'card-head' },
        this.title,
        h('span', { class: 'checks-actions' }, this.checkButton, this.cancelButton),
      ),
      this.status,
      this.rows,
    );
  }

  get busy() {
    return this.running !== null;
  }

  /// A scene was installed: its checks are shown unmarked; a run still going is abandoned, as
  /// it ran a document that is no longer the open one.
  setScene(scene) {
    this.cancel({ quiet: true });
    this.checks = Array.isArray(scene?.checks) ? scene.checks : [];
    this.answer = null;
    this.note = '';
    this.render();
  }

  async run() {
    if (this.busy || this.checks.length === 0) return null;
    const job = runChecks({
      worker: this.options.worker,
      wasm: this.options.wasm,
      table: this.options.table(),
      scene: this.options.sceneText(),
    });
    this.running = job;
    this.answer = null;
    this.note = '';
    this.render();
    let answer;
    try {
      answer = await job.done;
    } catch (error) {
      answer = { error: t('The checks could not be run: %@', t(error.message)) };
    }
    if (this.running !== job) return null; // cancelled or replaced meanwhile
    this.running = null;
    this.answer = answer;
    this.render();
    return answer;
  }

  cancel({ quiet = false } = {}) {
    if (!this.running) return;
    this.running.cancel();
    this.running = null;
    if (!quiet) {
      this.note = t('The check was cancelled.');
      this.render();
    }
  }

  render() {
    this.element.hidden = this.checks.length === 0;
    this.title.textContent = t('Solution Checks');
    this.checkButton.textContent = this.busy ? t('Checking…') : t('Check Now');
    this.checkButton.disabled = this.busy;
    this.element.setAttribute('aria-busy', String(this.busy));
    this.cancelButton.hidden = !this.busy;
    this.cancelButton.textContent = t('Cancel');
    const rows = Array.isArray(this.answer) ? this.answer : null;
    if (this.busy) this.status.textContent = t('The scene runs unseen; the laboratory stays usable meanwhile.');
    else if (this.answer && !rows) this.status.textContent = t(String(this.answer.error ?? ''));
    else if (rows)
      this.status.textContent = t(
        '%lld of %lld checks pass.',
        rows.filter((r) => r?.passed).length,
        this.checks.length,
      );
    else this.status.textContent = this.note;
    this.status.classList.toggle('wrong', !!this.answer && !rows);
    fill(
      this.rows,
      this.checks.map((check, i) => this.row(check, rows ? rows[i] : null)),
    );
  }

  row(check, result) {
    const unit = check.unit ?? '';
    const mark = !result ? '' : result.passed ? '✓' : '✗';
    const when = result
      ? Number.isFinite(check.time)
        ? t('at t = %@ s', plain(result.time))
        : t('at the end (t = %@ s)', numberText(result.time))
      : Number.isFinite(check.time)
        ? t('at t = %@ s', plain(check.time))
        : t('at the end');
    const measured = !result
      ? ''
      : Number.isFinite(result.measured)
        ? numberText(result.measured, unit)
        : t('no number');
    const expected = withUnit(`${plain(check.expected)} ± ${plain(check.tolerance)}`, unit);
    return h(
      'tr',
      { class: !result ? 'check-row' : result.passed ? 'check-row passed' : 'check-row failed' },
      h('td', { class: 'check-mark', 'aria-label': !result ? '' : result.passed ? t('passes') : t('fails') }, mark),
      h(
        'th',
        { scope: 'row' },
        h('span', { class: 'check-label' }, check.label || check.formula),
        h('span', { class: 'check-when' }, when, result?.after ? ' ' + t('(after the run ended: its last frame)') : ''),
      ),
      h('td', { class: 'check-measured' }, measured),
      h('td', { class: 'check-expected' }, expected),
    );
  }
}
