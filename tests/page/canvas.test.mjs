// The laboratory's canvas in headless Chromium: a scene with one body of every form and one
// connection of every kind opens without a console error or a setup issue; every body is drawn
// where it stands; a body with a picture shows the picture, and one whose picture cannot be read
// keeps its own colour; the wheel zooms about the cursor, a drag pans, and a two-finger pinch
// zooms about the fingers. A screenshot of the whole scene is kept for a person to look at.
//
//   VORTANA_PAGE_BUNDLE=… VORTANA_WASM=… [VORTANA_ARTEFACTS=DIR] node --test tests/page/

import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { deflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

import { artefacts, browserPath, bundle, root, wasm } from './page_setup.mjs';
import { serve } from './static_server.mjs';

// A PNG of one colour, made here so that the test carries no binary file.
function solidPng(width, height, [r, g, b]) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const rows = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) rows.set([r, g, b], y * (width * 3 + 1) + 1 + x * 3);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', deflateSync(rows)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const color = (r, g, b) => ({ alpha: 1, blue: b, green: g, red: r });
const id = (n) => `CA000000-0000-4000-8000-${String(n).padStart(12, '0')}`;
const rect = (width, height) => ({ height, type: 'rectangle', width });
const circle = (radius) => ({ radius, type: 'circle' });
const v = (x, y) => ({ x, y });
const polygon = (points) => ({ type: 'polygon', vertices: points.map(([x, y]) => ({ x, y })) });

const PICTURE = [0, 200, 0];

