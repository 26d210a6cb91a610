// One conversation per laboratory through the real shell, as an assistant holds it with the
// official MCP client (@modelcontextprotocol/sdk 1.x): a projectile, an RC circuit, a lens and a
// source, a gas container, a string, a floating block and a charge in a field. Each one builds
// its scene from nothing in the open window, runs it, reads the measured values, sets an
// exercise and checks, and has run_checks pass them all.
//
//   node mcp_laboratories.mjs PATH/TO/vortana
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';

import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';

import { temporaryHome, removeTemporaryHome, quietGraphics } from './shell_run.mjs';

const [shell] = process.argv.slice(2);
const { root, home, tmp } = temporaryHome();

// A port nobody holds right now, for the endpoint.
const port = await new Promise((resolve, reject) => {
  const probe = createServer();
  probe.on('error', reject);
  probe.listen(0, '127.0.0.1', () => {
    const { port: free } = probe.address();
    probe.close(() => resolve(free));
  });
});
const url = new URL(`http://127.0.0.1:${port}/mcp`);

const fixture = readFileSync(
  fileURLToPath(new URL('../../../tests/fixtures/two-bodies.psim', import.meta.url)),
  'utf8',
);
const { metadata } = JSON.parse(fixture);
const file = join(home, 'ball.psim');
writeFileSync(file, fixture);

const child = spawn(process.execPath, [fileURLToPath(new URL('with_xvfb.mjs', import.meta.url)), shell, file], {
  env: {
    PATH: process.env.PATH,
    HOME: home,
    TMPDIR: tmp,
    XDG_CONFIG_HOME: join(home, '.config'),
    XDG_CACHE_HOME: join(home, '.cache'),
    XDG_DATA_HOME: join(home, '.local/share'),
    XDG_RUNTIME_DIR: join(tmp, 'runtime'),
    VORTANA_MCP: String(port),
    LANG: 'C.UTF-8',
    ...quietGraphics,
  },
  stdio: ['ignore', 'inherit', 'inherit'],
});
let ended = null;
child.on('exit', (code, signal) => (ended = code ?? signal));

// Waits for `condition()` (async, truthy when met), asking again every quarter second, for at
// most `seconds`; fails with `what` and the last answer.
async function waitFor(what, condition, seconds) {
  const until = Date.now() + seconds * 1000;
  let last;
  for (;;) {
    try {
      last = await condition();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    if (ended !== null) throw new Error(`the shell ended (${ended}) while waiting for ${what}`);
    if (Date.now() > until) throw new Error(`no ${what} within ${seconds} s: ${last?.message ?? JSON.stringify(last)}`);
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
}

// One tools/call of describe_scene as a bare POST: the text, or null while the shell says the
// page is not ready.
async function describe() {
  const response = await fetch(url, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Accept: 'application/json, text/event-stream' },
    body: JSON.stringify({ jsonrpc: '2.0', id: 1, method: 'tools/call', params: { name: 'describe_scene' } }),
  });
  const answer = await response.json();
  return answer.result?.content?.[0]?.text ?? null;
}

const textOf = (result) => result.content.map((c) => c.text).join('\n');

