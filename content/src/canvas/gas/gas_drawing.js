// A gas container on the canvas: the box's walls (grey and hatched when they insulate, glowing in
// the bath's colour when they are a heat bath), the molecules coloured by their heat from cold
// blue to hot red, the lid (a held lid with its handle, or a free piston with its load and the
// outside pressure pressing on it), and the thermometer and manometer beside the box. Sizes of
// the marks are in screen pixels so that the drawing reads at any zoom; the molecules are drawn
// in one path per colour from arrays kept between frames, so a frame allocates nothing per
// molecule.

import { boxRect, lidBounds } from './gas_geometry.js';

const ink = '#1b1f24';
const font = '"DejaVu Sans", sans-serif';
const selectedInk = 'rgba(30, 90, 200, 0.9)';

/// The number of colours the molecules are sorted into, from the coldest to the hottest.
export const heatColors = 16;

/// The colour of heat bucket `k` (0 … heatColors − 1): blue through green and yellow to red.
export function heatColor(k) {
  const u = k / (heatColors - 1);
  return `hsl(${Math.round(230 * (1 - u))}, 85%, ${Math.round(48 + 6 * Math.sin(Math.PI * u))}%)`;
}

const palette = Array.from({ length: heatColors }, (_, k) => heatColor(k));

/// The arrays the molecules are sorted in, grown as the molecules grow and kept between frames.
export class MoleculeBuffers {
  constructor() {
    this.order = new Int32Array(256);
    this.starts = new Int32Array(heatColors + 1);
    this.next = new Int32Array(heatColors);
  }

  /// Sorts the first `count` molecules by their heat bucket (a counting sort): afterwards the
  /// molecules of bucket k are order[starts[k]] … order[starts[k + 1] − 1].
  sort(heat, count) {
    if (this.order.length < count) this.order = new Int32Array(Math.max(count, 2 * this.order.length));
    const starts = this.starts;
    starts.fill(0);
    for (let i = 0; i < count; i++) starts[bucketOf(heat[i]) + 1] += 1;
    for (let k = 0; k < heatColors; k++) starts[k + 1] += starts[k];
    const next = this.next;
    next.set(starts.subarray(0, heatColors));
    for (let i = 0; i < count; i++) this.order[next[bucketOf(heat[i])]++] = i;
  }
}

const bucketOf = (h) => (h > 0 ? Math.min(Math.floor(h * heatColors), heatColors - 1) : 0);

// A wall as the inside of the box sees it: hatched insulation outside the line, or the bath's
// warm (or cold) band.
function walls(g, camera, r, box, selected) {
  const x0 = camera.sx(r.left);
  const x1 = camera.sx(r.right);
  const y0 = camera.sy(r.bottom);
  // The walls reach up to the lid's highest place, so that a rising lid stays inside them.
  const yTop = camera.sy(boxRect(box, lidBounds(box)[1]).top);
  const bath = box.walls === 'Heat Bath';
  const band = bath ? 7 : 5;
  g.save();
  g.lineJoin = 'miter';
  if (bath) {
    g.strokeStyle = box.wallTemperature >= box.startTemperature ? 'rgba(230, 81, 0, 0.85)' : 'rgba(21, 101, 192, 0.85)';
  } else {
    g.strokeStyle = '#9aa1a9';
  }
  g.lineWidth = band;
  g.beginPath();
  g.moveTo(x0 - band / 2, yTop);
  g.lineTo(x0 - band / 2, y0 + band / 2);
  g.lineTo(x1 + band / 2, y0 + band / 2);
  g.lineTo(x1 + band / 2, yTop);
  g.stroke();
  if (!bath) {
    // Insulation: short slanted strokes along the outside of the walls.
    g.strokeStyle = '#6b737c';
    g.lineWidth = 1;
    g.beginPath();
    for (let y = y0; y > yTop + 6; y -= 9) {
      g.moveTo(x0 - band, y);
      g.lineTo(x0 - band - 5, y - 5);
      g.moveTo(x1 + band, y);
      g.lineTo(x1 + band + 5, y - 5);
    }
    for (let x = x0; x < x1; x += 9) {
      g.moveTo(x, y0 + band);
      g.lineTo(x - 5, y0 + band + 5);
    }
    g.stroke();
  }
  g.strokeStyle = selected ? selectedInk : ink;
  g.lineWidth = selected ? 2 : 1;
  g.strokeRect(x0, yTop, x1 - x0, y0 - yTop);
  g.restore();
}

// The lid at its height: a held lid with a handle to drag, or a piston with its load on top
// and arrows of the outside pressure.
function lid(g, camera, r, box, texts) {
  const x0 = camera.sx(r.left);
  const x1 = camera.sx(r.right);
  const y = camera.sy(r.top);
  const mid = (x0 + x1) / 2;
  g.save();
  g.fillStyle = '#5b6570';
  g.strokeStyle = ink;
  g.lineWidth = 1;
  const thick = 8;
  g.fillRect(x0, y - thick, x1 - x0, thick);
  g.strokeRect(x0, y - thick, x1 - x0, thick);
  g.font = `12px ${font}`;
  g.textAlign = 'center';
  if (box.lid === 'Free Piston') {
    const w = Math.min(60, (x1 - x0) * 0.4);
    g.fillStyle = '#8d6e63';
    g.fillRect(mid - w / 2, y - thick - 18, w, 18);
    g.strokeRect(mid - w / 2, y - thick - 18, w, 18);
    g.fillStyle = '#ffffff';
    g.fillText(texts.load, mid, y - thick - 5);
    g.strokeStyle = '#c62828';
    g.fillStyle = '#c62828';
    g.lineWidth = 2;
    for (const x of [x0 + (x1 - x0) * 0.15, x1 - (x1 - x0) * 0.15]) {
      g.beginPath();
      g.moveTo(x, y - thick - 30);
      g.lineTo(x, y - thick - 4);
      g.stroke();
      g.beginPath();
      g.moveTo(x - 4, y - thick - 9);
      g.lineTo(x + 4, y - thick - 9);
      g.lineTo(x, y - thick - 2);
      g.fill();
    }
    g.fillText(texts.outside, mid, y - thick - 24);
  } else {
    g.fillRect(mid - 3, y - thick - 14, 6, 14);
    g.fillRect(mid - 14, y - thick - 18, 28, 5);
  }
  g.restore();
}

