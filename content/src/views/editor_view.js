// The editor: the palette of tools over the canvas, the gestures that add, connect and move
// bodies at the start state, Delete, Esc, undo and redo, copy, cut and paste of bodies with their
// connections (Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+D duplicates), and a body's context menu. Every change is one edit request
// through the application; a refusal is shown and changes nothing. During a run the select tool
// is the hand, which pulls a moving body where the pointer goes, and the kick tool gives a body
// a blow or a push, sized by the arrow dragged from it, at the start or during a run.
//
// While something is dragged or drawn the engine's aids say, as the pointer moves, where it would
// land: a dragged body snaps onto the bodies near it (or onto the grid when the grid snap is on)
// and shows its outline there with the side it rests on, the bodies its connections carry along
// beside it; a drawn shape's ends snap to corners, sides and centres with a marker and a word; a
// connection's ends show where they attach; a slope's corner reshapes it. Nothing changes the
// scene until the drop, which is one edit; Esc drops the gesture and leaves the scene as it was.

import {
  bodySpec,
  kickFor,
  measureEnd,
  outlinePoints,
  polygonCorners,
  pushDuration,
  toolGroups,
  toolHints,
  tools,
  uniqueName,
  wedgeRoles,
} from '../edit/tools.js';
import { rebuilt } from '../cards/inspector.js';
import { drawnShapeTools } from '../engine/engine.js';
import { restingSide, snapKind, worldPieces } from '../edit/snapping.js';
import { bodyPaths } from '../canvas/shapes.js';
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
// The aids snap within this many pixels of the pointer (turned into metres at the present zoom).
const snapPixels = 12;
// A connection's end is taken within this many pixels.
const endReach = 8;
// Where the grid snap switch is remembered between visits.
const gridSnapKey = 'vortana.gridSnap';
// The body properties a slider sets, by the kind of body (the engine's names for them).
const sliderProperties = {
  moving: ['Mass', 'Kinetic μk', 'Elasticity', 'Charge q'],
  fixed: ['Kinetic μk', 'Elasticity'],
};
// The words shown by a snapped point.
const snapWords = { corner: 'corner', edge: 'edge', centre: 'centre' };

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
    // The corners of the regular polygon tool, told to the engine's drawing options.
    this.cornerCount = h(
      'select',
      { id: 'polygon-corners', onchange: () => this.setCorners() },
      Array.from({ length: polygonCorners.most - polygonCorners.least + 1 }, (_, i) => {
        const n = polygonCorners.least + i;
        return h('option', { value: String(n), selected: n === polygonCorners.start }, String(n));
      }),
    );
    // The grid snap: a dragged or new body lands on the grid's lines; remembered.
    this.gridSnap = readGridSnap();
    this.gridButton = withIcon(
      h('button', {
        type: 'button',
        id: 'grid-snap',
        class: 'tool',
        'aria-pressed': String(this.gridSnap),
        onclick: () => this.setGridSnap(!this.gridSnap),
      }),
      'gridsnap',
    );
    this.gridButton.classList.toggle('active', this.gridSnap);
    // The pointer's snapped point while a drawing tool hovers over the canvas: { x, y, kind }.
    this.hover = null;
    this.headings = new Map();
    const groups = toolGroups.map((group) => {
      const heading = group.caption ? h('span', { class: 'palette-heading' }) : null;
      if (heading) this.headings.set(group.id, heading);
      const members = tools.filter((tool) => tool.group === group.id).map((tool) => this.buttons.get(tool.id));
      // The kick's choice of blow or push stands under the kick.
      const extra = { act: [this.kickMode, this.gridButton], bodies: [this.cornerCount] }[group.id] ?? null;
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
    this.canvas.addEventListener('pointerleave', () => {
      this.pointer = null;
      this.hoverAt(null);
    });
    this.canvas.addEventListener('contextmenu', (e) => this.openMenu(e));
    document.addEventListener('keydown', (e) => this.key(e));
    // The copied bodies as the engine's clipboard text, and how often it has been pasted.
    this.clipboard = null;
    this.pastes = 0;
    // The world point under the pointer (m), where Ctrl+V pastes; null off the canvas.
    this.pointer = null;
    this.menu = this.buildMenu();
    // The small form a label, meter or slider tool opens where it was clicked.
    this.form = h('form', { class: 'context-menu editor-form', hidden: true, onkeydown: (e) => this.formKey(e) });
    this.canvas.parentElement?.append(this.form);
    this.render();
  }

  /// Tells the engine how many corners the regular polygon tool draws.
  setCorners() {
    const answer = this.app.engine.shapeOptions(Number(this.cornerCount.value), 3);
    if (!answer.ok) this.app.showError(answer.message);
  }

  /// Turns the grid snap on or off; the choice is kept for the next visit.
  setGridSnap(on) {
    this.gridSnap = Boolean(on);
    this.gridButton.classList.toggle('active', this.gridSnap);
    this.gridButton.setAttribute('aria-pressed', String(this.gridSnap));
    try {
      window.localStorage?.setItem(gridSnapKey, this.gridSnap ? '1' : '0');
    } catch {
      // A page without storage forgets it: the switch still works for this visit.
    }
  }

  /// Chooses tool `id` ('select', 'ball', … as in tools): a gesture under way is dropped.
  choose(id) {
    this.cancel();
    this.closeOutline();
    this.closeForm();
    if (this.hover) {
      this.hover = null;
      this.app.redraw();
    }
    if (id === 'regular') this.setCorners();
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
    if (kind === 'label') {
      this.openLabelForm(point, px, py);
      return true;
    }
    if (kind === 'instrument') {
      this.openInstrumentForm(point, px, py, body);
      return true;
    }
    if (kind === 'combine') {
      if (body < 0) this.app.status(t(toolHints.join));
      else this.joinBody(body);
      return true;
    }
    if (kind === 'cut' || kind === 'body' || kind === 'connection') {
      // The stroke starts at the snapped point: a corner, side or centre near the pointer.
      const start = kind === 'cut' ? point : this.snapped(point);
      if (kind === 'connection' && body < 0 && this.bodyAt(start) < 0) {
        this.app.status(t(toolHints[this.tool] ?? 'Drag from one body to another.'));
        return false;
      }
      const gestureKind = { cut: 'cut', body: 'add', connection: 'connect' }[kind];
      this.gesture = {
        kind: gestureKind,
        pointerId: e.pointerId,
        from: point,
        to: point,
        start,
        px,
        py,
        moved: false,
        body,
      };
      this.follow(this.gesture);
      return true;
    }
    if (kind === 'select') {
      const end = this.endAt(px, py);
      if (end) {
        this.gesture = { kind: 'end', pointerId: e.pointerId, from: point, to: point, px, py, moved: false, ...end };
        return true;
      }
      const corner = this.wedgeCornerAt(px, py);
      if (corner) {
        this.gesture = {
          kind: 'wedge',
          pointerId: e.pointerId,
          from: point,
          to: point,
          px,
          py,
          moved: false,
          ...corner,
        };
        return true;
      }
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

  // A protractor's first arm, laid and waiting for its second, is taken back.
  dropOpenAngle() {
    if (!this.openAngle) return false;
    this.openAngle = null;
    this.app.redraw();
    return true;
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
    if (!g) {
      this.hoverAt(this.pointer);
      return;
    }
    if (e.pointerId !== g.pointerId) return;
    const [px, py] = this.camera.local(e);
    if (Math.hypot(px - g.px, py - g.py) >= clickSlop) g.moved = true;
    g.to = this.camera.toWorld(px, py);
    this.follow(g);
    if (g.kind === 'hand') this.pull();
    if (g.kind === 'freehand') g.points.push(g.to);
    this.app.redraw();
  }

  release(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    this.gesture = null;
    // What the pointer snaps to is asked again once the scene has changed under it.
    this.hover = null;
    const to = this.camera.toWorld(...this.camera.local(e));
    g.to = to;
    this.follow(g);
    if (g.kind === 'hand') {
      this.app.engine.letGo();
    } else if (g.kind === 'kick') {
      this.kick(g.body, g.from, to);
    } else if (g.kind === 'measure') {
      this.measure(g, to);
    } else if (g.kind === 'move') {
      if (g.moved) this.moveBody(g.body, g.landing, g.carried);
      else this.select(g.body);
    } else if (g.kind === 'add') {
      this.addBody(g.start, g.moved ? g.end : g.start, g.shape);
    } else if (g.kind === 'cut') {
      if (g.moved) this.cutAlong(g.from, to);
      else this.app.status(t(toolHints.cut));
    } else if (g.kind === 'end') {
      if (g.moved) this.moveEnd(g);
    } else if (g.kind === 'wedge') {
      if (g.moved) this.reshapeWedge(g);
    } else if (g.kind === 'freehand') {
      const points = outlinePoints([...g.points, to]);
      if (points.length >= 3) this.addShape(points, true);
      else this.app.status(t(toolHints.freehand));
    } else if (g.kind === 'velocity') {
      if (g.moved) this.setVelocity(g.body, to);
    } else if (g.kind === 'mechanism') {
      this.mechanism(g.body, this.anchored(g.body, g.from));
    } else if (g.kind === 'gears') {
      this.gears(g.body, this.bodyAt(to));
    } else if (g.kind === 'mark') {
      this.mark(g.body, this.anchored(g.body, g.from));
    } else {
      this.connect(g, to);
    }
    this.app.redraw();
  }

  cancel() {
    if (this.closeForm()) return true;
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

  // Places body `body` where the drag landed: `landing` { x, y, angle, snapped } as follow()
  // found it, with the bodies its connections carry along (`carried`), in one edit. A snapped
  // place is kept as the engine gave it (it rests just clear of the side it snapped to); a free
  // one is rounded to the millimetre.
  moveBody(body, landing, carried = []) {
    if (!landing || !Number.isFinite(landing.x)) return;
    const pose = this.app.engine.state().body(body);
    const exact = landing.snapped !== null;
    const at = (v) => (exact ? v : round3(v));
    const x = at(landing.x);
    const y = at(landing.y);
    let request;
    if (carried.length) {
      // follow() keeps a body that carries others from turning, so they all move by one step.
      request = { moveBodies: { bodies: [body, ...carried.map((c) => c.body)], dx: x - pose.x, dy: y - pose.y } };
    } else {
      request = { move: { body, x, y } };
      if (Math.abs(landing.angle - (pose.angle || 0)) > 1e-6) request.move.angle = landing.angle;
    }
    this.made(this.app.edit(request));
    this.select(body);
  }

  addBody(from, to, drawn) {
    const tool = tools.find((entry) => entry.id === this.tool);
    const name = uniqueName(t(tool.caption), this.app.description.bodies);
    const described = bodySpec(this.tool, from, to, name, { drawn, corners: Number(this.cornerCount.value) });
    if (!described) return;
    // The new body settles onto what lies near it, or onto the grid when the grid snap is on;
    // a moving body drawn into another is lifted clear of it.
    const request = { add: described, snap: this.reach, lift: true };
    if (this.gridSnap) request.grid = this.gridSteps();
    if (this.made(this.app.edit(request))) {
      const [index] = this.app.engine.made();
      if (Number.isInteger(index)) this.select(index);
    }
  }

  // Makes the connection the gesture `g` drew, its ends attached where the engine's aid showed;
  // a pulley or a chain joins the bodies under its ends by name, as they have no drawn form.
  connect(g, to) {
    const a = g.body >= 0 ? g.body : this.bodyAt(g.start);
    const b = this.bodyAt(g.end ?? to);
    if (b === a) {
      this.app.status(t('Drag from one body to another.'));
      return;
    }
    if (this.tool === 'pulley' || this.tool === 'chain') {
      const bodies = this.app.description.bodies;
      const request = { type: this.tool, bodyA: bodies[a].name };
      if (b >= 0) request.bodyB = bodies[b].name;
      else request.pointB = [round3(to.x), round3(to.y)];
      this.made(this.app.edit({ connect: request }));
      return;
    }
    const [from, end] = g.ends ?? [g.start, g.end ?? to];
    const point = (p) => [p.x, p.y];
    this.made(this.app.edit({ loose: { type: this.tool, from: point(from), to: point(end), tolerance: this.reach } }));
  }

  // ---- the aids: where a drag lands -----------------------------------------------------------

  /// How near (m) the aids snap, at the present zoom.
  get reach() {
    return snapPixels / this.camera.scale;
  }

  /// The grid's steps (m) along x and y, as the scene's view draws them.
  gridSteps() {
    const view = this.app.description.view ?? {};
    const size = view.gridSize > 0 ? view.gridSize : 1;
    const step = (i) => (view.gridSteps?.[i] > 0 ? view.gridSteps[i] : size);
    return [step(0), step(1)];
  }

  // Every body's pose in the frame shown: { x, y, angle }.
  poses() {
    const state = this.app.engine.state();
    return (this.app.description.bodies ?? []).map((_, i) => {
      const b = state.body(i);
      return { x: b.x, y: b.y, angle: b.angle || 0 };
    });
  }

  /// Point `point` (world, m) snapped to the nearest corner, side middle or centre of a body
  /// within reach: { x, y, kind } with kind 'corner', 'edge', 'centre' or null when it did not
  /// snap.
  snapped(point) {
    const answer = this.app.engine.drawingSnap(point.x, point.y, this.reach);
    if (!answer.ok || !answer.value) return { x: point.x, y: point.y, kind: null };
    const kind = snapKind(answer.value, this.app.description.bodies ?? [], this.poses()) ?? 'centre';
    return { ...answer.value, kind };
  }

  /// Where a pin, motor, force or marked point put at `point` (world, m) goes on body `body`:
  /// onto its centre, corners or sides when they are within reach, else where it was put.
  anchored(body, point) {
    const answer = this.app.engine.snappedAnchor(body, point.x, point.y, this.reach);
    return answer.ok && answer.value ? answer.value : point;
  }

  // The snapped point a drawing tool would start from, shown while it hovers.
  hoverAt(point) {
    const drawing = ['body', 'connection'].includes(this.kind) && this.app.canEdit;
    const marking = ['mechanism', 'mark'].includes(this.kind) && this.app.canEdit;
    let next = drawing && point ? this.snapped(point) : null;
    if (marking && point) {
      const body = this.bodyAt(point);
      const at = body >= 0 ? this.anchored(body, point) : null;
      next =
        at && (at.x !== point.x || at.y !== point.y)
          ? { ...at, kind: snapKind(at, this.app.description.bodies, this.poses()) }
          : null;
    }
    const was = this.hover;
    this.hover = next?.kind ? next : null;
    if (was?.x !== this.hover?.x || was?.y !== this.hover?.y) this.app.redraw();
  }

  // Asks the engine's aids where gesture `g` lands with the pointer at g.to, and keeps the answer
  // on it: a moved body's landing and the bodies it carries, a drawn shape's snapped end and
  // outline, a connection's ends, a dragged end's target, a slope's new corners.
  follow(g) {
    const engine = this.app.engine;
    const reach = this.reach;
    if (g.kind === 'move') {
      const pose = engine.state().body(g.body);
      const x = pose.x + g.to.x - g.from.x;
      const y = pose.y + g.to.y - g.from.y;
      const angle = pose.angle || 0;
      g.landing = { x, y, angle, snapped: null };
      if (this.gridSnap) {
        const answer = engine.gridSnap(g.body, x, y, angle, ...this.gridSteps());
        if (answer.ok && answer.value) g.landing = { ...answer.value, angle, snapped: 'grid' };
      } else {
        const answer = engine.snapBody(g.body, x, y, angle, reach);
        if (answer.ok && answer.value) g.landing = { ...answer.value, snapped: 'body' };
      }
      let carried = engine.carriedLinks(g.body, g.landing.x, g.landing.y, g.landing.angle);
      if (carried.ok && carried.value.length && Math.abs(g.landing.angle - angle) > 1e-6) {
        // A body that carries others is not turned by a snap: it and they move as one.
        g.landing = { x, y, angle, snapped: null };
        carried = engine.carriedLinks(g.body, x, y, angle);
      }
      g.carried = carried.ok ? carried.value : [];
      g.side =
        g.landing.snapped === 'body'
          ? restingSide(this.app.description.bodies, this.poses(), g.body, g.landing, reach)
          : null;
    } else if (g.kind === 'add' || g.kind === 'connect') {
      g.end = this.snapped(g.to);
      if (g.kind === 'add') {
        const tool = drawnShapeTools[{ ball: 'circle', regular: 'regularPolygon' }[this.tool] ?? this.tool];
        const shape = tool === undefined ? null : engine.drawnShape(tool, g.start.x, g.start.y, g.end.x, g.end.y);
        g.shape = shape?.ok ? shape.value : null;
      } else {
        const ends = engine.looseEnds(g.start.x, g.start.y, g.end.x, g.end.y, reach);
        g.ends = ends.ok ? ends.value : null;
      }
    } else if (g.kind === 'end') {
      const target = engine.endTarget(g.joint, g.end, g.to.x, g.to.y, reach);
      g.target = target.ok ? target.value : null;
    } else if (g.kind === 'wedge') {
      const wedge = engine.wedgeCorner(g.body, g.corner, g.to.x, g.to.y);
      g.wedge = wedge.ok ? wedge.value : null;
    }
  }

  // The end of a connection within reach of the canvas point (px, py): { joint, end } (end 0
  // for A, 1 for B). An end is a handle where it holds a fixed point, or on the selected body.
  endAt(px, py) {
    if (!this.app.canEdit) return null;
    const joints = this.app.description.joints ?? [];
    const state = this.app.engine.state();
    for (let k = joints.length - 1; k >= 0; k--) {
      const { ax, ay, bx, by } = state.joint(k);
      const ends = [
        [ax, ay, joints[k].bodyA],
        [bx, by, joints[k].bodyB],
      ];
      for (let end = 0; end < 2; end++) {
        const [x, y, on] = ends[end];
        if (!Number.isFinite(x) || !Number.isFinite(y)) continue;
        const handle = !(on >= 0) || on === this.selected || Boolean(this.app.description.bodies?.[on]?.fixed);
        const [sx, sy] = this.camera.toScreen(x, y);
        if (handle && Math.hypot(sx - px, sy - py) <= endReach) return { joint: k, end };
      }
    }
    return null;
  }

  // A corner of the selected slope within reach of the canvas point (px, py): { body, corner }.
  wedgeCornerAt(px, py) {
    const body = this.selected;
    if (!this.app.canEdit || body < 0) return null;
    const corners = this.wedgeCorners(body);
    const corner = corners.findIndex(([x, y]) => {
      const [sx, sy] = this.camera.toScreen(x, y);
      return Math.hypot(sx - px, sy - py) <= endReach;
    });
    return corner >= 0 ? { body, corner } : null;
  }

  // The world corners of body `body` when it is one three-cornered piece that the engine takes
  // as a slope (a right triangle); otherwise none.
  wedgeCorners(body) {
    const b = this.app.description.bodies?.[body];
    if (b?.pieces?.length !== 1 || b.pieces[0].points?.length !== 3 || b.pieces[0].radius > 0) return [];
    if (!wedgeRoles(b.pieces[0].points) || !this.app.engine.has('lab_wedge_corner')) return [];
    const pose = this.app.engine.state().body(body);
    if (!Number.isFinite(pose.x)) return [];
    return worldPieces(b, { x: pose.x, y: pose.y, angle: pose.angle || 0 })[0].corners;
  }

  // Moves a connection's end where the drag left it, as the engine's aid showed.
  moveEnd(g) {
    if (!g.target) {
      this.app.status(t('The end cannot go there.'));
      return;
    }
    const at = [g.target.x, g.target.y];
    this.made(this.app.edit({ moveJointEnd: { index: g.joint, end: g.end, at, tolerance: this.reach } }));
  }

  // Gives the slope the corners its dragged corner made, in the order its outline keeps them.
  reshapeWedge(g) {
    if (!g.wedge) {
      this.app.status(t('The slope cannot take that shape.'));
      return;
    }
    const piece = this.app.description.bodies[g.body].pieces[0];
    const order = wedgeRoles(piece.points);
    if (!order) return;
    const vertices = [];
    order.forEach((at, role) => (vertices[at] = g.wedge.vertices[role].map(round6)));
    this.made(this.app.edit({ polygon: { body: g.body, vertices } }));
  }

  // Cuts every body the line from `from` to `to` (world, m) crosses right through.
  cutAlong(from, to) {
    const point = (p) => [round3(p.x), round3(p.y)];
    this.made(this.app.edit({ cut: { from: point(from), to: point(to) } }));
  }

  // Joins the moving body `body` to the moving bodies it touches.
  joinBody(body) {
    if (this.made(this.app.edit({ join: body }))) this.select(body);
  }

  // Splits body `body`, made of several parts, into bodies of their own.
  splitBody(body) {
    this.made(this.app.edit({ split: body }));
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
      item('join', () => this.joinBody(this.selected)),
      item('split', () => this.splitBody(this.selected)),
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
      join: body >= 0 && editable && this.moving(body),
      split: body >= 0 && editable && (this.app.description.bodies[body]?.pieces?.length ?? 0) > 1,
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
      if (!this.cancel() && !this.closeOutline() && !this.dropOpenAngle() && this.tool !== 'select')
        this.choose('select');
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
    this.drawAids(g);
    if (['velocity', 'move', 'cut', 'end', 'wedge'].includes(g?.kind)) return;
    if (g?.kind === 'add' && g.shape && (g.moved || ['regular', 'capsule'].includes(this.tool))) return;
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

  // What the aids found for the gesture under way (or, with none, for the pointer), drawn over
  // the scene in canvas pixels.
  drawAids(g) {
    const ctx = this.canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    const cam = this.camera;
    const screen = (x, y) => cam.toScreen(x, y);
    ctx.save();
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.lineWidth = 1.5;
    ctx.font = '12px sans-serif';
    const marker = (p, word, color = 'rgba(200, 60, 0, 0.95)') => {
      const [x, y] = screen(p.x, p.y);
      ctx.strokeStyle = color;
      ctx.fillStyle = color;
      ctx.setLineDash([]);
      ctx.beginPath();
      ctx.arc(x, y, 5, 0, 2 * Math.PI);
      ctx.stroke();
      ctx.fillRect(x - 1.5, y - 1.5, 3, 3);
      if (word) ctx.fillText(word, x + 8, y - 8);
    };
    const snapWord = (kind) => (kind ? t(snapWords[kind]) : '');
    if (!g) {
      if (this.hover) marker(this.hover, snapWord(this.hover.kind));
      this.drawHandles(ctx);
    } else if (g.kind === 'move' && g.moved && g.landing) {
      this.drawGhost(ctx, g.body, g.landing, g.landing.snapped ? 'rgba(0, 140, 70, 0.95)' : 'rgba(30, 90, 200, 0.9)');
      for (const carried of g.carried ?? []) this.drawGhost(ctx, carried.body, carried, 'rgba(30, 90, 200, 0.6)');
      if (g.side) {
        ctx.setLineDash([]);
        ctx.lineWidth = 4;
        ctx.strokeStyle = 'rgba(0, 170, 80, 0.8)';
        ctx.beginPath();
        ctx.moveTo(...screen(...g.side[0]));
        ctx.lineTo(...screen(...g.side[1]));
        ctx.stroke();
      }
      if (g.landing.snapped) {
        const [x, y] = screen(g.landing.x, g.landing.y);
        ctx.fillStyle = 'rgba(0, 120, 60, 0.95)';
        ctx.fillText(t(g.landing.snapped === 'grid' ? 'on the grid' : 'touching'), x + 10, y - 10);
      }
    } else if (g.kind === 'add') {
      if (g.shape && (g.moved || ['regular', 'capsule'].includes(this.tool))) this.drawShape(ctx, g.shape);
      if (g.start?.kind) marker(g.start, snapWord(g.start.kind));
      if (g.moved && g.end?.kind) marker(g.end, snapWord(g.end.kind));
    } else if (g.kind === 'connect') {
      for (const end of g.ends ?? []) {
        const on = this.app.description.bodies?.[end.body]?.name;
        marker(end, on ?? t('fixed point'), 'rgba(120, 40, 160, 0.95)');
      }
    } else if (g.kind === 'end' && g.moved) {
      if (g.target) {
        const on = this.app.description.bodies?.[g.target.body]?.name;
        marker(g.target, on ?? t('fixed point'), 'rgba(120, 40, 160, 0.95)');
      } else marker(g.to, t('cannot go here'), 'rgba(200, 0, 0, 0.9)');
    } else if (g.kind === 'wedge' && g.moved) {
      if (g.wedge) {
        const pose = this.app.engine.state().body(g.body);
        const corners = worldPieces({ pieces: [{ points: g.wedge.vertices }] }, pose)[0].corners;
        this.drawShape(ctx, { points: corners });
        const [x, y] = screen(g.to.x, g.to.y);
        ctx.fillStyle = 'rgba(30, 90, 200, 0.95)';
        const view = this.app.description.view ?? {};
        ctx.fillText(
          `${formatNumber(g.wedge.angle, view, '°')}, ${formatNumber(g.wedge.length, view, 'm')}`,
          x + 10,
          y - 10,
        );
      } else marker(g.to, t('cannot go here'), 'rgba(200, 0, 0, 0.9)');
    } else if (g.kind === 'cut' && g.moved) {
      ctx.setLineDash([8, 4]);
      ctx.strokeStyle = 'rgba(200, 0, 0, 0.9)';
      ctx.beginPath();
      ctx.moveTo(...screen(g.from.x, g.from.y));
      ctx.lineTo(...screen(g.to.x, g.to.y));
      ctx.stroke();
    }
    ctx.restore();
  }

  // The handles of the selected body: its connections' ends and, on a slope, its corners; and the
  // ends that hold fixed points.
  drawHandles(ctx) {
    if (this.tool !== 'select' || !this.app.canEdit) return;
    const joints = this.app.description.joints ?? [];
    const state = this.app.engine.state();
    ctx.setLineDash([]);
    ctx.strokeStyle = 'rgba(120, 40, 160, 0.9)';
    ctx.fillStyle = 'white';
    const handle = (x, y) => {
      const [sx, sy] = this.camera.toScreen(x, y);
      ctx.beginPath();
      ctx.arc(sx, sy, 4, 0, 2 * Math.PI);
      ctx.fill();
      ctx.stroke();
    };
    for (let k = 0; k < joints.length; k++) {
      const { ax, ay, bx, by } = state.joint(k);
      if (joints[k].bodyA === this.selected && Number.isFinite(ax)) handle(ax, ay);
      if (joints[k].bodyB === this.selected && Number.isFinite(bx)) handle(bx, by);
    }
    if (this.selected >= 0) for (const [x, y] of this.wedgeCorners(this.selected)) handle(x, y);
  }

  // Body `body`'s outline placed at `pose` { x, y, angle }, dashed, in `color`.
  drawGhost(ctx, body, pose, color) {
    const b = this.app.description.bodies?.[body];
    if (!b || !Number.isFinite(pose.x)) return;
    const ratio = window.devicePixelRatio || 1;
    const cam = this.camera;
    const s = cam.scale;
    const c = Math.cos(pose.angle || 0) * s;
    const sn = Math.sin(pose.angle || 0) * s;
    ctx.save();
    ctx.setTransform(c * ratio, -sn * ratio, -sn * ratio, -c * ratio, cam.sx(pose.x) * ratio, cam.sy(pose.y) * ratio);
    ctx.lineWidth = 1.5 / s;
    ctx.setLineDash([6 / s, 4 / s]);
    ctx.strokeStyle = color;
    ctx.stroke(bodyPaths(b).outline);
    ctx.restore();
  }

  // A shape the engine drew (lab_drawn_shape's answer, world m), dashed.
  drawShape(ctx, shape) {
    const cam = this.camera;
    ctx.setLineDash([6, 4]);
    ctx.lineWidth = 1.5;
    ctx.strokeStyle = 'rgba(30, 90, 200, 0.9)';
    ctx.beginPath();
    if (shape.circle) {
      const [x, y, r] = shape.circle;
      const [sx, sy] = cam.toScreen(x, y);
      ctx.arc(sx, sy, r * cam.scale, 0, 2 * Math.PI);
    } else if (shape.points?.length === 2 && this.tool === 'capsule') {
      // A capsule's centre line, drawn as thick as the capsule.
      const [[x1, y1], [x2, y2]] = shape.points;
      ctx.lineWidth = 0.4 * cam.scale;
      ctx.lineCap = 'round';
      ctx.strokeStyle = 'rgba(30, 90, 200, 0.35)';
      ctx.moveTo(...cam.toScreen(x1, y1));
      ctx.lineTo(...cam.toScreen(x2, y2));
    } else {
      for (const [x, y] of shape.points ?? []) ctx.lineTo(...cam.toScreen(x, y));
      ctx.closePath();
    }
    ctx.stroke();
    ctx.lineCap = 'butt';
  }

  // ---- the label, meter and slider forms ------------------------------------------------------

  // Opens the form with `fields` at canvas point (px, py); `submit()` answers whether it is done.
  showForm(px, py, fields, submit) {
    this.closeMenu();
    fill(this.form, fields);
    this.form.onsubmit = (e) => {
      e.preventDefault();
      if (submit()) this.closeForm();
    };
    this.form.hidden = false;
    const box = this.canvas.getBoundingClientRect();
    const left = Math.min(px, Math.max(0, box.width - this.form.offsetWidth));
    const top = Math.min(py, Math.max(0, box.height - this.form.offsetHeight));
    this.form.style.left = `${this.canvas.offsetLeft + left}px`;
    this.form.style.top = `${this.canvas.offsetTop + top}px`;
    this.form.querySelector('input, select')?.focus();
  }

  closeForm() {
    if (!this.form || this.form.hidden) return false;
    this.form.hidden = true;
    fill(this.form);
    this.canvas.focus?.();
    return true;
  }

  formKey(e) {
    if (e.key !== 'Escape') return;
    e.preventDefault();
    e.stopPropagation();
    this.closeForm();
  }

  // The label tool: a text typed in the form is placed at `point` (world, m).
  openLabelForm(point, px, py) {
    const text = h('input', { type: 'text', name: 'text', id: 'label-text', 'aria-label': t('Label text') });
    const add = h('button', { type: 'submit', id: 'form-add' }, t('Add label'));
    const at = [round3(point.x), round3(point.y)];
    this.showForm(px, py, [h('label', {}, t('Label text'), text), add], () =>
      this.made(this.app.edit({ addLabel: { text: text.value, at } })),
    );
  }

  // The meter and slider tools: on a connection the engine's own choice for it; on a body (or,
  // for a slider, on the background: gravity) a form to pick what it measures or sets. A click
  // on a body means the body, even where a connection's line crosses it.
  openInstrumentForm(point, px, py, body) {
    const meter = this.tool === 'meter';
    // A body under the pointer is what is meant; a connection where it runs clear of bodies.
    const joint = body >= 0 ? -1 : this.jointAt(px, py);
    if (joint >= 0) {
      this.made(this.app.edit(meter ? { addJointMeter: joint } : { addJointControl: joint }));
      return;
    }
    if (body < 0 && meter) {
      this.app.status(t(toolHints.meter));
      return;
    }
    const add = h('button', { type: 'submit', id: 'form-add' }, t(meter ? 'Add meter' : 'Add slider'));
    if (meter) {
      const quantities = this.app.engine.quantities().filter((q) => !q.sceneWide);
      const choice = h(
        'select',
        { id: 'meter-quantity', 'aria-label': t('Quantity') },
        quantities.map((q) => h('option', { value: q.name }, t(q.name))),
      );
      this.showForm(px, py, [h('label', {}, t('Quantity'), choice), add], () =>
        this.made(this.app.edit({ addMeter: { body, quantity: choice.value } })),
      );
      return;
    }
    const properties = body < 0 ? ['Gravity g'] : sliderProperties[this.moving(body) ? 'moving' : 'fixed'];
    const choice = h(
      'select',
      { id: 'slider-property', 'aria-label': t('Property') },
      properties.map((name) => h('option', { value: name }, t(name))),
    );
    const bound = (id, caption) =>
      h('input', { type: 'text', id, inputmode: 'decimal', size: 6, 'aria-label': t(caption) });
    const minimum = bound('slider-minimum', 'From');
    const maximum = bound('slider-maximum', 'To');
    const fields = [
      h('label', {}, t('Property'), choice),
      h('label', {}, t('From'), minimum),
      h('label', {}, t('To'), maximum),
      h('small', {}, t('Leave the range empty for the usual one.')),
      add,
    ];
    this.showForm(px, py, fields, () => {
      const request = { property: choice.value, ...(body >= 0 ? { body } : {}) };
      for (const [key, input] of [
        ['minimum', minimum],
        ['maximum', maximum],
      ]) {
        const text = input.value.trim();
        if (!text) continue;
        const value = Number(text.replace(',', '.'));
        if (!Number.isFinite(value)) {
          this.app.status(t('Write the range as numbers, for example 0 and 1,5.'));
          return false;
        }
        request[key] = value;
      }
      return this.made(this.app.edit({ addControl: request }));
    });
  }

  // The connection whose drawn line passes within the click slop of canvas point (px, py), or -1.
  jointAt(px, py) {
    const joints = this.app.description.joints ?? [];
    const state = this.app.engine.state();
    for (let k = joints.length - 1; k >= 0; k--) {
      const { ax, ay, bx, by } = state.joint(k);
      if (![ax, ay, bx, by].every(Number.isFinite)) continue;
      if (nearSegment(px, py, this.camera.toScreen(ax, ay), this.camera.toScreen(bx, by))) return k;
    }
    return -1;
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
    setCaption(this.gridButton, t('Snap to grid'));
    this.gridButton.title = t('Dragged and new bodies land on the grid');
    this.cornerCount.title = t('Corners of a regular polygon');
    this.cornerCount.setAttribute('aria-label', t('Corners of a regular polygon'));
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
      join: ['Join to what it touches'],
      split: ['Split into its parts'],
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
const round6 = (v) => Math.round(v * 1e6) / 1e6;

// Whether the grid snap was on at the last visit.
function readGridSnap() {
  try {
    return window.localStorage?.getItem(gridSnapKey) === '1';
  } catch {
    return false;
  }
}

// A body's start velocity as the description gives it, [vx, vy] in m/s.
function startVelocityOf(b) {
  const v = b?.velocity;
  if (Array.isArray(v)) return [Number(v[0]) || 0, Number(v[1]) || 0];
  if (v && typeof v === 'object') return [Number(v.x) || 0, Number(v.y) || 0];
  return [0, 0];
}
