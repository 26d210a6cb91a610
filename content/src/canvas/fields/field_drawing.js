// Draws the fields laboratory over the scene: capacitor plates with their charges and the
// field's arrows between them, magnetic regions with the ⊙ / ⊗ marks of a textbook and their
// strength, coils seen end-on, fluid regions, the wires' ⊙ / ⊗ and current, the sign of each
// charge, the EMF and current of a conductor moving through a field, field lines and
// equipotentials, and the probe with its arrow and reading.

import { fromRegion, markPositions, regionB, regionCentre, regionHandles } from './region_geometry.js';
import { drawFluidTank } from '../liquids/liquid_drawing.js';

const colors = {
  plus: '#c62828',
  minus: '#1565c0',
  capacitorFill: 'rgba(255, 193, 7, 0.10)',
  fieldArrow: 'rgba(198, 40, 40, 0.55)',
  magneticFill: 'rgba(63, 81, 181, 0.07)',
  magneticMark: 'rgba(40, 53, 147, 0.75)',
  coil: '#8d6e63',
  outline: 'rgba(60, 60, 60, 0.55)',
  selected: 'rgba(255, 179, 0, 0.9)',
  label: '#263238',
  fieldLine: 'rgba(183, 28, 28, 0.7)',
  gravityLine: 'rgba(78, 52, 46, 0.6)',
  magneticLine: 'rgba(40, 53, 147, 0.65)',
  equipotential: 'rgba(46, 125, 50, 0.75)',
  probe: '#6a1b9a',
};

// Marks of a magnetic region are drawn this many pixels apart, and this many pixels across.
export const markSpacingPx = 34;
const markRadiusPx = 7;
// A capacitor's plates are drawn this many pixels thick.
const plateThicknessPx = 5;

// The box of the world the canvas shows, m, a mark's width larger all round.
function shownBox(cam) {
  const { width, height } = cam.size();
  const margin = markSpacingPx / cam.scale;
  const a = cam.toWorld(0, height);
  const b = cam.toWorld(width, 0);
  return { x0: a.x - margin, y0: a.y - margin, x1: b.x + margin, y1: b.y + margin };
}

const font = (px, weight = '') => `${weight} ${px}px "DejaVu Sans", sans-serif`.trim();

// A text with a pale halo, readable over marks and lines.
function label(g, text, x, y, { align = 'center', color = colors.label, size = 13, weight = '' } = {}) {
  g.font = font(size, weight);
  g.textAlign = align;
  g.textBaseline = 'middle';
  g.lineWidth = 3;
  g.lineJoin = 'round';
  g.strokeStyle = 'rgba(255, 255, 255, 0.85)';
  g.strokeText(text, x, y);
  g.fillStyle = color;
  g.fillText(text, x, y);
}

// The outline of a region as a screen path.
function outlinePath(g, cam, region) {
  g.beginPath();
  if (region.isCircle) {
    const [cx, cy] = regionCentre(region);
    g.arc(cam.sx(cx), cam.sy(cy), (region.width / 2) * cam.scale, 0, 2 * Math.PI);
    return;
  }
  const u = region.width / 2;
  const w = region.height / 2;
  [
    [-u, -w],
    [u, -w],
    [u, w],
    [-u, w],
  ].forEach(([a, b], i) => {
    const [x, y] = fromRegion(region, a, b);
    if (i === 0) g.moveTo(cam.sx(x), cam.sy(y));
    else g.lineTo(cam.sx(x), cam.sy(y));
  });
  g.closePath();
}

/// The dot or cross of a field or current perpendicular to the page, centred at (px, py):
/// ⊙ out of the page (positive), ⊗ into it.
export function drawPerpendicular(g, px, py, radius, out, color) {
  g.strokeStyle = color;
  g.fillStyle = color;
  g.lineWidth = Math.max(1.2, radius / 5);
  g.beginPath();
  g.arc(px, py, radius, 0, 2 * Math.PI);
  g.stroke();
  if (out) {
    g.beginPath();
    g.arc(px, py, Math.max(1.5, radius / 3.5), 0, 2 * Math.PI);
    g.fill();
  } else {
    const d = radius * 0.62;
    g.beginPath();
    g.moveTo(px - d, py - d);
    g.lineTo(px + d, py + d);
    g.moveTo(px + d, py - d);
    g.lineTo(px - d, py + d);
    g.stroke();
  }
}

