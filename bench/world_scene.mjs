// A generated scene for the world benchmarks: `count` dynamic circles of mixed sizes and
// densities thrown about inside a closed static box of four walls. Sleeping is off: the pile the
// balls end in stays awake, so a long run keeps costing the solver what a busy scene does.

import { color, id, sceneAround } from './document_scene.mjs';

// Centres 0.5 m apart leave room for the largest ball (0.18 m) and its neighbour.
const spacing = 0.5;
const wallThickness = 0.2;

function body(i, fields) {
  return {
    allowSleep: false,
    angularDamping: 0,
    angularVelocity: 0,
    fixedRotation: false,
    gravityScale: 1,
    id: id('B', i),
    isAwake: true,
    isSensor: false,
    linearDamping: 0,
    style: { fillColor: color(0.2, 0.5, 0.8), strokeColor: color(0, 0, 0), strokeWidth: 1 },
    velocity: { x: 0, y: 0 },
    ...fields,
  };
}

export function worldScene(count) {
  const columns = Math.max(1, Math.ceil(Math.sqrt(count)));
  const rows = Math.ceil(count / columns);
  // The inner box: the grid of balls with a margin of one spacing on each side, and as much
  // room again above the grid so the balls have somewhere to fly.
  const width = (columns + 1) * spacing;
  const height = 2 * (rows + 1) * spacing;
  const bodies = [];
  for (let i = 0; i < count; i++) {
    const column = i % columns;
    const row = Math.floor(i / columns);
    bodies.push(
      body(i, {
        material: { density: 1 + (i % 4) * 0.5, friction: 0.3, restitution: 0.5 },
        name: `Ball ${i + 1}`,
        shape: { radius: 0.1 + (i % 5) * 0.02, type: 'circle' },
        transform: {
          angle: 0,
          position: { x: (column + 1) * spacing - width / 2, y: (row + 1) * spacing },
        },
        type: 2,
        velocity: { x: ((i * 7) % 5) - 2, y: ((i * 3) % 5) - 2 },
      }),
    );
  }
  const wall = (n, name, x, y, w, h) =>
    body(count + n, {
      material: { density: 1, friction: 0.3, restitution: 0.5 },
      name,
      shape: { height: h, type: 'rectangle', width: w },
      transform: { angle: 0, position: { x, y } },
      type: 0,
    });
  const t = wallThickness;
  bodies.push(
    wall(0, 'Floor', 0, -t / 2, width + 2 * t, t),
    wall(1, 'Ceiling', 0, height + t / 2, width + 2 * t, t),
    wall(2, 'Left wall', -width / 2 - t / 2, height / 2, t, height),
    wall(3, 'Right wall', width / 2 + t / 2, height / 2, t, height),
  );
  return sceneAround(`${count} balls in a box`, bodies, [], { allowSleep: false });
}
