// The laboratory's scene files. The engine reads and writes only the scene record; a file keeps
// it under `scene`, beside the page's own members, so that it opens showing what was shown:
//
//   { "scene": <the engine's scene>,
//     "graphs": [{ "x": "Time", "series": [{ "body": "<body id>", "quantity": "Pos Y" },
//                                          { "part": "<circuit part id>", "quantity": "Current I" }] }],
//     "cards": [{ "kind": "lesson" }],
//     "detailPanels": [{ "body": "<body id>" }] }
//
// `graphs` are the graph cards in the order shown, in the form the engine hands a built-in
// scene's graph with its description (a quantity name on the horizontal axis, curves of body and
// quantity name), except that a file names its bodies by id: the ids stay right when bodies are
// added or removed, where an index would point at another body. `cards` are the teaching cards
// that are open, in the order shown, by kind; `detailPanels` the bodies whose details are open.
//
// Reading never stops a scene from opening: a page member that cannot be read counts as absent,
// and the page then shows what it shows for a new document.

/// The file's text: the engine's scene text as it stands (so the scene reads back byte for
/// byte), then the page's members.
export function wrapDocument(sceneText, { graphs = [], cards = [], detailPanels = [] } = {}) {
  return `{"scene":${sceneText},"graphs":${JSON.stringify(graphs)},"cards":${JSON.stringify(cards)},"detailPanels":${JSON.stringify(
    detailPanels,
  )}}`;
}

const isObject = (value) => value !== null && typeof value === 'object' && !Array.isArray(value);
const isName = (value) => typeof value === 'string' && value !== '';
// A body is named by its id in files, by its index in the engine's description of a built scene.
const isBody = (value) => isName(value) || (Number.isInteger(value) && value >= 0);

// One curve: { body, quantity }, a circuit part's { part, quantity } (the part by id in files,
// by index in a description), or the question bank's { bodyID, yQuantity }.
function readSeries(entry) {
  if (!isObject(entry)) return null;
  const quantity = entry.quantity ?? entry.yQuantity;
  if (!isName(quantity)) return null;
  if (entry.part !== undefined && entry.part !== null)
    return isBody(entry.part) ? { part: entry.part, quantity } : null;
  const body = entry.body ?? entry.bodyID;
  return isBody(body) ? { body, quantity } : null;
}

// One card: { x, series }, or the question bank's { xQuantity, bodyID, yQuantity, series } whose
// own curve comes first. A card with nothing readable in it is no card.
function readGraph(entry) {
  if (!isObject(entry)) return null;
  const x = entry.x ?? entry.xQuantity;
  const curves = [];
  if (entry.yQuantity !== undefined) curves.push(readSeries(entry));
  if (Array.isArray(entry.series)) curves.push(...entry.series.map(readSeries));
  const series = curves.filter(Boolean);
  const readable = isName(x) || series.length > 0 || (Array.isArray(entry.series) && entry.series.length === 0);
  return readable ? { x: isName(x) ? x : 'Time', series } : null;
}

/// The graph cards of a `graphs` member: an array of { x, series: [{ body, quantity }] }, or
/// null when the member is absent or unreadable (the page then shows its default graph). An
/// empty array is a file saved with every graph closed.
export function readGraphs(value) {
  if (!Array.isArray(value)) return null;
  const cards = value.map(readGraph).filter(Boolean);
  return cards.length || value.length === 0 ? cards : null;
}

/// The open teaching cards: entries with a `kind`, kept as written so that a card this page
/// does not have survives a save; null when the member is absent or unreadable (each card then
/// shows as it does for a new document).
export const readCards = (value) =>
  Array.isArray(value) ? value.filter((entry) => isObject(entry) && isName(entry.kind)) : null;

/// The bodies whose details panel is open, by id. Unreadable: none.
export const readDetailPanels = (value) =>
  Array.isArray(value)
    ? value.filter((entry) => isObject(entry) && isName(entry.body)).map((entry) => ({ body: entry.body }))
    : [];

/// The page's members of a file's text: graphs and cards are null, detailPanels empty, when the
/// file has none, when the text is a bare scene record or when it is not JSON at all (the engine
/// says why).
export function unwrapDocument(text) {
  let root = null;
  try {
    root = JSON.parse(text);
  } catch {
    root = null;
  }
  const wrapped = isObject(root) && isObject(root.scene);
  return {
    graphs: wrapped ? readGraphs(root.graphs) : null,
    cards: wrapped ? readCards(root.cards) : null,
    detailPanels: wrapped ? readDetailPanels(root.detailPanels) : [],
  };
}
