// Where the world is on the canvas: a centre in metres and a scale in pixels per metre, moved
// by the mouse wheel, by dragging, and by one or two fingers.

const minScale = 0.5;
const maxScale = 20000;
// A press that moves less than this many pixels is a click, not a drag.
const clickSlop = 5;

export class Camera {
  constructor(canvas) {
    this.canvas = canvas;
    this.scale = 80;
    this.center = { x: 0, y: 2 };
    this.pointers = new Map();
    // Whether the gesture under way has had two fingers down: lifting them is no click.
    this.pinched = false;
    this.width = 0;
    this.height = 0;
    this.onchange = null;
    this.onclick = null;
    // A first press the editor takes (on a body, or with a drawing tool) never pans and is no
    // click: onpress(point, event) answers true for those. A second finger makes it a pinch,
    // and onpinch() tells the editor to drop its gesture.
    this.onpress = null;
    this.onpinch = null;
    this.pending = false;
    this.listen();
  }

  /// Reads the canvas's size on the page; drawing calls it once a frame, so that the many
  /// conversions of a frame do not each ask the layout.
  measure() {
    const rect = this.canvas.getBoundingClientRect();
    this.width = rect.width || this.canvas.width;
    this.height = rect.height || this.canvas.height;
    return { width: this.width, height: this.height };
  }

  size() {
    return this.width > 0 ? { width: this.width, height: this.height } : this.measure();
  }

  // Screen coordinates one at a time, for loops that must not allocate.
  sx(x) {
    return (this.width > 0 ? this.width : this.measure().width) / 2 + (x - this.center.x) * this.scale;
  }

  sy(y) {
    return (this.width > 0 ? this.height : this.measure().height) / 2 - (y - this.center.y) * this.scale;
  }

  toScreen(x, y) {
    return [this.sx(x), this.sy(y)];
  }

  toWorld(px, py) {
    const { width, height } = this.size();
    return { x: this.center.x + (px - width / 2) / this.scale, y: this.center.y - (py - height / 2) / this.scale };
  }

  // Zooms by `factor` keeping the world point under (px, py) where it is.
  zoomAt(px, py, factor) {
    const before = this.toWorld(px, py);
    this.scale = Math.min(Math.max(this.scale * factor, minScale), maxScale);
    const after = this.toWorld(px, py);
    this.center.x += before.x - after.x;
    this.center.y += before.y - after.y;
  }

  /// The keyboard's way to move the view, for the focused canvas: "+" and "-" zoom about the
  /// centre, Shift with an arrow key pans by a tenth of the canvas. Answers whether `key` was one.
  keyMove(key, shift) {
    const { width, height } = this.size();
    if (key === '+' || key === '=') this.zoomAt(width / 2, height / 2, 1.25);
    else if (key === '-' || key === '_') this.zoomAt(width / 2, height / 2, 0.8);
    else if (shift && key.startsWith('Arrow')) {
      const step = Math.min(width, height) / 10 / this.scale;
      const [dx, dy] = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, 1], ArrowDown: [0, -1] }[key] ?? [0, 0];
      this.center.x += dx * step;
      this.center.y += dy * step;
    } else return false;
    this.onchange?.();
    return true;
  }

  /// Fits a box of world coordinates with a margin.
  fit(box) {
    const { width, height } = this.measure();
    const w = Math.max(box.x1 - box.x0, 0.5);
    const h = Math.max(box.y1 - box.y0, 0.5);
    this.scale = Math.min(width / (w * 1.3), height / (h * 1.3), 600);
    this.center = { x: (box.x0 + box.x1) / 2, y: (box.y0 + box.y1) / 2 };
  }

  local(e) {
    const rect = this.canvas.getBoundingClientRect();
    return [e.clientX - rect.left, e.clientY - rect.top];
  }

  // Pointer moves come faster than the display refreshes: the view is drawn again once a
  // refresh however many moves arrived.
  changed() {
    if (this.pending) return;
    this.pending = true;
    requestAnimationFrame(() => {
      this.pending = false;
      this.onchange?.();
    });
  }

  listen() {
    const c = this.canvas;
    c.addEventListener(
      'wheel',
      (e) => {
        e.preventDefault();
        const [px, py] = this.local(e);
        // Lines (a mouse wheel's notches on some systems) or pixels (touchpads, most mice).
        const delta = e.deltaMode === 1 ? e.deltaY * 16 : e.deltaMode === 2 ? e.deltaY * 400 : e.deltaY;
        this.zoomAt(px, py, Math.exp(-Math.max(-400, Math.min(400, delta)) * 0.0015));
        this.changed();
      },
      { passive: false },
    );
    c.addEventListener('pointerdown', (e) => {
      // Only the main mouse button drags; the others are left to the browser.
      if (e.pointerType === 'mouse' && e.button !== 0) return;
      try {
        c.setPointerCapture(e.pointerId);
      } catch {
        // A pointer the browser no longer tracks cannot be captured; the drag still works.
      }
      const [px, py] = this.local(e);
      if (this.pointers.size === 0) this.pinched = false;
      const held = this.pointers.size === 0 && Boolean(this.onpress?.(this.toWorld(px, py), e));
      this.pointers.set(e.pointerId, { px, py, startX: px, startY: py, held });
      if (this.pointers.size > 1) {
        if (!this.pinched) this.onpinch?.();
        this.pinched = true;
      }
      if (!held) c.classList.add('dragging');
    });
    c.addEventListener('pointermove', (e) => {
      const p = this.pointers.get(e.pointerId);
      if (!p) return;
      const [px, py] = this.local(e);
      if (this.pointers.size === 1 && p.held) {
        // The editor's gesture: the view stays.
      } else if (this.pointers.size === 1) {
        this.center.x -= (px - p.px) / this.scale;
        this.center.y += (py - p.py) / this.scale;
      } else {
        // Pinch: the distance between the two fingers sets the zoom, their midpoint the pan;
        // the world point under the midpoint stays under it.
        let other = null;
        for (const [id, q] of this.pointers) if (id !== e.pointerId) other = q;
        const before = Math.hypot(p.px - other.px, p.py - other.py);
        const after = Math.hypot(px - other.px, py - other.py);
        this.center.x -= (px - p.px) / 2 / this.scale;
        this.center.y += (py - p.py) / 2 / this.scale;
        if (before > 1 && after > 1) this.zoomAt((px + other.px) / 2, (py + other.py) / 2, after / before);
      }
      p.px = px;
      p.py = py;
      this.changed();
    });
    const end = (e) => {
      const p = this.pointers.get(e.pointerId);
      if (!p) return;
      this.pointers.delete(e.pointerId);
      if (this.pointers.size === 0) c.classList.remove('dragging');
      const still = Math.hypot(p.px - p.startX, p.py - p.startY) < clickSlop;
      if (e.type === 'pointerup' && this.pointers.size === 0 && !this.pinched && !p.held && still) {
        this.onclick?.(this.toWorld(p.px, p.py));
      }
    };
    c.addEventListener('pointerup', end);
    c.addEventListener('pointercancel', end);
  }
}