// Every body of the scene: its form, where it stands, and the point in its own axes where the
// canvas must show it (clear of pins, coils and arrows drawn over it).
const bodies = [
  {
    name: 'Floor',
    type: 0,
    shape: rect(14, 0.4),
    at: [0, -0.2],
    fill: [0.5, 0.5, 0.5],
    look: 'ground',
    probe: [-6.5, -0.1],
  },
  {
    name: 'Ceiling',
    type: 0,
    shape: rect(14, 0.3),
    at: [0, 5.15],
    fill: [0.45, 0.45, 0.5],
    look: 'ceiling',
    probe: [6.5, 0],
  },
  {
    name: 'Ball',
    type: 2,
    shape: circle(0.3),
    at: [-5.5, 0.3],
    fill: [0.9, 0.1, 0.1],
    probe: [-0.15, -0.15],
    vectors: true,
    velocity: [1.5, 0],
  },
  {
    name: 'Wedge',
    type: 2,
    shape: polygon([
      [-0.4, -0.3],
      [0.4, -0.3],
      [0, 0.4],
    ]),
    at: [-4.3, 0.3],
    fill: [0.95, 0.55, 0.1],
    probe: [0, -0.1],
  },
  { name: 'Spring box', type: 2, shape: rect(0.8, 0.5), at: [-4.5, 3], fill: [0.1, 0.6, 0.3], probe: [-0.25, -0.1] },
  {
    name: 'Hammer',
    type: 2,
    shape: rect(0.8, 0.2),
    at: [-3, 3.4],
    fill: [0.5, 0.2, 0.7],
    probe: [-0.3, 0],
    parts: [
      { angle: 0, offset: { x: 0, y: 0 }, shape: rect(0.8, 0.2) },
      { angle: 0, offset: { x: 0, y: 0.2 }, shape: circle(0.2) },
    ],
  },
  {
    name: 'Track',
    type: 0,
    at: [0, 2.5],
    fill: [0.3, 0.3, 0.35],
    look: 'plain',
    probe: [2.5, 0.45],
    shape: polygon([
      [0.5, 1.0],
      [2.0, 0.4],
      [3.0, 0.4],
      [3.0, 0.5],
      [2.0, 0.5],
      [0.5, 1.1],
    ]),
    strip: {
      kind: 'polyline',
      points: [
        { x: 0.5, y: 1.05 },
        { x: 2, y: 0.45 },
        { x: 3, y: 0.45 },
      ],
      roundEnds: false,
      thickness: 0.1,
    },
  },
  {
    name: 'Picture',
    type: 2,
    shape: rect(0.8, 0.8),
    at: [5.5, 0.4],
    fill: [0.1, 0.2, 0.9],
    image: ['green.png', solidPng(16, 16, PICTURE).toString('base64')],
    probe: [-0.2, -0.2],
    vectors: true,
  },
  {
    name: 'Broken picture',
    type: 2,
    shape: rect(0.6, 0.6),
    at: [4.3, 0.3],
    fill: [0.8, 0.2, 0.8],
    image: ['broken.png', Buffer.from('not a picture').toString('base64')],
    probe: [-0.15, -0.15],
  },
  // Blocks on the floor joined in a row by a damper, a separator, a length actuator and a weld.
  ...[-2, -0.8, 0.4, 1.6].map((x, i) => ({
    name: `Block ${i + 1}`,
    type: 2,
    shape: rect(0.4, 0.4),
    at: [x, 0.2],
    fill: [0.2, 0.45, 0.75],
    probe: [0.1, -0.1],
  })),
  { name: 'Welded', type: 2, shape: rect(0.3, 0.3), at: [2.0, 0.15], fill: [0.75, 0.35, 0.2], probe: [0.08, -0.08] },
  // A board carrying four sliders: straight, keyed, motor-driven and curved.
  {
    name: 'Board',
    type: 0,
    shape: rect(6, 1.2),
    at: [-2, 2.0],
    fill: [0.95, 0.85, 0.45],
    look: 'plain',
    probe: [2.8, -0.5],
  },
  { name: 'Slider', type: 2, shape: circle(0.12), at: [-4.3, 2.3], fill: [0.1, 0.4, 0.9], probe: [0, -0.08] },
  { name: 'Keyed slider', type: 2, shape: rect(0.3, 0.2), at: [-2.8, 2.3], fill: [0.1, 0.4, 0.9], probe: [0.1, -0.06] },
  { name: 'Linear motor', type: 2, shape: rect(0.3, 0.2), at: [-1.3, 2.3], fill: [0.1, 0.4, 0.9], probe: [0.1, -0.06] },
  { name: 'Bead', type: 2, shape: circle(0.1), at: [0.2, 1.7], fill: [0.1, 0.4, 0.9], probe: [0.05, -0.05] },
  // Under the ceiling: a rod pendulum, a pinned bar, a motor's wheel, two gears and a pulley.
  { name: 'Rod pivot', type: 0, shape: circle(0.08), at: [-1.5, 4.7], fill: [0.3, 0.3, 0.3] },
  { name: 'Bob', type: 2, shape: circle(0.2), at: [-1.5, 3.7], fill: [0.85, 0.2, 0.4], probe: [-0.1, -0.1] },
  { name: 'Bar pivot', type: 0, shape: circle(0.08), at: [0, 4.3], fill: [0.3, 0.3, 0.3] },
  { name: 'Bar', type: 2, shape: rect(1.0, 0.12), at: [0, 4.3], fill: [0.2, 0.6, 0.6], probe: [0.35, 0] },
  { name: 'Motor pivot', type: 0, shape: circle(0.08), at: [1.3, 4.3], fill: [0.3, 0.3, 0.3] },
  { name: 'Wheel', type: 2, shape: circle(0.35), at: [1.3, 4.3], fill: [0.6, 0.6, 0.1], probe: [-0.22, -0.12] },
  { name: 'Gear pivot 1', type: 0, shape: circle(0.08), at: [2.6, 4.3], fill: [0.3, 0.3, 0.3] },
  { name: 'Gear 1', type: 2, shape: circle(0.3), at: [2.6, 4.3], fill: [0.4, 0.5, 0.2], probe: [-0.18, -0.08] },
  { name: 'Gear pivot 2', type: 0, shape: circle(0.08), at: [3.22, 4.3], fill: [0.3, 0.3, 0.3] },
  { name: 'Gear 2', type: 2, shape: circle(0.3), at: [3.22, 4.3], fill: [0.4, 0.5, 0.2], probe: [0.18, -0.08] },
  { name: 'Left weight', type: 2, shape: rect(0.3, 0.3), at: [4.6, 3.3], fill: [0.3, 0.3, 0.7], probe: [0, -0.1] },
  { name: 'Right weight', type: 2, shape: rect(0.3, 0.3), at: [5.0, 3.0], fill: [0.3, 0.3, 0.7], probe: [0, -0.1] },
];

