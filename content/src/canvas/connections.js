// The drawn forms of the connections, in screen pixels: springs as coils that stretch, ropes
// that sag when slack, rods, pulleys over their wheels, pins, slots straight and curved,
// gears and belts, motors, dampers, actuators and welds. Each takes the connection's two
// anchors of the shown frame; slots and pulleys also use where things stood at the start.

import { arrow, coil, gearWheel } from './shapes.js';

const ink = '#37474f';
const ropeColor = '#795548';
const metal = '#90a4ae';

/// The world pose of body `i` in a frame: x, y, angle in `out`.
function poseOf(state, i, out) {
  const body = state.body(i);
  out[0] = body.x;
  out[1] = body.y;
  out[2] = body.angle;
  return Number.isFinite(out[0]) && Number.isFinite(out[1]);
}

const holder = [0, 0, 0];

// Where a point that started at world (x, y) on body `i` is now: it moves and turns with the
// body. Without the body's start pose it stays put.
function carried(prep, state, i, x, y) {
  const start = prep.startPoses[i];
  if (!start || i === undefined || !poseOf(state, i, holder)) return [x, y, 0];
  const da = (holder[2] || 0) - start[2];
  const c0 = Math.cos(-start[2]);
  const s0 = Math.sin(-start[2]);
  const lx = (x - start[0]) * c0 - (y - start[1]) * s0;
  const ly = (x - start[0]) * s0 + (y - start[1]) * c0;
  const c = Math.cos(holder[2] || 0);
  const s = Math.sin(holder[2] || 0);
  return [holder[0] + lx * c - ly * s, holder[1] + lx * s + ly * c, da];
}

function pin(g, x, y, fill = '#fff', r = 4.5) {
  g.fillStyle = fill;
  g.beginPath();
  g.arc(x, y, r, 0, Math.PI * 2);
  g.fill();
  g.stroke();
}

function line(g, x1, y1, x2, y2) {
  g.beginPath();
  g.moveTo(x1, y1);
  g.lineTo(x2, y2);
  g.stroke();
}