// A straight arrow on screen from (x0, y0) to (x1, y1).
function screenArrow(g, x0, y0, x1, y1, color, width = 1.5, head = 7) {
  const a = Math.atan2(y1 - y0, x1 - x0);
  g.strokeStyle = color;
  g.fillStyle = color;
  g.lineWidth = width;
  g.beginPath();
  g.moveTo(x0, y0);
  g.lineTo(x1 - Math.cos(a) * head * 0.6, y1 - Math.sin(a) * head * 0.6);
  g.stroke();
  g.beginPath();
  g.moveTo(x1, y1);
  g.lineTo(x1 - head * Math.cos(a - 0.4), y1 - head * Math.sin(a - 0.4));
  g.lineTo(x1 - head * Math.cos(a + 0.4), y1 - head * Math.sin(a + 0.4));
  g.closePath();
  g.fill();
}

/// Draws every region of `regions` (the description's `fields`). `texts.capacitor(region)` and
/// `texts.magnetic(region, B)` give the label written beside a region; `selected` is the picked
/// region's index, whose handles are drawn.
export function drawRegions(g, cam, regions, { selected = -1, texts = {} } = {}) {
  (regions ?? []).forEach((region, i) => {
    if (!(region.width > 0)) return;
    if (region.kind === 'capacitor') drawCapacitor(g, cam, region, texts);
    else if (region.kind === 'magnetic') drawMagnetic(g, cam, region, texts);
    else drawFluid(g, cam, region, texts);
    if (i === selected) drawSelection(g, cam, region);
  });
}

function drawCapacitor(g, cam, region, texts) {
  const h = region.height > 0 ? region.height : 0;
  outlinePath(g, cam, region);
  g.fillStyle = colors.capacitorFill;
  g.fill();
  const u = region.width / 2;
  const w = h / 2;
  // The + plate lies along the region's own +y side, the − plate along its −y side; a negative
  // voltage turns them round.
  const positiveTop = !(region.voltage < 0);
  const thickness = plateThicknessPx / cam.scale;
  const plate = (side, positive) => {
    const [x0, y0] = fromRegion(region, -u, side * (w + thickness / 2));
    const [x1, y1] = fromRegion(region, u, side * (w + thickness / 2));
    g.strokeStyle = positive ? colors.plus : colors.minus;
    g.lineWidth = plateThicknessPx;
    g.lineCap = 'butt';
    g.beginPath();
    g.moveTo(cam.sx(x0), cam.sy(y0));
    g.lineTo(cam.sx(x1), cam.sy(y1));
    g.stroke();
    // The plate's charges, + or −, evenly along it just outside.
    const count = Math.max(2, Math.min(40, Math.floor((region.width * cam.scale) / 22)));
    for (let k = 0; k < count; k++) {
      const along = -u + ((k + 0.5) * region.width) / count;
      const [x, y] = fromRegion(region, along, side * (w + thickness + 8 / cam.scale));
      label(g, positive ? '+' : '−', cam.sx(x), cam.sy(y), {
        color: positive ? colors.plus : colors.minus,
        size: 14,
        weight: 'bold',
      });
    }
  };
  plate(1, positiveTop);
  plate(-1, !positiveTop);
  // The field between the plates: parallel arrows from + to −, evenly spaced.
  if (h > 0 && region.voltage !== 0 && h * cam.scale > 16) {
    const count = Math.max(1, Math.min(40, Math.floor((region.width * cam.scale) / 40)));
    const inset = Math.min(6 / cam.scale, h / 4);
    const from = positiveTop ? w - inset : -w + inset;
    const to = -from;
    for (let k = 0; k < count; k++) {
      const along = -u + ((k + 0.5) * region.width) / count;
      const [x0, y0] = fromRegion(region, along, from);
      const [x1, y1] = fromRegion(region, along, to);
      screenArrow(g, cam.sx(x0), cam.sy(y0), cam.sx(x1), cam.sy(y1), colors.fieldArrow, 1.3, 7);
    }
  }
  // Its voltage and field, above the plate on its own +y side, at its left end.
  const text = texts.capacitor?.(region);
  if (text) {
    const [x, y] = fromRegion(region, -u, w + thickness + 24 / cam.scale);
    label(g, text, cam.sx(x), cam.sy(y), { align: 'left' });
  }
}

