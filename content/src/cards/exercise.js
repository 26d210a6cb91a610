// The exercise card: the student writes a prediction, locks it, runs the scene, and the run
// grades it. The answer is measured from the recorded run when the run reaches its stop, or
// when the student asks ("Check my prediction") in a scene that runs on without a stop. A locked
// prediction stays as it is until Back to Start or another scene.

import { t } from '../i18n/translations.js';
import { h } from '../ui/dom.js';
import { formatNumber, parseNumber, shown } from '../ui/numbers.js';
import { renderMarkdown } from './markdown.js';

/// Grades prediction `p` against the measured value `m`: { relativeError, isRight }, or null
/// while there is nothing to grade against. The rule is |p − m| ≤ tolerance·|m|, which for m ≠ 0
/// is "relative error within the tolerance". At m = 0 the relative error has no value, and the
/// same rule, unchanged, leaves only p = 0 right: a band of tolerance·0 around 0.
export function grade(p, m, tolerance) {
  if (!Number.isFinite(p) || !Number.isFinite(m)) return null;
  const band = Number.isFinite(tolerance) && tolerance > 0 ? tolerance : 0;
  const off = Math.abs(p - m);
  if (m === 0) return { relativeError: off === 0 ? 0 : Infinity, isRight: off === 0 };
  return { relativeError: off / Math.abs(m), isRight: off <= band * Math.abs(m) };
}

// "5 %", "0.4 %", "12 %": a tenth of a percent where it matters, no trailing zero.
export const percent = (fraction) => {
  const value = fraction * 100;
  return shown(`${value < 10 ? Number(value.toFixed(1)) : Math.round(value)} %`);
};

export class ExerciseCard {
  constructor(engine) {
    this.engine = engine;
    this.exercise = null;
    this.view = {};
    this.key = '';
    this.title = h('h2', {});
    this.question = h('div', { class: 'markdown exercise-question' });
    this.fieldLabel = h('span', {});
    // A text field, not type=number: that one refuses the decimal comma in some browsers.
    this.field = h('input', {
      class: 'exercise-field',
      type: 'text',
      inputmode: 'decimal',
      autocomplete: 'off',
      spellcheck: 'false',
    });
    this.field.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') this.lock();
    });
    this.field.addEventListener('input', () => this.field.classList.remove('invalid'));
    this.unit = h('span', { class: 'exercise-unit' });
    this.lockButton = h('button', { type: 'button', class: 'exercise-lock', onclick: () => this.lock() });
    this.checkButton = h('button', { type: 'button', class: 'exercise-check', onclick: () => this.check() });
    this.tolerance = h('p', { class: 'hint exercise-tolerance' });
    this.message = h('p', { class: 'exercise-message', role: 'status' });
    this.result = h('div', { class: 'exercise-result' });
    this.explanation = h('div', { class: 'markdown exercise-explanation' });
    this.element = h(
      'section',
      { class: 'card exercise-card', hidden: true },
      h('div', { class: 'card-head' }, this.title),
      this.question,
      h('label', { class: 'exercise-row' }, this.fieldLabel, this.field, this.unit),
      h('div', { class: 'exercise-row' }, this.lockButton, this.checkButton),
      this.tolerance,
      this.message,
      this.result,
      this.explanation,
    );
    this.clear();
  }

  clear() {
    this.locked = null;
    this.measured = null;
    this.note = null;
  }

  /// A newly installed scene. With `keep` (the same document installed again after a change at
  /// the start) a locked prediction for an unchanged exercise stays locked.
  setScene(description, { keep = false } = {}) {
    const exercise = description?.exercise && typeof description.exercise === 'object' ? description.exercise : null;
    const key = exercise ? JSON.stringify(exercise) : '';
    if (!keep || key !== this.key) {
      this.clear();
      this.field.value = '';
      this.field.classList.remove('invalid');
      renderMarkdown(this.question, exercise?.question ?? '');
      renderMarkdown(this.explanation, exercise?.explanation ?? '');
    }
    this.exercise = exercise;
    this.key = key;
    this.view = description?.view ?? {};
    this.render();
  }

  /// Back to Start: the recorded run is gone, so is its grade, and the prediction may change.
  reset() {
    this.clear();
    this.render();
  }

  lock() {
    if (!this.exercise || this.locked !== null) return;
    const value = parseNumber(this.field.value);
    if (value === null) {
      this.field.classList.add('invalid');
      this.note = 'invalid';
      this.render();
      this.field.focus();
      return;
    }
    this.locked = value;
    this.note = null;
    // Lock turns disabled and would drop the focus to the page's start; the next control of the
    // card takes it instead.
    const fromButton = document.activeElement === this.lockButton;
    this.render();
    if (fromButton) this.checkButton.focus();
  }

  /// The run reached its stop: a locked prediction is graded by it.
  runStopped() {
    if (!this.exercise) return;
    if (this.locked === null) {
      this.note = 'unlocked';
      this.render();
      return;
    }
    this.check();
  }

  check() {
    if (!this.exercise || this.locked === null) return;
    this.measured = this.engine.measure(this.exercise);
    this.note = Number.isFinite(this.measured) ? null : 'nothing';
    this.render();
  }

  /// The captions, and the state shown, in the chosen language.
  render() {
    const ex = this.exercise;
    this.element.hidden = !ex;
    if (!ex) return;
    const unit = typeof ex.unit === 'string' ? ex.unit : '';
    const locked = this.locked !== null;
    this.title.textContent = t('Exercise');
    this.fieldLabel.textContent = t('Your prediction');
    this.field.readOnly = locked;
    this.field.setAttribute('aria-label', t('Your prediction'));
    this.unit.textContent = unit;
    this.lockButton.textContent = t(locked ? 'Locked' : 'Lock');
    this.lockButton.disabled = locked;
    this.lockButton.classList.toggle('active', locked);
    this.checkButton.textContent = t('Check my prediction');
    this.checkButton.disabled = !locked;
    this.tolerance.textContent = Number.isFinite(ex.tolerance)
      ? t('Predictions within %@ of the measured value count as right.', percent(Math.max(ex.tolerance, 0)))
      : '';

    const notes = {
      invalid: t('Write your prediction as a number, for example 1.5.'),
      unlocked: t('Lock a prediction first, then run the scene to check it.'),
      nothing: t('Nothing to measure yet: run the scene further, then check again.'),
    };
    this.message.textContent = this.note
      ? notes[this.note]
      : locked && this.measured === null
        ? t('Now press Run.')
        : '';
    this.message.classList.toggle('warning', this.note === 'invalid' || this.note === 'nothing');

    const result = this.measured === null ? null : grade(this.locked, this.measured, ex.tolerance);
    this.result.replaceChildren();
    this.result.hidden = !result;
    this.explanation.hidden = !result || !(ex.explanation ?? '').trim();
    if (!result) return;
    const error = Number.isFinite(result.relativeError)
      ? percent(result.relativeError)
      : t('not defined (the measured value is 0)');
    this.result.append(
      h('p', { class: 'exercise-measured' }, t('Measured: %@', formatNumber(this.measured, this.view, unit))),
      h('p', { class: 'exercise-error' }, t('Relative error: %@', error)),
      h(
        'p',
        { class: `exercise-grade ${result.isRight ? 'right' : 'wrong'}` },
        result.isRight ? `✓ ${t('Right prediction')}` : `✗ ${t('Wrong prediction')}`,
      ),
    );
    this.result.dataset.grade = result.isRight ? 'right' : 'wrong';
  }
}
