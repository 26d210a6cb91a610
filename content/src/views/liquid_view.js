// The liquids laboratory in the page: the particle liquid of each frame drawn as a surface
// under the bodies, the taps drawn as taps over them with their streams, a click on a tap
// opening or closing it while the run goes on (the running liquid only, through lab_liquid_tap),
// the palette's "Liquids" group (water, honey, jelly or sand drawn as a rectangle by dragging, a
// tap placed by a click), the picked entry's card, Delete, and the liquid's pressure where the
// fields' probe is dropped. The entries come from the description's `liquids`, the particles from
// lab_liquid.

import { LiquidPainter, drawBlockFrame, drawStream, drawTap } from '../canvas/liquids/liquid_drawing.js';
import { materialLooks } from '../canvas/liquids/liquid_field.js';
import { dragBlock, liquidAt, liquidEntries, liquidPressure } from '../canvas/liquids/liquid_geometry.js';
import { LiquidEntryCard, liquidMaterials, withSetting } from '../cards/liquid_entry.js';
import { uniqueName } from '../edit/tools.js';
import { t } from '../i18n/translations.js';
import { h } from '../ui/dom.js';
import { shown } from '../ui/numbers.js';

// How near (px) the pointer must come to a tap to take it.
const tapReach = 6;
// A drag shorter than this many pixels on both sides is a click: a block of the usual size.
const clickSlop = 5;
// The air's pressure at the surface, kPa, for the reading with the air above.
const airPressure = 101.325;

// The palette's kinds: the four materials, drawn as blocks, and the tap, placed by a click.
const paletteKinds = [
  ...liquidMaterials.map((m) => ({ key: m.key, name: m.name, hint: '%@: drag a rectangle, or click for a block' })),
  { key: 'tap', name: 'Tap', hint: 'Tap: click where its mouth goes' },
];

const typing = (target) =>
  target instanceof HTMLElement &&
  (target.isContentEditable || ['INPUT', 'SELECT', 'TEXTAREA'].includes(target.tagName));

const kPa = (pa) => shown((pa / 1000).toFixed(pa < 10000 ? 2 : 1));

export class LiquidView {
  /// `palette`: the toolbar group of the editor's tools; `canvasView`: the canvas, its camera
  /// and renderer; `editor`: the editor, whose select tool picks liquids too; `fields`: the
  /// fields' view, whose probe reads the liquid's pressure too; `selectBody(body)`: shows body
  /// `body` as the one selected everywhere (an entry picked takes the selection: -1).
  constructor(app, { palette, canvasView, editor, fields, selectBody }) {
    this.app = app;
    this.engine = app.engine;
    this.canvasView = canvasView;
    this.canvas = canvasView.canvas;
    this.camera = canvasView.camera;
    this.editor = editor;
    this.selectBody = selectBody;
    this.entries = [];
    this.looks = materialLooks(null);
    this.densities = this.looks.map((look) => look.density);
    // The particles of the shown frame (Engine.liquid's answer, its arrays reused).
    this.liquid = this.engine.liquid();
    this.painter = new LiquidPainter();
    this.selected = -1;
    this.tool = null;
    // The gesture under way: { kind: 'add' | 'pick', pointerId, from, to, px, py, moved, entry }.
    this.gesture = null;
    // Taps opened or closed by a click whose new state the frame does not show yet: index → open.
    this.asked = new Map();
    // The last pressure read at the probe ({ depth, density, pressure, surface } or null).
    this.probeReading = null;
    this.scratch = new Float64Array(256);
    // What the last frame drew, for the tests: { cells, taps, streams }.
    this.drawn = { cells: 0, taps: 0, streams: 0 };

    this.buttons = new Map();
    this.caption = h('span', { class: 'palette-caption' });
    for (const kind of paletteKinds) {
      this.buttons.set(
        kind.key,
        h('button', {
          type: 'button',
          class: 'tool',
          dataset: { liquid: kind.key },
          'aria-pressed': 'false',
          onclick: () => (this.tool === kind.key ? this.drop() : this.choose(kind.key)),
        }),
      );
    }
    this.group = h('span', { class: 'palette-group', role: 'group' }, this.caption, [...this.buttons.values()]);
    palette.append(this.group);
    palette.addEventListener('click', (e) => {
      if (e.target instanceof Element && e.target.closest('button.tool') && !e.target.closest('[data-liquid]'))
        this.drop();
    });

    this.card = new LiquidEntryCard({
      edit: (request) => app.edit(request),
      pick: (index) => this.pick(index),
      toggle: (index) => this.toggleTap(index),
    });
    this.elements = [this.card.element];

    const otherPress = this.camera.onpress;
    this.camera.onpress = (point, e) => this.press(point, e) || Boolean(otherPress?.(point, e));
    const otherPinch = this.camera.onpinch;
    this.camera.onpinch = () => {
      this.cancel();
      otherPinch?.();
    };
    const otherClick = this.camera.onclick;
    this.camera.onclick = (point) => {
      if (this.selected >= 0) this.pick(-1);
      otherClick?.(point);
    };
    this.canvas.addEventListener('pointermove', (e) => this.drag(e));
    this.canvas.addEventListener('pointerup', (e) => this.release(e));
    this.canvas.addEventListener('pointercancel', (e) => {
      if (e.pointerId === this.gesture?.pointerId) this.cancel();
    });
    document.addEventListener('keydown', (e) => this.key(e));
    // The liquid lies under the bodies, over the fields' regions.
    const otherBeneath = canvasView.beneath;
    canvasView.beneath = (g) => {
      otherBeneath?.(g);
      this.drawBeneath(g);
    };
    fields?.probeReaders.push((x, y, reading) => this.probeLines(x, y, reading));
    this.render();
  }

