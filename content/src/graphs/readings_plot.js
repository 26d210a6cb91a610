// The plots of a laboratory object's readings panel: the speed histogram of a gas beside its
// theoretical curve, and a photocell's current–voltage characteristic with its set point and
// its stopping voltage. Traces against time and the p–V trace are ordinary line plots (plot.js).

import { plot, seriesColors } from './plot.js';
import { shown } from '../ui/numbers.js';

// The canvas sized to its box on the screen, cleared: the drawing context and its size in CSS px.
function prepared(canvas) {
  const rect = canvas.getBoundingClientRect();
  const width = rect.width || canvas.width;
  const height = rect.height || canvas.height;
  const ratio = window.devicePixelRatio || 1;
  if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
  }
  const g = canvas.getContext('2d');
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  g.clearRect(0, 0, width, height);
  return { g, width, height };
}

/// The bars of `histogram` (densities per nm/ps over equal bins from 0 to `top` m/s) and the
/// `curve` theory gives (densities at equal steps over the same span), with the speed axis in
/// m/s under them. `caption` is written over the curve's end.
export function drawHistogram(canvas, { histogram, curve, top }, { xTitle, caption }) {
  const { g, width, height } = prepared(canvas);
  const left = 12;
  const right = 10;
  const topPad = 18;
  const bottom = 30;
  const w = Math.max(width - left - right, 10);
  const h = Math.max(height - topPad - bottom, 10);
  let highest = 1e-12;
  for (const d of histogram) highest = Math.max(highest, d);
  for (const d of curve) highest = Math.max(highest, d);
  highest *= 1.08;
  const sx = (u) => left + u * w;
  const sy = (d) => topPad + h - (Math.max(d, 0) / highest) * h;
  const bins = histogram.length;
  g.fillStyle = 'rgba(21, 101, 192, 0.45)';
  for (let b = 0; b < bins; b++) {
    const d = histogram[b];
    if (!(d > 0)) continue;
    g.fillRect(sx(b / bins), sy(d), w / bins - 1, topPad + h - sy(d));
  }
  if (curve.length > 1) {
    g.strokeStyle = seriesColors[1];
    g.lineWidth = 2;
    g.beginPath();
    curve.forEach((d, k) => {
      const u = k / (curve.length - 1);
      if (k === 0) g.moveTo(sx(u), sy(d));
      else g.lineTo(sx(u), sy(d));
    });
    g.stroke();
  }
  g.strokeStyle = '#8a939e';
  g.lineWidth = 1;
  g.beginPath();
  g.moveTo(left, topPad + h);
  g.lineTo(left + w, topPad + h);
  g.stroke();
  g.font = '11px "DejaVu Sans", sans-serif';
  g.fillStyle = '#5b6570';
  g.textAlign = 'center';
  for (const u of [0, 0.25, 0.5, 0.75, 1]) g.fillText(shown(String(Math.round(u * top))), sx(u), topPad + h + 12);
  g.fillText(xTitle, left + w / 2, height - 4);
  if (caption) {
    g.textAlign = 'left';
    g.fillStyle = seriesColors[1];
    g.fillText(caption, left + 4, 12);
  }
  g.textAlign = 'start';
}

/// A photocell's characteristic: the current (µA) against the anode voltage (V), the set point
/// as a dot and, while electrons leave the plate, the stopping voltage −V₀ as a dashed upright
/// line from the axis to the saturation current.
export function drawCharacteristic(canvas, photo, { xTitle, yTitle }) {
  const curve = photo.u.map((u, k) => [u, photo.i[k]]);
  const series = [{ name: '', points: curve, color: seriesColors[0] }];
  if (Number.isFinite(photo.stopping)) {
    const tall = Math.max(photo.saturation, 1e-9) * 1.05;
    series.push({
      name: '',
      points: [
        [-photo.stopping, 0],
        [-photo.stopping, tall],
      ],
      color: seriesColors[2],
      dash: true,
    });
  }
  series.push({ name: '', points: [[photo.voltage, photo.current]], color: seriesColors[1], dots: true });
  plot(canvas, { series, xTitle, yTitle });
}
