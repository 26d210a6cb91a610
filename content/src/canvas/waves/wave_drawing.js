// Drawing the waves laboratory: a string as a smooth curve through its 301 displacements with
// its ends (a clamp for a fixed end or a driver, a ring on a rod for a free end), a ripple tank's
// surface as a colour map of the heights, its wall, sources and interference lines, and a Doppler
// set-up's track, source, fronts and listeners. Every function draws in screen pixels through
// the camera; nothing here allocates per cell or per point of a frame.

import { dopplerListeners, pair, tankSources, tankWallX, toWorld } from './wave_geometry.js';

const ink = 'rgba(40, 44, 52, 0.95)';
const stringColor = 'rgb(196, 70, 40)';
const selectedColor = 'rgba(30, 90, 200, 0.9)';

// The colour map: 256 shades from deep blue (trough) through the still water's pale blue to
// white (crest), packed as little-endian RGBA words for a Uint32Array over an ImageData.
const shades = 256;
const palette = (() => {
  const words = new Uint32Array(shades);
  const trough = [20, 60, 140];
  const still = [120, 175, 220];
  const crest = [245, 250, 255];
  for (let i = 0; i < shades; i++) {
    const v = (i / (shades - 1)) * 2 - 1;
    const [a, b, f] = v < 0 ? [still, trough, -v] : [still, crest, v];
    const r = Math.round(a[0] + (b[0] - a[0]) * f);
    const g = Math.round(a[1] + (b[1] - a[1]) * f);
    const bl = Math.round(a[2] + (b[2] - a[2]) * f);
    words[i] = (255 << 24) | (bl << 16) | (g << 8) | r;
  }
  return words;
})();
const wallWord = (255 << 24) | (70 << 16) | (66 << 8) | 60;

/// Paints one tank's heights into an offscreen canvas of one pixel per cell, kept from frame to
/// frame: the image and its buffer are made again only when the grid's size changes.
export class TankPainter {
  constructor() {
    this.columns = 0;
    this.rows = 0;
    this.surface = null;
    this.image = null;
    this.words = null;
    this.walls = null;
  }

  // The offscreen canvas: an OffscreenCanvas where the browser has one, else a detached canvas.
  prepare(columns, rows) {
    if (columns === this.columns && rows === this.rows && this.surface) return;
    this.columns = columns;
    this.rows = rows;
    this.surface =
      typeof OffscreenCanvas === 'function'
        ? new OffscreenCanvas(columns, rows)
        : Object.assign(document.createElement('canvas'), { width: columns, height: rows });
    const g = this.surface.getContext('2d');
    this.image = g.createImageData(columns, rows);
    this.words = new Uint32Array(this.image.data.buffer);
  }

  /// Fills the image from `heights` (row-major, row 0 at the tank's bottom) with `scale` the
  /// height shown as the deepest colour; `walls` (cell indices, or null) are drawn as the wall.
  paint(heights, columns, rows, scale, walls) {
    this.prepare(columns, rows);
    const words = this.words;
    const top = rows - 1;
    const gain = (shades - 1) / 2 / (scale > 0 ? scale : 1);
    const middle = (shades - 1) / 2;
    for (let j = 0; j < rows; j++) {
      const from = j * columns;
      // The image's first row is the top of the tank.
      const to = (top - j) * columns;
      for (let i = 0; i < columns; i++) {
        let k = (middle + heights[from + i] * gain) | 0;
        if (k < 0) k = 0;
        else if (k > shades - 1) k = shades - 1;
        words[to + i] = palette[k];
      }
    }
    if (walls) {
      for (let w = 0; w < walls.length; w++) {
        const cell = walls[w];
        const j = (cell / columns) | 0;
        words[(top - j) * columns + (cell - j * columns)] = wallWord;
      }
    }
    this.surface.getContext('2d').putImageData(this.image, 0, 0);
    return this.surface;
  }
}

// Sets the context to draw in an object's axes, in metres, on the screen.
function inAxes(g, camera, object, ratio) {
  const [sx, sy] = camera.toScreen(object.center[0], object.center[1]);
  const k = camera.scale;
  const c = Math.cos(object.angle);
  const s = Math.sin(object.angle);
  g.setTransform(ratio * k * c, -ratio * k * s, ratio * k * s, ratio * k * c, ratio * sx, ratio * sy);
  // y up in the object's axes.
  g.scale(1, -1);
}

