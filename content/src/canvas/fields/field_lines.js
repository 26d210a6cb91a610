// Field lines and equipotentials, traced in the page from the scene description and the shown
// frame's body positions: the electric field of point charges, the gravitational field of masses
// under universal gravitation, and the magnetic field round current-carrying wires.
//
// Lines start on a small circle round each source, as many as its strength calls for (a charge
// twice as large sends out twice the lines), and follow the field's direction with fourth-order
// Runge–Kutta steps of a few pixels, until they reach a source of the other sign, leave the box
// drawn, or close on themselves (the circles round a wire). Equipotentials are contours of the
// potential sampled on a grid of cells a few pixels wide (marching squares).
//
// Everything here is pure: world coordinates in, polylines out. The view calls it only when a
// source moved or the view changed, and every call is bounded by a budget of field evaluations.

/// k = 1/(4πε₀), N·m²/C², and μ₀, T·m/A, as the engine uses them.
export const coulombConstant = 8987551792.3;
export const vacuumPermeability = 1.2566370614359173e-6;

/// How the page traces: lines step `stepPx` pixels at a time and start `seedRadiusPx` from
/// their source, equipotentials are sampled on cells `cellPx` wide, and one tracing spends at
/// most `budget` evaluations of one source's field (each step of a line costs four for every
/// source), a few milliseconds, so that a run with moving charges keeps its sixty frames.
export const pageTracing = Object.freeze({ stepPx: 4, seedRadiusPx: 10, cellPx: 8, budget: 600000 });

// The softening length of the engine's point fields, m: a probe on a charge reads no field.
const softening = 0.001;

/// The sources whose lines the page draws in one frame. `points`: charges as strengths
/// s = k·q, and masses (when universal gravitation is on) as s = −G·m, so that every point field
/// is s·d/|d|³ and its potential s/|d|; `wires`: { x, y, current } (A, positive out of the page).
/// `kind` is 'electric' when some body has a charge, else 'gravity' when masses pull, else null.
export function fieldSources(description, state) {
  const bodies = description?.bodies ?? [];
  const world = description?.world ?? {};
  const charges = [];
  const masses = [];
  const wires = [];
  const gravitation = world.universalGravitation && world.gravitationalConstant > 0;
  bodies.forEach((body, i) => {
    const c = centreOf(body, state?.body?.(i));
    if (!c || body.probe) return;
    if (Number.isFinite(body.charge) && body.charge !== 0)
      charges.push({ x: c[0], y: c[1], s: coulombConstant * body.charge });
    if (gravitation && body.mass > 0) masses.push({ x: c[0], y: c[1], s: -world.gravitationalConstant * body.mass });
    const current = body.wire?.current;
    if (Number.isFinite(current) && current !== 0) wires.push({ x: c[0], y: c[1], current });
  });
  const kind = charges.length ? 'electric' : masses.length ? 'gravity' : null;
  return { kind, points: kind === 'electric' ? charges : masses, wires };
}

// A body's centre of mass in the world, or null while the frame has no pose for it.
function centreOf(body, pose) {
  if (!pose || !Number.isFinite(pose.x) || !Number.isFinite(pose.y)) return null;
  const [lx, ly] = Array.isArray(body.centerOfMass) ? body.centerOfMass : [0, 0];
  const a = Number.isFinite(pose.angle) ? pose.angle : 0;
  return [pose.x + lx * Math.cos(a) - ly * Math.sin(a), pose.y + lx * Math.sin(a) + ly * Math.cos(a)];
}

/// The field of point sources at (x, y): [Fx, Fy].
export function pointField(points, x, y) {
  const out = [0, 0];
  pointFieldInto(points, x, y, out);
  return out;
}

// The field of point sources at (x, y) written into out[0], out[1]: the tracer's inner loop,
// which allocates nothing.
function pointFieldInto(points, x, y, out) {
  let fx = 0;
  let fy = 0;
  for (let i = 0; i < points.length; i++) {
    const p = points[i];
    const dx = x - p.x;
    const dy = y - p.y;
    const r2 = dx * dx + dy * dy + softening * softening;
    const f = p.s / (r2 * Math.sqrt(r2));
    fx += f * dx;
    fy += f * dy;
  }
  out[0] = fx;
  out[1] = fy;
}

