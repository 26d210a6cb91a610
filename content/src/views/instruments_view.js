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
    });
  }

  setScene({ description }) {
    this.instruments.setView(description.view);
  }

  update(frame) {
    frame.panel = this.instruments.update();
  }

  render() {
    // Built again in the new language on the next frame.
    this.instruments.shape = '';
  }
}
