// The application and its views, on an engine stand-in: every view hears of each change in the
// order it was added, and an answer the engine refuses changes nothing a view shows.
import assert from 'node:assert/strict';
import test from 'node:test';

import { installFakeDom } from './fake_dom.mjs';
import { App } from '../../content/src/app/app.js';
import { Status, failure, ok } from '../../content/src/engine/engine.js';
import { emptyFrame } from '../../content/src/engine/frame_state.js';

installFakeDom();

// An engine that answers from a script: `answers[name]` is the result of the call `name`.
function fakeEngine(answers = {}) {
  let text = '{"bodies":[]}';
  return {
    canRun: true,
    canReview: true,
    calls: [],
    state: () => emptyFrame(),
    sceneText: () => text,
    sceneDocument: () => JSON.parse(text),
    samplesUntil: () => null,
    setTranslations(table) {
      this.calls.push(['setTranslations', table]);
    },
    edit(next) {
      text = next;
    },
    ...answers,
  };
}

// A view that writes down what it was told, under its own name, into a shared log.
const recorder = (name, log, extra = {}) => ({
  setScene: (scene, how) => log.push([name, 'setScene', scene.description.title, how.fresh]),
  update: (frame) => log.push([name, 'update', frame.liveTime]),
  render: () => log.push([name, 'render']),
  restarted: () => log.push([name, 'restarted']),
  ...extra,
});

const made = (title) => ({ bodies: [], joints: [], title, view: {}, world: {} });

function appWith(answers) {
  const statuses = [];
  const app = new App(fakeEngine(answers), { status: (text) => statuses.push(text) });
  const log = [];
  app.add(recorder('first', log));
  app.add(recorder('second', log));
  return { app, log, statuses };
}

test('an opened entry reaches every view in order, then one frame is drawn', () => {
  const { app, log, statuses } = appWith({ openTemplate: () => ok(made('Ball Drop')) });
  assert.equal(app.openEntry('template', 0), null);
  assert.deepEqual(log, [
    ['first', 'setScene', 'Ball Drop', true],
    ['second', 'setScene', 'Ball Drop', true],
    ['first', 'update', 0],
    ['second', 'update', 0],
  ]);
  assert.equal(app.description.title, 'Ball Drop');
  assert.equal(app.frames, 1);
  assert.deepEqual(statuses, ['']);
});

test('a refused entry or an unreadable file changes nothing and says why', () => {
  const cases = [
    ['a refused template', (app) => app.openEntry('template', 3), 'This experiment needs the waves laboratory.'],
    ['a refused worksheet', (app) => app.openEntry('worksheet', 1), 'This experiment needs the waves laboratory.'],
    ['an unreadable file', (app) => app.openText('lesson.psim', '{oops'), 'lesson.psim: Invalid value.'],
  ];
  for (const [what, open, said] of cases) {
    const refusal = failure(Status.unreadable, said.replace('lesson.psim: ', ''));
    const { app, log, statuses } = appWith({
      openTemplate: () => refusal,
      openWorksheet: () => refusal,
      openScene: () => refusal,
    });
    const before = app.description;
    const answer = open(app);
    assert.ok(answer === false || answer === said, what);
    assert.deepEqual(log, [], `${what}: no view is told`);
    assert.equal(app.description, before, what);
    assert.deepEqual(statuses, [said], what);
  }
});

test('a document whose world cannot be built still opens, and says why', () => {
  const { app, log, statuses } = appWith({
    openScene: () => failure(Status.notBuilt, 'Rope R joins a body to itself.'),
  });
  assert.equal(app.openText('rope.psim', '{}'), true);
  assert.deepEqual(log[0], ['first', 'setScene', undefined, true]);
  assert.equal(statuses.at(-1), 'rope.psim: Rope R joins a body to itself.');
});

test('a control moved at the start installs the scene again, keeping what the views show', () => {
  const { app, log } = appWith({
    setControl: (index, value, { atStart }) => ({
      changed: true,
      description: atStart ? made(`k = ${value}`) : null,
    }),
  });
  app.setControl(0, 40);
  assert.deepEqual(log.slice(0, 2), [
    ['first', 'setScene', 'k = 40', false],
    ['second', 'setScene', 'k = 40', false],
  ]);
  log.length = 0;
  // During a run the change goes into the world: a frame, no new scene.
  app.liveTime = 1.5;
  app.setControl(0, 50);
  assert.deepEqual(log, [
    ['first', 'update', 1.5],
    ['second', 'update', 1.5],
  ]);
});

test('a language change re-renders every view and hands the engine its table', () => {
  const { app, log } = appWith({});
  app.languageChanged({ Run: 'Εκτέλεση' });
  assert.deepEqual(log.slice(0, 2), [
    ['first', 'render'],
    ['second', 'render'],
  ]);
  assert.deepEqual(app.engine.calls, [['setTranslations', { Run: 'Εκτέλεση' }]]);
});

test('a saved file gathers the views’ members, and saving clears the changes', () => {
  const { app } = appWith({ openTemplate: () => ok(made('Spring')) });
  app.add({ saved: () => ({ graphs: [{ x: 'Time', series: [] }] }) });
  app.add({ saved: () => ({ cards: [{ kind: 'lesson' }] }) });
  app.openEntry('template', 0);
  assert.equal(app.hasChanges, false);
  assert.deepEqual(JSON.parse(app.documentText()), {
    scene: { bodies: [] },
    graphs: [{ x: 'Time', series: [] }],
    cards: [{ kind: 'lesson' }],
    detailPanels: [],
  });
  app.engine.edit('{"bodies":[1]}');
  assert.equal(app.hasChanges, true);
  app.markSaved();
  assert.equal(app.hasChanges, false);
  // A scene holding a value that cannot be written saves nothing.
  app.engine.edit('null');
  assert.equal(app.documentText(), null);
});

test('an edit that amends the one before it is undone and redone with it, as one step', () => {
  const engine = fakeEngine();
  let text = '{"v":0}';
  Object.assign(engine, {
    sceneText: () => text,
    sceneDocument: () => JSON.parse(text),
    edit: (request) => {
      text = JSON.stringify(request);
      return ok(made(text));
    },
    openScene: (next) => {
      text = next;
      return ok(made(next));
    },
  });
  const app = new App(engine, { status: () => {} });
  app.loop.pause();
  assert.equal(app.edit({ v: 1 }).ok, true);
  assert.equal(app.edit({ v: 2 }, { amend: true }).ok, true);
  assert.equal(app.edit({ v: 3 }).ok, true);
  const steps = [];
  while (app.undo()) steps.push(text);
  assert.deepEqual(steps, ['{"v":2}', '{"v":0}']);
  assert.equal(app.redo(), true);
  assert.equal(text, '{"v":2}');
});
