// Starts the real shell in self-test mode under Xvfb with a saved scene file on its command
// line, in a temporary home, and checks through its report that the page in the WebKitGTK
// window opened the file with its graph cards and details, ran it (time went on, the ball fell,
// every graph series gained points, the meter reads a speed) and that Save would write the
// scene wrapped with the page's members.
//
//   node scene_file.mjs PATH/TO/vortana PATH/TO/physics.wasm
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';

import { loadEngine, runSelfTest, temporaryHome, removeTemporaryHome } from './shell_run.mjs';

const [shell, wasmPath] = process.argv.slice(2);
const { root, home, tmp } = temporaryHome();

// The fixture's falling ball with a speed meter, as the engine itself writes it, so that the
// scene Save would write can be compared with it member for member.
const BALL = 'F1A2B3C4-0000-4000-8000-000000000002';
const fixture = JSON.parse(
  readFileSync(fileURLToPath(new URL('../../../tests/fixtures/two-bodies.psim', import.meta.url)), 'utf8'),
);
fixture.meters = [
  { id: 'M', target: BALL, quantity: 'Speed', style: 'digital', label: 'υ', position: { x: 0.05, y: 0.05 } },
];
const { x, result, withText } = await loadEngine(wasmPath);
assert.equal(
  withText(JSON.stringify(fixture), (at, n) => x.lab_open_scene(at, n)),
  0,
);
x.lab_scene_json();
const scene = JSON.parse(result());

const graphs = [
  {
    x: 'Time',
    series: [
      { body: BALL, quantity: 'Pos Y' },
      { body: BALL, quantity: 'Vel Y' },
    ],
  },
  { x: 'Pos Y', series: [{ body: BALL, quantity: 'Speed' }] },
];
const file = join(home, 'ball.psim');
writeFileSync(file, JSON.stringify({ scene, graphs, cards: [], detailPanels: [{ body: BALL }] }));

const { status, stdout, stderr, line } = await runSelfTest(shell, [file], { home, tmp });

try {
  assert.equal(status, 0, 'the shell ended with ' + status + '\n' + stderr);
  assert.ok(line, 'no report on standard output:\n' + stdout + stderr);
  const report = JSON.parse(line);
  console.log('report:', line);
  assert.equal(report.error, undefined);

  assert.deepEqual(report.openedFiles, ['ball.psim']);
  assert.equal(report.scene, 'Ball drop', 'the command-line scene did not reach the page');
  assert.equal(report.graphs, 2, "the file's graph cards were not restored");
  assert.deepEqual(
    report.pointsBefore.map((card) => card.length),
    [2, 1],
  );

  // The window runs in real time: on a busy machine it gets fewer frames, so the checks ask for a
  // run that went on and a ball that fell, not for how far.
  assert.ok(
    report.timeAfterRun > report.startTime + 0.1,
    `time went from ${report.startTime} to ${report.timeAfterRun}`,
  );
  const [floorBefore, ballBefore] = report.positionsBefore;
  const [floorAfter, ballAfter] = report.positionsAfter;
  assert.deepEqual(floorAfter, floorBefore);
  assert.ok(
    Math.abs(ballBefore[1] - 3) < 1e-6 && ballAfter[1] < 2.97,
    `the ball went from y = ${ballBefore[1]} to ${ballAfter[1]}`,
  );
  report.pointsAfter.forEach((card, k) =>
    card.forEach((count, j) => {
      const before = report.pointsBefore[k][j];
      assert.ok(count > before + 5, `card ${k + 1} series ${j + 1}: ${before} → ${count}`);
    }),
  );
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
  console.log(
    'checked: opened from the command line, ran, measured, graphs and details restored, Save wraps the scene',
  );
  console.log('1 passed, 0 failed');
} finally {
  // WebKit's helper processes can still be writing their shader cache under HOME as the shell ends.
  removeTemporaryHome(root);
}
