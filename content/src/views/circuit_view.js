// The circuits laboratory in the page: the circuit drawn over the scene, the palette's "Circuit"
// group that draws parts from one point to another, a click that flips a switch (at the start
// an edit that undo takes back, during a run straight into the run), the picked part's card of
// settings and readings, and Delete. The pattern for a laboratory's view: its parts come from
// the description's `lab` member, its per-frame state from the engine's frame, its changes go
// through edit requests, and its picked object has a card of its own.

import { circuitParts, partAt, snapEnd } from '../canvas/circuit/circuit_geometry.js';
import { dotSpeed, drawCircuit } from '../canvas/circuit/circuit_drawing.js';
import { CircuitPartCard, circuitKinds, withParameter } from '../cards/circuit_part.js';
import { uniqueName } from '../edit/tools.js';
import { t } from '../i18n/translations.js';
import { h } from '../ui/dom.js';
import { shown } from '../ui/numbers.js';

// How near (px) the pointer must come to a part to pick it, or to an end for a new end to join it.
const pickReach = 9;
const joinReach = 14;
// A press that moves less than this many pixels is a click, not a drag.
const clickSlop = 5;

// A meter's display: three figures, as a school meter shows them ("1.00 A", "0.500 A").
const meterText = (value, unit) => {
  const v = Number.isFinite(value) ? value : 0;
  return `${shown(Math.abs(v) >= 1000 ? v.toFixed(0) : v.toPrecision(3))} ${unit}`;
};

const typing = (target) =>
  target instanceof HTMLElement &&
  (target.isContentEditable || ['INPUT', 'SELECT', 'TEXTAREA'].includes(target.tagName));

