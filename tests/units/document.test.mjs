// Scene files: the engine's scene wrapped with the page's members, and read back whatever a
// file holds.
import assert from 'node:assert/strict';
import test from 'node:test';

import { unwrapDocument, wrapDocument } from '../../content/src/files/document.js';

test('a wrapped file keeps the scene text byte for byte and reads back its members', () => {
  // The scene's own text, odd spacing and number forms included, must not be re-encoded.
  const scene = '{"bodies":[{"id":"b1","mass":1.0E0}],  "metadata":{"title":"Πτώση"}}';
  const members = {
    graphs: [{ x: 'Time', series: [{ body: 'b1', quantity: 'Pos Y' }] }],
    cards: [{ kind: 'lesson' }, { kind: 'a card of a newer page', open: true }],
    detailPanels: [{ body: 'b1' }],
  };
  const text = wrapDocument(scene, members);
  assert.ok(text.startsWith('{"scene":' + scene + ','));
  assert.deepEqual(unwrapDocument(text), members);
  // Every graph closed is kept as no graphs, not as "show the default graph".
  assert.deepEqual(unwrapDocument(wrapDocument(scene, {})), { graphs: [], cards: [], detailPanels: [] });
});

test('members that cannot be read count as absent and never stop the scene opening', () => {
  const none = { graphs: null, cards: null, detailPanels: [] };
  const cases = [
    ['not JSON at all', none],
    ['{"bodies":[]}', none],
    ['[1, 2]', none],
    ['{"scene":"text"}', none],
    ['{"scene":{},"graphs":"x","cards":{},"detailPanels":7}', none],
    [
      '{"scene":{},"graphs":[5, {"x":"Time","series":[{"body":"b"}, {"body":"b","quantity":"Vel X"}]}],"cards":[{"kind":""},{"kind":"solution"}],"detailPanels":[{"body":3},{"body":"b"}]}',
      {
        graphs: [{ x: 'Time', series: [{ body: 'b', quantity: 'Vel X' }] }],
        cards: [{ kind: 'solution' }],
        detailPanels: [{ body: 'b' }],
      },
    ],
    // The question bank's form: the card's own curve first, bodies by index.
    [
      '{"scene":{},"graphs":[{"xQuantity":"Time","bodyID":0,"yQuantity":"Pos Y","series":[{"bodyID":1,"yQuantity":"Pos X"}]}]}',
      {
        graphs: [
          {
            x: 'Time',
            series: [
              { body: 0, quantity: 'Pos Y' },
              { body: 1, quantity: 'Pos X' },
            ],
          },
        ],
        cards: null,
        detailPanels: [],
      },
    ],
    // A circuit part's curve keeps its part; a part that is neither an id nor an index drops
    // the curve rather than reading it as a body's.
    [
      '{"scene":{},"graphs":[{"x":"Time","series":[{"part":"c2","quantity":"Current I"},{"part":1,"quantity":"Voltage V"},{"part":-1,"body":"b","quantity":"Power P"}]}]}',
      {
        graphs: [
          {
            x: 'Time',
            series: [
              { part: 'c2', quantity: 'Current I' },
              { part: 1, quantity: 'Voltage V' },
            ],
          },
        ],
        cards: null,
        detailPanels: [],
      },
    ],
    // A card whose x cannot be read is measured against time.
    [
      '{"scene":{},"graphs":[{"x":4,"series":[]}]}',
      { graphs: [{ x: 'Time', series: [] }], cards: null, detailPanels: [] },
    ],
  ];
  for (const [text, expected] of cases) assert.deepEqual(unwrapDocument(text), expected, text);
});
