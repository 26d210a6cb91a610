// The optics laboratory in the page: the light and the bench's pieces drawn over the scene, the
// palette's "Optics" group that adds a piece where the canvas is clicked, the picked piece's card,
// and Delete. A piece dragged (or turned by its handle) shows the light live through
// lab_trace_optics while nothing is stored; the drop is one replaceObject edit. A click on a
// surface shows the normal there and the angles of incidence and of refraction or reflection;
// lenses and curved mirrors mark the image their rays form.

import {
  anglesAt,
  edgeNear,
  edgesOf,
  elementAt,
  imageOf,
  isSource,
  kindOf,
  movedElement,
  opticsElements,
} from '../canvas/optics/optics_geometry.js';
import {
  drawAngles,
  drawElements,
  drawImage,
  drawLight,
  drawTurnHandle,
  turnHandle,
} from '../canvas/optics/optics_drawing.js';
import { OpticalElementCard, opticsKinds } from '../cards/optical_element.js';
import { uniqueName } from '../edit/tools.js';
import { t } from '../i18n/translations.js';
import { h } from '../ui/dom.js';
import { shown } from '../ui/numbers.js';

// How near (px) the pointer must come to a piece, or to the turning handle, to take it.
const pickReach = 10;
const handleReach = 9;
// A press that moves less than this many pixels is a click, not a drag.
const clickSlop = 5;

const typing = (target) =>
  target instanceof HTMLElement &&
  (target.isContentEditable || ['INPUT', 'SELECT', 'TEXTAREA'].includes(target.tagName));

const degreesText = (value) => `${shown(value.toFixed(1))}°`;

export class OpticsView {
  /// `palette`: the toolbar group of the editor's tools; `canvasView`: the canvas and its
  /// camera; `editor`: the editor, whose select tool picks pieces too; `selectBody(body)`: shows
  /// body `body` as the one selected everywhere (a piece picked takes the selection: -1).
  constructor(app, { palette, canvasView, editor, selectBody }) {
    this.app = app;
    this.engine = app.engine;
    this.canvas = canvasView.canvas;
    this.camera = canvasView.camera;
    this.editor = editor;
    this.selectBody = selectBody;
    // The bench's pieces as the description gives them.
    this.pieces = [];
    // The light drawn last: the shown frame's, or the dragged pieces' while a drag goes on.
    this.light = null;
    // The chosen optics tool: a kind's add name ("Prism"), or null while an editor tool is.
    this.tool = null;
    // The gesture under way: { kind: 'move' | 'turn', pointerId, index, from, px, py, moved, record, shown }.
    this.gesture = null;
    this.selected = -1;
    // The edge of the picked piece whose angles are shown, or -1.
    this.surface = -1;

    this.buttons = new Map();
    this.caption = h('span', { class: 'palette-caption' });
    for (const kind of opticsKinds) {
      this.buttons.set(
        kind.name,
        h('button', {
          type: 'button',
          class: 'tool',
          dataset: { optics: kind.name },
          'aria-pressed': 'false',
          onclick: () => this.choose(kind.name),
        }),
      );
    }
    this.group = h('span', { class: 'palette-group', role: 'group' }, this.caption, [...this.buttons.values()]);
    palette.append(this.group);
    palette.addEventListener('click', (e) => {
      if (e.target instanceof Element && e.target.closest('[data-tool], [data-circuit]')) this.drop();
    });

    this.card = new OpticalElementCard({
      engine: app.engine,
      edit: (request) => app.edit(request),
      pick: (index) => this.pick(index),
    });
    this.elements = [this.card.element];

    const before = this.camera.onpress;
    this.camera.onpress = (point, e) => this.press(point, e) || Boolean(before?.(point, e));
    const beforePinch = this.camera.onpinch;
    this.camera.onpinch = () => {
      this.cancel();
      beforePinch?.();
    };
    const canvasClick = this.camera.onclick;
    this.camera.onclick = (point) => {
      if (this.selected >= 0) this.pick(-1);
      canvasClick?.(point);
    };
    this.canvas.addEventListener('pointermove', (e) => this.drag(e));
    this.canvas.addEventListener('pointerup', (e) => this.release(e));
    this.canvas.addEventListener('pointercancel', (e) => {
      if (e.pointerId === this.gesture?.pointerId) this.cancel();
    });
    document.addEventListener('keydown', (e) => this.key(e));
    this.render();
  }

