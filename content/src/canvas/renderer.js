// Draws the laboratory: grid and axes, trails, bodies, connections, arrows, labels and the
// problems of the start state, from the scene description and one frame of state.

import { formatNumber, niceStep, tickText } from '../ui/numbers.js';
import { arrow, bodyContains, coil, gearWheel, hatch, pieceBox, rgba, tracePiece } from './shapes.js';

// Arrow lengths: a velocity of 1 m/s is drawn `velocityScale` metres long, and a force of 1 N
// or an acceleration of 1 m/s² one tenth of a metre times the scene's force scale, so that a
// kilogram's weight reaches about its own size.
const forceMetresPerNewton = 0.1;
const accelerationMetresPerUnit = 0.1;

const colors = {
  velocity: '#2e7d32',
  acceleration: '#ef6c00',
  force: '#c62828',
  net: '#6a1b9a',
  object: '#ad1457',
  issue: '#d32f2f',
  selected: '#ffb300',
};

/// The body's pose in a state array: [x, y, angle, vx, vy, ω].
export const pose = (state, i) => Array.from(state.subarray(6 + 6 * i, 12 + 6 * i));

export class SceneRenderer {
  constructor(canvas, camera) {
    this.canvas = canvas;
    this.camera = camera;
    this.g = canvas.getContext('2d');
  }

  /// Opens the view where the scene says, or fitted around its moving bodies.
  frameScene(description, state) {
    const cam = this.camera;
    if (description.center) {
      cam.center = { x: description.center[0], y: description.center[1] };
      cam.scale = 80 * (description.zoom || 1);
      return;
    }
    const bodies = description.bodies ?? [];
    const moving = bodies.some((b) => !b.fixed);
    let box = null;
    bodies.forEach((body, i) => {
      if (moving && body.fixed) return;
      const [x, y] = pose(state, i);
      if (!Number.isFinite(x) || !Number.isFinite(y)) return;
      const [bx0, by0, bx1, by1] = pieceBox(body);
      // A long floor should not shrink everything else to dots.
      const r = Math.min(Math.max(Math.hypot(bx0, by0), Math.hypot(bx1, by1)), 12);
      box = box
        ? { x0: Math.min(box.x0, x - r), x1: Math.max(box.x1, x + r), y0: Math.min(box.y0, y - r), y1: Math.max(box.y1, y + r) }
        : { x0: x - r, x1: x + r, y0: y - r, y1: y + r };
    });
    if (!box) {
      cam.center = { x: 0, y: 2 };
      cam.scale = 80;
      return;
    }
    // What the bodies will move through is not known yet: keep the ground (y = 0) in view when
    // it is near, and at least 4 m of height.
    if (box.y0 > 0 && box.y0 < 6) box.y0 = -0.5;
    if (box.y1 - box.y0 < 4) box.y1 = box.y0 + 4;
    cam.fit(box);
  }

  /// The index of the topmost body under a world point, or -1.
  bodyAt(description, state, point) {
    const bodies = description?.bodies ?? [];
    for (let i = bodies.length - 1; i >= 0; i--) {
      const p = pose(state, i);
      if (Number.isFinite(p[0]) && bodyContains(bodies[i], p, point)) return i;
    }
    return -1;
  }

