// Where the field regions are on the canvas: their outlines, which region or handle a press
// finds, what a drag makes of a region, and where the textbook marks go inside one (the ⊙ / ⊗
// of a magnetic region in even rows and columns, the field's arrows between a capacitor's
// plates). Pure: regions in the description's form, world coordinates in metres.

import { vacuumPermeability } from './field_lines.js';

/// The smallest width or height a drag leaves a region, m.
export const leastRegionSize = 0.1;

const vec = (v) => (Array.isArray(v) ? [Number(v[0]) || 0, Number(v[1]) || 0] : [Number(v?.x) || 0, Number(v?.y) || 0]);

/// A region's centre as [x, y] (the description writes [x, y], the document { x, y }).
export const regionCentre = (region) => vec(region.center);

// The region's own axes: u along its x axis, w along its y axis.
function axes(region) {
  const a = Number(region.angle) || 0;
  return { c: Math.cos(a), s: Math.sin(a) };
}

/// Point p in the region's own axes, relative to its centre: [u, w].
export function toRegion(region, p) {
  const [cx, cy] = regionCentre(region);
  const { c, s } = axes(region);
  const dx = p[0] - cx;
  const dy = p[1] - cy;
  return [dx * c + dy * s, dy * c - dx * s];
}

/// The world point at (u, w) of the region's own axes.
export function fromRegion(region, u, w) {
  const [cx, cy] = regionCentre(region);
  const { c, s } = axes(region);
  return [cx + u * c - w * s, cy + u * s + w * c];
}

/// Whether world point p lies in the region (its boundary counts as inside).
export function regionContains(region, p) {
  const [u, w] = toRegion(region, p);
  if (region.isCircle) return Math.hypot(u, w) <= region.width / 2;
  return Math.abs(u) <= region.width / 2 && Math.abs(w) <= region.height / 2;
}

/// The magnetic field a region makes inside itself, T, out of the page positive: a coil's
/// μ₀·N·I/l (none when its length is not positive), else the region's own B.
export function regionB(region) {
  if (region.kind !== 'magnetic') return 0;
  const coil = region.coil;
  if (coil) return coil.length > 0 ? (vacuumPermeability * coil.turns * coil.current) / coil.length : 0;
  return Number.isFinite(region.magneticField) ? region.magneticField : 0;
}

/// The field of the regions at p: { electric: [Ex, Ey] (V/m), magnetic: Bz (T) }, summed over
/// every region that contains p. A capacitor's field runs from its + plate (own +y side) to its
/// − plate: V/h along its own −y axis.
export function regionFieldAt(regions, p) {
  let ex = 0;
  let ey = 0;
  let bz = 0;
  for (const r of regions ?? []) {
    if (!regionContains(r, p)) continue;
    if (r.kind === 'capacitor' && r.height > 0) {
      const e = (Number(r.voltage) || 0) / r.height;
      const a = Number(r.angle) || 0;
      ex += e * Math.sin(a);
      ey -= e * Math.cos(a);
    } else if (r.kind === 'magnetic') {
      bz += regionB(r);
    }
  }
  return { electric: [ex, ey], magnetic: bz };
}

/// The spot marks of a magnetic region: rows and columns `spacing` m apart in the region's own
/// axes, centred on it and at least half a spacing in from its edge, as a textbook draws them;
/// world points [x, y]. With `within` ({ x0, y0, x1, y1 }, m) only the marks in that box are
/// given, so a region far larger than the view costs only what is seen. A region too small for
/// a whole row gets one mark at its centre.
export function markPositions(region, spacing, within = null) {
  if (!(spacing > 0)) return [];
  const r = region.isCircle ? region.width / 2 : 0;
  const width = region.width;
  const height = region.isCircle ? region.width : region.height;
  const columns = Math.floor(width / spacing + 1e-9);
  const rows = Math.floor(height / spacing + 1e-9);
  if (columns < 1 || rows < 1) return [fromRegion(region, 0, 0)];
  // The lattice's index ranges: all of it, or the part over the box (its corners in the
  // region's own axes bound the part).
  let [i0, i1, j0, j1] = [0, columns - 1, 0, rows - 1];
  if (within) {
    const corners = [
      [within.x0, within.y0],
      [within.x1, within.y0],
      [within.x1, within.y1],
      [within.x0, within.y1],
    ].map((p) => toRegion(region, p));
    const us = corners.map((c) => c[0] / spacing + (columns - 1) / 2);
    const ws = corners.map((c) => c[1] / spacing + (rows - 1) / 2);
    i0 = Math.max(i0, Math.floor(Math.min(...us)));
    i1 = Math.min(i1, Math.ceil(Math.max(...us)));
    j0 = Math.max(j0, Math.floor(Math.min(...ws)));
    j1 = Math.min(j1, Math.ceil(Math.max(...ws)));
  }
  const marks = [];
  for (let j = j0; j <= j1 && marks.length < maxMarks; j++) {
    for (let i = i0; i <= i1; i++) {
      const u = (i - (columns - 1) / 2) * spacing;
      const w = (j - (rows - 1) / 2) * spacing;
      // A disc keeps the marks whose whole spot fits inside it.
      if (region.isCircle && Math.hypot(u, w) > r - spacing / 4) continue;
      const p = fromRegion(region, u, w);
      if (!within || (p[0] >= within.x0 && p[0] <= within.x1 && p[1] >= within.y0 && p[1] <= within.y1)) marks.push(p);
    }
  }
  if (within) return marks;
  return marks.length ? marks : [fromRegion(region, 0, 0)];
}

