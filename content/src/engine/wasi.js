// The few WASI preview-1 calls the engine module imports. The engine is a reactor with no
// files: it needs the clocks, random bytes and a place for stray output; every other call
// answers ENOSYS so that a new import never breaks loading.

const ERRNO_SUCCESS = 0;
const ERRNO_BADF = 8;
const ERRNO_NOSYS = 52;

export class Wasi {
  constructor() {
    this.memory = null;
    this.lines = { 1: '', 2: '' };
    const view = () => new DataView(this.memory.buffer);
    const bytes = () => new Uint8Array(this.memory.buffer);
    const calls = {
      args_sizes_get: (argc, size) => {
        view().setUint32(argc, 0, true);
        view().setUint32(size, 0, true);
        return ERRNO_SUCCESS;
      },
      args_get: () => ERRNO_SUCCESS,
      environ_sizes_get: (count, size) => {
        view().setUint32(count, 0, true);
        view().setUint32(size, 0, true);
        return ERRNO_SUCCESS;
      },
      environ_get: () => ERRNO_SUCCESS,
      clock_res_get: (id, out) => {
        view().setBigUint64(out, 1000n, true);
        return ERRNO_SUCCESS;
      },
      clock_time_get: (id, precision, out) => {
        // Clock 0 is the wall clock (document dates); the others are monotonic.
        const ns = id === 0 ? BigInt(Date.now()) * 1000000n : BigInt(Math.round(performance.now() * 1e6));
        view().setBigUint64(out, ns, true);
        return ERRNO_SUCCESS;
      },
      random_get: (ptr, len) => {
        crypto.getRandomValues(bytes().subarray(ptr, ptr + len));
        return ERRNO_SUCCESS;
      },
      fd_write: (fd, iovs, count, written) => {
        if (fd !== 1 && fd !== 2) return ERRNO_BADF;
        let total = 0;
        const decoder = new TextDecoder();
        for (let i = 0; i < count; i++) {
          const ptr = view().getUint32(iovs + i * 8, true);
          const len = view().getUint32(iovs + i * 8 + 4, true);
          this.lines[fd] += decoder.decode(bytes().subarray(ptr, ptr + len));
          total += len;
        }
        const parts = this.lines[fd].split('\n');
        this.lines[fd] = parts.pop();
        for (const line of parts) (fd === 2 ? console.warn : console.log)('engine: ' + line);
        view().setUint32(written, total, true);
        return ERRNO_SUCCESS;
      },
      fd_close: () => ERRNO_SUCCESS,
      fd_seek: () => ERRNO_BADF,
      fd_read: () => ERRNO_BADF,
      fd_fdstat_get: () => ERRNO_BADF,
      fd_prestat_get: () => ERRNO_BADF,
      fd_prestat_dir_name: () => ERRNO_BADF,
      sched_yield: () => ERRNO_SUCCESS,
      proc_exit: (code) => {
        throw new Error('the engine exited with status ' + code);
      },
    };
    this.imports = new Proxy(calls, {
      get: (target, name) => (name in target ? target[name] : () => ERRNO_NOSYS),
    });
  }
}