  resize() {
    const { width, height } = this.camera.size();
    const ratio = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(width * ratio));
    const hgt = Math.max(1, Math.round(height * ratio));
    if (this.canvas.width !== w || this.canvas.height !== hgt) {
      this.canvas.width = w;
      this.canvas.height = hgt;
    }
    return { width, height, ratio };
  }

  /// Draws one frame. `frame`: { description, state, arrows, paths, labels, forceObjects,
  /// issues, selected }.
  draw(frame) {
    const { width, height, ratio } = this.resize();
    const g = this.g;
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    const d = frame.description;
    const view = d?.view ?? {};
    g.fillStyle = '#f4f6f8';
    g.fillRect(0, 0, width, height);
    if (view.grid !== false) this.drawGrid(g, width, height, view);
    if (view.worldAxes !== false) this.drawAxes(g, width, height, view);
    if (view.axes) this.drawMeasuringAxes(g, view.axes);
    if (!d || !frame.state) {
      if (view.worldAxes !== false) this.drawAxisLabels(g, width, height);
      return;
    }
    const state = frame.state;
    this.drawPaths(g, d, frame.paths);
    const bodies = d.bodies ?? [];
    // Fixed bodies first: what moves is drawn over floors and walls.
    const order = bodies.map((b, i) => i).sort((a, b) => Number(!bodies[a].fixed) - Number(!bodies[b].fixed));
    for (const i of order) this.drawBody(g, d, i, pose(state, i), frame.selected === i);
    const first = 6 + 6 * bodies.length;
    (d.joints ?? []).forEach((joint, k) => this.drawJoint(g, d, joint, state.subarray(first + 4 * k, first + 4 * k + 4), state));
    this.drawPoints(g, d, state);
    this.drawArrows(g, d, state, frame.arrows);
    this.drawForceObjects(g, view, frame.forceObjects);
    this.drawLabels(g, d, frame.labels);
    this.drawIssues(g, d, state, frame.issues);
    if (view.worldAxes !== false) this.drawAxisLabels(g, width, height);
  }

  drawGrid(g, width, height, view) {
    const cam = this.camera;
    const step = niceStep(Math.max(view.gridSize || 1, 40 / cam.scale));
    const a = cam.toWorld(0, height);
    const b = cam.toWorld(width, 0);
    g.lineWidth = 1;
    g.strokeStyle = '#dde2e8';
    g.beginPath();
    for (let x = Math.ceil(a.x / step) * step; x <= b.x; x += step) {
      const px = Math.round(cam.toScreen(x, 0)[0]) + 0.5;
      g.moveTo(px, 0);
      g.lineTo(px, height);
    }
    for (let y = Math.ceil(a.y / step) * step; y <= b.y; y += step) {
      const py = Math.round(cam.toScreen(0, y)[1]) + 0.5;
      g.moveTo(0, py);
      g.lineTo(width, py);
    }
    g.stroke();
    this.gridStep = step;
  }

  drawAxes(g, width, height) {
    const [ox, oy] = this.camera.toScreen(0, 0);
    g.strokeStyle = '#8a939e';
    g.lineWidth = 1.2;
    g.beginPath();
    g.moveTo(0, oy);
    g.lineTo(width, oy);
    g.moveTo(ox, 0);
    g.lineTo(ox, height);
    g.stroke();
  }

  // Tick labels go over the bodies so that a floor never hides them; they stay on screen when
  // the axis itself has scrolled away.
  drawAxisLabels(g, width, height) {
    const cam = this.camera;
    const step = this.gridStep ?? niceStep(60 / cam.scale);
    const [ox, oy] = cam.toScreen(0, 0);
    const lx = Math.min(Math.max(ox + 4, 4), width - 44);
    const ly = Math.min(Math.max(oy + 14, 14), height - 4);
    g.fillStyle = '#5b6570';
    g.font = '12px "DejaVu Sans", sans-serif';
    const a = cam.toWorld(0, height);
    const b = cam.toWorld(width, 0);
    const labelStep = step * Math.max(1, Math.ceil(50 / (step * cam.scale)));
    // A light halo keeps the digits readable over a dark floor.
    g.strokeStyle = 'rgba(255,255,255,0.85)';
    g.lineWidth = 3;
    g.lineJoin = 'round';
    const text = (caption, x, y) => {
      g.strokeText(caption, x, y);
      g.fillText(caption, x, y);
    };
    for (let x = Math.ceil(a.x / labelStep) * labelStep; x <= b.x; x += labelStep) {
      if (Math.abs(x) < labelStep / 2) continue;
      text(tickText(x, labelStep), cam.toScreen(x, 0)[0] + 2, ly);
    }
    for (let y = Math.ceil(a.y / labelStep) * labelStep; y <= b.y; y += labelStep) {
      if (Math.abs(y) < labelStep / 2) continue;
      text(tickText(y, labelStep), lx, cam.toScreen(0, y)[1] - 3);
    }
    text('x (m)', width - 44, Math.min(Math.max(oy - 6, 14), height - 18));
    text('y (m)', Math.min(Math.max(ox + 6, 4), width - 44) + 30, 14);
  }

  drawMeasuringAxes(g, axes) {
    const [ox, oy] = this.camera.toScreen(axes.origin[0], axes.origin[1]);
    const c = Math.cos(axes.angle || 0);
    const s = Math.sin(axes.angle || 0);
    const len = 70;
    arrow(g, ox, oy, c * len, -s * len, '#1565c0', 2);
    arrow(g, ox, oy, -s * len, -c * len, '#1565c0', 2);
    g.fillStyle = '#1565c0';
    g.font = 'bold 13px "DejaVu Sans", sans-serif';
    g.fillText("x'", ox + c * (len + 6), oy - s * (len + 6));
    g.fillText("y'", ox - s * (len + 10), oy - c * (len + 10));
  }

  // A trail fades from old to new when the scene asks for fading paths.
  drawPaths(g, d, paths) {
    if (!paths) return;
    const fade = d.view?.fadePaths !== false;
    for (const [i, points] of paths) {
      if (points.length < 2) continue;
      const color = rgba(d.bodies[i]?.fill, 'rgba(74,144,217,1)');
      const chunk = Math.max(1, Math.ceil(points.length / 24));
      g.lineWidth = 2;
      g.strokeStyle = color;
      for (let start = 0; start < points.length - 1; start += chunk) {
        g.globalAlpha = fade ? 0.1 + (0.8 * (start + chunk)) / points.length : 0.8;
        g.beginPath();
        const end = Math.min(points.length - 1, start + chunk);
        for (let k = start; k <= end; k++) {
          const [px, py] = this.camera.toScreen(points[k][0], points[k][1]);
          k === start ? g.moveTo(px, py) : g.lineTo(px, py);
        }
        g.stroke();
      }
      g.globalAlpha = 1;
    }
  }

  groundLook(d, index, body) {
    if (!body.fixed || body.pivot || body.look === 'circle') return 'plain';
    if (body.ground === 'ground' || body.ground === 'ceiling' || body.ground === 'plain') return body.ground;
    const [x0, y0, x1, y1] = pieceBox(body);
    if (x1 - x0 < 3 * (y1 - y0)) return 'plain';
    // A wide fixed slab that holds something hanging below it is a ceiling.
    const hanging = (d.joints ?? []).some((j) => j.bodyA === index || j.bodyB === index);
    return hanging ? 'ceiling' : 'ground';
  }

  drawBody(g, d, index, [x, y, angle], selected) {
    const body = d.bodies[index];
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    const cam = this.camera;
    const [px, py] = cam.toScreen(x, y);
    const magnify = d.view?.bodyMagnification > 0 ? d.view.bodyMagnification : 1;
    g.save();
    g.translate(px, py);
    g.rotate(-(angle || 0));
    const s = cam.scale * (body.fixed ? 1 : magnify);
    g.scale(s, -s);
    const strokeWidth = Math.max(body.strokeWidth || 1, 1);
    g.lineWidth = (selected ? strokeWidth + 2 : strokeWidth) / s;
    g.fillStyle = rgba(body.fill, '#4a90d9');
    g.strokeStyle = selected ? colors.selected : rgba(body.stroke, '#222');
    if (body.sensor) g.setLineDash([6 / s, 4 / s]);
    for (const piece of body.pieces ?? []) {
      tracePiece(g, piece);
      if (!body.sensor) g.fill();
      g.stroke();
      if (piece.radius && !body.fixed) {
        // A radius line shows a round body turning.
        g.beginPath();
        g.moveTo(piece.offset[0], piece.offset[1]);
        g.lineTo(piece.offset[0] + piece.radius * Math.cos(piece.angle || 0), piece.offset[1] + piece.radius * Math.sin(piece.angle || 0));
        g.stroke();
      }
    }
    g.setLineDash([]);
    const look = this.groundLook(d, index, body);
    if (look === 'ground' || look === 'ceiling') {
      g.strokeStyle = rgba(body.stroke, '#222');
      hatch(g, pieceBox(body), look, 12 / s);
    }
    if (body.pivot) {
      g.fillStyle = '#fff';
      g.beginPath();
      g.arc(0, 0, 4 / s, 0, Math.PI * 2);
      g.fill();
      g.stroke();
    }
    g.restore();
  }

  drawJoint(g, d, joint, [ax, ay, bx, by], state) {
    if (![ax, ay, bx, by].every(Number.isFinite)) return;
    const cam = this.camera;
    const [x1, y1] = cam.toScreen(ax, ay);
    const [x2, y2] = cam.toScreen(bx, by);
    g.save();
    g.strokeStyle = '#37474f';
    g.fillStyle = '#eceff1';
    g.lineWidth = 1.6;
    const pin = (x, y, fill = '#fff') => {
      g.fillStyle = fill;
      g.beginPath();
      g.arc(x, y, 4.5, 0, Math.PI * 2);
      g.fill();
      g.stroke();
    };
    switch (joint.type) {
      case 'spring':
      case 'separator': {
        const len = Math.hypot(bx - ax, by - ay);
        coil(g, x1, y1, x2, y2, { turns: Math.min(16, Math.max(6, Math.round((joint.length || len) * 8))) });
        break;
      }
      case 'torsionSpring':
        g.beginPath();
        for (let k = 0; k < 40; k++) {
          const a = (k / 40) * Math.PI * 5;
          const r = 2 + k * 0.3;
          g.lineTo(x1 + r * Math.cos(a), y1 - r * Math.sin(a));
        }
        g.stroke();
        pin(x1, y1);
        break;
      case 'rope': {
        // A slack rope sags by about what it has to spare.
        const gap = Math.hypot(bx - ax, by - ay);
        const spare = Math.max(0, (joint.length || 0) - gap);
        const sag = Math.min(spare * 0.5, 3) * cam.scale;
        g.lineWidth = 2;
        g.strokeStyle = '#795548';
        g.beginPath();
        g.moveTo(x1, y1);
        g.quadraticCurveTo((x1 + x2) / 2, (y1 + y2) / 2 + sag, x2, y2);
        g.stroke();
        break;
      }
      case 'distance':
        g.lineWidth = 5;
        g.strokeStyle = '#546e7a';
        g.lineCap = 'round';
        g.beginPath();
        g.moveTo(x1, y1);
        g.lineTo(x2, y2);
        g.stroke();
        pin(x1, y1);
        pin(x2, y2);
        break;
      case 'pulley': {
        const c = joint.pulleyCenter ?? [(ax + bx) / 2, Math.max(ay, by) + 0.5];
        const [cx, cy] = cam.toScreen(c[0], c[1]);
        const r = Math.max((joint.pulleyRadius || 0.15) * cam.scale, 3);
        g.lineWidth = 2;
        g.strokeStyle = '#795548';
        g.beginPath();
        g.moveTo(x1, y1);
        g.lineTo(x1 <= x2 ? cx - r : cx + r, cy);
        g.moveTo(x2, y2);
        g.lineTo(x1 <= x2 ? cx + r : cx - r, cy);
        g.stroke();
        g.strokeStyle = '#37474f';
        g.fillStyle = '#cfd8dc';
        g.beginPath();
        g.arc(cx, cy, r, 0, Math.PI * 2);
        g.fill();
        g.stroke();
        pin(cx, cy);
        break;
      }
      case 'gear':
        this.drawGear(g, d, joint, state);
        break;
      case 'slot':
      case 'prismatic':
      case 'actuator':
        this.drawSlot(g, joint);
        if (joint.type === 'actuator') {
          g.fillStyle = '#90a4ae';
          g.fillRect((x1 + x2) / 2 - 8, (y1 + y2) / 2 - 5, 16, 10);
        }
        pin(x2, y2, '#b0bec5');
        break;
      case 'damper': {
        const mx = (x1 + x2) / 2;
        const my = (y1 + y2) / 2;
        g.beginPath();
        g.moveTo(x1, y1);
        g.lineTo(x2, y2);
        g.stroke();
        g.save();
        g.translate(mx, my);
        g.rotate(Math.atan2(y2 - y1, x2 - x1));
        g.fillStyle = '#b0bec5';
        g.fillRect(-14, -6, 28, 12);
        g.strokeRect(-14, -6, 28, 12);
        g.restore();
        break;
      }
      case 'lengthActuator':
        g.lineWidth = 4;
        g.beginPath();
        g.moveTo(x1, y1);
        g.lineTo(x2, y2);
        g.stroke();
        g.fillStyle = '#90a4ae';
        g.fillRect((x1 + x2) / 2 - 8, (y1 + y2) / 2 - 5, 16, 10);
        break;
      case 'motor':
        pin(x1, y1, '#e53935');
        g.strokeStyle = '#e53935';
        g.beginPath();
        g.arc(x1, y1, 10, 0.3, Math.PI * 1.6);
        g.stroke();
        break;
      case 'weld':
        g.fillStyle = '#37474f';
        g.fillRect(x1 - 4, y1 - 4, 8, 8);
        break;
      default:
        // Pins (revolute) and any connection kind without a form of its own.
        pin(x1, y1);
        if (Math.hypot(x2 - x1, y2 - y1) > 6) {
          g.setLineDash([4, 3]);
          g.beginPath();
          g.moveTo(x1, y1);
          g.lineTo(x2, y2);
          g.stroke();
        }
    }
    g.restore();
  }

  drawSlot(g, joint) {
    const slot = joint.slot;
    if (!slot) return;
    const cam = this.camera;
    const [sx, sy] = cam.toScreen(slot.point[0], slot.point[1]);
    g.save();
    g.strokeStyle = '#78909c';
    g.lineWidth = 7;
    g.lineCap = 'round';
    g.globalAlpha = 0.5;
    g.beginPath();
    if (slot.radius) {
      g.arc(sx, sy, Math.abs(slot.radius) * cam.scale, 0, Math.PI * 2);
    } else {
      const len = Math.hypot(slot.axis[0], slot.axis[1]) || 1;
      const reach = (joint.enableLimit && Number.isFinite(joint.upperLimit) ? Math.max(Math.abs(joint.lowerLimit ?? 0), Math.abs(joint.upperLimit)) : 4) * cam.scale;
      const ux = slot.axis[0] / len;
      const uy = -slot.axis[1] / len;
      g.moveTo(sx - ux * reach, sy - uy * reach);
      g.lineTo(sx + ux * reach, sy + uy * reach);
    }
    g.stroke();
    g.restore();
  }

  // A gear couples two connections: each wheel turns about the anchor of its connection.
  drawGear(g, d, joint, state) {
    const bodies = d.bodies.length;
    const wheels = (joint.gearJoints ?? []).map((k) => [state[6 + 6 * bodies + 4 * k], state[7 + 6 * bodies + 4 * k]]);
    const radii = joint.gearRadii ?? [0.2, 0.2];
    const turned = [joint.bodyA, joint.bodyB].map((b) => (b === undefined ? 0 : state[8 + 6 * b] || 0));
    const screen = wheels.map(([x, y]) => (Number.isFinite(x) ? this.camera.toScreen(x, y) : null));
    g.fillStyle = 'rgba(176,190,197,0.6)';
    g.strokeStyle = '#455a64';
    screen.forEach((p, i) => {
      if (p) gearWheel(g, p[0], p[1], Math.max(radii[i] * this.camera.scale, 6), turned[i]);
    });
    if (joint.belt && screen[0] && screen[1]) {
      const [r0, r1] = radii.map((r) => r * this.camera.scale);
      g.beginPath();
      g.moveTo(screen[0][0], screen[0][1] - r0);
      g.lineTo(screen[1][0], screen[1][1] - r1);
      g.moveTo(screen[0][0], screen[0][1] + r0);
      g.lineTo(screen[1][0], screen[1][1] + r1);
      g.stroke();
    }
  }

  drawPoints(g, d, state) {
    g.fillStyle = '#1565c0';
    g.font = '12px "DejaVu Sans", sans-serif';
    for (const point of d.points ?? []) {
      const [x, y, angle] = pose(state, point.body ?? -1);
      if (!Number.isFinite(x)) continue;
      const c = Math.cos(angle);
      const s = Math.sin(angle);
      const [px, py] = this.camera.toScreen(x + point.local[0] * c - point.local[1] * s, y + point.local[0] * s + point.local[1] * c);
      g.beginPath();
      g.arc(px, py, 3.5, 0, Math.PI * 2);
      g.fill();
      if (point.name) g.fillText(point.name, px + 6, py - 6);
    }
  }

  // What to draw on a body: the scene's switches, or the body's own.
  wants(d, body, name) {
    const view = d.view ?? {};
    const own = body.vectors ?? [];
    if (own.includes(name)) return true;
    return (name === 'velocity' && view.velocity) || (name === 'acceleration' && view.acceleration) || (name === 'forces' && view.forces);
  }

  vector(g, view, x, y, vx, vy, metresPer, color, caption, unit) {
    const cam = this.camera;
    const [px, py] = cam.toScreen(x, y);
    const dx = vx * metresPer * cam.scale;
    const dy = -vy * metresPer * cam.scale;
    if (view.components && Math.abs(dx) > 3 && Math.abs(dy) > 3) {
      g.save();
      g.setLineDash([4, 3]);
      arrow(g, px, py, dx, 0, color, 1.2);
      arrow(g, px, py, 0, dy, color, 1.2);
      g.restore();
    }
    arrow(g, px, py, dx, dy, color);
    if (caption && Math.hypot(dx, dy) > 4) {
      g.fillStyle = color;
      g.font = 'bold 13px "DejaVu Sans", sans-serif';
      const value = view.values ? ' = ' + formatNumber(Math.hypot(vx, vy), view, unit) : '';
      g.fillText(caption + value, px + dx + 4, py + dy - 4);
    }
  }

  drawArrows(g, d, state, arrows) {
    const view = d.view ?? {};
    const velocityScale = view.velocityScale > 0 ? view.velocityScale : 0.5;
    const forceScale = (view.forceScale > 0 ? view.forceScale : 1) * forceMetresPerNewton;
    const byBody = new Map((arrows ?? []).map((a) => [a.body, a]));
    (d.bodies ?? []).forEach((body, i) => {
      if (body.fixed) return;
      const [x, y, , vx, vy] = pose(state, i);
      if (!Number.isFinite(x)) return;
      if (this.wants(d, body, 'velocity') && Number.isFinite(vx)) {
        this.vector(g, view, x, y, vx, vy, velocityScale, colors.velocity, 'υ', 'm/s');
      }
      const a = byBody.get(i);
      if (!a) return;
      if (this.wants(d, body, 'acceleration')) {
        this.vector(g, view, x, y, a.acceleration[0], a.acceleration[1], accelerationMetresPerUnit * velocityScale * 2, colors.acceleration, 'α', 'm/s²');
      }
      if (this.wants(d, body, 'forces') || (body.vectors ?? []).includes('freeBody')) {
        for (const f of a.forces ?? []) {
          const [fx, fy] = f.point ?? [x, y];
          this.vector(g, view, fx, fy, f.x, f.y, forceScale, colors.force, f.symbol, 'N');
        }
      }
      if ((body.vectors ?? []).includes('netForce')) {
        this.vector(g, view, x, y, a.net[0], a.net[1], forceScale, colors.net, 'ΣF', 'N');
      }
    });
  }

  drawForceObjects(g, view, forces) {
    const scale = (view.forceScale > 0 ? view.forceScale : 1) * forceMetresPerNewton;
    for (const f of forces ?? []) {
      this.vector(g, view, f.point[0], f.point[1], f.force[0], f.force[1], scale, colors.object, f.name, 'N');
    }
  }

  // Labels show their live text (expressions between braces already replaced by the engine).
  drawLabels(g, d, live) {
    (d.labels ?? []).forEach((label, i) => {
      const [px, py] = this.camera.toScreen(label.position[0], label.position[1]);
      g.fillStyle = rgba(label.color, '#1b1f24');
      g.font = `${Math.max(label.fontSize || 14, 8)}px "DejaVu Sans", sans-serif`;
      g.textAlign = 'center';
      g.fillText(live?.[i] ?? label.text, px, py);
      g.textAlign = 'start';
    });
  }

  drawIssues(g, d, state, issues) {
    if (!issues?.length) return;
    g.save();
    g.strokeStyle = colors.issue;
    g.lineWidth = 2.5;
    g.setLineDash([6, 4]);
    for (const issue of issues) {
      for (const i of issue.bodies ?? []) {
        const [x, y] = pose(state, i);
        if (!Number.isFinite(x)) continue;
        const [bx0, by0, bx1, by1] = pieceBox(d.bodies[i]);
        const r = Math.min(Math.max(Math.hypot(bx1 - bx0, by1 - by0) / 2, 0.05), 3) * this.camera.scale + 6;
        const [px, py] = this.camera.toScreen(x, y);
        g.beginPath();
        g.arc(px, py, r, 0, Math.PI * 2);
        g.stroke();
      }
    }
    g.restore();
  }
}
