// The page's icons: small line drawings on a 24 × 24 grid, drawn in the text's colour, and the
// helpers that put an icon and a caption in a button. A button with an icon keeps its caption in
// a span of its own, so that narrow windows can hide the words and keep the icons; the caption
// then is the button's accessible name and tooltip.

const svgNS = 'http://www.w3.org/2000/svg';

// Each icon is a list of path data; a leading '*' fills the path instead of stroking it.
const drawings = {
  new: ['M6 3h8l4 4v14H6z', 'M14 3v4h4'],
  open: ['M3 6h6l2 2h10v11H3z'],
  save: ['M5 3h11l3 3v15H5z', 'M8 3v5h7V3', 'M8 21v-7h8v7'],
  library: ['M4 4h4v16H4z', 'M10 4h4v16h-4z', 'M15.5 5.2l3-.8 3.6 14.6-3 .8z'],
  run: ['*M7 4l13 8-13 8z'],
  pause: ['*M6 4h4v16H6z', '*M14 4h4v16h-4z'],
  step: ['*M5 4l10 8-10 8z', 'M18 4v16'],
  reset: ['*M19 4L9 12l10 8z', 'M6 4v16'],
  png: ['M3 5h18v14H3z', 'M3 16l5-5 4 4 3-3 6 6', 'M16 8.5a1.5 1.5 0 1 0 .01 0'],
  view: ['M2 12s4-7 10-7 10 7 10 7-4 7-10 7S2 12 2 12z', 'M12 9a3 3 0 1 0 .01 0'],
  sound: ['M3 9h4l5-4v14l-5-4H3z', 'M16 9.5a3.5 3.5 0 0 1 0 5', 'M18.5 7a7 7 0 0 1 0 10'],
  mute: ['M3 9h4l5-4v14l-5-4H3z', 'M16 9.5l5 5', 'M21 9.5l-5 5'],
  undo: ['M9 14L4 9l5-5', 'M4 9h11a5 5 0 0 1 0 10h-3'],
  redo: ['M15 14l5-5-5-5', 'M20 9H9a5 5 0 0 0 0 10h3'],
  select: ['M6 3l12 8-5.5 1.2L15 19l-2.4 1.2-2.5-6.8L6 17z'],
  ball: ['M12 4a8 8 0 1 0 .01 0'],
  box: ['M4 7h16v10H4z'],
  slope: ['M3 19h18V6z'],
  ground: ['M2 13h20', 'M5 13l-3 5', 'M10 13l-3 5', 'M15 13l-3 5', 'M20 13l-3 5'],
  polygon: ['M12 3l8 6-3 11H7L4 9z'],
  freehand: ['M3 17c3-9 6 3 9-3s5-8 9-4', 'M3 17c4 3 12 4 18-3'],
  spring: ['M2 12h3l2-5 3 10 3-10 3 10 2-5h4'],
  rope: ['M6 3v3', 'M6 6c0 7 12 4 12 12', '*M15 18h6v3h-6z'],
  rod: ['M5 19L19 5', 'M5 17a2 2 0 1 0 .01 0', 'M19 3a2 2 0 1 0 .01 0'],
  damper: ['M2 12h6', 'M8 7v10', 'M8 7h9', 'M8 17h9', 'M13 9v6', 'M13 12h9'],
  chain: ['M2 9h7v6H2z', 'M8.5 10.5h7v3h-7z', 'M15 9h7v6h-7z'],
  pulley: ['M12 3a4 4 0 1 0 .01 0', 'M8 7v11', 'M16 7v7', '*M5 18h6v3H5z', '*M13 14h6v4h-6z'],
  pin: ['M12 6a6 6 0 1 0 .01 0', '*M12 10a2 2 0 1 0 .01 0'],
  motor: ['M19 12a7 7 0 1 1-2.5-5.4', 'M17 2.5v4.5h-4.5', '*M12 10a2 2 0 1 0 .01 0'],
  gears: ['M8 9a4 4 0 1 0 .01 0', 'M17 6a3 3 0 1 0 .01 0', 'M8 11.5v3', 'M17 8v2'],
  kick: ['M4 20L17 7', 'M10 6h8v8'],
  force: ['M3 12h15', 'M13 7l5 5-5 5', '*M3 10h3v4H3z'],
  point: ['M12 3v6', 'M12 15v6', 'M3 12h6', 'M15 12h6', '*M12 10a2 2 0 1 0 .01 0'],
  ruler: ['M3 16L16 3l5 5L8 21z', 'M7 12l2 2', 'M10 9l2 2', 'M13 6l2 2'],
  protractor: ['M3 18a9 9 0 0 1 18 0z', 'M12 18l5-7'],
  capsule: ['M8 8h8a4 4 0 0 1 0 8H8a4 4 0 0 1 0-8z'],
  regular: ['M12 3l7.8 4.5v9L12 21l-7.8-4.5v-9z'],
  slot: ['M3 10h18v4H3z', '*M10 10.5h4v3h-4z'],
  label: ['M5 6h14', 'M12 6v13', 'M9 19h6'],
  meter: ['M4 5h16v14H4z', 'M7 13l3-3 3 3 4-4'],
  slider: ['M3 12h18', '*M9 8h4v8H9z'],
  cut: ['M6 6a2 2 0 1 0 .01 0', 'M6 18a2 2 0 1 0 .01 0', 'M7.5 7.5L20 18', 'M7.5 16.5L20 6'],
  join: ['M4 7h8v10H4z', 'M12 7h8v10h-8z', 'M10 12h4'],
  gridsnap: ['M4 4v16', 'M10 4v16', 'M16 4v16', 'M4 10h16', 'M4 16h16', '*M14 14h4v4h-4z'],
};

/// The icon `name` as an SVG element, or null when there is none of that name.
export function icon(name) {
  const paths = drawings[name];
  if (!paths) return null;
  const svg = document.createElementNS(svgNS, 'svg');
  svg.setAttribute('viewBox', '0 0 24 24');
  svg.setAttribute('class', 'icon');
  svg.setAttribute('aria-hidden', 'true');
  svg.setAttribute('focusable', 'false');
  for (const d of paths) {
    const path = document.createElementNS(svgNS, 'path');
    const filled = d.startsWith('*');
    path.setAttribute('d', filled ? d.slice(1) : d);
    path.setAttribute('class', filled ? 'filled' : 'stroked');
    svg.append(path);
  }
  return svg;
}

/// Gives button `el` icon `name` before a caption span (once; a later call changes the icon).
export function withIcon(el, name) {
  const drawn = icon(name);
  if (!drawn) return el;
  el.classList.add('has-icon');
  const old = el.querySelector(':scope > svg.icon');
  if (old) {
    old.replaceWith(drawn);
    return el;
  }
  const caption = document.createElement('span');
  caption.className = 'caption';
  caption.textContent = el.textContent;
  el.replaceChildren(drawn, caption);
  return el;
}

/// Sets the words of `el`: in its caption span when it has an icon (the words are then also its
/// accessible name and, unless it has a tooltip of its own, its tooltip), else as its text.
export function setCaption(el, text, { title = true } = {}) {
  const caption = el.querySelector(':scope > .caption');
  if (!caption) {
    el.textContent = text;
    return;
  }
  caption.textContent = text;
  el.setAttribute('aria-label', text);
  if (title && !el.dataset.title) el.title = text;
}
