// The toolbar and the strip under the canvas: the scene's title, the file buttons, Run, Step,
// Back to Start and the speed, the clock, and the review slider over the recorded run. Also the
// static captions of the page, translated in place.

import { speeds } from '../run/run_loop.js';
import { chooseFile, saveFile } from '../files/shell.js';
import { unwrapDocument } from '../files/document.js';
import { currentLanguage, setLanguage, t } from '../i18n/translations.js';
import { byId, fill, h } from '../ui/dom.js';
import { clockText } from '../ui/numbers.js';
import { setCaption, withIcon } from '../ui/icons.js';

const speedText = (s) => (s >= 1 ? `${s}×` : `1/${Math.round(1 / s)}×`);

/// Static captions carry their English text as data-caption and are translated in place; a
/// control with data-icon shows that icon before its words.
export function translateCaptions() {
  for (const el of document.querySelectorAll('[data-icon]')) {
    if (!el.querySelector(':scope > svg.icon')) withIcon(el, el.dataset.icon);
  }
  for (const el of document.querySelectorAll('[data-caption]')) setCaption(el, t(el.dataset.caption));
  for (const el of document.querySelectorAll('[data-title]')) el.title = t(el.dataset.title);
  // The speed keeps its name where a narrow toolbar hides the word beside it.
  byId('speed')?.setAttribute('aria-label', t('Speed'));
}

export class ToolbarView {
  /// `access`: the page's accessibility helper (title, run state and review said aloud);
  /// `mayDiscard()`: promises whether the open scene's changes may be dropped.
  constructor(app, { access, mayDiscard }) {
    this.app = app;
    this.access = access;
    this.fallbackTitle = '';
    this.clock = byId('clock');
    this.review = byId('review');
    this.run = byId('run');
    this.speed = byId('speed');
    this.language = byId('language');
    const loop = app.loop;
    // Why the run stopped, in words under the run buttons; the stop condition's formula only
    // when asked for.
    this.reasonText = h('span', { class: 'stop-words' });
    this.formula = h('code', { class: 'stop-formula', hidden: true });
    this.formulaButton = h('button', {
      type: 'button',
      class: 'small',
      onclick: () => {
        this.formula.hidden = !this.formula.hidden;
        this.showReason();
      },
    });
    this.reason = h(
      'p',
      { id: 'stop-reason', class: 'stop-reason', role: 'status', hidden: true },
      this.reasonText,
      ' ',
      this.formulaButton,
      ' ',
      this.formula,
    );
    this.stoppedAt = null;
    document.querySelector('.stage')?.prepend(this.reason);

    this.run.addEventListener('click', () => app.play());
    byId('step').addEventListener('click', () => loop.step());
    byId('reset').addEventListener('click', () => app.restart());
    fill(
      this.speed,
      speeds.map((s) => h('option', { value: String(s) }, speedText(s))),
    );
    this.speed.value = String(loop.speed);
    this.speed.addEventListener('change', () => loop.setSpeed(Number(this.speed.value)));
    this.review.addEventListener('input', () => loop.review(Number(this.review.value)));
    byId('live').addEventListener('click', () => {
      loop.endReview();
      app.redraw();
    });

    byId('new').addEventListener('click', async () => {
      if (await mayDiscard()) app.newScene();
    });
    byId('open').addEventListener('click', () =>
      app.attempt(async () => {
        if (!(await mayDiscard())) return;
        const file = await chooseFile(['psim']);
        if (file) app.openText(file.name, file.text, unwrapDocument(file.text));
      }),
    );
    byId('save').addEventListener('click', () =>
      app.attempt(async () => {
        const text = app.documentText();
        if (text === null) {
          app.status(t('The scene cannot be saved: it holds a value that is not finite.'));
          return;
        }
        if (await saveFile(`${this.fileTitle('scene')}.psim`, text, 'application/json')) {
          app.markSaved();
          app.status(t('Saved.'));
        }
      }),
    );
    const canvas = byId('scene');
    byId('png').addEventListener('click', () => {
      // The scene at twice its pixels, with the meters and sliders drawn where they stand.
      const picture = app.renderer?.picture(2) ?? canvas;
      if (picture !== canvas) drawInstruments(picture, byId('instruments'), 2);
      picture.toBlob((blob) => {
        if (!blob) return;
        app.attempt(async () =>
          saveFile(`${this.fileTitle('scene')}.png`, new Uint8Array(await blob.arrayBuffer()), 'image/png'),
        );
      }, 'image/png');
    });
    this.language.addEventListener('click', () => setLanguage(currentLanguage() === 'el' ? 'en' : 'el'));

    for (const id of ['run', 'step', 'reset', 'open', 'save', 'new', 'png']) byId(id).disabled = false;
    this.run.disabled = !app.engine.canRun;
    byId('step').disabled = !app.engine.canRun;
    this.render();
  }

  // The open scene's title as a file name.
  fileTitle(fallback) {
    return this.app.scene?.metadata?.title || fallback;
  }

  setScene() {
    this.fallbackTitle = '';
    this.showTitle();
    this.showReason(null);
  }

  titled(name) {
    this.fallbackTitle = name;
    this.showTitle();
  }

