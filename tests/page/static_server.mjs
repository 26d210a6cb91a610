// Serves the page as a plain static web site on 127.0.0.1, the way it runs outside the shell:
// the content folder, the bundle as app.js, the engine module and KaTeX's assets. Names the
// shell would give a content hash ("@@app.js@@") are served under their plain names.

import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.wasm': 'application/wasm',
  '.woff2': 'font/woff2',
};

/// Starts the server; answers { url, close() }. The solution checks' worker script is built beside
/// the bundle unless VORTANA_CHECK_WORKER names it.
export async function serve({
  content,
  bundle,
  wasm,
  katex,
  worker = process.env.VORTANA_CHECK_WORKER || path.join(path.dirname(bundle), 'check_worker.js'),
}) {
  const server = createServer(async (request, response) => {
    const address = new URL(request.url, 'http://127.0.0.1');
    let name = decodeURIComponent(address.pathname).replace(/^\/+/, '') || 'index.html';
    if (!path.extname(name)) name += '.html';
    let file;
    if (name === 'app.js') file = bundle;
    else if (name === 'check_worker.js') file = worker;
    else if (name === 'physics.wasm') file = wasm;
    else if (name.startsWith('katex/')) file = path.join(katex, name.slice('katex/'.length));
    else if (name.startsWith('src/'))
      file = null; // the sources are bundled, never served
    else file = path.join(content, name);
    const root = name.startsWith('katex/') ? katex : content;
    if (
      !file ||
      (file !== bundle &&
        file !== wasm &&
        file !== worker &&
        !path.resolve(file).startsWith(path.resolve(root) + path.sep))
    ) {
      response.writeHead(404).end();
      return;
    }
    try {
      let body = await readFile(file);
      const ext = path.extname(file);
      if (['.html', '.js', '.css'].includes(ext))
        body = Buffer.from(body.toString('utf8').replace(/@@([^@]+)@@/g, '$1'));
      response.writeHead(200, { 'Content-Type': types[ext] ?? 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return { url: `http://127.0.0.1:${port}/`, close: () => new Promise((resolve) => server.close(resolve)) };
}
