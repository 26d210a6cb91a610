// A small line plot on a canvas: several series against one x quantity, autoscaled to what they
// hold, with ticks and a legend. The background stays transparent so that the card's own colour
// shows and only what is drawn counts as ink.

import { niceStep, tickText } from '../ui/numbers.js';

export const seriesColors = ['#1565c0', '#c62828', '#2e7d32', '#ef6c00', '#6a1b9a', '#00838f'];

function extent(series, axis) {
  let lo = Infinity;
  let hi = -Infinity;
  for (const s of series) {
    for (const p of s.points) {
      const v = p[axis];
      if (Number.isFinite(v)) {
        if (v < lo) lo = v;
        if (v > hi) hi = v;
      }
    }
  }
  if (lo === Infinity) return [0, 1];
  if (hi - lo < 1e-12 * Math.max(1, Math.abs(hi))) {
    // A constant still gets a readable range around it.
    const pad = Math.abs(hi) > 0 ? Math.abs(hi) * 0.1 : 1;
    return [lo - pad, hi + pad];
  }
  return [lo, hi];
}

/// Draws `series` ([{ name, points: [[x, y]…], color, dash?, faint?, dots? }]) with axis titles;
/// `dash` draws the line dashed (a theory curve), `faint` thin and pale (a kept run), `dots` a
/// dot at every point (one number per run). `marker` is an optional x value to mark (the
/// reviewed time). `legend` names the series in a box over the plot (it does so anyway when
/// more than one series has a name); `size` ({ width, height, ratio }) draws at that size
/// instead of the canvas's own on the page (a picture to save).
export function plot(canvas, { series, xTitle, yTitle, marker, legend = false, size = null }) {
  const rect = size ? null : canvas.getBoundingClientRect();
  const width = size?.width ?? (rect.width || canvas.width);
  const height = size?.height ?? (rect.height || canvas.height);
  const ratio = size?.ratio ?? (window.devicePixelRatio || 1);
  if (canvas.width !== Math.round(width * ratio) || canvas.height !== Math.round(height * ratio)) {
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
  }
  const g = canvas.getContext('2d');
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  g.clearRect(0, 0, width, height);
  const left = 52;
  const right = 10;
  const top = 10;
  const bottom = 34;
  const w = Math.max(width - left - right, 10);
  const h = Math.max(height - top - bottom, 10);
  // Until some series has a line to show, the card shows only its frame and titles: ticks
  // around a lone point would tell nothing.
  const hasData = series.some((s) => s.points.filter((p) => Number.isFinite(p[0]) && Number.isFinite(p[1])).length > 1);
  if (!hasData) {
    g.font = '11px "DejaVu Sans", sans-serif';
    g.strokeStyle = '#8a939e';
    g.fillStyle = '#5b6570';
    g.strokeRect(left, top, w, h);
    g.textAlign = 'center';
    g.fillText(xTitle, left + w / 2, height - 4);
    g.textAlign = 'start';
    return;
  }
  const [x0, x1] = extent(series, 0);
  const [y0, y1] = extent(series, 1);
  const sx = (x) => left + ((x - x0) / (x1 - x0)) * w;
  const sy = (y) => top + h - ((y - y0) / (y1 - y0)) * h;

  g.font = '11px "DejaVu Sans", sans-serif';
  g.lineWidth = 1;
  g.strokeStyle = '#e1e5ea';
  g.fillStyle = '#5b6570';
  const xs = niceStep((x1 - x0) / Math.max(2, Math.floor(w / 70)));
  const ys = niceStep((y1 - y0) / Math.max(2, Math.floor(h / 40)));
  g.beginPath();
  g.textAlign = 'center';
  for (let x = Math.ceil(x0 / xs) * xs; x <= x1 + xs * 1e-9; x += xs) {
    g.moveTo(sx(x), top);
    g.lineTo(sx(x), top + h);
    g.fillText(tickText(x, xs), sx(x), top + h + 13);
  }
  g.textAlign = 'right';
  for (let y = Math.ceil(y0 / ys) * ys; y <= y1 + ys * 1e-9; y += ys) {
    g.moveTo(left, sy(y));
    g.lineTo(left + w, sy(y));
    g.fillText(tickText(y, ys), left - 4, sy(y) + 4);
  }
  g.stroke();
  g.strokeStyle = '#8a939e';
  g.strokeRect(left, top, w, h);
  g.textAlign = 'center';
  g.fillText(xTitle, left + w / 2, height - 4);
  drawYTitle(g, yTitle, top + h / 2, h);
  g.textAlign = 'start';

  g.save();
  g.beginPath();
  g.rect(left, top, w, h);
  g.clip();
  g.lineWidth = 2;
  for (const s of series) {
    g.strokeStyle = s.color;
    g.globalAlpha = s.faint ? 0.35 : 1;
    g.lineWidth = s.faint || s.dash ? 1.5 : 2;
    g.setLineDash(s.dash ? [6, 4] : []);
    g.beginPath();
    let drawing = false;
    // More points than pixels: draw every k-th so a long run stays cheap.
    const stride = Math.max(1, Math.floor(s.points.length / (w * 2)));
    for (let k = 0; k < s.points.length; k += stride) {
      const [x, y] = s.points[k];
      if (!Number.isFinite(x) || !Number.isFinite(y)) {
        drawing = false;
        continue;
      }
      drawing ? g.lineTo(sx(x), sy(y)) : g.moveTo(sx(x), sy(y));
      drawing = true;
    }
    const last = s.points[s.points.length - 1];
    if (drawing && last && Number.isFinite(last[1])) g.lineTo(sx(last[0]), sy(last[1]));
    g.stroke();
    if ((s.dots || s.points.length === 1) && s.points.length) {
      g.fillStyle = s.color;
      for (const [x, y] of s.dots ? s.points : s.points.slice(0, 1)) {
        if (Number.isFinite(x) && Number.isFinite(y)) g.fillRect(sx(x) - 2.5, sy(y) - 2.5, 5, 5);
      }
    }
  }
  g.globalAlpha = 1;
  g.setLineDash([]);
  if (Number.isFinite(marker) && marker >= x0 && marker <= x1) {
    g.strokeStyle = '#ffb300';
    g.lineWidth = 1.5;
    g.beginPath();
    g.moveTo(sx(marker), top);
    g.lineTo(sx(marker), top + h);
    g.stroke();
  }
  g.restore();
  const named = series.filter((s) => s.name);
  if (named.length > 1 || (legend && named.length > 0)) drawLegend(g, named, left + 6, top + 6, w - 12);
}

