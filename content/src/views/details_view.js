// The details card of the body the user picked: its settings to edit at the start state, and
// every quantity of the shown frame. A connection, a formula force, a meter or a control the
// user picks (on the canvas or in the card's second list) shows its own settings card instead.

import { DetailsCard } from '../cards/details.js';
import { Inspector } from '../cards/inspector.js';
import { ConnectionInspector, jointKindNames } from '../cards/connection_inspector.js';
import { ForceInspector } from '../cards/force_inspector.js';
import { InstrumentInspector } from '../cards/instrument_inspector.js';
import { t, currentLanguage } from '../i18n/translations.js';
import { fill, h } from '../ui/dom.js';

// How near the pointer must come to a connection's line or a force's point to pick it, px.
const pickDistance = 8;

// The distance from (px, py) to the segment from (ax, ay) to (bx, by).
function segmentDistance(px, py, ax, ay, bx, by) {
  const dx = bx - ax;
  const dy = by - ay;
  const length2 = dx * dx + dy * dy;
  const s = length2 > 0 ? Math.min(Math.max(((px - ax) * dx + (py - ay) * dy) / length2, 0), 1) : 0;
  return Math.hypot(px - (ax + s * dx), py - (ay + s * dy));
}

export class DetailsView {
  /// `picked(body)`: the user chose body `body` in the card's own list.
  constructor(app, { picked }) {
    this.app = app;
    this.picked = picked;
    // The start pose of a body, which the inspector edits: the engine's start state.
    const pose = (body) => {
      const state = app.engine.state();
      return state.t > 0 ? { x: NaN, y: NaN, angle: NaN } : state.body(body);
    };
    this.inspector = new Inspector({ edit: (request) => app.edit(request), pose });
    this.card = new DetailsCard(app.engine, this.inspector);
    // The thing other than a body whose settings are shown: { kind: 'joint', 'force', 'meter' or
    // 'control', index }, or null.
    this.thing = null;
    const close = () => this.pickThing(null);
    this.connection = new ConnectionInspector({ apply: (request) => app.edit(request), close });
    this.force = new ForceInspector({ apply: (request) => app.edit(request), close });
    this.instrument = new InstrumentInspector({
      apply: (request) =>
        'meter' in request || 'control' in request ? app.instrumentEdit(request) : app.edit(request),
      close,
    });
    // The keyboard's way to every connection, force, meter and control.
    this.thingPick = h('select', {
      class: 'details-pick thing-pick',
      onchange: () => {
        const [kind, index] = this.thingPick.value.split(':');
        this.pickThing(kind ? { kind, index: Number(index) } : null);
      },
    });
    this.listed = '';
    this.card.element.insertBefore(this.thingPick, this.card.table);
    this.elements = [this.card.element, this.connection.element, this.force.element, this.instrument.element];
    // A panel a file reopens is picked while the scene installs, which draws it next anyway.
    this.restoring = false;
    this.card.onchange = (body) => {
      if (body >= 0 && this.thing) this.pickThing(null, { quiet: true });
      picked(body);
      if (!this.restoring) app.redraw();
    };
  }

  /// Shows body `body` (-1 for none).
  show(body) {
    this.card.show(body);
  }

  /// Shows the settings of `thing` ({ kind, index } or null); the body's panel closes.
  pickThing(thing, { quiet = false } = {}) {
    this.thing = thing;
    if (thing && this.card.body >= 0) {
      this.card.show(-1);
      this.picked(-1);
    }
    this.showThing();
    // The settings come into view in the cards column, which may be scrolled elsewhere.
    const shown = [this.connection, this.force, this.instrument].find((c) => !c.element.hidden);
    if (thing && shown) shown.element.scrollIntoView?.({ block: 'nearest' });
    if (!quiet) this.app.redraw();
  }

