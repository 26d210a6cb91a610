// Runs a command on a private Xvfb display and ends with the command's status.
//
//   node with_xvfb.mjs COMMAND [ARGUMENTS...]
//
// Xvfb picks a free display itself (-displayfd), so parallel runs never race for a number. The
// screen is 1400 x 900 unless VORTANA_SCREEN gives another size ("2000x1200").
import { spawn } from 'node:child_process';

const [command, ...args] = process.argv.slice(2);
const size = /^\d{3,4}x\d{3,4}$/.test(process.env.VORTANA_SCREEN ?? '') ? process.env.VORTANA_SCREEN : '1400x900';
const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${size}x24`, '-nolisten', 'tcp'], {
  stdio: ['ignore', 'ignore', 'inherit', 'pipe'],
});
const display = await new Promise((resolve, reject) => {
  let text = '';
  xvfb.stdio[3].on('data', (d) => {
    text += d;
    if (text.includes('\n')) resolve(text.trim());
  });
  xvfb.on('exit', (code) => reject(new Error('Xvfb ended with status ' + code)));
  xvfb.on('error', reject);
});
const child = spawn(command, args, { stdio: 'inherit', env: { ...process.env, DISPLAY: ':' + display } });
// Ended from outside (a test's limit): the command and the display go with it.
process.on('SIGTERM', () => {
  child.kill('SIGKILL');
  xvfb.kill();
  process.exit(143);
});
const status = await new Promise((resolve) => {
  child.on('exit', (code, signal) => resolve(code ?? (signal ? 128 : 1)));
  child.on('error', (e) => {
    console.error(e.message);
    resolve(127);
  });
});
xvfb.kill();
process.exit(status);
