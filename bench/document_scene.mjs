// A generated scene for the document benchmarks: `count` bodies of every shape, with a
// connection between each pair of neighbours.

export const color = (r, g, b) => ({ alpha: 1, blue: b, green: g, red: r });

export const id = (kind, i) =>
  `${kind}0000000-0000-4000-8000-${String(i).padStart(12, '0')}`.slice(0, 36).toUpperCase();

function shape(i) {
  switch (i % 3) {
    case 0:
      return { radius: 0.1 + (i % 7) / 30, type: 'circle' };
    case 1:
      return { height: 0.3, type: 'rectangle', width: 0.2 + (i % 5) / 10 };
    default:
      return {
        type: 'polygon',
        vertices: [
          { x: -0.2, y: -0.1 },
          { x: 0.25, y: -0.1 },
          { x: 0.1, y: 0.3 },
          { x: -0.15, y: 0.2 },
        ],
      };
  }
}

export function generatedScene(count) {
  const bodies = [];
  const joints = [];
  for (let i = 0; i < count; i++) {
    bodies.push({
      allowSleep: true,
      angularDamping: 0,
      angularVelocity: (i % 4) * 0.25,
      fixedRotation: false,
      gravityScale: 1,
      id: id('B', i),
      isAwake: true,
      isSensor: false,
      linearDamping: 0.01,
      material: { density: 1 + (i % 9) / 3, friction: 0.3, restitution: 0.2, staticFriction: 0.4 },
      name: `Body ${i + 1}`,
      shape: shape(i),
      style: { fillColor: color(0.2, 0.5, 0.8), strokeColor: color(0, 0, 0), strokeWidth: 1 },
      transform: { angle: (i % 10) / 10, position: { x: (i % 40) * 0.6, y: Math.floor(i / 40) * 0.6 } },
      type: i % 50 === 0 ? 0 : 2,
      velocity: { x: (i % 3) - 1, y: 0 },
    });
    if (i > 0) {
      const kinds = ['spring', 'rope', 'distance', 'revolute', 'damper'];
      joints.push({
        anchorA: bodies[i - 1].transform.position,
        anchorB: bodies[i].transform.position,
        bodyA: bodies[i - 1].id,
        bodyB: bodies[i].id,
        id: id('J', i),
        name: `Joint ${i}`,
        stiffness: 40 + i,
        type: kinds[i % kinds.length],
      });
    }
  }
  return sceneAround('Generated', bodies, joints);
}

/// A complete scene around `bodies` and `joints`, titled `title`; `world` overrides settings.
export function sceneAround(title, bodies, joints = [], world = {}) {
  return {
    annotations: [],
    bodies,
    contactPairs: [],
    joints,
    metadata: {
      author: 'bench',
      createdAt: '2026-12-15T08:46:03Z',
      description: 'generated',
      learningObjective: '',
      modifiedAt: '2026-12-15T08:46:03Z',
      tags: [],
      title,
      version: '1.0',
    },
    schemaVersion: 1,
    units: 'metric',
    viewSettings: {
      axisColor: color(0.5, 0.5, 0.5),
      backgroundColor: color(0.95, 0.95, 0.95),
      forceVectorScale: 1,
      gridColor: color(0.85, 0.85, 0.85),
      gridSize: 1,
      showAxes: true,
      showForceVectors: false,
      showGrid: true,
      showVelocityVectors: false,
      velocityVectorScale: 0.5,
    },
    worldSettings: {
      allowSleep: true,
      angularDamping: 0,
      continuousPhysics: true,
      gravity: { x: 0, y: -9.81 },
      linearDamping: 0,
      positionIterations: 8,
      subStepping: false,
      velocityIterations: 16,
      warmStarting: true,
      ...world,
    },
  };
}
