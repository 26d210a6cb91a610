// Where the wave objects lie on the canvas, from their document records: a string runs from
// centre − L/2 to centre + L/2 along its angle, a ripple tank is a W × H rectangle about its
// centre, a Doppler track runs `length` along its angle. Points inside an object are given in
// its own axes (x along it, origin at its centre). Nothing here draws.

/// The kind key of a wave record ("string", "tank", "doppler", "photocell") and its settings.
export function waveKind(record) {
  const key = Object.keys(record?.kind ?? {})[0] ?? '';
  return { key, settings: record?.kind?.[key]?._0 ?? {} };
}

/// A point of a record as [x, y]: the document writes { x, y }; null for none.
export function pair(point) {
  if (Array.isArray(point)) return point.length >= 2 ? [point[0], point[1]] : null;
  return point && Number.isFinite(point.x) && Number.isFinite(point.y) ? [point.x, point.y] : null;
}

/// The scene's wave objects as the page draws and picks them: one entry per document record,
/// in document order (the wave index of the engine's calls).
export function waveObjects(scene) {
  return (scene?.waves ?? []).map((record, index) => {
    const { key, settings } = waveKind(record);
    const center = pair(record.center) ?? [0, 0];
    return { index, name: record.name ?? '', kind: key, settings, center, angle: record.angle ?? 0 };
  });
}

/// Object axes → world.
export function toWorld(object, x, y) {
  const c = Math.cos(object.angle);
  const s = Math.sin(object.angle);
  return [object.center[0] + c * x - s * y, object.center[1] + s * x + c * y];
}

/// World → object axes.
export function toLocal(object, point) {
  const dx = point.x - object.center[0];
  const dy = point.y - object.center[1];
  const c = Math.cos(object.angle);
  const s = Math.sin(object.angle);
  return [c * dx + s * dy, -s * dx + c * dy];
}

/// The points a tank's sources sit at, in its axes: none for a straight wave front.
export function tankSources(settings) {
  const x = -settings.width / 2 + 0.6;
  if (settings.sources === 1) return [[x, 0]];
  if (settings.sources === 2) {
    const half = (settings.sourceSeparation ?? 0) / 2;
    return [
      [x, half],
      [x, -half],
    ];
  }
  return [];
}

/// The x of a tank's wall in its axes, or null when it has none.
export function tankWallX(settings) {
  return settings.barrier && settings.barrier !== 'No Wall' ? settings.barrierX - settings.width / 2 : null;
}

/// A Doppler set-up's two listeners in its axes: the stored places when there are exactly two,
/// else three quarters and one quarter along the track, beside it.
export function dopplerListeners(settings) {
  const half = settings.length / 2;
  const stored = settings.listenersFromStart;
  if (Array.isArray(stored) && stored.length === 2) return stored.map(([along, across]) => [along - half, across]);
  return [
    [0.75 * settings.length - half, settings.listenerOffset],
    [0.25 * settings.length - half, settings.listenerOffset],
  ];
}

/// What lies under the point (metres, world), within `reach` metres: { object, part } where part
/// is 'source' (with `source`, its number), 'wall' or 'body'; null for nothing. Handles win over
/// bodies, and the object drawn last (the highest index) over those below it.
export function waveAt(objects, point, reach) {
  for (let i = objects.length - 1; i >= 0; i--) {
    const object = objects[i];
    const [x, y] = toLocal(object, point);
    const s = object.settings;
    if (object.kind === 'tank') {
      const sources = tankSources(s);
      for (let k = 0; k < sources.length; k++) {
        if (Math.hypot(x - sources[k][0], y - sources[k][1]) <= reach * 1.5)
          return { object: i, part: 'source', source: k };
      }
      const wall = tankWallX(s);
      if (wall !== null && Math.abs(x - wall) <= reach && Math.abs(y) <= s.height / 2)
        return { object: i, part: 'wall' };
      if (Math.abs(x) <= s.width / 2 && Math.abs(y) <= s.height / 2) return { object: i, part: 'body' };
    } else if (object.kind === 'string') {
      const half = s.length / 2;
      const lift = Math.max(Math.abs(s.amplitude ?? 0), Math.abs(s.rightPulse ?? 0)) * 2 + reach;
      if (Math.abs(x) <= half + reach && Math.abs(y) <= lift) return { object: i, part: 'body' };
    } else if (object.kind === 'doppler') {
      const half = s.length / 2;
      if (Math.abs(x) <= half + reach && Math.abs(y) <= reach * 2) return { object: i, part: 'body' };
      for (const [lx, ly] of dopplerListeners(s)) {
        if (Math.hypot(x - lx, y - ly) <= reach * 2) return { object: i, part: 'body' };
      }
    } else if (object.kind === 'photocell') {
      if (Math.abs(x) <= 1 && Math.abs(y) <= 0.8) return { object: i, part: 'body' };
    }
  }
  return null;
}

/// The record after a drag of `part` of a wave object from `from` to `to` (world points): the
/// whole object moves; a tank's source changes the sources' separation (they stay symmetric
/// about the tank's axis); its wall moves along the tank, kept inside it. The record is copied.
export function dragged(record, hit, from, to) {
  const next = JSON.parse(JSON.stringify(record));
  const object = waveObjects({ waves: [record] })[0];
  const key = object.kind;
  const s = next.kind[key]._0;
  const round = (v) => Math.round(v * 1000) / 1000;
  if (hit.part === 'source' && key === 'tank') {
    const [, y] = toLocal(object, to);
    const half = Math.min(Math.abs(y), s.height / 2 - 0.05);
    if (s.sources === 2) s.sourceSeparation = round(2 * half);
  } else if (hit.part === 'wall' && key === 'tank') {
    const [x] = toLocal(object, to);
    s.barrierX = round(Math.min(Math.max(x + s.width / 2, 0.05), s.width - 0.05));
  } else {
    next.center = { x: round(object.center[0] + to.x - from.x), y: round(object.center[1] + to.y - from.y) };
  }
  return next;
}
