import { test } from 'node:test';
import assert from 'node:assert/strict';

import { loadEngine, fixture } from './engine.mjs';

test('the module imports only WASI and exports its memory and lab calls', async () => {
  const { wasmPath } = await import('./engine.mjs');
  const { readFileSync } = await import('node:fs');
  const module = new WebAssembly.Module(readFileSync(wasmPath));
  for (const i of WebAssembly.Module.imports(module)) {
    assert.equal(i.module, 'wasi_snapshot_preview1', i.name);
  }
  for (const x of WebAssembly.Module.exports(module)) {
    assert.ok(
      x.name === 'memory' || x.name === '_initialize' || x.name.startsWith('lab_'),
      `unexpected export ${x.name}`,
    );
  }
});

test('lab_alloc always gives a usable block, even for sizes 0 and below', () => {
  const { exports: e } = loadEngine();
  for (const size of [0, -5, 1, 4096]) {
    const address = e.lab_alloc(size);
    assert.notEqual(address, 0, `size ${size}`);
    new Uint8Array(e.memory.buffer)[address] = 7;
    e.lab_free(address);
  }
  e.lab_free(0);
  // A block larger than any the page needs (above 1 GiB) is refused with address 0, not a trap,
  // whatever the heap already holds.
  assert.equal(e.lab_alloc(0x7fffffff), 0);
  assert.equal(e.lab_new_scene(), 0);
});

test('lab_free ignores addresses it never handed out', () => {
  const engine = loadEngine();
  const e = engine.exports;
  for (const address of [1, 12345, 0x7fffffff, -1]) {
    e.lab_free(address);
  }
  assert.equal(e.lab_new_scene(), 0);
});

test('the result buffer starts empty and each answer replaces the last', () => {
  const engine = loadEngine();
  const e = engine.exports;
  assert.equal(e.lab_result_len(), 0);
  assert.equal(e.lab_new_scene(), 0);
  const description = engine.result();
  assert.ok(description.length > 100);
  e.lab_made();
  assert.equal(engine.result(), '[]');
  assert.equal(e.lab_result_len(), 2);
});

test('an empty or absent text is an empty document', () => {
  const engine = loadEngine();
  const e = engine.exports;
  for (const [address, length] of [
    [0, 10],
    [1024, 0],
    [1024, -3],
  ]) {
    assert.equal(e.lab_open_scene(address, length), 2);
    assert.match(engine.result(), /empty/i);
  }
});

test('a text outside linear memory is refused, not read', () => {
  const engine = loadEngine();
  const e = engine.exports;
  const size = e.memory.buffer.byteLength;
  assert.equal(e.lab_open_scene(size - 4, 100), 2);
  assert.equal(e.lab_open_scene(0x7ffffff0, 0x7fffffff), 2);
  assert.match(engine.result(), /outside/);
});

// Each bad document must fail with status 2 and a message that says where, and leave the open
// laboratory exactly as it was.
test('bad documents are refused with a message and change nothing', () => {
  const engine = loadEngine();
  const good = fixture('two-bodies.psim');
  assert.equal(engine.openScene(good).status, 0);
  const scene = () => JSON.parse(good);
  const edit = (f) => {
    const s = scene();
    f(s);
    return JSON.stringify(s);
  };
  const deep = '['.repeat(100000) + ']'.repeat(100000);
  const cases = [
    ['not JSON', 'hello', /not valid JSON/],
    ['truncated', good.slice(0, good.length / 2), /not valid JSON/],
    ['a JSON array', '[1,2]', /object/],
    ['no bodies', edit((s) => delete s.bodies), /bodies: required member is missing/],
    ['bodies not a list', edit((s) => (s.bodies = {})), /bodies: expected an array/],
    ['body type 3', edit((s) => (s.bodies[1].type = 3)), /bodies\[1\]\.type/],
    ['body type as text', edit((s) => (s.bodies[1].type = 'dynamic')), /bodies\[1\]\.type/],
    ['unknown shape', edit((s) => (s.bodies[0].shape.type = 'star')), /Unknown shape type: star/],
    ['unknown units', edit((s) => (s.units = 'furlongs')), /units: unknown value "furlongs"/],
    ['radius as text', edit((s) => (s.bodies[1].shape.radius = '1')), /bodies\[1\]\.shape\.radius/],
    [
      'a float beyond 32 bits',
      good.replace('"density":1.5', '"density":1e39'),
      /bodies\[1\]\.material\.density: .*32-bit/,
    ],
    ['a number beyond 64 bits', good.replace('"density":1.5', '"density":1e400'), /JSON/],
    ['gravity member null', edit((s) => (s.worldSettings.gravity.x = null)), /gravity\.x/],
    ['a bad date', edit((s) => (s.metadata.createdAt = 'yesterday')), /metadata\.createdAt/],
    ['duplicate body ids', edit((s) => (s.bodies[1].id = s.bodies[0].id)), /already used/],
    ['invalid UTF-8', new Uint8Array([0x7b, 0x22, 0xff, 0xfe, 0x22, 0x3a, 0x31, 0x7d]), /JSON/],
    ['nesting 100,000 deep', deep, /./],
    [
      'a 20 MB string where a name belongs',
      edit((s) => (s.units = 'x'.repeat(20 << 20))),
      /^units: unknown value "x{60}…" \(expected "metric" or "imperial"\)$/,
    ],
  ];
  for (const [name, text, message] of cases) {
    const opened = engine.openScene(text);
    assert.equal(opened.status, 2, name);
    assert.match(opened.text, message, name);
    assert.equal(engine.sceneJson(), good, `${name} changed the open scene`);
  }
});

test('any translation table text is taken without a trap', () => {
  const engine = loadEngine();
  const e = engine.exports;
  for (const text of ['{"Ball":"Μπάλα"}', '[]', '{', '', '{"Ball":3}', 'x'.repeat(1 << 20)]) {
    engine.withText(text, (a, n) => e.lab_set_translations(a, n));
  }
  e.lab_set_translations(0, 0);
  e.lab_set_translations(0x7ffffff0, 100);
  assert.equal(e.lab_new_scene(), 0);
});
