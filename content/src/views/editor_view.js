// The editor: the palette of tools over the canvas, the gestures that add, connect and move
// bodies at the start state, Delete, Esc, and undo and redo. Every change is one edit request
// through the application; a refusal is shown and changes nothing. During a run the select tool
// is the hand, which pulls a moving body where the pointer goes, and the kick tool gives a body
// a blow or a push, sized by the arrow dragged from it, at the start or during a run.

import { bodySpec, kickFor, measureEnd, pushDuration, tools, uniqueName } from '../edit/tools.js';
import { t } from '../i18n/translations.js';
import { fill, h } from '../ui/dom.js';
import { formatNumber } from '../ui/numbers.js';

// A press that moves less than this many pixels is a click, not a drag.
const clickSlop = 5;
// The most the hand pulls with, N for each kg of the body held: twenty times its weight.
const handForcePerKg = 200;

// Whether the canvas point (px, py) lies within clickSlop pixels of the segment from a to b.
function nearSegment(px, py, [ax, ay], [bx, by]) {
  const dx = bx - ax;
  const dy = by - ay;
  const span = dx * dx + dy * dy;
  const k = span > 0 ? Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / span)) : 0;
  return Math.hypot(px - (ax + k * dx), py - (ay + k * dy)) <= clickSlop;
}

const typing = (target) =>
  target instanceof HTMLElement &&
  (target.isContentEditable || ['INPUT', 'SELECT', 'TEXTAREA'].includes(target.tagName));

export class EditorView {
  /// `palette`: the toolbar group the tools go in; `canvasView`: the canvas and its camera;
  /// `select(body)`: shows body `body` as the one selected everywhere (-1 for none).
  constructor(app, { palette, canvasView, select }) {
    this.app = app;
    this.canvasView = canvasView;
    this.canvas = canvasView.canvas;
    this.camera = canvasView.camera;
    this.select = select;
    this.tool = 'select';
    // The gesture under way: { kind: 'move' | 'add' | 'connect' | 'hand' | 'kick', pointerId,
    // from, to, body }; the hand's also holds its grab point in the body's frame, lx and ly.
    this.gesture = null;
    // A protractor laid as far as its first arm: [vertex, a] as measureEnd gives them.
    this.openAngle = null;
    this.buttons = new Map();
    for (const tool of tools) {
      const button = h('button', {
        type: 'button',
        class: 'tool',
        dataset: { tool: tool.id },
        'aria-pressed': 'false',
        onclick: () => this.choose(tool.id),
      });
      this.buttons.set(tool.id, button);
    }
    this.undoButton = h('button', { type: 'button', id: 'undo', onclick: () => this.app.undo() });
    this.redoButton = h('button', { type: 'button', id: 'redo', onclick: () => this.app.redo() });
    // What the kick tool gives: a blow at once, or a steady push for pushDuration.
    this.kickMode = h('select', { id: 'kick-mode' }, h('option', { value: 'impulse' }), h('option', { value: 'push' }));
    // The last kick given, { body, mode, x, y, size } (N·s), for the page's tests.
    this.lastKick = null;
    fill(palette, [...this.buttons.values()], this.kickMode, this.undoButton, this.redoButton);
    this.palette = palette;
    palette.hidden = false;

    this.camera.onpress = (point, e) => this.press(point, e);
    this.camera.onpinch = () => this.cancel();
    this.canvas.addEventListener('pointermove', (e) => this.drag(e));
    this.canvas.addEventListener('pointerup', (e) => this.release(e));
    this.canvas.addEventListener('pointercancel', (e) => e.pointerId === this.gesture?.pointerId && this.cancel());
    document.addEventListener('keydown', (e) => this.key(e));
    this.render();
  }

  /// Chooses tool `id` ('select', 'ball', … as in tools): a gesture under way is dropped.
  choose(id) {
    this.cancel();
    this.tool = id;
    // A protractor's first arm waits for its second only while its tool stays chosen.
    this.openAngle = null;
    for (const [tool, button] of this.buttons) {
      button.classList.toggle('active', tool === id);
      button.setAttribute('aria-pressed', String(tool === id));
    }
    this.canvas.classList.toggle('drawing', id !== 'select');
  }

  /// The selected body (-1 for none).
  get selected() {
    return this.canvasView.selected;
  }

  get kind() {
    return tools.find((tool) => tool.id === this.tool)?.kind ?? 'select';
  }

  bodyAt(point) {
    return this.canvasView.renderer.bodyAt(this.app.description, this.app.engine.state(), point);
  }

  // Whether body `body` moves (the hand and kicks act only on those).
  moving(body) {
    const b = this.app.description.bodies?.[body];
    return Boolean(b) && !b.fixed;
  }

