// The teaching cards: the problem's statement and its solution, the exercise the student
// predicts, and the lesson's steps. A class reads the problem before anything else, so these
// come first in the cards column. The solution and lesson cards are kept with the file.

import { CardShelf } from '../cards/shelf.js';
import { ExerciseCard } from '../cards/exercise.js';
import { LessonCard } from '../cards/lesson.js';
import { StatementCards } from '../cards/statement.js';

export class TeachingView {
  constructor(app) {
    this.statement = new StatementCards();
    this.exercise = new ExerciseCard(app.engine);
    this.lesson = new LessonCard(app.engine);
    this.elements = [...this.statement.elements, this.exercise.element, this.lesson.element];
    this.shelf = new CardShelf();
    this.shelf.add('solution', this.statement.solutionShelf);
    this.shelf.add('lesson', this.lesson.shelf);
  }

  setScene({ description, document }, { fresh, kept }) {
    this.lesson.setScene(document, fresh);
    this.statement.setScene(description, { keep: !fresh });
    this.exercise.setScene(description, { keep: !fresh });
    if (fresh) this.shelf.restore(kept?.cards ?? null);
  }

  restarted() {
    this.exercise.reset();
  }

  stopped() {
    this.lesson.runEnded();
    this.exercise.runStopped();
  }

  render() {
    this.lesson.render();
    this.statement.render();
    this.exercise.render();
  }

  saved() {
    return { cards: this.shelf.saved() };
  }
}