// The seven conversations. Each step is [tool, arguments, test of the answer's text]; the last
// steps of every one set an exercise and checks and run them.
const conversations = [
  {
    name: 'a projectile',
    steps: [
      ['new_scene', { title: 'Projectile' }, (t) => t.startsWith('A new, empty scene')],
      [
        'add_bodies',
        {
          bodies: [
            { name: 'Ground', shape: 'ground', width: 40, height: 0.5, x: 10, y: -0.25 },
            { name: 'Ball', shape: 'circle', radius: 0.1, x: 0, y: 0.1, vx: 6, vy: 8 },
          ],
        },
      ],
      ['simulate', { seconds: 1, bodies: ['Ball'], samples: 3 }, (t) => t.startsWith('A run of ')],
      ['read_state', {}, (t) => t.includes('Ball')],
      [
        'set_exercise',
        {
          question: 'How far does the ball fly in 1 s?',
          body: 'Ball',
          quantity: 'Pos X',
          statistic: 'value_at_time',
          time: 1,
          unit: 'm',
          tolerance: 0.1,
        },
        (t) => t.startsWith('The exercise card asks: '),
      ],
      [
        'set_checks',
        {
          checks: [
            { label: 'x after 1 s', time: 1, formula: 'Ball.x', expected: 6, tolerance: 0.1, unit: 'm' },
            { label: 'vy after 1 s', time: 1, formula: 'Ball.vy', expected: -1.81, tolerance: 0.1, unit: 'm/s' },
          ],
        },
        (t) => t.startsWith('The scene keeps 2 checks'),
      ],
    ],
    passes: 2,
  },
  {
    name: 'an RC circuit',
    steps: [
      ['new_scene', { title: 'RC' }],
      [
        'add_circuit_part',
        { kind: 'battery', from: [0, 0], to: [0, 1], emf: 6, name: 'Cell' },
        (t) => t.startsWith("Added the battery 'Cell'"),
      ],
      ['add_circuit_part', { kind: 'resistor', from: [0, 1], to: [1, 1], resistance: 1, name: 'R' }],
      ['add_circuit_part', { kind: 'capacitor', from: [1, 1], to: [1, 0], capacitance: 1, name: 'C' }],
      ['add_circuit_part', { kind: 'wire', from: [1, 0], to: [0, 0] }],
      [
        'read_circuit',
        { time: 1 },
        (t) => t.startsWith('Circuit at t = 1.00 s') && t.includes('- C (capacitor): V = 3.7'),
      ],
      [
        'set_exercise',
        {
          question: "What is the capacitor's voltage after 1 s?",
          body: 'C',
          quantity: 'Voltage V',
          statistic: 'value_at_time',
          time: 1,
          unit: 'V',
          tolerance: 0.1,
        },
      ],
      [
        'set_checks',
        {
          checks: [
            { label: 'V_C at RC', time: 1, formula: 'C.V', expected: 3.79, tolerance: 0.1, unit: 'V' },
            { label: 'I at RC', time: 1, formula: 'R.I', expected: 2.21, tolerance: 0.1, unit: 'A' },
          ],
        },
      ],
    ],
    passes: 2,
  },
  {
    name: 'a lens and a source',
    steps: [
      ['new_scene', { title: 'Lens' }],
      ['add_optics', { kind: 'laser', at: [-3, 0.5] }, (t) => t.endsWith('trace_optics follows the rays.')],
      ['add_optics', { kind: 'converging_lens', at: [0, 0], focal_length: 2 }],
      ['add_optics', { kind: 'screen', at: [2, 0], angle: 180, length: 4, name: 'Screen' }],
      ['trace_optics', {}, (t) => t === 'Rays reach screens at:\n- (2.000, 0.000) m, 650 nm'],
      ['set_world', { stop_when: 't > 1' }],
      [
        'set_checks',
        {
          checks: [
            { label: 'the screen is lit', time: 0.5, formula: 'Screen.lit', expected: 1, tolerance: 0 },
            {
              label: 'the spot is at the focus',
              time: 0.5,
              formula: 'Screen.spot',
              expected: 0,
              tolerance: 0.01,
              unit: 'm',
            },
          ],
        },
      ],
      [
        'set_exercise',
        {
          question: 'Where does the ray cross the axis?',
          quantity: 'Time',
          statistic: 'final',
          unit: 's',
          tolerance: 0.1,
        },
      ],
    ],
    passes: 2,
  },
  {
    name: 'a gas container',
    steps: [
      ['new_scene', { title: 'Gas' }],
      ['add_gas', { at: [0, 2], name: 'Jar' }, (t) => t.endsWith('read_gas runs it and reads T, P, V, Q and W.')],
      [
        'read_gas',
        { name: 'Jar', seconds: 1 },
        (t) => t.includes('\nV = 120.0 nm³') && t.includes('ideal gas N·k·T/V = '),
      ],
      [
        'set_exercise',
        {
          question: "What is the gas's volume?",
          body: 'Jar',
          quantity: 'Volume V',
          statistic: 'value_at_time',
          time: 1,
          unit: 'nm³',
          tolerance: 1,
        },
      ],
      [
        'set_checks',
        {
          checks: [
            { label: 'V', time: 1, formula: 'Jar.V', expected: 120, tolerance: 0.5, unit: 'nm³' },
            { label: 'T', time: 1, formula: 'Jar.T', expected: 300, tolerance: 60, unit: 'K' },
          ],
        },
      ],
    ],
    passes: 2,
  },
  {
    name: 'a string',
    steps: [
      ['new_scene', { title: 'String' }],
      [
        'add_wave',
        { kind: 'string', at: [0, 1], length: 6, speed: 2, frequency: 1, probe_x: 5, name: 'String' },
        (t) => t.includes('λ = v/f = 2.00 m; harmonics f₁, f₂, f₃ = 0.167, 0.333, 0.500 Hz.'),
      ],
      ['simulate', { seconds: 1, formulas: ['String.y'], samples: 3 }, (t) => t.startsWith('A run of ')],
      ['set_world', { stop_when: 't > 1' }],
      [
        'set_exercise',
        { question: 'How long does the run last?', quantity: 'Time', statistic: 'final', unit: 's', tolerance: 0.05 },
      ],
      [
        'set_checks',
        {
          // The pulse leaves the left end at 2 m/s: the probe 5 m along is still at rest at 1 s.
          checks: [
            {
              label: 'the probe has not moved yet',
              time: 1,
              formula: 'String.y',
              expected: 0,
              tolerance: 0.01,
              unit: 'm',
            },
          ],
        },
      ],
    ],
    passes: 1,
  },
  {
    name: 'a floating block',
    steps: [
      ['new_scene', { title: 'Floating' }],
      [
        'add_field',
        { kind: 'liquid', center: [0, 0], width: 6, height: 3, name: 'Pool' },
        (t) => t.includes('bodies less dense than it float'),
      ],
      ['add_bodies', { bodies: [{ name: 'Block', shape: 'box', width: 0.4, height: 0.4, x: 0, y: 2, density: 0.5 }] }],
      ['simulate', { seconds: 8, bodies: ['Block'], samples: 3 }, (t) => t.startsWith('A run of ')],
      [
        'set_exercise',
        {
          question: 'Where does the block come to rest?',
          body: 'Block',
          quantity: 'Pos Y',
          statistic: 'value_at_time',
          time: 8,
          unit: 'm',
          tolerance: 0.1,
        },
      ],
      [
        'set_checks',
        {
          checks: [
            { label: 'half under water', time: 8, formula: 'Block.y', expected: 1.5, tolerance: 0.1, unit: 'm' },
            { label: 'at rest', time: 8, formula: 'abs(Block.vy)', expected: 0, tolerance: 0.1, unit: 'm/s' },
          ],
        },
      ],
    ],
    passes: 2,
  },
  {
    name: 'a charge in a field',
    steps: [
      ['new_scene', { title: 'Charge', gravity: 0 }],
      [
        'add_field',
        { kind: 'capacitor', center: [0, 0], width: 4, height: 1.5, voltage: 100, name: 'Plates' },
        (t) => t.includes('E = U/d = 66.67 V/m'),
      ],
      ['add_bodies', { bodies: [{ name: 'Ion', shape: 'circle', radius: 0.05, x: 0, y: 0, mass: 1, charge: 0.01 }] }],
      ['simulate', { seconds: 1, bodies: ['Ion'], samples: 3 }, (t) => t.startsWith('A run of ')],
      [
        'set_exercise',
        {
          question: "What is the charge's speed after 1 s?",
          body: 'Ion',
          quantity: 'Speed',
          statistic: 'value_at_time',
          time: 1,
          unit: 'm/s',
          tolerance: 0.05,
        },
      ],
      [
        'set_checks',
        {
          // qE/m = 0.01 · 66.7 / 1, from the + plate (top) down towards the − plate.
          checks: [
            { label: 'vy after 1 s', time: 1, formula: 'Ion.vy', expected: -0.667, tolerance: 0.05, unit: 'm/s' },
          ],
        },
      ],
    ],
    passes: 1,
  },
];

