// The field experiments, the lesson on a charge in a capacitor and the solved problems on
// fields in the real module: each opens, runs, stops where it should and passes its solution
// checks in English and in Greek; the probe reads the field a teacher expects; and the Greek
// table has every text they show.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

import { loadEngine } from './engine.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const greekTable = readFileSync(path.join(here, '..', '..', 'content', 'el.json'), 'utf8');
const greek = JSON.parse(greekTable);

const mu0 = 1.2566370614359173e-6;

const fieldTemplates = [
  'Charge in a Capacitor',
  'Charge in a Magnetic Field',
  'Velocity Selector',
  'Mass Spectrometer',
  'Electron in a Capacitor',
  'Proton in a Magnetic Field',
  'Carbon Isotopes',
  'Rutherford Scattering',
  'Field of a Straight Wire',
  'Parallel Currents',
  'Rod Falling on Rails',
  'Rod Turning in a Magnetic Field',
  'Rod Pushed on Rails',
  'Loop Through a Magnetic Field',
  'Proton Between Two Plates',
  'Electron Beam Between Plates',
  'Charge Circling in a Magnetic Field',
  'Rod Pulled on Rails',
];

function list(engine, call) {
  engine.exports[call]();
  return JSON.parse(engine.result());
}

function engineIn(table) {
  const engine = loadEngine();
  if (table) {
    engine.withText(table, (a, n) => engine.exports.lab_set_translations(a, n));
  }
  return engine;
}

function opened(engine, call, index) {
  const status = engine.exports[call](index);
  const text = engine.result();
  assert.equal(status, 0, text);
  return JSON.parse(engine.sceneJson());
}

/// Runs frame by frame for at most `frames`; the frame of the stop, or null.
function runUntilStop(engine, frames) {
  for (let frame = 1; frame <= frames; frame += 1) {
    if (engine.exports.lab_step(1) === 1) {
      return frame;
    }
  }
  return null;
}

function measure(engine, exercise) {
  return engine.withText(JSON.stringify(exercise), (a, n) => engine.exports.lab_measure(a, n));
}

function probe(engine, x, y) {
  assert.equal(engine.exports.lab_probe(x, y), 0, engine.result());
  return JSON.parse(engine.result());
}

for (const [language, table] of [
  ['English', null],
  ['Greek', greekTable],
]) {
  test(`every field template opens, stops where it should and passes its checks (${language})`, () => {
    const engine = engineIn(table);
    const templates = list(engine, 'lab_templates');
    for (const name of fieldTemplates) {
      const entry = templates.find((t) => t.name === name);
      assert.ok(entry, name);
      const scene = opened(engine, 'lab_open_template', entry.index);
      engine.exports.lab_setup_issues();
      assert.equal(engine.result(), '[]', `${name} starts with setup issues`);
      assert.ok(scene.checks.length > 0, `${name} has no checks`);

      assert.equal(engine.exports.lab_run_checks(), 1, engine.result());
      const rows = JSON.parse(engine.result());
      rows.forEach((row, i) =>
        assert.ok(
          row.passed && !row.after,
          `${name}: “${scene.checks[i].label}” (${scene.checks[i].formula}) measured ${row.measured}, expected ${scene.checks[i].expected}`,
        ),
      );

      const stop = runUntilStop(engine, 1200);
      assert.equal(stop !== null, Boolean(scene.worldSettings.stopCondition), `${name} stopped at frame ${stop}`);
      if (scene.exercise) {
        assert.ok(Number.isFinite(measure(engine, scene.exercise)), `${name}: the exercise measures nothing`);
      }
    }
  });

  test(`the field lesson and problems open with steps whose measured questions measure (${language})`, () => {
    const engine = engineIn(table);
    const sheets = list(engine, 'lab_worksheets').filter((s) =>
      [
        'Charge in a Capacitor',
        'Proton Between Two Plates',
        'Electron Beam Between Plates',
        'Charge Circling in a Magnetic Field',
        'Rod Pulled on Rails',
      ].includes(s.template),
    );
    assert.equal(sheets.length, 5);
    for (const sheet of sheets) {
      const scene = opened(engine, 'lab_open_worksheet', sheet.index);
      assert.equal(scene.lesson.title, table ? greek[sheet.title] : sheet.title);
      assert.ok(scene.lesson.steps.length >= 5, sheet.title);
      runUntilStop(engine, 2400);
      const bodies = new Set(scene.bodies.map((b) => b.id));
      for (const step of scene.lesson.steps) {
        const question = step.question?.measured?._0;
        if (question) {
          assert.ok(bodies.has(question.bodyID), `${sheet.title}: a question on no body`);
          assert.ok(Number.isFinite(measure(engine, question)), `${sheet.title}: ${question.question}`);
        }
      }
    }
  });
}

