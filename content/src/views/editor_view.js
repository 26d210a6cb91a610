// The editor: the palette of tools over the canvas, the gestures that add, connect and move
// bodies at the start state, Delete, Esc, undo and redo, copy, cut and paste of bodies with their
// connections (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+D duplicates), and a body's context menu. Every change is one edit request
// through the application; a refusal is shown and changes nothing. During a run the select tool
// is the hand, which pulls a moving body where the pointer goes, and the kick tool gives a body
// a blow or a push, sized by the arrow dragged from it, at the start or during a run.

import {
  bodySpec,
  kickFor,
  measureEnd,
  outlinePoints,
  pushDuration,
  toolGroups,
  toolHints,
  tools,
  uniqueName,
} from '../edit/tools.js';
import { rebuilt } from '../cards/inspector.js';
import { t } from '../i18n/translations.js';
import { fill, h } from '../ui/dom.js';
import { setCaption, withIcon } from '../ui/icons.js';
import { formatNumber } from '../ui/numbers.js';

// A press that moves less than this many pixels is a click, not a drag.
const clickSlop = 5;
// The start velocity's handle is taken within this many pixels of its tip.
const handleReach = 9;
// Where a paste lands when the pointer is not over the canvas, and a duplicate: this far (m) to
// the right and up of the copied bodies, once more for each further paste of the same copy.
const pasteStep = 0.5;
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
    // A polygon's corners clicked so far (world points, m); null when none is being drawn.
    this.outline = null;
    this.buttons = new Map();
    for (const tool of tools) {
      const button = withIcon(
        h('button', {
          type: 'button',
          class: 'tool',
          dataset: { tool: tool.id },
          'aria-pressed': 'false',
          onclick: () => this.choose(tool.id),
        }),
        tool.id,
      );
      this.buttons.set(tool.id, button);
    }
    const iconButton = (id, name, run) =>
      withIcon(h('button', { type: 'button', id, class: 'tool', onclick: run }), name);
    this.undoButton = iconButton('undo', 'undo', () => this.app.undo());
    this.redoButton = iconButton('redo', 'redo', () => this.app.redo());
    // What the kick tool gives: a blow at once, or a steady push for pushDuration.
    this.kickMode = h('select', { id: 'kick-mode' }, h('option', { value: 'impulse' }), h('option', { value: 'push' }));
    // The last kick given, { body, mode, x, y, size } (N·s), for the page's tests.
    this.lastKick = null;
    this.headings = new Map();
    const groups = toolGroups.map((group) => {
      const heading = group.caption ? h('span', { class: 'palette-heading' }) : null;
      if (heading) this.headings.set(group.id, heading);
      const members = tools.filter((tool) => tool.group === group.id).map((tool) => this.buttons.get(tool.id));
      // The kick's choice of blow or push stands under the kick.
      const extra = group.id === 'act' ? this.kickMode : null;
      return h('div', { class: 'palette-group', role: 'group', dataset: { group: group.id } }, heading, members, extra);
    });
    const history = h('div', { class: 'palette-group palette-history' }, this.undoButton, this.redoButton);
    fill(palette, history, groups);
    this.palette = palette;
    palette.hidden = false;

    this.camera.onpress = (point, e) => this.press(point, e);
    this.camera.onpinch = () => this.cancel();
    this.canvas.addEventListener('pointermove', (e) => this.drag(e));
    this.canvas.addEventListener('pointerup', (e) => this.release(e));
    this.canvas.addEventListener('pointercancel', (e) => e.pointerId === this.gesture?.pointerId && this.cancel());
    this.canvas.addEventListener('pointerleave', () => (this.pointer = null));
    this.canvas.addEventListener('contextmenu', (e) => this.openMenu(e));
    document.addEventListener('keydown', (e) => this.key(e));
    // The copied bodies as the engine's clipboard text, and how often it has been pasted.
    this.clipboard = null;
    this.pastes = 0;
    // The world point under the pointer (m), where Ctrl+V pastes; null off the canvas.
    this.pointer = null;
    this.menu = this.buildMenu();
    this.render();
  }

  /// Chooses tool `id` ('select', 'ball', … as in tools): a gesture under way is dropped.
  choose(id) {
    this.cancel();
    this.closeOutline();
    this.tool = id;
    if (toolHints[id]) this.app.status(t(toolHints[id]));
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
    if (kind === 'outline' && this.tool === 'polygon') {
      this.addCorner(point, px, py);
      return true;
    }
    if (kind === 'outline') {
      this.gesture = {
        kind: 'freehand',
        pointerId: e.pointerId,
        from: point,
        to: point,
        px,
        py,
        moved: false,
        points: [point],
      };
      return true;
    }
    if (kind === 'select' && this.nearVelocityHandle(px, py)) {
      const b = this.selected;
      this.gesture = {
        kind: 'velocity',
        pointerId: e.pointerId,
        from: point,
        to: point,
        px,
        py,
        moved: false,
        body: b,
      };
      return true;
    }
    if (kind === 'select' && body < 0) return false;
    if (['connection', 'mechanism', 'gears', 'mark'].includes(kind) && body < 0) {
      this.app.status(t(toolHints[this.tool] ?? 'Drag from one body to another.'));
      return kind !== 'connection';
    }
    const gestureKind =
      { select: 'move', body: 'add', mechanism: 'mechanism', gears: 'gears', mark: 'mark' }[kind] ?? 'connect';
    this.gesture = { kind: gestureKind, pointerId: e.pointerId, from: point, to: point, px, py, moved: false, body };
    return true;
  }

  // ---- the start velocity --------------------------------------------------------------------

  // The selected body's start velocity arrow at the start of a run with the select tool: its
  // centre and tip (world, m), or null.
  velocityArrow() {
    const body = this.selected;
    if (this.tool !== 'select' || !this.app.canEdit || !this.moving(body)) return null;
    const pose = this.app.engine.state().body(body);
    if (!Number.isFinite(pose.x) || !Number.isFinite(pose.y)) return null;
    const [vx, vy] = startVelocityOf(this.app.description.bodies[body]);
    const scale = this.velocityScale;
    return { body, from: { x: pose.x, y: pose.y }, to: { x: pose.x + vx * scale, y: pose.y + vy * scale } };
  }

  get velocityScale() {
    const s = this.app.description.view?.velocityScale;
    return s > 0 ? s : 0.5;
  }

  // The velocity's handle: the tip of its arrow, or beside the body when it stands still.
  velocityHandle() {
    const arrow = this.velocityArrow();
    if (!arrow) return null;
    const [fx, fy] = this.camera.toScreen(arrow.from.x, arrow.from.y);
    let [tx, ty] = this.camera.toScreen(arrow.to.x, arrow.to.y);
    if (Math.hypot(tx - fx, ty - fy) < 18) [tx, ty] = [fx + 18, fy];
    return { arrow, fx, fy, tx, ty };
  }

  nearVelocityHandle(px, py) {
    const handle = this.velocityHandle();
    return Boolean(handle) && Math.hypot(px - handle.tx, py - handle.ty) <= handleReach;
  }

  // The arrow dragged to `to` (world, m) becomes the body's start velocity, rounded as the
  // engine rounds one set by hand.
  setVelocity(body, to) {
    const pose = this.app.engine.state().body(body);
    const dx = (to.x - pose.x) / this.velocityScale;
    const dy = (to.y - pose.y) / this.velocityScale;
    const v = this.app.engine.snappedVelocity(Math.hypot(dx, dy), Math.atan2(dy, dx));
    const round = (u) => Math.round(u * 1000) / 1000;
    if (this.made(this.app.edit(rebuilt(body, { vx: round(v.x), vy: round(v.y) })))) {
      const view = this.app.description.view ?? {};
      this.app.status(
        t('%@ starts at %@.', this.app.description.bodies[body].name, formatNumber(Math.hypot(v.x, v.y), view, 'm/s')),
      );
      this.select(body);
    }
  }

  drawVelocity() {
    const g = this.gesture;
    const handle = this.velocityHandle();
    if (!handle) return;
    const ctx = this.canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    let { fx, fy, tx, ty } = handle;
    let label = null;
    if (g?.kind === 'velocity') {
      [tx, ty] = this.camera.toScreen(g.to.x, g.to.y);
      const speed = Math.hypot(g.to.x - handle.arrow.from.x, g.to.y - handle.arrow.from.y) / this.velocityScale;
      label = `υ = ${formatNumber(speed, this.app.description.view ?? {}, 'm/s')}`;
    }
    ctx.save();
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.strokeStyle = 'rgba(0, 130, 60, 0.9)';
    ctx.fillStyle = 'rgba(0, 130, 60, 0.9)';
    ctx.lineWidth = 1.5;
    ctx.setLineDash([5, 3]);
    ctx.beginPath();
    ctx.moveTo(fx, fy);
    ctx.lineTo(tx, ty);
    ctx.stroke();
    ctx.setLineDash([]);
    ctx.beginPath();
    ctx.arc(tx, ty, 5, 0, 2 * Math.PI);
    ctx.fill();
    if (label) {
      ctx.font = '13px sans-serif';
      ctx.fillText(label, tx + 8, ty - 8);
    }
    ctx.restore();
  }

  // ---- drawn outlines ----------------------------------------------------------------------

  // A click with the polygon tool: a new corner, or the outline closed when the click is on its
  // first corner (within the click slop) or repeats the last one (a double click).
  addCorner(point, px, py) {
    const corners = this.outline ?? [];
    const near = (c) => {
      const [cx, cy] = this.camera.toScreen(c.x, c.y);
      return Math.hypot(cx - px, cy - py) <= clickSlop * 2;
    };
    if (corners.length >= 3 && (near(corners[0]) || near(corners[corners.length - 1]))) {
      this.finishOutline();
      return;
    }
    this.outline = [...corners, point];
    this.app.redraw();
  }

  // Adds the polygon clicked so far as a body; fewer than three corners add nothing.
  finishOutline() {
    const corners = this.outline;
    this.outline = null;
    if (!corners) return;
    const points = outlinePoints(corners);
    if (points.length < 3) {
      this.app.status(t(toolHints.polygon));
      this.app.redraw();
      return;
    }
    this.addShape(points, false);
  }

  closeOutline() {
    if (!this.outline) return false;
    this.outline = null;
    this.app.redraw();
    return true;
  }

  addShape(points, freehand) {
    const tool = tools.find((entry) => entry.id === this.tool);
    const name = uniqueName(t(tool.caption), this.app.description.bodies);
    const request = { name, points, ...(freehand ? { freehand: true } : {}) };
    if (this.made(this.app.edit({ addShape: request }))) {
      const [index] = this.app.engine.made();
      if (Number.isInteger(index)) this.select(index);
    }
    this.app.redraw();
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
    this.pointer = this.camera.toWorld(...this.camera.local(e));
    if (!g || e.pointerId !== g.pointerId) return;
    const [px, py] = this.camera.local(e);
    if (Math.hypot(px - g.px, py - g.py) >= clickSlop) g.moved = true;
    g.to = this.camera.toWorld(px, py);
    if (g.kind === 'hand') this.pull();
    if (g.kind === 'freehand') g.points.push(g.to);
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
    } else if (g.kind === 'freehand') {
      const points = outlinePoints([...g.points, to]);
      if (points.length >= 3) this.addShape(points, true);
      else this.app.status(t(toolHints.freehand));
    } else if (g.kind === 'velocity') {
      if (g.moved) this.setVelocity(g.body, to);
    } else if (g.kind === 'mechanism') {
      this.mechanism(g.body, g.from);
    } else if (g.kind === 'gears') {
      this.gears(g.body, this.bodyAt(to));
    } else if (g.kind === 'mark') {
      this.mark(g.body, g.from);
    } else {
      this.connect(g.body, this.bodyAt(to), to);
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

  // Joins body `a` to body `b`, or to the fixed point `to` (world, m) when released on no body.
  connect(a, b, to) {
    if (b === a) {
      this.app.status(t('Drag from one body to another.'));
      return;
    }
    const bodies = this.app.description.bodies;
    const request = { type: this.tool, bodyA: bodies[a].name };
    if (b >= 0) request.bodyB = bodies[b].name;
    else request.pointB = [round3(to.x), round3(to.y)];
    this.made(this.app.edit({ connect: request }));
  }

  // A pin or a motor at `point` (world, m) of body `body`: on the body beneath it there, if any,
  // else on the background.
  mechanism(body, point) {
    const under = this.canvasView.renderer.bodyAt(this.app.description, this.app.engine.state(), point, body);
    const request = { type: this.tool, body, point: [round3(point.x), round3(point.y)] };
    if (under >= 0) request.other = under;
    this.made(this.app.edit({ mechanism: request }));
  }

  gears(a, b) {
    if (b < 0 || b === a) {
      this.app.status(t(toolHints.gears));
      return;
    }
    this.made(this.app.edit({ gears: { bodyA: a, bodyB: b } }));
  }

  // A formula force or a marked point at `point` (world, m) of body `body`.
  mark(body, point) {
    const at = [round3(point.x), round3(point.y)];
    const request = this.tool === 'force' ? { addForce: { body, point: at } } : { addPoint: { body, at } };
    this.made(this.app.edit(request));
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

  // ---- the clipboard -----------------------------------------------------------------------

  /// Copies the selected body with its connections, forces and points; answers whether it did.
  copySelected() {
    const body = this.selected;
    if (body < 0) {
      this.app.status(t('Select a body first.'));
      return false;
    }
    const copied = this.app.engine.copy([body]);
    if (!copied.ok) {
      this.app.showError(copied.message);
      return false;
    }
    this.clipboard = copied.value;
    this.pastes = 0;
    this.app.status(t('%@ copied.', this.app.description.bodies[body].name));
    return true;
  }

  cutSelected() {
    if (!this.app.canEdit) {
      this.app.status(t('Go back to the start to change the scene.'));
      return;
    }
    if (this.copySelected()) this.removeSelected();
  }

  /// Pastes the copied bodies: at world point `at` (m) when given, else a step further along
  /// from where they were copied for each paste. The pasted bodies get names of their own and
  /// the first of them is selected.
  paste(at = null) {
    const request = { clipboard: this.clipboard ?? '' };
    if (at) request.at = [round3(at.x), round3(at.y)];
    else request.offset = [pasteStep * (this.pastes + 1), pasteStep * (this.pastes + 1)];
    if (!this.made(this.app.edit({ paste: request }))) return;
    this.pastes += 1;
    const [first] = this.app.engine.made();
    if (Number.isInteger(first)) this.select(first);
  }

  /// A copy of the selected body beside it; the clipboard keeps what it held.
  duplicate() {
    const body = this.selected;
    if (body < 0) return this.app.status(t('Select a body first.'));
    const copied = this.app.engine.copy([body]);
    if (!copied.ok) return this.app.showError(copied.message);
    if (!this.made(this.app.edit({ paste: { clipboard: copied.value, offset: [pasteStep, pasteStep] } }))) return;
    const [first] = this.app.engine.made();
    if (Number.isInteger(first)) this.select(first);
  }

  /// Draws the selected body over the others (`front`) or under them.
  orderSelected(front) {
    const body = this.selected;
    if (body >= 0) this.made(this.app.edit({ order: { body, front } }));
  }

  /// Mirrors the selected body across the vertical (`across` 'vertical') or horizontal line
  /// through its centre.
  mirrorSelected(across) {
    const body = this.selected;
    if (body < 0) return;
    const pose = this.app.engine.state().body(body);
    if (!Number.isFinite(pose.x) || !Number.isFinite(pose.y)) return;
    const a = [round3(pose.x), round3(pose.y)];
    const b = across === 'vertical' ? [a[0], a[1] + 1] : [a[0] + 1, a[1]];
    this.made(this.app.edit({ mirror: { bodies: [body], a, b } }));
  }

  // ---- the context menu --------------------------------------------------------------------

  buildMenu() {
    const item = (id, run) =>
      h('button', {
        type: 'button',
        role: 'menuitem',
        dataset: { item: id },
        onclick: () => {
          this.closeMenu();
          run();
        },
      });
    const menu = h(
      'div',
      { class: 'context-menu', role: 'menu', hidden: true, onkeydown: (e) => this.menuKey(e) },
      item('cut', () => this.cutSelected()),
      item('copy', () => this.copySelected()),
      item('paste', () => this.paste(this.menuPoint)),
      item('duplicate', () => this.duplicate()),
      item('delete', () => this.removeSelected()),
      item('front', () => this.orderSelected(true)),
      item('back', () => this.orderSelected(false)),
      item('mirror-vertical', () => this.mirrorSelected('vertical')),
      item('mirror-horizontal', () => this.mirrorSelected('horizontal')),
    );
    this.canvas.parentElement?.append(menu);
    document.addEventListener('pointerdown', (e) => {
      if (!menu.hidden && !menu.contains(e.target)) this.closeMenu();
    });
    return menu;
  }

  // A right click (or the menu key) on the canvas: selects the body there and offers what can be
  // done with it; on empty ground only a paste.
  openMenu(e) {
    e.preventDefault();
    this.cancel();
    const [px, py] = this.camera.local(e);
    const point = this.camera.toWorld(px, py);
    const body = this.bodyAt(point);
    if (body >= 0) this.select(body);
    this.menuPoint = point;
    const editable = this.app.canEdit;
    const enable = {
      cut: body >= 0 && editable,
      copy: body >= 0,
      paste: editable && this.clipboard !== null,
      duplicate: body >= 0 && editable,
      delete: body >= 0 && editable,
      front: body >= 0 && editable,
      back: body >= 0 && editable,
      'mirror-vertical': body >= 0 && editable,
      'mirror-horizontal': body >= 0 && editable,
    };
    for (const button of this.menu.children) {
      const shown = body >= 0 || button.dataset.item === 'paste';
      button.hidden = !shown;
      button.disabled = !enable[button.dataset.item];
    }
    this.menu.hidden = false;
    // Inside the canvas's box, however near its edge the click was.
    const box = this.canvas.getBoundingClientRect();
    const left = Math.min(px, Math.max(0, box.width - this.menu.offsetWidth));
    const top = Math.min(py, Math.max(0, box.height - this.menu.offsetHeight));
    this.menu.style.left = `${this.canvas.offsetLeft + left}px`;
    this.menu.style.top = `${this.canvas.offsetTop + top}px`;
    this.menu.querySelector('button:not([hidden]):not(:disabled)')?.focus();
  }

  closeMenu() {
    if (this.menu.hidden) return;
    this.menu.hidden = true;
    this.canvas.focus?.();
  }

  // Arrow keys walk the menu, Esc closes it.
  menuKey(e) {
    const items = [...this.menu.querySelectorAll('button:not([hidden]):not(:disabled)')];
    const at = items.indexOf(document.activeElement);
    if (e.key === 'Escape') {
      e.preventDefault();
      e.stopPropagation();
      this.closeMenu();
    } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
      e.preventDefault();
      const step = e.key === 'ArrowDown' ? 1 : -1;
      items[(at + step + items.length) % items.length]?.focus();
    }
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
    } else if (ctrl && !e.altKey && !e.shiftKey && ['c', 'x', 'v', 'd'].includes(key)) {
      // Text selected on the page is copied as text, not as bodies.
      if (key === 'c' && String(window.getSelection?.() ?? '') !== '') return;
      e.preventDefault();
      if (key === 'c') this.copySelected();
      else if (key === 'x') this.cutSelected();
      else if (key === 'v') this.paste(this.pointer);
      else this.duplicate();
    } else if (ctrl || e.altKey) {
      return;
    } else if (e.key === 'Enter' && this.outline) {
      e.preventDefault();
      this.finishOutline();
    } else if (e.key === 'Escape') {
      if (!this.cancel() && !this.closeOutline() && this.tool !== 'select') this.choose('select');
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
    if (this.outline) this.drawOutline();
    this.drawVelocity();
    if (g?.kind === 'velocity') return;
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
    if (g.kind === 'freehand') {
      for (const p of g.points) ctx.lineTo(...this.camera.toScreen(p.x, p.y));
    } else if (g.kind === 'add' && this.tool === 'ball') ctx.arc(x0, y0, Math.hypot(x1 - x0, y1 - y0), 0, 2 * Math.PI);
    else if (g.kind === 'add' && this.tool === 'box') ctx.rect(x0, y0, x1 - x0, y1 - y0);
    else {
      ctx.moveTo(x0, y0);
      ctx.lineTo(x1, y1);
    }
    ctx.stroke();
    if (g.kind === 'kick') this.drawKick(ctx, g, x0, y0, x1, y1);
    ctx.restore();
  }

  // The polygon's corners so far, and the side to the pointer.
  drawOutline() {
    const ctx = this.canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    const corners = this.outline.map((c) => this.camera.toScreen(c.x, c.y));
    ctx.save();
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.setLineDash([6, 4]);
    ctx.lineWidth = 1.5;
    ctx.strokeStyle = 'rgba(30, 90, 200, 0.9)';
    ctx.beginPath();
    for (const c of corners) ctx.lineTo(...c);
    if (this.pointer) ctx.lineTo(...this.camera.toScreen(this.pointer.x, this.pointer.y));
    ctx.stroke();
    ctx.setLineDash([]);
    ctx.fillStyle = 'rgba(30, 90, 200, 0.9)';
    for (const [x, y] of corners) ctx.fillRect(x - 3, y - 3, 6, 6);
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
      setCaption(button, t(tool.caption));
    }
    for (const group of toolGroups) {
      const heading = this.headings.get(group.id);
      if (heading) heading.textContent = t(group.caption);
    }
    this.palette.setAttribute('aria-label', t('Tools'));
    setCaption(this.undoButton, t('Undo'));
    this.undoButton.title = t('Undo (Ctrl+Z)');
    setCaption(this.redoButton, t('Redo'));
    this.redoButton.title = t('Redo (Ctrl+Shift+Z, Ctrl+Y)');
    this.kickMode.title = t('What a kick gives');
    this.kickMode.setAttribute('aria-label', t('What a kick gives'));
    this.kickMode.options[0].textContent = t('Impulse');
    this.kickMode.options[1].textContent = t('Push for %@', formatNumber(pushDuration, {}, 's'));
    this.menu.setAttribute('aria-label', t('Body'));
    const captions = {
      cut: ['Cut', 'Ctrl+X'],
      copy: ['Copy', 'Ctrl+C'],
      paste: ['Paste here', 'Ctrl+V'],
      duplicate: ['Duplicate', 'Ctrl+D'],
      delete: ['Delete', 'Delete'],
      front: ['Bring to front'],
      back: ['Send to back'],
      'mirror-vertical': ['Mirror left to right'],
      'mirror-horizontal': ['Mirror top to bottom'],
    };
    for (const button of this.menu.children) {
      const [caption, keys] = captions[button.dataset.item];
      fill(button, h('span', {}, t(caption)), keys ? h('kbd', {}, keys) : null);
    }
    this.showHistory();
    if (!this.buttons.get(this.tool).classList.contains('active')) this.choose(this.tool);
  }
}

const round3 = (v) => Math.round(v * 1000) / 1000;

// A body's start velocity as the description gives it, [vx, vy] in m/s.
function startVelocityOf(b) {
  const v = b?.velocity;
  if (Array.isArray(v)) return [Number(v[0]) || 0, Number(v[1]) || 0];
  if (v && typeof v === 'object') return [Number(v.x) || 0, Number(v.y) || 0];
  return [0, 0];
}
