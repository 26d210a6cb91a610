// Where the world is on the canvas: a centre in metres and a scale in pixels per metre, moved
// by the mouse wheel, by dragging, and by one or two fingers.

export class Camera {
  constructor(canvas) {
    this.canvas = canvas;
    this.scale = 80;
    this.center = { x: 0, y: 2 };
    this.pointers = new Map();
    this.onchange = null;
    this.onclick = null;
    this.listen();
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

  // Zooms by `factor` keeping the world point under (px, py) where it is.
  zoomAt(px, py, factor) {
    const before = this.toWorld(px, py);
    this.scale = Math.min(Math.max(this.scale * factor, 0.5), 20000);
    const after = this.toWorld(px, py);
    this.center.x += before.x - after.x;
    this.center.y += before.y - after.y;
  }

  /// Fits a box of world coordinates with a margin.
  fit(box) {
    const { width, height } = this.size();
    const w = Math.max(box.x1 - box.x0, 0.5);
    const h = Math.max(box.y1 - box.y0, 0.5);
    this.scale = Math.min(width / (w * 1.3), height / (h * 1.3), 600);
    this.center = { x: (box.x0 + box.x1) / 2, y: (box.y0 + box.y1) / 2 };
  }

  local(e) {
    const rect = this.canvas.getBoundingClientRect();
    return [e.clientX - rect.left, e.clientY - rect.top];
  }

  listen() {
    const c = this.canvas;
    c.addEventListener('wheel', (e) => {
      e.preventDefault();
      const [px, py] = this.local(e);
      this.zoomAt(px, py, Math.exp(-e.deltaY * (e.deltaMode === 1 ? 0.05 : 0.0015)));
      this.onchange?.();
    }, { passive: false });
    c.addEventListener('pointerdown', (e) => {
      c.setPointerCapture(e.pointerId);
      const [px, py] = this.local(e);
      this.pointers.set(e.pointerId, { px, py, startX: px, startY: py });
    });
    c.addEventListener('pointermove', (e) => {
      const p = this.pointers.get(e.pointerId);
      if (!p) return;
      const [px, py] = this.local(e);
      if (this.pointers.size === 1) {
        this.center.x -= (px - p.px) / this.scale;
        this.center.y += (py - p.py) / this.scale;
      } else if (this.pointers.size === 2) {
        // Pinch: the distance between the fingers sets the zoom, their midpoint the pan.
        const other = [...this.pointers.entries()].find(([id]) => id !== e.pointerId)[1];
        const before = Math.hypot(p.px - other.px, p.py - other.py);
        const after = Math.hypot(px - other.px, py - other.py);
        const mx = (px + other.px) / 2;
        const my = (py + other.py) / 2;
        this.center.x -= (px - p.px) / 2 / this.scale;
        this.center.y += (py - p.py) / 2 / this.scale;
        if (before > 1 && after > 1) this.zoomAt(mx, my, after / before);
      }
      p.px = px;
      p.py = py;
      this.onchange?.();
    });
    const end = (e) => {
      const p = this.pointers.get(e.pointerId);
      if (!p) return;
      this.pointers.delete(e.pointerId);
      // A press that hardly moved is a click, not a drag.
      if (e.type === 'pointerup' && this.pointers.size === 0 && Math.hypot(p.px - p.startX, p.py - p.startY) < 5) {
        this.onclick?.(this.toWorld(p.px, p.py));
      }
    };
    c.addEventListener('pointerup', end);
    c.addEventListener('pointercancel', end);
  }
}
