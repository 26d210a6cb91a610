// What the editor says about a snap the engine found: which kind of point a drawing snapped to,
// which side a dropped body rests on, and where a body's pieces lie in the world. The engine's
// aids give the positions; these only name and show them.

// Two points closer than this (m) are the same point.
const same = 1e-4;

/// The world form of body `body`'s pieces placed at `pose` { x, y, angle }: each piece as
/// { circle: [cx, cy, r] } or { corners: [[x, y], …] }.
export function worldPieces(body, pose) {
  const c = Math.cos(pose.angle || 0);
  const s = Math.sin(pose.angle || 0);
  const toWorld = (piece, [px, py]) => {
    const pc = Math.cos(piece.angle || 0);
    const ps = Math.sin(piece.angle || 0);
    const lx = (piece.offset?.[0] ?? 0) + px * pc - py * ps;
    const ly = (piece.offset?.[1] ?? 0) + px * ps + py * pc;
    return [pose.x + lx * c - ly * s, pose.y + lx * s + ly * c];
  };
  return (body?.pieces ?? []).map((piece) => {
    if (piece.radius > 0) return { circle: [...toWorld(piece, [0, 0]), piece.radius] };
    return { corners: (piece.points ?? []).map((p) => toWorld(piece, p)) };
  });
}

// The sides of a polygon's corners as [a, b] pairs, closing the outline.
const sides = (corners) => corners.map((a, i) => [a, corners[(i + 1) % corners.length]]);

function distanceToSide([px, py], [[ax, ay], [bx, by]]) {
  const dx = bx - ax;
  const dy = by - ay;
  const span = dx * dx + dy * dy;
  const k = span > 0 ? Math.max(0, Math.min(1, ((px - ax) * dx + (py - ay) * dy) / span)) : 0;
  return Math.hypot(px - (ax + k * dx), py - (ay + k * dy));
}

/// What the drawing snap's point `point` ({ x, y }) is on the bodies `bodies` at `poses` (one
/// { x, y, angle } per body): 'corner', 'edge' (a side's middle, or a circle's rim) or
/// 'centre'. Null when it is none of them.
export function snapKind(point, bodies, poses) {
  const at = [point.x, point.y];
  const near = ([x, y]) => Math.hypot(x - at[0], y - at[1]) <= same;
  let found = null;
  bodies.forEach((body, i) => {
    const pose = poses[i];
    if (!pose || !Number.isFinite(pose.x)) return;
    for (const piece of worldPieces(body, pose)) {
      if (piece.corners?.some(near)) {
        found = 'corner';
        return;
      }
      if (piece.corners?.length && sides(piece.corners).some(([a, b]) => near([(a[0] + b[0]) / 2, (a[1] + b[1]) / 2])))
        found ??= 'edge';
      if (piece.circle) {
        const [cx, cy, r] = piece.circle;
        if (Math.abs(Math.hypot(at[0] - cx, at[1] - cy) - r) <= same) found ??= 'edge';
        else if (near([cx, cy])) found ??= 'centre';
      }
    }
    if (near([pose.x, pose.y])) found ??= 'centre';
    const corners = worldPieces(body, pose).flatMap((piece) => piece.corners ?? []);
    if (corners.length) {
      const mean = corners.reduce(([sx, sy], [x, y]) => [sx + x / corners.length, sy + y / corners.length], [0, 0]);
      if (near(mean)) found ??= 'centre';
    }
  });
  return found;
}

/// The side that body `moved` placed at `landing` rests on: [[x1, y1], [x2, y2]] of another
/// body's outline (or of the ground line y = 0), or null when it touches none. `within` (m) is
/// how near the body's lowest points must come to count.
export function restingSide(bodies, poses, moved, landing, within) {
  const mine = worldPieces(bodies[moved], landing);
  const gap = (side) => {
    let least = Infinity;
    for (const piece of mine) {
      if (piece.circle) least = Math.min(least, distanceToSide(piece.circle, side) - piece.circle[2]);
      for (const corner of piece.corners ?? []) least = Math.min(least, distanceToSide(corner, side));
    }
    return least;
  };
  let best = null;
  let bestGap = within;
  bodies.forEach((body, i) => {
    if (i === moved || !poses[i] || !Number.isFinite(poses[i].x)) return;
    for (const piece of worldPieces(body, poses[i])) {
      for (const side of sides(piece.corners ?? [])) {
        const g = Math.abs(gap(side));
        if (g <= bestGap) {
          best = side;
          bestGap = g;
        }
      }
    }
  });
  if (best) return best;
  const ys = mine.flatMap((piece) =>
    piece.circle
      ? [piece.circle[1] - piece.circle[2], piece.circle[1] + piece.circle[2]]
      : piece.corners.map((p) => p[1]),
  );
  const xs = mine.flatMap((piece) => (piece.circle ? [piece.circle[0]] : piece.corners.map((p) => p[0])));
  if (ys.some((y) => Math.abs(y) <= within))
    return [
      [Math.min(...xs) - 1, 0],
      [Math.max(...xs) + 1, 0],
    ];
  return null;
}
