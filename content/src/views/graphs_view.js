// The graph cards: series of the run drawn as it goes, saved with the file, each with its own
// CSV and PNG export.

import { GraphBoard } from '../graphs/graph_board.js';
import { saveFile } from '../files/shell.js';

export class GraphsView {
  constructor(app) {
    this.app = app;
    this.board = new GraphBoard(app.engine, app.engine.quantities());
    this.elements = [this.board.element];
    const title = () => app.scene?.metadata?.title || 'graph';
    this.board.onexport = (card) =>
      // The byte-order mark lets spreadsheet programs read the Greek names as UTF-8.
      app.attempt(() => saveFile(`${title()}.csv`, '\ufeff' + card.csv(), 'text/csv'));
    this.board.onpng = (card) =>
      app.attempt(async () => {
        const bytes = await card.png();
        if (bytes) await saveFile(`${title()} ${card.number}.png`, bytes, 'image/png');
      });
  }

  /// The graph cards now shown.
  get cards() {
    return this.board.cards;
  }

  setScene({ description }, { fresh, kept }) {
    // A scene installed again after a change keeps the cards as they are.
    this.board.setScene(description, fresh ? (kept?.graphs ?? null) : undefined);
  }

  restarted() {
    this.board.refetch();
  }

  update(frame) {
    this.board.marker = frame.reviewTime;
    this.board.update(frame.state);
  }

  render() {
    this.board.render();
    this.board.draw();
  }

  saved() {
    return { graphs: this.board.layout() };
  }
}
