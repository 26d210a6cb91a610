// The laboratory page: loads the engine, opens a scene and wires the canvas, the run loop, the
// graph, the instruments, the cards and the files together. Each of those lives in its own
// module; this one only decides what happens when.

import { Engine } from './engine/bridge.js';
import { Camera } from './canvas/camera.js';
import { SceneRenderer } from './canvas/renderer.js';
import { Trails } from './canvas/trails.js';
import { RunLoop, speeds } from './run/run_loop.js';
import { GraphCard } from './graphs/graph_card.js';
import { Instruments } from './instruments/instruments.js';
import { DetailsCard } from './cards/details.js';
import { SetupIssues } from './cards/setup_issues.js';
import { chooseFile, invoke, openedFiles, saveFile } from './files/shell.js';
import { fillLibrary, findTemplate, templates } from './files/library.js';
import { currentLanguage, engineTable, loadTable, onLanguage, setLanguage, t } from './i18n/translations.js';
import { byId, fill, h } from './ui/dom.js';
import { formatNumber } from './ui/numbers.js';

const lab = { scene: null, description: null, state: null, engine: null, invoke };
globalThis.vortana = lab;

const setStatus = (text) => {
  byId('status').textContent = text;
};

const speedText = (s) => (s >= 1 ? `${s}×` : `1/${Math.round(1 / s)}×`);

// Static captions carry their English text as data-caption and are translated in place.
function translateCaptions() {
  for (const el of document.querySelectorAll('[data-caption]')) el.textContent = t(el.dataset.caption);
  for (const el of document.querySelectorAll('[data-title]')) el.title = t(el.dataset.title);
}

