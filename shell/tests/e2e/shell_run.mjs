// What the tests of the real shell window share: a temporary home with its XDG folders, the
// engine module for writing scenes as the engine writes them, and one self-test run of the
// shell under Xvfb with files on its command line.
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { WASI } from 'node:wasi';

/// A fresh folder holding `home` (with .config, .cache and .local/share) and `tmp` (with a
/// private runtime folder). The caller removes `root`.
export function temporaryHome() {
  const root = mkdtempSync(join(tmpdir(), 'vortana-e2e-'));
  const home = join(root, 'home');
  const tmp = join(root, 'tmp');
  for (const dir of [home, tmp, join(home, '.config'), join(home, '.cache'), join(home, '.local/share')]) {
    mkdirSync(dir, { recursive: true });
  }
  mkdirSync(join(tmp, 'runtime'), { mode: 0o700 });
  return { root, home, tmp };
}

/// Removes what `temporaryHome` made. WebKit's helper processes can outlive the shell for a
/// moment and still be writing their caches there, so the removal is tried again for a while,
/// and a folder that still will not go is reported and left to the system's temporary-file
/// cleaning: a test that passed does not fail on it.
export function removeTemporaryHome(root) {
  try {
    rmSync(root, { recursive: true, force: true, maxRetries: 40, retryDelay: 250 });
  } catch (error) {
    console.warn(`left ${root} behind: ${error.message}`);
  }
}

/// What every run of the shell in a test adds to its environment: Mesa keeps no shader cache,
/// so nothing goes on writing into the temporary home after the shell has ended.
export const quietGraphics = { MESA_SHADER_CACHE_DISABLE: 'true', MESA_GLSL_CACHE_DISABLE: 'true' };

/// The engine module, instantiated: its exports, their names, and its result buffer as text.
export async function loadEngine(wasmPath) {
  const module = await WebAssembly.compile(readFileSync(wasmPath));
  const exported = new Set(WebAssembly.Module.exports(module).map((e) => e.name));
  const wasi = new WASI({ version: 'preview1' });
  const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
  wasi.initialize(instance);
  const x = instance.exports;
  const result = () =>
    new TextDecoder().decode(new Uint8Array(x.memory.buffer, x.lab_result_ptr(), x.lab_result_len()));
  const withText = (text, call) => {
    const input = new TextEncoder().encode(text);
    const at = x.lab_alloc(input.length);
    new Uint8Array(x.memory.buffer, at, input.length).set(input);
    const status = call(at, input.length);
    x.lab_free(at);
    return status;
  };
  return { x, exported, result, withText };
}

// How long a self-test run may take before it is ended: far beyond the minute an idle machine
// needs, so that only a run that hangs reaches it, and within the test's CTest limit so that
// the test can still say what it saw.
const runLimitSeconds = 270;

/// Runs the shell in self-test mode on a private display with `args` on its command line, in
/// the given home, with `env` added to its environment (VORTANA_TOUR, VORTANA_ARTEFACTS).
/// Answers its exit status, its output, the report line it printed and how long it ran; a run
/// that outlasts the limit is ended, and its stderr says so.
export async function runSelfTest(shell, args, { home, tmp, env: more = {} }) {
  const began = Date.now();
  const env = {
    PATH: process.env.PATH,
    HOME: home,
    TMPDIR: tmp,
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_CACHE_HOME: join(home, '.cache'),
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_RUNTIME_DIR: join(tmp, 'runtime'),
    VORTANA_SELFTEST: '',
    LANG: 'C.UTF-8',
    ...quietGraphics,
    ...more,
  };
  const child = spawn(process.execPath, [fileURLToPath(new URL('with_xvfb.mjs', import.meta.url)), shell, ...args], {
    env,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (d) => (stdout += d));
  child.stderr.on('data', (d) => (stderr += d));
  const late = setTimeout(() => {
    stderr += `\nthe shell gave no report within ${runLimitSeconds} s and was ended\n`;
    child.kill('SIGTERM');
  }, runLimitSeconds * 1000);
  const status = await new Promise((resolve) => child.on('exit', (code, signal) => resolve(code ?? signal)));
  clearTimeout(late);
  const line = stdout.split('\n').find((l) => l.startsWith('{'));
  return { status, stdout, stderr, line, seconds: (Date.now() - began) / 1000 };
}