// A thermometer and a manometer beside the box, right of it, each with its reading.
function gauges(g, camera, r, frame, texts) {
  const x = camera.sx(r.right) + 22;
  const yBottom = camera.sy(r.bottom);
  g.save();
  g.font = `13px ${font}`;
  g.textAlign = 'left';
  // Thermometer: a tube whose column rises with the temperature (full at 1200 K).
  const tube = 70;
  const level = Math.min(Math.max(frame.temperature / 1200, 0), 1);
  g.strokeStyle = ink;
  g.fillStyle = '#ffffff';
  g.lineWidth = 1.5;
  g.strokeRect(x, yBottom - tube - 12, 8, tube);
  g.fillStyle = '#d32f2f';
  g.fillRect(x + 2, yBottom - 12 - tube * level, 4, tube * level);
  g.beginPath();
  g.arc(x + 4, yBottom - 6, 7, 0, 2 * Math.PI);
  g.fill();
  g.stroke();
  g.fillStyle = ink;
  g.fillText(texts.temperature, x + 16, yBottom - 8);
  // Manometer: a dial whose needle turns with the pressure, a full turn at 40 000 kPa.
  const cx = x + 8;
  const cy = yBottom - tube - 50;
  const radius = 14;
  g.fillStyle = '#ffffff';
  g.beginPath();
  g.arc(cx, cy, radius, 0, 2 * Math.PI);
  g.fill();
  g.stroke();
  const turn = Math.min(Math.max(frame.pressure / 40000, 0), 1);
  const angle = Math.PI * 0.75 + turn * Math.PI * 1.5;
  g.strokeStyle = '#c62828';
  g.beginPath();
  g.moveTo(cx, cy);
  g.lineTo(cx + Math.cos(angle) * (radius - 3), cy + Math.sin(angle) * (radius - 3));
  g.stroke();
  g.fillStyle = ink;
  g.fillText(texts.pressure, x + 28, cy + 5);
  g.restore();
}

// Where a held lid is going: a dashed line at its set height with that height beside it.
function target(g, camera, box, height, text) {
  const r = boxRect(box, height);
  const y = camera.sy(r.top);
  g.save();
  g.strokeStyle = 'rgba(30, 90, 200, 0.8)';
  g.lineWidth = 2;
  g.setLineDash([6, 4]);
  g.beginPath();
  g.moveTo(camera.sx(r.left), y);
  g.lineTo(camera.sx(r.right), y);
  g.stroke();
  g.fillStyle = 'rgba(30, 90, 200, 0.95)';
  g.font = `12px ${font}`;
  g.textAlign = 'right';
  g.fillText(text, camera.sx(r.left) - 10, y + 4);
  g.restore();
}

// The walls' words: "Heat bath 600 K" or "Insulated", under the box.
function wallLabel(g, camera, r, text) {
  g.save();
  g.font = `12px ${font}`;
  g.textAlign = 'center';
  g.fillStyle = '#5b6570';
  g.fillText(text, camera.sx((r.left + r.right) / 2), camera.sy(r.bottom) + 22);
  g.restore();
}

/// Draws container `box` with its frame `frame` ({ x, y, heat, lid, temperature, pressure },
/// null before the first frame). `buffers` are the container's MoleculeBuffers; `texts` the
/// words it shows (load, outside, temperature, pressure, walls, target); `selected` marks it
/// picked; `lidOverride` (nm) draws the lid where a drag holds it; `targetHeight` (nm), when
/// set, marks where a held lid is going.
export function drawGas(
  g,
  camera,
  box,
  frame,
  ratio,
  { buffers, texts, selected = false, lidOverride = null, targetHeight = null },
) {
  const lidHeight = lidOverride ?? (Number.isFinite(frame?.lid) ? frame.lid : box.startHeight);
  const r = boxRect(box, lidHeight);
  g.save();
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  walls(g, camera, r, box, selected);
  const count = frame ? Math.min(frame.x.length, frame.y.length, frame.heat.length) : 0;
  if (count > 0) {
    buffers.sort(frame.heat, count);
    // A molecule is 0.1 nm across; it is drawn at least 2.5 px wide so that it can be seen.
    const radius = Math.max(0.05 * box.scale * camera.scale, 2.5);
    const { order, starts } = buffers;
    const { x, y } = frame;
    for (let k = 0; k < heatColors; k++) {
      if (starts[k + 1] === starts[k]) continue;
      g.fillStyle = palette[k];
      g.beginPath();
      for (let j = starts[k]; j < starts[k + 1]; j++) {
        const i = order[j];
        const px = camera.sx(r.left + x[i] * box.scale);
        const py = camera.sy(r.bottom + y[i] * box.scale);
        g.moveTo(px + radius, py);
        g.arc(px, py, radius, 0, 2 * Math.PI);
      }
      g.fill();
    }
  }
  lid(g, camera, r, box, texts);
  if (targetHeight !== null) target(g, camera, box, targetHeight, texts.target);
  if (frame) gauges(g, camera, r, frame, texts);
  wallLabel(g, camera, r, texts.walls);
  g.restore();
}