const index = Object.fromEntries(bodies.map((b, i) => [b.name, i]));
const bodyId = (name) => id(100 + index[name]);

function bodyRecord(b, i) {
  const style = { fillColor: color(...b.fill), strokeColor: color(0, 0, 0), strokeWidth: 1 };
  if (b.look) style.look = b.look;
  if (b.image) [style.imageName, style.imageData] = b.image;
  const record = {
    allowSleep: true,
    angularDamping: 0,
    angularVelocity: 0,
    fixedRotation: false,
    gravityScale: 1,
    id: id(100 + i),
    isAwake: true,
    isSensor: false,
    linearDamping: 0,
    material: { density: 1, friction: 0.3, restitution: 0.2 },
    name: b.name,
    shape: b.shape,
    style,
    transform: { angle: 0, position: { x: b.at[0], y: b.at[1] } },
    type: b.type,
    velocity: { x: 0, y: 0 },
  };
  if (b.parts) record.parts = b.parts;
  if (b.strip) record.strip = b.strip;
  // Arrows on two bodies only, so that the picture of the rest stays clear.
  if (b.vectors)
    record.vectors = {
      acceleration: false,
      forces: true,
      freeBody: false,
      netForce: false,
      path: false,
      strobe: false,
      velocity: true,
    };
  if (b.velocity) record.velocity = v(...b.velocity);
  return record;
}

