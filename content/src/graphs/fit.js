// The curves a graph card can fit through its points, as the engine's fit numbers them, with
// their formulas, the text of a fitted curve and its points for the plot.

import { numberText, shown } from '../ui/numbers.js';

/// The fit kinds in the engine's numbering, each with its caption and parameter names.
export const fitKinds = [
  { kind: 1, name: 'Line', formula: 'y = c₀ + c₁·x', names: ['c₀', 'c₁'] },
  { kind: 2, name: 'Parabola', formula: 'y = c₀ + c₁·x + c₂·x²', names: ['c₀', 'c₁', 'c₂'] },
  { kind: 3, name: 'Sine', formula: 'y = A·sin(ω·x + φ) + c', names: ['A', 'ω', 'φ', 'c'] },
  {
    kind: 4,
    name: 'Damped oscillation',
    formula: 'y = A·e^(−γ·x)·sin(ω·x + φ) + c',
    names: ['A', 'γ', 'ω', 'φ', 'c'],
  },
  { kind: 5, name: 'Exponential', formula: 'y = A·e^(k·x) + c', names: ['A', 'k', 'c'] },
];

/// The value of curve `kind` with parameters `p` at `x`.
export function fitValue(kind, p, x) {
  switch (kind) {
    case 1:
      return p[0] + p[1] * x;
    case 2:
      return p[0] + p[1] * x + p[2] * x * x;
    case 3:
      return p[0] * Math.sin(p[1] * x + p[2]) + p[3];
    case 4:
      return p[0] * Math.exp(-p[1] * x) * Math.sin(p[2] * x + p[3]) + p[4];
    case 5:
      return p[0] * Math.exp(p[1] * x) + p[2];
    default:
      return NaN;
  }
}

/// `count` points of the fitted curve over the x range of `points`.
export function fitCurve(kind, parameters, points, count = 200) {
  const xs = points.map((p) => p[0]).filter(Number.isFinite);
  if (xs.length < 2) return [];
  const lo = Math.min(...xs);
  const hi = Math.max(...xs);
  return Array.from({ length: count }, (_, i) => {
    const x = lo + ((hi - lo) * i) / (count - 1);
    return [x, fitValue(kind, parameters, x)];
  });
}

/// The fitted curve in words: its formula, then each parameter and R².
export function fitText(kind, { r2, parameters }) {
  const entry = fitKinds.find((k) => k.kind === kind);
  if (!entry) return '';
  const values = entry.names.map((name, i) => `${name} = ${numberText(parameters[i])}`).join(', ');
  return `${entry.formula}: ${values}; R² = ${shown(r2.toFixed(6))}`;
}
