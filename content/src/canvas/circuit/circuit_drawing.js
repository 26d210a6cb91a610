// The circuit on the canvas, drawn as a teacher draws it on the board: every part a segment
// from its end `a` to its end `b`, with the standard symbol in its middle and straight leads to
// its ends; junction dots where three or more ends meet; dots moving along the leads with the
// current; meters showing their readings; a lit bulb or LED; a warning in words when the
// circuit is shorted. Sizes are in screen pixels so that the board reads the same at any zoom.

import { junctions } from './circuit_geometry.js';

const ink = '#1b1f24';
const faint = 'rgba(27,31,36,0.55)';
const warning = '#c62828';
const halo = 'rgba(255,179,0,0.55)';
const currentDot = '#e65100';
const font = '"DejaVu Sans", sans-serif';

/// An LED's light by its colour.
export const ledColors = { Red: '#e53935', Yellow: '#fdd835', Green: '#43a047', Blue: '#1e88e5' };

// The junctions of each list of parts, found once: the list changes only with the scene.
const junctionsOf = new WeakMap();

// A current below this (A) is drawn as none: a blocking diode's leak, a solver's rounding.
const leastCurrent = 1e-4;
// The power (W) at which a bulb glows at about two thirds of its brightest.
const bulbGlowPower = 1.5;

/// The speed (m/s along the wire) at which the current's dots move for a current of `amps`:
/// growing with the current but slower than it, so that both 10 mA and 5 A read as motion.
export function dotSpeed(amps) {
  const a = Math.abs(amps);
  if (!(a >= leastCurrent)) return 0;
  return Math.min(0.6 * Math.sqrt(a), 2.5);
}

/// The symbol's length along the part, px: about 0.6 m of the scene, readable when zoomed out,
/// never longer than most of the part.
function symbolLength(length, scale) {
  return Math.min(length * 0.7, Math.max(26, Math.min(0.6 * scale, 90)));
}

// Draws in the part's own frame: x from 0 at `a` to `length` at `b`, y across it.
function partFrame(g, ax, ay, bx, by) {
  const length = Math.hypot(bx - ax, by - ay);
  g.translate(ax, ay);
  g.rotate(Math.atan2(by - ay, bx - ax));
  return length;
}

const line = (g, x0, y0, x1, y1) => {
  g.beginPath();
  g.moveTo(x0, y0);
  g.lineTo(x1, y1);
  g.stroke();
};

