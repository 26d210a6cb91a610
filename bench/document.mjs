// Opens and writes back a generated 1,000-body document with connections, natively and in the
// real engine module, and prints the throughput of each and their ratio.
// Usage: node bench/document.mjs [path to bench_document]

import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { performance } from 'node:perf_hooks';

import { loadEngine } from '../tests/node/engine.mjs';
import { generatedScene } from './document_scene.mjs';

const nativeTool = process.argv[2] ?? path.join('build', 'native', 'bench', 'bench_document');
const text = JSON.stringify(generatedScene(1000));
const dir = mkdtempSync(path.join(tmpdir(), 'vortana-bench-'));
const file = path.join(dir, 'scene.psim');
writeFileSync(file, text);

const nativeRate = Number(execFileSync(nativeTool, [file], { encoding: 'utf8' }).trim());
rmSync(dir, { recursive: true });

const engine = loadEngine();
const e = engine.exports;
const bytes = new TextEncoder().encode(text);
const address = e.lab_alloc(bytes.length);
new Uint8Array(e.memory.buffer).set(bytes, address);
const round = () => {
  if (e.lab_open_scene(address, bytes.length) !== 0) {
    throw new Error(engine.result());
  }
  e.lab_scene_json();
};
// As natively: five warm-up rounds (they also let the JIT settle), then the median of 31.
for (let i = 0; i < 5; i++) {
  round();
}
const times = [];
for (let i = 0; i < 31; i++) {
  const start = performance.now();
  round();
  times.push((performance.now() - start) / 1000);
}
times.sort((a, b) => a - b);
e.lab_free(address);
const wasmRate = bytes.length / 1e6 / times[times.length >> 1];

console.log(`document: ${(bytes.length / 1e6).toFixed(2)} MB, 1000 bodies, 999 connections`);
console.log(`native open+write: ${nativeRate.toFixed(1)} MB/s`);
console.log(`wasm   open+write: ${wasmRate.toFixed(1)} MB/s`);
console.log(`median of 31 rounds each; wasm/native time ratio: ${(nativeRate / wasmRate).toFixed(2)}`);