/// Draws connection `k` of the description between its anchors (ax, ay) and (bx, by), in world
/// metres; `view` is { cam, prep, state, d }.
export function drawConnection(g, view, joint, k, ax, ay, bx, by) {
  if (!(Number.isFinite(ax) && Number.isFinite(ay) && Number.isFinite(bx) && Number.isFinite(by))) return;
  const { cam, prep } = view;
  const x1 = cam.sx(ax);
  const y1 = cam.sy(ay);
  const x2 = cam.sx(bx);
  const y2 = cam.sy(by);
  const color = prep.jointColors[k];
  g.strokeStyle = color ?? ink;
  g.lineWidth = 1.8;
  g.lineCap = 'round';
  g.lineJoin = 'round';
  const span = Math.hypot(x2 - x1, y2 - y1);
  const rest = (joint.length > 0 ? joint.length : Math.hypot(bx - ax, by - ay)) * cam.scale;
  switch (joint.type) {
    case 'spring':
    case 'separator': {
      // The number of turns belongs to the spring: they spread out as it stretches.
      const turns = Math.min(18, Math.max(6, Math.round((joint.length || 1) * 10)));
      const width = Math.min(10, Math.max(4, 0.07 * cam.scale));
      g.strokeStyle = color ?? (joint.type === 'separator' ? '#00838f' : '#1565c0');
      coil(g, x1, y1, x2, y2, { turns, width });
      if (joint.type === 'separator' && span > 1) {
        // A buffer spring ends in plates: it only pushes.
        const ux = (x2 - x1) / span;
        const uy = (y2 - y1) / span;
        g.lineWidth = 3;
        for (const [px, py] of [
          [x1, y1],
          [x2, y2],
        ]) {
          line(g, px - uy * width * 1.4, py + ux * width * 1.4, px + uy * width * 1.4, py - ux * width * 1.4);
        }
      }
      break;
    }
    case 'torsionSpring': {
      g.strokeStyle = color ?? '#1565c0';
      g.beginPath();
      for (let i = 0; i <= 48; i++) {
        const a = (i / 48) * Math.PI * 5;
        const r = 3 + i * 0.28;
        const px = x1 + r * Math.cos(a);
        const py = y1 - r * Math.sin(a);
        i ? g.lineTo(px, py) : g.moveTo(px, py);
      }
      g.stroke();
      pin(g, x1, y1);
      break;
    }
    case 'rope':
      rope(g, x1, y1, x2, y2, rest, color);
      break;
    case 'distance':
      g.lineWidth = 5;
      g.strokeStyle = color ?? '#546e7a';
      line(g, x1, y1, x2, y2);
      g.lineWidth = 1.5;
      g.strokeStyle = ink;
      pin(g, x1, y1);
      pin(g, x2, y2);
      break;
    case 'pulley':
      pulley(g, view, joint, k, ax, ay, bx, by, color);
      break;
    case 'gear':
      gears(g, view, joint, color);
      break;
    case 'slot':
    case 'prismatic':
    case 'actuator': {
      const along = slot(g, view, joint, color, ax, ay);
      if (joint.type === 'slot') {
        pin(g, x1, y1, '#ffffff', 5);
      } else {
        // A keyed slider cannot turn: a square block along its groove, not a round pin.
        g.save();
        g.translate(x1, y1);
        g.rotate(-along);
        g.fillStyle = '#cfd8dc';
        g.fillRect(-7, -6, 14, 12);
        g.strokeRect(-7, -6, 14, 12);
        g.restore();
      }
      if (joint.type === 'actuator') motorMark(g, joint, x1, y1);
      break;
    }
    case 'damper':
      damper(g, x1, y1, x2, y2, span, rest, color);
      break;
    case 'lengthActuator': {
      if (span < 2) break;
      const ux = (x2 - x1) / span;
      const uy = (y2 - y1) / span;
      // The housing keeps its start length; the rod comes out of it as the actuator grows.
      const housing = Math.min(rest * 0.55, span - 4);
      g.strokeStyle = color ?? '#607d8b';
      g.lineCap = 'butt';
      g.lineWidth = 10;
      line(g, x1, y1, x1 + ux * housing, y1 + uy * housing);
      g.lineWidth = 4;
      g.strokeStyle = '#90a4ae';
      line(g, x1 + ux * Math.max(housing - 6, 0), y1 + uy * Math.max(housing - 6, 0), x2, y2);
      g.lineWidth = 1.5;
      g.strokeStyle = ink;
      pin(g, x1, y1);
      pin(g, x2, y2);
      break;
    }
    case 'motor':
      pin(g, x1, y1, '#e53935', 6);
      motorMark(g, joint, x1, y1);
      break;
    case 'weld':
      g.fillStyle = color ?? ink;
      g.beginPath();
      g.moveTo(x1, y1 - 6);
      g.lineTo(x1 + 6, y1);
      g.lineTo(x1, y1 + 6);
      g.lineTo(x1 - 6, y1);
      g.closePath();
      g.fill();
      break;
    default:
      // Pins (revolute), and any kind without a form of its own.
      pin(g, x1, y1, '#ffffff', 5);
      g.fillStyle = ink;
      g.beginPath();
      g.arc(x1, y1, 1.6, 0, Math.PI * 2);
      g.fill();
      if (span > 6) {
        g.setLineDash([4, 3]);
        line(g, x1, y1, x2, y2);
        g.setLineDash([]);
      }
  }
}

// Taut, a rope is straight; slack, it hangs in a curve whose sag takes up the rope to spare
// (a parabola of chord d and sag h is about d + 8h²/3d long).
function rope(g, x1, y1, x2, y2, rest, color) {
  const chord = Math.hypot(x2 - x1, y2 - y1);
  g.strokeStyle = color ?? ropeColor;
  g.lineWidth = 2.2;
  const spare = rest - chord;
  if (spare <= Math.max(1, rest * 0.004)) {
    line(g, x1, y1, x2, y2);
    return;
  }
  const sag = Math.min(Math.sqrt((3 * Math.max(chord, 1) * spare) / 8), rest / 2);
  // The rope hangs away from its chord on the lower side; a rope hanging straight down bows
  // to one side, or it would seem taut.
  let nx = 0;
  let ny = 1;
  if (chord > 1) {
    nx = -(y2 - y1) / chord;
    ny = (x2 - x1) / chord;
    if (ny < 0 || (ny === 0 && nx < 0)) {
      nx = -nx;
      ny = -ny;
    }
  }
  g.beginPath();
  g.moveTo(x1, y1);
  // The control point twice the sag from the middle puts the curve's deepest point at the sag.
  g.quadraticCurveTo((x1 + x2) / 2 + 2 * sag * nx, (y1 + y2) / 2 + 2 * sag * ny, x2, y2);
  g.stroke();
}

