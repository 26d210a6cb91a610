// What lets a student follow the laboratory without a mouse or without seeing the canvas: a
// name and a spoken run state for the scene, the library dialog keeping the keyboard inside it
// and handing it back, and the help in the page's language. The names of each card's own
// controls are given where the card builds them.

import { currentLanguage, onLanguage, t } from '../i18n/translations.js';
import { h } from './dom.js';
import { formatNumber } from './numbers.js';

const timeText = (seconds) =>
  formatNumber(Number.isFinite(seconds) ? seconds : 0, { numberFormat: 'Decimal Places', digits: 2 });

const focusable = 'button, a[href], input, select, textarea, [tabindex]';

/// The elements inside `root` that Tab stops at, in document order: shown, enabled, not taken
/// out of the order with a negative tabindex.
export function tabStops(root) {
  return [...root.querySelectorAll(focusable)].filter(
    (el) => !el.disabled && el.tabIndex >= 0 && el.getClientRects().length > 0,
  );
}

/// Keeps Tab and Shift+Tab going round inside `dialog` while it is open, and gives the focus
/// back to `opener` when it closes: an entry chosen closes it too, and the keyboard would
/// otherwise start again from the top of the page.
export function holdFocus(dialog, opener) {
  dialog.addEventListener('keydown', (e) => {
    if (e.key !== 'Tab' || !dialog.open) return;
    const stops = tabStops(dialog);
    if (stops.length === 0) return;
    const first = stops[0];
    const last = stops[stops.length - 1];
    const at = document.activeElement;
    if (e.shiftKey && (at === first || !dialog.contains(at))) {
      e.preventDefault();
      last.focus();
    } else if (!e.shiftKey && (at === last || !dialog.contains(at))) {
      e.preventDefault();
      first.focus();
    }
  });
  dialog.addEventListener('close', () => {
    if (!opener.hidden && !opener.disabled) opener.focus();
  });
}

export class Accessibility {
  /// `canvas`: the scene; `review`: the review slider; `language`: the language button; `help`:
  /// the toolbar's help link.
  constructor({ canvas, review, language, help }) {
    this.canvas = canvas;
    this.review = review;
    this.language = language;
    this.help = help;
    this.title = '';
    this.running = false;
    this.timer = null;
    // Said when it changes, never every frame: the run state and the time it changed at.
    this.live = h('p', { id: 'run-announcer', class: 'visually-hidden', 'aria-live': 'polite', 'aria-atomic': 'true' });
    this.keys = h('p', { id: 'scene-keys', class: 'visually-hidden' });
    canvas.after(this.live, this.keys);
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-describedby', this.keys.id);
    // The scene takes the focus so that Space, → and Home work there; on a focused button Space
    // presses the button instead.
    canvas.tabIndex = 0;
    const reviewText = () => review.setAttribute('aria-valuetext', `t = ${timeText(Number(review.value))} s`);
    review.addEventListener('input', reviewText);
    review.addEventListener('focus', reviewText);
    onLanguage(() => this.render());
    this.render();
  }

  /// The title of the scene now open, as the toolbar shows it.
  sceneTitle(title) {
    this.title = title;
    this.render();
  }

  /// The run started or paused (from any cause: Run, a key, a control, the stop condition).
  runState(running, seconds) {
    if (running === this.running) return;
    this.running = running;
    this.say(running ? t('Running from t = %@ s.', timeText(seconds)) : t('Paused at t = %@ s.', timeText(seconds)));
  }

  /// Back to Start.
  reset() {
    this.running = false;
    this.say(t('Back at the start: t = 0 s.'));
  }

  // The region is emptied first and filled a moment later, so that the same words twice (two
  // pauses at the same time) are said twice; of several changes at once only the last is said.
  say(text) {
    clearTimeout(this.timer);
    this.live.textContent = '';
    this.timer = setTimeout(() => {
      this.live.textContent = text;
    }, 100);
  }

  render() {
    this.canvas.setAttribute('aria-label', this.title ? t('Laboratory scene: %@', this.title) : t('Laboratory scene'));
    this.keys.textContent = [
      t('Space runs or pauses the scene, → moves it one step, Home or R brings it back to the start.'),
      t('+ and − zoom in and out; Shift with an arrow key moves the view.'),
    ].join(' ');
    // The button names the other language, in that language.
    this.language.lang = currentLanguage() === 'el' ? 'en' : 'el';
    this.help.setAttribute('href', currentLanguage() === 'en' ? 'help-en' : 'help');
  }
}
