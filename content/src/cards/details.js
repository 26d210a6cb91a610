// A body's details panel: the engine's rows for the shown frame, refreshed while it is open. A
// file keeps which body's panel is open.

import { t } from '../i18n/translations.js';
import { h, fill } from '../ui/dom.js';
import { formatNumber } from '../ui/numbers.js';

export class DetailsCard {
  constructor(engine) {
    this.engine = engine;
    this.body = -1;
    this.view = {};
    this.title = h('h2', {});
    this.table = h('table', { class: 'details-rows' });
    this.closeButton = h('button', { type: 'button', class: 'small', onclick: () => this.show(-1) }, '×');
    this.hint = h('p', { class: 'hint' });
    this.element = h('section', { class: 'card details-card' }, h('div', { class: 'card-head' }, this.title, this.closeButton), this.hint, this.table);
    this.onchange = null;
  }

  setScene(description) {
    this.description = description;
    this.view = description.view ?? {};
    if (this.body >= (description.bodies?.length ?? 0)) this.body = -1;
    this.update();
  }

  /// The `detailPanels` member of a file: the body shown, by id.
  openPanels() {
    const id = this.description?.bodies?.[this.body]?.id;
    return this.body >= 0 && id ? [{ body: id }] : [];
  }

  /// Opens the panel of the first body a file names that this scene has; none, the panel closes.
  restore(entries) {
    const bodies = this.description?.bodies ?? [];
    const found = entries.map((entry) => bodies.findIndex((b) => b.id === entry.body)).find((i) => i >= 0);
    this.show(found ?? -1);
  }

  show(body) {
    this.body = body;
    this.update();
    this.onchange?.(body);
  }

  update() {
    this.closeButton.title = t('Close');
    if (this.body < 0 || !this.engine.has('lab_details') || this.engine.x.lab_details(this.body) !== 0) {
      this.title.textContent = t('Details');
      this.hint.textContent = t('Click a body to see its details.');
      fill(this.table);
      this.closeButton.hidden = true;
      return;
    }
    const details = this.engine.json() ?? { rows: [] };
    this.closeButton.hidden = false;
    this.hint.textContent = '';
    this.title.textContent = this.description?.bodies?.[this.body]?.name ?? t('Body');
    fill(this.table, (details.rows ?? []).map((row) =>
      h('tr', {}, h('th', {}, t(row.name)), h('td', {}, formatNumber(row.value, this.view, row.unit)))));
  }
}
