// The statement card (the problem to solve, or what an experiment is about) and the solution
// card. The solution stays closed until someone asks for it, so that a class can try first.
// Their texts come from the scene as written; only the page's own captions are translated.

import { t } from '../i18n/translations.js';
import { h } from '../ui/dom.js';
import { renderMarkdown } from './markdown.js';

const headings = { problem: 'Problem', about: 'About this experiment' };

export class StatementCards {
  constructor() {
    this.problemTitle = h('h2', {});
    this.problemText = h('div', { class: 'markdown', id: 'statement-text' });
    // A long description can be folded away, so that the exercise below it fits a projected screen.
    this.fold = h('button', {
      type: 'button',
      class: 'small statement-fold',
      'aria-controls': 'statement-text',
      onclick: () => this.setFolded(!this.folded),
    });
    this.problem = h(
      'section',
      { class: 'card statement-card', hidden: true },
      h('div', { class: 'card-head' }, this.problemTitle, this.fold),
      this.problemText,
    );
    this.solutionTitle = h('h2', {});
    this.toggle = h('button', {
      type: 'button',
      class: 'small solution-toggle',
      'aria-expanded': 'false',
      onclick: () => this.reveal(!this.revealed),
    });
    this.solutionText = h('div', { class: 'markdown', id: 'solution-text', hidden: true });
    this.toggle.setAttribute('aria-controls', this.solutionText.id);
    this.solution = h(
      'section',
      { class: 'card solution-card', hidden: true },
      h('div', { class: 'card-head' }, this.solutionTitle, this.toggle),
      this.solutionText,
    );
    this.elements = [this.problem, this.solution];
    this.texts = { problem: undefined, problemKind: undefined, solution: undefined };
    this.revealed = false;
    this.folded = false;
    // A file remembers an open solution, so a lesson saved with it open opens with it open.
    this.solutionShelf = {
      isOpen: () => this.revealed,
      open: () => this.reveal(true),
      close: () => this.reveal(false),
    };
  }

  /// Shows the teaching texts of a newly installed scene. With `keep` (the same document installed
  /// again after a change at the start), an open solution whose text did not change stays open.
  setScene(description, { keep = false } = {}) {
    const next = {
      problem: description?.problem,
      problemKind: description?.problemKind,
      solution: description?.solution,
    };
    if (!keep || next.solution !== this.texts.solution) this.revealed = false;
    if (!keep) this.folded = false;
    if (next.problem !== this.texts.problem) renderMarkdown(this.problemText, next.problem ?? '');
    if (next.solution !== this.texts.solution) renderMarkdown(this.solutionText, next.solution ?? '');
    this.texts = next;
    this.render();
  }

  setFolded(folded) {
    this.folded = folded;
    this.render();
  }

  reveal(open) {
    this.revealed = open;
    this.render();
  }

  /// The page's captions in the chosen language.
  render() {
    const { problem, problemKind, solution } = this.texts;
    // A text that is there but empty is still no card: there is nothing to read.
    this.problem.hidden = !(typeof problem === 'string' && problem.trim() !== '');
    this.problemTitle.textContent = t(headings[problemKind] ?? headings.problem);
    this.problem.dataset.kind = problemKind === 'about' ? 'about' : 'problem';
    this.problemText.hidden = this.folded;
    this.fold.textContent = this.folded ? '+' : '−';
    this.fold.title = t(this.folded ? 'Show' : 'Hide');
    this.fold.setAttribute('aria-label', this.fold.title);
    this.fold.setAttribute('aria-expanded', String(!this.folded));
    this.solution.hidden = !(typeof solution === 'string' && solution.trim() !== '');
    this.solutionTitle.textContent = t('Solution');
    this.solutionText.hidden = !this.revealed;
    this.toggle.textContent = t(this.revealed ? 'Hide Solution' : 'Show Solution');
    this.toggle.setAttribute('aria-expanded', String(this.revealed));
  }
}
