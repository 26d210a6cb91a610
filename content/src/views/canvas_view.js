// The scene on the canvas: bodies, connections, paths, arrows, energies and the problems of the
// start state, with the camera the user pans and zooms and the body the user picked.

import { Camera } from '../canvas/camera.js';
import { SceneRenderer } from '../canvas/renderer.js';
import { Trails } from '../canvas/trails.js';
import { KeptPaths } from '../canvas/kept_paths.js';
import { SetupIssues } from '../cards/setup_issues.js';

// How long a background run frames a new scene's view by, s.
const framingRun = 2;

const wantsStrobe = (d, i) => d.view?.strobe || (d.bodies?.[i]?.vectors ?? []).includes('strobe');
const hasMeasures = (scene) => (scene?.rulers?.length ?? 0) + (scene?.protractors?.length ?? 0) > 0;

const vectorsOf = (d) => (d.bodies ?? []).flatMap((b) => b.vectors ?? []);
const wantsForces = (d) => d.view?.forces || vectorsOf(d).some((v) => v === 'forces' || v === 'freeBody');
const wantsArrows = (d) =>
  wantsForces(d) || d.view?.acceleration || vectorsOf(d).some((v) => v === 'acceleration' || v === 'netForce');

export class CanvasView {
  /// `canvas`: the scene's canvas; `issues`: the element listing the start state's problems;
  /// `picked(body)`: the user clicked body `body` (-1 for none); `pickedAt(point, camera)`: the
  /// click met no body, answers whether something else there was picked.
  constructor(app, { canvas, issues, picked, pickedAt }) {
    this.app = app;
    this.engine = app.engine;
    this.canvas = canvas;
    this.camera = new Camera(canvas);
    this.renderer = new SceneRenderer(canvas, this.camera);
    this.trails = new Trails(this.engine);
    this.keptPaths = new KeptPaths(this.engine);
    this.issues = new SetupIssues(issues);
    this.shownIssues = [];
    this.selected = -1;
    // A laboratory's drawing under the bodies, (g) => …, set by its view.
    this.beneath = null;
    this.camera.onchange = () => app.redraw();
    this.camera.onclick = (point) => {
      this.selected = this.renderer.bodyAt(app.description, this.engine.state(), point);
      if (this.selected >= 0 || !pickedAt?.(point, this.camera)) picked(this.selected);
      app.redraw();
    };
    new ResizeObserver(() => app.redraw()).observe(canvas);
  }

  /// Marks body `body` as the one picked (-1 for none).
  select(body) {
    this.selected = body;
  }

  setScene({ description }, { fresh }) {
    if (fresh) {
      this.selected = -1;
      const motion = description.center ? null : this.engine.motionBounds(framingRun);
      this.renderer.frameScene(description, this.app.state, motion);
    }
    this.trails.setScene(description);
    this.shownIssues = this.issues.update(this.engine);
  }

  restarted() {
    this.strobeCache = null;
    this.trails.setScene(this.app.description);
  }

  // After a run the view widens to show all the bodies went through.
  stopped() {
    this.renderer.showMotion(this.engine.motionBounds(framingRun));
    this.app.redraw();
  }

  // Strobe images of the moving bodies that ask for them. They change only when the shown time
  // passes the next multiple of the interval, so they are asked for again only then (or for a
  // new scene, view or run).
  strobe(d, t, reviewTime) {
    const interval = d.view?.strobeInterval > 0 ? d.view.strobeInterval : 0.1 * (d.world?.timeUnit || 1);
    const key = `${reviewTime}|${Math.floor((t + 1e-9) / interval)}`;
    if (this.strobeCache?.description === d && this.strobeCache.key === key) return this.strobeCache.images;
    const images = [];
    (d.bodies ?? []).forEach((b, i) => {
      if (!b.fixed && wantsStrobe(d, i)) images.push({ body: i, images: this.engine.strobe(i, interval) });
    });
    this.strobeCache = { description: d, key, images };
    return images;
  }

  // Paths switched on during a run show the whole path recorded so far.
  viewChanged(description) {
    this.trails.setScene(description);
  }

  update(frame) {
    const d = this.app.description;
    const view = d?.view ?? {};
    this.trails.update();
    this.keptPaths.update(d);
    this.renderer.draw({
      energy: view.energyBars ? this.engine.sceneEnergy() : null,
      bodyEnergies: view.energyLabels ? this.engine.bodyEnergies() : null,
      description: d,
      scene: this.app.scene,
      state: frame.state,
      arrows: d && wantsArrows(d) ? this.engine.arrows(wantsForces(d)) : null,
      paths: this.trails.shown(frame.samples),
      keptPaths: this.keptPaths,
      labels: frame.panel?.labels,
      forceObjects: frame.panel?.forces,
      strobe: d ? this.strobe(d, frame.state?.t ?? 0, frame.reviewTime) : null,
      orbits: view.orbits ? this.engine.orbits() : null,
      measures: hasMeasures(this.app.scene) ? this.engine.measures() : null,
      issues: this.shownIssues,
      selected: this.selected,
      selectedJoint: this.app.shownThing?.kind === 'joint' ? this.app.shownThing.index : -1,
      beneath: this.beneath,
    });
  }

  render() {
    this.issues.render();
  }
}
