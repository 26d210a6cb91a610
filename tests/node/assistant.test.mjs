// The assistant's tools in the real module: the call's status and answer, the scene a changing
// tool installs, and refusals that leave the open scene exactly as it was.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine, fixture } from './engine.mjs';

function assistant(engine, call) {
  const text = typeof call === 'string' ? call : JSON.stringify(call);
  const status = engine.withText(text, (a, n) => engine.exports.lab_assistant(a, n));
  return { status, text: engine.result() };
}

function opened() {
  const engine = loadEngine();
  const scene = engine.openScene(fixture('two-bodies.psim'));
  assert.equal(scene.status, 0, scene.text);
  return engine;
}

test('describe_scene reads the open scene and changes nothing', () => {
  const engine = opened();
  const title = JSON.parse(engine.sceneJson()).metadata.title;
  engine.exports.lab_step(60);
  const before = engine.sceneJson();
  const { status, text } = assistant(engine, { tool: 'describe_scene', running: true });
  assert.equal(status, 0, text);
  const answer = JSON.parse(text);
  assert.deepEqual(Object.keys(answer), ['text']);
  assert.ok(answer.text.startsWith(`Scene "${title}": gravity (`), answer.text);
  assert.match(answer.text, /, t = 0\.5 s\.\n/);
  assert.match(answer.text, /\nBodies:\n- /);
  assert.equal(engine.sceneJson(), before);
});

test('set_variable installs the changed scene and answers its description', () => {
  const engine = opened();
  engine.exports.lab_step(30);
  const { status, text } = assistant(engine, { tool: 'set_variable', arguments: { name: 'k', value: 2, unit: 'N' } });
  assert.equal(status, 0, text);
  const answer = JSON.parse(text);
  assert.equal(
    answer.text,
    'Variable k = 2.00 N; formulas (forces, motors, meters, stop conditions) can use it by name.',
  );
  assert.ok(Array.isArray(answer.scene.bodies) && answer.scene.bodies.length > 0);
  assert.equal(answer.kept, undefined);
  const variables = JSON.parse(engine.sceneJson()).variables;
  assert.deepEqual(
    variables.map((v) => [v.name, v.value, v.unit]),
    [['k', 2, 'N']],
  );
  const t = new Float64Array(engine.exports.memory.buffer, engine.exports.lab_state(), 1)[0];
  assert.equal(t, 0, 'a new start');
});

test('refusals answer 1 with their message and leave the scene as it was', () => {
  const engine = opened();
  const before = engine.sceneJson();
  const cases = [
    ['{"tool":', /./],
    ['"describe_scene"', /^A tool call is a JSON object/],
    [{ tool: 'no_such_tool' }, /^Unknown tool no_such_tool\.$/],
    [{ tool: 'set_variable', arguments: { value: 1 } }, /^Missing argument 'name'\.$/],
    [{ tool: 'set_variable', arguments: { name: 'k', value: 'two' } }, /^Wrong type for 'value'\.$/],
    [{ tool: 'set_variable', arguments: { name: 'k' } }, /^Missing argument 'value'\.$/],
    [{ tool: 'describe_scene', arguments: 'none' }, /^Wrong type for 'arguments'\.$/],
  ];
  for (const [call, message] of cases) {
    const { status, text } = assistant(engine, call);
    assert.equal(status, 1, JSON.stringify(call));
    assert.match(text, message, JSON.stringify(call));
  }
  assert.equal(engine.sceneJson(), before);
  // An empty call is an empty document: refused, not a trap.
  assert.equal(engine.exports.lab_assistant(0, 0), 1);
});

test('the tool list is JSON the page can show the assistant', () => {
  const engine = loadEngine();
  engine.exports.lab_assistant_tools();
  const tools = JSON.parse(engine.result());
  assert.ok(tools.length >= 1);
  assert.equal(tools[0].name, 'describe_scene');
  for (const tool of tools) {
    assert.equal(typeof tool.description, 'string');
    assert.equal(tool.inputSchema.type, 'object');
    // Every listed tool is one the call finds.
    const { text } = assistant(engine, { tool: tool.name });
    assert.doesNotMatch(text, /^Unknown tool/);
  }
});

test('a projectile built through the tools flies as it should', () => {
  const engine = loadEngine();
  const time = () => new Float64Array(engine.exports.memory.buffer, engine.exports.lab_state(), 1)[0];
  const calls = [
    [{ tool: 'new_scene', arguments: { title: 'Throw' } }, /^A new, empty scene "Throw" with g = 9\.81 m\/s²\.$/],
    [
      {
        tool: 'add_bodies',
        arguments: {
          bodies: [
            { name: 'Floor', shape: 'ground' },
            { name: 'Ball', shape: 'ball', x: 0, y: 2, radius: 0.1, vx: 5, vy: 5 },
          ],
        },
      },
      /^Added 2 bodies: Floor, Ball\.$/,
    ],
    [{ tool: 'set_world', arguments: { stop_when: 'Ball.y < 0.7' } }, /; the run stops when Ball\.y < 0\.7;/],
  ];
  for (const [call, answer] of calls) {
    const { status, text } = assistant(engine, call);
    assert.equal(status, 0, text);
    const reply = JSON.parse(text);
    assert.match(reply.text, answer);
    assert.ok(Array.isArray(reply.scene.bodies));
    assert.equal(reply.kept, undefined);
  }
  engine.exports.lab_step(60);
  const t = time();
  assert.ok(t > 0.4, `t = ${t}`);

  // The view changes while the run goes on.
  const view = assistant(engine, { tool: 'set_view', arguments: { velocity: true } });
  assert.equal(view.status, 0, view.text);
  assert.equal(JSON.parse(view.text).kept, true);
  assert.equal(time(), t);

  const state = JSON.parse(assistant(engine, { tool: 'read_state' }).text).text;
  const [, x, y] = state.match(/- Ball: at \(([-\d.]+), ([-\d.]+)\) m/).map(Number);
  assert.ok(Math.abs(x - 5 * t) < 0.05, `x = ${x} at t = ${t}`);
  assert.ok(Math.abs(y - (2 + 5 * t - 0.5 * 9.81 * t * t)) < 0.05, `y = ${y} at t = ${t}`);
});

