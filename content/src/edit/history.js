// Undo and redo of edits: the scene's document text from before each edit, and from before each
// undo, so that going back and forth reinstalls whole documents and never replays a request.

export class EditHistory {
  /// Keeps at most `limit` steps each way; the oldest go first.
  constructor(limit = 200) {
    this.limit = limit;
    this.past = [];
    this.future = [];
  }

  get canUndo() {
    return this.past.length > 0;
  }

  get canRedo() {
    return this.future.length > 0;
  }

  /// An edit was made to the document whose text was `before`: a new branch, no redo.
  record(before) {
    this.past.push(before);
    if (this.past.length > this.limit) this.past.shift();
    this.future = [];
  }

  /// The text to go back to from `current`, or null; `current` becomes redoable.
  undo(current) {
    if (!this.past.length) return null;
    this.future.push(current);
    return this.past.pop();
  }

  /// The text to go forward to from `current`, or null.
  redo(current) {
    if (!this.future.length) return null;
    this.past.push(current);
    return this.future.pop();
  }

  /// A step (`kind` 'undo' or 'redo', which answered `text`) whose reinstall failed is given
  /// back: the history is as before the step.
  revert(kind, text) {
    if (kind === 'undo') {
      this.future.pop();
      this.past.push(text);
    } else {
      this.past.pop();
      this.future.push(text);
    }
  }

  clear() {
    this.past = [];
    this.future = [];
  }
}
