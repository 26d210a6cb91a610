// The optics bench's pieces as the page handles them: where each piece lies in the scene (a
// straight piece across its normal, a curved mirror's arc, a glass polygon's corners), which
// piece or surface a point picks, the angles of incidence and of refraction or reflection where
// the light meets a surface, and the image the rays leaving a lens or mirror form.

/// The document's elements as the description gives them (the `lab.optics.elements` member).
export const opticsElements = (description) => description?.lab?.optics?.elements ?? [];

/// The kind key of an element ("lens", "glass", …) and its parameters.
export const kindOf = (element) => Object.keys(element?.kind ?? {})[0] ?? '';
export const paramsOf = (element) => element?.kind?.[kindOf(element)] ?? {};

export const isSource = (element) => ['ray', 'beam', 'lamp'].includes(kindOf(element));

const straightKinds = ['planeMirror', 'lens', 'screen', 'detector'];

/// The two ends of a straight piece (plane mirror, lens, screen, detector): its centre ± half its
/// length across its normal.
export function straightEnds(element) {
  const { x, y } = element.center;
  const h = (paramsOf(element).length ?? 0) / 2;
  const ax = -Math.sin(element.angle) * h;
  const ay = Math.cos(element.angle) * h;
  return [
    [x - ax, y - ay],
    [x + ax, y + ay],
  ];
}

/// The corners of a glass element in the scene: its vertices turned by its angle and moved to its
/// centre.
export function glassCorners(element) {
  const c = Math.cos(element.angle);
  const s = Math.sin(element.angle);
  return (paramsOf(element).vertices ?? []).map((v) => [
    element.center.x + c * v.x - s * v.y,
    element.center.y + s * v.x + c * v.y,
  ]);
}

/// A curved mirror's arc: its centre of curvature, radius and the angles (from that centre) its
/// arc spans; a negative radius is concave (the centre lies in front of the mirror).
export function mirrorArc(element) {
  const { length = 0, radius = 0 } = paramsOf(element);
  const r = Math.abs(radius);
  const cx = element.center.x - radius * Math.cos(element.angle);
  const cy = element.center.y - radius * Math.sin(element.angle);
  const towards = Math.atan2(element.center.y - cy, element.center.x - cx);
  const half = r > 0 ? Math.min(length / (2 * r), Math.PI) : 0;
  return { cx, cy, r, from: towards - half, to: towards + half };
}

/// The edges a ray can meet on an element, each [[x1, y1], [x2, y2]]: a straight piece's one
/// edge, a glass polygon's sides, a curved mirror's arc cut into short chords.
export function edgesOf(element) {
  const kind = kindOf(element);
  if (straightKinds.includes(kind)) return [straightEnds(element)];
  if (kind === 'glass') {
    const corners = glassCorners(element);
    return corners.map((p, i) => [p, corners[(i + 1) % corners.length]]);
  }
  if (kind === 'curvedMirror') {
    const { cx, cy, r, from, to } = mirrorArc(element);
    const n = 24;
    const points = Array.from({ length: n + 1 }, (_, i) => {
      const a = from + ((to - from) * i) / n;
      return [cx + r * Math.cos(a), cy + r * Math.sin(a)];
    });
    return points.slice(1).map((p, i) => [points[i], p]);
  }
  return [];
}

function segmentDistance(p, [a, b]) {
  const dx = b[0] - a[0];
  const dy = b[1] - a[1];
  const l2 = dx * dx + dy * dy;
  const t = l2 > 0 ? Math.max(0, Math.min(1, ((p.x - a[0]) * dx + (p.y - a[1]) * dy) / l2)) : 0;
  return Math.hypot(p.x - a[0] - t * dx, p.y - a[1] - t * dy);
}

function insidePolygon(p, corners) {
  let inside = false;
  for (let i = 0, j = corners.length - 1; i < corners.length; j = i++) {
    const [xi, yi] = corners[i];
    const [xj, yj] = corners[j];
    if (yi > p.y !== yj > p.y && p.x < ((xj - xi) * (p.y - yi)) / (yj - yi) + xi) inside = !inside;
  }
  return inside;
}

/// How far point `p` (m) is from element `element`: 0 inside a piece of glass.
export function distanceTo(element, p) {
  if (isSource(element)) return Math.hypot(p.x - element.center.x, p.y - element.center.y);
  if (kindOf(element) === 'glass' && insidePolygon(p, glassCorners(element))) return 0;
  const edges = edgesOf(element);
  return edges.length ? Math.min(...edges.map((e) => segmentDistance(p, e))) : Infinity;
}

/// The element nearest `p` within `reach` (m), or -1. Sources and straight pieces win over the
/// glass they sit in, so a laser inside a block can still be taken.
export function elementAt(elements, p, reach) {
  let best = -1;
  let bestDistance = Infinity;
  elements.forEach((element, i) => {
    const d = distanceTo(element, p);
    const rank = kindOf(element) === 'glass' && d === 0 ? reach * 0.9 : d;
    if (d <= reach && rank < bestDistance) {
      best = i;
      bestDistance = rank;
    }
  });
  return best;
}

