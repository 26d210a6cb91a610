// Drawing the optics bench over the scene: the light first, each ray in the colour of its
// wavelength and as bright as its intensity, the colours added where rays cross (so the seven
// colours of white light are white again where they run together), then the pieces as they
// stand on a school bench: lasers and lamps, mirrors silvered on their front and hatched behind,
// lenses, glass, screens with the spots the light makes on them and detectors that glow when lit.

import { edgesOf, glassCorners, isSource, kindOf, mirrorArc, paramsOf, straightEnds } from './optics_geometry.js';

/// The colour of light of wavelength `nm` as [r, g, b] in 0…1: the usual piecewise-linear
/// mapping of the visible spectrum.
export function wavelengthColor(nm) {
  const clamp = (v) => Math.max(0, Math.min(1, v));
  if (nm < 440) return [clamp((440 - nm) / 60), 0, 1];
  if (nm < 490) return [0, clamp((nm - 440) / 50), 1];
  if (nm < 510) return [0, 1, clamp((510 - nm) / 20)];
  if (nm < 580) return [clamp((nm - 510) / 70), 1, 0];
  if (nm < 645) return [1, clamp((645 - nm) / 65), 0];
  return [1, 0, 0];
}

const rgba = ([r, g, b], a) => `rgba(${Math.round(r * 255)}, ${Math.round(g * 255)}, ${Math.round(b * 255)}, ${a})`;

// The layer the rays are added up in, kept between frames.
let layer = null;

function lightLayer(width, height) {
  if (typeof OffscreenCanvas === 'undefined' && typeof document === 'undefined') return null;
  if (!layer || layer.width !== width || layer.height !== height) {
    layer =
      typeof OffscreenCanvas !== 'undefined' ? new OffscreenCanvas(width, height) : document.createElement('canvas');
    layer.width = width;
    layer.height = height;
  }
  return layer;
}

/// Draws `light` ({ segments, hits }) on `g` with `camera`; `ratio` is the device pixel ratio.
export function drawLight(g, camera, light, ratio) {
  const segments = light?.segments ?? [];
  if (!segments.length) return;
  const width = g.canvas.width;
  const height = g.canvas.height;
  const target = lightLayer(width, height);
  const lg = target?.getContext('2d') ?? g;
  if (target) {
    lg.setTransform(1, 0, 0, 1, 0, 0);
    lg.clearRect(0, 0, width, height);
  }
  lg.save();
  lg.setTransform(ratio, 0, 0, ratio, 0, 0);
  lg.lineCap = 'round';
  // A thin shadow under every ray keeps white and yellow light visible on the light canvas.
  lg.globalCompositeOperation = 'source-over';
  lg.strokeStyle = 'rgba(20, 24, 40, 0.35)';
  lg.lineWidth = 3.2;
  lg.beginPath();
  for (const s of segments) {
    lg.moveTo(camera.sx(s[0]), camera.sy(s[1]));
    lg.lineTo(camera.sx(s[2]), camera.sy(s[3]));
  }
  lg.stroke();
  lg.globalCompositeOperation = 'lighter';
  lg.lineWidth = 2;
  for (const s of segments) {
    lg.strokeStyle = rgba(wavelengthColor(s[4]), Math.max(0.25, Math.min(1, s[5])));
    lg.beginPath();
    lg.moveTo(camera.sx(s[0]), camera.sy(s[1]));
    lg.lineTo(camera.sx(s[2]), camera.sy(s[3]));
    lg.stroke();
  }
  lg.restore();
  if (target) {
    g.save();
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.drawImage(target, 0, 0);
    g.restore();
  }
  // The spots on the screens.
  g.save();
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  for (const [x, y, nm] of light.hits ?? []) {
    g.fillStyle = rgba(wavelengthColor(nm), 0.95);
    g.beginPath();
    g.arc(camera.sx(x), camera.sy(y), 3.5, 0, 2 * Math.PI);
    g.fill();
  }
  g.restore();
}

