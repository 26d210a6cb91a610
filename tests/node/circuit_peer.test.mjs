// The circuit solver of the real module against ngspice, run in batch mode on the same circuits
// with the same initial conditions: every voltage and current the engine records must agree with
// ngspice's waveform (interpolated onto the engine's sample times) within 1e-3 of that waveform's
// peak. The closed forms V = IR, τ = RC, τ = L/R and ω = 1/√(LC) are checked on the engine's own
// traces as well. The largest deviation of each circuit is printed.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine, fixture } from './engine.mjs';
import { interpolate, ngspiceMissing, runNgspice } from './ngspice.mjs';

const TIME = 0;
const VOLTAGE = 44;
const CURRENT = 45;
const TOLERANCE = 1e-3; // of each waveform's peak

// ngspice's largest step: a tenth of the engine's fixed 1 ms step.
const MAX_STEP = 1e-4;

// Each circuit: parts between named nodes ("0" is ngspice's ground), the document's parameters.
const circuits = [
  {
    title: 'RC charging',
    duration: 3,
    parts: [
      { kind: 'battery', emf: 10, internalResistance: 0, a: '0', b: 'p' },
      { kind: 'resistor', resistance: 1000, a: 'p', b: 'c' },
      { kind: 'capacitor', capacitance: 2e-3, a: 'c', b: '0' },
    ],
  },
  {
    title: 'RL rise',
    duration: 0.6,
    parts: [
      { kind: 'battery', emf: 6, internalResistance: 0, a: '0', b: 'p' },
      { kind: 'switchPart', closed: true, a: 'p', b: 's' },
      { kind: 'resistor', resistance: 10, a: 's', b: 'l' },
      { kind: 'inductor', inductance: 1, a: 'l', b: '0' },
    ],
  },
  {
    title: 'LC tank',
    duration: 6,
    parts: [
      { kind: 'capacitor', capacitance: 0.2, initialVoltage: 5, a: 'top', b: '0' },
      { kind: 'inductor', inductance: 0.8, a: 'top', b: '0' },
    ],
  },
  {
    title: 'driven RLC near resonance',
    duration: 8,
    // ω0 = 1/√(LC) = 3.162 rad/s (0.503 Hz), Q = 3.2, driven at 0.5 Hz from rest.
    parts: [
      { kind: 'acSource', amplitude: 6, frequency: 0.5, a: '0', b: 's' },
      { kind: 'resistor', resistance: 1, a: 's', b: 'r' },
      { kind: 'inductor', inductance: 1, a: 'r', b: 'l' },
      { kind: 'capacitor', capacitance: 0.1, a: 'l', b: '0' },
    ],
  },
  {
    title: 'voltage divider',
    duration: 0.2,
    parts: [
      { kind: 'battery', emf: 12, internalResistance: 0.5, a: '0', b: 'p' },
      { kind: 'ammeter', a: 'p', b: 'q' },
      { kind: 'resistor', resistance: 1000, a: 'q', b: 'm' },
      { kind: 'resistor', resistance: 2000, a: 'm', b: '0' },
      { kind: 'voltmeter', a: 'm', b: '0' },
    ],
  },
  {
    title: 'half-wave rectifier',
    duration: 3,
    parts: [
      { kind: 'acSource', amplitude: 6, frequency: 1, a: '0', b: 's' },
      { kind: 'diode', forwardVoltage: 0.7, a: 's', b: 'k' },
      { kind: 'resistor', resistance: 100, a: 'k', b: '0' },
    ],
  },
  {
    title: 'bridge rectifier',
    duration: 3,
    // The source between x and y; the load from + to −, which it feeds the same way both halves.
    parts: [
      { kind: 'acSource', amplitude: 9, frequency: 1, a: 'x', b: 'y' },
      { kind: 'diode', forwardVoltage: 0.7, a: 'x', b: 'plus' },
      { kind: 'diode', forwardVoltage: 0.7, a: 'y', b: 'plus' },
      { kind: 'diode', forwardVoltage: 0.7, a: '0', b: 'x' },
      { kind: 'diode', forwardVoltage: 0.7, a: '0', b: 'y' },
      { kind: 'resistor', resistance: 220, a: 'plus', b: '0' },
    ],
  },
];

const missing = ngspiceMissing();

// The part's record in the document: its kind's parameters under the kind's key, its ends where
// its nodes are drawn (each node a point of its own).
function documentOf(circuit) {
  const nodes = new Map();
  const at = (name) => {
    if (!nodes.has(name)) {
      const k = nodes.size;
      nodes.set(name, { x: 0.5 * k, y: k % 2 });
    }
    return nodes.get(name);
  };
  const parts = circuit.parts.map((part, i) => {
    const { kind, a, b, initialVoltage, ...parameters } = part;
    const record = { a: at(a), b: at(b), id: `part-${i}`, kind: { [kind]: parameters }, name: `${kind} ${i}` };
    if (initialVoltage !== undefined) {
      record.initialVoltage = initialVoltage;
    }
    return record;
  });
  const scene = JSON.parse(fixture('two-bodies.psim'));
  scene.bodies = [];
  delete scene.worldSettings.stopCondition;
  scene.circuit = parts;
  return JSON.stringify(scene);
}

/// The pairs (x, y) of a series block, read whole.
function pairs(engine, count) {
  const bytes = engine.resultBytes();
  const block = new Float64Array(bytes.buffer, bytes.byteOffset, bytes.length / 8);
  assert.equal(block.length, 1 + 2 * count);
  return Array.from({ length: count }, (_, k) => [block[1 + 2 * k], block[2 + 2 * k]]);
}