async function start() {
  await loadTable('@@el.json@@');
  document.documentElement.lang = currentLanguage();
  translateCaptions();
  setStatus(t('Loading the laboratory…'));
  const engine = await Engine.load('@@physics.wasm@@');
  lab.engine = engine;
  const sendTable = () => {
    if (engine.has('lab_set_translations')) engine.withText('lab_set_translations', JSON.stringify(engineTable()));
  };
  sendTable();

  const canvas = byId('scene');
  const camera = new Camera(canvas);
  const renderer = new SceneRenderer(canvas, camera);
  const trails = new Trails(engine);
  const issues = new SetupIssues(byId('issues'));
  const quantities = engine.ask('lab_quantities') ?? [];
  const graph = new GraphCard(engine, quantities);
  const details = new DetailsCard(engine);
  byId('cards').append(graph.element, details.element);
  lab.view = camera;
  lab.graphs = [graph];

  let shownIssues = [];
  let arrows = null;
  let liveTime = 0;
  let selected = -1;

  const readState = () => {
    const state = engine.state();
    lab.state = { t: state[0], values: state };
    return state;
  };

  const wantsForces = (d) => d.view?.forces || (d.bodies ?? []).some((b) => (b.vectors ?? []).some((v) => v === 'forces' || v === 'freeBody'));
  const wantsArrows = (d) => wantsForces(d) || d.view?.acceleration || (d.bodies ?? []).some((b) => (b.vectors ?? []).some((v) => v === 'acceleration' || v === 'netForce'));

  const instruments = new Instruments(byId('instruments'), engine, {
    playPause: () => loop.toggle(),
    reset: () => resetRun(),
    step: () => loop.step(),
    error: setStatus,
    changed: (index, status) => {
      // At the start the engine installs the changed document again and answers its
      // description; during a run the change goes straight into the world.
      const description = !(liveTime > 0) && status === 1 ? engine.json() : null;
      if (description?.bodies) install(description, { keepView: true });
      else redraw();
    },
  });

  const clock = byId('clock');
  const review = byId('review');
  const redraw = () => {
    const d = lab.description;
    const state = readState();
    if (loop.reviewTime === null && Number.isFinite(state[0])) liveTime = state[0];
    trails.update();
    arrows = d && wantsArrows(d) ? engine.ask('lab_arrows', wantsForces(d) ? 1 : 0) : null;
    const panel = instruments.update();
    const samples = loop.reviewTime === null || !engine.has('lab_samples_until') ? null : engine.x.lab_samples_until(loop.reviewTime);
    renderer.draw({
      description: d,
      state,
      arrows,
      paths: trails.shown(samples),
      labels: panel?.labels,
      forceObjects: panel?.forces,
      issues: shownIssues,
      selected,
    });
    graph.marker = loop.reviewTime;
    graph.update(state);
    if (details.body >= 0) details.update();
    clock.textContent = Number.isFinite(state[0]) ? `t = ${formatNumber(state[0], { numberFormat: 'Decimal Places', digits: 3 })} s` : '';
    review.max = String(Math.max(liveTime, 0));
    review.step = 'any';
    if (loop.reviewTime === null) review.value = review.max;
    review.disabled = !(liveTime > 0) || !engine.has('lab_review');
  };

  const showRunState = () => {
    const run = byId('run');
    run.dataset.caption = loop.running ? 'Pause' : 'Run';
    run.textContent = t(run.dataset.caption);
    run.classList.toggle('active', loop.running);
    byId('live').hidden = loop.reviewTime === null;
    byId('speed').value = String(loop.speed);
  };

  const loop = new RunLoop(engine, {
    frame: () => redraw(),
    changed: () => showRunState(),
    stopped: () => {
      const condition = lab.description?.world?.stopCondition;
      setStatus(condition ? t('The run stopped: %@', condition) : t('The run reached its end.'));
    },
  });

  const showTitle = (fallback) => {
    const title = lab.scene?.metadata?.title || lab.description?.title || fallback || t('Untitled Scene');
    document.querySelector('.library-name').textContent = title;
    document.title = `${title} · Vortana`;
  };

  // Everything that follows a new document in the laboratory: the view, the cards, the
  // instruments and the first frame.
  function install(description, { keepView = false } = {}) {
    lab.description = description;
    lab.scene = engine.ask('lab_scene_json');
    liveTime = 0;
    if (!keepView) {
      selected = -1;
      renderer.frameScene(description, readState());
      if (Number.isFinite(description.view?.playbackSpeed)) loop.setSpeed(description.view.playbackSpeed);
    }
    trails.setScene(description);
    instruments.setView(description.view);
    shownIssues = issues.update(engine);
    graph.setScene(description);
    details.setScene(description);
    showTitle();
    redraw();
  }

  const emptyDescription = () => ({ bodies: [], joints: [], labels: [], points: [], view: {}, world: {} });

  // The description of the installed document, read by starting it over.
  const describe = () => (engine.x.lab_reset() === 0 ? engine.json() : null) ?? emptyDescription();

  function resetRun() {
    const status = loop.reset();
    const description = status === 0 ? engine.json() : null;
    if (description?.bodies) {
      lab.description = description;
    }
    setStatus('');
    liveTime = 0;
    trails.setScene(lab.description);
    graph.refetch();
    redraw();
  }

  function openText(name, text) {
    loop.pause();
    const [status, answer] = engine.withText('lab_open_scene', text);
    if (status === 2) {
      setStatus(`${name}: ${t(answer)}`);
      return false;
    }
    install(status === 0 ? JSON.parse(answer) : emptyDescription());
    showTitle(name);
    setStatus(status === 0 ? '' : `${name}: ${t(answer)}`);
    return true;
  }

  // The library, when the engine has one.
  const library = byId('library');
  let templateList = templates(engine);
  const showLibrary = () => fillLibrary(library, templateList);
  showLibrary();
  const openTemplate = (index) => {
    loop.pause();
    if (engine.x.lab_open_template(index) !== 0) {
      setStatus(t(engine.text()));
      return false;
    }
    install(describe());
    setStatus('');
    return true;
  };
  library.addEventListener('change', () => {
    if (library.value !== '') openTemplate(Number(library.value));
    library.value = '';
  });

  const wanted = new URLSearchParams(location.search).get('template');
  const entry = wanted ? findTemplate(templateList, wanted) : null;
  if (!(entry && openTemplate(entry.index))) {
    engine.x.lab_new_scene();
    install(engine.json() ?? emptyDescription());
  }

  camera.onchange = () => redraw();
  camera.onclick = (point) => {
    selected = renderer.bodyAt(lab.description, engine.state(), point);
    details.show(selected);
    redraw();
  };
  details.onchange = (body) => {
    selected = body;
    redraw();
  };
  new ResizeObserver(() => redraw()).observe(canvas);

  graph.onexport = async (card) => {
    try {
      const title = lab.scene?.metadata?.title || 'graph';
      // The byte-order mark lets spreadsheet programs read the Greek names as UTF-8.
      await saveFile(`${title}.csv`, '\ufeff' + card.csv(), 'text/csv');
    } catch (e) {
      setStatus(String(e.message));
    }
  };

  byId('run').addEventListener('click', () => {
    setStatus('');
    loop.toggle();
  });
  byId('step').addEventListener('click', () => loop.step());
  byId('reset').addEventListener('click', () => resetRun());
  const speed = byId('speed');
  fill(speed, speeds.map((s) => h('option', { value: String(s) }, speedText(s))));
  speed.value = String(loop.speed);
  speed.addEventListener('change', () => loop.setSpeed(Number(speed.value)));
  review.addEventListener('input', () => loop.review(Number(review.value)));
  byId('live').addEventListener('click', () => {
    loop.endReview();
    redraw();
  });

  byId('new').addEventListener('click', () => {
    loop.pause();
    engine.x.lab_new_scene();
    install(engine.json() ?? emptyDescription());
    setStatus('');
  });
  byId('open').addEventListener('click', async () => {
    try {
      const file = await chooseFile(['psim']);
      if (file) openText(file.name, file.text);
    } catch (e) {
      setStatus(String(e.message));
    }
  });
  byId('save').addEventListener('click', async () => {
    try {
      engine.x.lab_scene_json();
      const text = engine.text();
      if (text === 'null') {
        setStatus(t('The scene cannot be saved: it holds a value that is not finite.'));
        return;
      }
      const title = lab.scene?.metadata?.title || 'scene';
      if (await saveFile(`${title}.psim`, text, 'application/json')) setStatus(t('Saved.'));
    } catch (e) {
      setStatus(String(e.message));
    }
  });
  byId('png').addEventListener('click', () => {
    canvas.toBlob(async (blob) => {
      if (!blob) return;
      try {
        await saveFile(`${lab.scene?.metadata?.title || 'scene'}.png`, new Uint8Array(await blob.arrayBuffer()), 'image/png');
      } catch (e) {
        setStatus(String(e.message));
      }
    }, 'image/png');
  });

  const language = byId('language');
  const showLanguage = () => {
    language.textContent = currentLanguage() === 'el' ? 'English' : 'Ελληνικά';
  };
  showLanguage();
  language.addEventListener('click', () => setLanguage(currentLanguage() === 'el' ? 'en' : 'el'));
  onLanguage(() => {
    // Scenes opened from now on are built in the new language; the open one stays as it is.
    sendTable();
    translateCaptions();
    showLanguage();
    showRunState();
    showLibrary();
    graph.render();
    graph.draw();
    issues.render();
    instruments.shape = '';
    redraw();
  });

  document.addEventListener('keydown', (e) => {
    const target = e.target;
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    if (target instanceof HTMLElement && (target.isContentEditable || ['INPUT', 'SELECT', 'TEXTAREA'].includes(target.tagName))) return;
    if (e.key === ' ' && !(target instanceof HTMLButtonElement)) {
      e.preventDefault();
      loop.toggle();
    } else if (e.key === 'ArrowRight') {
      e.preventDefault();
      loop.step();
    } else if (e.key === 'Home' || e.key === 'r' || e.key === 'R') {
      e.preventDefault();
      resetRun();
    }
  });

  for (const id of ['run', 'step', 'reset', 'open', 'save', 'new', 'png']) byId(id).disabled = false;
  byId('run').disabled = !engine.has('lab_step');
  byId('step').disabled = !engine.has('lab_step');
  showRunState();
  setStatus('');

  // Scene files named on the command line were queued before this page existed.
  const openWaiting = async () => {
    const files = await openedFiles();
    for (const [fileName, text, error] of files) {
      if (error) setStatus(`${fileName}: ${error}`);
      else openText(fileName, text);
    }
    lab.openedFiles = (lab.openedFiles || []).concat(files.map((f) => f[0]));
  };
  window.__vortanaOpenWaiting = () => {
    openWaiting().catch((e) => setStatus(String(e.message)));
  };
  await openWaiting().catch((e) => setStatus(String(e.message)));
  lab.ready = true;
}

start().catch((error) => {
  setStatus(t('The laboratory did not start: %@', error.message));
  globalThis.vortana = Object.assign(globalThis.vortana || {}, { error: String(error) });
  console.error(error);
});
