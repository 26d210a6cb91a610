// Outlines of bodies and the drawn forms of connections and arrows. Body outlines are in the
// body's own axes (metres, y up); connections and arrows are in screen pixels.

export const rgba = (c, fallback) =>
  Array.isArray(c) && c.length === 4 && c.every(Number.isFinite)
    ? `rgba(${Math.round(c[0] * 255)},${Math.round(c[1] * 255)},${Math.round(c[2] * 255)},${c[3]})`
    : fallback;

/// The same colour from the document's own form ({ red, green, blue, alpha }).
export const documentColor = (c, fallback) =>
  c && typeof c === 'object' && !Array.isArray(c)
    ? rgba([c.red, c.green, c.blue, c.alpha], fallback)
    : rgba(c, fallback);

const place = (piece, x, y) => {
  const c = Math.cos(piece.angle || 0);
  const s = Math.sin(piece.angle || 0);
  return [(piece.offset?.[0] ?? 0) + x * c - y * s, (piece.offset?.[1] ?? 0) + x * s + y * c];
};

/// Adds one piece (a circle or a polygon) of a body to `path`, in the body's own axes.
function addPiece(path, piece) {
  if (piece.radius > 0) {
    const [cx, cy] = place(piece, 0, 0);
    path.moveTo(cx + piece.radius, cy);
    path.arc(cx, cy, piece.radius, 0, Math.PI * 2);
    path.closePath();
  } else if (piece.points?.length > 1) {
    piece.points.forEach(([x, y], i) => {
      const [px, py] = place(piece, x, y);
      i ? path.lineTo(px, py) : path.moveTo(px, py);
    });
    path.closePath();
  }
}

/// The outline of a whole body as one path (each piece a closed sub-path, so that a compound
/// body shows its parts), and the radius lines that show round pieces turning.
export function bodyPaths(body) {
  const outline = new Path2D();
  const marks = new Path2D();
  let marked = false;
  for (const piece of body.pieces ?? []) {
    addPiece(outline, piece);
    if (piece.radius > 0) {
      const [cx, cy] = place(piece, 0, 0);
      const [ex, ey] = place(piece, piece.radius, 0);
      marks.moveTo(cx, cy);
      marks.lineTo(ex, ey);
      marked = true;
    }
  }
  return { outline, marks: marked ? marks : null };
}

