// A new user's first scene in the real window: the shell starts in self-test mode under Xvfb
// with the walk "editor" at 1024 x 768. From New the page's drawing tools make a ground, a
// slope, a box on it and a spring; the scene runs, the hand drags the box, the box's friction
// is changed in the inspector and undone, and the file is saved and opened again. Then the
// window is 640 x 480, 1024 x 768 and 1920 x 1080 with a scene of several meters: the canvas in
// view, no instrument box over another, the toolbar one row from 1024 wide. This test judges
// the report, fails on any error the page met, and leaves pictures in VORTANA_ARTEFACTS.
//
//   node editor_walk.mjs PATH/TO/vortana
import { existsSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';

import { runSelfTest, temporaryHome, removeTemporaryHome } from './shell_run.mjs';

const [shell] = process.argv.slice(2);
const artefacts =
  process.env.VORTANA_ARTEFACTS ?? fileURLToPath(new URL('../../../build/shell-artefacts', import.meta.url));
const sizes = [
  [640, 480],
  [1024, 768],
  [1920, 1080],
];
const pictures = ['walk-built', ...sizes.map(([w, h]) => `walk-layout-${w}x${h}`)].map((name) =>
  join(artefacts, name + '.png'),
);
for (const picture of pictures) rmSync(picture, { force: true });
const { root, home, tmp } = temporaryHome();

const { status, stdout, stderr, line, seconds } = await runSelfTest(shell, [], {
  home,
  tmp,
  // A screen larger than the largest window asked for.
  env: { VORTANA_TOUR: 'editor', VORTANA_ARTEFACTS: artefacts, VORTANA_SCREEN: '2000x1200' },
});

try {
  assert.equal(status, 0, 'the shell ended with ' + status + '\n' + stderr);
  assert.ok(line, 'no report on standard output:\n' + stdout + stderr);
  const report = JSON.parse(line);
  const { walk } = report;
  console.log('walk:', JSON.stringify(walk));
  assert.equal(report.error, undefined);
  assert.ok(walk, 'the report has no walk');
  assert.equal(walk.error, undefined, 'the walk broke off after ' + JSON.stringify(walk.steps));
  assert.deepEqual(
    report.pageErrors,
    [],
    'the page met errors:\n' + (report.pageErrors ?? ['no list: the error hooks did not run']).join('\n'),
  );
  const consoleErrors = stdout.split('\n').filter((l) => /\bCONSOLE (\w+ )?ERROR\b/.test(l));
  assert.deepEqual(consoleErrors, [], 'errors on the console');

  // Built with the tools: a fixed ground and slope, a moving box, a spring.
  assert.ok(walk.paletteShown, 'New shows no drawing tools');
  assert.deepEqual(
    walk.built.bodies.map((b) => b.fixed),
    [true, true, false],
    JSON.stringify(walk.built),
  );
  assert.deepEqual(walk.built.joints, ['spring']);
  assert.ok(walk.boxOnSlope, 'the box is not over the slope');

  // The hand pulled the box a good way towards the pointer.
  const distance = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);
  const { from, to, target } = walk.hand;
  assert.ok(
    distance(to, target) < distance(from, target) - 1,
    `the box went from ${from} to ${to}, the hand pulled towards ${target}`,
  );

  // The friction typed with a decimal comma, then undone: the field shows the old value again.
  assert.equal(walk.frictionTyped, 0.7);
  assert.equal(walk.frictionUndone, walk.frictionBefore);
  assert.equal(walk.frictionField, String(walk.frictionBefore).replace('.', ','));

  // Saved and opened again: the same scene, at its start.
  assert.ok(walk.reopenArrived, 'the saved file did not reach the page');
  assert.deepEqual(walk.reopened, { scene: true, bodies: 3, time: 0 });

  // The layout at each size.
  assert.deepEqual(
    walk.layouts.map((l) => [l.width, l.height]),
    sizes,
  );
  for (const l of walk.layouts) {
    const what = `at ${l.width} x ${l.height}`;
    const [left, top, right, bottom] = l.canvas;
    assert.ok(
      left >= 0 && top >= 0 && right <= l.width + 0.5 && bottom <= l.height + 0.5,
      `canvas ${l.canvas} ${what}`,
    );
    assert.ok(right - left >= 200 && bottom - top >= 150, `the canvas is ${right - left} x ${bottom - top} ${what}`);
    assert.ok(l.boxes >= 2, `${l.boxes} instrument boxes ${what}`);
    assert.deepEqual(l.overlaps, [], `instrument boxes over one another ${what}`);
    if (l.width >= 1024) {
      assert.ok(l.toolbarHeight < 2 * l.buttonHeight, `the toolbar is ${l.toolbarHeight} px high ${what}`);
    }
  }

  assert.deepEqual([walk.snapshots[0], ...walk.layouts.map((l) => l.snapshot)], pictures);
  for (const picture of pictures) {
    assert.ok(existsSync(picture), 'no picture at ' + picture);
    assert.deepEqual(
      [...readFileSync(picture).subarray(0, 8)],
      [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a],
      picture + ' is no PNG',
    );
  }
  console.log(
    `checked: drawn scene, run, hand, inspector and undo, save and reopen, three layouts (walk ${walk.seconds} s, shell ${seconds} s)`,
  );
  console.log('pictures: ' + pictures.join(' '));
  console.log('1 passed, 0 failed');
} finally {
  removeTemporaryHome(root);
}
