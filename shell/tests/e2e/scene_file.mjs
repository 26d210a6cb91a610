// Starts the real shell in self-test mode under Xvfb with a saved scene file on its command
// line, in a temporary home, and checks through its report that the page in the WebKitGTK
// window opened the file with its graph cards and details, ran it (time went on, the ball fell,
// every graph series gained points, the meter reads a speed) and that Save would write the
// scene wrapped with the page's members.
//
//   node scene_file.mjs PATH/TO/vortana PATH/TO/physics.wasm
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { WASI } from 'node:wasi';
import assert from 'node:assert/strict';

const [shell, wasmPath] = process.argv.slice(2);
const root = mkdtempSync(join(tmpdir(), 'vortana-e2e-'));
const home = join(root, 'home');
const tmp = join(root, 'tmp');
for (const dir of [home, tmp, join(home, '.config'), join(home, '.cache'), join(home, '.local/share')]) {
  mkdirSync(dir, { recursive: true });
}
mkdirSync(join(tmp, 'runtime'), { mode: 0o700 });

// The fixture's falling ball with a speed meter, as the engine itself writes it, so that the
// scene Save would write can be compared with it member for member.
const BALL = 'F1A2B3C4-0000-4000-8000-000000000002';
const fixture = JSON.parse(readFileSync(fileURLToPath(new URL('../../../tests/fixtures/two-bodies.psim', import.meta.url)), 'utf8'));
fixture.meters = [{ id: 'M', target: BALL, quantity: 'Speed', style: 'digital', label: 'υ', position: { x: 0.05, y: 0.05 } }];
const module = await WebAssembly.compile(readFileSync(wasmPath));
const wasi = new WASI({ version: 'preview1' });
const instance = await WebAssembly.instantiate(module, { wasi_snapshot_preview1: wasi.wasiImport });
wasi.initialize(instance);
const x = instance.exports;
const input = new TextEncoder().encode(JSON.stringify(fixture));
const at = x.lab_alloc(input.length);
new Uint8Array(x.memory.buffer, at, input.length).set(input);
assert.equal(x.lab_open_scene(at, input.length), 0);
x.lab_free(at);
x.lab_scene_json();
const scene = JSON.parse(new TextDecoder().decode(new Uint8Array(x.memory.buffer, x.lab_result_ptr(), x.lab_result_len())));

const graphs = [
  { x: 'Time', series: [{ body: BALL, quantity: 'Pos Y' }, { body: BALL, quantity: 'Vel Y' }] },
  { x: 'Pos Y', series: [{ body: BALL, quantity: 'Speed' }] },
];
const file = join(home, 'ball.psim');
writeFileSync(file, JSON.stringify({ scene, graphs, cards: [], detailPanels: [{ body: BALL }] }));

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
};
const child = spawn(process.execPath, [fileURLToPath(new URL('with_xvfb.mjs', import.meta.url)), shell, file], {
  env,
  stdio: ['ignore', 'pipe', 'pipe'],
});
let stdout = '';
let stderr = '';
child.stdout.on('data', (d) => (stdout += d));
child.stderr.on('data', (d) => (stderr += d));
const status = await new Promise((resolve) => child.on('exit', (code) => resolve(code)));

try {
  assert.equal(status, 0, 'the shell ended with ' + status + '\n' + stderr);
  const line = stdout.split('\n').find((l) => l.startsWith('{'));
  assert.ok(line, 'no report on standard output:\n' + stdout + stderr);
  const report = JSON.parse(line);
  console.log('report:', line);
  assert.equal(report.error, undefined);

  assert.deepEqual(report.openedFiles, ['ball.psim']);
  assert.equal(report.scene, 'Ball drop', 'the command-line scene did not reach the page');
  assert.equal(report.graphs, 2, 'the file\'s graph cards were not restored');
  assert.deepEqual(report.pointsBefore.map((card) => card.length), [2, 1]);

  assert.ok(report.timeAfterRun > report.startTime + 0.5, `time went from ${report.startTime} to ${report.timeAfterRun}`);
  const [floorBefore, ballBefore] = report.positionsBefore;
  const [floorAfter, ballAfter] = report.positionsAfter;
  assert.deepEqual(floorAfter, floorBefore);
  assert.ok(Math.abs(ballBefore[1] - 3) < 1e-6 && ballAfter[1] < 2, `the ball went from y = ${ballBefore[1]} to ${ballAfter[1]}`);
  report.pointsAfter.forEach((card, k) =>
    card.forEach((count, j) => {
      const before = report.pointsBefore[k][j];
      assert.ok(count > before + 10, `card ${k + 1} series ${j + 1}: ${before} → ${count}`);
    }));
  const sum = (list) => list.reduce((a, b) => a + b, 0);
  assert.ok(sum(report.inkAfter) > sum(report.inkBefore), 'the graphs gained no ink after Run');
  assert.equal(report.meters.length, 1);
  assert.match(report.meters[0], /^\d+[.,]\d+ m\/s$/, 'the meter reads ' + report.meters[0]);
  assert.ok(parseFloat(report.meters[0].replace(',', '.')) > 0);

  assert.ok(report.saved, 'the page built no file to save');
  assert.deepEqual(Object.keys(report.saved), ['scene', 'graphs', 'cards', 'detailPanels']);
  assert.deepEqual(report.saved.scene, scene);
  assert.deepEqual(report.saved.graphs, graphs);
  assert.deepEqual(report.saved.cards, []);
  assert.deepEqual(report.saved.detailPanels, [{ body: BALL }]);
  console.log('checked: opened from the command line, ran, measured, graphs and details restored, Save wraps the scene');
  console.log('1 passed, 0 failed');
} finally {
  rmSync(root, { recursive: true, force: true });
}
