// The lesson card: a worksheet's steps one at a time, each with its question, and the student's
// answers kept per step for as long as the scene stays open. The texts come from the scene,
// already in the language it was built in; only the card's own captions are translated here.

import { t } from '../i18n/translations.js';
import { h, fill } from '../ui/dom.js';
import { numberText, parseNumber } from '../ui/numbers.js';
import { grade, percent } from './exercise.js';
import { renderMarkdown } from './markdown.js';

// Numbers typed and predictions are judged by the exercise card's own rule, so that a lesson's
// question and a scene's exercise agree on what counts as right.
const isRight = (value, expected, tolerance) => grade(value, expected, tolerance)?.isRight === true;

const markdown = (cls, text) => renderMarkdown(h('div', { class: cls }), text ?? '');

// The kind of a stored question and its members: { kind: 'choice', q: {...} }.
function questionOf(step) {
  const question = step?.question;
  if (!question || typeof question !== 'object') return null;
  const kind = ['choice', 'number', 'measured', 'text'].find((k) => question[k] && typeof question[k] === 'object');
  if (!kind) return null;
  return { kind, q: kind === 'measured' ? (question.measured._0 ?? {}) : question[kind] };
}

export class LessonCard {
  constructor(engine) {
    this.engine = engine;
    this.lesson = null;
    this.at = 0;
    this.answers = new Map();
    this.title = h('h2', {});
    this.progress = h('span', { class: 'lesson-progress', 'aria-live': 'polite' });
    this.body = h('div', { class: 'lesson-body' });
    this.back = h('button', { type: 'button', class: 'lesson-back', onclick: () => this.go(this.at - 1) });
    this.next = h('button', { type: 'button', class: 'lesson-next', onclick: () => this.go(this.at + 1) });
    this.element = h(
      'section',
      { class: 'card lesson-card', hidden: true },
      h('div', { class: 'card-head' }, this.title, this.progress),
      this.body,
      h('div', { class: 'lesson-nav' }, this.back, this.next),
    );
  }

  /// A scene was installed: a newly opened one starts the lesson over with no answers, the same
  /// one installed again after a change keeps the step and the answers.
  setScene(scene, fresh = true) {
    const lesson = scene?.lesson;
    this.lesson = lesson && Array.isArray(lesson.steps) ? lesson : null;
    if (fresh) {
      this.at = 0;
      this.answers = new Map();
    }
    this.at = Math.min(this.at, Math.max((this.lesson?.steps.length ?? 1) - 1, 0));
    this.render();
  }

  /// The card as a file remembers it: shown whenever the scene has a lesson, at the step it was
  /// left on.
  get shelf() {
    return {
      isOpen: () => !!this.lesson,
      open: (entry) => this.go(Number.isInteger(entry?.step) ? entry.step : 0),
      close: () => {},
      entry: () => ({ step: this.at }),
    };
  }

  get steps() {
    return this.lesson?.steps ?? [];
  }

  answerFor(step) {
    const key = this.keyOf(step);
    if (!this.answers.has(key)) this.answers.set(key, {});
    return this.answers.get(key);
  }

  keyOf(step) {
    return step.id ?? String(this.steps.indexOf(step));
  }

  /// The answers given so far, one record per step with keys as an answer is stored:
  /// `choice`, `number`, `text`, `measured`, `isCorrect` (absent for a written answer).
  answerRecords() {
    return this.steps.map((step) => {
      const a = this.answers.get(this.keyOf(step)) ?? {};
      const record = {};
      for (const key of ['choice', 'number', 'text', 'measured', 'isCorrect'])
        if (a[key] !== undefined) record[key] = a[key];
      return record;
    });
  }

  go(index) {
    if (index < 0 || index >= this.steps.length) return;
    this.at = index;
    this.render();
  }

  /// A run ended: every locked prediction still waiting for its run is measured now.
  runEnded() {
    let changed = false;
    this.steps.forEach((step) => {
      const question = questionOf(step);
      const answer = this.answerFor(step);
      if (question?.kind === 'measured' && answer.locked && answer.measured === undefined)
        changed = this.measure(question.q, answer) || changed;
    });
    if (changed) this.render();
  }

