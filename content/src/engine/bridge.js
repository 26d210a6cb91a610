// The engine module's calling convention, in one place: text goes in through blocks from
// lab_alloc and every answer is copied out of the result buffer before the next call. Only
// engine.js uses it; the rest of the page asks engine.js.

import { Wasi } from './wasi.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

export class Bridge {
  constructor(exports) {
    this.x = exports;
  }

  /// Instantiates the module once and runs its start-up. A server that sends the module without
  /// its Content-Type still works: the bytes are instantiated directly.
  static async load(url) {
    const wasi = new Wasi();
    const imports = { wasi_snapshot_preview1: wasi.imports };
    let instance;
    try {
      ({ instance } = await WebAssembly.instantiateStreaming(fetch(url), imports));
    } catch (error) {
      if (!(error instanceof TypeError)) throw error;
      const bytes = await (await fetch(url)).arrayBuffer();
      ({ instance } = await WebAssembly.instantiate(bytes, imports));
    }
    wasi.memory = instance.exports.memory;
    instance.exports._initialize();
    return new Bridge(instance.exports);
  }

  has(name) {
    return typeof this.x[name] === 'function';
  }

  /// The result buffer's bytes, copied.
  bytes() {
    const ptr = this.x.lab_result_ptr();
    const len = this.x.lab_result_len();
    return new Uint8Array(this.x.memory.buffer, ptr, len).slice();
  }

  text() {
    return decoder.decode(this.bytes());
  }

  /// The result buffer as JSON; null when it is "null", empty or not JSON.
  json() {
    try {
      return JSON.parse(this.text());
    } catch {
      return null;
    }
  }

  /// The result buffer as 64-bit floats (copied: the buffer need not be 8-byte aligned).
  f64s() {
    const bytes = this.bytes();
    return new Float64Array(bytes.buffer, 0, bytes.length >> 3);
  }

  /// Calls an export that answers JSON; null when the export is missing.
  ask(name, ...args) {
    if (!this.has(name)) return null;
    this.x[name](...args);
    return this.json();
  }

  /// Calls an export whose first two parameters are a text; returns [status, answer text].
  withText(name, text, ...rest) {
    const data = encoder.encode(text);
    const ptr = this.x.lab_alloc(data.length);
    new Uint8Array(this.x.memory.buffer, ptr, data.length).set(data);
    let status;
    try {
      status = this.x[name](ptr, data.length, ...rest);
    } finally {
      this.x.lab_free(ptr);
    }
    return [status, this.text()];
  }

  /// Calls an export with arrays of numbers: an array among `args` goes in as the address of its
  /// 64-bit floats and their count; { values, count } as the address and the count given (the
  /// number of pairs, for an array of pairs). Answers the export's return value.
  withNumbers(name, ...args) {
    const blocks = [];
    const flat = [];
    try {
      for (const arg of args) {
        const given = arg?.values !== undefined ? arg : null;
        const list = given ? given.values : arg;
        if (!Array.isArray(list) && !ArrayBuffer.isView(list)) {
          flat.push(arg);
          continue;
        }
        const values = Float64Array.from(list);
        const ptr = values.length ? this.x.lab_alloc(values.length * 8) : 0;
        if (values.length && !ptr) throw new Error('The engine has no room for the numbers.');
        if (ptr) {
          blocks.push(ptr);
          new Uint8Array(this.x.memory.buffer, ptr, values.length * 8).set(new Uint8Array(values.buffer));
        }
        flat.push(ptr, given ? given.count : values.length);
      }
      return this.x[name](...flat);
    } finally {
      for (const ptr of blocks) this.x.lab_free(ptr);
    }
  }

  /// A series block after `from` held samples: { total, pairs } with pairs as [x, y] arrays.
  series(name, ...args) {
    if (!this.has(name)) return { total: 0, pairs: [] };
    this.x[name](...args);
    const values = this.f64s();
    const pairs = [];
    for (let i = 1; i + 1 < values.length; i += 2) pairs.push([values[i], values[i + 1]]);
    return { total: values.length ? values[0] : 0, pairs };
  }
}
