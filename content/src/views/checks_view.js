// The solution checks' card: Check Now runs the scene through in a worker of its own and shows
// what each check measured.

import { ChecksCard, runChecks } from '../cards/checks.js';
import { engineTable } from '../i18n/translations.js';

export class ChecksView {
  /// `worker` and `wasm`: the addresses of the check worker's script and the engine module.
  constructor(app, { worker, wasm }) {
    this.app = app;
    this.job = { worker, wasm, table: engineTable, sceneText: () => app.engine.sceneText() };
    this.card = new ChecksCard(this.job);
    this.elements = [this.card.element];
  }

  /// The checks' hidden run of any document (by default the open one): the rows it answers.
  run(scene = this.app.engine.sceneText()) {
    return runChecks({ ...this.job, table: engineTable(), scene }).done;
  }

  setScene({ document }) {
    this.card.setScene(document);
  }

  render() {
    this.card.render();
  }
}