  /// Chooses the tool that adds liquid of kind `key` (a material, or 'tap').
  choose(key) {
    this.drop();
    this.app.circuit?.drop();
    this.app.gas?.drop();
    this.app.waves?.drop();
    this.editor.choose('select');
    for (const button of this.editor.buttons.values()) {
      button.classList.remove('active');
      button.setAttribute('aria-pressed', 'false');
    }
    this.tool = key;
    this.buttons.get(key)?.classList.add('active');
    this.buttons.get(key)?.setAttribute('aria-pressed', 'true');
    this.canvas.classList.add('drawing');
    const kind = paletteKinds.find((k) => k.key === key);
    this.app.status(t(kind.hint, t(kind.name)));
  }

  drop() {
    this.cancel();
    if (this.tool) this.canvas.classList.toggle('drawing', this.editor.tool !== 'select');
    this.tool = null;
    for (const button of this.buttons.values()) {
      button.classList.remove('active');
      button.setAttribute('aria-pressed', 'false');
    }
  }

  metres(px) {
    return px / this.camera.scale;
  }

  // A press on the canvas: answers whether the liquids take it.
  press(point, e) {
    const [px, py] = this.camera.local(e);
    const base = { pointerId: e.pointerId, from: point, to: point, px, py, moved: false };
    if (this.tool) {
      if (!this.app.canEdit) {
        this.app.status(t('Go back to the start to change the scene.'));
        return true;
      }
      this.gesture = { ...base, kind: 'add' };
      return true;
    }
    // Another laboratory's tool (the probe, a new region or container) has the press.
    const app = this.app;
    if (app.fields?.tool || app.gas?.tool || app.waves?.tool || app.circuit?.tool) return false;
    if (this.editor.tool !== 'select' || !this.entries.length) return this.notOurs();
    const editing = this.app.canEdit;
    const entry = liquidAt(this.entries, point, this.metres(tapReach), { blocks: editing });
    if (entry < 0) return this.notOurs();
    // A body over a block takes the press (to be picked or held); a tap stands over the bodies.
    if (
      this.entries[entry].form === 'block' &&
      this.canvasView.renderer.bodyAt(this.app.description, this.app.state, point) >= 0
    )
      return this.notOurs();
    this.gesture = { ...base, kind: 'pick', entry };
    return true;
  }

  // A press elsewhere drops the picked entry, so that Delete then means what was pressed.
  notOurs() {
    if (this.selected >= 0) this.pick(-1);
    return false;
  }

  drag(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    const [px, py] = this.camera.local(e);
    if (Math.hypot(px - g.px, py - g.py) >= clickSlop) g.moved = true;
    g.to = this.camera.toWorld(px, py);
    if (g.kind === 'add') this.app.redraw();
  }

