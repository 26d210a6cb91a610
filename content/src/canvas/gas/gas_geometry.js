// Where a gas container is on the canvas and what its molecules' speeds add up to: pure
// functions of the document's containers and the frame's numbers, so that the drawing, the
// card and the tests read them alike. Inside a box lengths are nm and the box is drawn at
// `drawScale` metres of the scene per nm, centred on `center` at its starting height.

/// k per u in the gas's own units (nm²/ps² per K).
export const gasConstant = 0.0083144626;
/// Boltzmann's constant in kPa·nm³/K: the box is 1 nm deep, so P·V = N·k·T reads in the units
/// of the meters.
export const boltzmann = 13.80649;

// A new container's values, for a record that leaves one out.
const defaults = {
  name: 'Gas',
  drawScale: 0.35,
  count: 150,
  molecularMass: 28,
  startTemperature: 300,
  width: 10,
  startHeight: 12,
  lid: 'Held',
  height: 12,
  outsidePressure: 5000,
  pistonMass: 3000,
  walls: 'Insulated',
  wallTemperature: 300,
  timeScale: 20,
};

const finite = (v, fallback) => (Number.isFinite(v) ? v : fallback);

/// The scene document's containers with every value present, in gas-index order.
export function gasBoxes(scene) {
  const list = Array.isArray(scene?.gases) ? scene.gases : [];
  return list.map((record, index) => {
    const box = { index };
    for (const [key, value] of Object.entries(defaults)) {
      box[key] = typeof value === 'number' ? finite(record?.[key], value) : (record?.[key] ?? value);
    }
    box.cx = finite(record?.center?.x, 0);
    box.cy = finite(record?.center?.y, 0);
    box.scale = box.drawScale > 0 ? box.drawScale : defaults.drawScale;
    return box;
  });
}

/// The lowest and highest heights (nm) the lid can reach.
export function lidBounds(box) {
  const h = box.startHeight;
  return [Math.max(1.5, 0.15 * h), Math.max(h + 8, 2 * h)];
}

/// The inside of the box in scene metres with the lid at `lid` nm: { left, right, bottom, top }.
export function boxRect(box, lid) {
  const left = box.cx - (box.width * box.scale) / 2;
  const bottom = box.cy - (box.startHeight * box.scale) / 2;
  return { left, right: left + box.width * box.scale, bottom, top: bottom + lid * box.scale };
}

/// The container whose box (up to its lid) holds the scene point, within `reach` metres; -1.
export function gasAt(boxes, point, lids, reach = 0) {
  for (let i = boxes.length - 1; i >= 0; i--) {
    const r = boxRect(boxes[i], lids[i] ?? boxes[i].startHeight);
    if (
      point.x >= r.left - reach &&
      point.x <= r.right + reach &&
      point.y >= r.bottom - reach &&
      point.y <= r.top + reach
    )
      return i;
  }
  return -1;
}

/// Whether the scene point lies on the lid of `box` at height `lid` nm, within `reach` metres.
export function onLid(box, lid, point, reach) {
  const r = boxRect(box, lid);
  return point.x >= r.left - reach && point.x <= r.right + reach && Math.abs(point.y - r.top) <= reach;
}

/// The lid height (nm, within the lid's bounds, to 0.1 nm) for a lid dragged to scene height `y`.
export function lidHeightAt(box, y) {
  const [low, high] = lidBounds(box);
  const nm = (y - boxRect(box, 0).bottom) / box.scale;
  return Math.round(Math.min(Math.max(nm, low), high) * 10) / 10;
}

/// The speed (m/s) at which a molecule's heat reaches 1: twice the rms speed of a gas of
/// temperature `temperature` K and molecules of `mass` u moving in a plane.
export function topSpeed(temperature, mass) {
  return 2000 * Math.sqrt((2 * gasConstant * Math.max(temperature, 1)) / Math.max(mass, 1e-9));
}

/// The fraction of the first `count` heats in each of `out.length` equal bins of [0, 1). A heat
/// of 1 is a molecule at twice the rms speed or faster (about 2 % of them): it counts in the
/// whole but in no bin, so that the bars stay densities of the speeds they show. Writes `out`
/// and answers the number counted.
export function histogramOf(heat, count, out) {
  out.fill(0);
  const bins = out.length;
  let n = 0;
  for (let i = 0; i < count; i++) {
    const h = heat[i];
    if (!(h >= 0)) continue;
    if (h < 1) out[Math.floor(h * bins)] += 1;
    n += 1;
  }
  if (n > 0) for (let b = 0; b < bins; b++) out[b] /= n;
  return n;
}

/// The Maxwell–Boltzmann speed distribution in two dimensions, as a density over the heat u
/// (the speed over twice the rms speed): 8u·e^(−4u²), whatever the temperature and mass.
export const maxwellDensity = (u) => 8 * u * Math.exp(-4 * u * u);

/// The fraction Maxwell–Boltzmann gives each bin of `out`: e^(−4a²) − e^(−4b²) for [a, b).
export function maxwellBins(out) {
  const bins = out.length;
  for (let b = 0; b < bins; b++) out[b] = Math.exp(-4 * (b / bins) ** 2) - Math.exp(-4 * ((b + 1) / bins) ** 2);
  return out;
}

/// The pressure (kPa) an ideal gas of `count` molecules at `temperature` K has in `volume` nm³.
export const idealPressure = (count, temperature, volume) =>
  volume > 0 ? (Math.max(count, 0) * boltzmann * temperature) / volume : 0;
