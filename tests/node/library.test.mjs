// The built-in library in the real module, as the page uses it: the two lists, opening templates
// and worksheets in English and Greek, and every built template run the way a class would run it.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { loadEngine } from './engine.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
// The shipped Greek table of the page.
const greekTable = readFileSync(path.join(here, '..', '..', 'content', 'el.json'), 'utf8');

function list(engine, call) {
  engine.exports[call]();
  return JSON.parse(engine.result());
}

function setTranslations(engine, table) {
  engine.withText(typeof table === 'string' ? table : JSON.stringify(table), (a, n) =>
    engine.exports.lab_set_translations(a, n),
  );
}

function open(engine, call, index) {
  const status = engine.exports[call](index);
  return { status, text: engine.result() };
}

function opened(engine, call, index) {
  const { status, text } = open(engine, call, index);
  assert.equal(status, 0, text);
  return { description: JSON.parse(text), scene: JSON.parse(engine.sceneJson()) };
}

/// The numbers of the state array for the frame and its bodies.
function state(engine) {
  const e = engine.exports;
  const address = e.lab_state();
  const head = new Float64Array(e.memory.buffer, address, 6);
  // The bodies' values; a broken connection's values are NaN by design, so they are left out.
  const length = 6 + 6 * head[4];
  return Array.from(new Float64Array(e.memory.buffer, address, length));
}

function measure(engine, exercise) {
  return engine.withText(JSON.stringify(exercise), (a, n) => engine.exports.lab_measure(a, n));
}

test('the lists hold every entry in order', () => {
  const engine = loadEngine();
  const templates = list(engine, 'lab_templates');
  assert.equal(templates.length, 156);
  assert.deepEqual(templates[0], { index: 0, name: 'Ball Drop', topic: 'Motion' });
  assert.deepEqual(templates[155], {
    index: 155,
    name: 'Third Harmonic on a String',
    topic: 'Problems: Lyceum Year 3',
  });
  templates.forEach((t, i) => assert.equal(t.index, i));

  const sheets = list(engine, 'lab_worksheets');
  assert.equal(sheets.length, 65);
  assert.deepEqual(sheets[28], {
    chapter: 'Collisions and Doppler',
    grade: 'Lyceum, Year 3 (Science)',
    index: 28,
    problem: false,
    template: 'Collision',
    title: 'Elastic Collision',
  });
  assert.equal(sheets[29].title, 'Puck Gliding on Ice');
  assert.equal(sheets[29].problem, true);
  // Every solved problem starts from the template of its own name, in the same order.
  sheets.slice(29).forEach((s, i) => assert.equal(s.template, templates[120 + i].name));
});

test('what cannot be opened answers 1 and leaves the open scene as it was', () => {
  const engine = loadEngine();
  opened(engine, 'lab_open_template', 1);
  const before = engine.sceneJson();
  const cases = [
    ['lab_open_template', -1, 'Template index -1 is out of range (0 to 155).'],
    ['lab_open_template', 156, 'Template index 156 is out of range (0 to 155).'],
    ['lab_open_worksheet', -1, 'Worksheet index -1 is out of range (0 to 64).'],
    ['lab_open_worksheet', 65, 'Worksheet index 65 is out of range (0 to 64).'],
  ];
  for (const [call, index, message] of cases) {
    assert.deepEqual(open(engine, call, index), { status: 1, text: message }, `${call}(${index})`);
    assert.equal(engine.sceneJson(), before, `${call}(${index}) changed the scene`);
  }
});

test('Free Fall opens Ball Drop with its lesson', () => {
  const engine = loadEngine();
  const { description, scene } = opened(engine, 'lab_open_worksheet', 0);
  assert.equal(description.title, 'Ball Drop');
  assert.equal(scene.lesson.title, 'Free Fall');
  assert.deepEqual(description.lesson, scene.lesson);
  assert.ok(scene.lesson.steps.length >= 4);
  const ball = scene.bodies.find((b) => b.name === 'Ball');
  const measured = scene.lesson.steps.filter((s) => s.question?.measured);
  assert.ok(measured.length > 0);
  for (const step of measured) {
    assert.equal(step.question.measured._0.bodyID, ball.id);
  }
});

test('the template graph comes with the description and stays for Back to Start', () => {
  const engine = loadEngine();
  const { description } = opened(engine, 'lab_open_template', 0);
  const ball = description.bodies.findIndex((b) => b.name === 'Ball');
  assert.deepEqual(description.graph, { series: [{ body: ball, quantity: 'Vel Y' }], x: 'Time' });
  assert.equal(engine.exports.lab_reset(), 0);
  assert.deepEqual(JSON.parse(engine.result()).graph, description.graph);
  assert.equal(engine.exports.lab_new_scene(), 0);
  assert.equal(JSON.parse(engine.result()).graph, undefined);
});

