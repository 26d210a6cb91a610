// Starts the real shell in self-test mode under Xvfb, with a scene file and a text file on its
// command line, in a temporary home, and checks the report it leaves behind.
//
//   node self_test.mjs PATH/TO/vortana PATH/TO/physics.wasm
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import assert from 'node:assert/strict';

import { loadEngine, runSelfTest, temporaryHome, removeTemporaryHome } from './shell_run.mjs';

const [shell, wasmPath] = process.argv.slice(2);
const { root, home, tmp } = temporaryHome();

// A scene document as the engine itself writes it, renamed so the page shows where it came from.
const { x, exported, result } = await loadEngine(wasmPath);
assert.equal(x.lab_new_scene(), 0);
x.lab_scene_json();
const doc = JSON.parse(result());
const title = 'Σκηνή από τη γραμμή εντολών';
doc.metadata.title = title;
const scene = join(home, 'lesson.PSIM');
writeFileSync(scene, JSON.stringify(doc));
writeFileSync(join(home, 'notes.txt'), 'not a scene');

const { status, stdout, stderr, line } = await runSelfTest(shell, [scene, join(home, 'notes.txt')], { home, tmp });

try {
  assert.equal(status, 0, 'the shell ended with ' + status + '\n' + stderr);
  assert.ok(line, 'no report on standard output:\n' + stdout + stderr);
  const report = JSON.parse(line);
  assert.equal(readFileSync(join(tmp, 'vortana-selftest.json'), 'utf8'), line);
  console.log('report:', line);

  assert.equal(report.error, undefined);
  assert.equal(report.href, 'vortana://localhost/index.html?template=');
  assert.equal(report.serviceWorker, false);
  assert.equal(report.scene, title, 'the command-line scene did not reach the page');
  assert.deepEqual(report.pages, { help: 'Βοήθεια του Vortana', guide: 'Οδηγός του Vortana', helpEn: 'Vortana Help' });
  assert.equal(report.api, 'HTTP 200');
  if (exported.has('lab_run_checks'))
    assert.equal(report.checkWorker, 'passed', 'the solution checks did not run in their worker');
  assert.equal(report.graphs, 1);
  assert.equal(report.inkBefore.length, 1);
  // The time shown is the engine's own; without its state array there is none to show.
  assert.equal(typeof report.startTime, exported.has('lab_state') ? 'number' : 'undefined');
  const sum = (list) => list.reduce((a, b) => a + b, 0);
  if (exported.has('lab_step') && exported.has('lab_state')) {
    assert.ok(report.timeAfterRun > report.startTime, 'time did not advance after Run');
    assert.ok(sum(report.inkAfter) > sum(report.inkBefore), 'the graph gained no ink after Run');
    console.log('checked: time advanced and ink added after Run');
  } else {
    // Without a stepping engine a run cannot advance, and the report must not pretend it did.
    assert.equal(report.timeAfterRun, report.startTime);
    assert.deepEqual(report.inkAfter, report.inkBefore);
    console.log('not checked: time and ink after Run (the engine module has no lab_step yet)');
  }
  console.log('1 passed, 0 failed');
} finally {
  // WebKit's helper processes can still be writing their shader cache under HOME as the shell ends.
  removeTemporaryHome(root);
}
