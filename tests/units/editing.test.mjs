// Editing on an engine stand-in: each edit is one request, a refusal leaves the scene and the
// history alone, undo and redo reinstall whole documents over many steps, and the tools turn
// clicks and drags into the bodies they ask for, with names made unique.
import assert from 'node:assert/strict';
import test from 'node:test';

import { installFakeDom } from './fake_dom.mjs';
import { App } from '../../content/src/app/app.js';
import { Status, failure, ok } from '../../content/src/engine/engine.js';
import { emptyFrame } from '../../content/src/engine/frame_state.js';
import { bodySpec, kickFor, uniqueName } from '../../content/src/edit/tools.js';

installFakeDom();

// An engine whose document is a list of names: `add` appends one, a name starting with "!" is
// refused. openScene reinstalls a text unless `failOpen` is set.
function listEngine() {
  let names = [];
  const description = () => ({ bodies: names.map((name) => ({ name })), joints: [], view: {}, world: {} });
  return {
    canRun: true,
    canReview: true,
    failOpen: false,
    requests: [],
    state: () => emptyFrame(),
    sceneText: () => JSON.stringify(names),
    sceneDocument: () => ({ names }),
    samplesUntil: () => null,
    edit(request) {
      this.requests.push(request);
      if (request.add.name.startsWith('!')) return failure(Status.refused, 'A body needs a name.');
      names = [...names, request.add.name];
      return ok(description());
    },
    openScene(text) {
      if (this.failOpen) return failure(Status.unreadable, 'Invalid value.');
      names = JSON.parse(text);
      return ok(description());
    },
    newScene() {
      names = [];
      return ok(description());
    },
  };
}

function editingApp() {
  const statuses = [];
  const app = new App(listEngine(), { status: (text) => statuses.push(text) });
  const edited = [];
  app.add({ edited: (d) => edited.push(d.bodies.length) });
  return { app, statuses, edited, names: () => JSON.parse(app.engine.sceneText()) };
}

const add = (name) => ({ add: { name } });

test('undo and redo walk back and forth through every edit, and a new edit drops the redo', () => {
  const { app, names, edited } = editingApp();
  for (let i = 0; i < 150; i++) assert.ok(app.edit(add(`B${i}`)).ok);
  assert.equal(names().length, 150);
  for (let i = 0; i < 150; i++) assert.equal(app.undo(), true, `undo ${i}`);
  assert.deepEqual(names(), []);
  assert.equal(app.undo(), false, 'nothing before the first edit');
  assert.equal(app.redo(), true);
  assert.equal(app.redo(), true);
  assert.deepEqual(names(), ['B0', 'B1']);
  app.edit(add('C'));
  assert.equal(app.redo(), false, 'a new edit starts a new branch');
  assert.deepEqual(names(), ['B0', 'B1', 'C']);
  assert.equal(edited.at(-1), 3, 'the views hear of every change');
});

test('a refused edit changes neither the scene nor the history', () => {
  const { app, names } = editingApp();
  app.edit(add('A'));
  const answer = app.edit(add('!'));
  assert.deepEqual([answer.ok, answer.message], [false, 'A body needs a name.']);
  assert.deepEqual(names(), ['A']);
  app.undo();
  assert.deepEqual(names(), []);
  assert.equal(app.undo(), false, 'the refusal left no step');
});

test('edits wait for the start state, and a scene opened afresh starts a new history', () => {
  const { app, names } = editingApp();
  app.edit(add('A'));
  app.liveTime = 0.5;
  const answer = app.edit(add('B'));
  assert.equal(answer.ok, false);
  assert.equal(app.engine.requests.length, 1, 'the engine was not asked');
  assert.equal(app.undo(), false);
  app.newScene();
  assert.equal(app.undo(), false);
  assert.deepEqual(names(), []);
});

test('an undo the engine cannot reinstall keeps the scene and the step', () => {
  const { app, names, statuses } = editingApp();
  app.edit(add('A'));
  app.engine.failOpen = true;
  assert.equal(app.undo(), false);
  assert.deepEqual(names(), ['A']);
  assert.equal(statuses.at(-1), 'Invalid value.');
  app.engine.failOpen = false;
  assert.equal(app.undo(), true);
  assert.deepEqual(names(), []);
});

test('names are made unique with the first free number', () => {
  const cases = [
    [[], 'Ball'],
    [['Ball'], 'Ball 2'],
    [['Ball', 'Ball 2', 'Ball 4'], 'Ball 3'],
    [['Box'], 'Ball'],
  ];
  for (const [taken, expected] of cases) {
    assert.equal(
      uniqueName(
        'Ball',
        taken.map((name) => ({ name })),
      ),
      expected,
      taken.join(),
    );
  }
});