// The most marks one region is drawn with: a screen's worth at the marks' spacing.
const maxMarks = 4000;

/// The handles of a region: its four corners (a disc: the right end of its own x axis) as
/// { handle, point, sign }, `sign` the corner's side along the region's own axes.
export function regionHandles(region) {
  if (region.isCircle) return [{ handle: 'radius', point: fromRegion(region, region.width / 2, 0) }];
  const u = region.width / 2;
  const w = region.height / 2;
  return [
    { handle: 'corner--', point: fromRegion(region, -u, -w), sign: [-1, -1] },
    { handle: 'corner+-', point: fromRegion(region, u, -w), sign: [1, -1] },
    { handle: 'corner++', point: fromRegion(region, u, w), sign: [1, 1] },
    { handle: 'corner-+', point: fromRegion(region, -u, w), sign: [-1, 1] },
  ];
}

/// What a press at p finds among the regions: { region, handle } with handle a corner's name,
/// 'radius' or 'move' (inside), or null. Handles within `reach` m come first, over every region;
/// then the last region drawn that contains p.
export function regionAt(regions, p, reach) {
  let best = null;
  (regions ?? []).forEach((region, i) => {
    for (const { handle, point } of regionHandles(region)) {
      const d = Math.hypot(point[0] - p[0], point[1] - p[1]);
      if (d <= reach && (!best || d < best.d)) best = { region: i, handle, d };
    }
  });
  if (best) return { region: best.region, handle: best.handle };
  for (let i = (regions?.length ?? 0) - 1; i >= 0; i--)
    if (regionContains(regions[i], p)) return { region: i, handle: 'move' };
  return null;
}

/// The region a drag of `handle` from world point `from` to `to` makes (a copy; only `center`,
/// `width` and `height` change). 'move' moves it; a corner moves that corner and keeps the
/// opposite one where it was; 'radius' sets a disc's diameter from its centre. Sizes stay at
/// least leastRegionSize.
export function draggedRegion(region, handle, from, to) {
  const next = { ...region };
  const [cx, cy] = regionCentre(region);
  if (handle === 'move') {
    next.center = [cx + to[0] - from[0], cy + to[1] - from[1]];
    return next;
  }
  if (handle === 'radius') {
    const [u, w] = toRegion(region, to);
    next.width = Math.max(leastRegionSize, 2 * Math.hypot(u, w));
    next.center = [cx, cy];
    return next;
  }
  const corner = regionHandles(region).find((h) => h.handle === handle);
  if (!corner) return next;
  const [su, sw] = corner.sign;
  // The fixed corner, and the dragged one in the region's own axes from it.
  const fixedU = (-su * region.width) / 2;
  const fixedW = (-sw * region.height) / 2;
  const [u, w] = toRegion(region, to);
  const width = Math.max(leastRegionSize, su * (u - fixedU));
  const height = Math.max(leastRegionSize, sw * (w - fixedW));
  next.width = width;
  next.height = height;
  next.center = fromRegion(region, fixedU + (su * width) / 2, fixedW + (sw * height) / 2);
  return next;
}

/// The region as a document record (the form replaceObject takes) with `changes` made: the
/// description's [x, y] centre written as the document's { x, y }.
export function regionRecord(record, changes = {}) {
  const next = { ...JSON.parse(JSON.stringify(record ?? {})), ...changes };
  const [x, y] = vec(next.center);
  next.center = { x, y };
  return next;
}
