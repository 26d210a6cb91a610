// The waves laboratory's page modules without a browser: what a press on the canvas takes and
// the record a drag makes of it, and the sound switch on a stand-in audio context.
import assert from 'node:assert/strict';
import test from 'node:test';

import { dragged, waveAt, waveObjects } from '../../content/src/canvas/waves/wave_geometry.js';
import { withSetting } from '../../content/src/cards/wave_object.js';
import { Sound } from '../../content/src/run/sound.js';

// A tank 8 × 5 m centred at (1, 0) with two sources 1.2 m apart and a double slit at 2.5 m from
// its left edge, and a 6 m string centred at (0, 5), as the document writes them.
const tank = {
  angle: 0,
  center: { x: 1, y: 0 },
  id: 'T',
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
        sources: 2,
        speed: 1,
        width: 8,
      },
    },
  },
  name: 'Ripple Tank',
};
const string = {
  angle: 0,
  center: { x: 0, y: 5 },
  id: 'S',
  kind: { string: { _0: { length: 6, speed: 2, amplitude: 0.4, left: 'One Pulse', right: 'Fixed' } } },
  name: 'String',
};
const scene = { waves: [tank, string] };
const reach = 0.1;

test('a press takes a source or the wall before the object, and nothing away from them', () => {
  const objects = waveObjects(scene);
  const cases = [
    // The sources sit 0.6 m in from the tank's left edge (x = 1 − 4 + 0.6), at ±0.6 m.
    [
      { x: -2.4, y: 0.6 },
      { object: 0, part: 'source', source: 0 },
    ],
    [
      { x: -2.38, y: -0.62 },
      { object: 0, part: 'source', source: 1 },
    ],
    // The wall at 2.5 m from the left edge: x = −0.5.
    [
      { x: -0.45, y: 2 },
      { object: 0, part: 'wall' },
    ],
    [
      { x: 3, y: 1 },
      { object: 0, part: 'body' },
    ],
    [
      { x: 2.9, y: 5.1 },
      { object: 1, part: 'body' },
    ],
    [{ x: 6, y: 0 }, null],
    [{ x: 0, y: 6.5 }, null],
  ];
  for (const [point, expected] of cases)
    assert.deepEqual(waveAt(objects, point, reach), expected, JSON.stringify(point));
});

test('a drag moves the object, spreads the sources or slides the wall, kept inside the tank', () => {
  const settings = (record) => record.kind.tank._0;
  const moved = dragged(tank, { object: 0, part: 'body' }, { x: 3, y: 1 }, { x: 4.5, y: 0.25 });
  assert.deepEqual(moved.center, { x: 2.5, y: -0.75 });
  assert.deepEqual(settings(moved), settings(tank));

  const spread = dragged(tank, { object: 0, part: 'source', source: 1 }, { x: -2.4, y: -0.6 }, { x: -2, y: -1.1 });
  assert.equal(settings(spread).sourceSeparation, 2.2);
  assert.deepEqual(spread.center, tank.center);
  // A source dragged past the rim stays just inside it.
  const far = dragged(tank, { object: 0, part: 'source', source: 0 }, { x: -2.4, y: 0.6 }, { x: -2.4, y: 9 });
  assert.equal(settings(far).sourceSeparation, 4.9);

  const slid = dragged(tank, { object: 0, part: 'wall' }, { x: -0.5, y: 0 }, { x: 1.5, y: 0 });
  assert.equal(settings(slid).barrierX, 4.5);
  const out = dragged(tank, { object: 0, part: 'wall' }, { x: -0.5, y: 0 }, { x: 20, y: 0 });
  assert.equal(settings(out).barrierX, 7.95);
  // The record dragged from is left as it was.
  assert.equal(settings(tank).barrierX, 2.5);
});

test("the card's edit sets one key of the record, or takes an optional one away", () => {
  const probed = withSetting(string, 'probe', 3);
  assert.equal(probed.kind.string._0.probe, 3);
  assert.equal(probed.kind.string._0.speed, 2);
  assert.equal(withSetting(probed, 'probe', null).kind.string._0.probe, undefined);
  assert.equal(withSetting(string, 'name', 'Χορδή').name, 'Χορδή');
  assert.equal(string.kind.string._0.probe, undefined);
});

// An audio context that records what is played.
function fakeContext() {
  const played = [];
  const param = () => ({
    setValueAtTime() {},
    exponentialRampToValueAtTime() {},
    setTargetAtTime(v) {
      this.value = v;
    },
  });
  return {
    played,
    currentTime: 0,
    destination: {},
    createOscillator: () => ({
      frequency: param(),
      connect: (node) => node,
      start() {
        played.push(this);
      },
      stop() {},
    }),
    createGain: () => ({ gain: param(), connect: (node) => node }),
  };
}

test('sound is off until switched on, remembers the switch, and plays only while on', () => {
  const stored = new Map();
  globalThis.localStorage = { getItem: (k) => stored.get(k) ?? null, setItem: (k, v) => stored.set(k, v) };
  const context = fakeContext();
  const sound = new Sound({ makeContext: () => context });
  const sounds = { clicks: [{ volume: 0.5, pitch: 600 }], tone: 440 };
  assert.equal(sound.on, false);
  sound.play(sounds);
  assert.equal(context.played.length, 0);
  assert.equal(sound.tone, null);

  assert.equal(sound.set(true), true);
  sound.play(sounds);
  assert.equal(sound.clicksPlayed, 1);
  assert.equal(sound.tone, 440);
  assert.equal(new Sound({ makeContext: () => context }).on, true, 'a new page remembers');

  sound.set(false);
  assert.equal(sound.tone, null);
  sound.play(sounds);
  assert.equal(sound.clicksPlayed, 1);
  assert.equal(new Sound({ makeContext: () => context }).on, false);
  delete globalThis.localStorage;
});