const joints = [
  {
    type: 'spring',
    bodyA: 'Ceiling',
    bodyB: 'Spring box',
    anchorA: v(-4.5, 5.0),
    anchorB: v(-4.5, 3.25),
    restLength: 1.4,
  },
  { type: 'rope', bodyA: 'Ceiling', bodyB: 'Hammer', anchorA: v(-3, 5.0), anchorB: v(-3, 3.8), restLength: 1.5 },
  { type: 'distance', bodyA: 'Rod pivot', bodyB: 'Bob', anchorA: v(-1.5, 4.7), anchorB: v(-1.5, 3.7) },
  { type: 'revolute', bodyA: 'Bar', bodyB: 'Bar pivot', anchorA: v(0, 4.3), anchorB: v(0, 4.3) },
  { type: 'motor', bodyA: 'Wheel', bodyB: 'Motor pivot', anchorA: v(1.3, 4.3), anchorB: v(1.3, 4.3), motorSpeed: 2 },
  {
    type: 'revolute',
    bodyA: 'Gear 1',
    bodyB: 'Gear pivot 1',
    anchorA: v(2.6, 4.3),
    anchorB: v(2.6, 4.3),
    name: 'Axle 1',
  },
  {
    type: 'revolute',
    bodyA: 'Gear 2',
    bodyB: 'Gear pivot 2',
    anchorA: v(3.22, 4.3),
    anchorB: v(3.22, 4.3),
    name: 'Axle 2',
  },
  {
    type: 'gear',
    bodyA: 'Gear 1',
    bodyB: 'Gear 2',
    anchorA: v(2.6, 4.3),
    anchorB: v(3.22, 4.3),
    gearJointA: 'Axle 1',
    gearJointB: 'Axle 2',
    gearRadiusA: 0.3,
    gearRadiusB: 0.3,
  },
  {
    type: 'pulley',
    bodyA: 'Left weight',
    bodyB: 'Right weight',
    anchorA: v(4.6, 3.45),
    anchorB: v(5.0, 3.15),
    pulleyCenter: v(4.8, 4.4),
    pulleyRadius: 0.2,
  },
  { type: 'slot', bodyA: 'Slider', bodyB: 'Board', anchorA: v(-4.3, 2.3), anchorB: v(-4.3, 2.3), axis: v(1, 0) },
  {
    type: 'prismatic',
    bodyA: 'Keyed slider',
    bodyB: 'Board',
    anchorA: v(-2.8, 2.3),
    anchorB: v(-2.8, 2.3),
    axis: v(1, 0),
    enableLimit: true,
    lowerLimit: -0.5,
    upperLimit: 0.5,
  },
  {
    type: 'actuator',
    bodyA: 'Linear motor',
    bodyB: 'Board',
    anchorA: v(-1.3, 2.3),
    anchorB: v(-1.3, 2.3),
    axis: v(1, 0),
    enableLimit: true,
    lowerLimit: -0.4,
    upperLimit: 0.4,
  },
  {
    type: 'slot',
    bodyA: 'Bead',
    bodyB: 'Board',
    anchorA: v(0.2, 1.7),
    anchorB: v(0.2, 1.7),
    axis: v(1, 0),
    slotRadius: 0.5,
    enableLimit: true,
    lowerLimit: -0.6,
    upperLimit: 0.6,
    name: 'Curved slot',
  },
  { type: 'damper', bodyA: 'Block 1', bodyB: 'Block 2', anchorA: v(-1.8, 0.2), anchorB: v(-1.0, 0.2) },
  {
    type: 'separator',
    bodyA: 'Block 2',
    bodyB: 'Block 3',
    anchorA: v(-0.6, 0.2),
    anchorB: v(0.2, 0.2),
    restLength: 0.9,
  },
  { type: 'lengthActuator', bodyA: 'Block 3', bodyB: 'Block 4', anchorA: v(0.6, 0.2), anchorB: v(1.4, 0.2) },
  { type: 'weld', bodyA: 'Welded', bodyB: 'Block 4', anchorA: v(1.85, 0.2), anchorB: v(1.85, 0.2) },
  { type: 'torsionSpring', bodyA: 'Bob', bodyB: 'Rod pivot', anchorA: v(-1.5, 3.7), anchorB: v(-1.5, 3.7) },
];

const jointIds = Object.fromEntries(joints.map((j, k) => [j.name ?? `${j.type} ${k}`, id(500 + k)]));

function sceneText() {
  const jointRecords = joints.map((j, k) => {
    const { bodyA, bodyB, gearJointA, gearJointB, name, ...rest } = j;
    const record = {
      ...rest,
      bodyA: bodyId(bodyA),
      bodyB: bodyId(bodyB),
      id: id(500 + k),
      name: name ?? `${j.type} ${k}`,
    };
    if (gearJointA) Object.assign(record, { gearJointA: jointIds[gearJointA], gearJointB: jointIds[gearJointB] });
    return record;
  });
  const scene = {
    annotations: [
      {
        anchorX: 0.5,
        anchorY: 0.5,
        color: color(0.1, 0.1, 0.1),
        fontSize: 16,
        id: id(900),
        position: v(-5.3, 1.6),
        text: 'm = {Ball.m} kg',
      },
    ],
    bodies: bodies.map(bodyRecord),
    contactPairs: [],
    forces: [
      {
        body: bodyId('Ball'),
        id: id(901),
        name: 'F',
        point: v(-5.5, 0.3),
        torque: '',
        turnsWithBody: false,
        x: '3',
        y: '0',
      },
    ],
    joints: jointRecords,
    metadata: {
      author: '',
      createdAt: '2026-12-15T08:46:03Z',
      description: '',
      learningObjective: '',
      modifiedAt: '2026-12-15T08:46:03Z',
      tags: [],
      title: 'Every form',
      version: '1.0',
    },
    points: [{ body: bodyId('Ball'), id: id(902), local: v(0, 0.2), name: 'K', showPath: false }],
    schemaVersion: 1,
    units: 'metric',
    viewSettings: {
      axisColor: color(0.5, 0.5, 0.5),
      backgroundColor: color(0.95, 0.95, 0.95),
      forceVectorScale: 1,
      gridColor: color(0.85, 0.85, 0.85),
      gridSize: 0.5,
      gridLabels: true,
      showAxes: true,
      showForceVectors: false,
      showGrid: true,
      showVectorComponents: true,
      showVectorValues: true,
      showVelocityVectors: false,
      velocityVectorScale: 0.5,
    },
    worldSettings: {
      accurateIntegration: false,
      allowSleep: true,
      angularDamping: 0,
      conserveEnergy: true,
      continuousPhysics: true,
      gravitationalConstant: 6.674e-11,
      gravity: v(0, -9.81),
      linearDamping: 0,
      positionIterations: 8,
      subStepping: false,
      velocityIterations: 16,
      warmStarting: true,
    },
  };
  return JSON.stringify({ scene });
}

