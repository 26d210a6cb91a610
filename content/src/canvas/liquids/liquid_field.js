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

/// The grid a liquid is splatted into: `x0`, `y0` (m) the top-left corner of its first cell,
/// `cell` (m) a cell's side, `columns` × `rows` cells (row 0 at the top), and `radius` (m) the
/// reach of one particle's splat.
export function gridFor(bounds, spacing, cellM, limit = 1024) {
  const radius = Math.max(1.25 * spacing, 1.5 * cellM);
  const x0 = Math.floor((bounds.x0 - radius) / cellM) * cellM;
  const y0 = Math.ceil((bounds.y1 + radius) / cellM) * cellM;
  const columns = Math.min(Math.max(Math.ceil((bounds.x1 + radius - x0) / cellM), 1), limit);
  const rows = Math.min(Math.max(Math.ceil((y0 - (bounds.y0 - radius)) / cellM), 1), limit);
  return { x0, y0, cell: cellM, columns, rows, radius };
}

/// The box (m) of the first `count` particles of `xy`: { x0, y0, x1, y1 }, or null for none.
export function particleBounds(xy, count) {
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
  return Number.isFinite(x0 + y0 + x1 + y1) ? { x0, y0, x1, y1 } : null;
}

/// The density layers of one liquid, grown as the grid grows and kept between frames.
export class DensityField {
  constructor() {
    this.grid = null;
    this.capacity = 0;
    this.layers = [];
    this.total = null;
    this.used = new Uint8Array(materialCount);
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
    const total = this.total;
    const cells = columns * rows;
    total.fill(0, 0, cells);
    for (let k = 0; k < materialCount; k++) {
      if (!used[k]) continue;
      const layer = layers[k];
      for (let c = 0; c < cells; c++) total[c] += layer[c];
    }
    // The world cell of the grid's first, for a grain that stays with the world.
    const ci = Math.round(x0 / cell);
    const cj = Math.round(y0 / cell);
    const low = surfaceLevel - edgeBand;
    for (let j = 0; j < rows; j++) {
      const row = j * columns;
      const out = j * stride;
      for (let i = 0; i < columns; i++) {
        const c = row + i;
        const f = total[c];
        if (f <= low) {
          words[out + i] = 0;
          continue;
        }
        // The materials' colours mixed by their share of the cell.
        let r = 0;
        let g = 0;
        let b = 0;
        let opacity = 0;
        let grain = 0;
        let lr = 0;
        let lg = 0;
        let lb = 0;
        let sr = 0;
        let sg = 0;
        let sb = 0;
        for (let k = 0; k < materialCount; k++) {
          if (!used[k]) continue;
          const share = layers[k][c] / f;
          if (share <= 0) continue;
          const look = looks[k];
          r += share * look.color[0];
          g += share * look.color[1];
          b += share * look.color[2];
          lr += share * look.line[0];
          lg += share * look.line[1];
          lb += share * look.line[2];
          sr += share * look.spray[0];
          sg += share * look.spray[1];
          sb += share * look.spray[2];
          opacity += share * look.opacity;
          grain += share * look.grain;
        }
        // A paler band just under the surface, where the liquid thins out.
        const pale = 0.45 * (1 - smooth(surfaceLevel, paleLevel, f));
        r += (sr - r) * pale;
        g += (sg - g) * pale;
        b += (sb - b) * pale;
        if (grain > 0) {
          const k = 1 + grain * grainOf(ci + i, cj - j);
          r *= k;
          g *= k;
          b *= k;
        }
        let alpha = smooth(low, surfaceLevel, f) * opacity;
        const edge =
          f > surfaceLevel &&
          ((i > 0 && total[c - 1] <= surfaceLevel) ||
            (i + 1 < columns && total[c + 1] <= surfaceLevel) ||
            (j > 0 && total[c - columns] <= surfaceLevel) ||
            (j + 1 < rows && total[c + columns] <= surfaceLevel) ||
            i === 0 ||
            j === 0 ||
            i + 1 === columns ||
            j + 1 === rows);
        if (edge) {
          r = lr;
          g = lg;
          b = lb;
          alpha = Math.max(alpha, lineOpacity);
        }
        const A = Math.round(alpha * 255);
        words[out + i] =
          ((A << 24) |
            (Math.min(Math.max(Math.round(b), 0), 255) << 16) |
            (Math.min(Math.max(Math.round(g), 0), 255) << 8) |
            Math.min(Math.max(Math.round(r), 0), 255)) >>>
          0;
      }
    }
  }
}
