// The measuring reads the canvas makes through the real module after a minute's run of 20
// falling balls with 10 rulers laid on them: the rulers' readings (every drawn frame), the
// strobe images of every ball (once per strobe interval), the box of the motion (after a run)
// and the Kepler orbits of a frame. Prints the median of each against a frame's 16 ms.
// Usage: node bench/measuring.mjs

import { performance } from 'node:perf_hooks';

import { body, circle, openBodies } from '../tests/node/scenes.mjs';

const balls = 20;
const rounds = 60;
const frame_ms = 16;

const engine = openBodies(Array.from({ length: balls }, (_, i) => body(`B${i}`, circle(0.1), { x: i, y: 100 })));
const e = engine.exports;
for (let i = 0; i < 10; i++) {
  const request = JSON.stringify({ ruler: [{ point: [i, 100], body: i }, { point: [0, 0] }] });
  if (engine.withText(request, (a, n) => e.lab_measure_edit(a, n)) !== 0) {
    throw new Error(`the ruler is refused: ${engine.result()}`);
  }
}
e.lab_step(120 * 60);

function median(name, call) {
  const times = [];
  for (let k = 0; k < rounds; k++) {
    const start = performance.now();
    call();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const ms = times[times.length >> 1];
  console.log(
    `${name}: median ${ms.toFixed(3)} ms (${((100 * ms) / frame_ms).toFixed(1)} % of a ${frame_ms} ms frame)`,
  );
}

median('lab_measures, 10 rulers', () => e.lab_measures());
median(`lab_strobe of ${balls} balls, 7 200 samples each`, () => {
  for (let b = 0; b < balls; b++) e.lab_strobe(b, 0.1, -1);
});
median('lab_motion_bounds of the recorded run', () => e.lab_motion_bounds(2));
median('lab_orbits', () => e.lab_orbits());
