// What the canvas draws to measure a run by: rulers and protractors with their readings, strobe
// images of the bodies at equal intervals, and the Kepler orbits of bodies under gravitation.

import { t } from '../i18n/translations.js';
import { formatNumber } from '../ui/numbers.js';

const rulerColor = 'rgba(150, 80, 0, 0.95)';
const orbitColor = 'rgba(70, 110, 200, 0.7)';
const font = '13px "DejaVu Sans", sans-serif';

/// The text of a ruler's reading: its label when the teacher gave one that is not a number of
/// its own (such as "h"), and its length in the page's language.
export function rulerText(ruler, view = {}) {
  const length = formatNumber(ruler.length, view, 'm');
  return generated(ruler.label, 'Ruler') ? `${t('Ruler')}: ${length}` : `${ruler.label} = ${length}`;
}

/// The text of a protractor's reading, as rulerText.
export function angleText(angle, view = {}) {
  const degrees = formatNumber(angle.degrees, view, '°');
  return generated(angle.label, 'Angle') ? `${t('Angle')}: ${degrees}` : `${angle.label} = ${degrees}`;
}

// A label the engine made ("Ruler 2"), shown in the page's language instead.
const generated = (label, stem) => !label || new RegExp(`^${stem} \\d+$`).test(label);

function tick(g, x, y, angle, size) {
  const nx = -Math.sin(angle) * size;
  const ny = Math.cos(angle) * size;
  g.moveTo(x - nx, y - ny);
  g.lineTo(x + nx, y + ny);
}

function reading(g, text, x, y) {
  g.font = font;
  const width = g.measureText(text).width;
  g.fillStyle = 'rgba(255, 255, 255, 0.85)';
  g.fillRect(x - 3, y - 13, width + 6, 17);
  g.fillStyle = rulerColor;
  g.fillText(text, x, y);
}

/// Draws the readings of lab_measures ({ rulers, protractors }) on screen coordinates.
export function drawMeasures(g, cam, measures, view) {
  if (!measures) return;
  g.save();
  g.lineWidth = 2;
  g.strokeStyle = rulerColor;
  for (const ruler of measures.rulers ?? []) {
    const [x0, y0] = [cam.sx(ruler.start[0]), cam.sy(ruler.start[1])];
    const [x1, y1] = [cam.sx(ruler.end[0]), cam.sy(ruler.end[1])];
    const angle = Math.atan2(y1 - y0, x1 - x0);
    g.beginPath();
    g.moveTo(x0, y0);
    g.lineTo(x1, y1);
    tick(g, x0, y0, angle, 7);
    tick(g, x1, y1, angle, 7);
    g.stroke();
    reading(g, rulerText(ruler, view), (x0 + x1) / 2 + 8, (y0 + y1) / 2 - 8);
  }
  for (const angle of measures.protractors ?? []) {
    const [vx, vy] = [cam.sx(angle.vertex[0]), cam.sy(angle.vertex[1])];
    const [ax, ay] = [cam.sx(angle.a[0]), cam.sy(angle.a[1])];
    const [bx, by] = [cam.sx(angle.b[0]), cam.sy(angle.b[1])];
    g.beginPath();
    g.moveTo(ax, ay);
    g.lineTo(vx, vy);
    g.lineTo(bx, by);
    g.stroke();
    // The arc between the arms, on screen, the short way round.
    const from = Math.atan2(ay - vy, ax - vx);
    let sweep = Math.atan2(by - vy, bx - vx) - from;
    while (sweep > Math.PI) sweep -= 2 * Math.PI;
    while (sweep < -Math.PI) sweep += 2 * Math.PI;
    const radius = Math.min(28, Math.hypot(ax - vx, ay - vy), Math.hypot(bx - vx, by - vy));
    if (radius > 2) {
      g.beginPath();
      g.arc(vx, vy, radius, from, from + sweep, sweep < 0);
      g.stroke();
    }
    const middle = from + sweep / 2;
    reading(g, angleText(angle, view), vx + Math.cos(middle) * (radius + 10), vy + Math.sin(middle) * (radius + 10));
  }
  g.restore();
}

/// Draws strobe images: for each body, its outline (`outline`, a Path2D in the body's axes) at
/// every image { x, y, angle }, faint for the old ones.
export function drawStrobe(g, cam, ratio, strobes) {
  g.save();
  for (const { images, outline, color } of strobes) {
    images.forEach((image, k) => {
      const c = Math.cos(image.angle) * cam.scale * ratio;
      const s = Math.sin(image.angle) * cam.scale * ratio;
      g.setTransform(c, -s, -s, -c, cam.sx(image.x) * ratio, cam.sy(image.y) * ratio);
      g.globalAlpha = 0.25 + (0.4 * (k + 1)) / images.length;
      g.lineWidth = 1.5 / cam.scale;
      g.strokeStyle = color;
      g.stroke(outline);
    });
  }
  g.restore();
}

/// The points of an orbit's ellipse in world coordinates: focus F, semi-major axis a,
/// eccentricity e and the direction of periapsis ω; its centre lies a·e from F away from
/// periapsis.
export function orbitPoints(orbit, count = 96) {
  const { a, e, periapsisAngle: w } = orbit;
  const b = a * Math.sqrt(Math.max(0, 1 - e * e));
  const cx = orbit.focus[0] - a * e * Math.cos(w);
  const cy = orbit.focus[1] - a * e * Math.sin(w);
  const points = [];
  for (let k = 0; k <= count; k++) {
    const u = (2 * Math.PI * k) / count;
    const x = a * Math.cos(u);
    const y = b * Math.sin(u);
    points.push([cx + x * Math.cos(w) - y * Math.sin(w), cy + x * Math.sin(w) + y * Math.cos(w)]);
  }
  return points;
}

/// Draws the orbits of lab_orbits as dashed ellipses.
export function drawOrbits(g, cam, orbits) {
  if (!orbits?.length) return;
  g.save();
  g.setLineDash([5, 4]);
  g.lineWidth = 1.2;
  g.strokeStyle = orbitColor;
  for (const orbit of orbits) {
    if (!(orbit.a > 0) || !(orbit.e < 1)) continue;
    g.beginPath();
    orbitPoints(orbit).forEach(([x, y], k) => (k ? g.lineTo(cam.sx(x), cam.sy(y)) : g.moveTo(cam.sx(x), cam.sy(y))));
    g.stroke();
  }
  g.restore();
}
