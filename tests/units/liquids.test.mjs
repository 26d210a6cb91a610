// A particle liquid turned into a surface and read at a point: the density splat of a block of
// particles reads 1 inside and nothing outside, its shading is clear outside, the material's
// colour inside and a line at the edge, and the pressure at a point is ρ·g·h below the local
// surface, whatever drops fly above it.
import assert from 'node:assert/strict';
import test from 'node:test';

import {
  DensityField,
  gridFor,
  materialLooks,
  particleBounds,
  surfaceLevel,
} from '../../content/src/canvas/liquids/liquid_field.js';
import {
  dragBlock,
  liquidAt,
  liquidEntries,
  liquidPressure,
} from '../../content/src/canvas/liquids/liquid_geometry.js';

// A block of particles on a square lattice of spacing s filling [x0, x1] × [y0, y1] as the
// engine fills one (the first row s/2 inside the corner), all of material `kind`.
function block(s, x0, y0, x1, y1, kind = 0) {
  const xy = [];
  const kinds = [];
  for (let y = y0 + s / 2; y < y1; y += s)
    for (let x = x0 + s / 2; x < x1; x += s) {
      xy.push(x, y);
      kinds.push(kind);
    }
  return { xy, kinds };
}

const liquidOf = (s, ...blocks) => {
  const xy = blocks.flatMap((b) => b.xy);
  const kinds = blocks.flatMap((b) => b.kinds);
  return { xy: Float32Array.from(xy), kinds: Uint8Array.from(kinds), count: kinds.length, spacing: s };
};

const looks = materialLooks([
  { name: 'water', color: '#1f6fd1', spray: '#8cc4ff', density: 1 },
  { name: 'honey', color: '#d8961c', spray: '#f3c766', density: 1.4 },
  { name: 'jelly', color: '#e0457b', spray: '#ff9dbf', density: 1.05 },
  { name: 'sand', color: '#c4a064', spray: '#e2c999', density: 1.6 },
]);

function splatted(liquid, cell) {
  const bounds = particleBounds(liquid.xy, liquid.count);
  const grid = gridFor(bounds, liquid.spacing, cell);
  const field = new DensityField();
  field.splat(liquid.xy, liquid.kinds, liquid.count, liquid.spacing, grid);
  return { field, grid };
}

test('a block splats to a density of one inside, falling through the surface level at its edge', () => {
  const s = 0.05;
  for (const cell of [0.01, 0.025, 0.04]) {
    const liquid = liquidOf(s, block(s, 0, 0, 1, 0.5));
    const { field } = splatted(liquid, cell);
    const inside = field.atPoint(0.5, 0.25);
    assert.ok(Math.abs(inside - 1) < 0.15, `cell ${cell}: ${inside} inside`);
    // The block's top is at 0.5 m: above it nothing, just under it liquid.
    assert.equal(field.atPoint(0.5, 0.5 + 1.5 * s), 0, `cell ${cell}`);
    assert.ok(field.atPoint(0.5, 0.5 - 0.6 * s) > surfaceLevel, `cell ${cell}`);
    assert.ok(field.atPoint(0.5, 0.5 + 0.6 * s) < surfaceLevel, `cell ${cell}`);
  }
});

test('the shading is clear outside, the material colour inside with the line at the edge', () => {
  const s = 0.05;
  const liquid = liquidOf(s, block(s, 0, 0, 0.5, 0.5, 0), block(s, 0.5, 0, 1, 0.5, 1));
  const { field, grid } = splatted(liquid, 0.02);
  const words = new Uint32Array(grid.columns * grid.rows);
  field.shade(words, grid.columns, looks);
  const cellOf = (x, y) =>
    words[Math.floor((grid.y0 - y) / grid.cell) * grid.columns + Math.floor((x - grid.x0) / grid.cell)];
  const rgba = (w) => [w & 255, (w >>> 8) & 255, (w >>> 16) & 255, w >>> 24];
  assert.equal(cellOf(0.5, 0.535), 0, 'clear above the liquid');
  const water = rgba(cellOf(0.25, 0.25));
  const honey = rgba(cellOf(0.75, 0.25));
  assert.deepEqual(water.slice(0, 3), [31, 111, 209]);
  assert.deepEqual(honey.slice(0, 3), [216, 150, 28]);
  assert.ok(honey[3] > water[3], 'honey is less clear than water');
  // The surface line is darker and more opaque than the liquid under it, and lies at the top.
  let line = [0, 0, 0, 0];
  let lineY = NaN;
  for (let y = 0.5 + s; y > 0.3; y -= grid.cell) {
    const w = rgba(cellOf(0.25, y));
    if (w[3] > line[3]) [line, lineY] = [w, y];
  }
  assert.ok(line[3] > water[3] && Math.abs(lineY - 0.5) < s, `the line ${line} at ${lineY}`);
  assert.ok(line[2] < water[2], `the line ${line} is darker than ${water}`);
});

