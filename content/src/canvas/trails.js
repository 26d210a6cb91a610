// The paths bodies leave behind, fetched incrementally (only the new samples each frame).

export class Trails {
  constructor(engine) {
    this.engine = engine;
    this.paths = new Map();
  }

  /// Which bodies leave a path: those with their own path switch, or all moving bodies when the
  /// scene shows paths.
  setScene(description) {
    this.paths = new Map();
    const all = description.view?.paths;
    (description.bodies ?? []).forEach((body, i) => {
      if (!body.fixed && (all || (body.vectors ?? []).includes('path'))) this.paths.set(i, []);
    });
  }

  update() {
    for (const [i, points] of this.paths) {
      let answer = this.engine.path(i, points.length);
      if (answer.total < points.length) {
        points.length = 0;
        answer = this.engine.path(i, 0);
      }
      for (const p of answer.pairs) points.push(p);
    }
  }

  /// The paths up to the shown time: while reviewing, the samples recorded until then.
  shown(samples) {
    if (samples === null) return this.paths;
    const cut = new Map();
    for (const [i, points] of this.paths) cut.set(i, points.slice(0, samples));
    return cut;
  }
}
