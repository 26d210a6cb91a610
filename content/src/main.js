// The laboratory page: loads the engine, makes the application and its views, and opens the
// first scene. What each view shows lives in its own module under views/; the application
// (app/app.js) holds the open scene and its run and tells the views what changed.
//
// The page's test handle, window.__vortanaApp (also globalThis.vortana), is the application
// object. Its stable, read-only members for tests and the shell's self-test:
//   engine.state()          the shown frame: .t, .body(i).x / .y / .angle / .vx / .vy / .omega,
//                           .joint(k).ax / .ay / .bx / .by, .values (the raw array)
//   time                    the run time of the frame last drawn, s
//   description, scene      the open scene's description and its document
//   state                   the frame last drawn (as engine.state())
//   ready, whenReady        true, and a promise that resolves, once the first scene is shown
//   frames, lastFrameAt     frames drawn so far, and performance.now() of the last one
//   afterRun                while running, a promise of the first frame drawn after Run in
//                           which the run time has moved on: { t }; null while paused (read it
//                           right after clicking Run)
//   framesSinceRun          frames drawn since Run
//   editor                  the editor: .tool (the chosen tool's id), .selected (the body)
//   circuit                 the circuit's view: .tool (the circuit tool chosen, or null),
//                           .selected (the picked part, or -1), .frame (the circuit's frame)
//   fields                  the fields' view: .tool (the field tool chosen, or null), .selected
//                           (the picked region, or -1), .probe ({ x, y, reading } or null),
//                           .lines (the field lines drawn: { points, ends })
//   optics                  the optics bench's view: .tool, .selected (the picked piece, or -1),
//                           .surface (the edge of it whose angles show, or -1), .light (the
//                           light drawn last: { segments, hits, lit })
//   gas                     the gases' view: .selected (the picked container, or -1), .boxes
//                           (the containers drawn), .frames (their frames), .card
//   waves                   the waves' view: .objects, .frames (each wave object's frame),
//                           .selected, .drawn ({ strings, tanks, doppler, photocells,
//                           electrons } drawn last frame), .sound (.on, .clicksPlayed, .tone),
//                           .soundButton, .card (.readings.readings: the picked object's
//                           readings panel as the engine answered it)
//   liquids                 the liquids' view: .entries (the description's liquids), .liquid
//                           (the shown frame's particles: .count, .xy, .kinds, .flags),
//                           .selected, .tool, .probeReading ({ depth, density, pressure } at
//                           the probe, or null), .drawn ({ cells, taps, streams } last frame)
//   error                   the start-up error's text, when the page could not start
//   sweep                   the sweep card: .run() runs the form's sweep, .results ([value,
//                           measured] pairs), .workers (the workers the last sweep used)

import { Engine } from './engine/engine.js';
import { App } from './app/app.js';
import { CanvasView } from './views/canvas_view.js';
import { ChecksView } from './views/checks_view.js';
import { DetailsView } from './views/details_view.js';
import { CircuitView } from './views/circuit_view.js';
import { FieldView } from './views/field_view.js';
import { OpticsView } from './views/optics_view.js';
import { GasView } from './views/gas_view.js';
import { WaveView } from './views/wave_view.js';
import { LiquidView } from './views/liquid_view.js';
import { EditorView } from './views/editor_view.js';
import { NoticeView } from './views/notice_view.js';
import { ViewTogglesView } from './views/view_toggles_view.js';
import { GraphsView } from './views/graphs_view.js';
import { InstrumentsView } from './views/instruments_view.js';
import { LibraryView } from './views/library_view.js';
import { TeachingView } from './views/teaching_view.js';
import { SweepView } from './views/sweep_view.js';
import { ToolbarView, translateCaptions } from './views/toolbar_view.js';
import { AssistantView } from './views/assistant_view.js';
import { AssistantService } from './mcp/assistant_service.js';
import { findTemplate } from './files/library.js';
import { inShell, invoke, openedFiles } from './files/shell.js';
import { unwrapDocument } from './files/document.js';
import { currentLanguage, engineTable, loadTable, onLanguage, t } from './i18n/translations.js';
import { byId } from './ui/dom.js';
import { Accessibility } from './ui/accessibility.js';

