// The fluid experiments, the lesson "Buoyancy" and the floating plank in the real module, opened
// as the page opens them: each opens in English and in Greek, runs with its liquid or its still
// water, and passes its checks; the lesson and the problem open on their experiment; and the
// Greek table covers every text they show.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { loadEngine } from './engine.mjs';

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

function fluidEntries(engine) {
  const all = json(engine, () => engine.exports.lab_templates());
  const templates = all.filter((t) => t.topic === 'Fluids' || t.name === 'How Deep Does a Plank Float?');
  const names = new Set(templates.map((t) => t.name));
  const sheets = json(engine, () => engine.exports.lab_worksheets()).filter((s) => names.has(s.template));
  return { templates, sheets };
}

function opened(engine, call, index) {
  const status = engine.exports[call](index);
  assert.equal(status, 0, `${call}(${index}): ${engine.result()}`);
  return JSON.parse(engine.sceneJson());
}

test('every fluid experiment opens, runs and passes its checks in English and in Greek', () => {
  for (const table of [null, greekTable]) {
    const engine = engineIn(table);
    const { templates } = fluidEntries(engine);
    assert.deepEqual(
      templates.map((t) => t.index),
      [50, 51, 52, 53, 54, 55, 56, 57, 123],
    );
    for (const t of templates) {
      const label = `${t.name}${table ? ' (Greek)' : ''}`;
      const scene = opened(engine, 'lab_open_template', t.index);
      assert.equal(json(engine, () => engine.exports.lab_setup_issues()).length, 0, label);
      const liquids = scene.liquids ?? [];
      const regions = (scene.fieldRegions ?? []).filter((r) => r.kind === 'fluid');
      assert.ok(liquids.length + regions.length > 0, label);
      if (table) {
        for (const l of liquids) assert.ok(Object.values(greek).includes(l.name), `${label}: ${l.name}`);
      }

      // Half a second as the page shows it: a particle liquid hands its particles to the page.
      for (let i = 0; i < 30; i++) engine.exports.lab_step(2);
      if (liquids.length > 0) {
        const n = engine.exports.lab_liquid();
        assert.ok(n > 0, `${label}: ${n} particles`);
      }

      assert.ok(scene.checks.length >= 2, label);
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

test('the lesson and the problem open on their experiment, and Greek covers every text', () => {
  const english = engineIn(null);
  const el = engineIn(greekTable);
  const { templates, sheets } = fluidEntries(english);
  assert.deepEqual(
    sheets.map((s) => s.title),
    ['Buoyancy', 'How Deep Does a Plank Float?'],
  );
  const texts = (scene) =>
    [
      scene.metadata.title,
      scene.metadata.description,
      scene.metadata.learningObjective,
      ...scene.bodies.map((b) => b.name),
      ...(scene.liquids ?? []).map((l) => l.name),
      ...(scene.fieldRegions ?? []).map((r) => r.name),
      ...(scene.annotations ?? []).map((a) => a.text),
      ...(scene.meters ?? []).map((m) => m.label),
      ...(scene.controls ?? []).map((c) => c.label),
      ...(scene.checks ?? []).map((c) => c.label),
      scene.exercise?.question,
      scene.exercise?.explanation,
      scene.solution,
      scene.lesson?.title,
      ...(scene.lesson?.steps ?? []).flatMap((s) => {
        const q = s.question ?? {};
        const inner = q.choice ?? q.number ?? q.text ?? q.measured?._0 ?? {};
        return [s.text, inner.prompt, inner.question, inner.explanation, ...(inner.options ?? [])];
      }),
    ].filter((t) => t !== undefined && t !== '');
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
    }
    const a = texts(en);
    const b = texts(gr);
    assert.equal(b.length, a.length);
    a.forEach((t, i) => assert.equal(greek[t], b[i], `${call}(${index}): no Greek for "${t}"`));
    if (en.problemKind === 'problem') {
      assert.equal(gr.problem, greek[en.problem]);
    } else {
      assert.match(gr.problem, /^### Τι θα δούμε/);
    }
  }
});
