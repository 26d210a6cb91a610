// The scene's meters and controls, placed over the canvas at their stored positions (fractions
// of its width and height). Meters are refreshed every shown frame; controls call the engine
// when a person moves them. A box can be dragged by its frame to a new stored position, and a
// box that would cover a body or another box is shown beside it instead (its stored position
// stays as it was).

import { t } from '../i18n/translations.js';
import { h, fill } from '../ui/dom.js';
import { formatNumber, parseNumber } from '../ui/numbers.js';
import { controlStep } from './control_step.js';

export class Instruments {
  /// `actions`: { playPause, reset, step, setControl(index, value), error(text), moved(),
  /// covers(rect) }: `moved` is told after a box was dragged to a new stored position, `covers`
  /// answers whether a rectangle of the layer (px) lies over a body.
  constructor(layer, engine, actions) {
    this.layer = layer;
    this.engine = engine;
    this.actions = actions;
    this.view = {};
    this.panel = null;
    this.meterNodes = [];
    this.controlNodes = [];
    this.shape = '';
    // Whether the boxes were built since they were last arranged clear of the bodies.
    this.unarranged = false;
    // A box being dragged: { node, kind, index, dx, dy, pointerId }.
    this.dragging = null;
    layer.addEventListener('pointerdown', (e) => this.grab(e));
    layer.addEventListener('pointermove', (e) => this.drag(e));
    layer.addEventListener('pointerup', (e) => this.drop(e));
    layer.addEventListener('pointercancel', () => (this.dragging = null));
  }

  setView(view) {
    this.view = view ?? {};
  }

  place(node, position) {
    const [x, y] = Array.isArray(position) ? position : [0.05, 0.05];
    node.style.left = `${Math.min(Math.max(x, 0), 1) * 100}%`;
    node.style.top = `${Math.min(Math.max(y, 0), 1) * 100}%`;
  }

  /// Reads the panel of the shown frame and brings the overlay up to date; the nodes are built
  /// again only when the set of instruments changed, so a slider being dragged keeps its grip.
  update() {
    const panel = this.engine.instruments();
    this.panel = panel;
    if (!panel) {
      fill(this.layer);
      this.shape = '';
      return null;
    }
    const shape = JSON.stringify([
      panel.meters.map((m) => [m.style, m.quantity, m.label, m.position]),
      panel.controls.map((c) => [c.style, c.property, c.action, c.label, c.position, c.minimum, c.maximum]),
    ]);
    if (shape !== this.shape) {
      this.shape = shape;
      this.build(panel);
      this.unarranged = true;
    }
    panel.meters.forEach((m, i) => this.showMeter(this.meterNodes[i], m));
    panel.controls.forEach((c, i) => this.showControl(this.controlNodes[i], c));
    return panel;
  }

  build(panel) {
    this.meterNodes = panel.meters.map((m, index) => {
      const value = h('span', { class: 'meter-value' });
      const bar = h('span', { class: 'meter-bar' }, h('span', { class: 'meter-fill' }));
      const latch = h('span', { class: 'meter-latch' });
      const node = h(
        'div',
        { class: 'instrument meter', dataset: { style: m.style, kind: '0', index: String(index) } },
        h('span', { class: 'meter-label' }),
        value,
        m.style === 'bar' ? bar : null,
        latch,
      );
      this.place(node, m.position);
      return node;
    });
    this.controlNodes = panel.controls.map((c, index) => {
      const node = h('div', { class: 'instrument control', dataset: { kind: '1', index: String(index) } });
      this.place(node, c.position);
      if (c.style === 'Button') {
        node.append(h('button', { type: 'button', onclick: () => this.press(index, c) }));
      } else if (c.style === 'Number Field') {
        const input = h('input', { type: 'text', inputMode: 'decimal', class: 'control-field' });
        const commit = () => this.setFromText(index, input);
        input.addEventListener('change', commit);
        input.addEventListener('keydown', (e) => {
          if (e.key === 'Enter') commit();
        });
        node.append(h('label', {}, h('span', { class: 'control-label' }), input));
      } else {
        const min = Number.isFinite(c.minimum) ? c.minimum : 0;
        const max = Number.isFinite(c.maximum) && c.maximum > min ? c.maximum : min + 1;
        const slider = h('input', {
          type: 'range',
          min: String(min),
          max: String(max),
          step: String(controlStep(min, max, c.value)),
        });
        slider.addEventListener('input', () => this.set(index, Number(slider.value)));
        node.append(
          h('label', {}, h('span', { class: 'control-label' }), slider, h('span', { class: 'control-value' })),
        );
      }
      return node;
    });
    fill(this.layer, this.meterNodes, this.controlNodes);
  }