// The y axis's title, turned up the left side and kept whole: a smaller font when it is longer
// than the axis, and two lines when even that is not enough.
function drawYTitle(g, title, middle, length) {
  let size = 11;
  g.font = `${size}px "DejaVu Sans", sans-serif`;
  while (g.measureText(title).width > length && size > 8) {
    size -= 1;
    g.font = `${size}px "DejaVu Sans", sans-serif`;
  }
  let lines = [title];
  if (g.measureText(title).width > length) {
    const cut = title.lastIndexOf(' ', Math.ceil(title.length / 2));
    if (cut > 0) lines = [title.slice(0, cut), title.slice(cut + 1)];
  }
  g.save();
  g.textAlign = 'center';
  g.rotate(-Math.PI / 2);
  lines.forEach((line, k) => g.fillText(line, -middle, 11 + k * (size + 1)));
  g.restore();
  g.font = '11px "DejaVu Sans", sans-serif';
}

// The names of the series with their colours, in a box in the plot's top left corner.
function drawLegend(g, named, x, y, room) {
  g.font = '11px "DejaVu Sans", sans-serif';
  const width = Math.min(room, Math.max(...named.map((s) => g.measureText(s.name).width)) + 30);
  const height = named.length * 15 + 6;
  g.fillStyle = 'rgba(255, 255, 255, 0.85)';
  g.fillRect(x, y, width, height);
  g.strokeStyle = '#c4cad1';
  g.lineWidth = 1;
  g.strokeRect(x, y, width, height);
  named.forEach((s, k) => {
    const row = y + 12 + k * 15;
    g.strokeStyle = s.color;
    g.lineWidth = 2;
    g.setLineDash(s.dash ? [6, 4] : []);
    g.beginPath();
    g.moveTo(x + 5, row - 4);
    g.lineTo(x + 21, row - 4);
    g.stroke();
    g.setLineDash([]);
    g.fillStyle = '#2b3138';
    g.fillText(s.name, x + 25, row, width - 30);
  });
}
