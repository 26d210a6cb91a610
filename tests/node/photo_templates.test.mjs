// The photocell and photogate experiments in the real module, opened the way the page opens
// them: in English and in Greek each one opens, runs with its photocells in the frame and passes
// its solution checks; and the Greek table has every text.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { loadEngine } from './engine.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const greekTable = readFileSync(path.join(here, '..', '..', 'content', 'el.json'), 'utf8');

const photoTemplates = ['Photoelectric Effect', 'Stopping Voltage', 'Photogate and Pendulum'];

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

const entries = (engine) => list(engine, 'lab_templates').filter((t) => photoTemplates.includes(t.name));

function opened(engine, index) {
  const status = engine.exports.lab_open_template(index);
  assert.equal(status, 0, `lab_open_template(${index}): ${engine.result()}`);
  return { description: JSON.parse(engine.result()), scene: JSON.parse(engine.sceneJson()) };
}

test('the library lists the photocell experiments in their places, and none of them is refused', () => {
  const engine = english();
  assert.deepEqual(
    entries(engine).map((t) => [t.index, t.name, t.topic]),
    [
      [71, 'Photoelectric Effect', 'Atomic Physics'],
      [72, 'Stopping Voltage', 'Atomic Physics'],
      [93, 'Photogate and Pendulum', 'Optics'],
    ],
  );
});

test('every photocell experiment opens, runs and passes its checks in both languages', () => {
  for (const [language, engine] of [
    ['English', english()],
    ['Greek', greek()],
  ]) {
    for (const entry of entries(engine)) {
      const where = `${entry.name} (${language})`;
      const { scene } = opened(engine, entry.index);
      const stop = scene.worldSettings.stopCondition;
      let stopped = false;
      for (let i = 0; i < 10 && !stopped; i += 1) stopped = engine.exports.lab_step(120) === 1;
      assert.equal(stopped, Boolean(stop), `${where}: stop condition ${stop}`);
      engine.exports.lab_frame();
      const frame = JSON.parse(engine.result());
      assert.equal(frame.waves?.length ?? 0, scene.waves?.length ?? 0, `${where}: the frame has ${engine.result()}`);
      assert.equal(engine.exports.lab_run_checks(), 1);
      const rows = JSON.parse(engine.result());
      assert.ok(rows.length >= 1 && rows.length === scene.checks.length, `${where}: ${engine.result()}`);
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

test('the Greek table covers every text of the photocell experiments', () => {
  const table = JSON.parse(greekTable);
  const en = english();
  const el = greek();
  const texts = (scene) =>
    [
      scene.metadata.title,
      scene.metadata.description,
      scene.metadata.learningObjective,
      ...(scene.waves ?? []).map((w) => w.name),
      ...(scene.optics ?? []).map((o) => o.name),
      ...(scene.bodies ?? []).map((b) => b.name),
      ...(scene.annotations ?? []).map((a) => a.text),
      ...(scene.meters ?? []).map((m) => m.label),
      ...(scene.controls ?? []).map((c) => c.label),
      ...(scene.checks ?? []).map((c) => c.label),
      scene.exercise?.question,
      scene.exercise?.explanation,
    ].filter((t) => t !== undefined);
  const missing = [];
  for (const entry of entries(en)) {
    const inEnglish = texts(opened(en, entry.index).scene);
    const inGreek = texts(opened(el, entry.index).scene);
    assert.equal(inGreek.length, inEnglish.length);
    inEnglish.forEach((t, i) => {
      if (table[t] !== inGreek[i]) missing.push(t);
    });
  }
  assert.deepEqual([...new Set(missing)], [], 'texts without a Greek entry');
});
