// The laboratory's background runs, in workers of their own: the solution checks' hidden run
// and the runs of a sweep. A busy scene takes tens of seconds to run through, and the page has to
// keep drawing and answering meanwhile. The worker loads its own engine, opens the scene it is
// given and answers what the runs measured.
//
// In: { wasm: the engine module's address, table: the translation table, scene: the document's
// text, sweep?: [{ index, request }] }.
// Out, for the checks: { rows: the engine's answer (result rows, or an object with `error`) } or
// { error: a text } when the run could not be made at all.
// Out, for a sweep: { index, value } for each run as it ends (value null for no value), then
// { done: true }; or { error: a text }.

import { Engine, Status } from './engine.js';

self.onmessage = async ({ data }) => {
  try {
    const engine = await Engine.load(data.wasm);
    engine.setTranslations(data.table);
    const opened = engine.openScene(String(data.scene ?? ''));
    // A scene whose world cannot be built still has checks to run (and fail).
    if (!opened.ok && opened.status !== Status.notBuilt) {
      self.postMessage({ error: opened.message });
      return;
    }
    if (Array.isArray(data.sweep)) {
      for (const { index, request } of data.sweep) {
        const value = engine.sweepRun(request);
        self.postMessage({ index, value: Number.isFinite(value) ? value : null });
      }
      self.postMessage({ done: true });
      return;
    }
    const checks = engine.runChecks();
    self.postMessage(checks.ok ? { rows: checks.value } : { error: checks.message });
  } catch (error) {
    self.postMessage({ error: String(error?.message ?? error) });
  }
};
