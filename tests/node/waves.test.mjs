// The waves laboratory in the real module, read the way the page reads it: objects added and
// refused through lab_edit, strings and tanks stepped and read from the frame and lab_tank, a
// reviewed moment showing the waves as they were, and the sounds lab_sounds hands over.

import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine } from './engine.mjs';
import { openBodies, body, circle, rectangle } from './scenes.mjs';

function edit(engine, request) {
  const status = engine.withText(JSON.stringify(request), (a, n) => engine.exports.lab_edit(a, n));
  return { status, text: engine.result() };
}

function json(engine, call) {
  call();
  return JSON.parse(engine.result());
}

function tank(engine, index) {
  const count = engine.exports.lab_tank(index);
  const bytes = engine.resultBytes();
  assert.equal(bytes.length, count * 4);
  return Array.from(new Float32Array(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length)));
}

// A fresh engine whose scene holds the wave objects `waves` (document records).
function openWaves(waves) {
  const engine = loadEngine();
  assert.equal(engine.exports.lab_new_scene(), 0);
  const scene = JSON.parse(engine.sceneJson());
  scene.waves = waves;
  const opened = engine.openScene(JSON.stringify(scene));
  assert.equal(opened.status, 0, opened.text);
  return { engine, description: JSON.parse(opened.text) };
}

const string = (id, record) => ({
  angle: 0,
  center: { x: 0, y: 0 },
  id,
  kind: {
    string: {
      _0: {
        amplitude: 0.4,
        damping: 0,
        frequency: 1,
        left: 'One Pulse',
        length: 6,
        right: 'Fixed',
        rightPulse: 0,
        speed: 2,
        ...record,
      },
    },
  },
  name: id,
});

test('addWave adds each kind where asked, the frame and lab_tank show them, bad records are refused', () => {
  const engine = loadEngine();
  const e = engine.exports;
  assert.equal(e.lab_new_scene(), 0);
  for (const kind of ['string', 1, 'Doppler']) {
    const result = edit(engine, { addWave: { kind, at: [1, 2] } });
    assert.equal(result.status, 0, result.text);
  }
  const description = JSON.parse(edit(engine, {}).text);
  assert.deepEqual(
    description.lab.waves.map((w) => [w.kind, w.name, w.center]),
    [
      ['string', 'String', [1, 2]],
      ['tank', 'Ripple Tank', [1, 2]],
      ['doppler', 'Doppler Effect', [1, 2]],
    ],
  );
  assert.equal(description.lab.tanks['1'].columns, 200);
  assert.equal(description.lab.tanks['1'].rows, 125);

  e.lab_step(60);
  const frame = json(engine, () => e.lab_frame());
  assert.equal(frame.waves.length, 3);
  assert.equal(frame.waves[0].string.length, 301);
  assert.deepEqual(frame.waves[1].origin, [1, 2]);
  assert.equal(frame.waves[2].heard.length, 2);
  const surface = tank(engine, 1);
  assert.equal(surface.length, 200 * 125);
  assert.ok(surface.some((u) => u !== 0));
  assert.ok(surface.every(Number.isFinite));
  for (const index of [0, 2, 3, -1, 2 ** 31 - 1]) {
    assert.equal(tank(engine, index).length, 0, `lab_tank(${index})`);
  }

  const before = engine.sceneJson();
  const record = JSON.parse(before).waves[1];
  const cases = [
    [{ addWave: { kind: 'laser' } }, 'Unknown wave laser.'],
    [{ addWave: { kind: 'photocells' } }, 'Unknown wave photocells.'],
    [
      {
        replaceObject: {
          kind: 'wave',
          index: 1,
          object: JSON.stringify({ ...record, kind: { tank: { _0: { ...record.kind.tank._0, speed: 0 } } } }),
        },
      },
      "A ripple tank's wave speed must be more than 0 m/s.",
    ],
    [
      {
        replaceObject: {
          kind: 'wave',
          index: 1,
          object: JSON.stringify({ ...record, kind: { tank: { _0: { ...record.kind.tank._0, sources: 7 } } } }),
        },
      },
      'A ripple tank has 0, 1 or 2 sources.',
    ],
    [{ replaceObject: { kind: 'wave', index: 5, object: '{}' } }, 'No such object.'],
  ];
  for (const [request, message] of cases) {
    const result = edit(engine, request);
    assert.equal(result.status, 1, JSON.stringify(request));
    assert.equal(result.text, message);
    assert.equal(engine.sceneJson(), before);
  }
  assert.equal(edit(engine, { removeObject: { kind: 'wave', index: 0 } }).status, 0);
  assert.equal(JSON.parse(engine.sceneJson()).waves.length, 2);
});

