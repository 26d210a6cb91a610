// The shipped Greek table: its form, its placeholders, the texts it must carry, and the real
// module taking it the way the page hands it over.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

import { loadEngine, fixture } from './engine.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const tablePath = path.join(here, '..', '..', 'content', 'el.json');
const text = readFileSync(tablePath, 'utf8');
const table = JSON.parse(text);

// The placeholders of a text as a sorted list, numbered forms ("%2$@") counted as plain ones.
function placeholders(s) {
  return (s.match(/%(?:\d+\$)?(?:@|lld|\.2f|g)|%%/g) ?? []).map((p) => p.replace(/^%\d+\$/, '%')).sort();
}

const bytes = (s) => Buffer.from(s, 'utf8');

test('the table is one object of strings, one member per line, keys in byte order', () => {
  assert.equal(typeof table, 'object');
  assert.ok(table !== null && !Array.isArray(table));
  for (const [key, value] of Object.entries(table)) {
    assert.equal(typeof value, 'string', key);
    assert.notEqual(key.trim(), '', 'an empty key');
    assert.notEqual(value.trim(), '', `no Greek for ${key}`);
  }
  // JSON.parse keeps the last of two equal keys without a word, so duplicates and order are
  // read from the lines themselves: a merge of new pairs must keep the file sorted.
  const lines = text.split('\n');
  assert.equal(lines[0], '{');
  assert.equal(lines.at(-1), '', 'the file ends with a newline');
  assert.equal(lines.at(-2), '}');
  const members = lines.slice(1, -2);
  const keys = members.map((line, i) => {
    const last = i === members.length - 1;
    assert.equal(line.endsWith(','), !last, `comma at line ${i + 2}`);
    return Object.keys(JSON.parse(`{${last ? line : line.slice(0, -1)}}`))[0];
  });
  assert.equal(keys.length, Object.keys(table).length, 'a key appears twice');
  for (let i = 1; i < keys.length; ++i) {
    assert.ok(
      Buffer.compare(bytes(keys[i - 1]), bytes(keys[i])) < 0,
      `"${keys[i - 1]}" should come after "${keys[i]}"`,
    );
  }
});

test('every Greek text keeps the placeholders of its English text', () => {
  const broken = Object.entries(table).filter(
    ([key, value]) => placeholders(key).join() !== placeholders(value).join(),
  );
  assert.deepEqual(broken, []);
  // The check itself: numbering may reorder, but a dropped or changed placeholder is caught.
  assert.equal(placeholders('%@ και %lld').join(), placeholders('%2$lld και %1$@').join());
  assert.notEqual(placeholders('%@ %@').join(), placeholders('%1$@').join());
  assert.notEqual(placeholders('%g %%').join(), placeholders('%.2f %%').join());
});

test('the texts the laboratory quotes are there exactly', () => {
  const quoted = {
    Ball: 'Μπάλα',
    'Ball Drop': 'Πτώση μπάλας',
    Motion: 'Κίνηση',
    Speed: 'Ταχύτητα',
    'Write a formula': 'Γράψε έναν τύπο',
    'When %@': 'Όταν %@',
    'Never held': 'δεν ίσχυσε',
    'The answer: %@ %@': 'Η απάντηση: %1$@ %2$@',
    Box: 'Κουτί',
    Block: 'Κουτί',
    'The formula ends too soon': 'Ο τύπος τελειώνει πολύ νωρίς',
    'Unexpected “%@”': 'Δεν ταιριάζει εδώ το «%@»',
    'Unknown name “%@”': 'Άγνωστο όνομα «%@»',
    'Unknown function “%@”': 'Άγνωστη συνάρτηση «%@»',
    '%@ takes %lld values': 'Η %@ παίρνει %lld τιμές',
    '“%@” is not a quantity of a body': 'Το «%@» δεν είναι μέγεθος σώματος',
    'No body is called “%@”': 'Κανένα σώμα δεν λέγεται «%@»',
    'No circuit part is called “%@”': 'Κανένα στοιχείο του κυκλώματος δεν λέγεται «%@»',
    '“%@” is not a quantity of a circuit part': 'Το «%@» δεν είναι μέγεθος στοιχείου του κυκλώματος',
  };
  for (const [english, greek] of Object.entries(quoted)) {
    assert.equal(table[english], greek, english);
  }
});

// The fixture's two bodies ("Floor", "Ball") with one formula meter to edit.
function openWithMeter(engine) {
  const scene = JSON.parse(fixture('two-bodies.psim'));
  scene.meters = [
    {
      id: 'M1',
      quantity: 'Formula',
      formula: 't',
      style: 'digital',
      position: { x: 0.1, y: 0.1 },
    },
  ];
  const opened = engine.openScene(JSON.stringify(scene));
  assert.equal(opened.status, 0, opened.text);
}

function setTable(engine, json) {
  engine.withText(json, (a, n) => engine.exports.lab_set_translations(a, n));
}

function editFormula(engine, formula) {
  const request = JSON.stringify({ meter: 0, formula });
  const status = engine.withText(request, (a, n) => engine.exports.lab_instrument_edit(a, n));
  return { status, text: engine.result() };
}

test('the module takes the table and words formula errors with it', () => {
  const engine = loadEngine();
  setTable(engine, text);
  openWithMeter(engine);
  const cases = [
    ['Ghost.x', 'Κανένα σώμα δεν λέγεται «Ghost»'],
    ['sin(1, 2)', 'Η sin παίρνει 1 τιμή'],
    ['max(1)', 'Η max παίρνει 2 τιμές'],
    ['foo(1)', 'Άγνωστη συνάρτηση «foo»'],
    ['Ball.speed', 'Το «speed» δεν είναι μέγεθος σώματος'],
    ['2 + )', 'Δεν ταιριάζει εδώ το «)»'],
    ['2 +', 'Ο τύπος τελειώνει πολύ νωρίς'],
    ['k*2', 'Άγνωστο όνομα «k»'],
  ];
  for (const [formula, message] of cases) {
    assert.deepEqual(editFormula(engine, formula), { status: 1, text: message }, formula);
  }
  assert.equal(editFormula(engine, 'Ball.vy').status, 0, 'a sound formula is taken');

  // A table that is not an object of strings counts as none: the messages are English again.
  setTable(engine, '[]');
  assert.deepEqual(editFormula(engine, 'Ghost.x'), {
    status: 1,
    text: 'No body is called “Ghost”',
  });
});

test('every quantity name the module lists has its Greek name', () => {
  const engine = loadEngine();
  engine.exports.lab_quantities();
  const names = JSON.parse(engine.result()).map((q) => q.name);
  assert.ok(names.length > 0);
  assert.deepEqual(
    names.filter((name) => !(name in table)),
    [],
  );
});

test('every template and worksheet text the module lists has its Greek text', (t) => {
  const e = loadEngine().exports;
  if (!e.lab_templates || !e.lab_worksheets) {
    t.skip('this module has no built-in library yet');
    return;
  }
  const engine = loadEngine();
  engine.exports.lab_templates();
  const templates = JSON.parse(engine.result());
  engine.exports.lab_worksheets();
  const worksheets = JSON.parse(engine.result());
  const texts = new Set();
  for (const entry of templates) {
    texts.add(entry.name).add(entry.topic);
  }
  for (const entry of worksheets) {
    texts.add(entry.grade).add(entry.chapter).add(entry.title);
  }
  assert.deepEqual(
    [...texts].filter((s) => !(s in table)),
    [],
  );
});
