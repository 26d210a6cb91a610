// The fields laboratory in the page: the regions of the scene drawn under its bodies (capacitor
// plates, magnetic regions and coils with their ⊙ / ⊗ marks, fluid regions), the charges' signs
// and the wires' currents on their bodies, a moving conductor's EMF and current, field lines and
// equipotentials when the view asks for them, and the probe that reads the field where it is
// dropped, live while the run plays. The palette's "Fields" group adds each kind of region (a
// click on the canvas puts it there); a picked region is moved or resized by dragging it or its
// corners (one edit at the drop), and its card edits its settings.

import {
  drawEquipotentials,
  drawFieldLines,
  drawInduction,
  drawProbe,
  drawRegions,
  drawSources,
} from '../canvas/fields/field_drawing.js';
import { equipotentials, fieldSources, pageTracing, traceFieldLines } from '../canvas/fields/field_lines.js';
import { draggedRegion, regionAt, regionFieldAt, regionRecord } from '../canvas/fields/region_geometry.js';
import { FieldRegionCard, fieldKinds, fieldText, readingOf } from '../cards/field_region.js';
import { t } from '../i18n/translations.js';
import { h } from '../ui/dom.js';

// How near (px) the pointer must come to a region's corner, or to the probe, to take it.
const handleReach = 9;
const probeReach = 14;
// A press that moves less than this many pixels is a click, not a drag.
const clickSlop = 5;
// How often a conductor's EMF and current are read again while the run goes, ms.
const inductionRefreshMs = 100;

const typing = (target) =>
  target instanceof HTMLElement &&
  (target.isContentEditable || ['INPUT', 'SELECT', 'TEXTAREA'].includes(target.tagName));

// The unit vector along v, or null where there is no field.
const direction = (v) => {
  const n = v ? Math.hypot(v[0], v[1]) : 0;
  return n > 0 && Number.isFinite(n) ? [v[0] / n, v[1] / n] : null;
};

export class FieldView {
  /// `palette`: the toolbar group of the editor's tools; `canvasView`: the canvas, its camera
  /// and renderer; `editor`: the editor, whose select tool picks regions too; `selectBody(body)`:
  /// shows body `body` as the one selected everywhere (a region picked takes the selection: -1).
  constructor(app, { palette, canvasView, editor, selectBody }) {
    this.app = app;
    this.engine = app.engine;
    this.canvasView = canvasView;
    this.canvas = canvasView.canvas;
    this.camera = canvasView.camera;
    this.editor = editor;
    this.selectBody = selectBody;
    // The chosen tool: an addField kind ('capacitor', …), 'probe', or null while an editor tool is.
    this.tool = null;
    this.selected = -1;
    // The gesture under way: { kind: 'region' | 'probe', pointerId, from, to, px, py, moved, region, handle }.
    this.gesture = null;
    // The probe: { x, y, reading } (m, and the engine's reading with the regions' B), or null.
    this.probe = null;
    // The last field lines and equipotentials traced, and what they were traced for.
    this.lines = [];
    this.contours = [];
    this.traced = '';
    this.induction = [];
    this.inductionAt = 0;
    // Other laboratories' readings at the probe: (x, y, reading) => lines of text.
    this.probeReaders = [];

    this.buttons = new Map();
    this.caption = h('span', { class: 'palette-caption' });
    for (const { kind } of fieldKinds) {
      this.buttons.set(
        kind,
        h('button', {
          type: 'button',
          class: 'tool',
          dataset: { field: kind },
          'aria-pressed': 'false',
          onclick: () => this.choose(kind),
        }),
      );
    }
    this.probeButton = h('button', {
      type: 'button',
      class: 'tool',
      dataset: { field: 'probe' },
      'aria-pressed': 'false',
      onclick: () => (this.tool === 'probe' ? this.liftProbe() : this.choose('probe')),
    });
    this.buttons.set('probe', this.probeButton);
    // The probe may also be carried from its button and let go over the canvas.
    this.carrying = null;
    this.probeButton.addEventListener('pointerdown', (e) => {
      this.carrying = e.pointerId;
    });
    document.addEventListener('pointerup', (e) => this.carried(e));
    document.addEventListener('pointercancel', (e) => {
      if (e.pointerId === this.carrying) this.carrying = null;
    });
    this.group = h('span', { class: 'palette-group', role: 'group' }, this.caption, [...this.buttons.values()]);
    palette.append(this.group);
    // Another tool of the palette chosen drops the fields' (the probe stays where it was dropped).
    palette.addEventListener('click', (e) => {
      if (e.target instanceof Element && e.target.closest('button.tool') && !e.target.closest('[data-field]'))
        this.drop();
    });

    this.card = new FieldRegionCard({ edit: (request) => app.edit(request), pick: (region) => this.pick(region) });
    this.elements = [this.card.element];

    // Presses go to the fields before the editor (the probe, a new region, a picked region's
    // corners and inside); a click on no body picks the region under it.
    const editorPress = this.camera.onpress;
    this.camera.onpress = (point, e) => this.press(point, e) || Boolean(editorPress?.(point, e));
    const editorPinch = this.camera.onpinch;
    this.camera.onpinch = () => {
      this.cancel();
      editorPinch?.();
    };
    const canvasClick = this.camera.onclick;
    this.camera.onclick = (point) => {
      canvasClick?.(point);
      if (this.canvasView.selected >= 0) this.pick(-1, { keepBody: true });
      else this.pick(regionAt(this.regions, [point.x, point.y], 0)?.region ?? -1);
    };
    this.canvas.addEventListener('pointermove', (e) => this.drag(e));
    this.canvas.addEventListener('pointerup', (e) => this.release(e));
    this.canvas.addEventListener('pointercancel', (e) => {
      if (e.pointerId === this.gesture?.pointerId) this.cancel();
    });
    document.addEventListener('keydown', (e) => this.key(e));
    // The regions and lines are drawn under the bodies, by the canvas's renderer.
    canvasView.beneath = (g) => this.drawBeneath(g);
    this.render();
  }