/// The potential of point sources at (x, y).
export function pointPotential(points, x, y) {
  let v = 0;
  for (const p of points) v += p.s / Math.sqrt((x - p.x) ** 2 + (y - p.y) ** 2 + softening * softening);
  return v;
}

/// The magnetic field of wires at (x, y), T: it circles each wire, counter-clockwise for a
/// current out of the page.
export function wireField(wires, x, y) {
  const out = [0, 0];
  wireFieldInto(wires, x, y, out);
  return out;
}

function wireFieldInto(wires, x, y, out) {
  let bx = 0;
  let by = 0;
  for (let i = 0; i < wires.length; i++) {
    const w = wires[i];
    const dx = x - w.x;
    const dy = y - w.y;
    const f = (vacuumPermeability * w.current) / (2 * Math.PI * (dx * dx + dy * dy + softening * softening));
    bx -= f * dy;
    by += f * dx;
  }
  out[0] = bx;
  out[1] = by;
}

/// How many lines leave each source: in proportion to its strength, `most` for the strongest,
/// and at least one for any source.
export function lineCounts(strengths, most = 16) {
  const largest = Math.max(0, ...strengths.map(Math.abs));
  return strengths.map((s) => (largest > 0 && s !== 0 ? Math.max(1, Math.round((most * Math.abs(s)) / largest)) : 0));
}

// Scratch space of the tracer: the field at a point and the four stages of a step.
const sample = new Float64Array(2);
const stages = new Float64Array(8);

// The unit direction of `field` at (x, y) into stages[i], stages[i + 1]; false where it vanishes.
function directionInto(field, x, y, i) {
  field(x, y, sample);
  const n = Math.sqrt(sample[0] * sample[0] + sample[1] * sample[1]);
  if (!(n > 0) || !Number.isFinite(n)) return false;
  stages[i] = sample[0] / n;
  stages[i + 1] = sample[1] / n;
  return true;
}

// One Runge–Kutta step of length h along the unit direction of `field`, into out[0], out[1];
// false where the field vanishes.
function rk4(field, x, y, h, out) {
  const k = stages;
  if (!directionInto(field, x, y, 0)) return false;
  if (!directionInto(field, x + (h / 2) * k[0], y + (h / 2) * k[1], 2)) return false;
  if (!directionInto(field, x + (h / 2) * k[2], y + (h / 2) * k[3], 4)) return false;
  if (!directionInto(field, x + h * k[4], y + h * k[5], 6)) return false;
  out[0] = x + (h / 6) * (k[0] + 2 * k[2] + 2 * k[4] + k[6]);
  out[1] = y + (h / 6) * (k[1] + 2 * k[3] + 2 * k[5] + k[7]);
  return true;
}

const inside = (box, x, y) => x >= box.x0 && x <= box.x1 && y >= box.y0 && y <= box.y1;

/// Traces the field lines of `sources` (as fieldSources gives) within `box` ({ x0, y0, x1, y1 },
/// m). `step`: the step length, m (a few pixels); `seedRadius`: how far from a source a line
/// starts and ends, m; `budget`: the most field evaluations spent. Answers a list of lines,
/// each { points: [x0, y0, x1, y1, …] running along the field, ends: 'source' | 'edge' |
/// 'closed' | 'budget', magnetic: true for the lines round wires }.
export function traceFieldLines(sources, box, { step, seedRadius, budget = 400000, most = 16 } = {}) {
  const lines = [];
  const state = { left: budget };
  const margin = 2 * step;
  const outer = { x0: box.x0 - margin, y0: box.y0 - margin, x1: box.x1 + margin, y1: box.y1 + margin };
  const longest = Math.ceil((4 * (outer.x1 - outer.x0 + outer.y1 - outer.y0)) / step);
  const points = sources.points ?? [];
  if (points.length) {
    const field = (x, y, out) => pointFieldInto(points, x, y, out);
    const counts = lineCounts(
      points.map((p) => p.s),
      most,
    );
    const hasPositive = points.some((p) => p.s > 0);
    for (const [i, source] of points.entries()) {
      const n = counts[i];
      for (let j = 0; j < n; j++) {
        const a = (2 * Math.PI * (j + 0.5)) / n;
        const start = [source.x + seedRadius * Math.cos(a), source.y + seedRadius * Math.sin(a)];
        // Lines run out of positive sources; those of a negative one are traced against the field
        // and kept only where they come from the edge rather than from a positive source, which
        // draws them already.
        const forward = source.s > 0;
        const line = follow(field, start, forward ? step : -step, {
          outer,
          longest,
          state,
          cost: points.length,
          ends: points.filter((p) => Math.sign(p.s) !== Math.sign(source.s)),
          endRadius: seedRadius,
        });
        if (!forward && hasPositive && line.ends === 'source') continue;
        if (!forward) reverse(line.points);
        lines.push(line);
        if (state.left <= 0) return lines;
      }
    }
  }
  const wires = sources.wires ?? [];
  if (wires.length) {
    const field = (x, y, out) => wireFieldInto(wires, x, y, out);
    const reach = Math.hypot(box.x1 - box.x0, box.y1 - box.y0);
    const strongest = Math.max(...wires.map((w) => Math.abs(w.current)));
    for (const wire of wires) {
      // Rings at radii in a geometric series: as many lines cross each stretch of the way out as
      // the field there calls for (B falls as 1/r), so the strongest wire has `ringsOut` rings
      // across the box and a wire of half its current half as many.
      const ratio = Math.max(reach / seedRadius, 2) ** (strongest / Math.abs(wire.current) / ringsOut);
      for (let j = 0, r = seedRadius * 2; j < ringsOut && r < reach; j++, r *= ratio) {
        const start = [wire.x + r, wire.y];
        if (!inside(outer, ...start)) break;
        lines.push({
          ...follow(field, start, step, { outer, longest, state, cost: wires.length, closes: true }),
          magnetic: true,
        });
        if (state.left <= 0) return lines;
      }
    }
  }
  return lines;
}

