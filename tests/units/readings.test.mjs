// The readings panel's page modules without a browser: the engine's answer typed (malformed
// members left out, flat lists grouped into points) and a row written as the page shows it.
import assert from 'node:assert/strict';
import test from 'node:test';

import { readReadings } from '../../content/src/engine/engine.js';
import { readingText } from '../../content/src/cards/readings.js';

test('the readings answer is typed: rows made whole, plots grouped, malformed members dropped', () => {
  const cases = [
    [null, { rows: [] }],
    ['text', { rows: [] }],
    [{ rows: 'none' }, { rows: [] }],
    [
      { rows: [{ name: 'Current I', value: 0.5, unit: 'µA', digits: 3 }, { value: 1 }, null] },
      { rows: [{ name: 'Current I', value: 0.5, unit: 'µA', digits: 3 }] },
    ],
    // A value the engine could not give reads 0; digits out of reach are brought back.
    [{ rows: [{ name: 'x', value: null, digits: 40 }] }, { rows: [{ name: 'x', value: 0, unit: '', digits: 12 }] }],
    [
      { rows: [], scope: [0, 1, 2, 0.1, 1.5, 2.5, 9], pv: [1, 2, 3, 4], trace: [0, 'a'] },
      {
        rows: [],
        scope: [
          [0, 1, 2],
          [0.1, 1.5, 2.5],
        ],
        pv: [
          [1, 2],
          [3, 4],
        ],
      },
    ],
    [
      { rows: [], histogram: [1, 2], curve: [0, 1, 0], top: 900, lit: true },
      { rows: [], histogram: [1, 2], curve: [0, 1, 0], top: 900, lit: true },
    ],
    // A characteristic whose currents do not match its voltages is no characteristic.
    [{ rows: [], photo: { u: [0, 1], i: [1] } }, { rows: [] }],
  ];
  for (const [answer, expected] of cases) assert.deepEqual(readReadings(answer), expected, JSON.stringify(answer));

  const photo = readReadings({
    rows: [],
    photo: {
      u: [-1, 0],
      i: [0, 0.6],
      voltage: 1,
      current: 0.6,
      saturation: 0.6,
      metals: [[0.5, 1], 'x'],
      stopping: 0.82,
    },
  }).photo;
  assert.deepEqual(photo.metals, [[0.5, 1]]);
  assert.equal(photo.stopping, 0.82);
  assert.equal(photo.kinetic, 0, 'a member the engine left out reads 0');
  const dark = readReadings({ rows: [], photo: { u: [0], i: [0] } }).photo;
  assert.equal('stopping' in dark, false, 'no stopping voltage without emission');
});

test('a reading shows the decimals the engine asks for, with the decimal comma in Greek', () => {
  const cases = [
    [{ value: 0.8196, digits: 2, unit: 'V' }, '0,82 V'],
    [{ value: 0.6, digits: 3, unit: 'µA' }, '0,600 µA'],
    [{ value: -0.0001, digits: 3, unit: 'µA' }, '0,000 µA'],
    [{ value: 0.74948, digits: 3, unit: '·10¹⁵ Hz' }, '0,749·10¹⁵ Hz'],
    [{ value: 3, digits: 0, unit: '' }, '3'],
    [{ value: 298.6, digits: 0, unit: 'K' }, '299 K'],
  ];
  for (const [row, text] of cases) assert.equal(readingText(row), text);
});