function line(g, camera, [a, b]) {
  g.beginPath();
  g.moveTo(camera.sx(a[0]), camera.sy(a[1]));
  g.lineTo(camera.sx(b[0]), camera.sy(b[1]));
  g.stroke();
}

// Short strokes behind a mirror's edge, on the side away from its normal `n`.
function hatch(g, camera, [a, b], n) {
  const length = Math.hypot(b[0] - a[0], b[1] - a[1]) * camera.scale;
  const count = Math.max(2, Math.floor(length / 8));
  g.beginPath();
  for (let i = 0; i <= count; i += 1) {
    const t = i / count;
    const x = camera.sx(a[0] + (b[0] - a[0]) * t);
    const y = camera.sy(a[1] + (b[1] - a[1]) * t);
    g.moveTo(x, y);
    g.lineTo(x - n[0] * 6 - n[1] * 4, y + n[1] * 6 - n[0] * 4);
  }
  g.stroke();
}

function drawSource(g, camera, element, selected) {
  const x = camera.sx(element.center.x);
  const y = camera.sy(element.center.y);
  const kind = kindOf(element);
  const colour = element.white || element.spectrum ? [1, 1, 0.85] : wavelengthColor(element.wavelength ?? 589);
  g.save();
  g.translate(x, y);
  g.rotate(-element.angle);
  g.lineWidth = selected ? 2.5 : 1.5;
  g.strokeStyle = selected ? '#1e5ac8' : '#2b2f36';
  if (kind === 'lamp') {
    g.fillStyle = rgba(colour, 0.9);
    g.beginPath();
    g.arc(0, 0, 9, 0, 2 * Math.PI);
    g.fill();
    g.stroke();
  } else if (kind === 'beam') {
    const w = Math.max(8, (paramsOf(element).width ?? 0) * camera.scale);
    g.fillStyle = '#3a3f48';
    g.fillRect(-16, -w / 2, 16, w);
    g.strokeRect(-16, -w / 2, 16, w);
    g.fillStyle = rgba(colour, 0.9);
    g.fillRect(-3, -w / 2, 3, w);
  } else {
    // A laser: a dark body with its aperture lit in the colour it sends.
    g.fillStyle = '#3a3f48';
    g.fillRect(-26, -6, 26, 12);
    g.strokeRect(-26, -6, 26, 12);
    g.fillStyle = rgba(colour, 1);
    g.fillRect(-3, -3, 3, 6);
  }
  g.restore();
}

function drawLens(g, camera, element, selected) {
  const [a, b] = straightEnds(element);
  const f = paramsOf(element).focalLength ?? 1;
  const ax = camera.sx(a[0]);
  const ay = camera.sy(a[1]);
  const bx = camera.sx(b[0]);
  const by = camera.sy(b[1]);
  // The bulge across the lens, in px, outward for a converging lens and inward for a diverging.
  const n = [Math.cos(element.angle), -Math.sin(element.angle)];
  const bulge = Math.min(14, Math.max(5, Math.hypot(bx - ax, by - ay) * 0.09));
  const mx = (ax + bx) / 2;
  const my = (ay + by) / 2;
  const edge = f < 0 ? bulge : 2;
  const middle = f < 0 ? 2 : bulge;
  g.beginPath();
  g.moveTo(ax + n[0] * edge, ay + n[1] * edge);
  g.quadraticCurveTo(
    mx + n[0] * middle * 2 - n[0] * edge,
    my + n[1] * middle * 2 - n[1] * edge,
    bx + n[0] * edge,
    by + n[1] * edge,
  );
  g.lineTo(bx - n[0] * edge, by - n[1] * edge);
  g.quadraticCurveTo(
    mx - n[0] * middle * 2 + n[0] * edge,
    my - n[1] * middle * 2 + n[1] * edge,
    ax - n[0] * edge,
    ay - n[1] * edge,
  );
  g.closePath();
  g.fillStyle = 'rgba(150, 200, 235, 0.45)';
  g.fill();
  g.strokeStyle = selected ? '#1e5ac8' : 'rgba(40, 90, 140, 0.9)';
  g.lineWidth = selected ? 2.5 : 1.5;
  g.stroke();
}

