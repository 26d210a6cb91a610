// The editor's tools as plain data: what a click or a drag with each one asks the engine for.

/// The palette, in its order and its groups: `kind` is 'select', 'body' (adds a body of a usual
/// shape), 'outline' (adds a body of a drawn outline: a polygon's corners clicked one by one, or
/// a freehand stroke), 'connection' (joins two bodies, or a body to a fixed point), 'mechanism'
/// (a pin or a motor at a point of a body), 'gears' (couples two pinned bodies), 'mark' (a force
/// or a marked point on a body), 'kick' (a blow or a push given to a body, at the start or
/// during a run), 'measure' (lays a ruler or a protractor, at any time), 'label' (a text placed
/// on the canvas), 'instrument' (a meter or a slider on a body or a connection), 'cut' (a stroke
/// across a body cuts it in two) or 'combine' (joins a moving body to the moving bodies it
/// touches).
export const tools = [
  { id: 'select', kind: 'select', caption: 'Select', group: 'act' },
  { id: 'kick', kind: 'kick', caption: 'Kick', group: 'act' },
  { id: 'ball', kind: 'body', caption: 'Ball', group: 'bodies' },
  { id: 'box', kind: 'body', caption: 'Box', group: 'bodies' },
  { id: 'slope', kind: 'body', caption: 'Slope', group: 'bodies' },
  { id: 'ground', kind: 'body', caption: 'Ground', group: 'bodies' },
  { id: 'polygon', kind: 'outline', caption: 'Polygon', group: 'bodies' },
  { id: 'freehand', kind: 'outline', caption: 'Freehand', group: 'bodies' },
  { id: 'capsule', kind: 'body', caption: 'Capsule', group: 'bodies' },
  { id: 'regular', kind: 'body', caption: 'Regular polygon', group: 'bodies' },
  { id: 'cut', kind: 'cut', caption: 'Cut through', group: 'bodies' },
  { id: 'join', kind: 'combine', caption: 'Join', group: 'bodies' },
  { id: 'spring', kind: 'connection', caption: 'Spring', group: 'connections' },
  { id: 'rope', kind: 'connection', caption: 'Rope', group: 'connections' },
  { id: 'rod', kind: 'connection', caption: 'Rod', group: 'connections' },
  { id: 'damper', kind: 'connection', caption: 'Damper', group: 'connections' },
  { id: 'chain', kind: 'connection', caption: 'Chain', group: 'connections' },
  { id: 'pulley', kind: 'connection', caption: 'Pulley', group: 'connections' },
  { id: 'pin', kind: 'mechanism', caption: 'Pin', group: 'connections' },
  { id: 'motor', kind: 'mechanism', caption: 'Motor', group: 'connections' },
  { id: 'slot', kind: 'mechanism', caption: 'Slot', group: 'connections' },
  { id: 'gears', kind: 'gears', caption: 'Gears', group: 'connections' },
  { id: 'force', kind: 'mark', caption: 'Force', group: 'marks' },
  { id: 'point', kind: 'mark', caption: 'Point', group: 'marks' },
  { id: 'ruler', kind: 'measure', caption: 'Ruler', group: 'marks' },
  { id: 'protractor', kind: 'measure', caption: 'Protractor', group: 'marks' },
  { id: 'label', kind: 'label', caption: 'Label', group: 'marks' },
  { id: 'meter', kind: 'instrument', caption: 'Meter', group: 'marks' },
  { id: 'slider', kind: 'instrument', caption: 'Slider', group: 'marks' },
];

/// The palette's groups, in order, with their headings ('' for none).
export const toolGroups = [
  { id: 'act', caption: '' },
  { id: 'bodies', caption: 'Bodies' },
  { id: 'connections', caption: 'Connections' },
  { id: 'marks', caption: 'Forces and measuring' },
];

