// Drawing the liquids laboratory: a particle liquid as a surface (its density grid shaded into
// one offscreen image, kept from frame to frame, and drawn smoothly scaled onto the canvas), a
// tap as a tap with its handle showing whether it is open and its stream falling from the mouth,
// a block's rectangle while it is drawn or picked, and a fluid region as a tank of liquid with
// its surface. Everything is drawn in screen pixels through the camera.

import { DensityField, gridFor, particleBounds, surfaceLevel } from './liquid_field.js';
import { streamPoints, tapShape } from './liquid_geometry.js';

const ink = 'rgba(40, 44, 52, 0.95)';
const selectedInk = 'rgba(30, 90, 200, 0.9)';
const openColor = '#2e7d32';
const closedColor = '#c62828';

// The grid's cells: about half a particle spacing across, kept between 2 and 4 screen pixels
// (finer costs more than it shows, coarser makes a stepped edge).
const smallestCellPx = 2;
const largestCellPx = 4;

/// Paints one particle liquid: the density field, the image and its offscreen canvas are made
/// again only when the grid outgrows them.
export class LiquidPainter {
  constructor() {
    this.field = new DensityField();
    this.surface = null;
    this.image = null;
    this.words = null;
    this.width = 0;
    this.height = 0;
    // The grid of the last paint, or null when nothing was drawn.
    this.grid = null;
    // The records each paint writes its box and grid into.
    this.bounds = {};
    this.gridRecord = {};
  }

  prepare(columns, rows) {
    if (this.surface && columns <= this.width && rows <= this.height) return;
    this.width = Math.max(columns, Math.ceil(this.width * 1.25));
    this.height = Math.max(rows, Math.ceil(this.height * 1.25));
    this.surface =
      typeof OffscreenCanvas === 'function'
        ? new OffscreenCanvas(this.width, this.height)
        : Object.assign(document.createElement('canvas'), { width: this.width, height: this.height });
    this.image = this.surface.getContext('2d').createImageData(this.width, this.height);
    this.words = new Uint32Array(this.image.data.buffer);
  }

  /// Draws `liquid` (Engine.liquid's answer) with `looks` (materialLooks') on `g`, whose
  /// transform is the screen's (CSS pixels). Answers the number of cells shaded.
  paint(g, camera, liquid, looks) {
    this.grid = null;
    const { count, spacing, xy, kinds } = liquid;
    const shown = particleBounds(xy, count, this.bounds);
    if (!shown || !(spacing > 0)) return 0;
    const scale = camera.scale;
    const cellPx = Math.min(Math.max((spacing * scale) / 2, smallestCellPx), largestCellPx);
    const cell = cellPx / scale;
    // Only the part of the liquid the canvas shows is splatted.
    const { width, height } = camera.size();
    const margin = 2 * spacing;
    shown.x0 = Math.max(shown.x0, camera.center.x - width / 2 / scale - margin);
    shown.x1 = Math.min(shown.x1, camera.center.x + width / 2 / scale + margin);
    shown.y0 = Math.max(shown.y0, camera.center.y - height / 2 / scale - margin);
    shown.y1 = Math.min(shown.y1, camera.center.y + height / 2 / scale + margin);
    if (shown.x0 > shown.x1 || shown.y0 > shown.y1) return 0;
    const grid = gridFor(shown, spacing, cell, { into: this.gridRecord });
    this.field.splat(xy, kinds, count, spacing, grid);
    this.prepare(grid.columns, grid.rows);
    this.field.shade(this.words, this.width, looks);
    this.surface.getContext('2d').putImageData(this.image, 0, 0, 0, 0, grid.columns, grid.rows);
    g.save();
    g.imageSmoothingEnabled = true;
    g.imageSmoothingQuality = 'medium';
    g.drawImage(
      this.surface,
      0,
      0,
      grid.columns,
      grid.rows,
      camera.sx(grid.x0),
      camera.sy(grid.y0),
      grid.columns * cellPx,
      grid.rows * cellPx,
    );
    g.restore();
    this.grid = grid;
    return grid.columns * grid.rows;
  }

  /// Whether the last paint shows liquid at scene point (x, y), m.
  wetAt(x, y) {
    return this.grid !== null && this.field.atPoint(x, y) > surfaceLevel;
  }
}

// Sets the context to a tap's axes: origin at the mouth, u along the outflow, v across, metres
// scaled to the screen, y up.
function inTapAxes(g, camera, tap) {
  const k = camera.scale;
  const c = Math.cos(tap.angle);
  const s = Math.sin(tap.angle);
  g.transform(k * c, -k * s, -k * s, -k * c, camera.sx(tap.x), camera.sy(tap.y));
}