test('the pressure at a point is ρ·g·h below the local surface, and nothing outside the liquid', () => {
  const s = 0.035;
  const g = 9.81;
  const densities = looks.map((l) => l.density);
  const water = liquidOf(s, block(s, 0, 0, 1, 0.42));
  const cases = [
    { x: 0.5, y: 0.32, rho: 1000, h: 0.1 },
    { x: 0.5, y: 0.07, rho: 1000, h: 0.35 },
    { x: 0.1, y: 0.21, rho: 1000, h: 0.21 },
  ];
  for (const c of cases) {
    const r = liquidPressure(water, c.x, c.y, densities, g);
    assert.ok(r, `a reading at (${c.x}, ${c.y})`);
    assert.ok(Math.abs(r.depth - c.h) < 0.2 * s, `depth ${r.depth} for ${c.h}`);
    assert.ok(Math.abs(r.pressure - c.rho * g * c.h) < c.rho * g * 0.2 * s, `p ${r.pressure}`);
  }
  // Above the surface, beside the liquid and far below it there is none.
  for (const [x, y] of [
    [0.5, 0.42 + 2 * s],
    [1.3, 0.2],
    [0.5, -0.5],
  ])
    assert.equal(liquidPressure(water, x, y, densities, g), null, `(${x}, ${y})`);
  // A drop in the air and a layer of honey: the drop adds nothing, the honey its own weight.
  const drop = liquidOf(s, block(s, 0, 0, 1, 0.42), block(s, 0.49, 0.8, 0.53, 0.84));
  assert.ok(Math.abs(liquidPressure(drop, 0.5, 0.07, densities, g).depth - 0.35) < 0.2 * s);
  const layered = liquidOf(s, block(s, 0, 0, 1, 0.28, 0), block(s, 0, 0.28, 1, 0.42, 1));
  const p = liquidPressure(layered, 0.5, 0.07, densities, g).pressure;
  const expected = g * (1400 * 0.14 + 1000 * 0.21);
  assert.ok(Math.abs(p - expected) < 0.08 * expected, `layers: ${p} for ${expected}`);
});

test('a press picks a tap before a block, and a drag gives a block its rectangle', () => {
  const entries = liquidEntries({
    lab: {
      liquids: [
        { form: 'block', center: [0, 0], width: 2, height: 1, material: 'water', name: 'W' },
        { form: 'tap', center: [0, 0.3], width: 0.15, angle: 0, speed: 2, material: 'honey', name: 'T' },
      ],
    },
  });
  assert.equal(liquidAt(entries, { x: -0.1, y: 0.3 }, 0.01), 1);
  assert.equal(liquidAt(entries, { x: 0.5, y: -0.3 }, 0.01), 0);
  assert.equal(liquidAt(entries, { x: 0.5, y: -0.3 }, 0.01, { blocks: false }), -1);
  assert.equal(liquidAt(entries, { x: 3, y: 3 }, 0.01), -1);
  assert.deepEqual(dragBlock({ x: 1.234, y: 2 }, { x: 1.236, y: 2.001 }, 0.05), { at: [1.23, 2] });
  assert.deepEqual(dragBlock({ x: 0, y: 0 }, { x: 0.8, y: -0.4 }, 0.05), { at: [0, 0], to: [0.8, -0.4] });
});
