// The camera's transforms between the world (metres, y up) and the canvas (pixels, y down).
import assert from 'node:assert/strict';
import test from 'node:test';

import { Camera } from '../../content/src/canvas/camera.js';

// A canvas of the given size on the page, and no events.
const canvas = (width, height) => ({
  width,
  height,
  getBoundingClientRect: () => ({ left: 0, top: 0, width, height }),
  addEventListener() {},
});

const near = (actual, expected, what) =>
  assert.ok(Math.abs(actual - expected) < 1e-9 * Math.max(1, Math.abs(expected)), `${what}: ${actual} ≠ ${expected}`);

test('world and screen points map both ways, with y up in the world', () => {
  const cam = new Camera(canvas(800, 400));
  cam.center = { x: 1, y: 2 };
  cam.scale = 50;
  const [px, py] = cam.toScreen(1, 2);
  near(px, 400, 'centre x');
  near(py, 200, 'centre y');
  const [ux, uy] = cam.toScreen(1, 3);
  near(ux, 400, 'up x');
  near(uy, 150, 'one metre up is 50 px higher');
  for (const [x, y] of [
    [0, 0],
    [-3.25, 7.5],
    [1e3, -1e3],
  ]) {
    const back = cam.toWorld(...cam.toScreen(x, y));
    near(back.x, x, `x of (${x}, ${y})`);
    near(back.y, y, `y of (${x}, ${y})`);
  }
});

test('zooming keeps the point under the pointer, within the scale limits', () => {
  const cam = new Camera(canvas(600, 300));
  cam.scale = 80;
  const under = cam.toWorld(450, 60);
  cam.zoomAt(450, 60, 2.5);
  near(cam.scale, 200, 'scale');
  const after = cam.toWorld(450, 60);
  near(after.x, under.x, 'x under the pointer');
  near(after.y, under.y, 'y under the pointer');
  cam.zoomAt(0, 0, 1e9);
  assert.equal(cam.scale, 20000);
  cam.zoomAt(0, 0, 1e-12);
  assert.equal(cam.scale, 0.5);
});

test('fitting a box shows all of it around its middle, and the keys pan and zoom', () => {
  const cam = new Camera(canvas(900, 480));
  cam.fit({ x0: -2, x1: 2, y0: 0, y1: 1 });
  near(cam.center.x, 0, 'centre x');
  near(cam.center.y, 0.5, 'centre y');
  for (const [x, y] of [
    [-2, 0],
    [2, 1],
  ]) {
    const [px, py] = cam.toScreen(x, y);
    assert.ok(px >= 0 && px <= 900 && py >= 0 && py <= 480, `corner (${x}, ${y}) is on the canvas`);
  }
  // A point-sized box is fitted as half a metre, not magnified without end.
  cam.fit({ x0: 3, x1: 3, y0: 3, y1: 3 });
  assert.ok(Number.isFinite(cam.scale) && cam.scale <= 600);

  let changes = 0;
  cam.onchange = () => changes++;
  const { x, y } = cam.center;
  assert.equal(cam.keyMove('ArrowRight', true), true);
  near(cam.center.x - x, 480 / 10 / cam.scale, 'a tenth of the canvas to the right');
  near(cam.center.y, y, 'no vertical move');
  const scale = cam.scale;
  assert.equal(cam.keyMove('+', false), true);
  near(cam.scale, scale * 1.25, 'zoom in');
  assert.equal(cam.keyMove('ArrowRight', false), false, 'an arrow without Shift is the run’s');
  assert.equal(cam.keyMove('a', false), false);
  assert.equal(changes, 2);
});