// How many rings the strongest wire's field has across the box drawn.
const ringsOut = 6;

function reverse(points) {
  for (let i = 0, j = points.length - 2; i < j; i += 2, j -= 2) {
    [points[i], points[j]] = [points[j], points[i]];
    [points[i + 1], points[j + 1]] = [points[j + 1], points[i + 1]];
  }
}

// Follows the field from `start` with signed step h until a stop.
// Follows the field from `start` with signed step h until it leaves `outer`, comes within
// `endRadius` of one of the sources `ends`, closes on itself (`closes`), or runs out of steps or
// budget. Each step costs four evaluations of the field, each `cost` sources summed.
function follow(field, start, h, { outer, longest, state, cost, ends = [], endRadius = 0, closes = false }) {
  const [x0, y0] = start;
  const points = [x0, y0];
  const step = Math.abs(h);
  const next = sample.slice();
  const reach2 = endRadius * endRadius;
  let x = x0;
  let y = y0;
  let travelled = 0;
  for (let n = 0; n < longest; n++) {
    if (state.left <= 0) return { points, ends: 'budget' };
    state.left -= 4 * cost;
    if (!rk4(field, x, y, h, next)) return { points, ends: 'source' };
    x = next[0];
    y = next[1];
    points.push(x, y);
    travelled += step;
    if (!inside(outer, x, y)) return { points, ends: 'edge' };
    for (let k = 0; k < ends.length; k++) {
      if ((x - ends[k].x) ** 2 + (y - ends[k].y) ** 2 <= reach2) return { points, ends: 'source' };
    }
    if (closes && travelled > 4 * step && (x - x0) ** 2 + (y - y0) ** 2 < (0.75 * step) ** 2) {
      points.push(x0, y0);
      return { points, ends: 'closed' };
    }
  }
  return { points, ends: 'budget' };
}

/// The contour of `level` through the values of a grid of nx × ny points (row after row,
/// `values[j * nx + i]` at column i, row j), by marching squares: segments as a flat list
/// [i0, j0, i1, j1, …] in grid units. A saddle cell is split as its centre's value says.
export function contourSegments(values, nx, ny, level) {
  return contourLevels(values, nx, ny, [level])[0];
}