let failed = false;
try {
  await waitFor('scene file in the page', async () => (await describe())?.startsWith(`Scene "${metadata.title}"`), 120);

  const client = new Client({ name: 'vortana-e2e-laboratories', version: '1.0.0' });
  await client.connect(new StreamableHTTPClientTransport(url));
  const listed = (await client.listTools()).tools.map((tool) => tool.name);
  for (const name of [
    'add_field',
    'add_circuit_part',
    'read_circuit',
    'add_optics',
    'trace_optics',
    'add_wave',
    'add_gas',
    'add_liquid',
    'read_gas',
  ]) {
    assert.ok(listed.includes(name), `${name} is listed`);
  }

  for (const { name, steps, passes } of conversations) {
    console.log(`-- ${name}`);
    for (const [tool, args, expect] of steps) {
      const result = await client.callTool({ name: tool, arguments: args });
      const text = textOf(result);
      assert.equal(result.isError, false, `${name}, ${tool}: ${text}`);
      if (expect) assert.ok(expect(text), `${name}, ${tool} answered:\n${text}`);
    }
    const report = textOf(await client.callTool({ name: 'run_checks', arguments: {} }));
    console.log(report);
    assert.ok(report.includes(`${passes} of ${passes} checks pass.`), `${name}: run_checks answered:\n${report}`);
    const scene = await describe();
    assert.ok(scene.includes('Exercise: '), `${name}: the open window holds the exercise:\n${scene}`);
  }
  await client.close();
  console.log('every laboratory was built, run, measured and checked through the endpoint');
} catch (error) {
  failed = true;
  console.error(error);
} finally {
  child.kill('SIGTERM');
  await new Promise((resolve) => (ended !== null ? resolve() : child.on('exit', resolve)));
  removeTemporaryHome(root);
}
process.exit(failed ? 1 : 0);