  // Measures an exercise from the recorded run and grades the locked prediction, or notes that the
  // run does not show the value yet; false only for an engine that cannot measure.
  measure(exercise, answer) {
    if (!this.engine.canMeasure) return false;
    const value = this.engine.measure(exercise);
    const result = grade(answer.number, value, exercise.tolerance);
    if (!result) {
      answer.waiting = true;
      return true;
    }
    answer.waiting = false;
    answer.measured = value;
    answer.error = result.relativeError;
    answer.isCorrect = result.isRight;
    return true;
  }

  render() {
    this.element.hidden = !this.lesson;
    if (!this.lesson) return;
    const steps = this.steps;
    this.title.textContent = this.lesson.title || t('Lesson');
    this.back.textContent = t('Back');
    this.next.textContent = t('Next');
    if (steps.length === 0) {
      this.progress.textContent = '';
      fill(this.body, h('p', { class: 'hint' }, t('This lesson has no steps.')));
      this.back.disabled = this.next.disabled = true;
      return;
    }
    this.progress.textContent = t('Step %lld of %lld', this.at + 1, steps.length);
    this.back.disabled = this.at === 0;
    this.next.disabled = this.at === steps.length - 1;
    const step = steps[this.at];
    fill(this.body, markdown('lesson-text', step.text), this.question(step));
  }

  question(step) {
    const question = questionOf(step);
    if (!question) return null;
    const answer = this.answerFor(step);
    const build = { choice: this.choice, number: this.number, measured: this.measured, text: this.written }[
      question.kind
    ];
    return h(
      'div',
      { class: `lesson-question`, dataset: { kind: question.kind } },
      build.call(this, question.q, answer, step),
    );
  }

  // The verdict line and, once shown, the explanation.
  verdict(answer, { right, wrong, explanation, reveal }) {
    const parts = [];
    if (answer.isCorrect === true) parts.push(h('p', { class: 'lesson-verdict right', tabindex: '-1' }, '✓ ', right));
    else if (answer.isCorrect === false) {
      parts.push(h('p', { class: 'lesson-verdict wrong', tabindex: '-1' }, '✗ ', wrong));
      if (reveal && !answer.revealed) {
        parts.push(
          h(
            'button',
            {
              type: 'button',
              class: 'small lesson-reveal',
              onclick: () => {
                answer.revealed = true;
                this.render();
              },
            },
            t('Show the answer'),
          ),
        );
      }
    }
    if (answer.revealed && reveal) parts.push(h('p', { class: 'lesson-answer' }, reveal));
    if (explanation && (answer.isCorrect === true || answer.revealed))
      parts.push(markdown('lesson-explanation', explanation));
    return parts;
  }

  // Checking builds the step again, and the button pressed goes with it: the focus moves to the
  // verdict, so that the keyboard stays in the card and a screen reader reads what was decided.
  focusVerdict() {
    (this.body.querySelector('.lesson-verdict') ?? this.body.querySelector('.lesson-check'))?.focus();
  }

  choice(q, answer, step) {
    const options = Array.isArray(q.options) ? q.options : [];
    const name = `lesson-choice-${step.id ?? this.at}`;
    const check = h(
      'button',
      {
        type: 'button',
        class: 'lesson-check',
        disabled: answer.choice === undefined,
        onclick: () => {
          answer.isCorrect = answer.choice === q.correct;
          this.render();
          this.focusVerdict();
        },
      },
      t('Check'),
    );
    return [
      h(
        'fieldset',
        {},
        h('legend', {}, q.prompt ?? ''),
        options.map((option, i) =>
          h(
            'label',
            { class: answer.revealed && i === q.correct ? 'lesson-option correct' : 'lesson-option' },
            h('input', {
              type: 'radio',
              name,
              value: String(i),
              checked: answer.choice === i,
              onchange: () => {
                answer.choice = i;
                answer.isCorrect = undefined;
                this.render();
                this.body.querySelector(`input[name="${name}"][value="${i}"]`)?.focus();
              },
            }),
            ' ',
            option,
          ),
        ),
      ),
      check,
      this.verdict(answer, {
        right: t('Right!'),
        wrong: t('Not right: try again.'),
        explanation: q.explanation,
        reveal: options[q.correct] !== undefined ? t('The right answer: %@', options[q.correct]) : null,
      }),
    ];
  }

