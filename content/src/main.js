// The laboratory page: loads the engine, opens a scene and wires the canvas, the run loop, the
// graph, the instruments, the cards and the files together. Each of those lives in its own
// module; this one only decides what happens when.

import { Engine } from './engine/bridge.js';
import { Camera } from './canvas/camera.js';
import { SceneRenderer } from './canvas/renderer.js';
import { Trails } from './canvas/trails.js';
import { bodyEnergies, sceneEnergy } from './canvas/energy.js';
import { RunLoop, speeds } from './run/run_loop.js';
import { GraphBoard } from './graphs/graph_board.js';
import { Instruments } from './instruments/instruments.js';
import { DetailsCard } from './cards/details.js';
import { SetupIssues } from './cards/setup_issues.js';
import { CardShelf } from './cards/shelf.js';
import { unwrapDocument, wrapDocument } from './files/document.js';
import { translateMessage } from './i18n/messages.js';
import { chooseFile, invoke, openedFiles, saveFile } from './files/shell.js';
import { LibraryBrowser, findTemplate, templates, worksheets } from './files/library.js';
import { LessonCard } from './cards/lesson.js';
import { ChecksCard, runChecks } from './cards/checks.js';
import { StatementCards } from './cards/statement.js';
import { ExerciseCard } from './cards/exercise.js';
import { currentLanguage, engineTable, loadTable, onLanguage, setLanguage, t } from './i18n/translations.js';
import { byId, fill, h } from './ui/dom.js';
import { formatNumber } from './ui/numbers.js';
import { Accessibility, holdFocus } from './ui/accessibility.js';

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
  const access = new Accessibility({
    canvas,
    review: byId('review'),
    language: byId('language'),
    help: document.querySelector('a[data-caption="Help"]'),
  });
  const camera = new Camera(canvas);
  const renderer = new SceneRenderer(canvas, camera);
  const trails = new Trails(engine);
  const issues = new SetupIssues(byId('issues'));
  const quantities = engine.ask('lab_quantities') ?? [];
  const graphs = new GraphBoard(engine, quantities);
  const details = new DetailsCard(engine);
  byId('cards').append(graphs.element, details.element);
  const lesson = new LessonCard(engine);
  const sceneText = () => (engine.x.lab_scene_json(), engine.text());
  // The scene as last opened or saved: New, Open and the library ask before they drop changes
  // made since. The shell's confirm answers a promise, a browser's a boolean.
  let savedScene = null;
  const mayDiscard = async () =>
    savedScene === null ||
    sceneText() === savedScene ||
    Boolean(await confirm(t('This scene has changes that are not saved. Discard them?')));
  const checkJob = { worker: '@@check_worker.js@@', wasm: '@@physics.wasm@@', table: engineTable, sceneText };
  const checks = new ChecksCard(checkJob);
  byId('cards').prepend(lesson.element);
  byId('cards').append(checks.element);
  // The statement, its solution and the exercise come first: a class reads the problem before anything else.
  const statement = new StatementCards();
  const exercise = new ExerciseCard(engine);
  byId('cards').prepend(...statement.elements, exercise.element);
  // The checks' hidden run of any document, for callers other than the card.
  lab.runChecks = (scene = sceneText()) => runChecks({ ...checkJob, table: engineTable(), scene }).done;
  lab.view = camera;
  lab.renderer = renderer;
  // The graph cards now shown; teaching cards join the shelf so that files remember them.
  Object.defineProperty(lab, 'graphs', { get: () => graphs.cards, enumerable: true });
  const shelf = new CardShelf();
  lab.shelf = shelf;
  shelf.add('solution', statement.solutionShelf);
  shelf.add('lesson', lesson.shelf);

  let shownIssues = [];
  let arrows = null;
  let liveTime = 0;
  let selected = -1;

  const readState = () => {
    const state = engine.state();
    lab.state = { t: state[0], values: state };
    return state;
  };

  const wantsForces = (d) =>
    d.view?.forces || (d.bodies ?? []).some((b) => (b.vectors ?? []).some((v) => v === 'forces' || v === 'freeBody'));
  const wantsArrows = (d) =>
    wantsForces(d) ||
    d.view?.acceleration ||
    (d.bodies ?? []).some((b) => (b.vectors ?? []).some((v) => v === 'acceleration' || v === 'netForce'));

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
    const samples =
      loop.reviewTime === null || !engine.has('lab_samples_until') ? null : engine.x.lab_samples_until(loop.reviewTime);
    const view = d?.view ?? {};
    renderer.draw({
      energy: view.energyBars ? sceneEnergy(engine) : null,
      bodyEnergies: view.energyLabels ? bodyEnergies(engine) : null,
      description: d,
      scene: lab.scene,
      state,
      arrows,
      paths: trails.shown(samples),
      labels: panel?.labels,
      forceObjects: panel?.forces,
      issues: shownIssues,
      selected,
    });
    graphs.marker = loop.reviewTime;
    graphs.update(state);
    if (details.body >= 0) details.update();
    clock.textContent = Number.isFinite(state[0])
      ? `t = ${formatNumber(state[0], { numberFormat: 'Decimal Places', digits: 3 })} s`
      : '';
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
    access.runState(loop.running, lab.state?.t);
  };

  const loop = new RunLoop(engine, {
    frame: () => redraw(),
    changed: () => showRunState(),
    stopped: () => {
      lesson.runEnded();
      exercise.runStopped();
      const condition = lab.description?.world?.stopCondition;
      setStatus(condition ? t('The run stopped: %@', condition) : t('The run reached its end.'));
    },
  });

  const showTitle = (fallback) => {
    let title = lab.scene?.metadata?.title || lab.description?.title || fallback || 'Untitled Scene';
    // The engine's own titles of a fresh scene are shown in the page's language; a title the
    // user gave stays as written.
    if (title === 'New Scene' || title === 'Untitled Scene') title = t(title);
    document.querySelector('.library-name').textContent = title;
    document.title = `${title} · Vortana`;
    access.sceneTitle(title);
  };

  // Everything that follows a new document in the laboratory: the view, the cards, the
  // instruments and the first frame. `kept`: the page's members of the file opened (graphs,
  // teaching cards, details), or null for a document that comes without them.
  function install(description, { keepView = false, kept = null } = {}) {
    lab.description = description;
    lab.scene = engine.ask('lab_scene_json');
    if (!keepView) savedScene = sceneText();
    liveTime = 0;
    if (!keepView) {
      selected = -1;
      renderer.frameScene(description, readState());
      if (Number.isFinite(description.view?.playbackSpeed)) loop.setSpeed(description.view.playbackSpeed);
    }
    trails.setScene(description);
    instruments.setView(description.view);
    shownIssues = issues.update(engine);
    graphs.setScene(description, keepView ? undefined : (kept?.graphs ?? null));
    details.setScene(description);
    lesson.setScene(lab.scene, !keepView);
    checks.setScene(lab.scene);
    statement.setScene(description, { keep: keepView });
    exercise.setScene(description, { keep: keepView });
    if (!keepView) {
      shelf.restore(kept?.cards ?? null);
      details.restore(kept?.detailPanels ?? []);
    }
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
    graphs.refetch();
    exercise.reset();
    redraw();
    access.reset();
  }

  function openText(name, text) {
    loop.pause();
    const [status, answer] = engine.withText('lab_open_scene', text);
    if (status === 2) {
      setStatus(`${name}: ${translateMessage(answer)}`);
      return false;
    }
    install(status === 0 ? JSON.parse(answer) : emptyDescription(), {
      kept: status === 0 ? unwrapDocument(text) : null,
    });
    showTitle(name);
    setStatus(status === 0 ? '' : `${name}: ${translateMessage(answer)}`);
    return true;
  }

  // The library, when the engine has one. Opening an entry answers the engine's refusal,
  // translated, or null; a refused entry leaves the open scene as it was.
  const templateList = templates(engine);
  const openEntry = (kind, index) => {
    loop.pause();
    const status = kind === 'worksheet' ? engine.x.lab_open_worksheet(index) : engine.x.lab_open_template(index);
    if (status !== 0) {
      const message = translateMessage(engine.text());
      setStatus(message);
      return message;
    }
    install(describe());
    setStatus('');
    return null;
  };
  const browser = new LibraryBrowser({
    open: async (kind, index) => ((await mayDiscard()) ? openEntry(kind, index) : false),
  });
  document.body.append(browser.element);
  browser.setLists(templateList, worksheets(engine));
  const library = byId('library');
  holdFocus(browser.element, library);
  library.hidden = browser.isEmpty;
  library.addEventListener('click', () => browser.show());
  const showLibrary = () => browser.render();

  // ?template=NAME opens a built-in experiment by its English or shown name; a name the
  // library lacks, or an experiment that cannot open here, says so over a new scene.
  const wanted = new URLSearchParams(location.search).get('template');
  const entry = wanted ? findTemplate(templateList, wanted) : null;
  let startMessage = '';
  if (wanted && !entry) startMessage = t('There is no experiment called “%@” in the library.', wanted);
  const refusal = entry ? openEntry('template', entry.index) : null;
  if (refusal) startMessage = refusal;
  if (!entry || refusal) {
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

  graphs.onexport = async (card) => {
    try {
      const title = lab.scene?.metadata?.title || 'graph';
      // The byte-order mark lets spreadsheet programs read the Greek names as UTF-8.
      await saveFile(`${title}.csv`, '\ufeff' + card.csv(), 'text/csv');
    } catch (e) {
      setStatus(String(e.message));
    }
  };
  graphs.onpng = async (card) => {
    try {
      const bytes = await card.png();
      if (bytes) await saveFile(`${lab.scene?.metadata?.title || 'graph'} ${card.number}.png`, bytes, 'image/png');
    } catch (e) {
      setStatus(String(e.message));
    }
  };

  // The file Save writes: the engine's scene and what the page shows around it; null when the
  // scene holds a value that cannot be written.
  lab.documentText = () => {
    engine.x.lab_scene_json();
    const scene = engine.text();
    if (scene === 'null') return null;
    return wrapDocument(scene, { graphs: graphs.layout(), cards: shelf.saved(), detailPanels: details.openPanels() });
  };

  byId('run').addEventListener('click', () => {
    setStatus('');
    loop.toggle();
  });
  byId('step').addEventListener('click', () => loop.step());
  byId('reset').addEventListener('click', () => resetRun());
  const speed = byId('speed');
  fill(
    speed,
    speeds.map((s) => h('option', { value: String(s) }, speedText(s))),
  );
  speed.value = String(loop.speed);
  speed.addEventListener('change', () => loop.setSpeed(Number(speed.value)));
  review.addEventListener('input', () => loop.review(Number(review.value)));
  byId('live').addEventListener('click', () => {
    loop.endReview();
    redraw();
  });

  byId('new').addEventListener('click', async () => {
    if (!(await mayDiscard())) return;
    loop.pause();
    engine.x.lab_new_scene();
    install(engine.json() ?? emptyDescription());
    setStatus('');
  });
  byId('open').addEventListener('click', async () => {
    try {
      if (!(await mayDiscard())) return;
      const file = await chooseFile(['psim']);
      if (file) openText(file.name, file.text);
    } catch (e) {
      setStatus(String(e.message));
    }
  });
  byId('save').addEventListener('click', async () => {
    try {
      const text = lab.documentText();
      if (text === null) {
        setStatus(t('The scene cannot be saved: it holds a value that is not finite.'));
        return;
      }
      const title = lab.scene?.metadata?.title || 'scene';
      if (await saveFile(`${title}.psim`, text, 'application/json')) {
        savedScene = sceneText();
        setStatus(t('Saved.'));
      }
    } catch (e) {
      setStatus(String(e.message));
    }
  });
  byId('png').addEventListener('click', () => {
    canvas.toBlob(async (blob) => {
      if (!blob) return;
      try {
        await saveFile(
          `${lab.scene?.metadata?.title || 'scene'}.png`,
          new Uint8Array(await blob.arrayBuffer()),
          'image/png',
        );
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
    showTitle();
    showRunState();
    showLibrary();
    lesson.render();
    checks.render();
    statement.render();
    exercise.render();
    graphs.render();
    graphs.draw();
    issues.render();
    details.update();
    instruments.shape = '';
    redraw();
  });

  document.addEventListener('keydown', (e) => {
    const target = e.target;
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    if (
      target instanceof HTMLElement &&
      (target.isContentEditable || ['INPUT', 'SELECT', 'TEXTAREA'].includes(target.tagName))
    )
      return;
    if (target instanceof Element && target.closest('dialog')) return; // the library's own keys
    if (target === canvas && camera.keyMove(e.key, e.shiftKey)) {
      e.preventDefault();
      return;
    }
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
  setStatus(startMessage);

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
