// The canvas's measuring aids that are plain arithmetic: an orbit's ellipse from its elements,
// and the readings of rulers and protractors a teacher named.
import assert from 'node:assert/strict';
import test from 'node:test';

import { angleText, orbitPoints, rulerText } from '../../content/src/canvas/measuring.js';

test("an orbit's ellipse has its focus where the elements put it", () => {
  const cases = [
    { focus: [0, 0], a: 2, e: 0, periapsisAngle: 0 },
    { focus: [1, -3], a: 5, e: 0.44, periapsisAngle: 0 },
    { focus: [0, 0], a: 1.7857e7, e: 0.6, periapsisAngle: 2 },
  ];
  for (const orbit of cases) {
    const points = orbitPoints(orbit);
    const distances = points.map(([x, y]) => Math.hypot(x - orbit.focus[0], y - orbit.focus[1]));
    const scale = orbit.a * 1e-9;
    // The nearest point is the periapsis, a·(1 − e) from the focus along periapsisAngle.
    assert.ok(Math.abs(Math.min(...distances) - orbit.a * (1 - orbit.e)) < scale, 'periapsis distance');
    assert.ok(Math.abs(Math.max(...distances) - orbit.a * (1 + orbit.e)) < 1e-3 * orbit.a, 'apoapsis distance');
    const [px, py] = points[0];
    const toward = Math.atan2(py - orbit.focus[1], px - orbit.focus[0]);
    assert.ok(Math.abs(Math.sin(toward - orbit.periapsisAngle)) < 1e-9, 'periapsis direction');
  }
});

test("a teacher's caption heads the reading; the engine's numbering does not", () => {
  assert.match(rulerText({ label: 'h', length: 2.5 }), /^h = 2[.,]5/);
  assert.match(angleText({ label: 'θ', degrees: 30 }), /^θ = 30/);
  assert.doesNotMatch(rulerText({ label: 'Ruler 3', length: 1 }), /Ruler 3/);
});