  /// Chooses the tool that adds `name` ("Laser", …): the editor's tools step aside.
  choose(name) {
    this.drop();
    this.app.circuit?.drop?.();
    this.editor.choose('select');
    for (const button of this.editor.buttons.values()) {
      button.classList.remove('active');
      button.setAttribute('aria-pressed', 'false');
    }
    this.tool = name;
    this.buttons.get(name)?.classList.add('active');
    this.buttons.get(name)?.setAttribute('aria-pressed', 'true');
    this.canvas.classList.add('drawing');
  }

  drop() {
    this.cancel();
    this.tool = null;
    for (const button of this.buttons.values()) {
      button.classList.remove('active');
      button.setAttribute('aria-pressed', 'false');
    }
  }

  metres(px) {
    return px / this.camera.scale;
  }

  // The document's records, which edits replace (the description's copies are the same).
  record(index) {
    return this.app.scene?.optics?.[index] ?? this.pieces[index];
  }

  // A press on the canvas: answers whether the optics bench takes it.
  press(point, e) {
    const [px, py] = this.camera.local(e);
    if (this.tool) {
      this.add(point);
      return true;
    }
    if (this.editor.tool !== 'select') return false;
    let index = -1;
    let kind = 'move';
    const chosen = this.pieces[this.selected];
    if (chosen) {
      const [hx, hy] = turnHandle(this.camera, chosen);
      if (Math.hypot(this.camera.sx(hx) - px, this.camera.sy(hy) - py) <= handleReach) {
        index = this.selected;
        kind = 'turn';
      }
    }
    if (index < 0) index = elementAt(this.pieces, point, this.metres(pickReach));
    if (index < 0) return false;
    const record = this.record(index);
    this.gesture = { kind, pointerId: e.pointerId, index, from: point, px, py, moved: false, record, shown: record };
    return true;
  }

  drag(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    const [px, py] = this.camera.local(e);
    if (Math.hypot(px - g.px, py - g.py) >= clickSlop) g.moved = true;
    if (!g.moved) return;
    if (!this.app.canEdit) {
      this.app.status(t('Go back to the start to change the scene.'));
      return;
    }
    const point = this.camera.toWorld(px, py);
    if (g.kind === 'turn') {
      const c = g.record.center;
      const turn = Math.atan2(point.y - c.y, point.x - c.x) - Math.atan2(g.from.y - c.y, g.from.x - c.x);
      g.shown = movedElement(g.record, 0, 0, turn);
    } else {
      g.shown = movedElement(g.record, point.x - g.from.x, point.y - g.from.y);
    }
    // The light of the pieces as they would stand, nothing stored.
    const pieces = this.pieces.map((element, i) => (i === g.index ? g.shown : this.record(i)));
    g.light = this.engine.traceOptics(pieces);
    this.app.redraw();
  }

  release(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    this.gesture = null;
    if (!g.moved) {
      this.pick(g.index, g.from);
    } else if (this.app.canEdit && g.shown !== g.record) {
      const object = JSON.stringify(g.shown);
      this.made(this.app.edit({ replaceObject: { kind: 'optics', index: g.index, object } }));
      this.pick(g.index);
    }
    this.app.redraw();
  }

  cancel() {
    if (!this.gesture) return false;
    this.gesture = null;
    this.app.redraw();
    return true;
  }

  made(answer) {
    if (answer.ok) this.app.status('');
    else this.app.showError(answer.message);
    return answer.ok;
  }

  // Adds a piece of the chosen kind at `point`, named in the page's language apart from the
  // others ("Prism", "Prism 2").
  add(point) {
    const kind = opticsKinds.find((k) => k.name === this.tool);
    if (!kind) return;
    if (!this.made(this.app.edit({ addOptics: { kind: kind.name, at: [point.x, point.y] } }))) return;
    const index = (this.app.scene?.optics?.length ?? 1) - 1;
    const record = this.app.scene?.optics?.[index];
    const name = uniqueName(t(kind.shown), this.pieces.slice(0, index));
    if (record && record.name !== name) {
      const object = JSON.stringify({ ...record, name });
      this.app.edit({ replaceObject: { kind: 'optics', index, object } }, { amend: true });
    }
    this.pick(index);
  }