test('the probe reads the field of the straight wire as μ₀·I / (2π·r) and of the plates as V / d', () => {
  const engine = loadEngine();
  const templates = list(engine, 'lab_templates');
  const index = (name) => templates.find((t) => t.name === name).index;

  opened(engine, 'lab_open_template', index('Field of a Straight Wire'));
  for (const r of [0.05, 0.2, 0.5]) {
    // Below the long wire, away from the test wire at (0.1, 0).
    const [bx, by] = probe(engine, 0, -r).magnetic;
    const expected = (mu0 * 20) / (2 * Math.PI * r);
    const test = (mu0 * 5) / (2 * Math.PI * Math.hypot(0.1, r));
    assert.ok(Math.abs(Math.hypot(bx, by) - expected) <= test * 1.01 + 1e-9, `B at ${r} m: ${bx}, ${by}`);
    // A current out of the page circles counter-clockwise: below the wire B points along +x.
    assert.ok(bx > 0, `B at ${r} m points along ${bx}, ${by}`);
  }

  // The plates' V / d = 50 V/m downwards inside them, nothing outside, on top of the field of
  // the 20 μC bead itself at its start, 2.4 m left of the plates' centre.
  opened(engine, 'lab_open_template', index('Charge in a Capacitor'));
  const k = 8987551792.3;
  const bead = (x, y) => {
    const dx = x + 2.4;
    const r3 = Math.hypot(dx, y) ** 3;
    return [(k * 20e-6 * dx) / r3, (k * 20e-6 * y) / r3];
  };
  for (const [x, y, plates] of [
    [0.5, 0.3, -50],
    [0, 3, 0],
  ]) {
    const [ex, ey] = probe(engine, x, y).electric;
    const [bx, by] = bead(x, y);
    assert.ok(Math.abs(ex - bx) < 0.01 && Math.abs(ey - by - plates) < 0.01, `E at (${x}, ${y}): ${ex}, ${ey}`);
  }
});

test('the Greek table covers every text of the field scenes, lessons and problems', () => {
  const english = loadEngine();
  const el = engineIn(greekTable);
  const templates = list(english, 'lab_templates').filter((t) => fieldTemplates.includes(t.name));
  assert.equal(templates.length, fieldTemplates.length);
  const sheets = list(english, 'lab_worksheets').filter((s) => fieldTemplates.includes(s.template));
  const texts = (scene) =>
    [
      scene.metadata.title,
      scene.metadata.description,
      scene.metadata.learningObjective,
      ...scene.bodies.map((b) => b.name),
      ...scene.joints.map((j) => j.name),
      ...(scene.fieldRegions ?? []).map((r) => r.name),
      ...(scene.annotations ?? []).map((a) => a.text),
      ...(scene.meters ?? []).map((m) => m.label),
      ...(scene.controls ?? []).map((c) => c.label),
      ...(scene.checks ?? []).map((c) => c.label),
      scene.exercise?.question,
      scene.exercise?.explanation,
      scene.problemKind === 'problem' ? scene.problem : undefined,
      scene.problemKind === 'problem' ? scene.solution : undefined,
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
  const missing = new Set();
  for (const [call, index] of pairs) {
    const en = texts(opened(english, call, index));
    const gr = texts(opened(el, call, index));
    assert.equal(gr.length, en.length);
    en.forEach((t, i) => {
      if (greek[t] !== gr[i]) missing.add(t);
    });
  }
  assert.deepEqual([...missing], [], 'texts with no Greek');
});
