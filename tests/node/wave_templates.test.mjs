// The wave experiments, lessons and solved problems in the real module, opened the way the
// page opens them: in English and in Greek each one opens, runs to its end with every wave
// object in the frame, and passes its solution checks; and the Greek table has every text.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { loadEngine } from './engine.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const greekTable = readFileSync(path.join(here, '..', '..', 'content', 'el.json'), 'utf8');

const waveProblems = ['Wavelength on a String', 'Third Harmonic on a String'];

function list(engine, call) {
  engine.exports[call]();
  return JSON.parse(engine.result());
}

function english() {
  return loadEngine();
}

function greek() {
  const engine = loadEngine();
  engine.withText(greekTable, (a, n) => engine.exports.lab_set_translations(a, n));
  return engine;
}

// The wave templates (experiments and solved problems) and the worksheets that start from them.
function waveEntries(engine) {
  const templates = list(engine, 'lab_templates').filter((t) => t.topic === 'Waves' || waveProblems.includes(t.name));
  const names = new Set(templates.map((t) => t.name));
  const sheets = list(engine, 'lab_worksheets').filter((s) => names.has(s.template));
  return { templates, sheets };
}

function opened(engine, call, index) {
  const status = engine.exports[call](index);
  assert.equal(status, 0, `${call}(${index}): ${engine.result()}`);
  return { description: JSON.parse(engine.result()), scene: JSON.parse(engine.sceneJson()) };
}

test('the library lists nine wave experiments, two wave problems and their six worksheets', () => {
  const { templates, sheets } = waveEntries(english());
  assert.deepEqual(
    templates.map((t) => [t.index, t.name]),
    [
      [95, 'Pulse on a String'],
      [96, 'Reflection at a Free End'],
      [97, 'Two Pulses Meet'],
      [98, 'Standing Waves'],
      [99, 'Interference of Two Sources'],
      [100, 'Double Slit'],
      [101, 'Diffraction by a Slit'],
      [102, 'Doppler Effect'],
      [108, 'Faster Than Sound'],
      [128, 'Wavelength on a String'],
      [155, 'Third Harmonic on a String'],
    ],
  );
  assert.deepEqual(
    sheets.map((s) => [s.index, s.title, s.template, s.problem]),
    [
      [9, 'A Pulse on a String', 'Pulse on a String', false],
      [24, 'Standing Waves', 'Standing Waves', false],
      [25, 'Interference by Two Slits', 'Double Slit', false],
      [27, 'The Doppler Effect', 'Doppler Effect', false],
      [37, 'Wavelength on a String', 'Wavelength on a String', true],
      [64, 'Third Harmonic on a String', 'Third Harmonic on a String', true],
    ],
  );
});

test('every wave template and worksheet opens, runs to its end and passes its checks in both languages', () => {
  for (const [language, engine] of [
    ['English', english()],
    ['Greek', greek()],
  ]) {
    const { templates, sheets } = waveEntries(engine);
    const entries = [
      ...templates.map((t) => ['lab_open_template', t.index, t.name]),
      ...sheets.map((s) => ['lab_open_worksheet', s.index, s.title]),
    ];
    for (const [call, index, name] of entries) {
      const where = `${name} (${language})`;
      const { scene } = opened(engine, call, index);
      assert.ok(scene.waves?.length > 0, `${where} has no wave object`);
      if (call === 'lab_open_worksheet') {
        assert.ok(scene.lesson.steps.length >= 5, `${where} has ${scene.lesson.steps.length} steps`);
      }
      // A pulse or a passing source stops the run when it is over; a standing wave or a tank
      // goes on for as long as the class watches, here 20 s.
      const stop = scene.worldSettings.stopCondition;
      let stopped = false;
      for (let i = 0; i < 20 && !stopped; i += 1) stopped = engine.exports.lab_step(120) === 1;
      assert.equal(stopped, Boolean(stop), `${where}: stop condition ${stop}`);
      engine.exports.lab_frame();
      const frame = JSON.parse(engine.result());
      assert.equal(frame.waves?.length, scene.waves.length, `${where}: the frame has ${engine.result()}`);
      scene.waves.forEach((object, i) => {
        const shown = frame.waves[i];
        if (object.kind.string) {
          assert.equal(shown.string?.length, 301, `${where}: string ${i}`);
          assert.ok(shown.string.every(Number.isFinite), `${where}: string ${i} is not finite`);
        }
        if (object.kind.doppler) assert.ok(shown.fronts?.length > 0, `${where}: no fronts`);
      });

      assert.equal(engine.exports.lab_run_checks(), 1);
      const rows = JSON.parse(engine.result());
      assert.ok(Array.isArray(rows) && rows.length === scene.checks.length, `${where}: ${engine.result()}`);
      assert.ok(rows.length >= 1, `${where} has no checks`);
      rows.forEach((row, i) => {
        const check = scene.checks[i];
        assert.ok(
          row.passed && !row.after,
          `${where}: "${check.label}" = ${check.formula} measured ${row.measured}, expected ${check.expected}`,
        );
      });
    }
  }
});

test('the Greek table covers every text of the wave scenes, lessons and problems', () => {
  const table = JSON.parse(greekTable);
  const en = english();
  const el = greek();
  const { templates, sheets } = waveEntries(en);
  const texts = (scene) =>
    [
      scene.metadata.title,
      scene.metadata.description,
      scene.metadata.learningObjective,
      ...(scene.waves ?? []).map((w) => w.name),
      ...(scene.annotations ?? []).map((a) => a.text),
      ...(scene.meters ?? []).map((m) => m.label),
      ...(scene.checks ?? []).map((c) => c.label),
      scene.problemKind === 'problem' ? scene.problem : undefined,
      scene.problemKind === 'problem' ? scene.solution : undefined,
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
  const missing = [];
  for (const [call, index] of pairs) {
    const english = texts(opened(en, call, index).scene);
    const translated = texts(opened(el, call, index).scene);
    assert.equal(translated.length, english.length);
    english.forEach((t, i) => {
      if (table[t] !== translated[i]) missing.push(t);
    });
  }
  assert.deepEqual([...new Set(missing)], [], 'texts without a Greek entry');
});
