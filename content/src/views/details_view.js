// The details card of the body the user picked: its settings to edit at the start state, and
// every quantity of the shown frame.

import { DetailsCard } from '../cards/details.js';
import { Inspector } from '../cards/inspector.js';

export class DetailsView {
  /// `picked(body)`: the user chose body `body` in the card's own list.
  constructor(app, { picked }) {
    this.app = app;
    // The start pose of a body, which the inspector edits: the engine's start state.
    const pose = (body) => {
      const state = app.engine.state();
      return state.t > 0 ? { x: NaN, y: NaN, angle: NaN } : state.body(body);
    };
    this.inspector = new Inspector({ edit: (request) => app.edit(request), pose });
    this.card = new DetailsCard(app.engine, this.inspector);
    this.elements = [this.card.element];
    // A panel a file reopens is picked while the scene installs, which draws it next anyway.
    this.restoring = false;
    this.card.onchange = (body) => {
      picked(body);
      if (!this.restoring) app.redraw();
    };
  }

  /// Shows body `body` (-1 for none).
  show(body) {
    this.card.show(body);
  }

  setScene({ description }, { fresh, kept }) {
    this.card.setScene(description);
    if (fresh) {
      this.restoring = true;
      this.card.restore(kept?.detailPanels ?? []);
      this.restoring = false;
    }
  }

  update() {
    if (this.card.body >= 0) this.card.update();
  }

  runChanged() {
    this.card.inspect(this.app.canEdit);
  }

  restarted() {
    this.card.inspect(this.app.canEdit);
  }

  render() {
    this.inspector.render();
    this.card.update();
  }

  saved() {
    return { detailPanels: this.card.openPanels() };
  }
}
