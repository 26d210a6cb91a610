// Comparing runs on the real module: sweeps on background runs that leave the visible run alone,
// kept runs, expected values, fitted curves against SciPy's curve_fit on the same data (Debian's
// python3-scipy, run as a separate program), and theory curves against the closed forms.

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';

import { loadEngine, fixture } from './engine.mjs';

const g = 9.81;
const BALL = 1;

// The fixture's ball thrown from the origin at 20 m/s, with no floor and no air drag; the run
// stops as it comes back down through y = 0.
function thrown() {
  const engine = loadEngine();
  const scene = JSON.parse(fixture('two-bodies.psim'));
  delete scene.bodies[1].airDrag;
  scene.bodies[0].transform.position.y = -50;
  scene.bodies[1].transform.position = { x: 0, y: 0 };
  scene.bodies[1].velocity = { x: 20 / Math.SQRT2, y: 20 / Math.SQRT2 };
  scene.worldSettings.stopCondition = 't > 0.05 and Ball.y < 0';
  assert.equal(engine.openScene(JSON.stringify(scene)).status, 0);
  return engine;
}

const text = (engine, name, value) => engine.withText(JSON.stringify(value), (a, n) => engine.exports[name](a, n));

const sweepRun = (engine, value, extra = {}) =>
  text(engine, 'lab_sweep_run', {
    parameter: { kind: 'angle', body: BALL },
    value,
    body: BALL,
    quantity: 'Pos X',
    statistic: 'maximum',
    duration: 10,
    ...extra,
  });

const doubles = (engine) => {
  const bytes = engine.resultBytes();
  return new Float64Array(bytes.buffer, bytes.byteOffset, bytes.length / 8);
};

test('a sweep of the launch angle follows v² sin 2θ / g and leaves the visible run at its start', () => {
  const engine = thrown();
  const ranges = [15, 30, 45, 60, 75].map((angle) => {
    const range = sweepRun(engine, angle);
    const expected = (400 * Math.sin((2 * angle * Math.PI) / 180)) / g;
    assert.ok(Math.abs(range - expected) < 0.005 * expected, `${angle}°: ${range} against ${expected}`);
    return range;
  });
  assert.equal(Math.max(...ranges), ranges[2]);
  assert.equal(engine.exports.lab_samples_until(1e9), 1);
  assert.ok(Number.isNaN(sweepRun(engine, 30, { body: 7 })));
  assert.ok(Number.isNaN(text(engine, 'lab_sweep_run', { value: 1 })));

  engine.exports.lab_sweep_parameters();
  const kinds = JSON.parse(engine.result()).map((p) => p.parameter.kind);
  assert.deepEqual(kinds, ['mass', 'speed', 'angle', 'friction', 'restitution', 'gravity']);
});

test('kept runs: sweeps and the live run kept, their series and paths, dropped with the bodies', () => {
  const engine = thrown();
  const e = engine.exports;
  const start = e.lab_kept_version();
  sweepRun(engine, 30, { keep: '30°' });
  e.lab_step(60);
  engine.withText('live', (a, n) => e.lab_keep_run(a, n));
  assert.equal(e.lab_kept_version(), start + 2);
  e.lab_kept_runs();
  assert.deepEqual(JSON.parse(engine.result()), ['30°', 'live']);

  // The live run kept is the run itself: the same samples as its series.
  const pairs = e.lab_kept_series(1, BALL, 0, 2);
  const kept = Array.from(doubles(engine));
  assert.equal(pairs, 61);
  e.lab_series(BALL, 0, 2, 0);
  assert.deepEqual(kept, Array.from(doubles(engine)).slice(1));
  assert.ok(e.lab_kept_path(0, BALL) > 100);
  assert.equal(e.lab_kept_series(2, BALL, 0, 2), 0);
  assert.equal(e.lab_kept_series(0, 5, 0, 2), 0);

  // They outlive a reset, not a scene whose bodies differ.
  assert.equal(e.lab_reset(), 0);
  assert.equal(e.lab_kept_version(), start + 2);
  const scene = JSON.parse(engine.sceneJson());
  scene.bodies.pop();
  assert.equal(engine.openScene(JSON.stringify(scene)).status, 0);
  assert.equal(e.lab_kept_version(), start + 3);
  e.lab_kept_runs();
  assert.deepEqual(JSON.parse(engine.result()), []);
});

test('an expected value runs the scene unseen for the time asked', () => {
  const engine = loadEngine();
  const scene = JSON.parse(fixture('two-bodies.psim'));
  delete scene.bodies[1].airDrag;
  assert.equal(engine.openScene(JSON.stringify(scene)).status, 0);
  const exercise = {
    question: 'q',
    bodyID: scene.bodies[1].id,
    quantity: 'Pos Y',
    statistic: 'valueAtTime',
    time: 0.5,
    tolerance: 0.05,
    unit: 'm',
  };
  const value = text(engine, 'lab_expected', { exercise, duration: 1 });
  assert.ok(Math.abs(value - (3 - (g * 0.25) / 2)) < 0.01, `height at 0.5 s ${value}`);
  assert.equal(engine.exports.lab_samples_until(1e9), 1);
  assert.ok(Number.isNaN(text(engine, 'lab_expected', { exercise: { ...exercise, bodyID: undefined }, duration: 1 })));
});