export class CircuitView {
  /// `palette`: the toolbar group of the editor's tools; `canvasView`: the canvas and its
  /// camera; `editor`: the editor, whose select tool picks parts too; `selectBody(body)`: shows
  /// body `body` as the one selected everywhere (a part picked takes the selection: -1).
  constructor(app, { palette, canvasView, editor, selectBody }) {
    this.app = app;
    this.engine = app.engine;
    this.canvas = canvasView.canvas;
    this.camera = canvasView.camera;
    this.editor = editor;
    this.selectBody = selectBody;
    this.parts = [];
    this.frame = null;
    // The chosen circuit tool: a kind's add name ("Bulb"), or null while an editor tool is.
    this.tool = null;
    // The gesture under way: { kind: 'draw' | 'pick', pointerId, from, to, px, py, moved, part }.
    this.gesture = null;
    this.selected = -1;
    // How far (m) each part's current dots have moved, and when they last moved.
    this.phases = [];
    this.movedAt = null;

    this.buttons = new Map();
    this.caption = h('span', { class: 'palette-caption' });
    for (const kind of circuitKinds) {
      this.buttons.set(
        kind.name,
        h('button', {
          type: 'button',
          class: 'tool',
          dataset: { circuit: kind.name },
          'aria-pressed': 'false',
          onclick: () => this.choose(kind.name),
        }),
      );
    }
    this.group = h('span', { class: 'palette-group', role: 'group' }, this.caption, [...this.buttons.values()]);
    palette.append(this.group);
    // Another tool of the palette chosen (the editor's or another laboratory's) drops the circuit's.
    palette.addEventListener('click', (e) => {
      if (e.target instanceof Element && e.target.closest('button.tool') && !e.target.closest('[data-circuit]'))
        this.drop();
    });

    this.card = new CircuitPartCard(this.engine, {
      edit: (request) => app.edit(request),
      pick: (part) => this.pick(part),
      flip: (part) => this.flip(part),
    });
    this.elements = [this.card.element];

    // The camera's press and click go to the circuit first: a press it does not take goes on to
    // the editor, a click on no part to the canvas's picking of bodies.
    const editorPress = this.camera.onpress;
    this.camera.onpress = (point, e) => this.press(point, e) || Boolean(editorPress?.(point, e));
    const editorPinch = this.camera.onpinch;
    this.camera.onpinch = () => {
      this.cancel();
      editorPinch?.();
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

  /// Chooses the circuit tool that adds `name` ("Battery", …): the editor's tools step aside.
  choose(name) {
    this.drop();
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

  // No circuit tool is chosen any more (the editor's chosen tool stays as it is).
  drop() {
    this.cancel();
    this.tool = null;
    for (const button of this.buttons.values()) {
      button.classList.remove('active');
      button.setAttribute('aria-pressed', 'false');
    }
  }

  // Pixels as metres at the present zoom.
  metres(px) {
    return px / this.camera.scale;
  }

  snap(point) {
    const [x, y] = snapEnd(point, this.parts, this.metres(joinReach));
    return { x, y };
  }

  // A press on the canvas: answers whether the circuit takes it.
  press(point, e) {
    const [px, py] = this.camera.local(e);
    if (this.tool) {
      if (!this.app.canEdit) {
        this.app.status(t('Go back to the start to change the scene.'));
        return true;
      }
      const from = this.snap(point);
      this.gesture = { kind: 'draw', pointerId: e.pointerId, from, to: from, px, py, moved: false };
      return true;
    }
    if (this.editor.tool !== 'select') return false;
    const part = partAt(this.parts, point, this.metres(pickReach));
    if (part < 0) return false;
    this.gesture = { kind: 'pick', pointerId: e.pointerId, from: point, to: point, px, py, moved: false, part };
    return true;
  }

  drag(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    const [px, py] = this.camera.local(e);
    if (Math.hypot(px - g.px, py - g.py) >= clickSlop) g.moved = true;
    const point = this.camera.toWorld(px, py);
    g.to = g.kind === 'draw' ? this.snap(point) : point;
    this.app.redraw();
  }

  release(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    this.gesture = null;
    if (g.kind === 'draw') {
      const to = this.snap(this.camera.toWorld(...this.camera.local(e)));
      this.add(g.from, to);
    } else if (!g.moved) {
      this.click(g.part);
    }
    this.app.redraw();
  }

  cancel() {
    if (!this.gesture) return false;
    this.gesture = null;
    this.app.redraw();
    return true;
  }

  // Shows a refusal, translated; answers whether the edit was made.
  made(answer) {
    if (answer.ok) this.app.status('');
    else this.app.showError(answer.message);
    return answer.ok;
  }

  add(from, to) {
    if (from.x === to.x && from.y === to.y) {
      this.app.status(t('Drag from one end of the part to the other.'));
      return;
    }
    const kind = this.tool;
    const request = { addCircuit: { kind, a: [from.x, from.y], b: [to.x, to.y] } };
    if (!this.made(this.app.edit(request))) return;
    const index = this.parts.length - 1;
    // The engine names a new part after its kind; the page names it in the page's language and
    // apart from every other part and body ("Bulb", "Bulb 2"), as formulas read parts by name.
    const others = [...(this.app.description.bodies ?? []), ...this.parts.slice(0, index)];
    const name = uniqueName(t(kind), others);
    const record = this.app.scene?.circuit?.[index];
    if (record && record.name !== name) {
      const object = JSON.stringify(withParameter(record, 'name', name));
      this.app.edit({ replaceObject: { kind: 'circuit', index, object } }, { amend: true });
    }
    this.pick(index);
  }

  // A click on part `part`: a switch flips, and the part is picked.
  click(part) {
    if (this.parts[part]?.kind === 'switchPart') this.flip(part);
    this.pick(part);
  }

  /// Flips switch `part`. At the start this is an edit of the scene (undo flips it back);
  /// during a run, or while a recorded frame is shown, the run goes on from where it is with the
  /// switch flipped.
  flip(part) {
    const record = this.app.scene?.circuit?.[part];
    if (this.app.canEdit && record) {
      const closed = record.kind?.switchPart?.closed !== false;
      const object = JSON.stringify(withParameter(record, 'closed', !closed));
      // A refusal leaves the switch as it was, and the card shows it so.
      if (!this.made(this.app.edit({ replaceObject: { kind: 'circuit', index: part, object } }))) this.showCard();
      return;
    }
    if (!this.engine.toggleSwitch(part)) {
      this.showCard();
      return;
    }
    // The engine flipped the switch in its document: the page's copies follow.
    this.app.scene = this.engine.sceneDocument();
    const shown = this.app.description?.lab?.circuit?.[part];
    if (shown) shown.closed = !(shown.closed !== false);
    this.parts = circuitParts(this.app.description);
    this.showCard();
  }

  /// Picks part `part` (-1 for none): its card shows; the bodies' selection is dropped.
  pick(part) {
    this.selected = part >= 0 && part < this.parts.length ? part : -1;
    if (this.selected >= 0) this.selectBody(-1);
    this.showCard();
    this.app.redraw();
  }

  showCard() {
    this.card.show(this.app.description, this.selected, this.app.scene?.circuit?.[this.selected], this.app.canEdit);
  }

  removeSelected() {
    const part = this.selected;
    if (part < 0) return false;
    if (!this.app.canEdit) {
      this.app.status(t('Go back to the start to change the scene.'));
      return true;
    }
    if (this.made(this.app.edit({ removeObject: { kind: 'circuit', index: part } }))) this.pick(-1);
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
    this.parts = circuitParts(description);
    if (fresh || this.selected >= this.parts.length) this.selected = -1;
    this.phases = [];
    if (fresh) this.frameCircuit(description);
    this.showCard();
  }

  // A scene opened without a stored view and without moving bodies shows its whole circuit.
  frameCircuit(description) {
    if (description.center || (description.bodies ?? []).some((b) => !b.fixed)) return;
    const ends = this.parts.filter((p) => p.drawable).flatMap((p) => [p.a, p.b]);
    if (!ends.length) return;
    const xs = ends.map((e) => e[0]);
    const ys = ends.map((e) => e[1]);
    const margin = 0.5;
    this.camera.fit({
      x0: Math.min(...xs) - margin,
      x1: Math.max(...xs) + margin,
      y0: Math.min(...ys) - margin,
      y1: Math.max(...ys) + margin,
    });
  }

  edited(description) {
    this.parts = circuitParts(description);
    if (this.selected >= this.parts.length) this.selected = -1;
    this.showCard();
  }

  restarted() {
    this.parts = circuitParts(this.app.description);
    this.phases = [];
    this.showCard();
  }

  runChanged() {
    this.movedAt = null;
    this.card.inspect(this.app.canEdit);
  }

  update() {
    this.frame = this.parts.length ? this.engine.circuitFrame() : null;
    this.moveDots();
    this.draw();
    this.card.update();
  }

  // The current's dots move on while the run goes, each part's at the speed its current gives.
  moveDots() {
    const now = performance.now();
    const running = this.app.loop.running && this.app.loop.reviewTime === null;
    const seconds = running && this.movedAt !== null ? Math.min((now - this.movedAt) / 1000, 0.1) : 0;
    this.movedAt = running ? now : null;
    if (!this.frame || !(seconds > 0)) return;
    this.parts.forEach((part, i) => {
      const current = this.frame.current[i] ?? 0;
      this.phases[i] = (this.phases[i] ?? 0) + Math.sign(current) * dotSpeed(current) * seconds;
    });
  }

  draw() {
    const g = this.canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    drawCircuit(g, this.camera, this.parts, this.frame, ratio, {
      selected: this.selected,
      phases: this.phases,
      texts: {
        shortCircuit: t('Short circuit! A current of more than 100 A flows.'),
        overloaded: t('An LED carries more than 30 mA: it would burn out.'),
      },
      format: meterText,
    });
    this.drawGesture(g, ratio);
  }

  // The part being drawn, faint, between its snapped ends, with both ends marked.
  drawGesture(g, ratio) {
    const gesture = this.gesture;
    if (gesture?.kind !== 'draw') return;
    const key = circuitKinds.find((kind) => kind.name === this.tool)?.key ?? 'wire';
    const a = [gesture.from.x, gesture.from.y];
    const b = [gesture.to.x, gesture.to.y];
    g.save();
    g.globalAlpha = 0.55;
    drawCircuit(g, this.camera, [{ kind: key, a, b, drawable: true, closed: true }], null, ratio, {});
    g.restore();
    g.save();
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    g.fillStyle = 'rgba(30, 90, 200, 0.9)';
    for (const [x, y] of [a, b]) {
      g.beginPath();
      g.arc(this.camera.sx(x), this.camera.sy(y), 5, 0, 2 * Math.PI);
      g.fill();
    }
    g.restore();
  }

  render() {
    this.caption.textContent = t('Circuit');
    this.group.setAttribute('aria-label', t('Circuit'));
    for (const [name, button] of this.buttons) {
      button.textContent = t(name);
      button.title = t('%@: drag from one end to the other', t(name));
    }
    this.showCard();
  }
}
