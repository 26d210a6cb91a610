// The laboratory page: loads the engine module, opens a scene and runs it.
import { Wasi } from './wasi.js';
import { SceneView } from './renderer.js';

const $ = (id) => document.getElementById(id);
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Commands to the desktop shell travel as POST requests to its bridge scheme: JSON arguments,
// or raw bytes with percent-encoded headers; a failure answers with its message as text.
export async function invoke(name, args = {}, bytes = null, headers = {}) {
  const init = { method: 'POST' };
  if (bytes) {
    // The shell cannot read a Blob body (WebKitGTK crashes on it): send the bytes themselves.
    init.body = bytes instanceof Blob ? await bytes.arrayBuffer() : bytes;
    init.headers = { 'Content-Type': 'application/octet-stream' };
    for (const [key, value] of Object.entries(headers)) {
      if (value !== undefined && value !== null) init.headers[key] = encodeURIComponent(value);
    }
  } else {
    init.body = JSON.stringify(args);
    init.headers = { 'Content-Type': 'application/json' };
  }
  const response = await fetch('ipc://localhost/' + name, init);
  const text = await response.text();
  if (!response.ok) throw new Error(text);
  return JSON.parse(text);
}

class Engine {
  constructor(exports) {
    this.x = exports;
  }

  has(name) {
    return typeof this.x[name] === 'function';
  }

  result() {
    const ptr = this.x.lab_result_ptr();
    const len = this.x.lab_result_len();
    return decoder.decode(new Uint8Array(this.x.memory.buffer, ptr, len));
  }

  // Calls an export that takes one JSON text; returns [status, answer text].
  withText(name, text) {
    const data = encoder.encode(text);
    const ptr = this.x.lab_alloc(data.length);
    new Uint8Array(this.x.memory.buffer, ptr, data.length).set(data);
    const status = this.x[name](ptr, data.length);
    this.x.lab_free(ptr);
    return [status, this.result()];
  }

  state() {
    if (!this.has('lab_state')) return null;
    const ptr = this.x.lab_state();
    const head = new Float64Array(this.x.memory.buffer, ptr, 6);
    const length = 6 + 6 * head[4] + 4 * head[5];
    return Array.from(new Float64Array(this.x.memory.buffer, ptr, Number.isFinite(length) ? length : 6));
  }
}

async function loadEngine() {
  const wasi = new Wasi();
  const { instance } = await WebAssembly.instantiateStreaming(fetch('@@physics.wasm@@'), {
    wasi_snapshot_preview1: wasi.imports,
  });
  wasi.memory = instance.exports.memory;
  instance.exports._initialize();
  return new Engine(instance.exports);
}

const sceneTitle = (doc, fallback) => doc?.metadata?.title || doc?.title || fallback;

function setStatus(text) {
  $('status').textContent = text;
}

function openScene(engine, template) {
  if (template && engine.has('lab_templates') && engine.has('lab_open_template')) {
    engine.x.lab_templates();
    const list = JSON.parse(engine.result());
    const entry = list.find((t) => t.name === template);
    if (entry && engine.x.lab_open_template(entry.index) === 0) {
      return entry.name;
    }
  }
  engine.x.lab_new_scene();
  engine.x.lab_scene_json();
  return sceneTitle(JSON.parse(engine.result()), 'Untitled Scene');
}

// The description of the installed scene (what install answered), read again after a reset.
function describe(engine) {
  if (engine.x.lab_reset() !== 0) return null;
  try {
    return JSON.parse(engine.result());
  } catch {
    return null;
  }
}

const inShell = () => location.protocol === 'vortana:';

// Asks the user for a .psim file: the shell's dialog in the window, a file input in a browser.
async function chooseSceneFile() {
  if (inShell()) {
    const chosen = await invoke('open_file', { extensions: ['psim'] });
    return chosen ? { name: chosen[0], text: chosen[1] } : null;
  }
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = '.psim,application/json';
    input.addEventListener('change', async () => {
      const file = input.files?.[0];
      resolve(file ? { name: file.name, text: await file.text() } : null);
    });
    input.click();
  });
}