  showMeter(node, m) {
    if (!node) return;
    node.querySelector('.meter-label').textContent =
      (m.label || `${m.target ? m.target + ' · ' : ''}${t(m.quantity)}`) + ': ';
    const unit = m.quantity === 'Formula' ? m.ownUnit || m.unit || '' : m.unit || '';
    node.querySelector('.meter-value').textContent = Number.isFinite(m.value)
      ? formatNumber(m.value, this.view, unit)
      : '—';
    const fillBar = node.querySelector('.meter-fill');
    if (fillBar) {
      const lo = Number.isFinite(m.minimum) ? m.minimum : 0;
      const hi = Number.isFinite(m.maximum) && m.maximum > lo ? m.maximum : lo + 1;
      const share = Number.isFinite(m.value) ? Math.min(Math.max((m.value - lo) / (hi - lo), 0), 1) : 0;
      fillBar.style.width = `${share * 100}%`;
    }
    const latch = node.querySelector('.meter-latch');
    if (m.condition) {
      latch.textContent =
        t('When %@', m.condition) +
        ' ' +
        (Number.isFinite(m.caught) ? t('at t = %@ s', formatNumber(m.caught, this.view)) : t('Never held'));
    } else {
      latch.textContent = '';
    }
  }

  showControl(node, c) {
    if (!node) return;
    const caption = c.label || (c.target ? `${c.target} · ${t(c.property)}` : t(c.property));
    const unit = c.unit ? ' ' + c.unit : '';
    const button = node.querySelector('button');
    if (button) {
      button.textContent = c.label || t(c.action || c.property);
      return;
    }
    node.querySelector('.control-label').textContent = caption + ': ';
    const field = node.querySelector('.control-field');
    if (field && document.activeElement !== field && Number.isFinite(c.value)) {
      field.value = formatNumber(c.value, { numberFormat: 'Significant Figures', digits: 6 });
    }
    const slider = node.querySelector('input[type=range]');
    if (slider && document.activeElement !== slider && Number.isFinite(c.value)) slider.value = String(c.value);
    const shown = node.querySelector('.control-value');
    if (shown) shown.textContent = Number.isFinite(c.value) ? formatNumber(c.value, this.view) + unit : '';
    // A slider is named by its caption alone and says its value as shown, unit and decimal comma
    // included, not the bare number; set only on a change, as this runs every frame.
    if (slider) {
      if (slider.getAttribute('aria-label') !== caption) slider.setAttribute('aria-label', caption);
      const said = shown?.textContent ?? '';
      if (said && slider.getAttribute('aria-valuetext') !== said) slider.setAttribute('aria-valuetext', said);
    }
  }

  press(index, c) {
    switch (c.action) {
      case 'Run / Pause':
        this.actions.playPause();
        break;
      case 'Back to Start':
        this.actions.reset();
        break;
      case 'Step':
        this.actions.step();
        break;
      default:
        // A switch turns its property between off (0) and on (1).
        this.set(index, Number.isFinite(c.value) && c.value !== 0 ? 0 : 1);
    }
  }

  setFromText(index, input) {
    const value = parseNumber(input.value);
    if (value === null) {
      input.classList.add('invalid');
      this.actions.error(t('Not a number: %@', input.value));
      return;
    }
    input.classList.remove('invalid');
    this.set(index, value);
  }

  set(index, value) {
    this.actions.setControl(index, value);
  }

  // ---- where the boxes stand ---------------------------------------------------------------