// The symbols, each drawn about the centre (0, 0) of a part frame, `s` px long along x.
const symbols = {
  battery(g, s) {
    // Long thin plate (+) on the b side, short thick plate (−) on the a side.
    const gap = s * 0.12;
    g.lineWidth = 2.5;
    line(g, -s / 2, 0, -gap, 0);
    line(g, gap, 0, s / 2, 0);
    g.lineWidth = 5;
    line(g, -gap, -s * 0.18, -gap, s * 0.18);
    g.lineWidth = 2.5;
    line(g, gap, -s * 0.38, gap, s * 0.38);
    const m = s * 0.12;
    g.lineWidth = 2;
    line(g, gap + s * 0.12, -s * 0.3, gap + s * 0.12 + 2 * m, -s * 0.3);
    line(g, gap + s * 0.12 + m, -s * 0.3 - m, gap + s * 0.12 + m, -s * 0.3 + m);
  },
  resistor(g, s) {
    g.lineWidth = 2.5;
    g.fillStyle = '#ffffff';
    g.fillRect(-s / 2, -s * 0.17, s, s * 0.34);
    g.strokeRect(-s / 2, -s * 0.17, s, s * 0.34);
  },
  bulb(g, s, p) {
    const r = s * 0.32;
    const glow = p.lit;
    if (glow > 0.02) {
      const light = g.createRadialGradient(0, 0, r * 0.2, 0, 0, r * 2.4);
      light.addColorStop(0, `rgba(255,213,79,${0.95 * glow})`);
      light.addColorStop(1, 'rgba(255,213,79,0)');
      g.fillStyle = light;
      g.beginPath();
      g.arc(0, 0, r * 2.4, 0, 2 * Math.PI);
      g.fill();
    }
    g.lineWidth = 2.5;
    line(g, -s / 2, 0, -r, 0);
    line(g, r, 0, s / 2, 0);
    g.fillStyle = glow > 0.02 ? `rgba(255,236,150,${0.4 + 0.6 * glow})` : '#ffffff';
    g.beginPath();
    g.arc(0, 0, r, 0, 2 * Math.PI);
    g.fill();
    g.stroke();
    const c = r * Math.SQRT1_2;
    line(g, -c, -c, c, c);
    line(g, -c, c, c, -c);
  },
  switchPart(g, s, p) {
    const c = s * 0.4;
    g.lineWidth = 2.5;
    line(g, -s / 2, 0, -c, 0);
    line(g, c, 0, s / 2, 0);
    if (p.closed) line(g, -c, 0, c, 0);
    else line(g, -c, 0, c * Math.cos(0.5), -2 * c * Math.sin(0.5));
    g.fillStyle = '#ffffff';
    for (const x of [-c, c]) {
      g.beginPath();
      g.arc(x, 0, 4, 0, 2 * Math.PI);
      g.fill();
      g.stroke();
    }
  },
  capacitor(g, s) {
    const gap = s * 0.1;
    g.lineWidth = 2.5;
    line(g, -s / 2, 0, -gap, 0);
    line(g, gap, 0, s / 2, 0);
    g.lineWidth = 3.5;
    line(g, -gap, -s * 0.34, -gap, s * 0.34);
    line(g, gap, -s * 0.34, gap, s * 0.34);
  },
  inductor(g, s) {
    const loops = 4;
    const w = (s * 0.8) / loops;
    g.lineWidth = 2.5;
    line(g, -s / 2, 0, -s * 0.4, 0);
    line(g, s * 0.4, 0, s / 2, 0);
    g.beginPath();
    for (let k = 0; k < loops; k++) g.arc(-s * 0.4 + w * (k + 0.5), 0, w / 2, Math.PI, 0);
    g.stroke();
  },
  diode(g, s, p) {
    const h = s * 0.26;
    g.lineWidth = 2.5;
    line(g, -s / 2, 0, -h, 0);
    line(g, h, 0, s / 2, 0);
    g.beginPath();
    g.moveTo(-h, -h);
    g.lineTo(h, 0);
    g.lineTo(-h, h);
    g.closePath();
    g.fillStyle = p.light ?? '#ffffff';
    g.fill();
    g.stroke();
    line(g, h, -h, h, h);
  },
  led(g, s, p) {
    const h = s * 0.26;
    if (p.lit) {
      const light = g.createRadialGradient(0, 0, h * 0.3, 0, 0, h * 3);
      light.addColorStop(0, p.color);
      light.addColorStop(1, 'rgba(255,255,255,0)');
      g.fillStyle = light;
      g.beginPath();
      g.arc(0, 0, h * 3, 0, 2 * Math.PI);
      g.fill();
    }
    symbols.diode(g, s, { light: p.lit ? p.color : '#ffffff' });
    // Two small arrows leaving the LED: it gives light.
    g.lineWidth = 1.8;
    for (const dx of [-h * 0.3, h * 0.5]) {
      const x0 = dx;
      const y0 = -h * 1.15;
      const x1 = dx + h * 0.6;
      const y1 = -h * 1.9;
      line(g, x0, y0, x1, y1);
      line(g, x1, y1, x1 - h * 0.32, y1 + h * 0.05);
      line(g, x1, y1, x1 - h * 0.05, y1 + h * 0.32);
    }
  },
  acSource(g, s) {
    const r = circled(g, s);
    g.beginPath();
    for (let k = 0; k <= 24; k++) {
      const x = -r * 0.6 + (1.2 * r * k) / 24;
      const y = -Math.sin((2 * Math.PI * k) / 24) * r * 0.35;
      if (k === 0) g.moveTo(x, y);
      else g.lineTo(x, y);
    }
    g.stroke();
  },
  ammeter(g, s) {
    meter(g, s, 'A');
  },
  voltmeter(g, s) {
    meter(g, s, 'V');
  },
};

