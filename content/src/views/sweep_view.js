// The sweep card: a parameter of the open scene run over a range in background workers, and
// the plot of what each run measured, with its CSV.

import { SweepCard } from '../cards/sweep.js';
import { engineTable } from '../i18n/translations.js';
import { saveFile } from '../files/shell.js';

export class SweepView {
  /// `worker` and `wasm`: the addresses of the background runs' worker script and the engine module.
  constructor(app, { worker, wasm }) {
    this.app = app;
    this.card = new SweepCard(app.engine, app.engine.quantities(), {
      worker,
      wasm,
      table: engineTable,
      sceneText: () => app.engine.sceneText(),
    });
    const title = () => app.scene?.metadata?.title || 'sweep';
    this.card.onexport = (card) =>
      app.attempt(() => saveFile(`${title()} sweep.csv`, '\ufeff' + card.csv(), 'text/csv'));
    this.elements = [this.card.element];
  }

  setScene({ description }) {
    this.card.setScene(description);
  }

  render() {
    this.card.render();
  }
}
