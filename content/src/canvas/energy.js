// The scene's energy as a teacher draws it on the board: a bar for each kind of energy and one
// for their sum, in a corner of the canvas, and each body's kinetic and potential energy written
// beside it. The numbers come from the engine (sceneEnergy, bodyEnergies) for the frame shown.

import { t } from '../i18n/translations.js';
import { formatNumber } from '../ui/numbers.js';

// Symbols are English keys of the translation table ("Ug" is "Uβ" in Greek). The bar of the
// energy stored between charges or masses shows only in scenes that have some.
const bars = [
  { key: 'kinetic', symbol: 'K', color: '#2e7d32' },
  { key: 'gravity', symbol: 'Ug', color: '#1565c0' },
  { key: 'elastic', symbol: 'Uel', color: '#ef6c00' },
  { key: 'interaction', symbol: 'Uf', color: '#6a1b9a', optional: true },
  { key: 'total', symbol: 'E', color: '#37474f' },
];

/// Keeps the bars' scale: it only grows during a run, so that a bar's length can be compared
/// from frame to frame, and starts afresh with each scene or run.
export class EnergyBars {
  constructor() {
    this.reset();
  }

  reset() {
    this.scale = 0;
    this.interaction = false;
  }

  /// Draws the bars in the lower left corner of a canvas `width` × `height` CSS pixels.
  draw(g, energy, width, height, view) {
    if (!energy) return;
    if (energy.interaction !== 0) this.interaction = true;
    const shown = bars.filter((b) => !b.optional || this.interaction);
    const largest = Math.max(...shown.map((b) => Math.abs(energy[b.key])));
    this.scale = Math.max(this.scale, largest);
    if (!(this.scale > 0)) return;
    const barWidth = 34;
    const gap = 12;
    const chart = 150;
    const boxWidth = shown.length * (barWidth + gap) + gap;
    const boxHeight = chart + 62;
    const left = 12;
    const top = height - boxHeight - 12;
    if (top < 0 || boxWidth + left > width) return;
    // Negative energies (an attraction's potential energy) hang below a zero line.
    const anyNegative = shown.some((b) => energy[b.key] < 0);
    const zero = top + 26 + (anyNegative ? chart / 2 : chart);
    const unit = (anyNegative ? chart / 2 : chart) / this.scale;
    g.save();
    g.fillStyle = 'rgba(255,255,255,0.9)';
    g.strokeStyle = '#9aa5b1';
    g.lineWidth = 1;
    g.beginPath();
    g.rect(left, top, boxWidth, boxHeight);
    g.fill();
    g.stroke();
    g.fillStyle = '#1b1f24';
    g.font = 'bold 13px "DejaVu Sans", sans-serif';
    g.textAlign = 'left';
    g.fillText(t('Energy (J)'), left + 8, top + 17);
    g.textAlign = 'center';
    shown.forEach((bar, k) => {
      const value = energy[bar.key];
      const x = left + gap + k * (barWidth + gap);
      const length = value * unit;
      g.fillStyle = bar.color;
      g.fillRect(x, Math.min(zero, zero - length), barWidth, Math.abs(length));
      g.font = '11px "DejaVu Sans", sans-serif';
      g.fillStyle = '#1b1f24';
      g.fillText(t(bar.symbol), x + barWidth / 2, top + boxHeight - 22);
      g.fillText(
        formatNumber(value, { ...view, numberFormat: 'Significant Figures', digits: 2 }),
        x + barWidth / 2,
        top + boxHeight - 8,
      );
    });
    g.strokeStyle = '#37474f';
    g.beginPath();
    g.moveTo(left + gap / 2, zero);
    g.lineTo(left + boxWidth - gap / 2, zero);
    g.stroke();
    g.restore();
  }
}

/// Writes "K = … J" and "U = … J" under each moving body of the frame.
export function drawEnergyLabels(g, camera, description, state, energies, view) {
  if (!energies) return;
  const bodies = description?.bodies ?? [];
  g.save();
  g.font = '12px "DejaVu Sans", sans-serif';
  g.textAlign = 'center';
  g.lineJoin = 'round';
  for (let i = 0; i < bodies.length; i++) {
    if (bodies[i].fixed) continue;
    const kinetic = energies[2 * i];
    const potential = energies[2 * i + 1];
    const { x, y } = state.body(i);
    if (![kinetic, potential, x, y].every(Number.isFinite)) continue;
    const size = Math.max(...(bodies[i].size ?? [0, 0]));
    const px = camera.sx(x);
    const py = camera.sy(y) + (size / 2) * camera.scale + 22;
    const lines = [`K = ${formatNumber(kinetic, view, 'J')}`, `U = ${formatNumber(potential, view, 'J')}`];
    lines.forEach((line, k) => {
      g.strokeStyle = 'rgba(255,255,255,0.85)';
      g.lineWidth = 3;
      g.strokeText(line, px, py + 14 * k);
      g.fillStyle = '#1b1f24';
      g.fillText(line, px, py + 14 * k);
    });
  }
  g.restore();
}