function drawMagnetic(g, cam, region, texts) {
  const b = regionB(region);
  outlinePath(g, cam, region);
  g.fillStyle = colors.magneticFill;
  g.fill();
  if (region.coil) {
    // A coil seen end-on: its winding drawn as a double ring round the region.
    g.strokeStyle = colors.coil;
    g.lineWidth = 3;
    g.stroke();
    g.setLineDash([2, 3]);
    g.lineWidth = 6;
    g.strokeStyle = 'rgba(141, 110, 99, 0.45)';
    g.stroke();
    g.setLineDash([]);
  } else {
    g.strokeStyle = colors.outline;
    g.lineWidth = 1;
    g.setLineDash([6, 4]);
    g.stroke();
    g.setLineDash([]);
  }
  if (b !== 0) {
    const spacing = markSpacingPx / cam.scale;
    for (const [x, y] of markPositions(region, spacing, shownBox(cam)))
      drawPerpendicular(g, cam.sx(x), cam.sy(y), markRadiusPx, b > 0, colors.magneticMark);
  }
  const text = texts.magnetic?.(region, b);
  if (text) {
    const [x, y] = region.isCircle
      ? fromRegion(region, 0, region.width / 2)
      : fromRegion(region, -region.width / 2, region.height / 2);
    label(g, text, cam.sx(x) + (region.isCircle ? 0 : 2), cam.sy(y) - 10, {
      align: region.isCircle ? 'center' : 'left',
    });
  }
}

// A fluid region is a tank of liquid: its surface is its highest point, drawn as a line across
// a rectangle lying level (a turned one or a disc shows no line).
function drawFluid(g, cam, region, texts) {
  const u = region.width / 2;
  const w = region.isCircle ? u : region.height / 2;
  const corners = region.isCircle
    ? [
        [0, w],
        [0, -w],
      ]
    : [
        [-u, w],
        [u, w],
        [-u, -w],
        [u, -w],
      ];
  const ys = corners.map(([a, b]) => cam.sy(fromRegion(region, a, b)[1]));
  const surface = Math.min(...ys);
  const bottom = Math.max(...ys);
  const level = !region.isCircle && Math.abs(Math.sin(2 * (region.angle ?? 0))) < 1e-6;
  const xs = corners.map(([a, b]) => cam.sx(fromRegion(region, a, b)[0]));
  drawFluidTank(g, () => outlinePath(g, cam, region), {
    left: level ? Math.min(...xs) : 0,
    right: level ? Math.max(...xs) : 0,
    surface,
    bottom,
    density: region.liquid?.density ?? 1,
  });
  const text = texts.fluid?.(region);
  if (text) {
    const [x, y] = regionCentre(region);
    label(g, text, cam.sx(x), cam.sy(y));
  }
}

function drawSelection(g, cam, region) {
  outlinePath(g, cam, region);
  g.strokeStyle = colors.selected;
  g.lineWidth = 2.5;
  g.stroke();
  g.fillStyle = '#fff';
  for (const { point } of regionHandles(region)) {
    g.beginPath();
    g.rect(cam.sx(point[0]) - 4.5, cam.sy(point[1]) - 4.5, 9, 9);
    g.fill();
    g.stroke();
  }
}

/// Draws field lines (traceFieldLines' answer) with an arrow head half way along each.
export function drawFieldLines(g, cam, lines, kind) {
  const color = kind === 'gravity' ? colors.gravityLine : colors.fieldLine;
  for (const line of lines) {
    const p = line.points;
    if (p.length < 4) continue;
    const lineColor = line.magnetic ? colors.magneticLine : color;
    g.strokeStyle = lineColor;
    g.lineWidth = 1.2;
    g.beginPath();
    g.moveTo(cam.sx(p[0]), cam.sy(p[1]));
    for (let k = 2; k < p.length; k += 2) g.lineTo(cam.sx(p[k]), cam.sy(p[k + 1]));
    g.stroke();
    const mid = 2 * Math.floor(p.length / 4);
    if (mid + 3 < p.length) {
      const x0 = cam.sx(p[mid]);
      const y0 = cam.sy(p[mid + 1]);
      const x1 = cam.sx(p[mid + 2]);
      const y1 = cam.sy(p[mid + 3]);
      const a = Math.atan2(y1 - y0, x1 - x0);
      g.fillStyle = lineColor;
      g.beginPath();
      g.moveTo(x0 + 4 * Math.cos(a), y0 + 4 * Math.sin(a));
      g.lineTo(x0 - 5 * Math.cos(a - 0.5), y0 - 5 * Math.sin(a - 0.5));
      g.lineTo(x0 - 5 * Math.cos(a + 0.5), y0 - 5 * Math.sin(a + 0.5));
      g.closePath();
      g.fill();
    }
  }
}

