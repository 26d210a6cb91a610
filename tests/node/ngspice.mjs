// ngspice as a second solver for the circuit tests: a circuit written once as parts between named
// nodes becomes a netlist, ngspice runs it in batch mode (a separate program, never linked into
// the engine), and its waveforms come back per part in the engine's signs: a part's voltage is
// V(a) − V(b) and its current runs from a to b through it.

import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

/// Why ngspice cannot be run here, or null when it can.
export function ngspiceMissing() {
  const probe = spawnSync('ngspice', ['--version'], { encoding: 'utf8', timeout: 60_000 });
  if (probe.error) {
    return `ngspice is missing (${probe.error.code ?? probe.error.message}): scripts/setup installs it`;
  }
  return null;
}

// ngspice's name of a node: "0" is its ground, every other name is kept apart from it.
const node = (name) => (name === '0' ? '0' : `n_${name}`);

// Wires, ammeters and closed switches: 1 µΩ.
const wireResistance = 1e-6;
const wireLike = (part) => ['wire', 'ammeter'].includes(part.kind) || (part.kind === 'switchPart' && part.closed);

// The parts that carry a current, measured by a zero-volt source in series at their `a` end.
const conducting = (part) => !(part.kind === 'voltmeter' || (part.kind === 'switchPart' && !part.closed));

/// The netlist of `circuit` ({ title, parts, duration, maxStep }); each part is { kind, a, b } with
/// the document's parameter names. A diode is the engine's model: 1 Ω in series with its forward
/// voltage while V ≥ Vf, 1e-9 S otherwise, written as that piecewise current. (A switch with a
/// series source cannot hold both branches exactly: its blocking resistance either carries Vf
/// or lies across the conducting branch too, and those nanoamperes decide the potentials where
/// only blocking diodes meet, 0.06 V off in a bridge near the source's zero.)
export function netlistOf(circuit) {
  const lines = [circuit.title];
  circuit.parts.forEach((part, i) => {
    const a = node(part.a);
    const b = node(part.b);
    if (!conducting(part)) {
      return;
    }
    const m = `m${i}`;
    lines.push(`Vam${i} ${a} ${m} DC 0`);
    switch (part.kind) {
      case 'battery':
        if (part.internalResistance > 0) {
          lines.push(`Vb${i} ${b} x${i} DC ${part.emf}`, `Rb${i} x${i} ${m} ${part.internalResistance}`);
        } else {
          lines.push(`Vb${i} ${b} ${m} DC ${part.emf}`);
        }
        break;
      case 'acSource':
        lines.push(`Vs${i} ${b} ${m} SIN(0 ${part.amplitude} ${part.frequency} 0 0 0)`);
        break;
      case 'resistor':
      case 'bulb':
        lines.push(`R${i} ${m} ${b} ${part.resistance}`);
        break;
      case 'wire':
      case 'ammeter':
      case 'switchPart':
        lines.push(`R${i} ${m} ${b} ${wireResistance}`);
        break;
      case 'capacitor':
        lines.push(`C${i} ${m} ${b} ${part.capacitance} IC=${part.initialVoltage ?? 0}`);
        break;
      case 'inductor':
        lines.push(`L${i} ${m} ${b} ${part.inductance} IC=0`);
        break;
      case 'diode': {
        const v = `V(${m},${b})`;
        const vf = part.forwardVoltage;
        lines.push(`Bd${i} ${m} ${b} I = ${v} >= ${vf} ? (${v} - ${vf}) : ${v} * 1e-9`);
        break;
      }
      default:
        throw new Error(`no netlist for a ${part.kind}`);
    }
  });
  // The engine adds 1e-9 S from every node to its own ground (the first battery's a end, else the
  // first node drawn). It sets the potentials where only blocking diodes meet, so it is here too.
  const ground = (circuit.parts.find((p) => p.kind === 'battery') ?? circuit.parts[0]).a;
  const nodes = new Set(circuit.parts.flatMap((p) => [p.a, p.b]));
  [...nodes]
    .filter((name) => name !== ground)
    .forEach((name, k) => lines.push(`Rg${k} ${node(name)} ${node(ground)} 1e9`));
  const step = circuit.maxStep;
  lines.push(
    '.options method=trap reltol=1e-7 abstol=1e-13 vntol=1e-10 chgtol=1e-18 itl4=100',
    '.control',
    'set wr_singlescale',
    'set wr_vecnames',
    'option numdgt=12',
    `tran ${step} ${circuit.duration} 0 ${step} uic`,
    `wrdata out.txt ${vectorsOf(circuit).join(' ')}`,
    '.endc',
    '.end',
    '',
  );
  return lines.join('\n');
}