// A crate on a rope 0.8 m long between ends 1.2 m apart, and two boxes 0.1 m inside each
// other on the floor.
function issueSceneText() {
  const scene = JSON.parse(sceneText()).scene;
  const few = [
    { name: 'Floor', type: 0, shape: rect(8, 0.4), at: [0, -0.2], fill: [0.5, 0.5, 0.5], look: 'ground' },
    { name: 'Hook', type: 0, shape: rect(1, 0.2), at: [1.5, 2.6], fill: [0.4, 0.4, 0.4] },
    { name: 'Crate', type: 2, shape: rect(0.4, 0.4), at: [1.5, 1.1], fill: [0.6, 0.4, 0.2] },
    { name: 'Left box', type: 2, shape: rect(0.5, 0.5), at: [-1, 0.25], fill: [0.2, 0.5, 0.8] },
    { name: 'Right box', type: 2, shape: rect(0.5, 0.5), at: [-0.6, 0.25], fill: [0.2, 0.7, 0.4] },
  ];
  scene.bodies = few.map(bodyRecord);
  scene.joints = [
    {
      anchorA: v(1.5, 2.5),
      anchorB: v(1.5, 1.3),
      bodyA: id(101),
      bodyB: id(102),
      id: id(600),
      name: 'Rope',
      restLength: 0.8,
      type: 'rope',
    },
  ];
  scene.annotations = [];
  scene.forces = [];
  scene.points = [];
  scene.metadata.title = 'Every form';
  return JSON.stringify({ scene });
}

async function openScene(page, text) {
  const chooser = page.waitForEvent('filechooser');
  await page.click('#open');
  await (await chooser).setFiles({ name: 'every-form.psim', mimeType: 'application/json', buffer: Buffer.from(text) });
  await page.waitForFunction(() => document.querySelector('.library-name').textContent === 'Every form');
}

// The colour of canvas pixels at world points, once the next frame has been drawn.
const pixelsAt = (page, points) =>
  page.evaluate(async (worldPoints) => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const canvas = document.getElementById('scene');
    const ratio = canvas.width / canvas.getBoundingClientRect().width;
    const g = canvas.getContext('2d');
    return worldPoints.map(([x, y]) => {
      const [px, py] = vortana.view.toScreen(x, y);
      return Array.from(g.getImageData(Math.round(px * ratio), Math.round(py * ratio), 1, 1).data).slice(0, 3);
    });
  }, points);

const near = (a, b, tolerance = 12) => a.every((c, i) => Math.abs(c - b[i]) <= tolerance);
const byte = (c) => c.map((x) => Math.round(x * 255));

