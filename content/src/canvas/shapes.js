// Outlines of bodies and the drawn forms of connections, in world coordinates (metres); the
// caller has set the canvas transform so that one unit is one metre and y points up.

export const rgba = (c, fallback) =>
  Array.isArray(c) && c.length === 4
    ? `rgba(${Math.round(c[0] * 255)},${Math.round(c[1] * 255)},${Math.round(c[2] * 255)},${c[3]})`
    : fallback;

/// Traces one piece (a circle or a polygon) of a body in the body's own axes.
export function tracePiece(g, piece) {
  g.save();
  g.translate(piece.offset?.[0] ?? 0, piece.offset?.[1] ?? 0);
  g.rotate(piece.angle || 0);
  g.beginPath();
  if (piece.radius) {
    g.arc(0, 0, piece.radius, 0, Math.PI * 2);
  } else if (piece.points?.length) {
    piece.points.forEach(([x, y], i) => (i ? g.lineTo(x, y) : g.moveTo(x, y)));
    g.closePath();
  }
  g.restore();
}

/// The extent of a body's pieces in its own axes: [x0, y0, x1, y1].
export function pieceBox(body) {
  let box = null;
  const grow = (x, y) => {
    box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)] : [x, y, x, y];
  };
  for (const p of body.pieces ?? []) {
    const [ox, oy] = p.offset ?? [0, 0];
    if (p.radius) {
      grow(ox - p.radius, oy - p.radius);
      grow(ox + p.radius, oy + p.radius);
    }
    const c = Math.cos(p.angle || 0);
    const s = Math.sin(p.angle || 0);
    for (const [x, y] of p.points ?? []) grow(ox + x * c - y * s, oy + x * s + y * c);
  }
  return box ?? [-0.05, -0.05, 0.05, 0.05];
}

/// Whether the world point lies on the body at pose (x, y, angle).
export function bodyContains(body, [x, y, angle], point) {
  const dx = point.x - x;
  const dy = point.y - y;
  const c = Math.cos(-angle || 0);
  const s = Math.sin(-angle || 0);
  const lx = dx * c - dy * s;
  const ly = dx * s + dy * c;
  for (const p of body.pieces ?? []) {
    const [ox, oy] = p.offset ?? [0, 0];
    const pc = Math.cos(-(p.angle || 0));
    const ps = Math.sin(-(p.angle || 0));
    const qx = (lx - ox) * pc - (ly - oy) * ps;
    const qy = (lx - ox) * ps + (ly - oy) * pc;
    if (p.radius && Math.hypot(qx, qy) <= p.radius) return true;
    if (p.points?.length > 2 && insidePolygon(p.points, qx, qy)) return true;
  }
  return false;
}

function insidePolygon(points, x, y) {
  let inside = false;
  for (let i = 0, j = points.length - 1; i < points.length; j = i++) {
    const [xi, yi] = points[i];
    const [xj, yj] = points[j];
    if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

/// Short slanted strokes along the top edge (a ground) or the bottom edge (a ceiling) of a
/// box, in metres, `size` long.
export function hatch(g, [x0, y0, x1, y1], look, size) {
  const edge = look === 'ceiling' ? y0 : y1;
  const dir = look === 'ceiling' ? 1 : -1;
  g.beginPath();
  for (let x = x0; x < x1; x += size) {
    g.moveTo(x + size * 0.7, edge);
    g.lineTo(x, edge + dir * size * 0.7);
  }
  g.stroke();
}

/// A coil between two screen points: straight leads, then zig-zag turns.
export function coil(g, x1, y1, x2, y2, { turns = 10, width = 7 } = {}) {
  const length = Math.hypot(x2 - x1, y2 - y1);
  if (length < 1) return;
  const ux = (x2 - x1) / length;
  const uy = (y2 - y1) / length;
  const lead = Math.min(10, length * 0.1);
  g.beginPath();
  g.moveTo(x1, y1);
  g.lineTo(x1 + ux * lead, y1 + uy * lead);
  const body = length - 2 * lead;
  for (let i = 1; i < turns * 2; i++) {
    const t = lead + (body * i) / (turns * 2);
    const side = i % 2 ? width : -width;
    g.lineTo(x1 + ux * t - uy * side, y1 + uy * t + ux * side);
  }
  g.lineTo(x2 - ux * lead, y2 - uy * lead);
  g.lineTo(x2, y2);
  g.stroke();
}

/// An arrow from (x, y) by (dx, dy) screen pixels with a head in proportion.
export function arrow(g, x, y, dx, dy, color, width = 2.5) {
  const length = Math.hypot(dx, dy);
  if (length < 2) return;
  const head = Math.min(12, length * 0.4);
  const ux = dx / length;
  const uy = dy / length;
  g.strokeStyle = color;
  g.fillStyle = color;
  g.lineWidth = width;
  g.beginPath();
  g.moveTo(x, y);
  g.lineTo(x + dx - ux * head * 0.8, y + dy - uy * head * 0.8);
  g.stroke();
  g.beginPath();
  g.moveTo(x + dx, y + dy);
  g.lineTo(x + dx - ux * head - uy * head * 0.45, y + dy - uy * head + ux * head * 0.45);
  g.lineTo(x + dx - ux * head + uy * head * 0.45, y + dy - uy * head - ux * head * 0.45);
  g.closePath();
  g.fill();
}

/// A toothed wheel of `r` pixels at (x, y), turned by `angle`.
export function gearWheel(g, x, y, r, angle) {
  const teeth = Math.max(8, Math.round(r / 4));
  g.beginPath();
  for (let i = 0; i < teeth * 2; i++) {
    const a = angle + (i * Math.PI) / teeth;
    const rr = i % 2 ? r : r + Math.max(3, r * 0.12);
    g.lineTo(x + rr * Math.cos(a), y - rr * Math.sin(a));
  }
  g.closePath();
  g.fill();
  g.stroke();
  g.beginPath();
  g.arc(x, y, Math.max(2, r * 0.15), 0, Math.PI * 2);
  g.stroke();
}