  // A press on the canvas: answers whether the editor takes it (the camera then does not pan).
  press(point, e) {
    const body = this.bodyAt(point);
    const kind = this.kind;
    const [px, py] = this.camera.local(e);
    // Rulers and protractors measure at any time, on the frame shown.
    if (kind === 'measure') {
      this.gesture = { kind: 'measure', pointerId: e.pointerId, from: point, to: point, px, py, moved: false, body };
      return true;
    }
    if (kind === 'kick') {
      if (this.app.loop.reviewTime !== null) return false;
      if (!this.moving(body)) {
        this.app.status(t('Drag an arrow from a moving body.'));
        return body >= 0;
      }
      this.gesture = { kind: 'kick', pointerId: e.pointerId, from: point, to: point, px, py, moved: false, body };
      return true;
    }
    // Outside the start state the canvas is a viewer: the select tool pans and picks as before,
    // and a press on a moving body takes it with the hand.
    if (!this.app.canEdit) {
      if (kind === 'select') return this.takeWithHand(body, point, e);
      this.app.status(t('Go back to the start to change the scene.'));
      return true;
    }
    if (kind === 'select' && body < 0) return false;
    if (kind === 'connection' && body < 0) return false;
    const gestureKind = kind === 'select' ? 'move' : kind === 'body' ? 'add' : 'connect';
    this.gesture = { kind: gestureKind, pointerId: e.pointerId, from: point, to: point, px, py, moved: false, body };
    return true;
  }

  // The hand takes body `body` where `point` (world, m) lies on it; false (the camera pans) when
  // there is no moving body there or a recorded frame is shown.
  takeWithHand(body, point, e) {
    if (!this.moving(body) || this.app.loop.reviewTime !== null) return false;
    const pose = this.app.engine.state().body(body);
    if (![pose.x, pose.y, pose.angle].every(Number.isFinite)) return false;
    const dx = point.x - pose.x;
    const dy = point.y - pose.y;
    const c = Math.cos(pose.angle);
    const s = Math.sin(pose.angle);
    const [px, py] = this.camera.local(e);
    this.gesture = {
      kind: 'hand',
      pointerId: e.pointerId,
      from: point,
      to: point,
      px,
      py,
      moved: false,
      body,
      lx: c * dx + s * dy,
      ly: -s * dx + c * dy,
    };
    this.pull();
    return true;
  }

  // Tells the engine where the hand holds the body now.
  pull() {
    const g = this.gesture;
    const mass = this.app.description.bodies?.[g.body]?.mass;
    const maxForce = handForcePerKg * (Number.isFinite(mass) && mass > 0 ? mass : 1);
    this.app.engine.hand(g.body, g.lx, g.ly, g.to.x, g.to.y, maxForce);
  }

  drag(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    const [px, py] = this.camera.local(e);
    if (Math.hypot(px - g.px, py - g.py) >= clickSlop) g.moved = true;
    g.to = this.camera.toWorld(px, py);
    if (g.kind === 'hand') this.pull();
    this.app.redraw();
  }

  release(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    this.gesture = null;
    const to = this.camera.toWorld(...this.camera.local(e));
    if (g.kind === 'hand') {
      this.app.engine.letGo();
    } else if (g.kind === 'kick') {
      this.kick(g.body, g.from, to);
    } else if (g.kind === 'measure') {
      this.measure(g, to);
    } else if (g.kind === 'move') {
      if (g.moved) this.moveBody(g.body, to.x - g.from.x, to.y - g.from.y);
      else this.select(g.body);
    } else if (g.kind === 'add') {
      this.addBody(g.from, g.moved ? to : g.from);
    } else {
      this.connect(g.body, this.bodyAt(to));
    }
    this.app.redraw();
  }