  /// The description's regions.
  get regions() {
    return this.app.description?.fields ?? [];
  }

  /// Chooses the tool that adds a region of `kind`, or the probe ('probe'): the editor's tools
  /// step aside.
  choose(kind) {
    this.drop();
    this.editor.choose('select');
    for (const button of this.editor.buttons.values()) {
      button.classList.remove('active');
      button.setAttribute('aria-pressed', 'false');
    }
    this.tool = kind;
    this.buttons.get(kind)?.classList.add('active');
    this.buttons.get(kind)?.setAttribute('aria-pressed', 'true');
    this.canvas.classList.add('drawing');
  }

  // No field tool is chosen any more.
  drop() {
    this.cancel();
    this.tool = null;
    for (const button of this.buttons.values()) {
      button.classList.remove('active');
      button.setAttribute('aria-pressed', 'false');
    }
  }

  /// Takes the probe off the canvas and drops its tool.
  liftProbe() {
    this.probe = null;
    this.drop();
    this.editor.choose('select');
    this.app.redraw();
  }

  metres(px) {
    return px / this.camera.scale;
  }

  // A press on the canvas: answers whether the fields take it.
  press(point, e) {
    const [px, py] = this.camera.local(e);
    const base = { pointerId: e.pointerId, from: point, to: point, px, py, moved: false };
    if (this.tool === 'probe' || (this.probe && this.nearProbe(point))) {
      this.gesture = { ...base, kind: 'probe' };
      this.placeProbe(point);
      return true;
    }
    if (this.tool) {
      this.add(this.tool, point);
      return true;
    }
    // A region is moved and resized only at the start; during a run the press pans or takes a body.
    if (this.editor.tool !== 'select' || this.selected < 0 || !this.app.canEdit) return false;
    const found = regionAt([this.regions[this.selected]].filter(Boolean), [point.x, point.y], this.metres(handleReach));
    if (!found) return false;
    // Inside the picked region a body still takes the press (to be picked or held).
    if (found.handle === 'move' && this.canvasView.renderer.bodyAt(this.app.description, this.app.state, point) >= 0)
      return false;
    this.gesture = { ...base, kind: 'region', region: this.selected, handle: found.handle };
    return true;
  }

  // The pointer that took the probe from its button was let go: over the canvas the probe goes
  // there (on the button itself its click chooses the tool as usual).
  carried(e) {
    if (e.pointerId !== this.carrying) return;
    this.carrying = null;
    const rect = this.canvas.getBoundingClientRect();
    const px = e.clientX - rect.left;
    const py = e.clientY - rect.top;
    if (px < 0 || py < 0 || px > rect.width || py > rect.height) return;
    this.choose('probe');
    this.placeProbe(this.camera.toWorld(px, py));
    this.app.redraw();
  }

