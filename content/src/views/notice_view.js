// A line over the canvas for what the user should know at once: the greeting of the start
// screen (the library and the drawing tools), and after the language changed, the offer to open
// a library scene again in the new language, or plainly that a scene of the user's own keeps
// the texts it was written with.

import { t } from '../i18n/translations.js';
import { h } from '../ui/dom.js';

export class NoticeView {
  /// `mayDiscard()`: promises whether the open scene's changes may be dropped; `library`: the
  /// toolbar's Library button.
  constructor(app, { mayDiscard, library }) {
    this.app = app;
    this.mayDiscard = mayDiscard;
    this.library = library;
    this.kind = null; // 'welcome', 'library' or 'own'
    this.words = h('span', { class: 'notice-words' });
    this.action = h('button', { type: 'button', class: 'small notice-action', onclick: () => this.act() });
    this.close = h('button', { type: 'button', class: 'small notice-close', onclick: () => this.show(null) }, '×');
    this.element = h(
      'p',
      { id: 'notice', class: 'notice', role: 'status', hidden: true },
      this.words,
      ' ',
      this.action,
      ' ',
      this.close,
    );
    document.querySelector('.stage')?.prepend(this.element);
    this.started = false;
  }

  show(kind) {
    this.kind = kind;
    this.element.hidden = !kind;
    this.element.dataset.kind = kind ?? '';
    if (!kind) return;
    const entry = this.app.entry;
    if (kind === 'welcome') {
      this.words.textContent = t(
        'Welcome! Open an experiment from the Library, or build your own scene with the tools on the left: choose a body and click on the grid.',
      );
      this.action.textContent = t('Open the Library');
    } else if (kind === 'library') {
      this.words.textContent = t('This library scene still has the texts of the other language.');
      this.action.textContent = t('Open it again in this language');
    } else {
      this.words.textContent = t(
        'The names and texts of this scene stay as they were written: only the page’s own words changed language.',
      );
    }
    this.action.hidden = kind === 'own' || (kind === 'library' && !entry);
    this.close.title = t('Close');
    this.close.setAttribute('aria-label', t('Close the notice'));
  }

  async act() {
    if (this.kind === 'welcome') {
      this.show(null);
      this.library.click();
      return;
    }
    const entry = this.app.entry;
    if (this.kind !== 'library' || !entry) return;
    if (!(await this.mayDiscard())) return;
    this.show(null);
    this.app.openEntry(entry.kind, entry.index);
  }

  setScene(scene, { fresh }) {
    if (!fresh) return;
    // The page's first scene: an empty one greets a new user; any other scene ends the greeting.
    const empty = (scene.description.bodies?.length ?? 0) === 0 && !this.app.entry;
    if (!this.started) {
      this.started = true;
      this.show(empty ? 'welcome' : null);
    } else this.show(null);
  }

  edited() {
    if (this.kind === 'welcome') this.show(null);
  }

  render() {
    if (!this.started) return;
    const d = this.app.description;
    const hasContent = (d?.bodies?.length ?? 0) > 0 || Boolean(this.app.scene?.metadata?.title);
    if (this.kind === 'welcome') this.show('welcome');
    else if (this.app.entry) this.show('library');
    else this.show(hasContent ? 'own' : null);
  }
}