// The point where a straight rope from (px, py) leaves the wheel: of the two touching points,
// the one on the left for the anchor further left, the one on the right for the other.
function tangentPoint(cx, cy, r, px, py, left) {
  const d = Math.hypot(px - cx, py - cy);
  if (d <= r * 1.0001) return [cx + (left ? -r : r), cy, left ? Math.PI : 0];
  const towards = Math.atan2(py - cy, px - cx);
  const open = Math.acos(r / d);
  const a = towards + open;
  const b = towards - open;
  const pick = Math.cos(a) < Math.cos(b) === left ? a : b;
  return [cx + r * Math.cos(pick), cy + r * Math.sin(pick), pick];
}

function pulley(g, view, joint, k, ax, ay, bx, by, color) {
  const { cam, prep } = view;
  const c = joint.pulleyCenter;
  if (!c) {
    line(g, cam.sx(ax), cam.sy(ay), cam.sx(bx), cam.sy(by));
    return;
  }
  const r = joint.pulleyRadius > 0 ? joint.pulleyRadius : 0.15;
  const aLeft = ax <= bx;
  const ta = tangentPoint(c[0], c[1], r, ax, ay, aLeft);
  const tb = tangentPoint(c[0], c[1], r, bx, by, !aLeft);
  g.strokeStyle = color ?? ropeColor;
  g.lineWidth = 2.2;
  g.beginPath();
  g.moveTo(cam.sx(ax), cam.sy(ay));
  g.lineTo(cam.sx(ta[0]), cam.sy(ta[1]));
  // Over the top of the wheel from one touching point to the other.
  let from = aLeft ? ta[2] : tb[2];
  let to = aLeft ? tb[2] : ta[2];
  while (from < to) from += Math.PI * 2;
  while (from - to > Math.PI * 2) from -= Math.PI * 2;
  const wrap = aLeft ? [from, to] : [to, from];
  const steps = 16;
  for (let i = 0; i <= steps; i++) {
    const t = wrap[0] + ((wrap[1] - wrap[0]) * i) / steps;
    g.lineTo(cam.sx(c[0] + r * Math.cos(t)), cam.sy(c[1] + r * Math.sin(t)));
  }
  g.lineTo(cam.sx(bx), cam.sy(by));
  g.stroke();
  // The wheel turns as the rope runs over it: rope let out on the left turns it anticlockwise.
  const startA = prep.pulleyStarts[k];
  const run = startA === undefined ? 0 : Math.hypot(ax - c[0], ay - c[1]) - startA;
  const turned = ((aLeft ? 1 : -1) * run) / r;
  const cx = cam.sx(c[0]);
  const cy = cam.sy(c[1]);
  const rp = Math.max(r * cam.scale, 4);
  g.strokeStyle = ink;
  g.lineWidth = 1.8;
  g.fillStyle = 'rgba(207,216,220,0.85)';
  g.beginPath();
  g.arc(cx, cy, rp, 0, Math.PI * 2);
  g.fill();
  g.stroke();
  g.beginPath();
  for (let i = 0; i < 3; i++) {
    const a = turned + (i * Math.PI * 2) / 3;
    g.moveTo(cx, cy);
    g.lineTo(cx + rp * 0.8 * Math.cos(a), cy - rp * 0.8 * Math.sin(a));
  }
  g.stroke();
  pin(g, cx, cy, '#ffffff', 3.5);
}

