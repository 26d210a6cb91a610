// The graph cards of the page: as many as the user adds, each closed on its own. A new document
// shows the graphs its file kept, or the graph a built-in scene comes with, or one card of the
// first moving body's height.

import { readGraphs } from '../files/document.js';
import { t } from '../i18n/translations.js';
import { h } from '../ui/dom.js';
import { GraphCard } from './graph_card.js';

export class GraphBoard {
  constructor(engine, quantities) {
    this.engine = engine;
    this.quantities = quantities;
    this.cards = [];
    this.description = null;
    this.lastState = null;
    this.markerTime = null;
    this.list = h('div', { class: 'graph-list' });
    this.addButton = h('button', { type: 'button', class: 'graph-add', onclick: () => this.add() });
    // Kept runs: the run as it stands kept for comparison, drawn faintly on every card.
    this.keepButton = h('button', { type: 'button', class: 'graph-keep', onclick: () => this.keep() });
    this.clearKeptButton = h('button', {
      type: 'button',
      class: 'small graph-clear-kept',
      onclick: () => this.clearKept(),
    });
    this.element = h('div', { class: 'graph-board' }, this.list, this.addButton, this.keepButton, this.clearKeptButton);
    this.onexport = null;
    this.onpng = null;
    this.render();
  }

  set marker(time) {
    this.markerTime = time;
    for (const card of this.cards) card.marker = time;
  }

  get marker() {
    return this.markerTime;
  }

  /// A card laid out as given ({ x, series }, see files/document.js), or with the default curve.
  add(layout = null) {
    const card = new GraphCard(this.engine, this.quantities);
    card.onexport = (c) => this.onexport?.(c);
    card.onpng = (c) => this.onpng?.(c);
    card.onclose = (c) => this.close(c);
    card.marker = this.markerTime;
    card.lastState = this.lastState;
    card.description = this.description ?? { bodies: [] };
    this.cards.push(card);
    this.list.append(card.element);
    this.number();
    if (layout) card.apply(layout);
    else card.useDefault();
    return card;
  }

  close(card) {
    const at = this.cards.indexOf(card);
    if (at < 0) return;
    this.cards.splice(at, 1);
    // The focus was on the card's close button: it goes on to the next card, or to Add Graph.
    const hadFocus = card.element.contains(document.activeElement);
    card.element.remove();
    this.number();
    if (hadFocus) (this.cards[at]?.closeButton ?? this.addButton).focus();
  }

  number() {
    this.cards.forEach((card, k) => {
      card.number = k + 1;
      card.title.textContent = t('Graph %lld', k + 1);
      card.labelTools();
    });
  }

  /// A document installed. `layout` undefined: the same document again (a control changed it),
  /// the cards stay. Null: a new document with nothing kept, the built-in scene's graph or the
  /// default. An array: the cards a file kept.
  setScene(description, layout) {
    this.description = description;
    if (layout === undefined) {
      for (const card of this.cards) card.setScene(description);
      return;
    }
    for (const card of this.cards) card.element.remove();
    this.cards = [];
    const layouts = layout ?? (description.graph ? readGraphs([description.graph]) : null) ?? [null];
    for (const each of layouts) this.add(each);
  }

  /// The `graphs` member of a file: the open cards in order.
  layout() {
    return this.cards.map((card) => card.layout());
  }

  update(state) {
    this.lastState = state;
    for (const card of this.cards) card.update(state);
  }

  refetch() {
    for (const card of this.cards) card.refetch();
  }

  /// Keeps the run as it stands, labelled by its number among the kept ones.
  keep() {
    this.engine.keepRun(t('Run %lld', this.engine.keptRuns().length + 1));
    this.update(this.lastState);
    this.render();
  }

  clearKept() {
    this.engine.clearKept();
    this.update(this.lastState);
    this.render();
  }

  render() {
    this.addButton.textContent = t('Add Graph');
    this.keepButton.textContent = t('Keep Run');
    this.keepButton.hidden = !this.engine.canKeep;
    this.clearKeptButton.textContent = t('Clear Kept Runs');
    this.clearKeptButton.hidden = !this.engine.canKeep || this.engine.keptRuns().length === 0;
    for (const card of this.cards) card.render();
  }

  draw() {
    for (const card of this.cards) card.draw();
  }
}
