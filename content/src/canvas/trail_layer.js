// The paths bodies leave, drawn into a layer of their own. Paths only grow while a run goes:
// each frame adds its new samples to the layer, and the layer is copied onto the canvas. The
// whole layer is drawn again only when the view moves, a path is cut short (a reset, a
// review), or, for fading paths, when the paths have grown enough since that their fading
// should move on. Stroking hundreds of long paths every frame would cost more than the rest of
// the frame together.

// Samples closer together than this on screen are drawn as one.
const stepPixels = 2.5;
// Fading paths are faded anew when they have grown by this part since they last were.
const refadeGrowth = 0.3;
// A fading path is drawn in this many parts, from faint (old) to strong (new).
const fadeParts = 10;
const faintest = 0.08;
const strongest = 0.9;

export class TrailLayer {
  constructor() {
    this.canvas = null;
    this.colors = null;
    this.key = '';
    this.drawn = new Map();
    this.total = 0;
    this.grown = 0;
  }

  /// Brings the layer up to date with `paths` (body index → [[x, y], …]) and copies it onto
  /// `g`, which is left with the identity transform. `colors` belong to one scene: new colours
  /// are a new scene, whose paths are drawn afresh.
  draw(g, cam, paths, colors, fade, ratio) {
    if (!paths || paths.size === 0) return;
    if (colors !== this.colors) {
      this.colors = colors;
      this.key = '';
    }
    if (!this.canvas) this.canvas = document.createElement('canvas');
    const key = [g.canvas.width, g.canvas.height, ratio, cam.scale, cam.center.x, cam.center.y, fade].join('|');
    let total = 0;
    let cut = false;
    for (const [i, points] of paths) {
      total += points.length;
      const done = this.drawn.get(i);
      if (done && points.length < done.count) cut = true;
    }
    const growth = total - this.total;
    if (
      key !== this.key ||
      cut ||
      paths.size !== this.drawn.size ||
      (fade && growth > refadeGrowth * Math.max(this.grown, 50))
    ) {
      this.redraw(cam, paths, colors, fade, ratio, key, g.canvas.width, g.canvas.height);
    } else if (growth > 0) {
      this.extend(cam, paths, colors, ratio);
    }
    this.total = total;
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.drawImage(this.canvas, 0, 0);
  }

  begin(ratio) {
    const t = this.canvas.getContext('2d');
    t.setTransform(ratio, 0, 0, ratio, 0, 0);
    t.lineWidth = 2;
    t.lineJoin = 'bevel';
    t.lineCap = 'butt';
    return t;
  }

  redraw(cam, paths, colors, fade, ratio, key, width, height) {
    const layer = this.canvas;
    if (layer.width !== width || layer.height !== height) {
      layer.width = width;
      layer.height = height;
    }
    const t = this.begin(1);
    t.clearRect(0, 0, width, height);
    t.setTransform(ratio, 0, 0, ratio, 0, 0);
    this.drawn = new Map();
    let total = 0;
    for (const [i, points] of paths) {
      const n = points.length;
      total += n;
      const done = { count: n, x: NaN, y: NaN };
      this.drawn.set(i, done);
      if (n < 2) {
        done.count = 0;
        continue;
      }
      t.strokeStyle = colors[i] ?? 'rgba(74,144,217,1)';
      const parts = fade ? fadeParts : 1;
      const chunk = Math.ceil((n - 1) / parts);
      for (let start = 0; start < n - 1; start += chunk) {
        const end = Math.min(n - 1, start + chunk);
        t.globalAlpha = fade ? faintest + ((strongest - faintest) * end) / (n - 1) : strongest;
        this.stroke(t, cam, points, start, end, done);
      }
    }
    t.globalAlpha = 1;
    this.key = key;
    this.grown = total;
  }

  extend(cam, paths, colors, ratio) {
    const t = this.begin(ratio);
    t.globalAlpha = strongest;
    for (const [i, points] of paths) {
      const done = this.drawn.get(i);
      const n = points.length;
      if (!done || n < 2 || n <= done.count) continue;
      t.strokeStyle = colors[i] ?? 'rgba(74,144,217,1)';
      // From the last sample drawn, so that the new piece joins the old.
      this.stroke(t, cam, points, Math.max(done.count - 1, 0), n - 1, done);
      done.count = n;
    }
    t.globalAlpha = 1;
  }

  stroke(t, cam, points, start, end, done) {
    t.beginPath();
    let lx = Number.isFinite(done.x) && start > 0 ? done.x : cam.sx(points[start][0]);
    let ly = Number.isFinite(done.y) && start > 0 ? done.y : cam.sy(points[start][1]);
    t.moveTo(lx, ly);
    for (let k = start + 1; k <= end; k++) {
      const px = cam.sx(points[k][0]);
      const py = cam.sy(points[k][1]);
      if (k < end && Math.abs(px - lx) < stepPixels && Math.abs(py - ly) < stepPixels) continue;
      t.lineTo(px, py);
      lx = px;
      ly = py;
    }
    t.stroke();
    done.x = lx;
    done.y = ly;
  }
}
