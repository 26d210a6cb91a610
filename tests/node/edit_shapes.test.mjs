import { test } from 'node:test';
import assert from 'node:assert/strict';

import { body, circle, frameState, openBodies, rectangle } from './scenes.mjs';

function edit(engine, request) {
  const status = engine.withText(JSON.stringify(request), (a, n) => engine.exports.lab_edit(a, n));
  return { status, text: engine.result() };
}

function made(engine) {
  engine.exports.lab_made();
  return JSON.parse(engine.result());
}

// Area of a body's outline from the scene text: its polygon, or the sum of its parts' polygons.
function areaOf(b) {
  const polygon = (vertices) => {
    let a = 0;
    for (let i = 0; i < vertices.length; i++) {
      const p = vertices[i];
      const q = vertices[(i + 1) % vertices.length];
      a += p.x * q.y - q.x * p.y;
    }
    return Math.abs(a) / 2;
  };
  if (b.parts) return b.parts.reduce((sum, part) => sum + polygon(part.shape.vertices), 0);
  if (b.shape.type === 'rectangle') return b.shape.width * b.shape.height;
  return polygon(b.shape.vertices);
}

test('a cut across a box leaves two boxes, the new one made, and the scene round-trips', () => {
  const engine = openBodies([body('Box', rectangle(2, 1), { y: 1 })]);
  const cut = edit(engine, { cut: { from: [0.5, -1], to: [0.5, 3] } });
  assert.equal(cut.status, 0, cut.text);
  const scene = JSON.parse(engine.sceneJson());
  assert.deepEqual(
    scene.bodies.map((b) => b.name),
    ['Box', 'Box 2'],
  );
  assert.ok(Math.abs(areaOf(scene.bodies[0]) - 1.5) < 1e-5);
  assert.ok(Math.abs(areaOf(scene.bodies[1]) - 0.5) < 1e-5);
  assert.deepEqual(made(engine), [1]);

  const text = engine.sceneJson();
  const reopened = engine.openScene(text);
  assert.equal(reopened.status, 0, reopened.text);
  assert.equal(engine.sceneJson(), text);
});

test('a disc less a smaller disc becomes a ring the world runs', () => {
  const engine = openBodies([body('Ring', circle(1)), body('Hole', circle(0.5))]);
  const combined = edit(engine, { combine: { op: 'difference', bodies: [0, 1] } });
  assert.equal(combined.status, 0, combined.text);
  const scene = JSON.parse(engine.sceneJson());
  assert.equal(scene.bodies.length, 1);
  const ngon = (r) => 24 * r * r * Math.sin((2 * Math.PI) / 48);
  assert.ok(Math.abs(areaOf(scene.bodies[0]) - (ngon(1) - ngon(0.5))) < 1e-4);
  assert.ok(scene.bodies[0].parts.length >= 2);
  assert.deepEqual(made(engine), []);
  // Free fall: after 120 frames the ring has dropped and not turned.
  assert.equal(engine.exports.lab_step(120), 0);
  const state = frameState(engine);
  assert.ok(state.t > 0);
  assert.ok(state.bodies[0].y < -0.5 * 9.81 * state.t * state.t * 0.95, JSON.stringify(state));
  assert.ok(Math.abs(state.bodies[0].angle) < 1e-6);
});

test('drawn outlines, new corners and mirrored bodies come back in the scene', () => {
  const engine = openBodies([body('Box', rectangle(1, 1), { x: 2 })]);
  let r = edit(engine, {
    addShape: {
      name: 'Tri',
      points: [
        [0, 0],
        [1, 0],
        [0, 1],
      ],
    },
  });
  assert.equal(r.status, 0, r.text);
  assert.deepEqual(made(engine), [1]);
  r = edit(engine, { makePolygon: 0 });
  assert.equal(r.status, 0, r.text);
  r = edit(engine, { roundCorners: { body: 0, radius: 0.1 } });
  assert.equal(r.status, 0, r.text);
  r = edit(engine, { mirror: { bodies: [0], a: [0, 0], b: [0, 1] } });
  assert.equal(r.status, 0, r.text);
  const scene = JSON.parse(engine.sceneJson());
  assert.ok(Math.abs(scene.bodies[0].transform.position.x + 2) < 1e-6);
  assert.equal(scene.bodies[1].shape.vertices.length, 3);
});

test('refused shape edits leave the scene as it was', () => {
  const engine = openBodies([body('Box', rectangle(2, 1)), body('Ball', circle(0.5), { x: 5 })]);
  const before = engine.sceneJson();
  const cases = [
    [{ cut: { from: [0, 5], to: [1, 5] } }, 'Η γραμμή δεν περνά πέρα για πέρα από κάποιο σώμα.'],
    [{ combine: { op: 'union', bodies: [0] } }, 'Διάλεξε τουλάχιστον δύο σώματα.'],
    [{ combine: { op: 'merge', bodies: [0, 1] } }, 'Άγνωστη πράξη: merge'],
    [{ combine: { op: 'intersection', bodies: [0, 1] } }, 'Τα σώματα δεν επικαλύπτονται.'],
    [{ mirror: { bodies: [0], a: [1, 1], b: [1, 1] } }, 'Σύρε τη γραμμή του καθρέφτη.'],
    [{ roundCorners: { body: 1, radius: 0.1 } }, 'Ο κύκλος δεν έχει γωνίες.'],
    [{ makePolygon: 1 }, 'Μόνο ένα κουτί γίνεται πολύγωνο.'],
    [{ makePolygon: 2 }, 'Δεν υπάρχει τέτοιο σώμα.'],
    [
      {
        addShape: {
          name: 'S',
          points: [
            [0, 0],
            [1, 0],
          ],
        },
      },
      'A shape needs three corners or more.',
    ],
  ];
  for (const [request, message] of cases) {
    const r = edit(engine, request);
    assert.equal(r.status, 1, JSON.stringify(request));
    assert.equal(r.text, message);
    assert.equal(engine.sceneJson(), before);
  }
  const unreadable = edit(engine, { cut: { from: [0, 1e30], to: [1, 1] } });
  assert.equal(unreadable.status, 1);
  assert.equal(engine.sceneJson(), before);
});
