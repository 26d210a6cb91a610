// The optics templates in the real module, opened the way the page opens them: every bench and
// its lesson opens in English and in Greek with the same light, the light holds the closed form
// each experiment is about, the shipped Greek table covers every text, and a lens dragged through
// lab_trace_optics moves the image without the scene changing.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { loadEngine } from './engine.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const greekTable = readFileSync(path.join(here, '..', '..', 'content', 'el.json'), 'utf8');
const table = JSON.parse(greekTable);

function list(engine, call) {
  engine.exports[call]();
  return JSON.parse(engine.result());
}

function open(engine, call, index) {
  const status = engine.exports[call](index);
  const text = engine.result();
  assert.equal(status, 0, text);
  return { description: JSON.parse(text), scene: JSON.parse(engine.sceneJson()) };
}

function engines() {
  const english = loadEngine();
  const greek = loadEngine();
  greek.withText(greekTable, (a, n) => greek.exports.lab_set_translations(a, n));
  return { english, greek };
}

const optics = (() => {
  const templates = list(loadEngine(), 'lab_templates');
  const names = [
    'Reflection',
    'Refraction',
    'Total Internal Reflection',
    'Prism and White Light',
    'Image by a Converging Lens',
    'Diverging Lens',
    'Concave Mirror',
    'Rotating Mirror',
    'Hydrogen Spectrum',
    'Spectra of the Elements',
  ];
  return names.map((name) => templates.find((t) => t.name === name));
})();

// The same light to a micrometre: Greek names change nothing the rays do.
function sameLight(a, b, what) {
  assert.equal(a.segments.length, b.segments.length, what);
  a.segments.forEach((s, i) => s.forEach((v, k) => assert.ok(Math.abs(v - b.segments[i][k]) < 1e-6, what)));
  assert.deepEqual(a.lit, b.lit, what);
  assert.equal(a.hits.length, b.hits.length, what);
}

test('every optics bench opens in both languages, passes its checks, runs and shows the same light', () => {
  const { english, greek } = engines();
  for (const t of optics) {
    const en = open(english, 'lab_open_template', t.index);
    const el = open(greek, 'lab_open_template', t.index);
    const light = en.description.lab.optics;
    assert.ok(light.segments.length > 0, `${t.name}: no light`);
    assert.ok(
      light.segments.every((s) => s.every(Number.isFinite)),
      t.name,
    );
    sameLight(light, el.description.lab.optics, `${t.name} in Greek`);
    assert.equal(en.scene.optics.length, el.scene.optics.length);
    assert.notEqual(el.scene.metadata.title, en.scene.metadata.title, `${t.name}: no Greek title`);
    // The checks a bench carries pass in both languages.
    for (const [engine, opened] of [
      [english, en],
      [greek, el],
    ]) {
      engine.exports.lab_run_checks();
      const rows = JSON.parse(engine.result());
      assert.equal(rows.length, opened.scene.checks?.length ?? 0, `${t.name}: ${JSON.stringify(rows)}`);
      rows.forEach((row, i) => assert.ok(row.passed && !row.after, `${t.name}: ${opened.scene.checks[i].formula}`));
    }
    for (const engine of [english, greek]) {
      engine.exports.lab_setup_issues();
      assert.equal(engine.result(), '[]', `${t.name} starts with setup issues`);
      for (let i = 0; i < 4; i += 1) {
        engine.exports.lab_step(30);
      }
      engine.exports.lab_frame();
      const frame = JSON.parse(engine.result());
      assert.ok(frame.optics && frame.optics.segments.length > 0, `${t.name}: no light in the frame`);
      if (!light.moving) {
        sameLight(frame.optics, light, `${t.name}: the light of a still bench changed`);
      }
    }
  }
});

test('the light of the benches holds the laws they teach', () => {
  const { english } = engines();
  const light = (name) => open(english, 'lab_open_template', optics.find((t) => t.name === name).index);
  const deg = Math.PI / 180;

  // Snell's law in the block: the ray lands where sin r = sin 45° / 1.5 puts it.
  const r = Math.asin(Math.sin(45 * deg) / 1.5);
  const refraction = light('Refraction').description.lab.optics;
  assert.equal(refraction.hits.length, 1);
  assert.ok(Math.abs(refraction.hits[0][0] - (2 * Math.tan(r) + 1)) < 1e-5, `${refraction.hits[0]}`);

  // 1/f = 1/u + 1/v: every ray of the lamp meets at v = 3.75 m, 1.5 times as far from the axis.
  const lens = light('Image by a Converging Lens').description.lab.optics;
  assert.equal(lens.hits.length, 11);
  for (const [x, y] of lens.hits) {
    assert.ok(Math.hypot(x - 3.75, y + 0.9) < 1e-5, `${x}, ${y}`);
  }

  // The detectors at the reflected ray and at the concave mirror's focus are lit.
  for (const name of ['Reflection', 'Concave Mirror']) {
    const { description, scene } = light(name);
    const detector = scene.optics.findIndex((e) => e.kind.detector);
    assert.deepEqual(description.lab.optics.lit, [detector], name);
  }

  // White light splits into seven colours on the screen, red turned least (highest on it).
  const prism = light('Prism and White Light').description.lab.optics;
  const colours = [...prism.hits].sort((a, b) => b[2] - a[2]);
  assert.deepEqual(
    colours.map((h) => h[2]),
    [650, 610, 580, 545, 510, 470, 430],
  );
  colours.slice(1).forEach((h, i) => assert.ok(h[1] < colours[i][1], `${h[2]} nm out of order`));

  // Hydrogen's four Balmer lines reach the screen.
  const hydrogen = light('Hydrogen Spectrum').description.lab.optics;
  const balmer = [3, 4, 5, 6].map((n) => 1239.842 / (13.6057 * (1 / 4 - 1 / (n * n))));
  const seen = hydrogen.hits.map((h) => h[2]).sort((a, b) => b - a);
  balmer.forEach((l, i) => assert.ok(Math.abs(seen[i] - l) < 1e-6, `${seen[i]} for ${l}`));
});