test('with a Greek table the scene is built in Greek', () => {
  const engine = loadEngine();
  setTranslations(engine, { 'Ball Drop': 'Πτώση μπάλας', Ball: 'Μπάλα', 'Free Fall': 'Ελεύθερη πτώση' });
  const { description, scene } = opened(engine, 'lab_open_template', 0);
  assert.equal(description.title, 'Πτώση μπάλας');
  assert.ok(scene.bodies.some((b) => b.name === 'Μπάλα'));
  assert.equal(
    scene.worldSettings.stopCondition,
    'max((Μπάλα.vy > 0) * (Μπάλα.y > 1), (Μπάλα.y < 0.6) * (abs(Μπάλα.vy) < 0.2)) > 0.5',
  );
  assert.match(scene.problem, /^### Τι θα δούμε\n/);
  assert.equal(scene.problemKind, 'about');
  assert.equal(opened(engine, 'lab_open_worksheet', 0).scene.lesson.title, 'Ελεύθερη πτώση');

  // An unreadable table is no table: English again.
  setTranslations(engine, '[]');
  const english = opened(engine, 'lab_open_template', 0).scene;
  assert.equal(english.metadata.title, 'Ball Drop');
  assert.match(english.problem, /^### What we will see\n/);
});

// What each exercise of the Motion experiments should measure, from its closed form.
const expected = {
  0: 9.9, // √(2·9.81·5)
  1: 1.83, // 0.2 + 5.657²/(2·9.81)
  2: 0.994, // √(2·4.85/9.81)
  3: 1.89, // √(0.02·9.81/0.055)
  4: 0.643, // √(2·2.03/9.81)
  5: 1.35, // 3·√(2/9.81)
};

/// Opens every template that is built and runs it for 10 s as a class would.
function runBuiltTemplates(table) {
  const engine = loadEngine();
  if (table) {
    setTranslations(engine, table);
  }
  const templates = list(engine, 'lab_templates');
  let built = 0;
  for (const t of templates) {
    const { status, text } = open(engine, 'lab_open_template', t.index);
    if (status === 1) {
      assert.match(text, /not built yet\.$/, t.name);
      continue;
    }
    assert.equal(status, 0, `${t.name}: ${text}`);
    built += 1;
    const scene = JSON.parse(engine.sceneJson());
    engine.exports.lab_setup_issues();
    assert.equal(engine.result(), '[]', `${t.name} starts with setup issues`);

    let stoppedAt = null;
    for (let frame = 1; frame <= 1200 && stoppedAt === null; frame += 1) {
      if (engine.exports.lab_step(1) === 1) {
        stoppedAt = frame / 120;
      }
    }
    if (scene.worldSettings.stopCondition) {
      assert.notEqual(stoppedAt, null, `${t.name} never reached its stop condition`);
    }
    if (scene.exercise) {
      const value = measure(engine, scene.exercise);
      assert.ok(Number.isFinite(value), `${t.name}: the exercise measures ${value}`);
      if (t.index in expected) {
        const want = expected[t.index];
        assert.ok(
          Math.abs(value - want) <= 0.03 * want,
          `${t.name}: the exercise measures ${value}, the closed form ${want}`,
        );
      }
    }
    // 10 s of bodies' samples; a scene without bodies (a circuit) has none, so at most 20 s.
    for (let i = 0; i < 40 && engine.exports.lab_samples_until(1e9) < 1201; i += 1) {
      engine.exports.lab_step(60);
    }
    assert.ok(state(engine).every(Number.isFinite), `${t.name}: a value is not finite`);
  }
  return built;
}

test('every built template opens, runs 10 s, stops and measures', () => {
  assert.ok(runBuiltTemplates(null) >= 6);
});

test('every built template runs the same in Greek, its stop condition naming the Greek bodies', () => {
  assert.ok(runBuiltTemplates(greekTable) >= 6);
});

test('in Greek every meter formula and condition reads the bodies as the scene names them', () => {
  // The instruments' own check of a formula against the scene's names refuses a body the scene
  // lacks, so each meter's formula and condition is handed back to it unchanged.
  const engine = loadEngine();
  setTranslations(engine, greekTable);
  for (const t of list(engine, 'lab_templates')) {
    if (open(engine, 'lab_open_template', t.index).status !== 0) {
      continue;
    }
    const meters = JSON.parse(engine.sceneJson()).meters ?? [];
    meters.forEach((m, meter) => {
      for (const field of ['formula', 'condition']) {
        if (m[field]) {
          const request = JSON.stringify({ meter, [field]: m[field] });
          const status = engine.withText(request, (a, n) => engine.exports.lab_instrument_edit(a, n));
          assert.equal(status, 0, `${t.name}, meter ${meter} ${field} “${m[field]}”: ${engine.result()}`);
        }
      }
    });
  }
});

test('the Motion worksheets open with steps whose measured questions measure', () => {
  for (const table of [null, greekTable]) {
    const engine = loadEngine();
    if (table) {
      setTranslations(engine, table);
    }
    const titles = list(engine, 'lab_worksheets');
    for (const index of [0, 11, 15]) {
      const { scene } = opened(engine, 'lab_open_worksheet', index);
      assert.equal(scene.lesson.title, table ? JSON.parse(table)[titles[index].title] : titles[index].title);
      for (let i = 0; i < 10 && engine.exports.lab_step(120) === 0; i += 1) {}
      for (const step of scene.lesson.steps) {
        assert.ok(step.id.length > 0 && step.text.length > 0);
        if (step.question?.measured) {
          const value = measure(engine, step.question.measured._0);
          assert.ok(Number.isFinite(value), `${titles[index].title}: ${value}`);
        }
      }
    }
  }
});

test('the Greek table covers every text of the Motion scenes', () => {
  const texts = (scene) =>
    [
      scene.metadata.title,
      scene.metadata.description,
      scene.metadata.learningObjective,
      ...scene.bodies.map((b) => b.name),
      ...scene.joints.map((j) => j.name),
      ...(scene.meters ?? []).map((m) => m.label),
      ...(scene.controls ?? []).map((c) => c.label),
      scene.exercise?.question,
      scene.exercise?.explanation,
      scene.lesson?.title,
      ...(scene.lesson?.steps ?? []).flatMap((s) => {
        const q = s.question ?? {};
        const inner = q.choice ?? q.number ?? q.text ?? q.measured?._0 ?? {};
        return [s.text, inner.prompt, inner.question, inner.explanation, ...(inner.options ?? [])];
      }),
    ].filter((t) => t !== undefined && t !== 'x');
  const table = JSON.parse(greekTable);
  const greek = new Set(Object.values(table));
  const english = loadEngine();
  const el = loadEngine();
  setTranslations(el, greekTable);
  const pairs = [
    ...[0, 1, 2, 3, 4, 5].map((i) => ['lab_open_template', i]),
    ...[0, 11, 15].map((i) => ['lab_open_worksheet', i]),
  ];
  for (const [call, index] of pairs) {
    const en = texts(opened(english, call, index).scene);
    const gr = texts(opened(el, call, index).scene);
    assert.equal(gr.length, en.length);
    en.forEach((t, i) => {
      assert.equal(table[t], gr[i], `${call}(${index}): no Greek for "${t}"`);
      assert.ok(greek.has(gr[i]));
    });
  }
});

test('the Greek table covers every text of the circuit scenes, lessons and problems', () => {
  const table = JSON.parse(greekTable);
  const english = loadEngine();
  const el = loadEngine();
  setTranslations(el, greekTable);
  const templates = list(english, 'lab_templates');
  const circuits = new Set(
    templates
      .filter(
        (t) =>
          t.topic === 'Circuits' ||
          [
            'Circuit with Three Resistors',
            'Battery with Internal Resistance',
            'Two Lamps: Series or Parallel',
            'LC Circuit: Period and Peak Current',
          ].includes(t.name),
      )
      .map((t) => t.name),
  );
  assert.equal(circuits.size, 15);
  const sheets = list(english, 'lab_worksheets')
    .filter((s) => circuits.has(s.template))
    .map((s) => s.index);
  assert.equal(sheets.length, 7);
  // Beside the texts every scene has, a circuit scene names its parts, labels its drawing and,
  // for a solved problem, states the problem, works it out and names its checks.
  const texts = (scene) =>
    [
      scene.metadata.title,
      scene.metadata.description,
      scene.metadata.learningObjective,
      ...(scene.circuit ?? []).map((c) => c.name),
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
    ].filter((t) => t !== undefined);
  const pairs = [
    ...templates.filter((t) => circuits.has(t.name)).map((t) => ['lab_open_template', t.index]),
    ...sheets.map((i) => ['lab_open_worksheet', i]),
  ];
  for (const [call, index] of pairs) {
    const en = texts(opened(english, call, index).scene);
    const gr = texts(opened(el, call, index).scene);
    assert.equal(gr.length, en.length);
    en.forEach((t, i) => assert.equal(table[t], gr[i], `${call}(${index}): no Greek for "${t}"`));
  }
});