// Data of each curve kind with a little deterministic noise.
function noisy(kind) {
  let seed = 12345 + kind;
  const random = () => {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    return seed / 2147483648 - 0.5;
  };
  const curves = {
    1: (x) => 1.5 + 0.7 * x,
    2: (x) => 2 - 0.4 * x + 0.09 * x * x,
    3: (x) => 1.3 * Math.sin(2.1 * x + 0.4) + 0.2,
    4: (x) => 2 * Math.exp(-0.25 * x) * Math.sin(3 * x + 1) - 0.3,
    5: (x) => 3 * Math.exp(-0.45 * x) + 0.5,
  };
  const points = [];
  for (let i = 0; i < 300; i++) {
    const x = 0.5 + (i * 10) / 299;
    points.push([x, curves[kind](x) + 0.02 * random()]);
  }
  return points;
}

function engineFit(engine, kind, points) {
  const e = engine.exports;
  const address = e.lab_alloc(points.length * 16);
  new Float64Array(e.memory.buffer, address, points.length * 2).set(points.flat());
  try {
    const count = e.lab_fit(kind, address, points.length, 0, 0, 0);
    return count ? Array.from(doubles(engine)) : null;
  } finally {
    e.lab_free(address);
  }
}

// SciPy's least-squares answer for the same points, started from the engine's own answer and
// driven to full precision; R² computed the same way.
const scipy = `
import json, sys
import numpy as np
from scipy.optimize import curve_fit
job = json.load(sys.stdin)
models = {
    1: lambda x, c0, c1: c0 + c1 * x,
    2: lambda x, c0, c1, c2: c0 + c1 * x + c2 * x * x,
    3: lambda x, A, w, p, c: A * np.sin(w * x + p) + c,
    4: lambda x, A, g, w, p, c: A * np.exp(-g * x) * np.sin(w * x + p) + c,
    5: lambda x, A, k, c: A * np.exp(k * x) + c,
}
answers = []
for case in job:
    f = models[case["kind"]]
    x = np.array([p[0] for p in case["points"]])
    y = np.array([p[1] for p in case["points"]])
    p, _ = curve_fit(f, x, y, p0=case["start"], method="lm", ftol=1e-15, xtol=1e-15, gtol=1e-15, maxfev=100000)
    r = y - f(x, *p)
    r2 = 1 - np.sum(r * r) / np.sum((y - y.mean()) ** 2)
    answers.append({"parameters": list(p), "r2": r2})
print(json.dumps(answers))
`;

// Debian's Python, which python3-scipy installs into; a python3 earlier on the PATH (a version
// manager's) need not have SciPy.
const python = existsSync('/usr/bin/python3') ? '/usr/bin/python3' : 'python3';

test('every fit kind agrees with SciPy on the same noisy data', () => {
  const engine = loadEngine();
  const cases = [1, 2, 3, 4, 5].map((kind) => {
    const points = noisy(kind);
    const answer = engineFit(engine, kind, points);
    assert.ok(answer, `kind ${kind} fits`);
    return { kind, points, start: answer.slice(1), answer };
  });
  const peer = JSON.parse(
    execFileSync(python, ['-c', scipy], {
      input: JSON.stringify(cases.map(({ kind, points, start }) => ({ kind, points, start }))),
      encoding: 'utf8',
    }),
  );
  cases.forEach(({ kind, answer }, i) => {
    const [r2, ...parameters] = answer;
    assert.ok(Math.abs(r2 - peer[i].r2) < 1e-9, `kind ${kind}: R² ${r2} against ${peer[i].r2}`);
    parameters.forEach((p, k) => {
      const q = peer[i].parameters[k];
      assert.ok(
        Math.abs(p - q) <= 1e-6 * Math.max(Math.abs(q), 1e-3),
        `kind ${kind} parameter ${k}: ${p} against ${q}`,
      );
    });
  });
});

test('a fit with too few points or an unknown kind answers nothing', () => {
  const engine = loadEngine();
  const points = noisy(3);
  assert.equal(engineFit(engine, 3, points.slice(0, 4)), null);
  assert.equal(engineFit(engine, 4, points.slice(0, 5)), null);
  assert.equal(engineFit(engine, 9, points), null);
  assert.equal(engine.exports.lab_result_len(), 0);
});

test('theory curves of a thrown ball lie on the closed forms and stop at the floor', () => {
  const engine = loadEngine();
  const scene = JSON.parse(fixture('two-bodies.psim'));
  delete scene.bodies[1].airDrag;
  scene.bodies[1].velocity = { x: 2, y: 3 };
  assert.equal(engine.openScene(JSON.stringify(scene)).status, 0);
  const e = engine.exports;
  const count = e.lab_theory(BALL, 1, 2, 0.5);
  assert.ok(count > 50);
  const xy = doubles(engine);
  for (let i = 0; i < count; i++) {
    const t = xy[2 * i] / 2;
    assert.ok(Math.abs(xy[2 * i + 1] - (3 + 3 * t - (g * t * t) / 2)) < 1e-5, `at x = ${xy[2 * i]}`);
  }
  // Scene-wide quantities have no theory; once the run has hit the floor the curve ends there.
  assert.equal(e.lab_theory(BALL, 0, 17, 1), 0);
  e.lab_step(240);
  const n = e.lab_theory(BALL, 0, 2, 5);
  const end = doubles(engine)[2 * (n - 1)];
  const fall = (3 + Math.sqrt(9 + 2 * g * 2.75)) / g;
  assert.ok(Math.abs(end - fall) < 0.01, `ends at ${end} against ${fall}`);
});
