// Where the liquids laboratory's entries are on the canvas and what a particle liquid says at a
// point: pure functions of the description's `liquids` and the frame's particles, so that the
// view, the card and the tests read them alike.

const finite = (v, fallback = 0) => (Number.isFinite(v) ? v : fallback);

/// The description's liquid entries with every value present, in entry order: { index, id,
/// name, material, form ('block' | 'tap'), x, y (m, block centre or tap mouth), width, height
/// (m), angle (rad), speed (m/s), isOn }.
export function liquidEntries(description) {
  const list = Array.isArray(description?.lab?.liquids) ? description.lab.liquids : [];
  return list.map((entry, index) => ({
    index,
    id: String(entry?.id ?? ''),
    name: String(entry?.name ?? ''),
    material: ['water', 'honey', 'jelly', 'sand'].includes(entry?.material) ? entry.material : 'water',
    form: entry?.form === 'tap' ? 'tap' : 'block',
    x: finite(entry?.center?.[0] ?? entry?.center?.x),
    y: finite(entry?.center?.[1] ?? entry?.center?.y),
    width: Math.max(finite(entry?.width), 0),
    height: Math.max(finite(entry?.height), 0),
    angle: finite(entry?.angle),
    speed: finite(entry?.speed),
    isOn: entry?.isOn !== false,
  }));
}

/// A tap's body in its own axes (m; u along the outflow, v across it, the mouth at u = 0): the
/// spout reaches back `length`, it is `thickness` across, and its pipe rises at u = −`length`.
export function tapShape(tap) {
  const bore = Math.max(tap.width, 0.01);
  const thickness = bore + Math.max(0.3 * bore, 0.02);
  const length = Math.max(2.2 * bore, 0.22);
  return { bore, thickness, length, pipe: Math.max(0.6 * thickness, 0.06), rise: Math.max(1.4 * thickness, 0.18) };
}

// Point (x, y) in a tap's axes.
function inTapAxes(tap, x, y) {
  const c = Math.cos(tap.angle);
  const s = Math.sin(tap.angle);
  const dx = x - tap.x;
  const dy = y - tap.y;
  return [dx * c + dy * s, -dx * s + dy * c];
}

/// Whether the scene point lies on the tap's spout, pipe or handle, within `reach` m.
export function onTap(tap, point, reach = 0) {
  const { thickness, length, pipe, rise } = tapShape(tap);
  const [u, v] = inTapAxes(tap, point.x, point.y);
  const spout = u >= -length - pipe / 2 - reach && u <= reach && Math.abs(v) <= thickness / 2 + reach;
  // The pipe stands up from the spout's back end, in the scene's up direction.
  const bx = tap.x - Math.cos(tap.angle) * length;
  const by = tap.y - Math.sin(tap.angle) * length;
  const up = Math.abs(point.x - bx) <= pipe / 2 + reach && point.y >= by - reach && point.y <= by + rise + reach;
  return spout || up;
}

/// Whether the scene point lies inside block `entry`'s starting rectangle, within `reach` m.
export function inBlock(entry, point, reach = 0) {
  return (
    Math.abs(point.x - entry.x) <= entry.width / 2 + reach && Math.abs(point.y - entry.y) <= entry.height / 2 + reach
  );
}

/// The entry a press at `point` picks: a tap first (they stand over the liquid), then the last
/// block whose rectangle holds it when `blocks` is true; -1 for none.
export function liquidAt(entries, point, reach, { blocks = true } = {}) {
  for (let i = entries.length - 1; i >= 0; i--)
    if (entries[i].form === 'tap' && onTap(entries[i], point, reach)) return i;
  if (!blocks) return -1;
  for (let i = entries.length - 1; i >= 0; i--) if (entries[i].form === 'block' && inBlock(entries[i], point)) return i;
  return -1;
}

/// The points (m) of a tap's stream for `seconds` of flight under gravity `g` ([gx, gy]), written
/// into `out` as x, y pairs: answers the number of points.
export function streamPoints(tap, g, seconds, out) {
  const n = out.length >> 1;
  const vx = tap.speed * Math.cos(tap.angle);
  const vy = tap.speed * Math.sin(tap.angle);
  for (let k = 0; k < n; k++) {
    const t = (seconds * k) / (n - 1);
    out[2 * k] = tap.x + vx * t + 0.5 * g[0] * t * t;
    out[2 * k + 1] = tap.y + vy * t + 0.5 * g[1] * t * t;
  }
  return n;
}

/// What the particle liquid does at point (x, y), m: null where there is no liquid, else {
/// depth (m, from the local surface down to the point), density (kg/m³, the mean of the liquid
/// above), pressure (Pa, ρ·g·depth: the liquid's own, without the air's) }. The local surface is
/// the top of the unbroken column of particles within 1.2 spacings of x above the point: a drop
/// in the air above it does not count. `densities` are g/cm³ per material index; `g` (m/s²) the
/// strength of gravity. `scratch` (a Float64Array, grown when too small) may be passed to keep
/// the call from allocating.
export function liquidPressure(liquid, x, y, densities, g, scratch = null) {
  const { xy, kinds, count, spacing: s } = liquid;
  if (!(count > 0) || !(s > 0) || !Number.isFinite(x) || !Number.isFinite(y)) return null;
  const half = 1.2 * s;
  let near = false;
  let found = 0;
  const ys = scratch && scratch.length >= 2 * count ? scratch : new Float64Array(2 * count);
  for (let i = 0; i < count; i++) {
    const px = xy[2 * i];
    const py = xy[2 * i + 1];
    if (Math.abs(px - x) > half || py < y - 1.5 * s) continue;
    if (py <= y + 1.5 * s) near = true;
    ys[2 * found] = py;
    ys[2 * found + 1] = kinds[i];
    found += 1;
  }
  if (!near) return null;
  // Sorted by height (an insertion sort: the column holds a few hundred particles at most).
  for (let a = 1; a < found; a++) {
    const py = ys[2 * a];
    const k = ys[2 * a + 1];
    let b = a - 1;
    while (b >= 0 && ys[2 * b] > py) {
      ys[2 * b + 2] = ys[2 * b];
      ys[2 * b + 3] = ys[2 * b + 1];
      b -= 1;
    }
    ys[2 * b + 2] = py;
    ys[2 * b + 3] = k;
  }
  let top = y;
  let sum = 0;
  let above = 0;
  let nearest = -1;
  for (let a = 0; a < found; a++) {
    const py = ys[2 * a];
    if (py - top > 2.5 * s) break;
    if (py > top) top = py;
    const k = ys[2 * a + 1];
    const rho = densities[k] > 0 ? densities[k] : 1;
    if (py >= y) {
      sum += rho;
      above += 1;
    } else nearest = rho;
  }
  const surface = top + s / 2;
  const depth = Math.max(surface - y, 0);
  const density = 1000 * (above > 0 ? sum / above : nearest > 0 ? nearest : 1);
  return { depth, density, surface, pressure: density * g * depth };
}

/// A block's rectangle from a drag between scene points `from` and `to`: { at, to } as addLiquid
/// takes them, to the centimetre; a drag shorter than `click` m on both sides is a click (no `to`).
export function dragBlock(from, to, click) {
  const round = (v) => Math.round(v * 100) / 100;
  if (Math.abs(to.x - from.x) < click && Math.abs(to.y - from.y) < click) return { at: [round(from.x), round(from.y)] };
  return { at: [round(from.x), round(from.y)], to: [round(to.x), round(to.y)] };
}
