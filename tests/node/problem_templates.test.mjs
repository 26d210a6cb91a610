// The solved problems in the real module: each one's solution checks pass when the page asks
// for them, in English and in Greek, and the meters that hold a moment show the worked
// solution's numbers once the problem has been run the way a class would run it.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { loadEngine } from './engine.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const greekTable = readFileSync(path.join(here, '..', '..', 'content', 'el.json'), 'utf8');

function list(engine, call) {
  engine.exports[call]();
  return JSON.parse(engine.result());
}

function setTranslations(engine, table) {
  engine.withText(table, (a, n) => engine.exports.lab_set_translations(a, n));
}

/// The solved problems that open, by index.
function builtProblems(engine) {
  return list(engine, 'lab_templates').filter(
    (t) => t.topic.startsWith('Problems: ') && engine.exports.lab_open_template(t.index) === 0,
  );
}

test('every built solved problem passes its solution checks, in English and in Greek', () => {
  for (const table of [null, greekTable]) {
    const engine = loadEngine();
    if (table) {
      setTranslations(engine, table);
    }
    const problems = builtProblems(engine);
    assert.ok(problems.length >= 16, `only ${problems.length} solved problems are built`);
    for (const t of problems) {
      assert.equal(engine.exports.lab_open_template(t.index), 0);
      const scene = JSON.parse(engine.sceneJson());
      assert.ok(scene.solution?.startsWith('## 1. '), `${t.name} has no worked solution`);
      assert.ok(scene.checks?.length >= 3, `${t.name} has too few checks`);
      assert.equal(engine.exports.lab_run_checks(), 1);
      const rows = JSON.parse(engine.result());
      assert.ok(Array.isArray(rows), `${t.name}: ${engine.result()}`);
      rows.forEach((row, i) => {
        const check = scene.checks[i];
        assert.ok(
          row.passed && !row.after,
          `${t.name}${table ? ' (Greek)' : ''}: "${check.label}" measured ${row.measured} at ` +
            `${row.time} s, expected ${check.expected} ± ${check.tolerance}`,
        );
      });
    }
  }
});

// The meters held at the moment a sub-question asks about, with the worked solution's value.
const heldMeters = [
  ['Puck Gliding on Ice', 'Distance at 4 s', 12, 0.02],
  ['Puck Gliding on Ice', 'Time at the 18 m line', 6, 0.01],
  ['Swing Released from 60°', 'Speed at the lowest point', 5, 0.05],
  ['Repelling Charges on a Table', 'Force at 60 cm', 0.1, 0.003],
  ['Period of a Cart on a Spring', 'Time of one oscillation', 2, 0.01],
  ['Braking After a Reaction Time', 'Distance when the brakes act', 10, 0.03],
  ['Catching Up', 'Time when A catches up', 8, 0.01],
  ['Ball Thrown Up from a Balcony', 'Greatest height', 20, 0.02],
  ['The Weight Lands, the Block Slides On', 'Tension in the rope', 15, 0.15],
  ['The Weight Lands, the Block Slides On', 'Speed when the weight lands', 2, 0.02],
  ['Up a Rough Ramp and Back', 'Furthest up the ramp', 2.4, 0.02],
  ['A Bounce Loses Energy', 'Height after the bounce', 3.2, 0.03],
  ['Puck on a String', 'Speed when the string breaks', 10, 0.05],
  ['Cart on a Spring: Period and Top Speed', 'Period', 0.628, 0.005],
  ['Block Hanging from Two Springs', 'Period', 0.314, 0.005],
];

test('the meters held at a moment show the worked solution once the run has stopped', () => {
  const engine = loadEngine();
  const templates = list(engine, 'lab_templates');
  for (const [name, label, expected, tolerance] of heldMeters) {
    const t = templates.find((entry) => entry.name === name);
    if (!t || engine.exports.lab_open_template(t.index) !== 0) {
      continue;
    }
    let stopped = false;
    for (let frame = 0; frame < 2400 && !stopped; frame += 1) {
      stopped = engine.exports.lab_step(1) === 1;
    }
    assert.ok(stopped, `${name} never reached its stop condition`);
    engine.exports.lab_instruments(-1);
    const meter = JSON.parse(engine.result()).meters.find((m) => m.label === label);
    assert.ok(meter, `${name} has no meter "${label}"`);
    assert.ok(meter.caught !== undefined, `${name}: "${label}" never held`);
    assert.ok(
      Math.abs(meter.value - expected) <= tolerance,
      `${name}: "${label}" shows ${meter.value}, the solution ${expected}`,
    );
  }
});

test('each solved problem opens as a worksheet whose steps walk through it', () => {
  const engine = loadEngine();
  const sheets = list(engine, 'lab_worksheets');
  const names = new Set(builtProblems(engine).map((t) => t.name));
  for (const [index, sheet] of sheets.entries()) {
    if (!sheet.problem || !names.has(sheet.template)) {
      continue;
    }
    assert.equal(engine.exports.lab_open_worksheet(index), 0, `${sheet.title}: ${engine.result()}`);
    const scene = JSON.parse(engine.sceneJson());
    const steps = scene.lesson.steps;
    assert.ok(steps.length >= 5, `${sheet.title} has ${steps.length} steps`);
    // Its questions are the problem's: numbers to work out and runs to predict.
    assert.ok(
      steps.some((s) => s.question?.number),
      `${sheet.title} asks for no number`,
    );
    for (const step of steps) {
      const measured = step.question?.measured?._0;
      if (measured) {
        // A circuit's questions measure one of its parts.
        const measurable = [...scene.bodies, ...(scene.circuit ?? [])];
        assert.ok(
          measurable.some((b) => b.id === measured.bodyID),
          `${sheet.title}: a measured question names no body or circuit part of its scene`,
        );
      }
    }
  }
});