const setStatus = (text) => {
  byId('status').textContent = text;
};

globalThis.vortana = { invoke };

async function start() {
  await loadTable('@@el.json@@');
  document.documentElement.lang = currentLanguage();
  translateCaptions();
  setStatus(t('Loading the laboratory…'));
  const engine = await Engine.load('@@physics.wasm@@');
  engine.setTranslations(engineTable());

  const app = new App(engine, { status: setStatus });
  app.invoke = invoke;
  globalThis.vortana = app;
  window.__vortanaApp = app;

  const canvas = byId('scene');
  const access = new Accessibility({
    canvas,
    review: byId('review'),
    language: byId('language'),
    help: document.querySelector('a[data-caption="Help"]'),
  });
  // New, Open and the library ask before they drop a scene's unsaved changes, through the
  // shell's confirm (which answers a promise) or a browser's (a boolean).
  const mayDiscard = async () =>
    !app.hasChanges || Boolean(await confirm(t('This scene has changes that are not saved. Discard them?')));

  // The views, in the order they are told of a change: the instruments read the panel the
  // canvas then labels; the cards column shows the views' cards in this order.
  app.add(new InstrumentsView(app, { layer: byId('instruments') }));
  const shownCanvas = app.add(
    new CanvasView(app, {
      canvas,
      issues: byId('issues'),
      picked: (body) => details.show(body),
      pickedAt: (point, camera) => details.pickAt(point, camera),
    }),
  );
  const teaching = app.add(new TeachingView(app));
  const graphs = app.add(new GraphsView(app));
  const details = app.add(new DetailsView(app, { picked: (body) => shownCanvas.select(body) }));
  const checks = app.add(new ChecksView(app, { worker: '@@check_worker.js@@', wasm: '@@physics.wasm@@' }));
  const sweep = app.add(new SweepView(app, { worker: '@@check_worker.js@@', wasm: '@@physics.wasm@@' }));
  const library = app.add(new LibraryView(app, { button: byId('library'), mayDiscard }));
  app.add(new ToolbarView(app, { access, mayDiscard }));
  // The editor draws its gesture over the canvas, so it comes after the canvas in the list.
  const editor = app.add(
    new EditorView(app, {
      palette: byId('palette'),
      canvasView: shownCanvas,
      select: (body) => {
        shownCanvas.select(body);
        details.show(body);
      },
    }),
  );
  // The circuit draws over the scene and the editor's gesture, and takes the presses on its
  // parts before the editor does.
  const circuit = app.add(
    new CircuitView(app, {
      palette: byId('palette'),
      canvasView: shownCanvas,
      editor,
      selectBody: (body) => {
        shownCanvas.select(body);
        details.show(body);
      },
    }),
  );
  // The fields draw their regions under the bodies and their marks and probe over them; they
  // take the presses on the probe and on a picked region before the circuit and the editor do.
  const fields = app.add(
    new FieldView(app, {
      palette: byId('palette'),
      canvasView: shownCanvas,
      editor,
      selectBody: (body) => {
        shownCanvas.select(body);
        details.show(body);
      },
    }),
  );
  // The optics bench draws over the fields and takes the presses on its pieces first.
  const optics = app.add(
    new OpticsView(app, {
      palette: byId('palette'),
      canvasView: shownCanvas,
      editor,
      selectBody: (body) => {
        shownCanvas.select(body);
        details.show(body);
      },
    }),
  );
  // The gases draw over the scene as the circuit does and take the presses on their boxes and
  // lids before the editor.
  const gas = app.add(
    new GasView(app, {
      palette: byId('palette'),
      canvasView: shownCanvas,
      editor,
      circuit,
      selectBody: (body) => {
        shownCanvas.select(body);
        details.show(body);
      },
    }),
  );
  // The waves draw over the circuit, take the presses on their objects and handles first, and
  // put the sound switch at the head of the toolbar's last group.
  const waves = app.add(
    new WaveView(app, {
      palette: byId('palette'),
      toolbar: byId('png').parentElement,
      canvasView: shownCanvas,
      editor,
      selectBody: (body) => {
        shownCanvas.select(body);
        details.show(body);
      },
    }),
  );
  // The liquids draw their surface under the bodies (over the fields' regions) and their taps
  // over the waves, take the presses on the taps and on a block at the start, and add their
  // pressure to the fields' probe.
  const liquids = app.add(
    new LiquidView(app, {
      palette: byId('palette'),
      canvasView: shownCanvas,
      editor,
      fields,
      selectBody: (body) => {
        shownCanvas.select(body);
        details.show(body);
      },
    }),
  );
  app.add(new ViewTogglesView(app, { holder: byId('view-toggles') }));
  app.add(new NoticeView(app, { mayDiscard, library: byId('library') }));
  const assistant = app.add(new AssistantView(app));
  for (const view of app.views) byId('cards').append(...(view.elements ?? []));

  // Members the page's tests read by name.
  app.view = shownCanvas.camera;
  app.editor = editor;
  app.circuit = circuit;
  app.fields = fields;
  app.optics = optics;
  app.gas = gas;
  app.waves = waves;
  app.liquids = liquids;
  app.renderer = shownCanvas.renderer;
  app.shelf = teaching.shelf;
  app.runChecks = (scene) => checks.run(scene);
  app.sweep = sweep.card;
  Object.defineProperty(app, 'graphs', { get: () => graphs.cards, enumerable: true });

  onLanguage(() => app.languageChanged(engineTable()));
  listenForKeys(app, canvas, shownCanvas.camera);

  // ?template=NAME opens a built-in experiment by its English or shown name; a name the
  // library lacks, or an experiment that cannot open here, says so over a new scene.
  const wanted = new URLSearchParams(location.search).get('template');
  const entry = wanted ? findTemplate(library.templates, wanted) : null;
  let startMessage = '';
  if (wanted && !entry) startMessage = t('There is no experiment called “%@” in the library.', wanted);
  const refusal = entry ? app.openEntry('template', entry.index) : null;
  if (refusal) startMessage = refusal;
  if (!entry || refusal) app.newScene();
  setStatus(startMessage);

  // Scene files named on the command line were queued before this page existed.
  const openWaiting = async () => {
    const files = await openedFiles();
    for (const [fileName, text, error] of files) {
      if (error) setStatus(`${fileName}: ${error}`);
      else app.openText(fileName, text, unwrapDocument(text));
    }
    app.openedFiles = (app.openedFiles || []).concat(files.map((f) => f[0]));
  };
  window.__vortanaOpenWaiting = () => app.attempt(openWaiting);
  await app.attempt(openWaiting);
  // An assistant's messages through the shell's endpoint, from the moment the page is ready
  // (until then the shell answers that it is not); the card shows the endpoint's state.
  app.assistant = assistant;
  new AssistantService(app).listen(window);
  if (inShell()) assistant.refresh();
  app.ready = true;
  app.markReady();
}

// The page's keys: Space runs and pauses, → steps, Home and R go back to the start, and the
// focused canvas pans and zooms. Keys typed into a field or a dialog are theirs.
function listenForKeys(app, canvas, camera) {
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
      app.loop.toggle();
    } else if (e.key === 'ArrowRight') {
      e.preventDefault();
      app.loop.step();
    } else if (e.key === 'Home' || e.key === 'r' || e.key === 'R') {
      e.preventDefault();
      app.restart();
    }
  });
}

start().catch((error) => {
  setStatus(t('The laboratory did not start: %@', error.message));
  globalThis.vortana = Object.assign(globalThis.vortana || {}, { error: String(error) });
  window.__vortanaApp = globalThis.vortana;
  console.error(error);
});
