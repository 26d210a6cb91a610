// The gas experiments and lessons in the real module, opened as the page opens them: each opens
// in English and in Greek, runs, and passes its checks; the lessons open on their experiment;
// the Greek table covers every text they show; and the molecules' speeds the page draws as a
// histogram follow the curve it draws beside them.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { loadEngine } from './engine.mjs';
import { histogramOf, maxwellBins, topSpeed } from '../../content/src/canvas/gas/gas_geometry.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const greekTable = readFileSync(path.join(here, '..', '..', 'content', 'el.json'), 'utf8');
const greek = JSON.parse(greekTable);

function json(engine, call) {
  call();
  return JSON.parse(engine.result());
}

function engineIn(table) {
  const engine = loadEngine();
  if (table) engine.withText(table, (a, n) => engine.exports.lab_set_translations(a, n));
  return engine;
}

function gasEntries(engine) {
  const templates = json(engine, () => engine.exports.lab_templates()).filter((t) => t.topic === 'Heat & Gases');
  const names = new Set(templates.map((t) => t.name));
  const sheets = json(engine, () => engine.exports.lab_worksheets()).filter((s) => names.has(s.template));
  return { templates, sheets };
}

function opened(engine, call, index) {
  const status = engine.exports[call](index);
  assert.equal(status, 0, `${call}(${index}): ${engine.result()}`);
  return JSON.parse(engine.sceneJson());
}

test('every gas experiment opens, runs and passes its checks in English and in Greek', () => {
  for (const table of [null, greekTable]) {
    const engine = engineIn(table);
    const { templates } = gasEntries(engine);
    assert.deepEqual(
      templates.map((t) => t.index),
      [103, 104, 105, 106, 107],
    );
    for (const t of templates) {
      const label = `${t.name}${table ? ' (Greek)' : ''}`;
      const scene = opened(engine, 'lab_open_template', t.index);
      assert.equal(scene.gases.length, 1, label);
      assert.equal(scene.gases[0].name, table ? greek.Gas : 'Gas', label);
      assert.equal(json(engine, () => engine.exports.lab_setup_issues()).length, 0, label);

      // A second of the run as the page shows it: one container with its molecules, each heat
      // between 0 and 1, the lid inside its bounds.
      for (let i = 0; i < 60; i++) engine.exports.lab_step(2);
      const [gas] = json(engine, () => engine.exports.lab_frame()).gases;
      const { count, startHeight } = scene.gases[0];
      assert.equal(gas.x.length, count, label);
      assert.equal(gas.heat.length, count, label);
      assert.ok(
        gas.heat.every((h) => h >= 0 && h <= 1),
        label,
      );
      assert.ok(gas.lid > 0 && gas.lid <= Math.max(startHeight + 8, 2 * startHeight), `${label}: lid ${gas.lid}`);
      assert.ok(gas.temperature > 0 && gas.pressure > 0, `${label}: ${gas.temperature} K, ${gas.pressure} kPa`);

      assert.ok(scene.checks.length >= 3, label);
      assert.equal(engine.exports.lab_run_checks(), 1, `${label}: ${engine.result()}`);
      const rows = JSON.parse(engine.result());
      assert.ok(Array.isArray(rows), `${label}: ${engine.result()}`);
      rows.forEach((row, i) => {
        const check = scene.checks[i];
        assert.ok(
          row.passed && !row.after,
          `${label}: "${check.label}" (${check.formula}) measured ${row.measured} at ${row.time} s, ` +
            `expected ${check.expected} ± ${check.tolerance}`,
        );
      });
    }
  }
});

