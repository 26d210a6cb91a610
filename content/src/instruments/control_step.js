// The step of a control's slider. A slider reaches min + k·step and nothing between, so the step
// decides which values a person can set: it is taken from the 1-2-5 series (…, 0.01, 0.02, 0.05,
// 0.1, 0.2, …) so that the round values of the range and the start value are among them.

// The coarsest step gives about a hundred positions over the range; finer steps are tried, down
// to ten thousand positions, until the start value is on the grid.
const positions = 100;
const mostPositions = 10000;
// How near a whole number of steps a value must be to count as on the grid: documents keep
// 32-bit floats, so 0.2 may come back as 0.20000000298.
const onGrid = 1e-4;

/// The members of the 1-2-5 series from the largest not above `from` down to `to`, largest first.
function series(from, to) {
  const steps = [];
  for (let e = Math.floor(Math.log10(from)); 5 * 10 ** e >= to; e -= 1) {
    // 10 ** e with a whole e is exact where it matters (0.01 is 10 ** -2, not 0.1 / 10).
    for (const m of [5, 2, 1]) {
      const s = m * 10 ** e;
      if (s <= from * (1 + 1e-9) && s >= to * (1 - 1e-9)) steps.push(s);
    }
  }
  return steps;
}

function multipleOf(value, step) {
  const k = value / step;
  return Math.abs(k - Math.round(k)) <= onGrid;
}

/// The step for a slider from `min` to `max` that starts at `start`: the coarsest step of the
/// 1-2-5 series, at most a hundredth of the range, on whose grid both `min` and `start` lie (so
/// every round value of that step is reachable too). When `start` is on no such grid down to a
/// ten-thousandth of the range, the coarsest step on whose grid `min` lies, and failing that
/// the hundredth of the range itself.
export function controlStep(min, max, start) {
  const span = max - min;
  if (!Number.isFinite(span) || !(span > 0)) return 1;
  const candidates = series(span / positions, span / mostPositions);
  const hasStart = Number.isFinite(start) && start >= min && start <= max;
  if (hasStart) {
    const both = candidates.find((s) => multipleOf(min, s) && multipleOf(start, s));
    if (both !== undefined) return both;
  }
  const fromMin = candidates.find((s) => multipleOf(min, s));
  return fromMin ?? span / positions;
}