test('a pulse comes back inverted from a fixed end and upright from a free one', () => {
  for (const [right, sign] of [
    ['Fixed', -1],
    ['Free', 1],
  ]) {
    const { engine } = openWaves([string('s', { right })]);
    const e = engine.exports;
    // The crest passes the middle (point 150) at 3 m / 2 m/s + 0.25 s going, and 3 s later back.
    e.lab_step(210);
    const going = json(engine, () => e.lab_frame()).waves[0].string[150];
    assert.ok(Math.abs(going - 0.4) < 0.03, `${right}: ${going}`);
    e.lab_step(360);
    const back = json(engine, () => e.lab_frame()).waves[0].string[150];
    assert.ok(Math.abs(back - sign * 0.4) < 0.03, `${right}: ${back}`);
  }
});

test('a reviewed moment shows the string and the tank as they were then', () => {
  const { engine } = openWaves([
    string('s', { left: 'Oscillator' }),
    {
      ...string('t', {}),
      kind: {
        tank: {
          _0: {
            amplitude: 1,
            barrier: 'Double Slit',
            barrierX: 2.5,
            frequency: 1.5,
            height: 5,
            slitSeparation: 1,
            slitWidth: 0.3,
            sourceSeparation: 1.2,
            sources: 0,
            speed: 1,
            width: 8,
          },
        },
      },
    },
  ]);
  const e = engine.exports;
  e.lab_step(150);
  const time = json(engine, () => e.lab_frame());
  const surface = tank(engine, 1);
  e.lab_step(210);
  assert.notDeepEqual(tank(engine, 1), surface);
  e.lab_review(150 / 120);
  assert.deepEqual(
    json(engine, () => e.lab_frame()),
    time,
  );
  assert.deepEqual(tank(engine, 1), surface);
  e.lab_review(-1);
  assert.notDeepEqual(tank(engine, 1), surface);
});

test('lab_sounds hands over the clicks once and the tones of the sources', () => {
  const engine = openBodies([
    body('Ball', circle(0.2), { y: 1.2 }),
    body('Floor', rectangle(10, 0.5), { type: 0, y: -0.25 }),
  ]);
  const e = engine.exports;
  assert.equal(edit(engine, { addWave: { kind: 'tank', at: [0, 8] } }).status, 0);
  assert.equal(edit(engine, { addWave: { kind: 'Doppler', at: [0, -8] } }).status, 0);
  e.lab_step(90); // the ball lands after √(2 · 1 m / 9.81) ≈ 0.45 s
  const sounds = json(engine, () => e.lab_sounds(0, 0, 0));
  assert.equal(sounds.clicks.length, 1, JSON.stringify(sounds));
  const v = Math.sqrt(2 * 9.81 * 1);
  assert.ok(Math.abs(sounds.clicks[0].volume - v / 6) < 0.03, JSON.stringify(sounds));
  assert.equal(sounds.tone, undefined);
  assert.deepEqual(json(engine, () => e.lab_sounds(0, 0, 0)).clicks, []);

  assert.equal(json(engine, () => e.lab_sounds(1, 0, 0)).tone, 440);
  assert.equal(json(engine, () => e.lab_sounds(1, 1, 0)).tone, 440);
  e.lab_step(600); // 5.75 s: the source, 6.9 m along, has not passed the listener 9 m along
  const ahead = json(engine, () => e.lab_sounds(2, 1, 0)).tone;
  const behind = json(engine, () => e.lab_sounds(2, 1, 1)).tone;
  assert.ok(ahead > 440 && behind < 440, `${ahead}, ${behind}`);
  for (const [mode, index, listener] of [
    [2, 0, 0],
    [5, 1, 0],
    [1, 9, 0],
    [2, 1, 7],
    [1, -1, -1],
  ]) {
    const answer = json(engine, () => e.lab_sounds(mode, index, listener));
    assert.deepEqual(answer, { clicks: [] }, `${mode}, ${index}, ${listener}`);
  }
});

test('records a file may hold but no edit would take open and run without a trap or a NaN', () => {
  const { engine } = openWaves([
    string('s', { speed: 0, length: -1 }),
    {
      ...string('t', {}),
      kind: {
        tank: {
          _0: {
            amplitude: 1,
            barrier: 'Single Slit',
            barrierX: -40,
            frequency: 0,
            height: -5,
            slitSeparation: -1,
            slitWidth: 0,
            sourceSeparation: 1e9,
            sources: 9,
            speed: -1,
            width: 0,
          },
        },
      },
    },
    {
      ...string('d', {}),
      kind: { doppler: { _0: { frequency: -2, length: 0, listenerOffset: 1e300, sourceSpeed: 1e300, waveSpeed: 0 } } },
    },
  ]);
  const e = engine.exports;
  e.lab_step(30);
  e.lab_review(0.1);
  const frame = json(engine, () => e.lab_frame());
  assert.equal(frame.waves.length, 3);
  assert.ok(frame.waves[0].string.every((y) => y === 0));
  assert.ok(tank(engine, 1).every((u) => u === 0));
  assert.deepEqual(
    json(engine, () => e.lab_sounds(2, 2, 0)),
    { clicks: [] },
  );
  assert.equal(JSON.parse(edit(engine, {}).text).lab.waves.length, 3);
});