/// A tap: its pipe coming down to the spout, the spout ending at the mouth, and the handle on
/// top, green when the tap is open and red when it is closed; `selected` rings it.
export function drawTap(g, camera, tap, { open, selected = false }) {
  const { bore, thickness, length, pipe, rise } = tapShape(tap);
  const px = 1 / camera.scale;
  g.save();
  // The pipe rises straight up from the spout's back end, whatever the spout's angle.
  const bx = tap.x - Math.cos(tap.angle) * length;
  const by = tap.y - Math.sin(tap.angle) * length;
  g.fillStyle = '#8a939e';
  g.strokeStyle = ink;
  g.lineWidth = 1;
  const pw = pipe * camera.scale;
  g.fillRect(camera.sx(bx) - pw / 2, camera.sy(by + rise), pw, rise * camera.scale);
  g.strokeRect(camera.sx(bx) - pw / 2, camera.sy(by + rise), pw, rise * camera.scale);
  // The handle: a bar across the top of the pipe, turned along the pipe when closed.
  g.fillStyle = open ? openColor : closedColor;
  const hx = camera.sx(bx);
  const hy = camera.sy(by + rise) - 4;
  const reach = Math.max(pw * 1.4, 12);
  g.beginPath();
  if (open) g.rect(hx - reach / 2, hy - 3, reach, 6);
  else g.rect(hx - 3, hy - reach + 3, 6, reach);
  g.fill();
  g.stroke();
  g.beginPath();
  g.arc(hx, hy, 4, 0, 2 * Math.PI);
  g.fill();
  g.stroke();
  // The spout in its own axes.
  inTapAxes(g, camera, tap);
  g.lineWidth = px;
  g.fillStyle = '#a7b0ba';
  g.strokeStyle = selected ? selectedInk : ink;
  if (selected) g.lineWidth = 2.5 * px;
  g.beginPath();
  g.rect(-length - pipe / 2, -thickness / 2, length + pipe / 2, thickness);
  g.fill();
  g.stroke();
  // The mouth: the bore seen from the side.
  g.fillStyle = '#4a525c';
  g.fillRect(-Math.max(3 * px, 0.01), -bore / 2, Math.max(3 * px, 0.01), bore);
  g.restore();
}

const streamBuffer = new Float64Array(2 * 12);

/// The stream of an open tap: a band as wide as the mouth along the path the liquid is thrown
/// on (gravity `gravity`, [gx, gy]), drawn until it enters liquid the painter shows or has
/// flown `seconds`. `color` is the poured material's [r, g, b].
export function drawStream(g, camera, tap, gravity, painter, color, seconds = 0.15) {
  const n = streamPoints(tap, gravity, seconds, streamBuffer);
  g.save();
  g.strokeStyle = `rgba(${color[0]}, ${color[1]}, ${color[2]}, 0.45)`;
  g.lineWidth = Math.max(tap.width * camera.scale * 0.35, 2);
  g.lineCap = 'round';
  g.beginPath();
  g.moveTo(camera.sx(streamBuffer[0]), camera.sy(streamBuffer[1]));
  let left = false;
  for (let k = 1; k < n; k++) {
    const x = streamBuffer[2 * k];
    const y = streamBuffer[2 * k + 1];
    const wet = painter.wetAt(x, y);
    // The first stretch out of the mouth is wet with the stream itself: the band stops only
    // where it meets liquid after a dry stretch.
    if (!wet) left = true;
    else if (left) break;
    g.lineTo(camera.sx(x), camera.sy(y));
  }
  g.stroke();
  g.restore();
}

/// A block's rectangle (m: centre x, y, width, height), dashed: the one being drawn or picked.
export function drawBlockFrame(g, camera, block, { selected = false } = {}) {
  g.save();
  g.strokeStyle = selected ? selectedInk : 'rgba(21, 101, 192, 0.9)';
  g.lineWidth = selected ? 2 : 1.5;
  g.setLineDash([6, 4]);
  const x = camera.sx(block.x - block.width / 2);
  const y = camera.sy(block.y + block.height / 2);
  g.strokeRect(x, y, block.width * camera.scale, block.height * camera.scale);
  g.restore();
}

/// A fluid region as a tank of liquid: `path()` traces its outline on `g`; `surface` is the
/// screen height (px) of its highest point, where the liquid's surface lies, and `bottom` its
/// lowest. The liquid darkens with depth and denser liquids are deeper in colour; the surface is
/// a bright line over a darker one.
export function drawFluidTank(g, path, { left, right, surface, bottom, density = 1 }) {
  const depth = Math.min(Math.max((density - 0.6) / 1.4, 0), 1);
  const fill = g.createLinearGradient(0, surface, 0, Math.max(bottom, surface + 1));
  fill.addColorStop(0, `rgba(66, 165, 245, ${0.22 + 0.1 * depth})`);
  fill.addColorStop(1, `rgba(21, 101, 192, ${0.4 + 0.2 * depth})`);
  g.save();
  path();
  g.fillStyle = fill;
  g.fill();
  g.strokeStyle = 'rgba(21, 101, 192, 0.6)';
  g.lineWidth = 1.5;
  g.stroke();
  g.lineCap = 'round';
  g.strokeStyle = 'rgba(13, 71, 161, 0.9)';
  g.lineWidth = 2.5;
  g.beginPath();
  g.moveTo(left, surface + 1);
  g.lineTo(right, surface + 1);
  g.stroke();
  g.strokeStyle = 'rgba(227, 242, 253, 0.95)';
  g.lineWidth = 1;
  g.beginPath();
  g.moveTo(left + 2, surface - 0.5);
  g.lineTo(right - 2, surface - 0.5);
  g.stroke();
  g.restore();
}
