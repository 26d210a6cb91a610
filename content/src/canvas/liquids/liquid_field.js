// A particle liquid turned into a surface: every particle is splatted into a coarse grid of
// density, one layer per material, and the grid is shaded into RGBA words, transparent where
// the density is low, the material's colour inside, a thin darker line along the cells at the
// liquid's edge and a paler band just inside it. The grid's cells are square and
// anchored to the world, so that sand's grain stays put as the view pans. Pure arrays and
// numbers: no canvas here, and nothing is allocated per frame once the arrays are large enough.

/// The number of materials a liquid may hold (water, honey, jelly, sand).
export const materialCount = 4;

/// The density a particle lattice of the liquid's spacing has inside: the splat is scaled so
/// that it reads 1 there. The surface is where the density is `surfaceLevel` (a flat lattice's
/// edge reads about one half), and the liquid fades in over the `edgeBand` below it.
export const surfaceLevel = 0.45;
const edgeBand = 0.12;
const paleLevel = 0.8;
const lineOpacity = 0.92;

/// How a material is shaded, from the description's `liquidMaterials` entry: its colour and
/// spray colour (#rrggbb), and by its name how see-through it is and whether it is grainy.
export function materialLook(entry) {
  const name = entry?.name ?? 'water';
  const color = rgbOf(entry?.color, [31, 111, 209]);
  const spray = rgbOf(entry?.spray, [140, 196, 255]);
  const opacity = { water: 0.62, honey: 0.86, jelly: 0.8, sand: 1 }[name] ?? 0.75;
  return {
    name,
    color,
    spray,
    line: color.map((c) => Math.round(c * 0.55)),
    opacity,
    grain: name === 'sand' ? 0.16 : 0,
    density: Number.isFinite(entry?.density) && entry.density > 0 ? entry.density : 1,
  };
}

/// The four looks in material-index order, from the description's list (missing ones as water).
export function materialLooks(list) {
  const looks = [];
  for (let k = 0; k < materialCount; k++) looks.push(materialLook(Array.isArray(list) ? list[k] : null));
  return looks;
}

function rgbOf(text, fallback) {
  const m = /^#([0-9a-f]{6})$/i.exec(typeof text === 'string' ? text : '');
  if (!m) return fallback;
  const v = parseInt(m[1], 16);
  return [(v >> 16) & 255, (v >> 8) & 255, v & 255];
}

const smooth = (a, b, v) => {
  const u = v <= a ? 0 : v >= b ? 1 : (v - a) / (b - a);
  return u * u * (3 - 2 * u);
};

// A cell's grain: a fixed pseudo-random value in [−1, 1] for the world cell (i, j).
const grainOf = (i, j) => {
  let h = Math.imul(i, 374761393) ^ Math.imul(j, 668265263);
  h = Math.imul(h ^ (h >>> 13), 1274126177);
  return ((h ^ (h >>> 16)) & 1023) / 511.5 - 1;
};

// A colour (0 … 255 each, clamped) and an opacity (0 … 1) as a little-endian RGBA word.
const byte = (v) => (v <= 0 ? 0 : v >= 255 ? 255 : (v + 0.5) | 0);
const pack = (r, g, b, a) => ((byte(a * 255) << 24) | (byte(b) << 16) | (byte(g) << 8) | byte(r)) >>> 0;

// The mixed look of a cell, in `mix`: colour, line, spray (r, g, b each), opacity and grain.
function mixOne(mix, look) {
  mix[0] = look.color[0];
  mix[1] = look.color[1];
  mix[2] = look.color[2];
  mix[3] = look.line[0];
  mix[4] = look.line[1];
  mix[5] = look.line[2];
  mix[6] = look.spray[0];
  mix[7] = look.spray[1];
  mix[8] = look.spray[2];
  mix[9] = look.opacity;
  mix[10] = look.grain;
}

function mixIn(mix, look, share) {
  mix[0] += share * look.color[0];
  mix[1] += share * look.color[1];
  mix[2] += share * look.color[2];
  mix[3] += share * look.line[0];
  mix[4] += share * look.line[1];
  mix[5] += share * look.line[2];
  mix[6] += share * look.spray[0];
  mix[7] += share * look.spray[1];
  mix[8] += share * look.spray[2];
  mix[9] += share * look.opacity;
  mix[10] += share * look.grain;
}