/// Draws every element of `elements`; `lit` lists the detectors light reaches, `selected` the
/// picked element (-1 for none).
export function drawElements(g, camera, elements, { lit = [], selected = -1 } = {}, ratio = 1) {
  g.save();
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  elements.forEach((element, i) => {
    const kind = kindOf(element);
    const chosen = i === selected;
    const n = [Math.cos(element.angle), Math.sin(element.angle)];
    if (isSource(element)) {
      drawSource(g, camera, element, chosen);
    } else if (kind === 'glass') {
      const corners = glassCorners(element);
      if (corners.length < 3) return;
      g.beginPath();
      corners.forEach(([x, y], k) => (k ? g.lineTo(camera.sx(x), camera.sy(y)) : g.moveTo(camera.sx(x), camera.sy(y))));
      g.closePath();
      g.fillStyle = 'rgba(160, 215, 230, 0.35)';
      g.fill();
      g.strokeStyle = chosen ? '#1e5ac8' : 'rgba(60, 120, 150, 0.9)';
      g.lineWidth = chosen ? 2.5 : 1.2;
      g.stroke();
    } else if (kind === 'planeMirror' || kind === 'curvedMirror') {
      g.strokeStyle = 'rgba(70, 75, 85, 0.8)';
      g.lineWidth = 1;
      const edges = edgesOf(element);
      if (kind === 'planeMirror') hatch(g, camera, edges[0], n);
      else {
        const { cx, cy } = mirrorArc(element);
        for (const e of edges) {
          const mid = [(e[0][0] + e[1][0]) / 2, (e[0][1] + e[1][1]) / 2];
          const away = [mid[0] - cx, mid[1] - cy];
          const l = Math.hypot(...away) || 1;
          const toC = paramsOf(element).radius < 0 ? [-away[0] / l, -away[1] / l] : [away[0] / l, away[1] / l];
          hatch(g, camera, e, toC);
        }
      }
      g.strokeStyle = chosen ? '#1e5ac8' : '#8d96a3';
      g.lineWidth = chosen ? 4 : 3;
      for (const e of edges) line(g, camera, e);
    } else if (kind === 'lens') {
      drawLens(g, camera, element, chosen);
    } else if (kind === 'screen') {
      g.strokeStyle = chosen ? '#1e5ac8' : '#4a4f58';
      g.lineWidth = chosen ? 6 : 5;
      line(g, camera, straightEnds(element));
      g.strokeStyle = '#f3f1ea';
      g.lineWidth = 2;
      line(g, camera, straightEnds(element));
    } else if (kind === 'detector') {
      const on = lit.includes(i);
      if (on) {
        g.strokeStyle = 'rgba(255, 210, 40, 0.55)';
        g.lineWidth = 14;
        line(g, camera, straightEnds(element));
      }
      g.strokeStyle = chosen ? '#1e5ac8' : on ? '#e0a000' : '#2b2f36';
      g.lineWidth = 7;
      line(g, camera, straightEnds(element));
    }
  });
  g.restore();
}

/// The handle a picked element is turned by: a point 0.5 m (at least 28 px) out along its angle.
export function turnHandle(camera, element) {
  const reach = Math.max(0.5, 28 / camera.scale);
  return [element.center.x + Math.cos(element.angle) * reach, element.center.y + Math.sin(element.angle) * reach];
}

export function drawTurnHandle(g, camera, element, ratio = 1) {
  const [hx, hy] = turnHandle(camera, element);
  g.save();
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  g.strokeStyle = 'rgba(30, 90, 200, 0.8)';
  g.setLineDash([4, 3]);
  g.lineWidth = 1.2;
  g.beginPath();
  g.moveTo(camera.sx(element.center.x), camera.sy(element.center.y));
  g.lineTo(camera.sx(hx), camera.sy(hy));
  g.stroke();
  g.setLineDash([]);
  g.fillStyle = 'rgba(30, 90, 200, 0.9)';
  g.beginPath();
  g.arc(camera.sx(hx), camera.sy(hy), 5, 0, 2 * Math.PI);
  g.fill();
  g.restore();
}