// A slot is a groove in its holder (the connection's body B) and moves with it. Answers the
// groove's direction at the pin (`pinX`, `pinY`, world metres), in radians anticlockwise from x.
function slot(g, view, joint, color, pinX, pinY) {
  const s = joint.slot;
  if (!s) return 0;
  const { cam, prep, state, d } = view;
  const [px, py, turned] = carried(prep, state, joint.bodyB, s.point[0], s.point[1]);
  const length = Math.hypot(s.axis[0], s.axis[1]) || 1;
  const c = Math.cos(turned);
  const sn = Math.sin(turned);
  const ux = (s.axis[0] / length) * c - (s.axis[1] / length) * sn;
  const uy = (s.axis[0] / length) * sn + (s.axis[1] / length) * c;
  g.save();
  g.lineCap = 'round';
  const groove = () => {
    g.strokeStyle = color ?? 'rgba(96,125,139,0.45)';
    g.lineWidth = 11;
    g.stroke();
    g.strokeStyle = 'rgba(38,50,56,0.8)';
    g.lineWidth = 1.2;
    g.stroke();
  };
  let direction = Math.atan2(uy, ux);
  g.beginPath();
  if (Math.abs(s.radius) > 0.0001) {
    // The arc's centre lies to the left of the axis for a positive radius.
    const r = s.radius;
    const cx = px - r * uy;
    const cy = py + r * ux;
    direction = Math.atan2(pinY - cy, pinX - cx) + Math.PI / 2;
    const start = Math.atan2(py - cy, px - cx);
    let a0 = 0;
    let a1 = Math.PI * 2;
    if (joint.enableLimit) {
      const lo = (joint.lowerLimit ?? 0) / r;
      const hi = (joint.upperLimit ?? 0) / r;
      a0 = start + Math.min(lo, hi);
      a1 = start + Math.max(lo, hi);
    }
    g.arc(cam.sx(cx), cam.sy(cy), Math.abs(r) * cam.scale, -a1, -a0);
  } else {
    let lo = -1.5;
    let hi = 1.5;
    if (joint.enableLimit) {
      lo = Math.min(joint.lowerLimit ?? 0, joint.upperLimit ?? 0);
      hi = Math.max(joint.lowerLimit ?? 0, joint.upperLimit ?? 0);
    } else {
      // Without limits the groove runs from edge to edge of its holder.
      const across = acrossHolder(prep, d, joint.bodyB, s.point, s.axis);
      if (across) [lo, hi] = across;
    }
    g.moveTo(cam.sx(px + ux * lo), cam.sy(py + uy * lo));
    g.lineTo(cam.sx(px + ux * hi), cam.sy(py + uy * hi));
  }
  groove();
  g.restore();
  g.strokeStyle = ink;
  g.lineWidth = 1.6;
  return direction;
}

// Where a line through `point` along `axis` (at the start) enters and leaves the box of its
// holder, as distances along the axis; null for a holder too small to carry a groove.
function acrossHolder(prep, d, i, point, axis) {
  const box = prep.boxes[i];
  const start = prep.startPoses[i];
  if (!box || !start || d.bodies[i]?.pivot || Math.hypot(box[2] - box[0], box[3] - box[1]) < 0.3) return null;
  const c = Math.cos(-start[2]);
  const s = Math.sin(-start[2]);
  const length = Math.hypot(axis[0], axis[1]) || 1;
  const px = (point[0] - start[0]) * c - (point[1] - start[1]) * s;
  const py = (point[0] - start[0]) * s + (point[1] - start[1]) * c;
  const ux = (axis[0] * c - axis[1] * s) / length;
  const uy = (axis[0] * s + axis[1] * c) / length;
  let lo = -Infinity;
  let hi = Infinity;
  for (const [p, u, min, max] of [
    [px, ux, box[0], box[2]],
    [py, uy, box[1], box[3]],
  ]) {
    if (Math.abs(u) < 1e-9) {
      if (p < min || p > max) return null;
      continue;
    }
    const t0 = (min - p) / u;
    const t1 = (max - p) / u;
    lo = Math.max(lo, Math.min(t0, t1));
    hi = Math.min(hi, Math.max(t0, t1));
  }
  return hi > lo ? [lo, hi] : null;
}

// A motor's turning sense (anticlockwise for a positive speed or torque), or a linear motor's
// push along its axis.
function motorMark(g, joint, x, y) {
  const torque = joint.motorMode === 'torque';
  const drive = torque ? (joint.type === 'actuator' ? joint.maxMotorForce : joint.motorTorque) : joint.motorSpeed;
  const sense = drive < 0 ? -1 : 1;
  g.strokeStyle = '#e53935';
  g.fillStyle = '#e53935';
  g.lineWidth = 2.2;
  if (joint.type === 'actuator') {
    const s = joint.slot;
    const length = Math.hypot(s?.axis?.[0] ?? 1, s?.axis?.[1] ?? 0) || 1;
    const ux = (s?.axis?.[0] ?? 1) / length;
    const uy = (s?.axis?.[1] ?? 0) / length;
    arrow(g, x + sense * ux * 10, y - sense * uy * 10, sense * ux * 26, -sense * uy * 26, '#e53935', 2.5);
    return;
  }
  const r = 14;
  const from = 0.4;
  const to = from + Math.PI * 1.4;
  g.beginPath();
  // Screen angles run clockwise: an anticlockwise sense goes to negative screen angles.
  g.arc(x, y, r, -from, -to, true);
  g.stroke();
  const end = sense > 0 ? to : from;
  const ex = x + r * Math.cos(end);
  const ey = y - r * Math.sin(end);
  // Tangent of travel at the end of the arc.
  const tx = -Math.sin(end) * sense;
  const ty = -Math.cos(end) * sense;
  g.beginPath();
  g.moveTo(ex + tx * 7, ey + ty * 7);
  g.lineTo(ex - ty * 4.5, ey + tx * 4.5);
  g.lineTo(ex + ty * 4.5, ey - tx * 4.5);
  g.closePath();
  g.fill();
}