/// The grid a liquid is splatted into: `x0`, `y0` (m) the top-left corner of its first cell,
/// `cell` (m) a cell's side, `columns` × `rows` cells (row 0 at the top), and `radius` (m) the
/// reach of one particle's splat. Written into `into` when given, so that a frame allocates
/// nothing.
export function gridFor(bounds, spacing, cellM, { limit = 1024, into = {} } = {}) {
  const radius = Math.max(1.25 * spacing, 1.5 * cellM);
  const x0 = Math.floor((bounds.x0 - radius) / cellM) * cellM;
  const y0 = Math.ceil((bounds.y1 + radius) / cellM) * cellM;
  into.x0 = x0;
  into.y0 = y0;
  into.cell = cellM;
  into.columns = Math.min(Math.max(Math.ceil((bounds.x1 + radius - x0) / cellM), 1), limit);
  into.rows = Math.min(Math.max(Math.ceil((y0 - (bounds.y0 - radius)) / cellM), 1), limit);
  into.radius = radius;
  return into;
}

/// The box (m) of the first `count` particles of `xy`: { x0, y0, x1, y1 } (written into `into`
/// when given), or null for none.
export function particleBounds(xy, count, into = {}) {
  if (!(count > 0)) return null;
  let x0 = Infinity;
  let y0 = Infinity;
  let x1 = -Infinity;
  let y1 = -Infinity;
  for (let i = 0; i < count; i++) {
    const x = xy[2 * i];
    const y = xy[2 * i + 1];
    if (x < x0) x0 = x;
    if (x > x1) x1 = x;
    if (y < y0) y0 = y;
    if (y > y1) y1 = y;
  }
  if (!Number.isFinite(x0 + y0 + x1 + y1)) return null;
  into.x0 = x0;
  into.y0 = y0;
  into.x1 = x1;
  into.y1 = y1;
  return into;
}

/// The density layers of one liquid, grown as the grid grows and kept between frames.
export class DensityField {
  constructor() {
    this.grid = null;
    this.capacity = 0;
    this.layers = [];
    this.total = null;
    this.used = new Uint8Array(materialCount);
    this.mix = new Float64Array(11);
    this.looks = null;
  }

  reserve(cells) {
    if (cells <= this.capacity) return;
    this.capacity = Math.max(cells, Math.ceil(this.capacity * 1.5));
    this.layers = Array.from({ length: materialCount }, () => new Float32Array(this.capacity));
    this.total = new Float32Array(this.capacity);
  }

  /// Splats the first `count` particles (`xy` pairs, m; `kinds` material indices) of spacing
  /// `spacing` (m) into `grid` (gridFor's answer).
  splat(xy, kinds, count, spacing, grid) {
    const { columns, rows, cell, x0, y0, radius } = grid;
    const cells = columns * rows;
    this.grid = grid;
    this.reserve(cells);
    this.used.fill(0);
    for (const layer of this.layers) layer.fill(0, 0, cells);
    const r = radius / cell;
    const r2 = r * r;
    // A lattice of spacing S has 1/S² particles a square metre and the kernel (1 − d²/R²)²
    // covers πR²/3: scaled by 3S²/(πR²) the inside of the liquid reads 1.
    const norm = (3 * spacing * spacing) / (Math.PI * radius * radius);
    const reach = Math.ceil(r);
    for (let p = 0; p < count; p++) {
      const gx = (xy[2 * p] - x0) / cell - 0.5;
      const gy = (y0 - xy[2 * p + 1]) / cell - 0.5;
      if (!(gx > -reach && gy > -reach && gx < columns + reach && gy < rows + reach)) continue;
      const k = kinds[p] < materialCount ? kinds[p] : 0;
      this.used[k] = 1;
      const layer = this.layers[k];
      const i0 = Math.max(Math.ceil(gx - r), 0);
      const i1 = Math.min(Math.floor(gx + r), columns - 1);
      const j0 = Math.max(Math.ceil(gy - r), 0);
      const j1 = Math.min(Math.floor(gy + r), rows - 1);
      for (let j = j0; j <= j1; j++) {
        const dy = j - gy;
        const row = j * columns;
        for (let i = i0; i <= i1; i++) {
          const dx = i - gx;
          const q = (dx * dx + dy * dy) / r2;
          if (q < 1) {
            const w = 1 - q;
            layer[row + i] += w * w * norm;
          }
        }
      }
    }
  }

  /// The total density of cell (i, j) of the last splat; 0 outside the grid.
  at(i, j) {
    const grid = this.grid;
    if (!grid || i < 0 || j < 0 || i >= grid.columns || j >= grid.rows) return 0;
    const c = j * grid.columns + i;
    let f = 0;
    for (let k = 0; k < materialCount; k++) f += this.layers[k][c];
    return f;
  }