/// The extent of a body's pieces in its own axes: [x0, y0, x1, y1].
export function pieceBox(body) {
  let box = null;
  const grow = (x, y) => {
    box = box ? [Math.min(box[0], x), Math.min(box[1], y), Math.max(box[2], x), Math.max(box[3], y)] : [x, y, x, y];
  };
  for (const p of body.pieces ?? []) {
    if (p.radius) {
      const [cx, cy] = place(p, 0, 0);
      grow(cx - p.radius, cy - p.radius);
      grow(cx + p.radius, cy + p.radius);
    }
    for (const [x, y] of p.points ?? []) grow(...place(p, x, y));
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

/// A tile of slanted strokes, `size` pixels square: "/" for a ground, "\" for a ceiling, so
/// that the two read apart at a glance.
export function hatchTile(color, look, size = 10) {
  const tile = document.createElement('canvas');
  tile.width = size;
  tile.height = size;
  const t = tile.getContext('2d');
  t.strokeStyle = color;
  t.lineWidth = 1.2;
  t.beginPath();
  // Three strokes so that the pattern joins up across tile edges.
  for (const shift of [-size, 0, size]) {
    if (look === 'ceiling') {
      t.moveTo(shift, 0);
      t.lineTo(shift + size, size);
    } else {
      t.moveTo(shift, size);
      t.lineTo(shift + size, 0);
    }
  }
  t.stroke();
  return tile;
}

/// A coil between two screen points: straight leads, then `turns` zig-zag turns that spread as
/// the spring stretches and crowd as it is pressed.
export function coil(g, x1, y1, x2, y2, { turns = 10, width = 7 } = {}) {
  const length = Math.hypot(x2 - x1, y2 - y1);
  if (length < 1) return;
  const ux = (x2 - x1) / length;
  const uy = (y2 - y1) / length;
  const lead = Math.min(10, length * 0.12);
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

/// The head of an arrow, in pixels, for a shaft `width` wide: large enough to read from the
/// back of a classroom, never longer than half the arrow.
const headLength = (length, width) => Math.min(Math.max(10, width * 5), length * 0.5);

// How much of an arrow from (px, py) by (dx, dy) px stays on a canvas of `size` with a margin
// for its head and caption: 1 for all of it, less for an arrow cut at the edge. An arrow whose
// foot lies off the canvas is left as it is.
const viewMargin = 24;
export function keptInView(px, py, dx, dy, size) {
  if (!size) return 1;
  const { width, height } = size;
  const m = Math.min(viewMargin, width / 4, height / 4);
  if (!(px >= m && px <= width - m && py >= m && py <= height - m)) return 1;
  let kept = 1;
  if (px + dx < m) kept = Math.min(kept, (m - px) / dx);
  if (px + dx > width - m) kept = Math.min(kept, (width - m - px) / dx);
  if (py + dy < m) kept = Math.min(kept, (m - py) / dy);
  if (py + dy > height - m) kept = Math.min(kept, (height - m - py) / dy);
  return Math.max(0, kept);
}

/// An arrow from (x, y) by (dx, dy) screen pixels.
export function arrow(g, x, y, dx, dy, color, width = 3) {
  const length = Math.hypot(dx, dy);
  if (length < 2) return;
  const head = headLength(length, width);
  const half = head * 0.42;
  const ux = dx / length;
  const uy = dy / length;
  g.strokeStyle = color;
  g.fillStyle = color;
  g.lineWidth = width;
  g.lineCap = 'butt';
  g.beginPath();
  g.moveTo(x, y);
  g.lineTo(x + dx - ux * head * 0.8, y + dy - uy * head * 0.8);
  g.stroke();
  g.beginPath();
  g.moveTo(x + dx, y + dy);
  g.lineTo(x + dx - ux * head - uy * half, y + dy - uy * head + ux * half);
  g.lineTo(x + dx - ux * head + uy * half, y + dy - uy * head - ux * half);
  g.closePath();
  g.fill();
}

/// A toothed wheel of `r` pixels at (x, y), turned by `angle` (counter-clockwise, radians).
export function gearWheel(g, x, y, r, angle) {
  const teeth = Math.min(Math.max(8, Math.round(r / 4)), 60);
  const depth = Math.max(3, r * 0.12);
  g.beginPath();
  for (let i = 0; i < teeth * 4; i++) {
    const a = angle + (i * Math.PI) / (teeth * 2);
    const rr = (i >> 1) % 2 ? r : r + depth;
    const px = x + rr * Math.cos(a);
    const py = y - rr * Math.sin(a);
    i ? g.lineTo(px, py) : g.moveTo(px, py);
  }
  g.closePath();
  g.fill();
  g.stroke();
  g.beginPath();
  g.arc(x, y, Math.max(2, r * 0.15), 0, Math.PI * 2);
  g.moveTo(x, y);
  g.lineTo(x + r * 0.8 * Math.cos(angle), y - r * 0.8 * Math.sin(angle));
  g.stroke();
}

// A symbol as a textbook writes it: "F_A" and "Fg" are F with a subscript A or g.
function splitSymbol(symbol) {
  const under = symbol.indexOf('_');
  if (under > 0) return [symbol.slice(0, under), symbol.slice(under + 1)];
  const m = /^(F)([a-z0-9]+)$/.exec(symbol);
  return m ? [m[1], m[2]] : [symbol, ''];
}

/// Writes `symbol` (with its subscript, and `component` x or y after it) and then `tail`, with
/// a light halo that keeps it readable over bodies. (x, y) is where the text stands: `across`
/// -1, 0 or 1 puts it left of, centred on or right of x; `down` likewise above, on or below y.
export function writeSymbol(g, symbol, tail, x, y, { size = 15, component = '', across = 1, down = -1 } = {}) {
  const [base, own] = splitSymbol(symbol);
  const sub = own && component ? `${own},${component}` : own || component;
  const font = `bold ${size}px "DejaVu Sans", sans-serif`;
  const small = `bold ${Math.round(size * 0.72)}px "DejaVu Sans", sans-serif`;
  g.font = font;
  const wide = g.measureText(base).width + (tail ? g.measureText(tail).width : 0);
  let subWidth = 0;
  if (sub) {
    g.font = small;
    subWidth = g.measureText(sub).width;
    g.font = font;
  }
  let at = across > 0 ? x : across < 0 ? x - wide - subWidth : x - (wide + subWidth) / 2;
  const line = down > 0 ? y + size * 0.8 : down < 0 ? y : y + size * 0.35;
  g.lineJoin = 'round';
  g.lineWidth = 3;
  const fill = g.fillStyle;
  g.strokeStyle = 'rgba(255,255,255,0.85)';
  const put = (text, dy) => {
    g.strokeText(text, at, line + dy);
    g.fillText(text, at, line + dy);
  };
  put(base, 0);
  at += g.measureText(base).width;
  if (sub) {
    g.font = small;
    put(sub, size * 0.3);
    at += subWidth;
    g.font = font;
  }
  if (tail) put(tail, 0);
  g.fillStyle = fill;
}