/// What a click with a tool of kind 'outline', 'mechanism' or 'mark' asks, said on the status
/// line when the tool is chosen.
export const toolHints = {
  polygon: 'Click the corners one by one; click the first corner again, double-click or press Enter to close it.',
  freehand: 'Draw the outline with the pointer held down.',
  pin: 'Click where the pin goes: it holds the body to the one beneath it, or to the background.',
  motor: 'Click where the motor turns the body: on the one beneath it, or on the background.',
  gears: 'Drag from one pinned body to another to couple them.',
  force: 'Click the point of a body where the force acts.',
  point: 'Click the point of a body to mark.',
  slot: 'Click where the slot holds the body: it slides along it, on the one beneath it or on the background.',
  label: 'Click where the text goes.',
  meter: 'Click a body or a connection to measure.',
  slider: 'Click a body or a connection, or the background for gravity, to set with a slider.',
  cut: 'Draw a line right across a body to cut it in two.',
  join: 'Click a moving body to join it to the moving bodies it touches.',
};

/// The corner counts the regular polygon tool offers, and the one it starts with.
export const polygonCorners = { least: 3, most: 12, start: 6 };

/// An outline of world points (m) as the addShape edit takes it: [x, y] pairs rounded to the
/// millimetre, a point within `minimumDrag` of the one before it dropped.
export function outlinePoints(points) {
  const out = [];
  for (const p of points) {
    const last = out[out.length - 1];
    if (last && Math.hypot(p.x - last[0], p.y - last[1]) < minimumDrag) continue;
    out.push([round(p.x), round(p.y)]);
  }
  return out;
}

/// One end of a ruler or protractor laid at world point `point` (m), on body `body` when it is
/// one (index, -1 for none): the engine then keeps it on the body as the body moves.
export function measureEnd(point, body) {
  return { point: [round(point.x), round(point.y)], ...(body >= 0 ? { body } : {}) };
}

/// A drag shorter than this (m) is a click: the body gets its usual size.
export const minimumDrag = 0.05;

/// `base` if no body has it, else `base 2`, `base 3`… the first free one.
export function uniqueName(base, bodies) {
  const taken = new Set((bodies ?? []).map((b) => b.name));
  if (!taken.has(base)) return base;
  for (let n = 2; ; n++) if (!taken.has(`${base} ${n}`)) return `${base} ${n}`;
}

const round = (v) => Math.round(v * 1000) / 1000;

/// The BodySpec a press at `from` and a release at `to` (world points, m) ask for with tool `id`.
/// A click gives the shape's usual size where it was pressed; a drag sizes it: a ball's radius
/// is the drag's length, a box fills the dragged rectangle, a ground spans the drag, a slope's
/// face is as long as the drag is wide and rises from the press towards the release. Given the
/// engine's drawn shape, `drawn` (lab_drawn_shape's answer for the same drag), a slope, a ground,
/// a capsule and a regular polygon are that shape; a capsule and a regular polygon need it, and
/// a regular polygon takes its corner count, `corners`.
export function bodySpec(id, from, to, name, { drawn = null, corners = polygonCorners.start } = {}) {
  const dx = to.x - from.x;
  const dy = to.y - from.y;
  const dragged = Math.hypot(dx, dy) >= minimumDrag;
  const at = { x: round(from.x), y: round(from.y) };
  switch (id) {
    case 'ball':
      return { name, shape: 'circle', ...at, ...(dragged ? { radius: round(Math.hypot(dx, dy)) } : {}) };
    case 'box':
      if (!dragged || Math.abs(dx) < minimumDrag || Math.abs(dy) < minimumDrag) return { name, shape: 'box', ...at };
      return {
        name,
        shape: 'box',
        x: round((from.x + to.x) / 2),
        y: round((from.y + to.y) / 2),
        width: round(Math.abs(dx)),
        height: round(Math.abs(dy)),
      };
    case 'ground': {
      if (dragged && drawn?.points?.length === 4 && drawn.size) return drawnGround(name, drawn);
      if (!dragged || Math.abs(dx) < minimumDrag) return { name, shape: 'ground', ...at };
      return { name, shape: 'ground', x: round((from.x + to.x) / 2), y: at.y, width: round(Math.abs(dx)) };
    }
    case 'slope':
      if (dragged && drawn?.points?.length === 3) {
        const made = drawnSlope(name, drawn);
        if (made) return made;
      }
      if (!dragged || Math.abs(dx) < minimumDrag) return { name, shape: 'slope', ...at };
      return {
        name,
        shape: 'slope',
        // A slope stands on its low corner: it starts where the drag was pressed.
        ...at,
        slopeLength: round(Math.abs(dx)),
        risesTo: dx > 0 ? 'right' : 'left',
      };
    case 'capsule': {
      const ends = drawn?.points;
      if (!dragged || ends?.length !== 2) return { name, shape: 'capsule', ...at };
      const [[x1, y1], [x2, y2]] = ends;
      // The engine gives the centre line between the round ends' centres, the capsule's length
      // less its thickness; a drawn capsule is never shorter than 0.6 m, so it is 0.4 m thick.
      const line = Math.hypot(x2 - x1, y2 - y1);
      const thickness = capsuleThickness;
      return {
        name,
        shape: 'capsule',
        x: round((x1 + x2) / 2),
        y: round((y1 + y2) / 2),
        width: round(line + thickness),
        height: round(thickness),
        angle: round((Math.atan2(y2 - y1, x2 - x1) * 180) / Math.PI),
      };
    }
    case 'regular':
      return {
        name,
        shape: 'regular_polygon',
        ...at,
        sides: corners,
        ...(dragged ? { radius: round(Math.max(Math.hypot(dx, dy), 0.1)) } : {}),
      };
    default:
      return null;
  }
}

