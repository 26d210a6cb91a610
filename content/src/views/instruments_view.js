// The scene's meters and controls over the canvas. It reads the instrument panel first in each
// frame and leaves it on the frame: the canvas writes the panel's labels and force objects.

import { Instruments } from '../instruments/instruments.js';

export class InstrumentsView {
  constructor(app, { layer }) {
    this.app = app;
    this.instruments = new Instruments(layer, app.engine, {
      playPause: () => app.loop.toggle(),
      reset: () => app.restart(),
      step: () => app.loop.step(),
      error: app.status,
      setControl: (index, value) => app.setControl(index, value),
      moved: () => (app.scene = app.engine.sceneDocument()),
      picked: (kind, index) => app.tell('instrumentPicked', kind, index),
      covers: (rect) => this.covers(rect),
    });
    // Boxes are placed clear of the bodies again when the canvas changes size.
    new ResizeObserver(() => (this.instruments.unarranged = true)).observe(layer);
  }

  setScene({ description }) {
    this.instruments.setView(description.view);
    this.instruments.unarranged = true;
  }

  update(frame) {
    frame.panel = this.instruments.update();
    if (this.instruments.unarranged && frame.panel) this.instruments.arrange();
  }

  // Whether the layer's rectangle `rect` (px) lies over a body of the shown frame: a grid of
  // points over it, each asked of the renderer.
  covers(rect) {
    const camera = this.app.view;
    const renderer = this.app.renderer;
    if (!camera || !renderer) return false;
    const state = this.app.engine.state();
    for (let i = 0; i <= 4; i++) {
      for (let j = 0; j <= 2; j++) {
        const point = camera.toWorld(rect.x + (rect.w * i) / 4, rect.y + (rect.h * j) / 2);
        if (renderer.bodyAt(this.app.description, state, point) >= 0) return true;
      }
    }
    return false;
  }

  render() {
    // Built again in the new language on the next frame.
    this.instruments.shape = '';
  }
}
