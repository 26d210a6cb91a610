// Draws the laboratory: grid and axes, trails, bodies, connections, arrows, labels and the
// problems of the start state, from the scene description and one frame of state.
//
// A frame is drawn some sixty times a second with a hundred bodies, so the work that does not
// change between frames is done once: each body's outline is a cached Path2D, pictures are
// decoded once, the grid and axes are a layer redrawn only when the view moves, the paths are
// a layer that only gains each frame's new samples, and state is read in place rather than
// copied.

import { translateMessage } from '../i18n/messages.js';
import { formatNumber, niceStep, shown } from '../ui/numbers.js';
import { drawConnection } from './connections.js';
import { EnergyBars, drawEnergyLabels } from './energy.js';
import { drawMeasures, drawOrbits, drawStrobe } from './measuring.js';
import { Pictures } from './pictures.js';
import { TrailLayer } from './trail_layer.js';
import {
  arrow,
  keptInView,
  bodyContains,
  bodyPaths,
  documentColor,
  hatchTile,
  pieceBox,
  rgba,
  writeSymbol,
} from './shapes.js';

// Arrow lengths: a velocity of 1 m/s is drawn `velocityScale` metres long, and an acceleration
// of 1 m/s² one tenth of a metre. Forces are drawn to the scene's own measure (see
// forceMetresPerNewton), times its force scale.
const accelerationMetresPerUnit = 0.1;

// Metres of arrow per newton for a scene. A fixed 0.1 m/N suits a 1 kg ball but draws a car's
// weight hundreds of metres long and a bead's invisible, so the heaviest moving body's weight is
// drawn about one and a half times its own size (at least 0.6 m). The measure comes from the
// document alone, so every frame of a run, and every force in it, is drawn to the same scale.
export function forceMetresPerNewton(description) {
  const g = Math.hypot(...(description?.gravity ?? [0, -9.8]));
  let weight = 0;
  let size = 0;
  for (const body of description?.bodies ?? []) {
    if (body.fixed || !(body.mass > 0)) continue;
    const w = body.mass * (g > 0 ? g : 9.8);
    if (w > weight) {
      weight = w;
      size = Math.max(...(body.size ?? [0, 0]));
    }
  }
  if (!(weight > 0) || !Number.isFinite(weight)) return 0.1;
  return Math.max(1.5 * size, 0.6) / weight;
}

const colors = {
  velocity: '#2e7d32',
  acceleration: '#ef6c00',
  force: '#c62828',
  net: '#6a1b9a',
  object: '#ad1457',
  issue: '#d32f2f',
  selected: 'rgba(255,179,0,0.75)',
  background: '#f2f2f2',
  grid: '#d9d9d9',
  axis: '#808080',
};

// Grid lines closer than this many pixels are thinned out; labels need more room.
const leastLineGap = 14;
const leastLabelGap = 56;

/// Body `i`'s pose in a frame: [x, y, angle, vx, vy, ω].
export const pose = (state, i) => {
  const b = state.body(i);
  return [b.x, b.y, b.angle, b.vx, b.vy, b.omega];
};

// The grid step along one axis: the scene's step, or a multiple of it (1, 2, 5, 10, …) when the
// lines would crowd together.
function gridStep(base, scale, least) {
  const step = base > 0 ? base : 1;
  if (step * scale >= least) return step;
  return step * niceStep(least / (step * scale));
}

function labelStep(step, scale, least) {
  const round = niceStep(least / scale);
  return step * Math.max(1, Math.ceil(round / step - 1e-9));
}

/// A grid line's number with as many decimals as its step needs (0.25 m steps say 0.25, 0.5,
/// 0.75, never 0.3); very large and very small values in powers of ten.
function gridNumber(value, step) {
  if (Math.abs(value) < step * 1e-6) return '0';
  const a = Math.abs(value);
  if (a >= 1e5 || a < 1e-3)
    return formatNumber(value, { numberFormat: 'Scientific', digits: Math.abs(step / value) < 0.1 ? 2 : 1 });
  let decimals = 0;
  while (decimals < 6 && Math.abs(step * 10 ** decimals - Math.round(step * 10 ** decimals)) > 1e-6 * 10 ** decimals)
    decimals++;
  return shown(value.toFixed(decimals));
}

export class SceneRenderer {
  constructor(canvas, camera) {
    this.canvas = canvas;
    this.camera = camera;
    this.g = canvas.getContext('2d');
    this.prep = null;
    this.last = null;
    this.energyBars = new EnergyBars();
    this.redrawPending = false;
    this.pictures = new Pictures(() => this.redrawLast());
    this.trails = new TrailLayer();
    this.base = null;
    this.baseKey = '';
    this.hatches = new Map();
    this.cacheLayers = true;
  }

