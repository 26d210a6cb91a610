// The laboratory application: the open scene, its run, and the views that show them. The engine
// holds the one open lab; this object keeps what the page knows about it (the description, the
// document, the time reached) and tells every view when something changed.
//
// A view is any object with these members, all optional:
//   elements           cards for the cards column, in their order (views that show cards)
//   setScene(scene, how)  a new document is installed; scene = { description, document },
//                      how = { fresh, kept }: `fresh` is false when the same scene was
//                      installed again after a change (a control moved at the start), `kept` the
//                      page's members of the file opened (or null)
//   update(frame)      a frame is shown; frame = { state, reviewTime, liveTime, samples }, where
//                      views earlier in the list may leave what they read for later ones
//   render()           the page's language changed: write every text again
//   restarted()        the run went back to its start
//   stopped()          the run reached its stop
//   runChanged(loop)   the run started, paused, changed speed or review
//   titled(name)       a file named `name` was opened (a title for a scene without one)
//   saved()            the page's members to write into a saved file: an object merged into them
//   edited(description)  the user changed the scene (an edit, an undo or a redo), after setScene
//   viewChanged(description)  a view setting changed in place; the run goes on
// Views are told in the order they were added.

import { Status, failure } from '../engine/engine.js';
import { RunLoop } from '../run/run_loop.js';
import { translateMessage } from '../i18n/messages.js';
import { t } from '../i18n/translations.js';
import { wrapDocument } from '../files/document.js';
import { EditHistory } from '../edit/history.js';

/// What a lab shows with no scene: nothing, and no time.
const emptyDescription = () => ({ bodies: [], joints: [], labels: [], points: [], view: {}, world: {} });

export class App {
  /// `engine`: the loaded Engine; `status(text)` shows a line to the user.
  constructor(engine, { status }) {
    this.engine = engine;
    this.status = status;
    this.views = [];
    this.description = emptyDescription();
    this.scene = null;
    this.state = engine.state();
    // The run time reached, which a review does not move back.
    this.liveTime = 0;
    // The scene as last opened or saved, to tell whether it has changes.
    this.savedText = null;
    this.frames = 0;
    this.lastFrameAt = null;
    this.ready = false;
    this.whenReady = new Promise((resolve) => (this.markReady = resolve));
    this.framesSinceRun = 0;
    this.afterRun = null;
    this.resolveAfterRun = null;
    this.runFrom = NaN;
    // The documents before each edit, for undo and redo; a scene opened afresh starts a new one.
    this.history = new EditHistory();
    this.loop = new RunLoop(engine, {
      frame: () => this.redraw(),
      changed: () => this.runChanged(),
      stopped: () => this.runStopped(),
    });
  }

  /// Adds a view: from now on it is told of every change, after the views added before it.
  add(view) {
    this.views.push(view);
    return view;
  }

  // Tells every view that has the member.
  tell(member, ...args) {
    for (const view of this.views) view[member]?.(...args);
  }

  /// The run time of the shown frame, s.
  get time() {
    return this.state.t;
  }

  /// Whether the scene changed since it was opened or saved.
  get hasChanges() {
    return this.savedText !== null && this.engine.sceneText() !== this.savedText;
  }

  // Installing scenes. Every way of opening a document ends here.

  /// Shows a document the engine has just installed: `description` is the engine's answer.
  install(description, { fresh = true, kept = null } = {}) {
    this.description = description;
    this.scene = this.engine.sceneDocument();
    if (fresh) {
      this.savedText = this.engine.sceneText();
      this.history.clear();
    }
    this.liveTime = 0;
    this.state = this.engine.state();
    if (fresh && Number.isFinite(description.view?.playbackSpeed)) this.loop.setSpeed(description.view.playbackSpeed);
    this.tell('setScene', { description, document: this.scene }, { fresh, kept });
    this.redraw();
  }

