// Numbers as the laboratory writes and reads them, in both languages.
import assert from 'node:assert/strict';
import test from 'node:test';

import { installFakeDom } from './fake_dom.mjs';
import { clockText, formatNumber, niceStep, numberText, parseNumber, tickText } from '../../content/src/ui/numbers.js';
import { setLanguage } from '../../content/src/i18n/translations.js';

installFakeDom();

// Each case runs in English and again in Greek, where only a point between digits turns into
// the decimal comma.
const inBoth = (cases, write) => {
  for (const language of ['en', 'el']) {
    setLanguage(language);
    for (const [value, expected, ...rest] of cases) {
      const want = language === 'el' ? expected.replace(/(\d)\.(\d)/g, '$1,$2') : expected;
      assert.equal(write(value, ...rest), want, `${language}: ${value}`);
    }
  }
  setLanguage('en');
};

test('the engine number text: zero, scientific beyond its range, decimals by size', () => {
  inBoth(
    [
      [0, '0'],
      [123456, '1.23·10⁵ m', 'm'],
      [0.5, '0.500'],
      [0.0002, '2.00·10⁻⁴'],
      [-9.81, '-9.81 m/s²', 'm/s²'],
      [150, '150.0'],
      [99999.9, '99999.9'],
      [100000, '1.00·10⁵'],
      [0.001, '0.001'],
      // 9.9999·10⁻⁴ rounds to 10.00 in two decimals: it is written 1.00·10⁻³.
      [0.00099999, '1.00·10⁻³'],
      [NaN, 'nan'],
      [-Infinity, '-inf J', 'J'],
    ],
    (value, unit) => numberText(value, unit),
  );
});

test('a scene’s number format and digits', () => {
  inBoth(
    [
      [Math.PI, '3.142', { numberFormat: 'Decimal Places', digits: 3 }],
      [1234.5678, '1230', { numberFormat: 'Significant Figures', digits: 3 }],
      [0.000123, '1.2·10⁻⁴', { numberFormat: 'Scientific', digits: 1 }],
      [2, '2.00', {}],
      // Digits outside 0…12 are held to that range.
      [1.5, '2', { numberFormat: 'Decimal Places', digits: -4 }],
      [0, '0 s', { numberFormat: 'Decimal Places', digits: 3 }, 's'],
    ],
    (value, view, unit) => formatNumber(value, view, unit),
  );
});

test('typed numbers are read with the point or the comma, and nothing is guessed', () => {
  const read = [
    ['1.5', 1.5],
    ['1,5', 1.5],
    [' -2 ', -2],
    ['−3', -3],
    ['+4e3', 4000],
    ['.5', 0.5],
    ['7.', 7],
    ['2.5E-2', 0.025],
  ];
  for (const [text, value] of read) assert.equal(parseNumber(text), value, text);
  for (const text of ['', ' ', '1.2.3', '1,2,3', '12 m', 'e5', '0x10', 'Infinity', 'NaN', '1e999', '--1', '1,5e'])
    assert.equal(parseNumber(text), null, JSON.stringify(text));
});

test('axis steps are 1, 2 or 5 of a power of ten, and ticks show as many decimals as the step', () => {
  const steps = [
    [0.7, 1],
    [1, 1],
    [1.01, 2],
    [3, 5],
    [6, 10],
    [0.013, 0.02],
    [0, 1],
    [-3, 1],
    [Infinity, 1],
  ];
  for (const [target, step] of steps) assert.ok(Math.abs(niceStep(target) - step) < 1e-12 * step, `${target}`);
  inBoth(
    [
      [0.30000000000000004, '0.3', 0.1],
      [2, '2', 1],
      [1e-17, '0', 0.5],
      [0.25, '0.25', 0.05],
      [250000, '2.5e+5', 50000],
    ],
    (value, step) => tickText(value, step),
  );
});

test('the clock writes long times in minutes, hours, days and at last in scientific form', () => {
  inBoth(
    [
      [0, 't = 0.000 s'],
      [12.3456, 't = 12.346 s'],
      [999.9994, 't = 999.999 s'],
      [1000, 't = 16 min 40 s'],
      [7384, 't = 2 h 3 min'],
      [17451860.05, 't = 202.0 days'],
      [1e10, 't = 1.00·10¹⁰ s'],
      [NaN, ''],
    ],
    clockText,
  );
});