  // A number typed by the student (the Greek comma too): kept in `answer.input` as typed,
  // handed to `take` once it reads as a number (on `submit()` or Enter), refused in `problem`
  // otherwise.
  numberEntry(answer, { label, disabled = false }, take) {
    const field = h('input', {
      type: 'text',
      inputmode: 'decimal',
      class: 'lesson-number',
      autocomplete: 'off',
      value: answer.input ?? '',
      disabled,
      'aria-label': label,
    });
    const problem = h('p', { class: 'lesson-problem', role: 'alert' });
    const submit = () => {
      const value = parseNumber(field.value);
      answer.input = field.value;
      if (value === null) {
        problem.textContent = t('Not a number: %@', field.value);
        field.classList.add('invalid');
        return;
      }
      answer.number = value;
      take(value);
      this.render();
      this.focusVerdict();
    };
    field.addEventListener('input', () => {
      answer.input = field.value;
      field.classList.remove('invalid');
      problem.textContent = '';
    });
    field.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        submit();
      }
    });
    return { field, problem, submit };
  }

  number(q, answer) {
    const {
      field,
      problem,
      submit: check,
    } = this.numberEntry(answer, { label: q.prompt ? null : t('Your answer') }, (value) => {
      answer.isCorrect = isRight(value, q.answer, q.tolerance);
    });
    return [
      h(
        'label',
        { class: 'lesson-prompt' },
        h('span', {}, q.prompt ?? ''),
        h('span', { class: 'lesson-entry' }, field, q.unit ? h('span', { class: 'lesson-unit' }, q.unit) : null),
      ),
      h('button', { type: 'button', class: 'lesson-check', onclick: check }, t('Check')),
      problem,
      this.verdict(answer, {
        right: t('Right!'),
        wrong: t('Not right: try again.'),
        explanation: q.explanation,
        reveal: Number.isFinite(q.answer) ? t('The answer: %@ %@', String(q.answer), q.unit ?? '').trim() : null,
      }),
    ];
  }

  // A prediction: typed, locked, then measured from the next run.
  measured(exercise, answer) {
    const label = exercise.question ? null : t('Your prediction');
    const {
      field,
      problem,
      submit: lock,
    } = this.numberEntry(answer, { label, disabled: !!answer.locked }, () => {
      answer.locked = true;
    });
    const unit = exercise.unit ?? '';
    const parts = [
      h(
        'label',
        { class: 'lesson-prompt' },
        h('span', {}, exercise.question ?? ''),
        h('span', { class: 'lesson-entry' }, field, unit ? h('span', { class: 'lesson-unit' }, unit) : null),
      ),
    ];
    if (!answer.locked) {
      parts.push(h('button', { type: 'button', class: 'lesson-lock', onclick: lock }, t('Lock')), problem);
      return parts;
    }
    if (answer.measured === undefined) {
      parts.push(
        h(
          'p',
          { class: 'hint' },
          answer.waiting
            ? t('Nothing to measure yet: run the scene further, then check again.')
            : t('Prediction locked. Run the scene: it is checked when the run ends.'),
        ),
      );
      parts.push(
        h(
          'button',
          {
            type: 'button',
            class: 'lesson-check',
            onclick: () => {
              if (this.measure(exercise, answer)) {
                this.render();
                this.focusVerdict();
              }
            },
          },
          t('Check my prediction'),
        ),
      );
      return parts;
    }
    parts.push(h('p', { class: 'lesson-reading' }, t('Measured: %@', numberText(answer.measured, unit))));
    parts.push(
      h(
        'p',
        { class: 'lesson-error' },
        t(
          'Relative error: %@',
          Number.isFinite(answer.error) ? percent(answer.error) : t('not defined (the measured value is 0)'),
        ),
      ),
    );
    parts.push(this.verdict(answer, { right: t('Right prediction'), wrong: t('Wrong prediction'), explanation: null }));
    if (exercise.explanation) parts.push(markdown('lesson-explanation', exercise.explanation));
    return parts;
  }

  written(q, answer) {
    const area = h('textarea', { class: 'lesson-written', rows: 4, 'aria-label': q.prompt ? null : t('Your answer') });
    area.value = answer.text ?? '';
    area.addEventListener('input', () => {
      answer.text = area.value;
    });
    return [
      h('label', { class: 'lesson-prompt' }, h('span', {}, q.prompt ?? ''), area),
      h('p', { class: 'hint' }, t('There is no right or wrong here: your teacher reads the answer.')),
    ];
  }
}