/// The normal and the angles where the light meets a surface (entries of anglesAt), with their
/// values written beside them, and the image a lens or mirror forms.
export function drawAngles(g, camera, entries, texts, ratio = 1) {
  g.save();
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  g.font = '13px sans-serif';
  for (const e of entries.slice(0, 3)) {
    const [px, py] = [camera.sx(e.point[0]), camera.sy(e.point[1])];
    const n = [e.normal[0], -e.normal[1]];
    g.strokeStyle = 'rgba(40, 40, 40, 0.75)';
    g.setLineDash([5, 4]);
    g.lineWidth = 1;
    g.beginPath();
    g.moveTo(px - n[0] * 60, py - n[1] * 60);
    g.lineTo(px + n[0] * 60, py + n[1] * 60);
    g.stroke();
    g.setLineDash([]);
    const arc = (towards, radius, colour) => {
      const a0 = Math.atan2(n[1], n[0]);
      const a1 = Math.atan2(towards[1], towards[0]);
      let d = a1 - a0;
      while (d > Math.PI) d -= 2 * Math.PI;
      while (d < -Math.PI) d += 2 * Math.PI;
      g.strokeStyle = colour;
      g.lineWidth = 1.5;
      g.beginPath();
      g.arc(px, py, radius, Math.min(a0, a0 + d), Math.max(a0, a0 + d));
      g.stroke();
    };
    // The incoming ray's angle is measured from the normal on its own side.
    arc([-e.incoming[0], e.incoming[1]], 26, 'rgba(200, 60, 40, 0.9)');
    g.fillStyle = 'rgba(20, 20, 20, 0.95)';
    g.fillText(`${texts.incidence} ${texts.degrees(e.incidence)}`, px + 10, py - 30);
    if (e.outgoing) {
      const o = [e.outgoing[0], -e.outgoing[1]];
      const side = e.reflected ? [n[0], n[1]] : [-n[0], -n[1]];
      const a = Math.atan2(side[1], side[0]);
      const b = Math.atan2(o[1], o[0]);
      let d = b - a;
      while (d > Math.PI) d -= 2 * Math.PI;
      while (d < -Math.PI) d += 2 * Math.PI;
      g.strokeStyle = 'rgba(40, 90, 200, 0.9)';
      g.beginPath();
      g.arc(px, py, 34, Math.min(a, a + d), Math.max(a, a + d));
      g.stroke();
      const caption = e.reflected ? (e.total ? texts.total : texts.reflection) : texts.refraction;
      g.fillText(`${caption} ${texts.degrees(e.leaving)}`, px + 10, py + 40);
    }
  }
  g.restore();
}

export function drawImage(g, camera, image, text, ratio = 1) {
  if (!image) return;
  const x = camera.sx(image.x);
  const y = camera.sy(image.y);
  g.save();
  g.setTransform(ratio, 0, 0, ratio, 0, 0);
  g.strokeStyle = image.real ? 'rgba(200, 40, 120, 0.95)' : 'rgba(200, 40, 120, 0.6)';
  if (!image.real) g.setLineDash([3, 3]);
  g.lineWidth = 2;
  g.beginPath();
  g.moveTo(x - 7, y - 7);
  g.lineTo(x + 7, y + 7);
  g.moveTo(x - 7, y + 7);
  g.lineTo(x + 7, y - 7);
  g.stroke();
  g.setLineDash([]);
  g.fillStyle = 'rgba(150, 20, 90, 0.95)';
  g.font = '13px sans-serif';
  // The caption goes to the left of a mark near the canvas's right edge.
  const width = g.measureText(text).width;
  const right = g.canvas.width / ratio;
  g.fillText(text, x + 10 + width > right - 4 ? x - 10 - width : x + 10, y - 10);
  g.restore();
}