// The vectors ngspice writes: every node voltage but ground's, and every measured current.
function vectorsOf(circuit) {
  const names = new Set();
  for (const part of circuit.parts) {
    for (const end of [part.a, part.b]) {
      if (end !== '0') {
        names.add(`v(${node(end)})`);
      }
    }
  }
  circuit.parts.forEach((part, i) => {
    if (conducting(part)) {
      names.add(`i(vam${i})`);
    }
  });
  return [...names];
}

/// Runs `circuit` through ngspice: { time, parts: [{ voltage, current }] } (arrays over time), or
/// throws with ngspice's own output when it fails.
export function runNgspice(circuit) {
  const folder = mkdtempSync(path.join(tmpdir(), 'vortana-ngspice-'));
  try {
    const netlist = netlistOf(circuit);
    writeFileSync(path.join(folder, 'circuit.cir'), netlist);
    const run = spawnSync('ngspice', ['-b', 'circuit.cir'], { cwd: folder, encoding: 'utf8', timeout: 300_000 });
    let text;
    try {
      text = readFileSync(path.join(folder, 'out.txt'), 'utf8');
    } catch {
      throw new Error(`ngspice wrote no output for ${circuit.title}:\n${run.stdout}\n${run.stderr}\n${netlist}`);
    }
    return parseOutput(circuit, text);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The columns of wrdata's table (one time column, the vectors named in its first line), read
// back into each part's voltage and current.
function parseOutput(circuit, text) {
  const rows = text.trim().split('\n');
  const header = rows[0].trim().split(/\s+/);
  const columns = header.map(() => []);
  for (const row of rows.slice(1)) {
    const cells = row.trim().split(/\s+/).map(Number);
    cells.forEach((x, j) => columns[j].push(x));
  }
  const column = (name) => {
    const j = header.findIndex((h) => h.toLowerCase() === name.toLowerCase());
    if (j < 0) {
      throw new Error(`ngspice wrote no ${name} (columns: ${header.join(' ')})`);
    }
    return columns[j];
  };
  const time = columns[0];
  const zero = time.map(() => 0);
  const potential = (end) => (end === '0' ? zero : column(`v(${node(end)})`));
  const parts = circuit.parts.map((part, i) => {
    const current = conducting(part) ? column(`i(vam${i})`) : zero;
    if (wireLike(part)) {
      // The drop across 1 µΩ (nanovolts between node potentials of volts) is below what
      // ngspice's node voltages resolve; its element law gives it exactly.
      return { voltage: current.map((amps) => amps * wireResistance), current };
    }
    const va = potential(part.a);
    const vb = potential(part.b);
    return { voltage: va.map((v, k) => v - vb[k]), current };
  });
  return { time, parts };
}

/// `values` (over the increasing `times`) at time `t`, linearly interpolated.
export function interpolate(times, values, t) {
  let lo = 0;
  let hi = times.length - 1;
  if (t <= times[lo]) {
    return values[lo];
  }
  if (t >= times[hi]) {
    return values[hi];
  }
  while (hi - lo > 1) {
    const mid = (lo + hi) >> 1;
    if (times[mid] <= t) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  const f = (t - times[lo]) / (times[hi] - times[lo]);
  return values[lo] + f * (values[hi] - values[lo]);
}