  nearProbe(point) {
    return Math.hypot(point.x - this.probe.x, point.y - this.probe.y) <= this.metres(probeReach);
  }

  drag(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    const [px, py] = this.camera.local(e);
    if (Math.hypot(px - g.px, py - g.py) >= clickSlop) g.moved = true;
    g.to = this.camera.toWorld(px, py);
    if (g.kind === 'probe') this.placeProbe(g.to);
    this.app.redraw();
  }

  release(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    this.gesture = null;
    if (g.kind === 'region') {
      const to = this.camera.toWorld(...this.camera.local(e));
      if (g.moved) this.reshape(g.region, g.handle, g.from, to);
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

  /// Adds a region of `kind` centred at `point` (to the centimetre), and picks it.
  add(kind, point) {
    if (!this.app.canEdit) {
      this.app.status(t('Go back to the start to change the scene.'));
      return;
    }
    const at = [Math.round(point.x * 100) / 100, Math.round(point.y * 100) / 100];
    if (!this.made(this.app.edit({ addField: { kind, at } }))) return;
    const index = this.regions.length - 1;
    // The engine names a new region in English; the page names it in the page's language.
    const record = this.app.scene?.fieldRegions?.[index];
    const name = t(this.regions[index]?.name ?? '');
    if (record && name && record.name !== name) {
      const object = JSON.stringify(regionRecord(record, { name }));
      this.app.edit({ replaceObject: { kind: 'field', index, object } }, { amend: true });
    }
    this.drop();
    this.editor.choose('select');
    this.pick(index);
  }

  // The drop of a region's drag: one edit that moves or resizes it.
  reshape(index, handle, from, to) {
    if (!this.app.canEdit) {
      this.app.status(t('Go back to the start to change the scene.'));
      return;
    }
    const record = this.app.scene?.fieldRegions?.[index];
    const region = this.regions[index];
    if (!record || !region) return;
    const next = draggedRegion(region, handle, [from.x, from.y], [to.x, to.y]);
    const object = JSON.stringify(
      regionRecord(record, { center: next.center, width: next.width, height: next.height }),
    );
    this.made(this.app.edit({ replaceObject: { kind: 'field', index, object } }));
  }

  /// Picks region `index` (-1 for none): its card shows; the bodies' selection is dropped unless
  /// `keepBody`.
  pick(index, { keepBody = false } = {}) {
    this.selected = index >= 0 && index < this.regions.length ? index : -1;
    if (this.selected >= 0 && !keepBody) this.selectBody(-1);
    // One object is picked at a time: a region picked drops the circuit's part.
    if (this.selected >= 0 && this.app.circuit?.selected >= 0) this.app.circuit.pick(-1);
    this.showCard();
    this.app.redraw();
  }

  showCard() {
    this.card.show(
      this.app.description,
      this.selected,
      this.app.scene?.fieldRegions?.[this.selected],
      this.app.canEdit,
    );
  }

  removeSelected() {
    if (this.selected < 0) return;
    if (!this.app.canEdit) {
      this.app.status(t('Go back to the start to change the scene.'));
      return;
    }
    if (this.made(this.app.edit({ removeObject: { kind: 'field', index: this.selected } }))) this.pick(-1);
  }

  key(e) {
    if (typing(e.target) || (e.target instanceof Element && e.target.closest('dialog'))) return;
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    if (e.key === 'Escape') {
      if (!this.cancel() && this.tool) {
        this.drop();
        this.editor.choose('select');
      }
    } else if ((e.key === 'Delete' || e.key === 'Backspace') && this.selected >= 0 && this.canvasView.selected < 0) {
      e.preventDefault();
      this.removeSelected();
    }
  }

  // The probe.

  placeProbe(point) {
    this.probe = { x: point.x, y: point.y, reading: null };
    this.readProbe();
  }

  // The fields at the probe in the shown frame: the engine's reading, with the regions' B
  // perpendicular to the page, which the page knows from the description.
  readProbe() {
    if (!this.probe) return;
    const answer = this.engine.probe(this.probe.x, this.probe.y);
    const regions = regionFieldAt(this.regions, [this.probe.x, this.probe.y]);
    this.probe.reading = answer ? { ...answer, perpendicular: regions.magnetic } : null;
  }

  // What the probe shows: its lines of text, the arrow and a ⊙ / ⊗ for B across the page.
  probeShown() {
    const r = this.probe.reading;
    const lines = [];
    let arrow = null;
    // The laboratories that read something of their own at the probe (a particle liquid's
    // pressure) add their lines.
    const own = this.probeReaders.flatMap((read) => read(this.probe.x, this.probe.y, r) ?? []);
    if (!r) return { x: this.probe.x, y: this.probe.y, lines: own.length ? own : [t('No reading here.')] };
    const vector = (symbol, v, unit) => {
      lines.push(`${symbol} = ${fieldText(Math.hypot(v[0], v[1]), unit)}`);
      // The components apart by a middle dot: Greek writes a decimal comma.
      lines.push(`${symbol}x = ${fieldText(v[0], unit)} · ${symbol}y = ${fieldText(v[1], unit)}`);
    };
    // A zero E is written only where no other field is (the plates' E is given everywhere).
    const electric = r.electric && (direction(r.electric) || !(r.magnetic || r.perpendicular)) ? r.electric : null;
    if (electric) {
      vector('E', electric, 'V/m');
      arrow = direction(electric);
    }
    if (Number.isFinite(r.potential)) lines.push(`V = ${fieldText(r.potential, 'V')}`);
    if (r.magnetic) {
      vector('B', r.magnetic, 'T');
      arrow ??= direction(r.magnetic);
    }
    if (r.perpendicular) {
      const across = `${r.perpendicular > 0 ? '⊙' : '⊗'} ${t(r.perpendicular > 0 ? 'out of the page' : 'into the page')}`;
      lines.push(`B = ${fieldText(Math.abs(r.perpendicular), 'T')} ${across}`);
    }
    if (Number.isFinite(r.gravitationalPotential)) {
      vector('g', r.gravity, 'm/s²');
      arrow ??= direction(r.gravity);
    }
    if (Number.isFinite(r.pressure)) lines.push(`p = ${fieldText(r.pressure / 1000, 'kPa')}`);
    lines.push(...own);
    if (!lines.length) lines.push(t('No field here.'));
    return { x: this.probe.x, y: this.probe.y, lines, direction: arrow, perpendicular: r.perpendicular };
  }

  // Field lines and equipotentials.

  // The box of the world the canvas shows, m.
  shownBox() {
    const { width, height } = this.camera.size();
    const a = this.camera.toWorld(0, height);
    const b = this.camera.toWorld(width, 0);
    return { x0: a.x, y0: a.y, x1: b.x, y1: b.y };
  }

  // Traces the lines again only when a source moved (by a quarter pixel or more), the view
  // moved or what is asked for changed.
  traceIfMoved(view) {
    const wantLines = Boolean(view.fieldLines);
    const wantContours = Boolean(view.equipotentials);
    if (!wantLines && !wantContours) {
      this.lines = [];
      this.contours = [];
      this.traced = '';
      return;
    }
    const sources = fieldSources(this.app.description, this.app.state);
    const box = this.shownBox();
    const quarter = this.metres(0.25);
    const round = (v) => Math.round(v / quarter);
    const key = JSON.stringify([
      wantLines,
      wantContours,
      box,
      sources.points.map((p) => [round(p.x), round(p.y), p.s]),
      sources.wires.map((w) => [round(w.x), round(w.y), w.current]),
    ]);
    if (key === this.traced) return;
    this.traced = key;
    this.lines = wantLines
      ? traceFieldLines(sources, box, {
          step: this.metres(pageTracing.stepPx),
          seedRadius: this.metres(pageTracing.seedRadiusPx),
          budget: pageTracing.budget,
        })
      : [];
    this.linesKind = sources.kind;
    this.contours = wantContours ? equipotentials(sources.points, box, { cell: this.metres(pageTracing.cellPx) }) : [];
  }

  // Drawing.

  drawBeneath(g) {
    const d = this.app.description;
    const regions = this.regions;
    const dragging = this.gesture?.kind === 'region' && this.gesture.moved ? this.gesture : null;
    const shownRegions = dragging
      ? regions.map((r, i) =>
          i === dragging.region
            ? draggedRegion(r, dragging.handle, [dragging.from.x, dragging.from.y], [dragging.to.x, dragging.to.y])
            : r,
        )
      : regions;
    if (shownRegions.length)
      drawRegions(g, this.camera, shownRegions, {
        selected: this.selected,
        texts: {
          capacitor: (r) => [`V = ${fieldText(r.voltage, 'V')}`, readingOf(r)].filter(Boolean).join(' · '),
          magnetic: (r) => readingOf(r),
          fluid: (r) => r.name,
        },
      });
    this.traceIfMoved(d?.view ?? {});
    if (this.contours.length) drawEquipotentials(g, this.camera, this.contours);
    if (this.lines.length) drawFieldLines(g, this.camera, this.lines, this.linesKind);
  }

  // The bodies that make fields, and the conductors with their EMF and current.
  sourcesShown() {
    const d = this.app.description;
    const state = this.app.state;
    const out = [];
    (d?.bodies ?? []).forEach((body, i) => {
      const charge = Number.isFinite(body.charge) && body.charge !== 0 ? body.charge : 0;
      const current = Number.isFinite(body.wire?.current) && body.wire.current !== 0 ? body.wire.current : 0;
      if (!charge && !current) return;
      const pose = state.body(i);
      if (!Number.isFinite(pose.x)) return;
      const radius = body.pieces?.[0]?.radius ?? Math.min(...(body.size ?? [0.2, 0.2])) / 2;
      out.push({
        x: pose.x,
        y: pose.y,
        charge,
        current,
        radiusPx: radius * this.camera.scale,
        text: current ? `I = ${fieldText(Math.abs(current), 'A')}` : '',
      });
    });
    return out;
  }

  // Each conductor's EMF and current, read from its details now and then while the run goes.
  readInduction() {
    const d = this.app.description;
    const now = performance.now();
    const conductors = (d?.bodies ?? []).map((b, i) => [b, i]).filter(([b]) => b.conductor);
    if (!conductors.length || !this.regions.some((r) => r.kind === 'magnetic')) {
      this.induction = [];
      return;
    }
    if (
      this.induction.length === conductors.length &&
      now - this.inductionAt < inductionRefreshMs &&
      this.app.loop.running
    )
      return;
    this.inductionAt = now;
    this.induction = conductors.map(([body, i]) => {
      const details = this.engine.details(i);
      const rows = details.ok ? details.value.rows : [];
      const value = (name) => rows.find((row) => row.name === name)?.value ?? 0;
      // A rod lies along its own x axis: half a rectangle's width, or a disc's radius.
      const halfLength = body.conductor === 'rod' ? (body.size?.[0] ?? 2 * (body.pieces?.[0]?.radius ?? 0)) / 2 : 0;
      return { index: i, emf: value('EMF'), current: value('Current'), halfLength };
    });
  }

  inductionShown() {
    const state = this.app.state;
    return this.induction
      .map(({ index, emf, current, halfLength }) => {
        const pose = state.body(index);
        if (!Number.isFinite(pose.x)) return null;
        return {
          x: pose.x,
          y: pose.y,
          angle: pose.angle,
          halfLength,
          emf,
          current,
          text: `ℰ = ${fieldText(emf, 'V')} · I = ${fieldText(current, 'A')}`,
        };
      })
      .filter(Boolean);
  }

  update() {
    // A circuit part picked drops the region.
    if (this.selected >= 0 && this.app.circuit?.selected >= 0) this.pick(-1);
    const g = this.canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    g.save();
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    const sources = this.sourcesShown();
    if (sources.length) drawSources(g, this.camera, sources);
    this.readInduction();
    if (this.induction.length) drawInduction(g, this.camera, this.inductionShown());
    if (this.probe) {
      this.readProbe();
      drawProbe(g, this.camera, this.probeShown());
    }
    g.restore();
  }

  setScene({ description }, { fresh }) {
    if (fresh || this.selected >= (description.fields?.length ?? 0)) this.selected = -1;
    if (fresh) this.probe = null;
    this.traced = '';
    this.induction = [];
    this.showCard();
  }

  edited() {
    if (this.selected >= this.regions.length) this.selected = -1;
    this.showCard();
  }

  viewChanged() {
    this.traced = '';
  }

  restarted() {
    this.traced = '';
    this.induction = [];
    this.showCard();
  }

  runChanged() {
    this.card.inspect(this.app.canEdit);
  }

  render() {
    this.caption.textContent = t('Fields');
    this.group.setAttribute('aria-label', t('Fields'));
    for (const { kind, name } of fieldKinds) {
      const button = this.buttons.get(kind);
      button.textContent = t(name);
      button.title = t('%@: click where it goes', t(name));
    }
    this.probeButton.textContent = t('Probe');
    this.probeButton.title = t('Probe: drop it on the canvas to read the field there; click again to lift it');
    this.showCard();
  }
}