  cancel() {
    if (!this.gesture) return false;
    if (this.gesture.kind === 'hand') this.app.engine.letGo();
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

  moveBody(body, dx, dy) {
    const pose = this.app.engine.state().body(body);
    if (!Number.isFinite(pose.x)) return;
    const round = (v) => Math.round(v * 1000) / 1000;
    this.made(this.app.edit({ move: { body, x: round(pose.x + dx), y: round(pose.y + dy) } }));
    this.select(body);
  }

  addBody(from, to) {
    const tool = tools.find((entry) => entry.id === this.tool);
    const described = bodySpec(this.tool, from, to, uniqueName(t(tool.caption), this.app.description.bodies));
    if (this.made(this.app.edit({ add: described }))) {
      const [index] = this.app.engine.made();
      if (Number.isInteger(index)) this.select(index);
    }
  }

  connect(a, b) {
    if (b < 0 || b === a) {
      this.app.status(t('Drag from one body to another.'));
      return;
    }
    const bodies = this.app.description.bodies;
    this.made(this.app.edit({ connect: { type: this.tool, bodyA: bodies[a].name, bodyB: bodies[b].name } }));
  }

  // Gives body `body` the kick of the arrow from `from` to `to` (world points, m): a blow, or a
  // push of the same impulse over pushDuration; the status line says its size.
  kick(body, from, to) {
    const b = this.app.description.bodies[body];
    const kick = kickFor(from, to, b.mass);
    if (!kick) {
      this.app.status(t('Drag a longer arrow from the body.'));
      return;
    }
    const view = this.app.description.view ?? {};
    const mode = this.kickMode.value;
    if (mode === 'push') {
      const force = kick.size / pushDuration;
      if (!this.app.engine.applyForce(body, kick.x / pushDuration, kick.y / pushDuration, pushDuration)) return;
      this.app.status(
        t('%@ pushed with %@ for %@.', b.name, formatNumber(force, view, 'N'), formatNumber(pushDuration, view, 's')),
      );
    } else {
      if (!this.app.engine.applyImpulse(body, kick.x, kick.y)) return;
      this.app.status(t('%@ kicked with an impulse of %@.', b.name, formatNumber(kick.size, view, 'N·s')));
    }
    this.lastKick = { body, mode, ...kick };
  }

  // A ruler is one drag from end to end; a protractor a drag from its vertex along one arm and
  // then a click at the other arm's end. An end laid on a body follows it.
  measure(g, to) {
    const end = measureEnd(to, this.bodyAt(to));
    if (this.tool === 'protractor' && this.openAngle && !g.moved) {
      const [vertex, a] = this.openAngle;
      this.openAngle = null;
      this.made(this.app.measureEdit({ protractor: [vertex, a, end] }));
      return;
    }
    if (!g.moved) {
      this.openAngle = null;
      if (this.liftMeasure(g.px, g.py)) return;
      const hint =
        this.tool === 'ruler'
          ? 'Drag from one end of the ruler to the other; an end on a body follows it. A click on a ruler lifts it.'
          : 'Drag from the vertex along the first arm. A click on a vertex lifts its protractor.';
      this.app.status(t(hint));
      return;
    }
    const start = measureEnd(g.from, g.body);
    if (this.tool === 'ruler') {
      this.made(this.app.measureEdit({ ruler: [start, end] }));
    } else {
      this.openAngle = [start, end];
      this.app.status(t('Now click where the second arm ends.'));
    }
  }

  // A click on a ruler's line or a protractor's vertex, (px, py) on the canvas, lifts it off the
  // scene; answers whether there was one there.
  liftMeasure(px, py) {
    const { rulers, protractors } = this.app.engine.measures();
    const cam = this.camera;
    const screen = ([x, y]) => cam.toScreen(x, y);
    const ruler = (rulers ?? []).findIndex((r) => nearSegment(px, py, screen(r.start), screen(r.end)));
    if (ruler >= 0) return this.made(this.app.measureEdit({ removeRuler: ruler }));
    const angle = (protractors ?? []).findIndex((p) => nearSegment(px, py, screen(p.vertex), screen(p.vertex)));
    if (angle >= 0) return this.made(this.app.measureEdit({ removeProtractor: angle }));
    return false;
  }

  removeSelected() {
    const body = this.canvasView.selected;
    if (body < 0) return;
    if (this.made(this.app.edit({ remove: body }))) this.select(-1);
  }

  key(e) {
    if (typing(e.target) || (e.target instanceof Element && e.target.closest('dialog'))) return;
    const ctrl = e.ctrlKey || e.metaKey;
    const key = e.key.toLowerCase();
    if (ctrl && !e.altKey && (key === 'y' || (key === 'z' && e.shiftKey))) {
      e.preventDefault();
      this.app.redo();
    } else if (ctrl && !e.altKey && key === 'z') {
      e.preventDefault();
      this.app.undo();
    } else if (ctrl || e.altKey) {
      return;
    } else if (e.key === 'Escape') {
      if (!this.cancel() && this.tool !== 'select') this.choose('select');
    } else if (e.key === 'Delete' || e.key === 'Backspace') {
      e.preventDefault();
      this.removeSelected();
    }
  }

  setScene() {
    // A new world: the hand holds nothing in it.
    if (this.gesture?.kind === 'hand') this.gesture = null;
    this.showHistory();
  }

  restarted() {
    if (this.gesture?.kind === 'hand') this.gesture = null;
  }

  // A recorded frame shown while the hand holds a body: the hand lets go, as the shown body is
  // not the one in the world.
  runChanged(loop) {
    if (loop.reviewTime !== null && this.gesture?.kind === 'hand') this.cancel();
  }

  edited(description) {
    // An undo may take away the body that was selected.
    if (this.selected >= (description.bodies?.length ?? 0)) this.select(-1);
    this.showHistory();
  }

  measured() {
    this.showHistory();
  }

  showHistory() {
    this.undoButton.disabled = !this.app.history.canUndo;
    this.redoButton.disabled = !this.app.history.canRedo;
  }

  // The gesture under way, drawn over the scene: a dashed line and what a release would make.
  update() {
    const g = this.gesture;
    // The hand holds on every frame while the pointer is down.
    if (g?.kind === 'hand') this.pull();
    if (this.openAngle) this.drawOpenAngle();
    if (!g || (!g.moved && g.kind !== 'add')) return;
    const ctx = this.canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    const [x0, y0] = this.camera.toScreen(g.from.x, g.from.y);
    const [x1, y1] = this.camera.toScreen(g.to.x, g.to.y);
    ctx.save();
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.setLineDash([6, 4]);
    ctx.lineWidth = 1.5;
    ctx.strokeStyle = 'rgba(30, 90, 200, 0.9)';
    ctx.beginPath();
    if (g.kind === 'add' && this.tool === 'ball') ctx.arc(x0, y0, Math.hypot(x1 - x0, y1 - y0), 0, 2 * Math.PI);
    else if (g.kind === 'add' && this.tool === 'box') ctx.rect(x0, y0, x1 - x0, y1 - y0);
    else {
      ctx.moveTo(x0, y0);
      ctx.lineTo(x1, y1);
    }
    ctx.stroke();
    if (g.kind === 'kick') this.drawKick(ctx, g, x0, y0, x1, y1);
    ctx.restore();
  }

  // The first arm of a protractor that waits for its second.
  drawOpenAngle() {
    const ctx = this.canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    const [vertex, a] = this.openAngle.map(({ point }) => this.camera.toScreen(point[0], point[1]));
    ctx.save();
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.setLineDash([6, 4]);
    ctx.lineWidth = 1.5;
    ctx.strokeStyle = 'rgba(150, 80, 0, 0.9)';
    ctx.beginPath();
    ctx.moveTo(...a);
    ctx.lineTo(...vertex);
    ctx.stroke();
    ctx.restore();
  }

  // The kick's arrowhead and its size by the arrow's tip.
  drawKick(ctx, g, x0, y0, x1, y1) {
    const kick = kickFor(g.from, g.to, this.app.description.bodies[g.body]?.mass);
    if (!kick) return;
    const angle = Math.atan2(y1 - y0, x1 - x0);
    ctx.setLineDash([]);
    ctx.beginPath();
    ctx.moveTo(x1, y1);
    ctx.lineTo(x1 - 10 * Math.cos(angle - 0.4), y1 - 10 * Math.sin(angle - 0.4));
    ctx.moveTo(x1, y1);
    ctx.lineTo(x1 - 10 * Math.cos(angle + 0.4), y1 - 10 * Math.sin(angle + 0.4));
    ctx.stroke();
    const view = this.app.description.view ?? {};
    const text =
      this.kickMode.value === 'push'
        ? `F = ${formatNumber(kick.size / pushDuration, view, 'N')}`
        : `J = ${formatNumber(kick.size, view, 'N·s')}`;
    ctx.fillStyle = 'rgba(30, 90, 200, 0.95)';
    ctx.font = '13px sans-serif';
    ctx.fillText(text, x1 + 8, y1 - 8);
  }

  render() {
    for (const tool of tools) {
      const button = this.buttons.get(tool.id);
      button.textContent = t(tool.caption);
      button.title = t(tool.caption);
    }
    this.palette.setAttribute('aria-label', t('Tools'));
    this.undoButton.textContent = t('Undo');
    this.undoButton.title = t('Undo (Ctrl+Z)');
    this.redoButton.textContent = t('Redo');
    this.redoButton.title = t('Redo (Ctrl+Shift+Z, Ctrl+Y)');
    this.kickMode.title = t('What a kick gives');
    this.kickMode.setAttribute('aria-label', t('What a kick gives'));
    this.kickMode.options[0].textContent = t('Impulse');
    this.kickMode.options[1].textContent = t('Push for %@', formatNumber(pushDuration, {}, 's'));
    this.showHistory();
    if (!this.buttons.get(this.tool).classList.contains('active')) this.choose(this.tool);
  }
}