async function saveSceneFile(name, text) {
  const bytes = encoder.encode(text);
  if (inShell()) {
    return invoke('save_file', {}, bytes, { 'x-file-name': name + '.psim' });
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
  link.download = name + '.psim';
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  return true;
}

function drawGraph(canvas, points) {
  const context = canvas.getContext('2d');
  context.clearRect(0, 0, canvas.width, canvas.height);
  if (points.length < 2) return;
  const xs = points.map((p) => p[0]);
  const ys = points.map((p) => p[1]);
  const [x0, x1] = [Math.min(...xs), Math.max(...xs)];
  const [y0, y1] = [Math.min(...ys), Math.max(...ys)];
  const sx = (x) => 8 + ((x - x0) / (x1 - x0 || 1)) * (canvas.width - 16);
  const sy = (y) => canvas.height - 8 - ((y - y0) / (y1 - y0 || 1)) * (canvas.height - 16);
  context.strokeStyle = '#1565c0';
  context.lineWidth = 2;
  context.beginPath();
  points.forEach(([x, y], i) => (i ? context.lineTo(sx(x), sy(y)) : context.moveTo(sx(x), sy(y))));
  context.stroke();
}

async function start() {
  // `state` comes only from the engine's state array: without one there is no time to show.
  const lab = { scene: null, state: null, engine: null, invoke };
  globalThis.vortana = lab;
  const engine = await loadEngine();
  lab.engine = engine;

  if (engine.has('lab_set_translations')) {
    const table = await (await fetch('@@el.json@@')).text();
    engine.withText('lab_set_translations', table);
  }

  const template = new URLSearchParams(location.search).get('template');
  const name = openScene(engine, template);
  document.querySelector('.library-name').textContent = name;
  engine.x.lab_scene_json();
  lab.scene = JSON.parse(engine.result());

  const points = [];
  const canvas = document.querySelector('.graph-card canvas');
  const view = new SceneView($('scene'));
  let description = describe(engine);
  const clock = $('clock');
  const readState = () => {
    const state = engine.state();
    if (state) view.draw(state);
    if (clock) clock.textContent = state && Number.isFinite(state[0]) ? `t = ${state[0].toFixed(3)} s` : '';
    if (state && Number.isFinite(state[0])) {
      lab.state = { t: state[0], values: state };
      // The first body's height when there is one, else the scene's energy: either way the
      // line grows along the time axis while the run goes on.
      const y = [state[4] > 0 ? state[7] : NaN, state[3], 0].find(Number.isFinite);
      points.push([state[0], y]);
    }
  };
  const showScene = () => {
    engine.x.lab_scene_json();
    lab.scene = JSON.parse(engine.result());
    description = describe(engine);
    view.setScene(description ?? { bodies: [], joints: [] }, engine.state());
    points.length = 0;
    readState();
    drawGraph(canvas, points);
  };
  view.onchange = () => {
    const state = engine.state();
    if (state) view.draw(state);
  };
  window.addEventListener('resize', view.onchange);
  showScene();

  let running = false;
  const frame = () => {
    if (!running) return;
    const stopped = engine.x.lab_step(1) === 1;
    readState();
    drawGraph(canvas, points);
    if (stopped) {
      running = false;
      $('run').textContent = 'Εκτέλεση';
      return;
    }
    requestAnimationFrame(frame);
  };

  const run = $('run');
  if (engine.has('lab_step')) {
    run.addEventListener('click', () => {
      running = !running;
      run.textContent = running ? 'Παύση' : 'Εκτέλεση';
      if (running) requestAnimationFrame(frame);
    });
  } else {
    run.addEventListener('click', () => setStatus('Η προσομοίωση δεν είναι ακόμη διαθέσιμη.'));
  }
  $('reset').addEventListener('click', () => {
    running = false;
    run.textContent = 'Εκτέλεση';
    engine.x.lab_reset();
    points.length = 0;
    readState();
    drawGraph(canvas, points);
  });
  const step = $('step');
  if (step && engine.has('lab_step')) {
    step.addEventListener('click', () => {
      running = false;
      run.textContent = 'Εκτέλεση';
      engine.x.lab_step(1);
      readState();
      drawGraph(canvas, points);
    });
    step.disabled = false;
  }
  $('open')?.addEventListener('click', async () => {
    try {
      const file = await chooseSceneFile();
      if (!file) return;
      const [status, answer] = engine.withText('lab_open_scene', file.text);
      if (status === 2) {
        setStatus(file.name + ': ' + answer);
        return;
      }
      running = false;
      run.textContent = 'Εκτέλεση';
      showScene();
      document.querySelector('.library-name').textContent = sceneTitle(lab.scene, file.name);
      setStatus(status === 0 ? '' : file.name + ': ' + answer);
    } catch (e) {
      setStatus(String(e.message));
    }
  });
  $('save')?.addEventListener('click', async () => {
    try {
      engine.x.lab_scene_json();
      const text = engine.result();
      if (text === 'null') {
        setStatus('Η σκηνή δεν μπορεί να αποθηκευτεί: περιέχει μη πεπερασμένη τιμή.');
        return;
      }
      const saved = await saveSceneFile(sceneTitle(lab.scene, 'scene'), text);
      if (saved) setStatus('Αποθηκεύτηκε.');
    } catch (e) {
      setStatus(String(e.message));
    }
  });
  for (const id of ['open', 'save']) if ($(id)) $(id).disabled = false;
  run.disabled = false;
  $('reset').disabled = false;
  setStatus('');

  // Scene files named on the command line were queued before this page existed.
  const openWaiting = async () => {
    const files = await invoke('opened_files');
    for (const [fileName, text, error] of files) {
      if (error) {
        setStatus(fileName + ': ' + error);
        continue;
      }
      const [status, answer] = engine.withText('lab_open_scene', text);
      if (status === 2) {
        setStatus(fileName + ': ' + answer);
        continue;
      }
      showScene();
      document.querySelector('.library-name').textContent = sceneTitle(lab.scene, fileName);
      if (status !== 0) setStatus(fileName + ': ' + answer);
    }
    lab.openedFiles = (lab.openedFiles || []).concat(files.map((f) => f[0]));
  };
  window.__vortanaOpenWaiting = () => { openWaiting().catch((e) => setStatus(String(e.message))); };
  await openWaiting().catch((e) => setStatus(String(e.message)));
}

start().catch((error) => {
  setStatus('Το εργαστήριο δεν ξεκίνησε: ' + error.message);
  globalThis.vortana = Object.assign(globalThis.vortana || {}, { error: String(error) });
});
