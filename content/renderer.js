// Draws the laboratory canvas: grid and axes, every body's pieces at its present pose, and the
// connections between their anchors, from the scene description and the engine's state array.

const rgba = (c, fallback = 'rgba(0,0,0,1)') =>
  Array.isArray(c) && c.length === 4
    ? `rgba(${Math.round(c[0] * 255)},${Math.round(c[1] * 255)},${Math.round(c[2] * 255)},${c[3]})`
    : fallback;

// A sensible step for grid labels: 1, 2 or 5 times a power of ten, about `target` metres.
function niceStep(target) {
  const power = 10 ** Math.floor(Math.log10(target));
  for (const m of [1, 2, 5, 10]) if (m * power >= target) return m * power;
  return 10 * power;
}

export class SceneView {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext('2d');
    this.description = null;
    this.scale = 80; // px per metre
    this.center = { x: 0, y: 2 }; // metres
    this.dragging = null;
    this.listen();
  }

  // The view opens where the scene says, or fitted around its bodies.
  setScene(description, state) {
    this.description = description;
    if (description.center) {
      this.center = { x: description.center[0], y: description.center[1] };
      this.scale = 80 * (description.zoom || 1);
      return;
    }
    const box = this.bounds(state);
    if (!box) {
      this.center = { x: 0, y: 2 };
      this.scale = 80;
      return;
    }
    const { width, height } = this.size();
    // Room around the bodies: what they will move through is not known yet, so at least 4 m
    // of height, and the ground (y = 0) in view when it is near.
    const y0 = box.y0 > 0 && box.y0 < 6 ? -0.5 : box.y0;
    const w = Math.max(box.x1 - box.x0, 1);
    const h = Math.max(box.y1 - y0, 4);
    this.scale = Math.min(width / (w * 1.4), height / (h * 1.4), 400);
    this.center = { x: (box.x0 + box.x1) / 2, y: (y0 + Math.max(box.y1, y0 + h)) / 2 };
  }

  // The moving bodies decide the view; fixed ones (a long floor) only when nothing moves.
  bounds(state) {
    const bodies = this.description?.bodies ?? [];
    const moving = bodies.some((b) => !b.fixed);
    let box = null;
    bodies.forEach((body, i) => {
      if (moving && body.fixed) return;
      const x = state?.[6 + 6 * i];
      const y = state?.[7 + 6 * i];
      if (!Number.isFinite(x) || !Number.isFinite(y)) return;
      let r = 0.1;
      for (const p of body.pieces ?? []) {
        if (p.radius) r = Math.max(r, Math.hypot(p.offset[0], p.offset[1]) + p.radius);
        for (const v of p.points ?? []) r = Math.max(r, Math.hypot(v[0] + p.offset[0], v[1] + p.offset[1]));
      }
      // A long floor should not shrink everything else to dots.
      r = Math.min(r, 12);
      box = box
        ? { x0: Math.min(box.x0, x - r), x1: Math.max(box.x1, x + r), y0: Math.min(box.y0, y - r), y1: Math.max(box.y1, y + r) }
        : { x0: x - r, x1: x + r, y0: y - r, y1: y + r };
    });
    return box;
  }

  size() {
    const rect = this.canvas.getBoundingClientRect();
    return { width: rect.width || this.canvas.width, height: rect.height || this.canvas.height };
  }

  toScreen(x, y) {
    const { width, height } = this.size();
    return [width / 2 + (x - this.center.x) * this.scale, height / 2 - (y - this.center.y) * this.scale];
  }

  toWorld(px, py) {
    const { width, height } = this.size();
    return { x: this.center.x + (px - width / 2) / this.scale, y: this.center.y - (py - height / 2) / this.scale };
  }

  listen() {
    const c = this.canvas;
    c.addEventListener('wheel', (e) => {
      e.preventDefault();
      const rect = c.getBoundingClientRect();
      const before = this.toWorld(e.clientX - rect.left, e.clientY - rect.top);
      this.scale = Math.min(Math.max(this.scale * Math.exp(-e.deltaY * 0.0015), 2), 5000);
      const after = this.toWorld(e.clientX - rect.left, e.clientY - rect.top);
      this.center.x += before.x - after.x;
      this.center.y += before.y - after.y;
      this.onchange?.();
    }, { passive: false });
    c.addEventListener('pointerdown', (e) => {
      this.dragging = { x: e.clientX, y: e.clientY };
      c.setPointerCapture(e.pointerId);
    });
    c.addEventListener('pointermove', (e) => {
      if (!this.dragging) return;
      this.center.x -= (e.clientX - this.dragging.x) / this.scale;
      this.center.y += (e.clientY - this.dragging.y) / this.scale;
      this.dragging = { x: e.clientX, y: e.clientY };
      this.onchange?.();
    });
    c.addEventListener('pointerup', () => { this.dragging = null; });
  }

  draw(state) {
    const { width, height } = this.size();
    const ratio = window.devicePixelRatio || 1;
    if (this.canvas.width !== Math.round(width * ratio) || this.canvas.height !== Math.round(height * ratio)) {
      this.canvas.width = Math.round(width * ratio);
      this.canvas.height = Math.round(height * ratio);
    }
    const g = this.context;
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    const view = this.description?.view ?? {};
    g.fillStyle = '#f2f2f2';
    g.fillRect(0, 0, width, height);
    if (view.grid !== false) this.drawGrid(g, width, height, view);
    if (!this.description || !state) return;
    const bodies = this.description.bodies ?? [];
    bodies.forEach((body, i) => this.drawBody(g, body, state.slice(6 + 6 * i, 12 + 6 * i)));
    const first = 6 + 6 * bodies.length;
    (this.description.joints ?? []).forEach((joint, k) => this.drawJoint(g, joint, state.slice(first + 4 * k, first + 4 * k + 4)));
  }

  drawGrid(g, width, height, view) {
    const step = niceStep(Math.max(view.gridSize || 1, 60 / this.scale));
    const a = this.toWorld(0, height);
    const b = this.toWorld(width, 0);
    g.lineWidth = 1;
    g.strokeStyle = '#d9d9d9';
    g.fillStyle = '#777';
    g.font = '11px "DejaVu Sans", sans-serif';
    g.beginPath();
    for (let x = Math.ceil(a.x / step) * step; x <= b.x; x += step) {
      const [px] = this.toScreen(x, 0);
      g.moveTo(px, 0);
      g.lineTo(px, height);
    }
    for (let y = Math.ceil(a.y / step) * step; y <= b.y; y += step) {
      const [, py] = this.toScreen(0, y);
      g.moveTo(0, py);
      g.lineTo(width, py);
    }
    g.stroke();
    if (view.worldAxes !== false) {
      const [ox, oy] = this.toScreen(0, 0);
      g.strokeStyle = '#808080';
      g.beginPath();
      g.moveTo(0, oy);
      g.lineTo(width, oy);
      g.moveTo(ox, 0);
      g.lineTo(ox, height);
      g.stroke();
      const digits = step < 1 ? Math.ceil(-Math.log10(step)) : 0;
      for (let x = Math.ceil(a.x / step) * step; x <= b.x; x += step) {
        if (Math.abs(x) < step / 2) continue;
        const [px] = this.toScreen(x, 0);
        g.fillText(x.toFixed(digits), px + 2, Math.min(Math.max(oy + 12, 12), height - 2));
      }
      for (let y = Math.ceil(a.y / step) * step; y <= b.y; y += step) {
        if (Math.abs(y) < step / 2) continue;
        const [, py] = this.toScreen(0, y);
        g.fillText(y.toFixed(digits), Math.min(Math.max(ox + 3, 3), width - 30), py - 2);
      }
    }
  }

  drawBody(g, body, [x, y, angle]) {
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    const [px, py] = this.toScreen(x, y);
    g.save();
    g.translate(px, py);
    g.rotate(-(angle || 0));
    g.scale(this.scale, -this.scale);
    g.lineWidth = Math.max(body.strokeWidth || 1, 1) / this.scale;
    g.fillStyle = rgba(body.fill, '#4a90d9');
    g.strokeStyle = rgba(body.stroke);
    for (const piece of body.pieces ?? []) {
      g.save();
      g.translate(piece.offset[0], piece.offset[1]);
      g.rotate(piece.angle || 0);
      g.beginPath();
      if (piece.radius) {
        g.arc(0, 0, piece.radius, 0, Math.PI * 2);
        g.fill();
        g.stroke();
        // A radius line shows the body turning.
        g.beginPath();
        g.moveTo(0, 0);
        g.lineTo(piece.radius, 0);
        g.stroke();
      } else if (piece.points?.length) {
        piece.points.forEach(([vx, vy], i) => (i ? g.lineTo(vx, vy) : g.moveTo(vx, vy)));
        g.closePath();
        g.fill();
        g.stroke();
        if (body.fixed && (body.ground === 'ground' || body.ground === 'ceiling')) this.hatch(g, piece.points, body.ground);
      }
      g.restore();
    }
    g.restore();
  }

  // Short slanted strokes along the top edge (ground) or the bottom edge (ceiling).
  hatch(g, points, look) {
    const ys = points.map((p) => p[1]);
    const xs = points.map((p) => p[0]);
    const edge = look === 'ground' ? Math.max(...ys) : Math.min(...ys);
    const size = 12 / this.scale;
    const dir = look === 'ground' ? -1 : 1;
    g.beginPath();
    for (let x = Math.min(...xs); x < Math.max(...xs); x += size) {
      g.moveTo(x, edge);
      g.lineTo(x + size * 0.7, edge + dir * size * 0.7);
    }
    g.stroke();
  }

  drawJoint(g, joint, [ax, ay, bx, by]) {
    if (![ax, ay, bx, by].every(Number.isFinite)) return;
    const [x1, y1] = this.toScreen(ax, ay);
    const [x2, y2] = this.toScreen(bx, by);
    g.save();
    g.strokeStyle = '#333';
    g.lineWidth = 1.5;
    const type = joint.type;
    if (type === 'spring' || type === 'separator') {
      this.coil(g, x1, y1, x2, y2);
    } else if (type === 'pulley' && joint.pulleyCenter) {
      const [cx, cy] = this.toScreen(joint.pulleyCenter[0], joint.pulleyCenter[1]);
      const r = (joint.pulleyRadius || 0.15) * this.scale;
      g.beginPath();
      g.arc(cx, cy, r, 0, Math.PI * 2);
      g.stroke();
      g.beginPath();
      g.moveTo(x1, y1);
      g.lineTo(cx - r, cy);
      g.moveTo(x2, y2);
      g.lineTo(cx + r, cy);
      g.stroke();
    } else if (type === 'revolute' || type === 'motor' || type === 'weld' || type === 'torsionSpring') {
      g.fillStyle = type === 'motor' ? '#c62828' : '#fff';
      g.beginPath();
      g.arc(x1, y1, 4, 0, Math.PI * 2);
      g.fill();
      g.stroke();
    } else {
      g.lineWidth = type === 'distance' ? 3 : 1.5;
      if (type === 'damper') g.setLineDash([6, 3]);
      g.beginPath();
      g.moveTo(x1, y1);
      g.lineTo(x2, y2);
      g.stroke();
    }
    g.restore();
  }

  coil(g, x1, y1, x2, y2) {
    const length = Math.hypot(x2 - x1, y2 - y1);
    if (length < 1) return;
    const ux = (x2 - x1) / length;
    const uy = (y2 - y1) / length;
    const turns = 10;
    const amplitude = 6;
    g.beginPath();
    g.moveTo(x1, y1);
    for (let i = 1; i < turns * 2; i++) {
      const t = i / (turns * 2);
      const side = i % 2 ? amplitude : -amplitude;
      g.lineTo(x1 + ux * length * t - uy * side, y1 + uy * length * t + ux * side);
    }
    g.lineTo(x2, y2);
    g.stroke();
  }
}
