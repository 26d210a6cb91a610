// The graph cards: series of the run drawn as it goes, saved with the file, each with its own
// CSV and PNG export.

import { GraphBoard } from '../graphs/graph_board.js';
import { saveFile } from '../files/shell.js';
import { currentLanguage, t } from '../i18n/translations.js';
import { h } from '../ui/dom.js';

export class GraphsView {
  constructor(app) {
    this.app = app;
    this.board = new GraphBoard(app.engine, app.engine.quantities());
    this.elements = [this.board.element];
    const title = () => app.scene?.metadata?.title || 'graph';
    // The byte-order mark lets spreadsheet programs read the Greek names as UTF-8.
    this.saveCsv = (card, greek) =>
      app.attempt(() => saveFile(`${title()}.csv`, '\ufeff' + card.csv({ greek }), 'text/csv'));
    // In Greek the user chooses the form Greek spreadsheet programs read or the plain one.
    this.board.onexport = (card) => (currentLanguage() === 'el' ? this.chooseCsv(card) : this.saveCsv(card, false));
    this.board.onpng = (card) =>
      app.attempt(async () => {
        const bytes = await card.png();
        if (bytes) await saveFile(`${title()} ${card.number}.png`, bytes, 'image/png');
      });
  }

  chooseCsv(card) {
    if (!this.csvDialog) {
      const choice = (greek) =>
        h('button', {
          type: 'button',
          class: greek ? 'csv-greek' : 'csv-plain',
          onclick: () => {
            this.csvDialog.close();
            this.saveCsv(this.csvCard, greek);
          },
        });
      this.csvGreek = choice(true);
      this.csvPlain = choice(false);
      this.csvQuestion = h('p', {});
      this.csvCancel = h('button', { type: 'button', onclick: () => this.csvDialog.close() });
      this.csvDialog = h(
        'dialog',
        { class: 'csv-choice' },
        this.csvQuestion,
        h('p', { class: 'csv-choices' }, this.csvGreek, ' ', this.csvPlain, ' ', this.csvCancel),
      );
      document.body.append(this.csvDialog);
    }
    this.csvCard = card;
    this.csvQuestion.textContent = t('Which spreadsheet program will read the file?');
    this.csvGreek.textContent = t('Greek (cells apart by “;”, decimal comma: 1,5)');
    this.csvPlain.textContent = t('Plain (cells apart by “,”, decimal point: 1.5)');
    this.csvCancel.textContent = t('Cancel');
    this.csvDialog.showModal();
    this.csvGreek.focus();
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