  /// Opens the view where the scene says, or fitted around its moving bodies and `motion`, the
  /// box [minX, minY, maxX, maxY] their motion covers (null when not known).
  frameScene(description, state, motion = null) {
    const cam = this.camera;
    cam.measure();
    if (description.center) {
      // A stored zoom is the scale of a 900 × 480 canvas: a smaller window (or a projector's
      // larger one) shows the same part of the scene, smaller or larger.
      cam.center = { x: description.center[0], y: description.center[1] };
      const fit = cam.width > 0 && cam.height > 0 ? Math.min(cam.width / 900, cam.height / 480) : 1;
      cam.scale = 80 * (description.zoom || 1) * fit;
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
        ? {
            x0: Math.min(box.x0, x - r),
            x1: Math.max(box.x1, x + r),
            y0: Math.min(box.y0, y - r),
            y1: Math.max(box.y1, y + r),
          }
        : { x0: x - r, x1: x + r, y0: y - r, y1: y + r };
    });
    if (box && motion?.every(Number.isFinite)) {
      box = {
        x0: Math.min(box.x0, motion[0]),
        y0: Math.min(box.y0, motion[1]),
        x1: Math.max(box.x1, motion[2]),
        y1: Math.max(box.y1, motion[3]),
      };
    }
    if (!box) {
      cam.center = { x: 0, y: 2 };
      cam.scale = 80;
      return;
    }
    // Keep the ground (y = 0) in view when it is near, and at least 4 m of height.
    if (box.y0 > 0 && box.y0 < 6) box.y0 = -0.5;
    if (box.y1 - box.y0 < 4) box.y1 = box.y0 + 4;
    cam.fit(box);
  }

  /// Widens the view, keeping its scale or zooming out, so that it shows `motion`, the box
  /// [minX, minY, maxX, maxY] a run's bodies went through; a view that shows it already stays.
  showMotion(motion) {
    if (!motion?.every(Number.isFinite)) return;
    const cam = this.camera;
    const { width, height } = cam.measure();
    const [x0, y0] = [cam.toWorld(0, height).x, cam.toWorld(0, height).y];
    const [x1, y1] = [cam.toWorld(width, 0).x, cam.toWorld(width, 0).y];
    if (motion[0] >= x0 && motion[1] >= y0 && motion[2] <= x1 && motion[3] <= y1) return;
    cam.fit({
      x0: Math.min(motion[0], x0),
      y0: Math.min(motion[1], y0),
      x1: Math.max(motion[2], x1),
      y1: Math.max(motion[3], y1),
    });
  }

  /// The index of the topmost body under a world point, or -1; with `below`, the topmost of the
  /// bodies before that index (the one beneath body `below`).
  bodyAt(description, state, point, below = Infinity) {
    const bodies = description?.bodies ?? [];
    for (let i = Math.min(bodies.length, below) - 1; i >= 0; i--) {
      const p = pose(state, i);
      if (Number.isFinite(p[0]) && bodyContains(bodies[i], p, point)) return i;
    }
    return -1;
  }

  /// The frame drawn last, drawn again on a canvas of its own at `ratio` pixels per CSS pixel
  /// (a picture to save); null before the first frame.
  picture(ratio) {
    if (!this.last) return null;
    const [canvas, g] = [this.canvas, this.g];
    const picture = document.createElement('canvas');
    this.canvas = picture;
    this.g = picture.getContext('2d');
    this.pictureRatio = ratio;
    try {
      this.draw(this.last);
    } finally {
      [this.canvas, this.g, this.pictureRatio] = [canvas, g, null];
    }
    // The layers kept between frames were made for the picture: the canvas is drawn anew.
    this.draw(this.last);
    return picture;
  }

  resize() {
    const { width, height } = this.camera.measure();
    const ratio = this.pictureRatio ?? (window.devicePixelRatio || 1);
    const w = Math.max(1, Math.round(width * ratio));
    const hgt = Math.max(1, Math.round(height * ratio));
    if (this.canvas.width !== w || this.canvas.height !== hgt) {
      this.canvas.width = w;
      this.canvas.height = hgt;
    }
    return { width, height, ratio };
  }

  // A picture decoded after its frame was drawn: that frame is drawn again, once.
  redrawLast() {
    if (this.redrawPending || !this.last) return;
    this.redrawPending = true;
    requestAnimationFrame(() => {
      this.redrawPending = false;
      if (this.last) this.draw(this.last);
    });
  }

  // What a description and its document give once for all frames: outlines, looks, colours,
  // pictures, drawing order and where slots and pulleys started.
  prepare(d, scene) {
    if (this.prep && this.prep.description === d && this.prep.scene === scene) return this.prep;
    const bodies = d?.bodies ?? [];
    const docBodies = scene?.bodies?.length === bodies.length ? scene.bodies : null;
    const docJoints = scene?.joints?.length === (d?.joints ?? []).length ? scene.joints : null;
    const used = new Set();
    const prep = {
      description: d,
      scene,
      bodies: bodies.map((body, i) => {
        const data = docBodies?.[i]?.style?.imageData;
        if (body.image && data) used.add(data);
        return {
          ...bodyPaths(body),
          box: pieceBox(body),
          look: this.groundLook(d, i, body),
          fill: rgba(body.fill, '#4a90d9'),
          stroke: rgba(body.stroke, '#222'),
          picture: body.image && data ? this.pictures.entry(data) : null,
        };
      }),
      boxes: bodies.map((body) => pieceBox(body)),
      pathColors: bodies.map((body) => rgba(body.fill, '#4a90d9')),
      // Fixed bodies first: what moves is drawn over floors and walls.
      order: bodies.map((b, i) => i).sort((a, b) => Number(!bodies[a].fixed) - Number(!bodies[b].fixed)),
      startPoses: bodies.map((b, i) => {
        const t = docBodies?.[i]?.transform;
        return t?.position ? [t.position.x, t.position.y, t.angle || 0] : null;
      }),
      jointColors: (d?.joints ?? []).map((j, k) => documentColor(docJoints?.[k]?.color, null)),
      pulleyStarts: (d?.joints ?? []).map((j, k) => {
        const a = docJoints?.[k]?.anchorA;
        return j.type === 'pulley' && j.pulleyCenter && a
          ? Math.hypot(a.x - j.pulleyCenter[0], a.y - j.pulleyCenter[1])
          : undefined;
      }),
      colors: {
        background: documentColor(scene?.viewSettings?.backgroundColor, colors.background),
        grid: documentColor(scene?.viewSettings?.gridColor, colors.grid),
        axis: documentColor(scene?.viewSettings?.axisColor, colors.axis),
      },
    };
    this.pictures.keepOnly(used);
    this.prep = prep;
    return prep;
  }

  /// Draws one frame. `frame`: { description, scene (the document, for pictures and colours),
  /// state, arrows, paths, keptPaths (the kept runs' paths, drawn under the live ones), labels,
  /// forceObjects, issues, selected, selectedJoint, beneath (draws on the canvas's context
  /// under the bodies) }.
  draw(frame) {
    this.last = frame;
    const { width, height, ratio } = this.resize();
    const g = this.g;
    const d = frame.description;
    const prep = this.prepare(d, frame.scene);
    const view = d?.view ?? {};
    this.drawBase(g, width, height, ratio, view, prep);
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
    if (view.axes) this.drawMeasuringAxes(g, view.axes);
    // A laboratory's own layer under the bodies (the fields' regions and lines).
    if (frame.beneath) {
      frame.beneath(g);
      g.setTransform(ratio, 0, 0, ratio, 0, 0);
    }
    // The grid's numbers go under the bodies: a body is never hidden behind a number.
    if (view.worldAxes !== false || view.gridLabels) this.drawAxisLabels(g, width, height, view);
    this.size = { width, height };
    if (d && frame.state) {
      const state = frame.state;
      frame.keptPaths?.draw(g, this.camera);
      // A trail fades from old to new when the scene asks for fading paths.
      this.trails.draw(g, this.camera, frame.paths, prep.pathColors, view.fadePaths !== false, ratio);
      if (frame.strobe?.length) this.drawStrobe(g, prep, frame.strobe, ratio);
      for (const i of prep.order) this.drawBody(g, d, prep, i, state, frame.selected === i, ratio);
      g.setTransform(ratio, 0, 0, ratio, 0, 0);
      const joints = d.joints ?? [];
      const around = { cam: this.camera, prep, state, d };
      for (let k = 0; k < joints.length; k++) {
        const { ax, ay, bx, by } = state.joint(k);
        // The connection whose settings are shown glows under its drawing.
        if (k === frame.selectedJoint && [ax, ay, bx, by].every(Number.isFinite)) {
          g.strokeStyle = colors.selected;
          g.lineWidth = 10;
          g.lineCap = 'round';
          g.beginPath();
          g.moveTo(this.camera.sx(ax), this.camera.sy(ay));
          g.lineTo(this.camera.sx(bx), this.camera.sy(by));
          g.stroke();
        }
        drawConnection(g, around, joints[k], k, ax, ay, bx, by);
      }
      this.drawPoints(g, d, state);
      this.drawCentres(g, d, state);
      this.drawArrows(g, d, state, frame.arrows, (frame.forceObjects ?? []).length > 0);
      this.drawForceObjects(g, view, frame.forceObjects);
      this.drawLabels(g, d, frame.labels);
      if (view.energyLabels) drawEnergyLabels(g, this.camera, d, state, frame.bodyEnergies, view);
      drawOrbits(g, this.camera, frame.orbits);
      drawMeasures(g, this.camera, frame.measures, view);
      this.drawIssues(g, d, state, frame.issues);
    }
    if (view.energyBars && d) {
      if (this.energyBars.description !== d) {
        this.energyBars.reset();
        this.energyBars.description = d;
      }
      g.setTransform(ratio, 0, 0, ratio, 0, 0);
      this.energyBars.draw(g, frame.energy, width, height, view);
    }
  }

  // The background, the grid and the axes change only when the view does: they are drawn into
  // a layer of their own and copied onto the canvas each frame.
  drawBase(g, width, height, ratio, view, prep) {
    const cam = this.camera;
    const key = [
      width,
      height,
      ratio,
      cam.scale,
      cam.center.x,
      cam.center.y,
      view.grid,
      view.gridSize,
      view.gridSteps?.[0],
      view.gridSteps?.[1],
      view.worldAxes,
      prep.colors.background,
      prep.colors.grid,
      prep.colors.axis,
    ].join('|');
    if (!this.cacheLayers) {
      g.setTransform(ratio, 0, 0, ratio, 0, 0);
      this.paintBase(g, width, height, view, prep);
      return;
    }
    if (!this.base) this.base = document.createElement('canvas');
    if (key !== this.baseKey) {
      this.base.width = this.canvas.width;
      this.base.height = this.canvas.height;
      const b = this.base.getContext('2d');
      b.setTransform(ratio, 0, 0, ratio, 0, 0);
      this.paintBase(b, width, height, view, prep);
      this.baseKey = key;
    }
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalCompositeOperation = 'copy';
    g.drawImage(this.base, 0, 0);
    g.globalCompositeOperation = 'source-over';
  }

  paintBase(g, width, height, view, prep) {
    g.fillStyle = prep.colors.background;
    g.fillRect(0, 0, width, height);
    const cam = this.camera;
    const steps = view.gridSteps;
    this.steps = [
      gridStep(steps?.[0] > 0 ? steps[0] : view.gridSize, cam.scale, leastLineGap),
      gridStep(steps?.[1] > 0 ? steps[1] : view.gridSize, cam.scale, leastLineGap),
    ];
    if (view.grid !== false) {
      const a = cam.toWorld(0, height);
      const b = cam.toWorld(width, 0);
      const [sx, sy] = this.steps;
      g.lineWidth = 1;
      g.strokeStyle = prep.colors.grid;
      g.beginPath();
      for (let i = Math.ceil(a.x / sx); i * sx <= b.x; i++) {
        const px = Math.round(cam.sx(i * sx)) + 0.5;
        g.moveTo(px, 0);
        g.lineTo(px, height);
      }
      for (let i = Math.ceil(a.y / sy); i * sy <= b.y; i++) {
        const py = Math.round(cam.sy(i * sy)) + 0.5;
        g.moveTo(0, py);
        g.lineTo(width, py);
      }
      g.stroke();
    }
    if (view.worldAxes !== false) {
      const ox = cam.sx(0);
      const oy = cam.sy(0);
      g.strokeStyle = prep.colors.axis;
      g.fillStyle = prep.colors.axis;
      g.lineWidth = 1.5;
      g.beginPath();
      g.moveTo(0, oy);
      g.lineTo(width - 2, oy);
      g.moveTo(ox, height);
      g.lineTo(ox, 2);
      g.stroke();
      // Arrow heads show which way x and y grow.
      g.beginPath();
      g.moveTo(width - 1, oy);
      g.lineTo(width - 11, oy - 5);
      g.lineTo(width - 11, oy + 5);
      g.moveTo(ox, 1);
      g.lineTo(ox - 5, 11);
      g.lineTo(ox + 5, 11);
      g.fill();
    }
  }

  // Numbers on the grid lines, in metres. They go over the bodies so that a floor never hides
  // them, and stay on screen when the axis itself has scrolled away.
  drawAxisLabels(g, width, height, view) {
    const cam = this.camera;
    const [sx, sy] = this.steps ?? [1, 1];
    const ox = cam.sx(0);
    const oy = cam.sy(0);
    const lx = Math.min(Math.max(ox + 4, 4), width - 48);
    const ly = Math.min(Math.max(oy + 15, 15), height - 5);
    g.fillStyle = '#4a535c';
    g.font = '13px "DejaVu Sans", sans-serif';
    const a = cam.toWorld(0, height);
    const b = cam.toWorld(width, 0);
    // Every labelled line is a grid line: the label step is a round number of metres (1, 2 or
    // 5 times a power of ten) made up to a whole number of grid steps.
    const lxStep = labelStep(sx, cam.scale, leastLabelGap);
    const lyStep = labelStep(sy, cam.scale, leastLabelGap * 0.6);
    g.strokeStyle = 'rgba(255,255,255,0.85)';
    g.lineWidth = 3;
    g.lineJoin = 'round';
    const text = (caption, x, y) => {
      g.strokeText(caption, x, y);
      g.fillText(caption, x, y);
    };
    for (let i = Math.ceil(a.x / lxStep); i * lxStep <= b.x; i++) {
      if (i === 0) continue;
      text(gridNumber(i * lxStep, lxStep), cam.sx(i * lxStep) + 3, ly);
    }
    for (let i = Math.ceil(a.y / lyStep); i * lyStep <= b.y; i++) {
      if (i === 0) continue;
      text(gridNumber(i * lyStep, lyStep), lx, cam.sy(i * lyStep) - 3);
    }
    if (ox > -20 && ox < width + 20 && oy > -20 && oy < height + 20) text('0', ox + 4, oy + 15);
    if (view.worldAxes !== false) {
      text('x (m)', width - 48, Math.min(Math.max(oy - 8, 15), height - 20));
      text('y (m)', Math.min(Math.max(ox + 10, 4), width - 48), 15);
    }
  }

  drawMeasuringAxes(g, axes) {
    const cam = this.camera;
    const ox = cam.sx(axes.origin[0]);
    const oy = cam.sy(axes.origin[1]);
    const c = Math.cos(axes.angle || 0);
    const s = Math.sin(axes.angle || 0);
    const len = 80;
    arrow(g, ox, oy, c * len, -s * len, '#1565c0', 2.5);
    arrow(g, ox, oy, -s * len, -c * len, '#1565c0', 2.5);
    g.fillStyle = '#1565c0';
    g.font = 'bold 15px "DejaVu Sans", sans-serif';
    g.fillText("x'", ox + c * (len + 6), oy - s * (len + 6));
    g.fillText("y'", ox - s * (len + 12), oy - c * (len + 12));
    g.fillText('O', ox - 14, oy + 15);
  }

  groundLook(d, index, body) {
    if (!body.fixed || body.pivot || body.look === 'circle' || body.look === 'image') return 'plain';
    if (body.ground === 'ground' || body.ground === 'ceiling' || body.ground === 'plain') return body.ground;
    const [x0, y0, x1, y1] = pieceBox(body);
    if (x1 - x0 < 3 * (y1 - y0)) return 'plain';
    // A wide fixed slab that holds something hanging below it is a ceiling.
    const hanging = (d.joints ?? []).some((j) => j.bodyA === index || j.bodyB === index);
    return hanging ? 'ceiling' : 'ground';
  }

  hatchFor(stroke, look) {
    const key = stroke + look;
    let pattern = this.hatches.get(key);
    if (!pattern) {
      pattern = this.g.createPattern(hatchTile(stroke, look), 'repeat');
      this.hatches.set(key, pattern);
    }
    return pattern;
  }

  drawBody(g, d, prep, index, state, selected, ratio) {
    const at = state.body(index);
    const { x, y } = at;
    if (!Number.isFinite(x) || !Number.isFinite(y)) return;
    const body = d.bodies[index];
    const drawn = prep.bodies[index];
    const cam = this.camera;
    const magnify = !body.fixed && d.view?.bodyMagnification > 0 ? d.view.bodyMagnification : 1;
    const s = cam.scale * magnify;
    const angle = at.angle || 0;
    const c = Math.cos(angle) * s * ratio;
    const sn = Math.sin(angle) * s * ratio;
    // Body axes (metres, y up) onto device pixels.
    g.setTransform(c, -sn, -sn, -c, cam.sx(x) * ratio, cam.sy(y) * ratio);
    const outline = drawn.outline;
    const strokeWidth = body.strokeWidth >= 0 ? body.strokeWidth : 1;
    if (selected) {
      // A glow outside the outline; the fill drawn next covers its inner half.
      g.strokeStyle = colors.selected;
      g.lineWidth = (strokeWidth + 9) / s;
      g.lineJoin = 'round';
      g.stroke(outline);
    }
    const bitmap = drawn.picture?.bitmap;
    if (bitmap) {
      // The picture fills the body's box, cut to its outline; the y axis of pictures runs down.
      const [x0, y0, x1, y1] = drawn.box;
      g.save();
      g.clip(outline);
      g.transform(1, 0, 0, -1, 0, 0);
      g.drawImage(bitmap, x0, -y1, x1 - x0, y1 - y0);
      g.restore();
    } else {
      g.fillStyle = drawn.fill;
      if (body.sensor) g.globalAlpha = 0.3;
      g.fill(outline);
      g.globalAlpha = 1;
    }
    if (drawn.look === 'ground' || drawn.look === 'ceiling') {
      const pattern = this.hatchFor(drawn.stroke, drawn.look);
      // The tile stays the same size in pixels at any zoom.
      pattern.setTransform(new DOMMatrix([1 / s, 0, 0, -1 / s, 0, 0]));
      g.fillStyle = pattern;
      g.fill(outline);
    }
    if (strokeWidth > 0 && !(bitmap && !selected)) {
      g.strokeStyle = drawn.stroke;
      g.lineWidth = Math.max(strokeWidth, 0.75) / s;
      g.lineJoin = 'round';
      if (body.sensor) g.setLineDash([6 / s, 4 / s]);
      g.stroke(outline);
      if (body.sensor) g.setLineDash([]);
      if (drawn.marks && !body.fixed) g.stroke(drawn.marks);
    }
    if (body.pivot) {
      g.fillStyle = '#fff';
      g.beginPath();
      g.arc(0, 0, 3 / s, 0, Math.PI * 2);
      g.fill();
      g.stroke();
    }
  }

  // Each body's strobe images ([{ body, images }]) in the colour of its outline.
  drawStrobe(g, prep, strobes, ratio) {
    const shown = strobes
      .filter(({ body }) => prep.bodies[body]?.outline)
      .map(({ body, images }) => ({ images, outline: prep.bodies[body].outline, color: prep.bodies[body].fill }));
    drawStrobe(g, this.camera, ratio, shown);
    g.setTransform(ratio, 0, 0, ratio, 0, 0);
  }

  drawPoints(g, d, state) {
    const cam = this.camera;
    g.fillStyle = '#1565c0';
    g.font = '13px "DejaVu Sans", sans-serif';
    for (const point of d.points ?? []) {
      const on = state.body(point.body ?? -1);
      const { x, y } = on;
      const angle = on.angle || 0;
      if (!Number.isFinite(x) || !Number.isFinite(y)) continue;
      const c = Math.cos(angle);
      const s = Math.sin(angle);
      const px = cam.sx(x + point.local[0] * c - point.local[1] * s);
      const py = cam.sy(y + point.local[0] * s + point.local[1] * c);
      g.beginPath();
      g.arc(px, py, 3.5, 0, Math.PI * 2);
      g.fill();
      if (point.name) g.fillText(point.name, px + 6, py - 6);
    }
  }

  // The centre of mass of each moving body, and of all of them, as the quartered disc of the
  // textbooks.
  drawCentres(g, d, state) {
    const view = d.view ?? {};
    if (!view.centerOfMass && !view.systemCenterOfMass) return;
    const cam = this.camera;
    const mark = (x, y, r) => {
      const px = cam.sx(x);
      const py = cam.sy(y);
      g.fillStyle = '#fff';
      g.strokeStyle = '#212121';
      g.lineWidth = 1.2;
      g.beginPath();
      g.arc(px, py, r, 0, Math.PI * 2);
      g.fill();
      g.stroke();
      g.fillStyle = '#212121';
      g.beginPath();
      g.moveTo(px, py);
      g.arc(px, py, r, 0, Math.PI / 2);
      g.moveTo(px, py);
      g.arc(px, py, r, Math.PI, Math.PI * 1.5);
      g.fill();
    };
    let m = 0;
    let mx = 0;
    let my = 0;
    (d.bodies ?? []).forEach((body, i) => {
      if (body.fixed) return;
      const at = state.body(i);
      const { x, y } = at;
      if (!Number.isFinite(x) || !Number.isFinite(y)) return;
      const a = at.angle || 0;
      const [lx, ly] = body.centerOfMass ?? [0, 0];
      const cx = x + lx * Math.cos(a) - ly * Math.sin(a);
      const cy = y + lx * Math.sin(a) + ly * Math.cos(a);
      if (view.centerOfMass) mark(cx, cy, 5);
      if (body.mass > 0) {
        m += body.mass;
        mx += body.mass * cx;
        my += body.mass * cy;
      }
    });
    if (view.systemCenterOfMass && m > 0) mark(mx / m, my / m, 8);
  }

  // What to draw on a body: the scene's switches, or the body's own.
  wants(d, body, name) {
    const view = d.view ?? {};
    const own = body.vectors;
    if (own && own.includes(name)) return true;
    return (
      (name === 'velocity' && view.velocity) ||
      (name === 'acceleration' && view.acceleration) ||
      (name === 'forces' && view.forces)
    );
  }

  vector(g, view, x, y, vx, vy, metresPer, color, symbol, unit) {
    if (!Number.isFinite(vx) || !Number.isFinite(vy)) return;
    const cam = this.camera;
    const px = cam.sx(x);
    const py = cam.sy(y);
    // An arrow that would run off the canvas ends at its edge, head and all.
    const kept = keptInView(px, py, vx * metresPer * cam.scale, -vy * metresPer * cam.scale, this.size);
    const dx = vx * metresPer * cam.scale * kept;
    const dy = -vy * metresPer * cam.scale * kept;
    if (Math.hypot(dx, dy) < 2) return;
    if (view.components && Math.abs(dx) > 3 && Math.abs(dy) > 3) {
      g.setLineDash([5, 4]);
      arrow(g, px, py, dx, 0, color, 1.6);
      arrow(g, px, py, 0, dy, color, 1.6);
      g.setLineDash([]);
      if (view.values) {
        g.fillStyle = color;
        const sx = Math.sign(dx);
        const sy = Math.sign(dy);
        writeSymbol(g, symbol, ' = ' + formatNumber(vx, view, unit), px + dx + 6 * sx, py, {
          size: 12,
          component: 'x',
          across: sx,
          down: -sy,
        });
        writeSymbol(g, symbol, ' = ' + formatNumber(vy, view, unit), px, py + dy + 6 * sy, {
          size: 12,
          component: 'y',
          across: -sx,
          down: sy,
        });
      }
    }
    arrow(g, px, py, dx, dy, color, 3);
    if (symbol) {
      // The caption stands beyond the arrow's tip, on the side it points to.
      const length = Math.hypot(dx, dy);
      const ux = dx / length;
      const uy = dy / length;
      g.fillStyle = color;
      const value = view.values ? ' = ' + formatNumber(Math.hypot(vx, vy), view, unit) : '';
      const across = ux > 0.35 ? 1 : ux < -0.35 ? -1 : 0;
      const down = uy > 0.35 ? 1 : uy < -0.35 ? -1 : 0;
      writeSymbol(g, symbol, value, px + dx + ux * 7, py + dy + uy * 7, { size: 15, across, down });
    }
  }

  drawArrows(g, d, state, arrows, objectsShown) {
    const view = d.view ?? {};
    const velocityScale = view.velocityScale > 0 ? view.velocityScale : 0.5;
    const forceScale = (view.forceScale > 0 ? view.forceScale : 1) * this.metresPerNewton(d);
    const byBody = arrows?.length ? new Map(arrows.map((a) => [a.body, a])) : null;
    const bodies = d.bodies ?? [];
    for (let i = 0; i < bodies.length; i++) {
      const body = bodies[i];
      if (body.fixed) continue;
      const at = state.body(i);
      const { x, y } = at;
      if (!Number.isFinite(x) || !Number.isFinite(y)) continue;
      if (this.wants(d, body, 'velocity')) {
        this.vector(g, view, x, y, at.vx, at.vy, velocityScale, colors.velocity, 'υ', 'm/s');
      }
      const a = byBody?.get(i);
      if (!a) continue;
      if (this.wants(d, body, 'acceleration')) {
        this.vector(
          g,
          view,
          x,
          y,
          a.acceleration[0],
          a.acceleration[1],
          accelerationMetresPerUnit * velocityScale * 2,
          colors.acceleration,
          'α',
          'm/s²',
        );
      }
      if (this.wants(d, body, 'forces') || body.vectors?.includes('freeBody')) {
        for (const f of a.forces ?? []) {
          // The document's own forces are drawn from the instruments' panel already.
          if (objectsShown && f.kind === 'object') continue;
          const [fx, fy] = f.point ?? [x, y];
          this.vector(g, view, fx, fy, f.x, f.y, forceScale, colors.force, f.symbol, 'N');
        }
      }
      if (body.vectors?.includes('netForce')) {
        this.vector(g, view, x, y, a.net[0], a.net[1], forceScale, colors.net, 'ΣF', 'N');
      }
    }
  }

  metresPerNewton(description) {
    if (this.forceMeasure?.description !== description) {
      this.forceMeasure = { description, value: forceMetresPerNewton(description) };
    }
    return this.forceMeasure.value;
  }

  drawForceObjects(g, view, forces) {
    const scale = (view.forceScale > 0 ? view.forceScale : 1) * this.metresPerNewton(this.last?.description);
    for (const f of forces ?? []) {
      this.vector(g, view, f.point[0], f.point[1], f.force[0], f.force[1], scale, colors.object, f.name, 'N');
    }
  }

  // Labels show their live text (expressions between braces already replaced by the engine).
  drawLabels(g, d, live) {
    const cam = this.camera;
    const labels = d.labels ?? [];
    if (!labels.length) return;
    g.textAlign = 'center';
    g.lineJoin = 'round';
    for (let i = 0; i < labels.length; i++) {
      const label = labels[i];
      const px = cam.sx(label.position[0]);
      const py = cam.sy(label.position[1]);
      g.font = `${Math.max(label.fontSize || 14, 8)}px "DejaVu Sans", sans-serif`;
      g.strokeStyle = 'rgba(255,255,255,0.8)';
      g.lineWidth = 3;
      const text = live?.[i] ?? label.text;
      g.strokeText(text, px, py);
      g.fillStyle = rgba(label.color, '#1b1f24');
      g.fillText(text, px, py);
    }
    g.textAlign = 'start';
  }

  // Each problem of the start state where it is: overlapping bodies ringed, a rod or rope of
  // the wrong length drawn over in red, with the engine's message beside it.
  drawIssues(g, d, state, issues) {
    if (!issues?.length) return;
    const cam = this.camera;
    const joints = d.joints ?? [];
    g.save();
    g.strokeStyle = colors.issue;
    g.fillStyle = colors.issue;
    g.lineWidth = 2.5;
    g.font = 'bold 13px "DejaVu Sans", sans-serif';
    for (const issue of issues) {
      const message = translateMessage(issue.message) ?? issue.message ?? issue.kind;
      let at = null;
      const k = issue.joint === undefined ? -1 : joints.findIndex((j) => j.name === issue.joint);
      if (k >= 0 && issue.kind !== 'overlap') {
        const { ax, ay, bx, by } = state.joint(k);
        if ([ax, ay, bx, by].every(Number.isFinite)) {
          g.setLineDash([7, 5]);
          g.lineWidth = 4;
          g.beginPath();
          g.moveTo(cam.sx(ax), cam.sy(ay));
          g.lineTo(cam.sx(bx), cam.sy(by));
          g.stroke();
          at = [(cam.sx(ax) + cam.sx(bx)) / 2 + 8, (cam.sy(ay) + cam.sy(by)) / 2];
        }
      }
      g.lineWidth = 2.5;
      g.setLineDash([6, 4]);
      for (const i of issue.bodies ?? []) {
        const { x, y } = state.body(i);
        if (!Number.isFinite(x) || !d.bodies[i] || k >= 0) continue;
        const [bx0, by0, bx1, by1] = this.prep.boxes[i];
        const r = Math.min(Math.max(Math.hypot(bx1 - bx0, by1 - by0) / 2, 0.05), 3) * cam.scale + 6;
        g.beginPath();
        g.arc(cam.sx(x), cam.sy(y), r, 0, Math.PI * 2);
        g.stroke();
        at ??= [cam.sx(x) + r * 0.7, cam.sy(y) - r * 0.7];
      }
      g.setLineDash([]);
      if (at && message) {
        // The whole message stays on the canvas.
        const x = Math.max(6, Math.min(at[0], cam.width - g.measureText(message).width - 6));
        const y = Math.max(16, Math.min(at[1], cam.height - 6));
        g.strokeStyle = 'rgba(255,255,255,0.9)';
        g.lineWidth = 3;
        g.strokeText(message, x, y);
        g.fillText(message, x, y);
        g.strokeStyle = colors.issue;
      }
    }
    g.restore();
  }
}
