// The solution checks' hidden run, in a worker of its own: a busy scene takes tens of seconds to
// run through, and the page has to keep drawing and answering meanwhile. The worker loads its own
// engine, opens the scene it is given and answers what the checks measured.
//
// In: { wasm: the engine module's address, table: the translation table, scene: the document's
// text }. Out: { rows: the engine's answer (result rows, or an object with `error`) } or
// { error: a text } when the run could not be made at all.

import { Engine } from './bridge.js';

self.onmessage = async ({ data }) => {
  try {
    const engine = await Engine.load(data.wasm);
    if (engine.has('lab_set_translations')) engine.withText('lab_set_translations', JSON.stringify(data.table ?? {}));
    const [status, answer] = engine.withText('lab_open_scene', String(data.scene ?? ''));
    if (status === 2) {
      self.postMessage({ error: answer });
      return;
    }
    if (!engine.has('lab_run_checks')) {
      self.postMessage({ error: 'This engine cannot run solution checks.' });
      return;
    }
    engine.x.lab_run_checks();
    const rows = engine.json();
    self.postMessage(rows === null ? { error: 'The checks gave no answer.' } : { rows });
  } catch (error) {
    self.postMessage({ error: String(error?.message ?? error) });
  }
};
