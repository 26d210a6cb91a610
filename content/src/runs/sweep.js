// A parameter sweep: the open scene run again in the background once per value of one
// parameter, each run measuring one number. The runs are shared out among web workers, each
// with an engine module of its own, up to the machine's cores, so that the page keeps drawing
// while they go and a long sweep takes a fraction of the time.

/// The values of a sweep from `from` to `to` in `steps` runs, ends included; one run takes `from`.
export function sweepValues(from, to, steps) {
  const n = Math.max(1, Math.floor(steps));
  if (!Number.isFinite(from) || !Number.isFinite(to)) return [];
  if (n === 1) return [from];
  return Array.from({ length: n }, (_, k) => from + ((to - from) * k) / (n - 1));
}

/// How many workers a sweep of `runs` runs uses: one per core (at least one), never more than
/// runs, and at most `limit`.
export function workerCount(runs, cores = globalThis.navigator?.hardwareConcurrency, limit = 16) {
  const available = Number.isInteger(cores) && cores > 0 ? cores : 2;
  return Math.max(1, Math.min(available, runs, limit));
}

/// Runs `requests` (sweep-run requests of the engine) on the scene `scene` (a document's text)
/// in `workers` workers loaded from `worker`, each with the engine at `wasm`. `progress(index,
/// value)` hears of each run as it ends (value NaN for no value). Answers { done, cancel }:
/// `done` settles with the values in request order, or fails with an Error when a worker could
/// not run; `cancel` ends every worker, after which `done` never settles.
export function runSweep({ worker, wasm, table, scene, requests, workers, progress }) {
  const count = Math.max(1, Math.min(workers ?? workerCount(requests.length), requests.length));
  const values = new Array(requests.length).fill(NaN);
  const runners = [];
  const cancel = () => {
    for (const runner of runners) runner.terminate();
  };
  const done = new Promise((resolve, reject) => {
    if (!requests.length) {
      resolve(values);
      return;
    }
    let left = count;
    let failed = false;
    const fail = (error) => {
      if (failed) return;
      failed = true;
      cancel();
      reject(error);
    };
    for (let w = 0; w < count; w++) {
      // Every count-th run from the w-th: neighbouring values, which often cost alike, spread out.
      const share = [];
      for (let i = w; i < requests.length; i += count) share.push({ index: i, request: requests[i] });
      const runner = new Worker(worker);
      runners.push(runner);
      runner.onmessage = ({ data }) => {
        if (data?.error) {
          fail(new Error(data.error));
        } else if (data?.done) {
          runner.terminate();
          if (--left === 0 && !failed) resolve(values);
        } else if (Number.isInteger(data?.index)) {
          values[data.index] = typeof data.value === 'number' ? data.value : NaN;
          progress?.(data.index, values[data.index]);
        }
      };
      runner.onerror = (event) => {
        event.preventDefault();
        fail(new Error(event.message || 'The sweep could not be run.'));
      };
      runner.postMessage({ wasm: new URL(wasm, location.href).href, table, scene, sweep: share });
    }
  });
  return { done, cancel };
}
