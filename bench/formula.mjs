// Nanoseconds per formula evaluation, native and in WebAssembly: the same benchmark program built
// natively and as a WASI program by the module's toolchain, run one after the other.
// Usage: node bench/formula.mjs [native bench_formula] [bench_formula.wasm]

import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { WASI } from 'node:wasi';

const native = process.argv[2] ?? path.join('build', 'native', 'bench', 'bench_formula');
const wasm = process.argv[3] ?? path.join('build', 'wasm', 'bench_formula.wasm');

console.log('native:');
process.stdout.write(execFileSync(native, { encoding: 'utf8' }));

console.log('wasm:');
const wasi = new WASI({ version: 'preview1', args: ['bench_formula'], env: {} });
const instance = new WebAssembly.Instance(new WebAssembly.Module(readFileSync(wasm)), wasi.getImportObject());
wasi.start(instance);