/// The contours of every level of `levels` (sorted upwards) in one pass over the grid: one
/// segment list per level, as contourSegments gives. A cell is looked at only for the levels
/// between its lowest and highest corner.
export function contourLevels(values, nx, ny, levels) {
  const out = levels.map(() => []);
  for (let j = 0; j + 1 < ny; j++) {
    for (let i = 0; i + 1 < nx; i++) {
      const va = values[j * nx + i];
      const vb = values[j * nx + i + 1];
      const vc = values[(j + 1) * nx + i + 1];
      const vd = values[(j + 1) * nx + i];
      const low = Math.min(va, vb, vc, vd);
      const high = Math.max(va, vb, vc, vd);
      if (!Number.isFinite(low) || !Number.isFinite(high)) continue;
      for (let n = firstAbove(levels, low); n < levels.length && levels[n] < high; n++) {
        const level = levels[n];
        const a = va - level;
        const b = vb - level;
        const c = vc - level;
        const d = vd - level;
        const code = (a > 0 ? 1 : 0) | (b > 0 ? 2 : 0) | (c > 0 ? 4 : 0) | (d > 0 ? 8 : 0);
        let pairs = cellEdges[code];
        // Two opposite corners above the level: the centre says whether they join.
        if (code === 5 || code === 10) pairs = (code === 5) === a + b + c + d > 0 ? saddleJoined : saddleApart;
        for (let k = 0; k < pairs.length; k++) crossing(out[n], pairs[k], i, j, a, b, c, d);
      }
    }
  }
  return out;
}

// The index of the first of the sorted `levels` at or above `value`.
function firstAbove(levels, value) {
  let lo = 0;
  let hi = levels.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (levels[mid] < value) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

// The edges a contour crosses in a cell, by the cell's code (bit 1: corner (i, j) above the
// level, 2: (i + 1, j), 4: (i + 1, j + 1), 8: (i, j + 1)): 0 bottom, 1 right, 2 top, 3 left, in
// pairs.
const cellEdges = [
  [],
  [3, 0],
  [0, 1],
  [3, 1],
  [1, 2],
  [],
  [0, 2],
  [3, 2],
  [3, 2],
  [0, 2],
  [],
  [1, 2],
  [3, 1],
  [0, 1],
  [3, 0],
  [],
];
const saddleJoined = [3, 2, 0, 1];
const saddleApart = [3, 0, 1, 2];

// The point of edge `edge` of cell (i, j) where the value crosses the level, appended to out.
function crossing(out, edge, i, j, a, b, c, d) {
  if (edge === 0) out.push(i + a / (a - b), j);
  else if (edge === 1) out.push(i + 1, j + b / (b - c));
  else if (edge === 2) out.push(i + d / (d - c), j + 1);
  else out.push(i, j + a / (a - d));
}

/// The levels drawn for point sources seen in a box `size` m across: the potentials at a
/// series of distances from the strongest source (doubling outwards), of each sign the sources
/// have, and 0 between sources of both signs.
export function potentialLevels(points, size) {
  const largest = Math.max(0, ...points.map((p) => Math.abs(p.s)));
  if (!(largest > 0) || !(size > 0)) return [];
  const levels = [];
  const signs = [...new Set(points.map((p) => Math.sign(p.s)).filter((s) => s !== 0))];
  for (let r = size / 64; r <= size; r *= 2) for (const sign of signs) levels.push((sign * largest) / r);
  if (signs.length === 2) levels.push(0);
  return levels.sort((a, b) => a - b);
}

/// The equipotentials of point sources over `box`, sampled every `cell` m: a list of
/// { level, segments: [x0, y0, x1, y1, …] (m) }. Levels with no segment are left out.
export function equipotentials(points, box, { cell, levels } = {}) {
  if (!points?.length || !(cell > 0)) return [];
  const nx = Math.min(400, Math.ceil((box.x1 - box.x0) / cell) + 1);
  const ny = Math.min(400, Math.ceil((box.y1 - box.y0) / cell) + 1);
  const dx = (box.x1 - box.x0) / (nx - 1);
  const dy = (box.y1 - box.y0) / (ny - 1);
  const values = new Float64Array(nx * ny);
  for (let j = 0; j < ny; j++)
    for (let i = 0; i < nx; i++) values[j * nx + i] = pointPotential(points, box.x0 + i * dx, box.y0 + j * dy);
  const wanted = [...(levels ?? potentialLevels(points, Math.max(box.x1 - box.x0, box.y1 - box.y0)))].sort(
    (p, q) => p - q,
  );
  const grids = contourLevels(values, nx, ny, wanted);
  const out = [];
  wanted.forEach((level, n) => {
    const grid = grids[n];
    if (!grid.length) return;
    const segments = new Array(grid.length);
    for (let k = 0; k < grid.length; k += 2) {
      segments[k] = box.x0 + grid[k] * dx;
      segments[k + 1] = box.y0 + grid[k + 1] * dy;
    }
    out.push({ level, segments });
  });
  return out;
}