  release(e) {
    const g = this.gesture;
    if (!g || e.pointerId !== g.pointerId) return;
    this.gesture = null;
    if (g.kind === 'add') {
      const to = this.camera.toWorld(...this.camera.local(e));
      this.add(this.tool, g.from, to);
    } else if (g.kind === 'pick') {
      const entry = this.entries[g.entry];
      if (entry?.form === 'tap' && !this.app.canEdit) this.toggleTap(g.entry);
      else this.pick(g.entry);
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

  /// Adds liquid of kind `key`: a tap with its mouth at `from`, or a block of the material
  /// filling the rectangle dragged from `from` to `to` (a click: the usual block centred there).
  /// The new entry is named in the page's language apart from the bodies and other entries, and
  /// picked.
  add(key, from, to) {
    const place = key === 'tap' ? dragBlock(from, from, 1) : dragBlock(from, to, this.metres(clickSlop));
    this.drop();
    this.editor.choose('select');
    if (!this.made(this.app.edit({ addLiquid: { kind: key, ...place } }))) return false;
    const index = (this.app.scene?.liquids?.length ?? 1) - 1;
    const kind = paletteKinds.find((k) => k.key === key);
    const others = [...(this.app.description.bodies ?? []), ...(this.app.scene?.liquids ?? []).slice(0, index)];
    const name = uniqueName(t(kind.name), others);
    const record = this.app.scene?.liquids?.[index];
    if (record && record.name !== name) {
      const object = JSON.stringify(withSetting(record, 'name', name));
      this.app.edit({ replaceObject: { kind: 'liquid', index, object } }, { amend: true });
    }
    this.pick(index);
    return true;
  }

  /// Whether tap `index` pours in the shown frame (or will from the next step, when a click
  /// just asked for it).
  tapOpen(index) {
    if (this.asked.has(index)) return this.asked.get(index);
    if (this.liquid.count > 0 || this.liquid.flags.length) return this.liquid.flags[index] === true;
    return this.entries[index]?.isOn !== false;
  }

  /// Opens a closed tap or closes an open one for the running liquid; the document keeps its
  /// own setting, which a new run starts from.
  toggleTap(index) {
    if (this.app.loop.reviewTime !== null) {
      this.app.status(t('Leave the review to open or close a tap.'));
      return false;
    }
    const open = !this.tapOpen(index);
    if (!this.engine.setTapOpen(index, open)) return false;
    this.asked.set(index, open);
    this.app.status(t(open ? '%@ is open.' : '%@ is closed.', this.entries[index].name || t('Tap')));
    this.app.redraw();
    return true;
  }

  /// Picks entry `index` (-1 for none): its card shows; the bodies' selection is dropped.
  pick(index) {
    this.selected = index >= 0 && index < this.entries.length ? index : -1;
    // One object is picked at a time, so that Delete removes only this one.
    if (this.selected >= 0) {
      this.selectBody(-1);
      for (const view of [this.app.circuit, this.app.fields, this.app.optics, this.app.gas, this.app.waves])
        if (view?.selected >= 0) view.pick(-1);
    }
    this.showCard();
    this.app.redraw();
  }

  showCard() {
    this.card.show(
      this.entries,
      this.selected,
      this.app.scene?.liquids?.[this.selected],
      this.app.canEdit,
      this.app.description?.lab?.liquidResolution ?? this.app.scene?.liquidResolution ?? 'normal',
    );
  }

  removeSelected() {
    if (this.selected < 0) return false;
    if (!this.app.canEdit) {
      this.app.status(t('Go back to the start to change the scene.'));
      return true;
    }
    if (this.made(this.app.edit({ removeObject: { kind: 'liquid', index: this.selected } }))) this.pick(-1);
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

  // The probe.

  /// The liquid's pressure at scene point (x, y), m, with gravity's strength `g` (m/s²): null
  /// where there is no particle liquid.
  pressureAt(x, y, g = 9.81) {
    if (this.scratch.length < 2 * this.liquid.count) this.scratch = new Float64Array(2 * this.liquid.count);
    return liquidPressure(this.liquid, x, y, this.densities, g, this.scratch);
  }

  // The probe's lines for the liquid: its pressure in kPa, alone and with the air's above it.
  probeLines(x, y, reading) {
    const gravity = reading?.gravity;
    const g = Array.isArray(gravity) ? Math.hypot(gravity[0], gravity[1]) : 9.81;
    this.probeReading = this.liquid.count > 0 && g > 0 ? this.pressureAt(x, y, g) : null;
    const r = this.probeReading;
    if (!r) return [];
    return [
      `p = ρ·g·h = ${kPa(r.pressure)} kPa`,
      `h = ${shown(r.depth.toFixed(2))} m · ρ = ${shown(String(Math.round(r.density)))} kg/m³`,
      t('With the air above: %@ kPa', shown((airPressure + r.pressure / 1000).toFixed(1))),
    ];
  }

  // Drawing.

  drawBeneath(g) {
    this.drawn = { cells: 0, taps: 0, streams: 0 };
    if (!this.entries.length) {
      this.liquid.count = 0;
      this.painter.grid = null;
      return;
    }
    this.liquid = this.engine.liquid(this.liquid);
    // The frame now shows what a click on a tap asked for.
    for (const [index, open] of this.asked) if (this.liquid.flags[index] === open) this.asked.delete(index);
    if (this.liquid.count > 0) this.drawn.cells = this.painter.paint(g, this.camera, this.liquid, this.looks);
    else this.painter.grid = null;
  }

  update() {
    if (!this.entries.length) return;
    const g = this.canvas.getContext('2d');
    const ratio = window.devicePixelRatio || 1;
    g.save();
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    const gravity = this.gravity();
    const editing = this.app.canEdit;
    for (const entry of this.entries) {
      const selected = entry.index === this.selected;
      if (entry.form === 'block') {
        if (selected && editing) drawBlockFrame(g, this.camera, entry, { selected });
        continue;
      }
      const open = this.tapOpen(entry.index);
      // The stream is the first stretch of the jet out of the mouth; the particles show the rest.
      if (open && this.liquid.count > 0 && this.app.state.t > 0) {
        const material = Math.max(
          liquidMaterials.findIndex((m) => m.key === entry.material),
          0,
        );
        drawStream(g, this.camera, entry, gravity, this.painter, this.looks[material].color);
        this.drawn.streams += 1;
      }
      drawTap(g, this.camera, entry, { open, selected });
      this.drawn.taps += 1;
    }
    const drawing = this.gesture?.kind === 'add' && this.tool !== 'tap' && this.gesture.moved ? this.gesture : null;
    if (drawing) {
      const { from, to } = drawing;
      drawBlockFrame(g, this.camera, {
        x: (from.x + to.x) / 2,
        y: (from.y + to.y) / 2,
        width: Math.abs(to.x - from.x),
        height: Math.abs(to.y - from.y),
      });
    }
    g.restore();
    const picked = this.entries[this.selected];
    this.card.update(this.liquid.count, picked?.form === 'tap' && this.tapOpen(picked.index));
  }

  // The scene's gravity, [gx, gy] m/s², as the probe reads it at the origin.
  gravity() {
    if (!this.gravityRead) {
      const reading = this.engine.probe(0, 0);
      const v = reading?.gravity;
      this.gravityRead = Array.isArray(v) && v.every(Number.isFinite) ? v : [0, -9.81];
    }
    return this.gravityRead;
  }

  read(description) {
    this.entries = liquidEntries(description);
    this.looks = materialLooks(description?.lab?.liquidMaterials);
    this.densities = this.looks.map((look) => look.density);
    this.gravityRead = null;
    if (this.selected >= this.entries.length) this.selected = -1;
  }

  setScene({ description }, { fresh }) {
    if (fresh) this.selected = -1;
    this.read(description);
    this.asked.clear();
    this.showCard();
  }

  edited(description) {
    this.read(description);
    this.showCard();
  }

  restarted() {
    this.asked.clear();
    this.showCard();
  }

  runChanged() {
    this.card.inspect(this.app.canEdit);
  }

  render() {
    this.caption.textContent = t('Liquids');
    this.group.setAttribute('aria-label', t('Liquids'));
    for (const kind of paletteKinds) {
      const button = this.buttons.get(kind.key);
      button.textContent = t(kind.name);
      button.title = t(kind.hint, t(kind.name));
    }
    this.showCard();
  }
}