  /// The assistant changed the open scene: `description` is the engine's new one. A change
  /// that keeps the run (`kept`) leaves the time reached where it was.
  assistantChanged(description, { kept = false } = {}) {
    const liveTime = this.liveTime;
    this.install(description, { fresh: false });
    if (kept) this.liveTime = liveTime;
  }

  /// Shows an engine's message, translated, after `name` when given.
  showError(message, name = '') {
    const text = translateMessage(message) ?? message;
    this.status(name ? `${name}: ${text}` : text);
  }

  /// A fresh, empty scene.
  newScene() {
    this.entry = null;
    this.loop.pause();
    const made = this.engine.newScene();
    this.install(made.ok ? made.value : emptyDescription());
    if (made.ok) this.status('');
    else this.showError(made.message);
  }

  /// Opens a .psim file's text; false when it could not be read (the open scene stays).
  openText(name, text, kept) {
    this.loop.pause();
    const opened = this.engine.openScene(text);
    if (!opened.ok && (opened.status === Status.unreadable || opened.status === Status.missing)) {
      this.showError(opened.message, name);
      return false;
    }
    this.entry = null;
    // A world that could not be built still installs its document: the user can mend it.
    this.install(opened.ok ? opened.value : emptyDescription(), { kept: opened.ok ? kept : null });
    this.tell('titled', name);
    if (!opened.ok) this.showError(opened.message, name);
    else this.status('');
    return true;
  }

  /// Opens a library entry ('template' or 'worksheet'): null when it opened, else the engine's
  /// refusal, translated; a refused entry leaves the open scene as it was.
  openEntry(kind, index) {
    this.loop.pause();
    const opened = kind === 'worksheet' ? this.engine.openWorksheet(index) : this.engine.openTemplate(index);
    if (!opened.ok) {
      const message = translateMessage(opened.message) ?? opened.message;
      this.status(message);
      return message;
    }
    // The library entry open, which can be opened again in another language.
    this.entry = { kind, index };
    this.install(opened.value);
    this.status('');
    return null;
  }

  /// A control moved by the user. At the start the engine installs the changed document again;
  /// during a run the change goes straight into the world.
  setControl(index, value) {
    const { description } = this.engine.setControl(index, value, { atStart: !(this.liveTime > 0) });
    if (description) this.install(description, { fresh: false });
    else this.redraw();
  }

  // Editing. Every change the user makes to the scene is one edit request; the document before it
  // is kept so that undo can install it again.

  /// Whether the scene may be edited now: the run stands at its start.
  get canEdit() {
    return !this.loop.running && !(this.liveTime > 0) && this.loop.reviewTime === null;
  }

  /// Applies one edit request: the engine's answer ({ ok, value: description } or the refusal's
  /// message). A refusal changes nothing, neither the scene nor the history. With `amend` the
  /// request finishes the edit made just before it: one undo takes both back.
  edit(request, { amend = false } = {}) {
    return this.change(() => this.engine.edit(request), { amend });
  }

  /// Changes a meter's or control's settings (a request of Engine.instrumentEdit) as an edit:
  /// undone like one, refused as one.
  instrumentEdit(request) {
    return this.change(() => this.engine.instrumentEdit(request));
  }

  // Makes one change through `call` (which answers the engine's result) at the start state,
  // keeping the document before it for undo.
  change(call, { amend = false } = {}) {
    if (!this.canEdit) return failure(Status.refused, t('Go back to the start to change the scene.'));
    const before = this.engine.sceneText();
    const answer = call();
    if (!answer.ok) return answer;
    if (!amend || !this.history.canUndo) this.history.record(before);
    this.install(answer.value, { fresh: false });
    this.tell('edited', answer.value);
    return answer;
  }

  /// Goes back to the document before the last edit; false when there is none.
  undo() {
    return this.travel('undo');
  }

  /// Makes the last undone edit again; false when there is none.
  redo() {
    return this.travel('redo');
  }

