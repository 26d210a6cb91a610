import { test } from 'node:test';
import assert from 'node:assert/strict';

import { controlStep } from '../../content/src/instruments/control_step.js';

// Whether a slider from `min` with `step` can be set to `value` (min + k·step).
function reaches(min, step, value) {
  const k = (value - min) / step;
  return Math.abs(k - Math.round(k)) < 1e-6;
}

test('the step is from the 1-2-5 series and reaches the start and the round values', () => {
  const cases = [
    // [min, max, start, step]: the slider's range, its start and the step it gets
    [0.2, 3, 1, 0.02], // Atwood's masses: 0.2 kg and any mass in hundredths of 0.02
    [1, 25, 9.81, 0.01], // the pendulum's g returns to 9.81
    [1, 25, 10, 0.2],
    [0, 1, 0.5, 0.01],
    [0, 30, 12, 0.2],
    [10, 100, 40, 0.5],
    [0.2, 3, 2, 0.02], // the charge of Coulomb's Law, μC
    [-2, 2, 0.7, 0.02],
    [0.01, 0.2, 0.05, 0.001],
    [0, 2000, 750, 10],
  ];
  for (const [min, max, start, step] of cases) {
    const s = controlStep(min, max, start);
    assert.equal(s, step, `${min} … ${max} from ${start}`);
    assert.ok(reaches(min, s, start) && reaches(min, s, min) && reaches(0, s, min));
  }
});

test('a start stored as a 32-bit float counts as its decimal', () => {
  // 0.3 kg and 9.81 m/s² as they come back from a float.
  assert.equal(controlStep(0.2, 3, Math.fround(0.3)), 0.02);
  assert.equal(controlStep(Math.fround(1), 25, Math.fround(9.81)), 0.01);
});

test('a start on no fine grid keeps the round values; odd ranges still step', () => {
  // π/7 is on no grid down to a ten-thousandth of the range: the round values stay reachable.
  assert.equal(controlStep(0, 1, Math.PI / 7), 0.01);
  // A start outside the range is no start.
  assert.equal(controlStep(0, 1, 7.3), 0.01);
  // A minimum on no grid: a hundredth of the range, as before.
  const odd = controlStep(Math.PI, 2 * Math.PI, 4);
  assert.ok(Math.abs(odd - Math.PI / 100) < 1e-12, String(odd));
  // Ranges that are no range give a usable step rather than NaN or 0.
  for (const [min, max] of [
    [1, 1],
    [2, 1],
    [0, NaN],
    [0, Infinity],
  ]) {
    assert.equal(controlStep(min, max, min), 1);
  }
});