test('a click adds the usual size where it was pressed; a drag sizes the body', () => {
  const at = { x: 1, y: 2 };
  const cases = [
    ['ball', at, at, { shape: 'circle', x: 1, y: 2 }],
    ['ball', at, { x: 4, y: 6 }, { shape: 'circle', x: 1, y: 2, radius: 5 }],
    ['box', at, { x: 3, y: 1 }, { shape: 'box', x: 2, y: 1.5, width: 2, height: 1 }],
    // A box dragged flat along one axis has no area: it gets the usual size.
    ['box', at, { x: 3, y: 2 }, { shape: 'box', x: 1, y: 2 }],
    ['ground', { x: -5, y: 0 }, { x: 5, y: 0.3 }, { shape: 'ground', x: 0, y: 0, width: 10 }],
    ['slope', at, { x: -2, y: 2 }, { shape: 'slope', x: 1, y: 2, slopeLength: 3, risesTo: 'left' }],
  ];
  for (const [tool, from, to, expected] of cases) {
    assert.deepEqual(bodySpec(tool, from, to, 'N'), { name: 'N', ...expected }, `${tool} ${JSON.stringify(to)}`);
  }
});

test("a capsule takes the engine's drawn centre line and a regular polygon its corner count", () => {
  const at = { x: 1, y: 2 };
  // lab_drawn_shape's answer for a capsule dragged 2 m up and to the right at 45°.
  const line = {
    points: [
      [1 + 0.2 / Math.SQRT2, 2 + 0.2 / Math.SQRT2],
      [1 + 1.8 / Math.SQRT2, 2 + 1.8 / Math.SQRT2],
    ],
  };
  const far = { x: 1 + Math.SQRT2, y: 2 + Math.SQRT2 };
  const capsule = bodySpec('capsule', at, far, 'C', { drawn: line });
  assert.deepEqual(capsule, { name: 'C', shape: 'capsule', x: 1.707, y: 2.707, width: 2, height: 0.4, angle: 45 });
  // A click, or a drag without the engine's answer, gives the usual capsule where it was pressed.
  assert.deepEqual(bodySpec('capsule', at, at, 'C'), { name: 'C', shape: 'capsule', x: 1, y: 2 });
  assert.deepEqual(bodySpec('regular', at, { x: 1, y: 2.75 }, 'P', { corners: 5 }), {
    name: 'P',
    shape: 'regular_polygon',
    x: 1,
    y: 2,
    sides: 5,
    radius: 0.75,
  });
  assert.deepEqual(bodySpec('regular', at, at, 'P'), { name: 'P', shape: 'regular_polygon', x: 1, y: 2, sides: 6 });
});

test("a slope and a ground take the engine's drawn shape: the slope stands on its low corner", () => {
  const from = { x: 0, y: 0 };
  // lab_drawn_shape's slope for a drag down to the right: its high end is where it was pressed.
  const down = {
    points: [
      [2, -1],
      [0, -1],
      [0, 0],
    ],
    angle: -26.565,
    length: 2.236,
  };
  assert.deepEqual(bodySpec('slope', from, { x: 2, y: -1 }, 'S', { drawn: down }), {
    name: 'S',
    shape: 'slope',
    x: 2,
    y: -1,
    slopeAngle: 26.565,
    slopeLength: 2.236,
    risesTo: 'left',
  });
  const up = {
    points: [
      [0, 0],
      [2, 0],
      [2, 1],
    ],
    angle: 26.565,
    length: 2.236,
  };
  assert.equal(bodySpec('slope', from, { x: 2, y: 1 }, 'S', { drawn: up }).risesTo, 'right');
  // Drawn leftwards, a ground keeps its top on the drag's line and is not turned over.
  const flat = {
    points: [
      [0, -0.4],
      [-3, -0.4],
      [-3, 0],
      [0, 0],
    ],
    size: [3, 0.4],
  };
  assert.deepEqual(bodySpec('ground', from, { x: -3, y: 0.1 }, 'G', { drawn: flat }), {
    name: 'G',
    shape: 'ground',
    x: -1.5,
    y: -0.2,
    width: 3,
    height: 0.4,
  });
});

test('a kick points along the dragged arrow and grows with its length and the mass', () => {
  const from = { x: 1, y: 1 };
  const cases = [
    // [to, mass, expected { x, y, size } or null]
    [{ x: 2, y: 1 }, 1, { x: 2, y: 0, size: 2 }],
    [{ x: 1, y: -0.5 }, 3, { x: 0, y: -9, size: 9 }],
    [{ x: 1.3, y: 1.4 }, 0.5, { x: 0.3, y: 0.4, size: 0.5 }],
    // A body without a usable mass is kicked as if it had 1 kg.
    [{ x: 2, y: 1 }, NaN, { x: 2, y: 0, size: 2 }],
    // Too short an arrow gives nothing rather than a blow of zero.
    [{ x: 1.01, y: 1 }, 1, null],
    [{ x: 2, y: 1 }, 0.001, null],
  ];
  for (const [to, mass, expected] of cases) {
    const kick = kickFor(from, to, mass);
    if (expected === null) {
      assert.equal(kick, null, JSON.stringify(to));
      continue;
    }
    for (const key of ['x', 'y', 'size']) {
      assert.ok(Math.abs(kick[key] - expected[key]) < 1e-9, `${JSON.stringify(to)} ${key}: ${kick[key]}`);
    }
  }
});