  /// The user clicked world point `point` away from every body: answers whether it picked a
  /// connection or a formula force there.
  pickAt(point, camera) {
    const d = this.app.description;
    const state = this.app.engine.state();
    const [px, py] = camera.toScreen(point.x, point.y);
    let best = null;
    let nearest = pickDistance;
    (d.joints ?? []).forEach((j, index) => {
      const s = state.joint(index);
      if (![s.ax, s.ay, s.bx, s.by].every(Number.isFinite)) return;
      const [ax, ay] = camera.toScreen(s.ax, s.ay);
      const [bx, by] = camera.toScreen(s.bx, s.by);
      const distance = segmentDistance(px, py, ax, ay, bx, by);
      if (distance <= nearest) [best, nearest] = [{ kind: 'joint', index }, distance];
    });
    (this.forcePoints ?? []).forEach((f, index) => {
      if (!Array.isArray(f.point)) return;
      const [fx, fy] = camera.toScreen(f.point[0], f.point[1]);
      const distance = Math.hypot(px - fx, py - fy);
      if (distance <= nearest) [best, nearest] = [{ kind: 'force', index }, distance];
    });
    if (best) this.pickThing(best);
    return best !== null;
  }

  /// A meter (`kind` 0) or control (1) box was clicked.
  instrumentPicked(kind, index) {
    this.pickThing({ kind: kind === 0 ? 'meter' : 'control', index });
  }

  showThing() {
    const { kind, index } = this.thing ?? {};
    const enabled = this.app.canEdit;
    const d = this.app.description;
    this.connection.show(d, kind === 'joint' ? index : -1, enabled);
    this.force.show(d, kind === 'force' ? index : -1, enabled);
    const panel = kind === 'meter' || kind === 'control' ? this.app.engine.instruments() : null;
    this.instrument.show(panel, kind, kind === 'meter' || kind === 'control' ? index : -1, enabled);
    // A thing an edit or an undo took away closes its card.
    if (this.thing && [this.connection, this.force, this.instrument].every((c) => c.element.hidden)) this.thing = null;
    // The canvas marks the connection shown.
    this.app.shownThing = this.thing;
    this.listThings();
  }

  // The second list's entries, built again only when the things or the language changed.
  listThings() {
    const d = this.app.description ?? {};
    const panel = this.app.engine.instruments();
    const groups = [
      ['joint', 'Connections', (d.joints ?? []).map((j) => j.name || t(jointKindNames[j.type] ?? 'Connection'))],
      ['force', 'Forces', (d.forces ?? []).map((f) => f.name || t('Force'))],
      ['meter', 'Meters', (panel?.meters ?? []).map((m) => m.label || `${m.target} ${t(m.quantity)}`)],
      ['control', 'Sliders', (panel?.controls ?? []).map((c) => c.label || `${c.target ?? ''} ${t(c.property)}`)],
    ].filter(([, , names]) => names.length > 0);
    const key = JSON.stringify([currentLanguage(), groups]);
    if (key !== this.listed) {
      this.listed = key;
      fill(
        this.thingPick,
        h('option', { value: '' }, t('Choose a connection, force or instrument…')),
        groups.map(([kind, caption, names]) =>
          h(
            'optgroup',
            { label: t(caption) },
            names.map((name, i) => h('option', { value: `${kind}:${i}` }, name.trim())),
          ),
        ),
      );
      this.thingPick.setAttribute('aria-label', t('Connection, force or instrument shown'));
    }
    this.thingPick.hidden = groups.length === 0;
    if (document.activeElement !== this.thingPick)
      this.thingPick.value = this.thing ? `${this.thing.kind}:${this.thing.index}` : '';
  }

  setScene({ description }, { fresh, kept }) {
    this.card.setScene(description);
    if (fresh) {
      this.thing = null;
      this.restoring = true;
      this.card.restore(kept?.detailPanels ?? []);
      this.restoring = false;
    }
    this.showThing();
  }

  update(frame) {
    if (this.card.body >= 0) this.card.update();
    this.forcePoints = frame?.panel?.forces ?? null;
  }

  runChanged() {
    this.card.inspect(this.app.canEdit);
    this.showThing();
  }

  restarted() {
    this.card.inspect(this.app.canEdit);
    this.showThing();
  }

  render() {
    this.inspector.render();
    this.card.update();
    this.listed = '';
    this.showThing();
  }

  saved() {
    return { detailPanels: this.card.openPanels() };
  }
}
