// What every test of the page in a browser needs: where the bundle, the engine module and the
// screenshots are, and which Chromium to drive.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.join(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const bundle = process.env.VORTANA_PAGE_BUNDLE ?? path.join(root, 'build', 'native', 'content', 'app.js');
export const wasm = process.env.VORTANA_WASM ?? path.join(root, 'build', 'engine', 'physics.wasm');
export const artefacts = process.env.VORTANA_ARTEFACTS ?? path.join(root, 'build', 'page-artefacts');

/// The Debian package installs /usr/bin/chromium; elsewhere the browser may be on the PATH.
export function browserPath() {
  if (process.env.CHROMIUM && existsSync(process.env.CHROMIUM)) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      const found = execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
      if (found) return found;
    } catch {
      // not this one
    }
  }
  throw new Error('no Chromium found: scripts/setup installs the chromium package');
}