/// A string and its ends; `displacements` (301 values, or null before the first frame) lie
/// across it. Marks (`marks`: { nodes, antinodes } in metres from the left end) are drawn under
/// the string.
export function drawString(g, camera, object, displacements, ratio, { selected = false, marks = null } = {}) {
  const s = object.settings;
  const length = s.length;
  const half = length / 2;
  const px = 1 / camera.scale;
  g.save();
  inAxes(g, camera, object, ratio);
  // The rest line.
  g.strokeStyle = 'rgba(120, 120, 130, 0.45)';
  g.lineWidth = px;
  g.setLineDash([4 * px, 4 * px]);
  g.beginPath();
  g.moveTo(-half, 0);
  g.lineTo(half, 0);
  g.stroke();
  g.setLineDash([]);
  if (marks) {
    g.fillStyle = 'rgba(30, 90, 200, 0.8)';
    for (const x of marks.nodes ?? []) {
      g.beginPath();
      g.arc(x - half, 0, 4 * px, 0, 2 * Math.PI);
      g.fill();
    }
    g.strokeStyle = 'rgba(220, 120, 20, 0.85)';
    g.lineWidth = 2 * px;
    for (const x of marks.antinodes ?? []) {
      g.beginPath();
      g.moveTo(x - half, -6 * px);
      g.lineTo(x - half, 6 * px);
      g.stroke();
    }
  }
  // The curve: quadratic pieces through the midpoints of the points make it smooth.
  const n = displacements ? displacements.length : 0;
  g.strokeStyle = selected ? selectedColor : stringColor;
  g.lineWidth = 3 * px;
  g.lineJoin = 'round';
  g.beginPath();
  if (n >= 3) {
    const dx = length / (n - 1);
    g.moveTo(-half, displacements[0]);
    for (let i = 1; i < n - 1; i++) {
      const x = -half + i * dx;
      g.quadraticCurveTo(x, displacements[i], x + dx / 2, (displacements[i] + displacements[i + 1]) / 2);
    }
    g.lineTo(half, displacements[n - 1]);
  } else {
    g.moveTo(-half, 0);
    g.lineTo(half, 0);
  }
  g.stroke();
  const leftY = n ? displacements[0] : 0;
  const rightY = n ? displacements[n - 1] : 0;
  drawLeftEnd(g, s.left, -half, leftY, px);
  drawRightEnd(g, s.right, half, rightY, px);
  if (Number.isFinite(s.probe)) {
    const i = n >= 2 ? Math.min(Math.max((s.probe / length) * (n - 1), 0), n - 1) : 0;
    const lo = Math.floor(i);
    const hi = Math.min(lo + 1, n - 1);
    const y = n ? displacements[lo] + (displacements[hi] - displacements[lo]) * (i - lo) : 0;
    g.fillStyle = 'rgb(40, 150, 80)';
    g.beginPath();
    g.arc(s.probe - half, y, 5 * px, 0, 2 * Math.PI);
    g.fill();
  }
  g.restore();
}

// A driver (a block that moves the end) or a clamp for a fixed left end.
function drawLeftEnd(g, kind, x, y, px) {
  g.fillStyle = ink;
  if (kind === 'Fixed') {
    drawClamp(g, x, -1, px);
    return;
  }
  g.fillRect(x - 14 * px, y - 8 * px, 14 * px, 16 * px);
  g.strokeStyle = ink;
  g.lineWidth = 2 * px;
  g.beginPath();
  g.moveTo(x - 7 * px, y - 8 * px);
  g.lineTo(x - 7 * px, -40 * px);
  g.stroke();
}

// A clamp for a fixed end, a ring on an upright rod for a free end, and an open end (a fading
// line) where the string goes on without reflection.
function drawRightEnd(g, kind, x, y, px) {
  g.strokeStyle = ink;
  g.fillStyle = ink;
  if (kind === 'Fixed') {
    drawClamp(g, x, 1, px);
  } else if (kind === 'Free') {
    g.lineWidth = 2 * px;
    g.beginPath();
    g.moveTo(x + 6 * px, -60 * px);
    g.lineTo(x + 6 * px, 60 * px);
    g.stroke();
    g.lineWidth = 2.5 * px;
    g.beginPath();
    g.arc(x + 6 * px, y, 6 * px, 0, 2 * Math.PI);
    g.stroke();
  } else {
    g.lineWidth = 3 * px;
    g.setLineDash([3 * px, 3 * px]);
    g.beginPath();
    g.moveTo(x, y);
    g.lineTo(x + 24 * px, y);
    g.stroke();
    g.setLineDash([]);
  }
}

// A clamp block with hatching on the side away from the string (`side` −1 left, 1 right).
function drawClamp(g, x, side, px) {
  const w = 10 * px;
  const h = 40 * px;
  const x0 = side > 0 ? x : x - w;
  g.fillRect(x0, -h / 2, w, h);
  g.lineWidth = px;
  g.beginPath();
  for (let k = -h / 2; k < h / 2; k += 6 * px) {
    g.moveTo(x0 + (side > 0 ? w : 0), k);
    g.lineTo(x0 + (side > 0 ? w + 6 * px : -6 * px), k + 6 * px);
  }
  g.stroke();
}

