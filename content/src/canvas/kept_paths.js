// The paths of the kept runs, drawn faintly under the live run: each moving body's path as it
// went in every kept run, fetched again only when the kept runs change.

export class KeptPaths {
  constructor(engine) {
    this.engine = engine;
    this.version = null;
    this.paths = [];
  }

  /// Fetches the paths again when the kept runs or the scene's bodies changed.
  update(description) {
    const version = this.engine.keptVersion();
    if (version === this.version && this.description === description) return;
    this.version = version;
    this.description = description;
    this.paths = [];
    const runs = this.engine.keptRuns().length;
    (description?.bodies ?? []).forEach((body, i) => {
      if (body.fixed) return;
      for (let run = 0; run < runs; run++) {
        const points = this.engine.keptPath(run, i);
        if (points.length > 1) this.paths.push({ body: i, points });
      }
    });
  }

  /// Draws every kept path through `camera` (world to screen) in grey, thin and pale.
  draw(g, camera) {
    if (!this.paths.length) return;
    g.save();
    g.globalAlpha = 0.35;
    g.strokeStyle = '#607d8b';
    g.lineWidth = 1.5;
    for (const { points } of this.paths) {
      g.beginPath();
      points.forEach(([x, y], k) => {
        const [sx, sy] = camera.toScreen(x, y);
        if (k === 0) g.moveTo(sx, sy);
        else g.lineTo(sx, sy);
      });
      g.stroke();
    }
    g.restore();
  }
}
