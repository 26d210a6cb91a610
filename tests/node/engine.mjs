// Loads the real engine module through WASI, the way the page does, and wraps its calling
// convention: text in through lab_alloc, answers out of the result buffer.

import { readFileSync } from 'node:fs';
import { WASI } from 'node:wasi';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

const here = path.dirname(fileURLToPath(import.meta.url));
export const wasmPath = process.env.VORTANA_WASM ?? path.join(here, '..', '..', 'build', 'engine', 'physics.wasm');

const module = new WebAssembly.Module(readFileSync(wasmPath));

const encoder = new TextEncoder();
const decoder = new TextDecoder('utf-8', { fatal: true });

/// A fresh module instance, initialised once as the page must.
export function loadEngine() {
  const wasi = new WASI({ version: 'preview1', args: [], env: {} });
  const instance = new WebAssembly.Instance(module, wasi.getImportObject());
  wasi.initialize(instance);
  const e = instance.exports;

  const bytes = () => new Uint8Array(e.memory.buffer);

  const engine = {
    exports: e,
    /// The result buffer as bytes (a copy).
    resultBytes() {
      const ptr = e.lab_result_ptr();
      const len = e.lab_result_len();
      return bytes().slice(ptr, ptr + len);
    },
    /// The result buffer as UTF-8 text.
    result() {
      return decoder.decode(engine.resultBytes());
    },
    /// Copies `text` (a string or bytes) into a fresh block, calls `fn(address, length)`, frees.
    withText(text, fn) {
      const data = typeof text === 'string' ? encoder.encode(text) : text;
      const address = e.lab_alloc(data.length);
      bytes().set(data, address);
      try {
        return fn(address, data.length);
      } finally {
        e.lab_free(address);
      }
    },
    openScene(text) {
      const status = engine.withText(text, (a, n) => e.lab_open_scene(a, n));
      return { status, text: engine.result() };
    },
    sceneJson() {
      e.lab_scene_json();
      return engine.result();
    },
  };
  return engine;
}

/// The text of a fixture under tests/fixtures.
export function fixture(name) {
  return readFileSync(path.join(here, '..', 'fixtures', name), 'utf8');
}
