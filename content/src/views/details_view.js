// The details card of the body the user picked: every quantity of the shown frame.

import { DetailsCard } from '../cards/details.js';

export class DetailsView {
  /// `picked(body)`: the user chose body `body` in the card's own list.
  constructor(app, { picked }) {
    this.card = new DetailsCard(app.engine);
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

  render() {
    this.card.update();
  }

  saved() {
    return { detailPanels: this.card.openPanels() };
  }
}