/// Draws equipotentials (equipotentials' answer) as thin dashed lines.
export function drawEquipotentials(g, cam, contours) {
  g.strokeStyle = colors.equipotential;
  g.lineWidth = 1;
  g.setLineDash([4, 3]);
  g.beginPath();
  for (const { segments } of contours) {
    for (let k = 0; k + 3 < segments.length; k += 4) {
      g.moveTo(cam.sx(segments[k]), cam.sy(segments[k + 1]));
      g.lineTo(cam.sx(segments[k + 2]), cam.sy(segments[k + 3]));
    }
  }
  g.stroke();
  g.setLineDash([]);
}

/// Marks the bodies that make fields: the sign of each charge on it, and a wire's ⊙ / ⊗ with
/// its current written beside it. `bodies` lists { x, y, charge?, current?, radiusPx, text }.
export function drawSources(g, cam, bodies) {
  for (const b of bodies) {
    const px = cam.sx(b.x);
    const py = cam.sy(b.y);
    if (b.current) {
      drawPerpendicular(g, px, py, Math.max(6, Math.min(b.radiusPx * 0.7, 14)), b.current > 0, '#212121');
    } else if (b.charge) {
      label(g, b.charge > 0 ? '+' : '−', px, py, {
        color: b.charge > 0 ? colors.plus : colors.minus,
        size: Math.max(12, Math.min(b.radiusPx * 1.1, 22)),
        weight: 'bold',
      });
    }
    if (b.text) label(g, b.text, px + Math.max(b.radiusPx, 8) + 6, py - Math.max(b.radiusPx, 8) - 4, { align: 'left' });
  }
}

/// Writes a conductor's induced EMF and current beside it, with an arrow along a rod showing
/// which way the current flows. `conductors` lists { x, y, angle, halfLength (rods), emf,
/// current, text }.
export function drawInduction(g, cam, conductors) {
  for (const c of conductors) {
    const px = cam.sx(c.x);
    const py = cam.sy(c.y);
    if (c.halfLength > 0 && Math.abs(c.current) > 1e-12) {
      // Along the rod, the way the current runs: positive current flows along the rod's own +x.
      const d = Math.sign(c.current) * Math.min(c.halfLength * cam.scale * 0.8, 40);
      const ux = Math.cos(c.angle);
      const uy = -Math.sin(c.angle);
      screenArrow(g, px - ux * d, py - uy * d - 12, px + ux * d, py + uy * d - 12, '#ef6c00', 2, 8);
    }
    label(g, c.text, px, py + 22, { color: '#bf360c' });
  }
}

/// Draws the probe at (x, y) m: a ring with a cross hair, its field's arrow (`direction`, a unit
/// vector on the page, may be null) and its reading's lines beside it.
export function drawProbe(g, cam, probe) {
  const px = cam.sx(probe.x);
  const py = cam.sy(probe.y);
  g.strokeStyle = colors.probe;
  g.lineWidth = 2;
  g.beginPath();
  g.arc(px, py, 7, 0, 2 * Math.PI);
  g.moveTo(px - 11, py);
  g.lineTo(px + 11, py);
  g.moveTo(px, py - 11);
  g.lineTo(px, py + 11);
  g.stroke();
  if (probe.direction) {
    const [dx, dy] = probe.direction;
    screenArrow(g, px, py, px + dx * 46, py - dy * 46, colors.probe, 2.5, 10);
  }
  if (probe.perpendicular) drawPerpendicular(g, px + 18, py + 18, 7, probe.perpendicular > 0, colors.probe);
  const lines = probe.lines ?? [];
  const width = Math.max(0, ...lines.map((line) => measure(g, line))) + 12;
  const height = lines.length * 17 + 8;
  const boxX = px + 16;
  const boxY = py - height - 14;
  g.fillStyle = 'rgba(255, 255, 255, 0.92)';
  g.strokeStyle = 'rgba(106, 27, 154, 0.5)';
  g.lineWidth = 1;
  g.beginPath();
  g.rect(boxX, boxY, width, height);
  g.fill();
  g.stroke();
  g.font = font(13);
  g.fillStyle = colors.label;
  g.textAlign = 'left';
  g.textBaseline = 'middle';
  lines.forEach((line, i) => g.fillText(line, boxX + 6, boxY + 12 + i * 17));
}

function measure(g, text) {
  g.font = font(13);
  return g.measureText(text).width;
}