  showTitle() {
    const app = this.app;
    let title = app.scene?.metadata?.title || app.description?.title || this.fallbackTitle || 'Untitled Scene';
    // The engine's own titles of a fresh scene are shown in the page's language; a title the
    // user gave stays as written.
    if (title === 'New Scene' || title === 'Untitled Scene') title = t(title);
    document.querySelector('.library-name').textContent = title;
    document.title = `${title} · Vortana`;
    this.access.sceneTitle(title);
  }

  runChanged(loop) {
    this.run.dataset.caption = loop.running ? 'Pause' : 'Run';
    withIcon(this.run, loop.running ? 'pause' : 'run');
    setCaption(this.run, t(this.run.dataset.caption));
    this.run.classList.toggle('active', loop.running);
    byId('live').hidden = loop.reviewTime === null;
    this.speed.value = String(loop.speed);
    this.access.runState(loop.running, this.app.state?.t);
    if (loop.running) this.showReason(null);
  }

  restarted() {
    this.access.reset();
    this.showReason(null);
  }

  stopped() {
    this.formula.hidden = true;
    this.showReason(this.app.state?.t);
  }

  /// Says why the run stopped at `time` (null: it has not, and the line goes).
  showReason(time = this.stoppedAt) {
    this.stoppedAt = Number.isFinite(time) ? time : null;
    this.reason.hidden = this.stoppedAt === null;
    if (this.stoppedAt === null) return;
    const d = this.app.description ?? {};
    const condition = d.world?.stopCondition;
    const at = clockText(this.stoppedAt);
    this.reasonText.textContent = condition
      ? t('Stopped at %@: the scene ends here.', at)
      : t('Stopped at %@: the run reached its end.', at);
    // The scene's own guide says what it shows, and so why it ends where it does.
    this.reason.title = typeof d.description === 'string' ? d.description : '';
    this.formulaButton.hidden = !condition;
    this.formulaButton.textContent = this.formula.hidden ? t('Show the condition') : t('Hide the condition');
    this.formula.textContent = condition ?? '';
  }

  update({ state, reviewTime, liveTime }) {
    const time = state.t;
    this.clock.textContent = clockText(time);
    const review = this.review;
    review.max = String(Math.max(liveTime, 0));
    review.step = 'any';
    if (reviewTime === null) review.value = review.max;
    review.disabled = !(liveTime > 0) || !this.app.engine.canReview;
  }

  render() {
    document.documentElement.lang = currentLanguage();
    translateCaptions();
    this.language.textContent = currentLanguage() === 'el' ? 'English' : 'Ελληνικά';
    this.showTitle();
    this.runChanged(this.app.loop);
    this.showReason();
  }
}

/// Draws the instrument boxes of `layer` (meters and sliders over the canvas) onto `picture`,
/// a picture of the canvas at `ratio` pixels per CSS pixel: each box where it stands, with its
/// texts and a slider's track.
export function drawInstruments(picture, layer, ratio) {
  const g = picture.getContext('2d');
  const origin = layer.getBoundingClientRect();
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  g.textBaseline = 'top';
  for (const node of layer.querySelectorAll('.instrument')) {
    const box = node.getBoundingClientRect();
    if (node.hidden || box.width === 0) continue;
    const [x, y] = [box.left - origin.left, box.top - origin.top];
    const style = getComputedStyle(node);
    g.fillStyle =
      style.backgroundColor && style.backgroundColor !== 'rgba(0, 0, 0, 0)' ? style.backgroundColor : '#ffffff';
    g.fillRect(x, y, box.width, box.height);
    g.strokeStyle = '#9aa4ae';
    g.lineWidth = 1;
    g.strokeRect(x + 0.5, y + 0.5, box.width - 1, box.height - 1);
    g.fillStyle = style.color || '#1f2328';
    g.font = `${style.fontSize || '13px'} "DejaVu Sans", sans-serif`;
    const lineHeight = parseFloat(style.fontSize) * 1.25 || 16;
    const slider = node.querySelector('input[type="range"]');
    const lines = node.innerText
      .split('\n')
      .map((line) => line.trim())
      .filter(Boolean);
    // Each text wrapped to the box's width, as the page wraps it.
    const room = box.width - 12;
    const wrapped = lines.flatMap((line) => {
      const out = [];
      for (const word of line.split(/\s+/)) {
        const last = out[out.length - 1];
        if (last !== undefined && g.measureText(last + ' ' + word).width <= room)
          out[out.length - 1] = last + ' ' + word;
        else out.push(word);
      }
      return out;
    });
    wrapped.forEach((line, k) => g.fillText(line, x + 6, y + 5 + k * lineHeight, room));
    if (slider) {
      const track = slider.getBoundingClientRect();
      const [tx, ty] = [track.left - origin.left, track.top - origin.top + track.height / 2];
      const span = Number(slider.max) - Number(slider.min);
      const at = span > 0 ? (Number(slider.value) - Number(slider.min)) / span : 0;
      g.strokeStyle = '#c4cad1';
      g.lineWidth = 4;
      g.beginPath();
      g.moveTo(tx, ty);
      g.lineTo(tx + track.width, ty);
      g.stroke();
      g.strokeStyle = '#1565c0';
      g.beginPath();
      g.moveTo(tx, ty);
      g.lineTo(tx + track.width * at, ty);
      g.stroke();
      g.fillStyle = '#1565c0';
      g.beginPath();
      g.arc(tx + track.width * at, ty, 6, 0, 2 * Math.PI);
      g.fill();
    }
  }
  g.setTransform(1, 0, 0, 1, 0, 0);
}
