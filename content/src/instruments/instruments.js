// The scene's meters and controls, placed over the canvas at their stored positions (fractions
// of its width and height). Meters are refreshed every shown frame; controls call the engine
// when a person moves them.

import { t } from '../i18n/translations.js';
import { h, fill } from '../ui/dom.js';
import { formatNumber, parseNumber } from '../ui/numbers.js';
import { controlStep } from './control_step.js';

export class Instruments {
  /// `actions`: { playPause, reset, step, setControl(index, value), error(text) }.
  constructor(layer, engine, actions) {
    this.layer = layer;
    this.engine = engine;
    this.actions = actions;
    this.view = {};
    this.panel = null;
    this.meterNodes = [];
    this.controlNodes = [];
    this.shape = '';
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
    }
    panel.meters.forEach((m, i) => this.showMeter(this.meterNodes[i], m));
    panel.controls.forEach((c, i) => this.showControl(this.controlNodes[i], c));
    return panel;
  }

  build(panel) {
    this.meterNodes = panel.meters.map((m) => {
      const value = h('span', { class: 'meter-value' });
      const bar = h('span', { class: 'meter-bar' }, h('span', { class: 'meter-fill' }));
      const latch = h('span', { class: 'meter-latch' });
      const node = h(
        'div',
        { class: 'instrument meter', dataset: { style: m.style } },
        h('span', { class: 'meter-label' }),
        value,
        m.style === 'bar' ? bar : null,
        latch,
      );
      this.place(node, m.position);
      return node;
    });
    this.controlNodes = panel.controls.map((c, index) => {
      const node = h('div', { class: 'instrument control' });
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
}