// The leads and white circle of a symbol drawn in a ring (a meter, an AC source); answers the
// ring's radius.
function circled(g, s) {
  const r = s * 0.3;
  g.lineWidth = 2.5;
  line(g, -s / 2, 0, -r, 0);
  line(g, r, 0, s / 2, 0);
  g.fillStyle = '#ffffff';
  g.beginPath();
  g.arc(0, 0, r, 0, 2 * Math.PI);
  g.fill();
  g.stroke();
  return r;
}

function meter(g, s, letter) {
  const r = circled(g, s);
  // The letter stays upright however the part lies.
  upright(g, () => {
    g.fillStyle = ink;
    g.font = `bold ${Math.round(r * 1.1)}px ${font}`;
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    g.fillText(letter, 0, 1);
  });
}

// Runs `draw` at the current origin with the rotation taken out, so that text reads upright.
function upright(g, draw) {
  const m = g.getTransform();
  const ratio = Math.hypot(m.a, m.b);
  g.save();
  g.setTransform(ratio, 0, 0, ratio, m.e, m.f);
  draw();
  g.restore();
}

/// Draws the circuit. `parts`: circuitParts(description); `frame`: the frame's circuit member
/// (or null before the first frame); `camera`: the canvas camera; `ratio`: device pixels per
/// CSS pixel. `options`: { selected (part index or -1), phases (per part: the distance, m, the
/// current's dots have moved), texts: { shortCircuit, overloaded }, format(value, unit) }.
export function drawCircuit(g, camera, parts, frame, ratio, options) {
  if (!parts.length) return;
  const { selected = -1, phases = [], texts = {}, format = (v, unit) => `${v.toFixed(3)} ${unit}` } = options;
  const scale = camera.scale;
  const overloaded = new Set(frame?.overloaded ?? []);
  // Dots and words are gathered while the parts are drawn and put down together afterwards:
  // a canvas is much slower at switching fonts and paths a thousand times than at one long path.
  const leads = [];
  const dots = [];
  const names = [];
  const readings = [];
  g.save();
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  g.lineCap = 'round';
  g.lineJoin = 'round';
  parts.forEach((part, i) => {
    if (!part.drawable) return;
    const ax = camera.sx(part.a[0]);
    const ay = camera.sy(part.a[1]);
    const bx = camera.sx(part.b[0]);
    const by = camera.sy(part.b[1]);
    const length = Math.hypot(bx - ax, by - ay);
    if (length < 2) return;
    const current = frame?.current?.[i] ?? 0;
    const voltage = frame?.voltage?.[i] ?? 0;
    const power = frame?.power?.[i] ?? 0;
    const s = part.kind === 'wire' ? 0 : symbolLength(length, scale);
    // Along the part and across it, in screen pixels.
    const ux = (bx - ax) / length;
    const uy = (by - ay) / length;
    if (i === selected) {
      g.strokeStyle = halo;
      g.lineWidth = 14;
      line(g, ax, ay, bx, by);
    }
    // The leads from the ends to the symbol, all drawn as one path below.
    const lead = (length - s) / 2;
    leads.push(ax, ay, ax + ux * lead, ay + uy * lead, bx - ux * lead, by - uy * lead, bx, by);
    if (s > 0) {
      g.save();
      partFrame(g, ax, ay, bx, by);
      g.strokeStyle = ink;
      g.lineWidth = 2.5;
      g.translate(length / 2, 0);
      const looks = {
        lit: part.kind === 'bulb' ? 1 - Math.exp(-power / bulbGlowPower) : current > leastCurrent,
        closed: part.closed !== false,
        color: ledColors[part.color] ?? ledColors.Red,
      };
      if (symbols[part.kind]) symbols[part.kind](g, s, looks);
      else line(g, -s / 2, 0, s / 2, 0);
      if (part.kind === 'led' && overloaded.has(i)) {
        g.strokeStyle = warning;
        g.lineWidth = 3;
        g.beginPath();
        g.arc(0, 0, s * 0.55, 0, 2 * Math.PI);
        g.stroke();
        readings.push({
          x: (ax + bx) / 2 + s * 0.5,
          y: (ay + by) / 2 - s * 0.6,
          text: '!',
          align: 'center',
          color: warning,
        });
      }
      // The part's name and, for a meter, its reading, beside the symbol: under a part that
      // lies level, to the right of a standing one.
      const level = Math.abs(ux) >= Math.abs(uy);
      const gap = s * 0.42 + 4;
      const x = (ax + bx) / 2 + (level ? 0 : gap);
      const y = (ay + by) / 2 + (level ? gap : -9);
      const align = level ? 'center' : 'left';
      const reading =
        part.kind === 'ammeter'
          ? format(Math.abs(current), 'A')
          : part.kind === 'voltmeter'
            ? format(Math.abs(voltage), 'V')
            : '';
      if (reading) readings.push({ x, y, text: reading, align, box: true });
      else if (part.name) names.push({ x, y, text: part.name, align });
      g.restore();
    }
    // The current's dots, on the leads (all along a wire), moving from a to b for a positive
    // current.
    if (dotSpeed(current) > 0) {
      const spacing = Math.max(0.25 * scale, 14);
      const shift = ((((phases[i] ?? 0) * scale) % spacing) + spacing) % spacing;
      for (let x = shift; x <= length; x += spacing) {
        if (s > 0 && x > (length - s) / 2 - 3 && x < (length + s) / 2 + 3) continue;
        dots.push(ax + ux * x, ay + uy * x);
      }
    }
  });
  g.strokeStyle = ink;
  g.lineWidth = 2.5;
  g.beginPath();
  for (let k = 0; k < leads.length; k += 4) {
    g.moveTo(leads[k], leads[k + 1]);
    g.lineTo(leads[k + 2], leads[k + 3]);
  }
  g.stroke();
  g.fillStyle = currentDot;
  g.beginPath();
  for (let k = 0; k < dots.length; k += 2) {
    g.moveTo(dots[k] + 3.5, dots[k + 1]);
    g.arc(dots[k], dots[k + 1], 3.5, 0, 2 * Math.PI);
  }
  g.fill();
  if (!junctionsOf.has(parts)) junctionsOf.set(parts, junctions(parts));
  g.fillStyle = ink;
  g.beginPath();
  for (const [x, y] of junctionsOf.get(parts)) {
    g.moveTo(camera.sx(x) + 5, camera.sy(y));
    g.arc(camera.sx(x), camera.sy(y), 5, 0, 2 * Math.PI);
  }
  g.fill();
  g.textBaseline = 'top';
  g.font = `13px ${font}`;
  g.fillStyle = faint;
  for (const name of names) {
    g.textAlign = name.align;
    g.fillText(name.text, name.x, name.y);
  }
  g.font = `bold 16px ${font}`;
  for (const reading of readings) {
    g.textAlign = reading.align;
    if (reading.box) {
      const w = g.measureText(reading.text).width + 10;
      const left = reading.align === 'left' ? reading.x - 5 : reading.x - w / 2;
      g.fillStyle = 'rgba(255,255,255,0.9)';
      g.fillRect(left, reading.y - 2, w, 21);
    }
    g.fillStyle = reading.color ?? ink;
    g.fillText(reading.text, reading.x, reading.y);
  }
  if (frame?.shortCircuit && texts.shortCircuit) banner(g, camera, texts.shortCircuit, 0);
  if (overloaded.size && texts.overloaded) banner(g, camera, texts.overloaded, frame?.shortCircuit ? 1 : 0);
  g.restore();
}

// A warning in words along the top of the canvas, in line `row`.
function banner(g, camera, text, row) {
  g.font = `bold 18px ${font}`;
  g.textAlign = 'center';
  g.textBaseline = 'top';
  const w = g.measureText(text).width + 24;
  const x = camera.width / 2;
  const y = 12 + row * 34;
  g.fillStyle = 'rgba(255,235,238,0.95)';
  g.fillRect(x - w / 2, y, w, 28);
  g.strokeStyle = warning;
  g.lineWidth = 2;
  g.strokeRect(x - w / 2, y, w, 28);
  g.fillStyle = warning;
  g.fillText(text, x, y + 5);
}
