// A teacher's first lesson in the real window: the shell starts in self-test mode under Xvfb, in
// a temporary home, and takes its tour through the page's buttons (the library's Ball Drop, Run,
// a graph and the meters, Step, Back to Start, saving and opening again, the other language and
// back). This test judges every step from the report, fails on any error the page met, and
// leaves pictures of the window in VORTANA_ARTEFACTS (build/shell-artefacts when unset).
//
//   node tour.mjs PATH/TO/vortana PATH/TO/physics.wasm
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';

import { runSelfTest, temporaryHome, removeTemporaryHome } from './shell_run.mjs';

const [shell] = process.argv.slice(2);
const artefacts =
  process.env.VORTANA_ARTEFACTS ?? fileURLToPath(new URL('../../../build/shell-artefacts', import.meta.url));
const pictures = ['tour-after-run', 'tour-graph'].map((name) => join(artefacts, name + '.png'));
for (const picture of pictures) rmSync(picture, { force: true });
const { root, home, tmp } = temporaryHome();

const { status, stdout, stderr, line, seconds } = await runSelfTest(shell, [], {
  home,
  tmp,
  env: { VORTANA_TOUR: '1', VORTANA_ARTEFACTS: artefacts },
});

const close = (a, b, within = 1e-9) => Math.abs(a - b) <= within;

try {
  assert.equal(status, 0, 'the shell ended with ' + status + '\n' + stderr);
  assert.ok(line, 'no report on standard output:\n' + stdout + stderr);
  const report = JSON.parse(line);
  const { tour } = report;
  console.log('tour:', JSON.stringify(tour));
  assert.equal(report.error, undefined);
  assert.ok(tour, 'the report has no tour');
  assert.equal(tour.error, undefined, 'the tour broke off');

  // Errors: the page's own list from its first line on, and what WebKit wrote on the console.
  assert.deepEqual(
    report.pageErrors,
    [],
    'the page met errors:\n' + (report.pageErrors ?? ['no list: the error hooks did not run']).join('\n'),
  );
  const consoleErrors = stdout.split('\n').filter((l) => /\bCONSOLE (\w+ )?ERROR\b/.test(l));
  assert.deepEqual(consoleErrors, [], 'errors on the console');

  // The library: a fresh scene, the dialog, the entry; then the experiment's title and a drawn ball.
  assert.equal(tour.titleBefore, 'Νέα σκηνή');
  assert.ok(tour.libraryOpened, 'the Library button opened no dialog');
  assert.ok(tour.libraryEntries > 1, `the library lists ${tour.libraryEntries} entries`);
  assert.equal(tour.libraryEntry, 'Πτώση μπάλας');
  assert.ok(tour.libraryClosed, 'the dialog stayed open after the choice');
  assert.deepEqual(tour.questions, [], 'opening from the library asked about changes nobody made');
  assert.equal(tour.title, 'Πτώση μπάλας');
  assert.equal(tour.timeOpened, 0);
  assert.ok(
    tour.canvas.ink > tour.canvasBefore.ink,
    `the scene canvas holds ${tour.canvas.ink} inked pixels, the empty one ${tour.canvasBefore.ink}`,
  );
  assert.equal(tour.canvas.bodies.length, 2, 'Ball Drop has a floor and a ball');
  assert.equal(tour.canvas.bodies[1], 'drawn', 'the ball is not drawn where it is');

  // Run until it went on: the button says Pause, the clock moves, the graph grows, the meters read.
  assert.deepEqual([tour.runCaption, tour.runningCaption], ['Εκτέλεση', 'Παύση']);
  // The tour waits for half a second on the clock; a frame shown adds at most 0.4 s more.
  assert.ok(tour.timeAfterRun >= 0.5 && tour.timeAfterRun < 1, `after Run the clock reads ${tour.timeAfterRun} s`);
  assert.equal(tour.pointsAfterRun.length, 1, 'Ball Drop comes with one graph');
  tour.pointsAfterRun.forEach((card, k) =>
    card.forEach((count, j) => {
      const before = tour.pointsBeforeRun[k][j];
      assert.ok(count > before + 5, `graph ${k + 1} series ${j + 1}: ${before} → ${count} points`);
    }),
  );
  assert.equal(tour.meters.length, 3, 'Ball Drop has meters of speed, height and time');
  for (const meter of tour.meters) assert.match(meter, /^-?\d+(,\d+)? \S+$/, 'a meter reads ' + meter);
  const [speed, height, clock] = tour.meters.map((m) => parseFloat(m.replace(',', '.')));
  assert.ok(speed > 0 && height > 0, `speed ${speed}, height ${height}`);
  assert.ok(close(clock, tour.timeAfterRun, 0.01), `the time meter reads ${clock} at t = ${tour.timeAfterRun}`);

  // Step: one frame (1/120 s, 1/480 s below normal speed) and paused.
  const frame = 1 / (120 * (tour.speed < 1 ? 4 : 1));
  assert.ok(
    close(tour.step.after - tour.step.before, frame, 1e-9),
    `Step went from ${tour.step.before} to ${tour.step.after}`,
  );
  assert.equal(tour.step.caption, 'Εκτέλεση', 'Step left the run going');

  // Back to Start.
  assert.equal(tour.timeAfterReset, 0);
  assert.deepEqual(tour.positionsAfterReset, tour.positionsAtStart);
  assert.deepEqual(tour.pointsAfterReset, tour.pointsBeforeRun);

  // Saved and opened again: the same title, scene, graphs and file, at the start.
  assert.ok(tour.savedBytes > 0, 'Save would write nothing');
  assert.ok(tour.reopenArrived, 'the saved file did not reach the page');
  assert.deepEqual(tour.reopened, { title: true, scene: true, graphs: true, file: true, time: 0, status: '' });

  // English and back to Greek.
  const greek = {
    lang: 'el',
    run: 'Εκτέλεση',
    step: 'Βήμα',
    reset: 'Επιστροφή στην αρχή',
    language: 'English',
    entry: 'Πτώση μπάλας',
  };
  const english = {
    lang: 'en',
    run: 'Run',
    step: 'Step',
    reset: 'Back to Start',
    language: 'Ελληνικά',
    entry: 'Ball Drop',
  };
  assert.deepEqual(tour.languages, [greek, english, greek]);

  // Pictures of the window: PNG files where the test asked for them.
  assert.deepEqual(tour.snapshots, pictures);
  for (const picture of pictures) {
    assert.ok(existsSync(picture), 'no picture at ' + picture);
    assert.deepEqual(
      [...readFileSync(picture).subarray(0, 8)],
      [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a],
      picture + ' is no PNG',
    );
  }
  console.log(
    `checked: library, Run, graph, meters, Step, Back to Start, save and reopen, language, no page errors (tour ${tour.seconds} s, shell ${seconds} s)`,
  );
  console.log('pictures: ' + pictures.join(' '));
  console.log('1 passed, 0 failed');
} finally {
  // WebKit's helper processes can still be writing their shader cache under HOME as the shell ends.
  removeTemporaryHome(root);
}