test('the canvas draws every body form and connection kind, and the view pans and zooms', async () => {
  const server = await serve({
    content: path.join(root, 'content'),
    bundle,
    wasm,
    katex: path.join(root, 'node_modules', 'katex', 'dist'),
  });
  const browser = await chromium.launch({ executablePath: browserPath(), headless: true, args: ['--no-sandbox'] });
  const problems = [];
  try {
    const page = await (await browser.newContext({ viewport: { width: 1400, height: 900 } })).newPage();
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push('console: ' + message.text());
    });
    page.on('pageerror', (error) => problems.push('page: ' + error.message));
    await page.goto(server.url + 'index.html');
    await page.waitForFunction(() => globalThis.vortana?.ready || globalThis.vortana?.error, null, { timeout: 30000 });
    await openScene(page, sceneText());

    const opened = await page.evaluate(() => ({
      status: document.getElementById('status').textContent,
      issues: vortana.engine.setupIssues(),
      bodies: vortana.description.bodies.length,
      joints: vortana.description.joints.map((j) => j.type),
    }));
    assert.equal(opened.status, '');
    assert.deepEqual(opened.issues, []);
    assert.equal(opened.bodies, bodies.length);
    assert.deepEqual(new Set(opened.joints), new Set(joints.map((j) => j.type)));
    // Fit the whole scene so that every body is on the canvas.
    await page.evaluate(() => {
      vortana.view.fit({ x0: -7, x1: 7, y0: -0.4, y1: 5.3 });
      vortana.view.onchange();
    });

    // The screenshot comes first, so that it is there to look at when a check below fails.
    await pixelsAt(page, []);
    mkdirSync(artefacts, { recursive: true });
    await page.locator('#scene').screenshot({ path: path.join(artefacts, 'canvas-every-form.png') });

    // Every body shows at its probe point: neither the background nor a grid line.
    const probed = bodies.filter((b) => b.probe);
    const seen = await pixelsAt(
      page,
      probed.map((b) => [b.at[0] + b.probe[0], b.at[1] + b.probe[1]]),
    );
    const background = [242, 242, 242];
    const grid = [217, 217, 217];
    probed.forEach((b, i) => {
      assert.ok(!near(seen[i], background, 6) && !near(seen[i], grid, 6), `${b.name} is not drawn: ${seen[i]}`);
    });
    // Plain bodies show their own fill; the picture body shows its picture, the broken one its fill.
    const expected = {
      Ball: byte(bodies[index.Ball].fill),
      'Spring box': byte(bodies[index['Spring box']].fill),
      Hammer: byte(bodies[index.Hammer].fill),
      Picture: PICTURE,
      'Broken picture': byte(bodies[index['Broken picture']].fill),
    };
    for (const [name, colour] of Object.entries(expected)) {
      const b = probed.findIndex((x) => x.name === name);
      assert.ok(near(seen[b], colour), `${name} shows ${seen[b]}, not ${colour}`);
    }

    // The wheel zooms about the cursor: the world point under it stays under it.
    const box = await page.locator('#scene').boundingBox();
    // The mouse stands on whole pixels of the page.
    const client = [Math.round(box.x + box.width * 0.3), Math.round(box.y + box.height * 0.4)];
    const cursor = [client[0] - box.x, client[1] - box.y];
    const before = await page.evaluate(
      ([x, y]) => ({ scale: vortana.view.scale, under: vortana.view.toWorld(x, y) }),
      cursor,
    );
    await page.mouse.move(...client);
    await page.mouse.wheel(0, -300);
    await page.waitForFunction((s) => vortana.view.scale > s, before.scale);
    const after = await page.evaluate(
      ([x, y]) => ({ scale: vortana.view.scale, under: vortana.view.toWorld(x, y) }),
      cursor,
    );
    assert.ok(after.scale > before.scale * 1.2, `the scale went from ${before.scale} to ${after.scale}`);
    assert.ok(
      Math.hypot(after.under.x - before.under.x, after.under.y - before.under.y) < 1e-6,
      `the point under the cursor moved: ${JSON.stringify([before, after])}`,
    );

    // Gestures: a mouse drag pans by the distance dragged, a pinch zooms about the fingers'
    // midpoint; neither selects a body.
    const gestures = await page.evaluate(async () => {
      const canvas = document.getElementById('scene');
      const rect = canvas.getBoundingClientRect();
      const send = (type, id, x, y, pointerType) =>
        canvas.dispatchEvent(
          new PointerEvent(type, {
            pointerId: id,
            clientX: rect.left + x,
            clientY: rect.top + y,
            pointerType,
            button: 0,
            isPrimary: id === 1,
            bubbles: true,
          }),
        );
      const view = vortana.view;
      const start = { ...view.center };
      send('pointerdown', 1, 300, 300, 'mouse');
      send('pointermove', 1, 340, 280, 'mouse');
      send('pointermove', 1, 400, 250, 'mouse');
      send('pointerup', 1, 400, 250, 'mouse');
      const panned = { dx: (view.center.x - start.x) * view.scale, dy: (view.center.y - start.y) * view.scale };
      const scale = view.scale;
      const under = view.toWorld(350, 300);
      send('pointerdown', 11, 300, 300, 'touch');
      send('pointerdown', 12, 400, 300, 'touch');
      send('pointermove', 12, 500, 300, 'touch');
      const pinchedUnder = view.toWorld(400, 300);
      send('pointerup', 12, 500, 300, 'touch');
      send('pointerup', 11, 300, 300, 'touch');
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      return {
        panned,
        zoom: view.scale / scale,
        moved: Math.hypot(pinchedUnder.x - under.x, pinchedUnder.y - under.y),
        details: document.querySelector('.details-card h2')?.textContent ?? '',
      };
    });
    assert.ok(
      Math.abs(gestures.panned.dx + 100) < 1e-6 && Math.abs(gestures.panned.dy + 50) < 1e-6,
      JSON.stringify(gestures.panned),
    );
    assert.ok(Math.abs(gestures.zoom - 2) < 1e-9, `the pinch zoomed by ${gestures.zoom}`);
    assert.ok(gestures.moved < 1e-9, 'the point between the fingers moved');
    assert.ok(!bodies.some((b) => b.name === gestures.details), 'a gesture selected ' + gestures.details);

    // The keyboard on the focused canvas: "+" zooms about the centre, Shift+→ pans a tenth of
    // the canvas, and neither steps the run (→ alone does).
    await page.focus('#scene');
    const keyed = async (key) => {
      const was = await page.evaluate(() => ({
        scale: vortana.view.scale,
        x: vortana.view.center.x,
        t: vortana.state.t,
      }));
      await page.keyboard.press(key);
      const now = await page.evaluate(() => ({
        scale: vortana.view.scale,
        x: vortana.view.center.x,
        t: vortana.state.t,
      }));
      return { zoom: now.scale / was.scale, panned: (now.x - was.x) * now.scale, stepped: now.t > was.t };
    };
    const plus = await keyed('+');
    assert.ok(Math.abs(plus.zoom - 1.25) < 1e-9 && !plus.stepped, JSON.stringify(plus));
    const width = await page.evaluate(() => Math.min(vortana.view.width, vortana.view.height));
    const pan = await keyed('Shift+ArrowRight');
    assert.ok(Math.abs(pan.panned - width / 10) < 1e-6 && pan.zoom === 1 && !pan.stepped, JSON.stringify(pan));
    assert.ok((await keyed('ArrowRight')).stepped, '→ on the canvas did not step the run');

    // The problems of a start state are drawn where they are: a rope too short for its ends is
    // drawn over in red, two boxes that start inside each other are ringed in red.
    await openScene(page, issueSceneText());
    const found = await page.evaluate(() =>
      vortana.engine
        .ask('lab_setup_issues')
        .map((i) => i.kind)
        .sort(),
    );
    assert.deepEqual(found, ['overlap', 'rope']);
    await page.evaluate(() => {
      vortana.view.fit({ x0: -3, x1: 3, y0: -0.5, y1: 3 });
      vortana.view.onchange();
    });
    const alongRope = Array.from({ length: 21 }, (_, k) => [1.5, 2.5 - (1.2 * k) / 20]);
    const ringScale = await page.evaluate(() => vortana.view.scale);
    const ringRadius = Math.hypot(0.5, 0.5) / 2 + 6 / ringScale;
    const aroundBox = Array.from({ length: 36 }, (_, k) => [
      -1 + ringRadius * Math.cos(k / 5.73),
      0.25 + ringRadius * Math.sin(k / 5.73),
    ]);
    const issueRed = (c) => c[0] > 180 && c[1] < 90 && c[2] < 90;
    await page.locator('#scene').screenshot({ path: path.join(artefacts, 'canvas-setup-issues.png') });
    assert.ok((await pixelsAt(page, alongRope)).some(issueRed), 'the short rope is not marked');
    assert.ok((await pixelsAt(page, aroundBox)).some(issueRed), 'the overlapping boxes are not ringed');
    await openScene(page, sceneText());
    await page.evaluate(() => {
      vortana.view.fit({ x0: -7, x1: 7, y0: -0.4, y1: 5.3 });
      vortana.view.onchange();
    });

    // A body clicked is selected: its details open and a glow rings its outline.
    const ball = bodies[index.Ball];
    await page.mouse.click(
      ...(await page.evaluate(
        ([x, y]) => {
          const rect = document.getElementById('scene').getBoundingClientRect();
          const [px, py] = vortana.view.toScreen(x, y);
          return [rect.left + px, rect.top + py];
        },
        [ball.at[0] - 0.1, ball.at[1] + 0.1],
      )),
    );
    assert.equal(await page.textContent('.details-card h2'), 'Ball');
    const glow = await page.evaluate(
      ([x, y, r]) => {
        const a = Math.PI * 0.75;
        return [x + (r + 3 / vortana.view.scale) * Math.cos(a), y + (r + 3 / vortana.view.scale) * Math.sin(a)];
      },
      [...ball.at, ball.shape.radius],
    );
    const [ring] = await pixelsAt(page, [glow]);
    assert.ok(
      ring[0] > 225 && ring[1] > 150 && ring[1] < 220 && ring[2] < 120,
      `no glow round the selected ball: ${ring}`,
    );

    // Energy bars in the lower left corner, and each body's energies written under it: the
    // kinetic bar grows once the bodies move, to the engine's own figure.
    const withEnergy = JSON.parse(sceneText());
    Object.assign(withEnergy.scene.viewSettings, { showEnergyBars: true, showEnergyLabels: true });
    await openScene(page, JSON.stringify(withEnergy));
    await page.click('#run');
    await page.waitForFunction(() => vortana.state.t > 0.3);
    await page.click('#run');
    const bars = await page.evaluate(() => {
      const canvas = document.getElementById('scene');
      const ratio = canvas.width / canvas.getBoundingClientRect().width;
      const height = canvas.height / ratio;
      // The bars' box stands in the lower left corner, 212 px high and at most 262 px wide.
      const data = canvas
        .getContext('2d')
        .getImageData(0, Math.round((height - 230) * ratio), Math.round(270 * ratio), Math.round(230 * ratio)).data;
      const count = ([r, g, b]) => {
        let n = 0;
        for (let i = 0; i < data.length; i += 4)
          if (Math.abs(data[i] - r) < 16 && Math.abs(data[i + 1] - g) < 16 && Math.abs(data[i + 2] - b) < 16) n++;
        return n;
      };
      return {
        kinetic: count([46, 125, 50]),
        gravity: count([21, 101, 192]),
        total: count([55, 71, 79]),
        scale: vortana.renderer.energyBars.scale,
      };
    });
    assert.ok(
      bars.kinetic > 0 && bars.gravity > 0 && bars.total > 0 && bars.scale > 0,
      `no energy bars: ${JSON.stringify(bars)}`,
    );

    // A few frames of running draw as well; nothing goes wrong on the way.
    await page.click('#run');
    await page.waitForFunction(() => vortana.state.t > 0.6);
    await page.click('#run');
    await page.locator('#scene').screenshot({ path: path.join(artefacts, 'canvas-every-form-running.png') });
  } finally {
    await browser.close();
    await server.close();
  }
  assert.deepEqual(problems, []);
});