test('a change whose world cannot be built is refused and the run goes on as it was', () => {
  const engine = opened();
  const time = () => new Float64Array(engine.exports.memory.buffer, engine.exports.lab_state(), 1)[0];
  engine.exports.lab_step(30);
  const t = time();
  const before = engine.sceneJson();
  const { status, text } = assistant(engine, {
    tool: 'add_bodies',
    arguments: { bodies: [{ name: 'Sliver', shape: 'box', x: 0, y: 9, width: 1e-7, height: 1 }] },
  });
  assert.equal(status, 1, text);
  assert.equal(text, 'Invalid shape configuration');
  assert.equal(engine.sceneJson(), before);
  assert.equal(time(), t);
  engine.exports.lab_step(1);
  assert.ok(time() > t, 'the old world still runs');
});

test('set_view turns on the vectors of one body and keeps the run', () => {
  const engine = opened();
  engine.exports.lab_step(30);
  const name = JSON.parse(engine.sceneJson()).bodies[0].name;
  const { status, text } = assistant(engine, {
    tool: 'set_view',
    arguments: { body: name, body_vectors: { velocity: true, free_body: true } },
  });
  assert.equal(status, 0, text);
  assert.equal(JSON.parse(text).kept, true);
  const vectors = JSON.parse(engine.sceneJson()).bodies[0].vectors;
  assert.equal(vectors.velocity, true);
  assert.equal(vectors.freeBody, true);
});

test('a projectile gets an exercise and checks that pass, a hidden table and a kept sweep', () => {
  const engine = loadEngine();
  const time = () => new Float64Array(engine.exports.memory.buffer, engine.exports.lab_state(), 1)[0];
  const answer = (call) => {
    const { status, text } = assistant(engine, call);
    assert.equal(status, 0, text);
    return JSON.parse(text);
  };
  answer({ tool: 'new_scene', arguments: { title: 'Throw' } });
  answer({
    tool: 'add_bodies',
    arguments: {
      bodies: [
        { name: 'Floor', shape: 'ground' },
        { name: 'Ball', shape: 'ball', x: 0, y: 2, radius: 0.1, vx: 3, vy: 4 },
      ],
    },
  });

  const exercise = answer({
    tool: 'set_exercise',
    arguments: { question: 'How high does it rise?', body: 'Ball', quantity: 'Pos Y', statistic: 'maximum', unit: 'm' },
  });
  assert.match(exercise.text, /^The exercise card asks: How high does it rise\?\nA run of /);
  assert.ok(Array.isArray(exercise.scene.bodies));
  assert.equal(JSON.parse(engine.sceneJson()).exercise.statistic, 'maximum');

  // Free flight: at 0.4 s, x = 3·0.4 and vy = 4 − g·0.4.
  const checks = answer({
    tool: 'set_checks',
    arguments: {
      checks: [
        { label: 'x', time: 0.4, formula: 'Ball.x', expected: 1.2, tolerance: 0.02, unit: 'm' },
        { label: 'vy', time: 0.4, formula: 'Ball.vy', expected: 4 - 9.81 * 0.4, tolerance: 0.02 },
      ],
    },
  });
  assert.match(checks.text, /^The scene keeps 2 checks, saved with it\. A run now:\n1\. PASS x at t = /);
  assert.match(checks.text, /\n2 of 2 checks pass\.$/);

  engine.exports.lab_step(30);
  const t = time();
  const run = answer({ tool: 'run_checks' });
  assert.equal(run.scene, undefined);
  assert.match(run.text, /2 of 2 checks pass\.$/);

  const table = answer({ tool: 'simulate', arguments: { seconds: 0.4, samples: 100, formulas: ['Ball.x'] } });
  const times = table.text.match(/\nSample times \(s\): (.*)\n/)[1].split(', ');
  assert.equal(times.length, 60);
  assert.match(table.text, /\nBall\.x, per sample time: 0, .*, 1\.20$/);
  assert.equal(time(), t, 'the open run stays where it was');

  engine.exports.lab_kept_runs();
  assert.deepEqual(JSON.parse(engine.result()), []);
  const sweep = answer({
    tool: 'sweep',
    arguments: {
      parameter: 'speed',
      target: 'Ball',
      from: 4,
      to: 6,
      step: 1,
      body: 'Ball',
      quantity: 'Pos Y',
      statistic: 'maximum',
      duration: 1,
      keep_runs: true,
    },
  });
  assert.equal((sweep.text.match(/\n- initial speed of Ball = /g) ?? []).length, 3, sweep.text);
  assert.match(sweep.text, /\nThe runs are kept on the graphs and as dashed paths\.$/);
  engine.exports.lab_kept_runs();
  assert.equal(JSON.parse(engine.result()).length, 3);
  assert.equal(time(), t);

  const refused = assistant(engine, { tool: 'simulate', arguments: { seconds: 601 } });
  assert.equal(refused.status, 1);
  assert.equal(refused.text, 'seconds must be between 0 and 600.');
});