/// The engine's traces of every part after running `circuit` for its duration: [{ voltage,
/// current }], each a list of [time, value].
function engineRun(circuit) {
  const engine = loadEngine();
  const e = engine.exports;
  assert.equal(typeof e.lab_circuit_series, 'function', 'the module exports lab_circuit_series');
  const opened = engine.openScene(documentOf(circuit));
  assert.equal(opened.status, 0, opened.text);
  const series = (part, quantity) => pairs(engine, e.lab_circuit_series(part, TIME, quantity, 0));
  // Frames until the trace reaches the circuit's duration; a generous limit, never a clock.
  for (let frames = 0; ; frames += 30) {
    const trace = series(0, VOLTAGE);
    if (trace.length > 0 && trace.at(-1)[0] >= circuit.duration - 1e-9) {
      break;
    }
    assert.ok(frames < 120 * 60 * 4, `${circuit.title}: the trace did not reach ${circuit.duration} s`);
    e.lab_step(30);
  }
  return circuit.parts.map((_, i) => ({ voltage: series(i, VOLTAGE), current: series(i, CURRENT) }));
}

// Parts that make a circuit change in time; a circuit without them is solved once.
const dynamic = (part) => ['capacitor', 'inductor', 'acSource'].includes(part.kind);

// The largest deviation, as a fraction of the peak, of every waveform the engine recorded.
function compare(circuit, engineTraces, spice) {
  const worst = { fraction: 0, what: 'nothing' };
  const end = circuit.duration;
  engineTraces.forEach((traces, i) => {
    for (const quantity of ['voltage', 'current']) {
      const reference = spice.parts[i][quantity];
      let peak = 0;
      spice.time.forEach((t, k) => {
        if (t <= end) {
          peak = Math.max(peak, Math.abs(reference[k]));
        }
      });
      if (peak === 0) {
        continue; // a voltmeter's current: nothing flows on either side
      }
      const samples = traces[quantity].filter(([t]) => t <= end);
      assert.ok(samples.length > 0.4 * end * 1000 || circuit.parts.every((p) => !dynamic(p)), 'samples every 2 ms');
      for (const [t, value] of samples) {
        const fraction = Math.abs(value - interpolate(spice.time, reference, t)) / peak;
        if (fraction > worst.fraction) {
          Object.assign(worst, { fraction, what: `${circuit.parts[i].kind} ${i} ${quantity} at ${t.toFixed(3)} s` });
        }
      }
    }
  });
  return worst;
}

// The value of `trace` ([time, value] pairs) at `t`, linearly between samples.
function at(trace, t) {
  return interpolate(
    trace.map(([time]) => time),
    trace.map(([, value]) => value),
    t,
  );
}

const closedForms = {
  'RC charging': (traces) => {
    // τ = RC = 2 s: 1 − 1/e of the emf across the capacitor.
    const tau = 1000 * 2e-3;
    assert.ok(Math.abs(at(traces[2].voltage, tau) - 10 * (1 - Math.exp(-1))) < 1e-3 * 10);
  },
  'RL rise': (traces) => {
    // τ = L/R = 0.1 s: 1 − 1/e of the final current emf/R.
    const tau = 1 / 10;
    assert.ok(Math.abs(at(traces[3].current, tau) - 0.6 * (1 - Math.exp(-1))) < 1e-3 * 0.6);
  },
  'LC tank': (traces) => {
    // ω = 1/√(LC): the capacitor's voltage crosses zero every half period.
    const crossings = [];
    const v = traces[0].voltage;
    for (let k = 1; k < v.length; k++) {
      const [t0, v0] = v[k - 1];
      const [t1, v1] = v[k];
      if (v0 > 0 !== v1 > 0) {
        crossings.push(t0 + ((t1 - t0) * v0) / (v0 - v1));
      }
    }
    assert.ok(crossings.length >= 4, `zero crossings: ${crossings.length}`);
    const period = (2 * (crossings.at(-1) - crossings[0])) / (crossings.length - 1);
    const omega = (2 * Math.PI) / period;
    const expected = 1 / Math.sqrt(0.2 * 0.8);
    assert.ok(Math.abs(omega / expected - 1) < 1e-3, `ω = ${omega} rad/s, 1/√(LC) = ${expected} rad/s`);
  },
  'voltage divider': (traces) => {
    // V = IR on each resistor; the current is the emf over the whole resistance (to 1e-5: the
    // engine's 1e-9 S from each node to ground, beside 2 kΩ, adds about a part in a million).
    const current = 12 / (0.5 + 1000 + 2000 + 1e-6);
    for (const [i, resistance] of [
      [2, 1000],
      [3, 2000],
    ]) {
      const [, v] = traces[i].voltage.at(-1);
      const [, amps] = traces[i].current.at(-1);
      assert.ok(Math.abs(amps / current - 1) < 1e-5, `I = ${amps} A`);
      assert.ok(Math.abs(v - amps * resistance) < 1e-9, `V = ${v} V`);
    }
    assert.equal(traces[4].voltage.at(-1)[1], traces[3].voltage.at(-1)[1], 'the voltmeter reads the lower resistor');
  },
};

for (const circuit of circuits) {
  test(`${circuit.title} agrees with ngspice`, { skip: missing ?? false }, (t) => {
    const spice = runNgspice({ ...circuit, maxStep: MAX_STEP });
    const traces = engineRun(circuit);
    const worst = compare(circuit, traces, spice);
    t.diagnostic(`${circuit.title}: largest deviation ${worst.fraction.toExponential(2)} of the peak (${worst.what})`);
    assert.ok(worst.fraction <= TOLERANCE, `${circuit.title}: ${worst.fraction} of the peak at ${worst.what}`);
    closedForms[circuit.title]?.(traces);
  });
}