test('the rotating mirror moves the light from frame to frame', () => {
  const { english } = engines();
  const t = optics.find((o) => o.name === 'Rotating Mirror');
  const { description } = open(english, 'lab_open_template', t.index);
  assert.equal(description.lab.optics.moving, true);
  const spots = [];
  for (let i = 0; i < 3; i += 1) {
    english.exports.lab_step(60);
    english.exports.lab_frame();
    spots.push(JSON.parse(english.result()).optics.hits[0]);
  }
  // The spot runs up the screen at x = −3, ever faster as the ray turns at 0.3 rad/s.
  assert.ok(
    spots.every((h) => h && Math.abs(h[0] + 3) < 1e-6),
    JSON.stringify(spots),
  );
  assert.ok(spots[1][1] > spots[0][1] && spots[2][1] > spots[1][1], JSON.stringify(spots));
});

test('a lens dragged through lab_trace_optics moves the image and stores nothing', () => {
  const { english } = engines();
  const t = optics.find((o) => o.name === 'Image by a Converging Lens');
  const { scene } = open(english, 'lab_open_template', t.index);
  const before = english.sceneJson();
  const dragged = structuredClone(scene.optics);
  const lens = dragged.find((e) => e.kind.lens);
  lens.center.x = 0.5; // u = 3 m: v = 1/(1/1.5 − 1/3) = 3 m behind the lens, at x = 3.5
  english.withText(JSON.stringify(dragged), (a, n) => english.exports.lab_trace_optics(a, n));
  const light = JSON.parse(english.result());
  const crossing = light.segments.filter((s) => Math.abs(s[0] - 0.5) < 1e-6);
  assert.ok(crossing.length > 5);
  for (const [x1, y1, x2, y2] of crossing) {
    const y = y1 + ((3.5 - x1) * (y2 - y1)) / (x2 - x1);
    assert.ok(Math.abs(y + 0.6) < 1e-5, `the ray passes x = 3.5 at ${y}`);
  }
  assert.equal(english.sceneJson(), before);
});

test('the Refraction of Light lesson opens on its bench in both languages', () => {
  const { english, greek } = engines();
  const sheets = list(english, 'lab_worksheets');
  const index = sheets.findIndex((s) => s.title === 'Refraction of Light');
  assert.equal(sheets[index].template, 'Refraction');
  const en = open(english, 'lab_open_worksheet', index);
  const el = open(greek, 'lab_open_worksheet', index);
  assert.equal(en.scene.lesson.title, 'Refraction of Light');
  assert.equal(el.scene.lesson.title, table['Refraction of Light']);
  assert.equal(el.scene.lesson.steps.length, en.scene.lesson.steps.length);
  assert.ok(en.description.lab.optics.segments.length > 0);
  const numbers = en.scene.lesson.steps.filter((s) => s.question?.number).map((s) => s.question.number);
  // Snell's law for n = 1.5 and for n = 2, as the steps ask.
  assert.ok(Math.abs(numbers[0].answer - Math.asin(Math.sin(Math.PI / 4) / 1.5) * (180 / Math.PI)) < 0.05);
  assert.ok(Math.abs(numbers[1].answer - Math.asin(Math.sin(Math.PI / 4) / 2) * (180 / Math.PI)) < 0.05);
});

test('the Greek table covers every text of the optics benches and the lesson', () => {
  const { english, greek } = engines();
  const texts = (scene) =>
    [
      scene.metadata.title,
      scene.metadata.description,
      scene.metadata.learningObjective,
      ...scene.bodies.map((b) => b.name),
      ...scene.joints.map((j) => j.name),
      ...(scene.optics ?? []).map((e) => e.name),
      ...(scene.annotations ?? []).map((a) => a.text),
      ...(scene.checks ?? []).map((c) => c.label),
      scene.lesson?.title,
      ...(scene.lesson?.steps ?? []).flatMap((s) => {
        const q = s.question ?? {};
        const inner = q.choice ?? q.number ?? q.text ?? q.measured?._0 ?? {};
        return [s.text, inner.prompt, inner.question, inner.explanation, ...(inner.options ?? [])];
      }),
    ].filter((t) => t !== undefined);
  const sheet = list(english, 'lab_worksheets').findIndex((s) => s.title === 'Refraction of Light');
  const pairs = [...optics.map((t) => ['lab_open_template', t.index]), ['lab_open_worksheet', sheet]];
  for (const [call, index] of pairs) {
    const en = texts(open(english, call, index).scene);
    const gr = texts(open(greek, call, index).scene);
    assert.equal(gr.length, en.length);
    en.forEach((t, i) => assert.equal(table[t], gr[i], `${call}(${index}): no Greek for "${t}"`));
    assert.match(open(greek, call, index).scene.problem, /^### Τι θα δούμε\n/);
  }
});