  /// Picks piece `index` (-1 for none): its card shows and, when `at` is given on one of its
  /// surfaces, the angles of the light there.
  pick(index, at = null) {
    this.selected = index >= 0 && index < this.pieces.length ? index : -1;
    const element = this.pieces[this.selected];
    this.surface = element && at && edgesOf(element).length && !isSource(element) ? edgeNear(element, at) : -1;
    // One thing is picked at a time, so that Delete takes away only what the user sees picked.
    if (this.selected >= 0) {
      this.selectBody(-1);
      if (this.app.circuit?.selected >= 0) this.app.circuit.pick(-1);
    }
    this.showCard();
    this.app.redraw();
  }

  showCard() {
    this.card.show(this.pieces, this.selected, this.record(this.selected), this.app.canEdit);
  }

  removeSelected() {
    if (this.selected < 0) return false;
    if (!this.app.canEdit) {
      this.app.status(t('Go back to the start to change the scene.'));
      return true;
    }
    if (this.made(this.app.edit({ removeObject: { kind: 'optics', index: this.selected } }))) this.pick(-1);
    return true;
  }

  key(e) {
    if (typing(e.target) || (e.target instanceof Element && e.target.closest('dialog'))) return;
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    if (e.key === 'Escape') {
      if (!this.cancel() && this.tool) {
        this.drop();
        this.editor.choose('select');
      }
    } else if ((e.key === 'Delete' || e.key === 'Backspace') && this.selected >= 0) {
      e.preventDefault();
      this.removeSelected();
    }
  }

  setScene({ description }, { fresh }) {
    this.pieces = opticsElements(description);
    if (fresh || this.selected >= this.pieces.length) {
      this.selected = -1;
      this.surface = -1;
    }
    this.gesture = null;
    this.showCard();
  }

  edited(description) {
    this.pieces = opticsElements(description);
    if (this.selected >= this.pieces.length) this.selected = -1;
    this.showCard();
  }

  restarted() {
    this.pieces = opticsElements(this.app.description);
    this.showCard();
  }

  runChanged() {
    this.card.inspect(this.app.canEdit);
  }

  // The light to draw: a drag's, else the shown frame's when bodies move it, else the scene's.
  currentLight() {
    if (this.gesture?.light) return this.gesture.light;
    const described = this.app.description?.lab?.optics;
    if (!described) return null;
    if (described.moving && !this.app.canEdit) return this.engine.opticsFrame() ?? described;
    return described;
  }

  update() {
    if (!this.pieces.length) {
      this.light = null;
      return;
    }
    this.light = this.currentLight();
    this.card.update(this.light);
    this.draw();
  }

  draw() {
    const g = this.canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    const pieces = this.gesture
      ? this.pieces.map((e, i) => (i === this.gesture.index ? this.gesture.shown : e))
      : this.pieces;
    drawLight(g, this.camera, this.light, ratio);
    drawElements(g, this.camera, pieces, { lit: this.light?.lit ?? [], selected: this.selected }, ratio);
    pieces.forEach((element, i) => {
      const kind = kindOf(element);
      if (kind === 'lens' || kind === 'curvedMirror' || (kind === 'planeMirror' && i === this.selected)) {
        const image = imageOf(element, this.light);
        if (image) drawImage(g, this.camera, image, t(image.real ? 'Real image' : 'Virtual image'), ratio);
      }
    });
    const chosen = pieces[this.selected];
    if (chosen) {
      if (this.surface >= 0) {
        drawAngles(
          g,
          this.camera,
          anglesAt(chosen, this.surface, this.light),
          {
            incidence: t('Incidence'),
            refraction: t('Refraction'),
            reflection: t('Reflection'),
            total: t('Total internal reflection'),
            degrees: degreesText,
          },
          ratio,
        );
      }
      if (this.app.canEdit) drawTurnHandle(g, this.camera, chosen, ratio);
    }
  }

  render() {
    this.caption.textContent = t('Optics');
    this.group.setAttribute('aria-label', t('Optics'));
    for (const kind of opticsKinds) {
      const button = this.buttons.get(kind.name);
      button.textContent = t(kind.shown);
      button.title = t('%@: click the bench where it goes', t(kind.shown));
    }
    this.showCard();
  }
}