/// Where a slope's low, right-angle and high corners stand among its three corners `points`:
/// [low, right, high] indices, or null when they are not a right triangle with a level and an
/// upright side.
export function wedgeRoles(points) {
  if (points?.length !== 3) return null;
  const level = (a, b) => Math.abs(a[1] - b[1]) < 1e-4;
  const upright = (a, b) => Math.abs(a[0] - b[0]) < 1e-4;
  for (let c = 0; c < 3; c++) {
    const [j, k] = [(c + 1) % 3, (c + 2) % 3];
    if (level(points[c], points[j]) && upright(points[c], points[k])) return [j, c, k];
    if (level(points[c], points[k]) && upright(points[c], points[j])) return [k, c, j];
  }
  return null;
}

// The slope the engine drew (lab_drawn_shape's answer: its corners, its angle in degrees and
// the length of its face) as a BodySpec standing on its low corner; null when it is no slope.
function drawnSlope(name, drawn) {
  const roles = wedgeRoles(drawn.points);
  if (!roles || !(drawn.length > 0) || !Number.isFinite(drawn.angle)) return null;
  const [low, , high] = roles.map((i) => drawn.points[i]);
  return {
    name,
    shape: 'slope',
    x: round(low[0]),
    y: round(low[1]),
    slopeAngle: round(Math.abs(drawn.angle)),
    slopeLength: round(drawn.length),
    risesTo: high[0] > low[0] ? 'right' : 'left',
  };
}

// The ground the engine drew (its four corners and its size, [length, thickness]) as a
// BodySpec: its centre, its size and its angle, turned no more than a quarter either way.
function drawnGround(name, drawn) {
  const [a, b] = drawn.points;
  let angle = (Math.atan2(b[1] - a[1], b[0] - a[0]) * 180) / Math.PI;
  if (angle > 90) angle -= 180;
  if (angle <= -90) angle += 180;
  const centre = drawn.points.reduce(([x, y], p) => [x + p[0] / 4, y + p[1] / 4], [0, 0]);
  return {
    name,
    shape: 'ground',
    x: round(centre[0]),
    y: round(centre[1]),
    width: round(drawn.size[0]),
    height: round(drawn.size[1]),
    ...(Math.abs(angle) > 1e-9 ? { angle: round(angle) } : {}),
  };
}

// The thickness of a drawn capsule, m.
const capsuleThickness = 0.4;

/// A kick's size for each metre of the arrow dragged from the body: the blow changes the body's
/// speed by this many m/s per metre; a push gives the same impulse over `pushDuration`.
export const kickPerMetre = 2;
/// How long a push lasts, s.
export const pushDuration = 1;

/// The kick an arrow dragged from `from` to `to` (world points, m) gives a body of `mass` kg:
/// { x, y, size } in N·s, rounded to 0.01 N·s; null when the arrow is too short to give any.
export function kickFor(from, to, mass) {
  const dx = to.x - from.x;
  const dy = to.y - from.y;
  const length = Math.hypot(dx, dy);
  const m = Number.isFinite(mass) && mass > 0 ? mass : 1;
  const size = Math.round(m * kickPerMetre * length * 100) / 100;
  if (length < minimumDrag || !(size > 0)) return null;
  return { x: (size * dx) / length, y: (size * dy) / length, size };
}
