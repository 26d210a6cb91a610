// A photocell on the canvas: an evacuated glass tube at the object's origin with the metal plate
// on its left and the anode on its right, the light falling on the plate in the colour of its
// wavelength, the electrons of the frame between them (those turning back to the plate marked
// in orange), and the current and the anode's voltage written under the tube. The frame gives
// the electrons in the tube's own coordinates: −1.5 at the plate, +1.5 at the anode, ±1 across.

import { toWorld } from './wave_geometry.js';
import { wavelengthColor } from '../optics/optics_drawing.js';

/// Metres of the scene per unit of the tube's coordinates.
export const tubeScale = 0.5;
/// The glass's half-width and half-height in tube units, the electrons' space and a margin.
export const glassHalf = [1.9, 1.3];

const ink = 'rgba(40, 44, 52, 0.95)';
const selectedColor = 'rgba(30, 90, 200, 0.9)';

// The light's colour: the visible spectrum's, violet for ultraviolet and a dark red for
// infrared (neither is seen, but the beam must show where it falls).
function beamColor(nm, alpha) {
  const [r, g, b] = !Number.isFinite(nm)
    ? [0.6, 0.6, 0.6]
    : nm < 380
      ? [0.55, 0.2, 0.9]
      : nm > 750
        ? [0.55, 0.05, 0.05]
        : wavelengthColor(nm);
  return `rgba(${Math.round(r * 255)}, ${Math.round(g * 255)}, ${Math.round(b * 255)}, ${alpha})`;
}

/// Draws photocell `object` (the page's wave object, its settings the Photocell record) with
/// `frame` (its member of the shown frame: origin, electrons, current; null before the run).
/// `format(value, unit)` writes a number for the labels; `voltage` is the anode's voltage in the
/// run (the record's until the run sets another).
export function drawPhotocell(g, camera, object, frame, ratio, { selected = false, format = String, voltage } = {}) {
  const s = object.settings;
  const anode = Number.isFinite(voltage) ? voltage : (s.voltage ?? 0);
  const origin = Array.isArray(frame?.origin) && frame.origin.length >= 2 ? frame.origin : object.center;
  const placed = { ...object, center: origin };
  const at = (x, y) => {
    const [wx, wy] = toWorld(placed, x * tubeScale, y * tubeScale);
    return [camera.sx(wx), camera.sy(wy)];
  };
  const px = tubeScale * camera.scale;
  g.save();
  g.setTransform(ratio, 0, 0, ratio, 0, 0);

  // The light: a beam from above on the left, onto the plate's face.
  const [lx0, ly0] = at(-3.2, 2.4);
  const [lx1, ly1] = at(-1.5, 0.5);
  const [lx2, ly2] = at(-1.5, -0.5);
  const [lx3, ly3] = at(-2.6, 2.6);
  const bright = Math.min(Math.max(s.intensity ?? 0, 0), 2) / 2;
  g.fillStyle = beamColor(s.wavelength, 0.2 + 0.4 * bright);
  g.beginPath();
  g.moveTo(lx0, ly0);
  g.lineTo(lx3, ly3);
  g.lineTo(lx1, ly1);
  g.lineTo(lx2, ly2);
  g.closePath();
  g.fill();

  // The glass.
  const [cx, cy] = at(0, 0);
  g.translate(cx, cy);
  g.rotate(-object.angle);
  g.strokeStyle = selected ? selectedColor : 'rgba(110, 140, 170, 0.9)';
  g.fillStyle = 'rgba(200, 225, 245, 0.25)';
  g.lineWidth = selected ? 2.5 : 1.5;
  const [hw, hh] = [glassHalf[0] * px, glassHalf[1] * px];
  g.beginPath();
  if (g.roundRect) g.roundRect(-hw, -hh, 2 * hw, 2 * hh, hh * 0.6);
  else g.rect(-hw, -hh, 2 * hw, 2 * hh);
  g.fill();
  g.stroke();
  // The plate (a metal sheet) and the anode (a wire grid).
  g.fillStyle = 'rgb(150, 155, 165)';
  g.fillRect(-1.5 * px - 4, -1.05 * px, 4, 2.1 * px);
  g.strokeStyle = 'rgb(90, 95, 105)';
  g.lineWidth = 2;
  g.beginPath();
  g.moveTo(1.5 * px + 1, -1.05 * px);
  g.lineTo(1.5 * px + 1, 1.05 * px);
  g.stroke();
  g.rotate(object.angle);
  g.translate(-cx, -cy);

  // The electrons, in the tube's coordinates.
  const e = Array.isArray(frame?.electrons) ? frame.electrons : [];
  for (let k = 0; k + 2 < e.length; k += 3) {
    const [x, y] = at(e[k], e[k + 1]);
    g.fillStyle = e[k + 2] === 1 ? 'rgb(230, 120, 20)' : 'rgb(30, 90, 200)';
    g.beginPath();
    g.arc(x, y, 3, 0, 2 * Math.PI);
    g.fill();
  }

  // The current and the voltage under the tube.
  const [tx, ty] = at(0, -glassHalf[1]);
  g.font = '13px system-ui, sans-serif';
  g.textAlign = 'center';
  g.fillStyle = ink;
  const current = Number.isFinite(frame?.current) ? frame.current * 1e6 : null;
  const lines = [`U = ${format(anode, 'V')}`];
  if (current !== null) lines.push(`I = ${format(current, 'µA')}`);
  lines.forEach((line, k) => g.fillText(line, tx, ty + 16 + 16 * k));
  g.restore();
}