/// The edge of element `element` nearest `p`, as its index in edgesOf(element).
export function edgeNear(element, p) {
  const edges = edgesOf(element);
  let best = 0;
  edges.forEach((e, i) => {
    if (segmentDistance(p, e) < segmentDistance(p, edges[best])) best = i;
  });
  return best;
}

/// The element with its centre moved by (dx, dy) and turned by `turn` rad about its centre: the
/// record a drag shows and drops. The record is copied.
export function movedElement(element, dx, dy, turn = 0) {
  const next = JSON.parse(JSON.stringify(element));
  next.center = { x: element.center.x + dx, y: element.center.y + dy };
  next.angle = element.angle + turn;
  return next;
}

const unit = (x, y) => {
  const l = Math.hypot(x, y);
  return l > 0 ? [x / l, y / l] : [0, 0];
};

function onEdge(point, [a, b], within) {
  return segmentDistance({ x: point[0], y: point[1] }, [a, b]) < within;
}

const degrees = (rad) => (rad * 180) / Math.PI;

/// Where the light meets edge `edge` of element `element`: for each ray that arrives on the edge,
/// the point, the normal there (facing the incoming ray), the angle of incidence and the angle
/// the ray leaves at from the same normal, in degrees, and whether the ray went through
/// (`refracted`) or came back (`reflected`; for glass beyond the critical angle, total reflection).
/// `light.segments` are [x1, y1, x2, y2, wavelength, intensity, escapes].
export function anglesAt(element, edge, light) {
  const line = edgesOf(element)[edge];
  if (!line) return [];
  const kind = kindOf(element);
  const within = 1e-4 + 1e-3 * Math.hypot(line[1][0] - line[0][0], line[1][1] - line[0][1]);
  const segments = light?.segments ?? [];
  const found = [];
  for (let i = 0; i < segments.length; i += 1) {
    const s = segments[i];
    const hit = [s[2], s[3]];
    if (s[6] || !onEdge(hit, line, within)) continue;
    const next = segments[i + 1];
    const d = unit(s[2] - s[0], s[3] - s[1]);
    let n = unit(-(line[1][1] - line[0][1]), line[1][0] - line[0][0]);
    if (n[0] * d[0] + n[1] * d[1] > 0) n = [-n[0], -n[1]];
    const incidence = Math.acos(Math.min(1, -(n[0] * d[0] + n[1] * d[1])));
    const entry = { point: hit, normal: n, incoming: d, incidence: degrees(incidence), wavelength: s[4] };
    if (next && Math.hypot(next[0] - hit[0], next[1] - hit[1]) < 1e-5) {
      const o = unit(next[2] - next[0], next[3] - next[1]);
      const along = o[0] * n[0] + o[1] * n[1];
      entry.outgoing = o;
      if (along > 0) {
        entry.reflected = true;
        entry.total = kind === 'glass';
        entry.leaving = degrees(Math.acos(Math.min(1, along)));
      } else {
        entry.refracted = true;
        entry.leaving = degrees(Math.acos(Math.min(1, -along)));
      }
    }
    found.push(entry);
  }
  return found;
}

/// The image the rays leaving element `element` (a lens or a mirror) form: the point nearest to
/// all their lines (least squares), `real` when the rays meet ahead of the element and virtual
/// when only their extensions behind it do. Null when fewer than two rays leave it, they are
/// parallel, or they do not meet near one point (a spread of more than `spread` m).
export function imageOf(element, light, spread = 0.05) {
  const edges = edgesOf(element);
  if (!edges.length) return null;
  const segments = light?.segments ?? [];
  const lines = [];
  for (let i = 1; i < segments.length; i += 1) {
    const before = segments[i - 1];
    const s = segments[i];
    const from = [s[0], s[1]];
    if (Math.hypot(before[2] - from[0], before[3] - from[1]) > 1e-5) continue;
    if (!edges.some((e) => onEdge(from, e, 1e-4))) continue;
    lines.push({ p: from, d: unit(s[2] - s[0], s[3] - s[1]) });
  }
  if (lines.length < 2) return null;
  // Σ (I − d dᵀ) x = Σ (I − d dᵀ) p.
  let a = 0;
  let b = 0;
  let c = 0;
  let rx = 0;
  let ry = 0;
  for (const { p, d } of lines) {
    const m00 = 1 - d[0] * d[0];
    const m01 = -d[0] * d[1];
    const m11 = 1 - d[1] * d[1];
    a += m00;
    b += m01;
    c += m11;
    rx += m00 * p[0] + m01 * p[1];
    ry += m01 * p[0] + m11 * p[1];
  }
  const det = a * c - b * b;
  if (Math.abs(det) < 1e-9 * lines.length * lines.length) return null;
  const x = (c * rx - b * ry) / det;
  const y = (a * ry - b * rx) / det;
  let worst = 0;
  let ahead = 0;
  for (const { p, d } of lines) {
    const along = (x - p[0]) * d[0] + (y - p[1]) * d[1];
    const off = Math.hypot(x - p[0] - along * d[0], y - p[1] - along * d[1]);
    worst = Math.max(worst, off);
    if (along > 0) ahead += 1;
  }
  if (worst > spread) return null;
  return { x, y, real: ahead * 2 > lines.length };
}