/// A ripple tank: its surface painted by `painter` from `heights` (null before the first
/// frame: still water), its rim, wall, sources, probe and, when given, interference lines
/// (`marks`: { lines: [[[x, y]…]…], maxima: [bool…] } in tank axes).
export function drawTank(g, camera, object, tank, painter, ratio, { selected = false, marks = null } = {}) {
  const s = object.settings;
  const w = s.width;
  const hgt = s.height;
  const px = 1 / camera.scale;
  g.save();
  inAxes(g, camera, object, ratio);
  if (tank?.heights && tank.columns > 0 && tank.rows > 0) {
    const surface = painter.paint(tank.heights, tank.columns, tank.rows, tank.scale, tank.walls);
    g.save();
    // The image's rows run downward: undo the flip of the axes for it.
    g.scale(1, -1);
    g.imageSmoothingEnabled = true;
    g.drawImage(surface, -w / 2, -hgt / 2, w, hgt);
    g.restore();
  } else {
    g.fillStyle = 'rgb(120, 175, 220)';
    g.fillRect(-w / 2, -hgt / 2, w, hgt);
  }
  g.strokeStyle = selected ? selectedColor : ink;
  g.lineWidth = 2 * px;
  g.strokeRect(-w / 2, -hgt / 2, w, hgt);
  if (marks?.lines) {
    g.lineWidth = 1.5 * px;
    marks.lines.forEach((line, k) => {
      if (!Array.isArray(line) || line.length < 2) return;
      const maximum = marks.maxima?.[k] === true;
      g.strokeStyle = maximum ? 'rgba(255, 255, 255, 0.85)' : 'rgba(20, 20, 30, 0.7)';
      g.setLineDash(maximum ? [] : [5 * px, 4 * px]);
      g.beginPath();
      g.moveTo(line[0][0], line[0][1]);
      for (let i = 1; i < line.length; i++) g.lineTo(line[i][0], line[i][1]);
      g.stroke();
    });
    g.setLineDash([]);
  }
  // Without a frame's wall cells, the wall is drawn from its record.
  const wall = tankWallX(s);
  if (wall !== null && !tank?.walls) {
    g.fillStyle = 'rgb(60, 66, 70)';
    const slits = s.barrier === 'Single Slit' ? [0] : [-(s.slitSeparation ?? 0) / 2, (s.slitSeparation ?? 0) / 2];
    const gaps = slits.map((c) => [c - s.slitWidth / 2, c + s.slitWidth / 2]).sort((a, b) => a[0] - b[0]);
    let from = -hgt / 2;
    for (const [lo, hi] of gaps) {
      if (lo > from) g.fillRect(wall - 0.04, from, 0.08, lo - from);
      from = Math.max(from, hi);
    }
    if (from < hgt / 2) g.fillRect(wall - 0.04, from, 0.08, hgt / 2 - from);
  }
  g.fillStyle = 'rgb(220, 60, 40)';
  for (const [x, y] of tankSources(s)) {
    g.beginPath();
    g.arc(x, y, 6 * px, 0, 2 * Math.PI);
    g.fill();
  }
  if (s.sources === 0) {
    g.fillStyle = 'rgba(220, 60, 40, 0.8)';
    g.fillRect(-w / 2 + 0.6 - 2 * px, -hgt / 2, 4 * px, hgt);
  }
  const probe = pair(s.probe);
  if (probe) {
    g.strokeStyle = 'rgb(40, 150, 80)';
    g.lineWidth = 2 * px;
    g.beginPath();
    g.arc(probe[0], probe[1], 6 * px, 0, 2 * Math.PI);
    g.stroke();
  }
  g.restore();
}

/// A Doppler set-up: the track, the fronts (world circles [x, y, r]), the source and the two
/// listeners, each with the frequency it hears beside it when `heard` gives one.
export function drawDoppler(g, camera, object, frame, ratio, { selected = false, format = String } = {}) {
  const s = object.settings;
  const half = s.length / 2;
  g.save();
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  const [ax, ay] = toWorld(object, -half, 0);
  const [bx, by] = toWorld(object, half, 0);
  g.strokeStyle = selected ? selectedColor : 'rgba(90, 90, 100, 0.8)';
  g.lineWidth = 2;
  g.beginPath();
  g.moveTo(camera.sx(ax), camera.sy(ay));
  g.lineTo(camera.sx(bx), camera.sy(by));
  g.stroke();
  g.strokeStyle = 'rgba(30, 90, 200, 0.55)';
  g.lineWidth = 1.5;
  for (const front of frame?.fronts ?? []) {
    const r = front[2] * camera.scale;
    if (!(r > 0.5)) continue;
    g.beginPath();
    g.arc(camera.sx(front[0]), camera.sy(front[1]), r, 0, 2 * Math.PI);
    g.stroke();
  }
  const source = frame?.source ?? toWorld(object, -half, 0);
  g.fillStyle = 'rgb(220, 60, 40)';
  g.beginPath();
  g.arc(camera.sx(source[0]), camera.sy(source[1]), 7, 0, 2 * Math.PI);
  g.fill();
  g.font = '13px system-ui, sans-serif';
  g.textAlign = 'center';
  dopplerListeners(s).forEach(([lx, ly], k) => {
    const [x, y] = toWorld(object, lx, ly);
    const X = camera.sx(x);
    const Y = camera.sy(y);
    g.fillStyle = 'rgb(40, 150, 80)';
    g.beginPath();
    g.arc(X, Y, 6, 0, 2 * Math.PI);
    g.fill();
    const heard = frame?.heard?.[k];
    if (Number.isFinite(heard)) {
      g.fillStyle = ink;
      g.fillText(format(heard, 'Hz'), X, Y - 12);
    }
  });
  g.restore();
}
