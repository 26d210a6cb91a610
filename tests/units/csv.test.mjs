// A graph's values as CSV: what spreadsheet programs read, whatever the names hold.
import assert from 'node:assert/strict';
import test from 'node:test';

import { csvText } from '../../content/src/graphs/csv.js';

test('columns become a header and one row per sample, short columns leaving empty cells', () => {
  const text = csvText([
    { name: 'Time (s)', values: [0, 0.5, 1] },
    { name: 'μπάλα: Pos Y (m)', values: [2, 0.775, NaN] },
    { name: 'cart: Vel X (m/s)', values: [0.1] },
  ]);
  assert.equal(text, 'Time (s),μπάλα: Pos Y (m),cart: Vel X (m/s)\n0,2,0.1\n0.5,0.775,\n1,,\n');
  // Numbers keep their full precision and the point.
  assert.equal(csvText([{ name: 'x', values: [1 / 3, -1e-20] }]), 'x\n0.3333333333333333\n-1e-20\n');
  assert.equal(csvText([]), '\n');
});

test('names are quoted where they hold separators, and never run as spreadsheet formulas', () => {
  const cases = [
    ['a, b', '"a, b"'],
    ['say "hi"', '"say ""hi"""'],
    ['two\nlines', '"two\nlines"'],
    ['=HYPERLINK("http://x")', '"\'=HYPERLINK(""http://x"")"'],
    ['+1', "'+1"],
    ['-cmd', "'-cmd"],
    ['@SUM(A1)', "'@SUM(A1)"],
    ['plain', 'plain'],
  ];
  for (const [name, header] of cases) assert.equal(csvText([{ name, values: [] }]), header + '\n', name);
});

test('the Greek form parts cells by semicolons and writes the decimal comma', () => {
  const text = csvText(
    [
      { name: 'Χρόνος (s)', values: [0, 0.5] },
      { name: 'a; b', values: [-1.25e-7, NaN] },
    ],
    { greek: true },
  );
  assert.equal(text, 'Χρόνος (s);"a; b"\n0;-1,25e-7\n0,5;\n');
});
