// The teaching cards a file remembers as open (statement, solution, exercise, lesson…). A card
// joins the shelf under its kind with { isOpen(), open(entry), close() } and, if it has more to
// keep than being open (where it stands, the step shown), entry() answering those members. A
// file's entries of kinds this page has no card for are kept and written back unchanged, so a
// save here loses nothing a newer page wrote.

export class CardShelf {
  constructor() {
    this.cards = new Map();
    this.kept = [];
  }

  add(kind, card) {
    this.cards.set(kind, card);
  }

  /// The `cards` member of a file: the open cards in the order they joined, then the kept ones.
  saved() {
    const open = [...this.cards]
      .filter(([, card]) => card.isOpen())
      .map(([kind, card]) => ({ ...(card.entry?.() ?? {}), kind }));
    return [...open, ...this.kept.map((entry) => ({ ...entry }))];
  }

  /// Opens the cards a file names and closes the others; with no entries at all (a document
  /// that kept none) every card stays as the new scene left it.
  restore(entries) {
    this.kept = (entries ?? []).filter((entry) => !this.cards.has(entry.kind));
    if (!entries) return;
    for (const [kind, card] of this.cards) {
      const entry = entries.find((e) => e.kind === kind);
      if (entry) card.open(entry);
      else card.close();
    }
  }
}