test('every gas lesson opens on its experiment with its steps, and Greek covers every text', () => {
  const english = engineIn(null);
  const el = engineIn(greekTable);
  const { templates, sheets } = gasEntries(english);
  assert.deepEqual(
    sheets.map((s) => s.title),
    ['What Is Temperature?', 'Speeds of Molecules', 'Isothermal Compression', 'Adiabatic Compression'],
  );
  // Every text a gas scene or lesson shows: its title and description, the container's name,
  // labels, meters, checks and the lesson's steps and questions.
  const texts = (scene) =>
    [
      scene.metadata.title,
      scene.metadata.description,
      scene.metadata.learningObjective,
      ...scene.gases.map((g) => g.name),
      ...(scene.annotations ?? []).map((a) => a.text),
      ...(scene.meters ?? []).map((m) => m.label),
      ...(scene.checks ?? []).map((c) => c.label),
      scene.lesson?.title,
      ...(scene.lesson?.steps ?? []).flatMap((s) => {
        const q = s.question ?? {};
        const inner = q.choice ?? q.number ?? q.text ?? q.measured?._0 ?? {};
        return [s.text, inner.prompt, inner.question, inner.explanation, ...(inner.options ?? [])];
      }),
    ].filter((t) => t !== undefined);
  const pairs = [
    ...templates.map((t) => ['lab_open_template', t.index]),
    ...sheets.map((s) => ['lab_open_worksheet', s.index]),
  ];
  for (const [call, index] of pairs) {
    const en = opened(english, call, index);
    const gr = opened(el, call, index);
    if (call === 'lab_open_worksheet') {
      const sheet = sheets.find((s) => s.index === index);
      assert.equal(en.lesson.title, sheet.title);
      assert.equal(en.metadata.title, sheet.template);
      assert.ok(en.lesson.steps.length >= 5, sheet.title);
      assert.ok(
        en.lesson.steps.some((s) => s.question),
        sheet.title,
      );
    }
    const a = texts(en);
    const b = texts(gr);
    assert.equal(b.length, a.length);
    a.forEach((t, i) => assert.equal(greek[t], b[i], `${call}(${index}): no Greek for "${t}"`));
    // The guide is the statement, in the language set.
    assert.match(gr.problem, /^### Τι θα δούμε/);
  }
});

// The page draws the molecules' heats as a histogram over the speed beside the curve of
// gas_geometry.js: the heats of a settled gas must follow that curve. Frames 3 s apart (60 ps,
// about five times the time between a molecule's collisions) are close to independent; their pooled histogram is compared with the
// expected fractions by a χ² test at the 0.1 % level, 14 degrees of freedom after pooling the
// thin tail (critical value 36.1).
test("the molecules' heats follow the Maxwell–Boltzmann curve the page draws beside them", () => {
  const engine = engineIn(null);
  const box = json(engine, () => engine.exports.lab_templates()).find((t) => t.name === 'Molecules in a Box');
  opened(engine, 'lab_open_template', box.index);
  const bins = 20;
  const pooled = new Float64Array(bins);
  const one = new Float64Array(bins);
  let total = 0;
  let temperature = 0;
  for (let frame = 0; frame < 16; frame++) {
    for (let i = 0; i < 180; i++) engine.exports.lab_step(2);
    const [gas] = json(engine, () => engine.exports.lab_frame()).gases;
    const n = histogramOf(gas.heat, gas.heat.length, one);
    for (let b = 0; b < bins; b++) pooled[b] += one[b] * n;
    total += n;
    temperature = gas.temperature;
  }
  const expected = maxwellBins(new Float64Array(bins)).map((p) => p * total);
  // The tail from 0.75 on (beyond 1.5 times the rms speed) is pooled into one cell, with the
  // molecules beyond the last bin, so that no cell expects fewer than 5.
  const cells = 15;
  const seen = Array.from(pooled.slice(0, cells - 1));
  const want = Array.from(expected.slice(0, cells - 1));
  seen.push(total - seen.reduce((s, v) => s + v, 0));
  want.push(total - want.reduce((s, v) => s + v, 0));
  assert.ok(Math.min(...want) >= 5, `${want}`);
  const chi2 = seen.reduce((s, o, i) => s + (o - want[i]) ** 2 / want[i], 0);
  assert.ok(
    chi2 < 36.1,
    `χ² = ${chi2.toFixed(1)} over ${cells} cells: ${seen.map(Math.round)} against ${want.map(Math.round)}`,
  );
  // The speed axis: a heat of 1 is twice the rms speed of nitrogen at 300 K, 2 · 422 m/s.
  assert.ok(Math.abs(temperature - 300) < 3, `${temperature}`);
  assert.ok(Math.abs(topSpeed(300, 28) - 2 * 422.1) < 1);
});
