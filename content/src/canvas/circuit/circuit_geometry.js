// Where the circuit's parts are: their ends, the nodes they share, the junctions drawn as dots,
// the part under the pointer and the point a new part's end snaps to. Plain functions of the
// scene description's `lab.circuit`, so that they can be tested without a page.

/// The circuit's parts in part order, as the description gives them ({ a: [x, y], b: [x, y],
/// id, kind, name, nodes, and the kind's parameters }); a part whose ends are not numbers is
/// kept in its place (indices stay right) but has `drawable` false.
export function circuitParts(description) {
  const list = description?.lab?.circuit;
  if (!Array.isArray(list)) return [];
  const point = (p) => Array.isArray(p) && p.length === 2 && p.every(Number.isFinite);
  return list.map((part) => ({ ...part, drawable: point(part?.a) && point(part?.b) }));
}

/// The key of an end: its coordinates rounded to whole millimetres, as the engine joins ends.
export const endKey = (x, y) => `${Math.round(x * 1000)},${Math.round(y * 1000)}`;

/// The points where three or more part ends meet, [[x, y]…]: the junctions a drawing marks with
/// a dot. Two ends meeting are a bend in the wire, not a junction.
export function junctions(parts) {
  const ends = new Map();
  for (const part of parts) {
    if (!part.drawable) continue;
    for (const [x, y] of [part.a, part.b]) {
      const key = endKey(x, y);
      const held = ends.get(key);
      if (held) held.count++;
      else ends.set(key, { at: [x, y], count: 1 });
    }
  }
  return [...ends.values()].filter((end) => end.count >= 3).map((end) => end.at);
}

/// The distance (m) from point `p` ({ x, y }) to the segment from `a` to `b` ([x, y] each).
export function segmentDistance(p, a, b) {
  const dx = b[0] - a[0];
  const dy = b[1] - a[1];
  const length2 = dx * dx + dy * dy;
  const s = length2 > 0 ? Math.max(0, Math.min(1, ((p.x - a[0]) * dx + (p.y - a[1]) * dy) / length2)) : 0;
  return Math.hypot(p.x - (a[0] + s * dx), p.y - (a[1] + s * dy));
}

/// The index of the part nearest to `point` within `reach` metres, or -1. Of parts equally near
/// (a meter drawn over a wire), the later one wins, as it is drawn on top.
export function partAt(parts, point, reach) {
  let best = -1;
  let bestDistance = reach;
  parts.forEach((part, i) => {
    if (!part.drawable) return;
    const d = segmentDistance(point, part.a, part.b);
    if (d <= bestDistance) {
      best = i;
      bestDistance = d;
    }
  });
  return best;
}

/// The grid new parts are drawn on, m.
export const circuitGrid = 0.5;

const onGrid = (v, grid) => Math.round(Math.round(v / grid) * grid * 1000) / 1000;

/// Where an end put down at `point` goes: onto the nearest existing end within `reach` metres,
/// so that the parts join, otherwise onto the nearest point of the grid. Answers [x, y].
export function snapEnd(point, parts, reach, grid = circuitGrid) {
  let best = null;
  let bestDistance = reach;
  for (const part of parts) {
    if (!part.drawable) continue;
    for (const end of [part.a, part.b]) {
      const d = Math.hypot(point.x - end[0], point.y - end[1]);
      if (d <= bestDistance) {
        best = end;
        bestDistance = d;
      }
    }
  }
  return best ? [best[0], best[1]] : [onGrid(point.x, grid), onGrid(point.y, grid)];
}