// A dashpot: a cylinder on the A side and a piston on a rod from B, the piston sitting half
// way in at the damper's own length.
function damper(g, x1, y1, x2, y2, span, rest, color) {
  if (span < 4) return;
  const ux = (x2 - x1) / span;
  const uy = (y2 - y1) / span;
  const lead = Math.min(8, span * 0.15);
  const cylinder = Math.min(44, Math.max(rest, 20) * 0.5);
  const w = 8;
  const at = (t, side) => [x1 + ux * t - uy * side, y1 + uy * t + ux * side];
  g.strokeStyle = color ?? ink;
  g.lineWidth = 2;
  g.beginPath();
  g.moveTo(x1, y1);
  g.lineTo(...at(lead, 0));
  g.moveTo(...at(lead + cylinder, w));
  g.lineTo(...at(lead, w));
  g.lineTo(...at(lead, -w));
  g.lineTo(...at(lead + cylinder, -w));
  g.stroke();
  const piston = Math.min(Math.max(span - (rest - lead - cylinder / 2), lead + 3), lead + cylinder - 2);
  g.lineWidth = 3;
  g.beginPath();
  g.moveTo(...at(piston, w - 2));
  g.lineTo(...at(piston, -(w - 2)));
  g.stroke();
  g.lineWidth = 2;
  g.beginPath();
  g.moveTo(...at(piston, 0));
  g.lineTo(x2, y2);
  g.stroke();
}

// Gears: a toothed wheel on each coupled connection, turning with its body; a belt joins two
// wheels by their outer tangents.
function gears(g, view, joint, color) {
  const { cam, state, d } = view;
  const radii = joint.gearRadii ?? [0.2, 0.2];
  const wheels = [];
  (joint.gearJoints ?? []).forEach((member, i) => {
    const m = d.joints[member];
    if (!m || !['revolute', 'motor'].includes(m.type)) return;
    // The wheel turns about the connection's anchor, with the body it is fixed to.
    const { ax: x, ay: y } = state.joint(member);
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    const turned = state.body(m.bodyA).angle;
    wheels.push({ x, y, r: radii[i] ?? 0.2, turned: Number.isFinite(turned) ? turned : 0 });
  });
  g.fillStyle = 'rgba(176,190,197,0.55)';
  g.strokeStyle = color ?? '#455a64';
  g.lineWidth = 1.5;
  if (joint.belt && wheels.length === 2) {
    const [p, q] = wheels;
    const dist = Math.hypot(q.x - p.x, q.y - p.y);
    if (dist > Math.abs(p.r - q.r)) {
      const base = Math.atan2(q.y - p.y, q.x - p.x);
      const open = Math.acos((p.r - q.r) / dist);
      g.lineWidth = 3;
      g.beginPath();
      for (const a of [base + open, base - open]) {
        g.moveTo(cam.sx(p.x + p.r * Math.cos(a)), cam.sy(p.y + p.r * Math.sin(a)));
        g.lineTo(cam.sx(q.x + q.r * Math.cos(a)), cam.sy(q.y + q.r * Math.sin(a)));
      }
      g.stroke();
      g.lineWidth = 1.5;
    }
  }
  for (const w of wheels) {
    const r = Math.max(w.r * cam.scale, 6);
    if (joint.belt) {
      g.beginPath();
      g.arc(cam.sx(w.x), cam.sy(w.y), r, 0, Math.PI * 2);
      g.fill();
      g.stroke();
      g.beginPath();
      g.moveTo(cam.sx(w.x), cam.sy(w.y));
      g.lineTo(cam.sx(w.x) + r * Math.cos(w.turned), cam.sy(w.y) - r * Math.sin(w.turned));
      g.stroke();
    } else {
      gearWheel(g, cam.sx(w.x), cam.sy(w.y), r, w.turned);
    }
  }
}