  /// The total density at world point (x, y), m, from the nearest cell.
  atPoint(x, y) {
    const grid = this.grid;
    if (!grid) return 0;
    return this.at(Math.floor((x - grid.x0) / grid.cell), Math.floor((grid.y0 - y) / grid.cell));
  }

  /// Shades the last splat into `words` (little-endian RGBA words, rows of `stride` words) with
  /// `looks` (materialLooks' answer). A cell inside the liquid with a neighbour outside it is
  /// the surface line.
  shade(words, stride, looks) {
    const { columns, rows, x0, y0, cell } = this.grid;
    const layers = this.layers;
    const used = this.used;
    const cells = columns * rows;
    // One material (the usual case) reads its own layer; several are summed.
    let only = -1;
    let kinds = 0;
    for (let k = 0; k < materialCount; k++) {
      if (used[k]) {
        only = k;
        kinds += 1;
      }
    }
    if (kinds === 0) {
      for (let j = 0; j < rows; j++) words.fill(0, j * stride, j * stride + columns);
      return;
    }
    let total = layers[only];
    if (kinds > 1) {
      total = this.total;
      total.fill(0, 0, cells);
      for (let k = 0; k < materialCount; k++) {
        if (!used[k]) continue;
        const layer = layers[k];
        for (let c = 0; c < cells; c++) total[c] += layer[c];
      }
      only = -1;
    }
    // The words of a cell deep inside one material and of its surface line, worked out once for
    // each set of looks.
    if (this.looks !== looks) {
      this.looks = looks;
      this.deep = looks.map((look) => pack(look.color[0], look.color[1], look.color[2], look.opacity));
      this.lines = looks.map((look) => pack(look.line[0], look.line[1], look.line[2], lineOpacity));
    }
    const { deep, lines } = this;
    // The world cell of the grid's first, for a grain that stays with the world.
    const ci = Math.round(x0 / cell);
    const cj = Math.round(y0 / cell);
    const low = surfaceLevel - edgeBand;
    const mix = this.mix;
    for (let j = 0; j < rows; j++) {
      const row = j * columns;
      const out = j * stride;
      const rim = j === 0 || j + 1 === rows;
      for (let i = 0; i < columns; i++) {
        const c = row + i;
        const f = total[c];
        if (f <= low) {
          words[out + i] = 0;
          continue;
        }
        const edge =
          f > surfaceLevel &&
          (rim ||
            i === 0 ||
            i + 1 === columns ||
            total[c - 1] <= surfaceLevel ||
            total[c + 1] <= surfaceLevel ||
            total[c - columns] <= surfaceLevel ||
            total[c + columns] <= surfaceLevel);
        // A cell of one material alone is shaded as that material, however many the liquid has.
        let alone = only;
        if (alone < 0) {
          for (let k = 0; k < materialCount; k++) {
            if (used[k] && layers[k][c] >= 0.999 * f) {
              alone = k;
              break;
            }
          }
        }
        let look = null;
        if (alone >= 0) {
          look = looks[alone];
          if (edge) {
            words[out + i] = lines[alone];
            continue;
          }
          if (f >= paleLevel && look.grain === 0) {
            words[out + i] = deep[alone];
            continue;
          }
        }
        // The materials' colours mixed by their share of the cell: colour, line, spray, opacity
        // and grain.
        if (look) {
          mixOne(mix, look);
        } else {
          mix.fill(0);
          for (let k = 0; k < materialCount; k++) {
            if (used[k] && layers[k][c] > 0) mixIn(mix, looks[k], layers[k][c] / f);
          }
        }
        let r = mix[0];
        let g = mix[1];
        let b = mix[2];
        if (edge) {
          words[out + i] = pack(mix[3], mix[4], mix[5], lineOpacity);
          continue;
        }
        // A paler band just under the surface, where the liquid thins out.
        const pale = 0.45 * (1 - smooth(surfaceLevel, paleLevel, f));
        r += (mix[6] - r) * pale;
        g += (mix[7] - g) * pale;
        b += (mix[8] - b) * pale;
        if (mix[10] > 0) {
          const k = 1 + mix[10] * grainOf(ci + i, cj - j);
          r *= k;
          g *= k;
          b *= k;
        }
        words[out + i] = pack(r, g, b, smooth(low, surfaceLevel, f) * mix[9]);
      }
    }
  }
}