  /// Shows every box at its stored position, or, where that would cover a body or a box placed
  /// before it, at the nearest place beside it that covers neither (tried in rings around the
  /// stored place, within the layer); a box with no free place nearby stays where it is stored.
  arrange() {
    this.unarranged = false;
    const width = this.layer.clientWidth;
    const height = this.layer.clientHeight;
    if (!(width > 0 && height > 0)) return;
    const taken = [];
    const margin = 4;
    const overlaps = (a, b) =>
      a.x < b.x + b.w + margin && b.x < a.x + a.w + margin && a.y < b.y + b.h + margin && b.y < a.y + a.h + margin;
    const free = (r) => !taken.some((t) => overlaps(r, t)) && !this.actions.covers?.(r);
    const panel = this.panel;
    const boxes = [
      ...this.meterNodes.map((node, i) => [node, panel?.meters[i]?.position]),
      ...this.controlNodes.map((node, i) => [node, panel?.controls[i]?.position]),
    ];
    for (const [node, position] of boxes) {
      if (!node) continue;
      this.place(node, position);
      const home = { x: node.offsetLeft, y: node.offsetTop, w: node.offsetWidth, h: node.offsetHeight };
      let best = home;
      if (!free(home)) {
        best = null;
        const stepX = Math.max(home.w / 2, 24);
        const stepY = home.h + margin * 2;
        for (let ring = 1; ring <= 8 && !best; ring++) {
          for (const [kx, ky] of [
            [0, 1],
            [0, -1],
            [1, 0],
            [-1, 0],
            [1, 1],
            [-1, 1],
            [1, -1],
            [-1, -1],
          ]) {
            const r = {
              ...home,
              x: Math.min(Math.max(home.x + kx * ring * stepX, 0), Math.max(0, width - home.w)),
              y: Math.min(Math.max(home.y + ky * ring * stepY, 0), Math.max(0, height - home.h)),
            };
            if (free(r)) {
              best = r;
              break;
            }
          }
        }
        best ??= home;
        node.style.left = `${(best.x / width) * 100}%`;
        node.style.top = `${(best.y / height) * 100}%`;
      }
      node.classList.toggle('moved-aside', best !== home);
      taken.push(best);
    }
  }

  // A press on a box's frame (not on its slider, field or button) takes the box.
  grab(e) {
    const node = e.target instanceof Element ? e.target.closest('.instrument') : null;
    if (!node || e.button !== 0 || e.target.closest('input, button, select, textarea')) return;
    e.preventDefault();
    node.setPointerCapture?.(e.pointerId);
    node.classList.add('dragged');
    this.dragging = {
      node,
      kind: Number(node.dataset.kind),
      index: Number(node.dataset.index),
      dx: e.clientX - node.offsetLeft,
      dy: e.clientY - node.offsetTop,
      pointerId: e.pointerId,
      startX: e.clientX,
      startY: e.clientY,
    };
  }

  drag(e) {
    const d = this.dragging;
    if (!d || e.pointerId !== d.pointerId) return;
    const width = this.layer.clientWidth;
    const height = this.layer.clientHeight;
    const x = Math.min(Math.max(e.clientX - d.dx, 0), Math.max(0, width - d.node.offsetWidth));
    const y = Math.min(Math.max(e.clientY - d.dy, 0), Math.max(0, height - d.node.offsetHeight));
    d.node.style.left = `${(x / width) * 100}%`;
    d.node.style.top = `${(y / height) * 100}%`;
  }

  // The box is let go: its place, as fractions of the layer, becomes its stored position.
  drop(e) {
    const d = this.dragging;
    if (!d || e.pointerId !== d.pointerId) return;
    this.dragging = null;
    // A press let go where it was made picks the box: its settings are shown.
    if (Math.hypot(e.clientX - d.startX, e.clientY - d.startY) < 4) {
      d.node.classList.remove('dragged');
      this.actions.picked?.(d.kind, d.index);
      return;
    }
    d.node.classList.remove('dragged', 'moved-aside');
    const x = d.node.offsetLeft / Math.max(1, this.layer.clientWidth);
    const y = d.node.offsetTop / Math.max(1, this.layer.clientHeight);
    this.engine.moveInstrument(d.kind, d.index, x, y);
    // The panel's positions are read again on the next frame; this box stays where it was let go.
    const list = d.kind === 0 ? this.panel?.meters : this.panel?.controls;
    if (list?.[d.index]) list[d.index].position = [x, y];
    this.shape = JSON.stringify([
      this.panel?.meters.map((m) => [m.style, m.quantity, m.label, m.position]) ?? [],
      this.panel?.controls.map((c) => [c.style, c.property, c.action, c.label, c.position, c.minimum, c.maximum]) ?? [],
    ]);
    this.actions.moved?.();
  }
}