  travel(kind) {
    if (!this.canEdit) return false;
    const text = this.history[kind](this.engine.sceneText());
    if (text === null) return false;
    const opened = this.engine.openScene(text);
    if (!opened.ok && opened.status !== Status.notBuilt) {
      // The engine still holds the scene it had: the step stays where it was.
      this.history.revert(kind, text);
      this.showError(opened.message);
      return false;
    }
    this.install(opened.ok ? opened.value : emptyDescription(), { fresh: false });
    this.tell('edited', this.description);
    if (!opened.ok) this.showError(opened.message);
    return true;
  }

  /// Changes view settings (an object of the engine's view keys) without touching the run: the
  /// engine's answer. A refusal changes nothing.
  viewEdit(settings) {
    const answer = this.engine.viewEdit(settings);
    if (!answer.ok) return answer;
    this.description = answer.value;
    this.scene = this.engine.sceneDocument();
    this.tell('viewChanged', answer.value);
    this.redraw();
    return answer;
  }

  /// Lays or lifts rulers and protractors (a request of Engine.measureEdit) at any time: the run
  /// goes on. At the start the change can be undone like an edit.
  measureEdit(request) {
    const before = this.canEdit ? this.engine.sceneText() : null;
    const answer = this.engine.measureEdit(request);
    if (!answer.ok) return answer;
    if (before !== null) this.history.record(before);
    this.scene = this.engine.sceneDocument();
    this.tell('measured', answer.value);
    this.redraw();
    return answer;
  }

  // The run.

  play() {
    this.status('');
    this.loop.toggle();
  }

  /// Back to the start of the run.
  restart() {
    const started = this.loop.reset();
    if (started.ok && started.value.bodies) this.description = started.value;
    this.status('');
    this.liveTime = 0;
    this.tell('restarted');
    this.redraw();
  }

  runChanged() {
    if (this.loop.running && !this.afterRun) {
      this.framesSinceRun = 0;
      this.runFrom = this.state.t;
      this.afterRun = new Promise((resolve) => (this.resolveAfterRun = resolve));
    }
    if (!this.loop.running) this.afterRun = null;
    this.tell('runChanged', this.loop);
  }

  // The toolbar says why the run stopped, beside the run buttons.
  runStopped() {
    this.tell('stopped');
  }

  /// Reads the shown frame and hands it to every view.
  redraw() {
    const state = this.engine.state();
    this.state = state;
    const reviewTime = this.loop.reviewTime;
    if (reviewTime === null && Number.isFinite(state.t)) this.liveTime = state.t;
    const samples = reviewTime === null ? null : this.engine.samplesUntil(reviewTime);
    this.tell('update', { state, reviewTime, liveTime: this.liveTime, samples });
    this.frames++;
    this.lastFrameAt = performance.now();
    // The first frame of a run: drawn while running, with the run time moved on.
    if (this.loop.running) {
      this.framesSinceRun++;
      if (this.resolveAfterRun && Number.isFinite(state.t) && !(state.t <= this.runFrom)) {
        this.resolveAfterRun({ t: state.t });
        this.resolveAfterRun = null;
      }
    }
  }

  /// The page's language changed: scenes opened from now on are built in it; the open one
  /// stays as it is.
  languageChanged(table) {
    this.engine.setTranslations(table);
    this.tell('render');
    this.redraw();
  }

  // Files.

  /// The file Save writes: the engine's scene and what the views keep around it; null when the
  /// scene holds a value that cannot be written.
  documentText() {
    const scene = this.engine.sceneText();
    if (scene === 'null') return null;
    const members = {};
    for (const view of this.views) Object.assign(members, view.saved?.());
    return wrapDocument(scene, members);
  }

  /// The scene was written to a file: it has no changes now.
  markSaved() {
    this.savedText = this.engine.sceneText();
  }

  /// Runs `work` (which may be async) and shows its error instead of losing it.
  async attempt(work) {
    try {
      return await work();
    } catch (error) {
      this.status(String(error?.message ?? error));
      return undefined;
    }
  }
}
