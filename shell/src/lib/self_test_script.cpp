#include "self_test_script.h"

#include <cstdlib>

namespace vt::shell {

namespace {

// The tour a teacher takes on a first lesson, one user action at a time through the page's own
// buttons: the library, Run, a graph and a meter, Step, Back to Start, saving and opening the
// file again, and the other language and back. Each step records what the page then showed;
// judging it is the test's work. Runs inside the self-test's try, after its own steps.
constexpr const char* tour_steps = R"JS(
    record.tour = await (async () => {
      const tour = {};
      const began = performance.now();
      const byId = (id) => document.getElementById(id);
      const lab = globalThis.vortana;
      const time = () => lab.state?.t;
      const caption = (id) => byId(id)?.textContent.trim();
      const shownTitle = () => document.querySelector('.library-name')?.textContent.trim();
      const until = async (test, ms = 5000) => {
        for (let waited = 0; waited < ms && !test(); waited += 50) await sleep(50);
        return Boolean(test());
      };
      // The shell writes a picture of the window when the test gave it a folder for one.
      const snapshot = async (name) => {
        const handler = window.webkit?.messageHandlers?.vortanaSnapshot;
        if (!handler) return null;
        const late = sleep(10000).then(() => { throw new Error('no snapshot after 10 s'); });
        try {
          return await Promise.race([handler.postMessage(name), late]);
        } catch (e) {
          return 'failed: ' + String(e && e.message ? e.message : e);
        }
      };
      // The scene canvas's pixels that are not its background (the colour of its corner), and
      // whether the centre of each body is drawn in another colour than the background.
      const sceneInk = () => {
        const canvas = byId('scene');
        const context = canvas.getContext('2d');
        const { data } = context.getImageData(0, 0, canvas.width, canvas.height);
        const background = data.slice(0, 4).join();
        let ink = 0;
        for (let i = 0; i < data.length; i += 4) {
          if (data[i] !== data[0] || data[i + 1] !== data[1] || data[i + 2] !== data[2] || data[i + 3] !== data[3]) ink++;
        }
        const box = canvas.getBoundingClientRect();
        const bodies = positions().map(([x, y]) => {
          const [px, py] = lab.view.toScreen(x, y);
          const cx = Math.round((px * canvas.width) / box.width);
          const cy = Math.round((py * canvas.height) / box.height);
          if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) return 'outside';
          return context.getImageData(cx, cy, 1, 1).data.join() === background ? 'background' : 'drawn';
        });
        return { ink, bodies };
      };
      // A question the page asks (the unsaved-changes one) would wait for a person: it is
      // answered OK, as a teacher going on would, and kept for the report.
      tour.questions = [];
      const confirmAsShell = window.confirm;
      window.confirm = async (message) => (tour.questions.push(String(message)), true);
      try {
        // The library, as a user opens it: its button, then the entry in the list.
        tour.titleBefore = shownTitle();
        tour.canvasBefore = sceneInk();
        byId('library').click();
        const dialog = document.querySelector('.library-dialog');
        tour.libraryOpened = Boolean(dialog?.open);
        const items = Array.from(document.querySelectorAll('.library-item'));
        tour.libraryEntries = items.length;
        const entry = items.find((b) => ['Ball Drop', 'Πτώση μπάλας'].includes(b.textContent.trim()));
        if (!entry) throw new Error('the library lists no Ball Drop');
        tour.libraryEntry = entry.textContent.trim();
        entry.click();
        await until(() => !dialog.open && shownTitle() !== tour.titleBefore);
        tour.libraryClosed = !dialog.open;
        tour.title = shownTitle();
        tour.canvas = sceneInk();
        tour.timeOpened = time();

        // Run for about a second: time goes on, the graph gains points, the meters read.
        tour.positionsAtStart = positions();
        tour.pointsBeforeRun = points();
        tour.runCaption = caption('run');
        byId('run').click();
        tour.runningCaption = caption('run');
        await sleep(1000);
        tour.timeAfterRun = time();
        tour.pointsAfterRun = points();
        tour.meters = Array.from(document.querySelectorAll('.meter .meter-value')).map((m) => m.textContent.trim());
        tour.snapshots = [await snapshot('tour-after-run')];
        // The graph card sits below the scene's own cards: scrolled to, as a reader would.
        lab.graphs[0]?.element.scrollIntoView({ block: 'center' });
        await sleep(100);
        tour.snapshots.push(await snapshot('tour-graph'));

        // One Step: paused, one frame on (a frame is 1/120 s, or 1/480 s in slow motion).
        tour.speed = Number(byId('speed').value);
        const beforeStep = time();
        byId('step').click();
        tour.step = { before: beforeStep, after: time(), caption: caption('run') };

        // Back to Start: the clock at zero and the bodies where they began.
        byId('reset').click();
        tour.timeAfterReset = time();
        tour.positionsAfterReset = positions();
        tour.pointsAfterReset = points();

        // Save and open again. The file is the one Save writes; it goes in by the page's own way
        // for files the shell hands over (its hook asks for the waiting files and opens each).
        // The shell's queue fills only from the command line, so the hook's one request for it
        // is answered here with the saved file.
        const saved = lab.documentText();
        tour.savedBytes = saved === null ? null : new TextEncoder().encode(saved).length;
        const sceneSaved = JSON.stringify(lab.engine.ask('lab_scene_json'));
        const layoutSaved = JSON.stringify(lab.graphs.map((card) => card.layout()));
        const titleSaved = shownTitle();
        const name = 'Tour.psim';
        const fetchAsPage = window.fetch;
        window.fetch = (address, init) =>
          String(address).endsWith('/opened_files')
            ? Promise.resolve(new Response(JSON.stringify([[name, saved, '']]), { headers: { 'Content-Type': 'application/json' } }))
            : fetchAsPage(address, init);
        try {
          window.__vortanaOpenWaiting();
          tour.reopenArrived = await until(() => (lab.openedFiles ?? []).includes(name));
        } finally {
          window.fetch = fetchAsPage;
        }
        tour.reopened = {
          title: shownTitle() === titleSaved,
          scene: JSON.stringify(lab.engine.ask('lab_scene_json')) === sceneSaved,
          graphs: JSON.stringify(lab.graphs.map((card) => card.layout())) === layoutSaved,
          file: lab.documentText() === saved,
          time: time(),
          status: byId('status')?.textContent.trim(),
        };

        // The other language and back: the captions, the language button and the library follow.
        const entryIndex = entry.dataset.index;
        const shown = () => ({
          lang: document.documentElement.lang,
          run: caption('run'),
          step: caption('step'),
          reset: caption('reset'),
          language: caption('language'),
          entry: document.querySelector(`.library-item[data-kind="template"][data-index="${entryIndex}"]`)?.textContent.trim(),
        });
        tour.languages = [shown()];
        byId('language').click();
        tour.languages.push(shown());
        byId('language').click();
        tour.languages.push(shown());
      } catch (e) {
        tour.error = String(e && e.stack ? e.stack : e);
      } finally {
        window.confirm = confirmAsShell;
      }
      tour.seconds = Math.round(performance.now() - began) / 1000;
      return tour;
    })();
)JS";

} // namespace

std::string self_test_script() {
    return self_test_script(std::getenv("VORTANA_TOUR") != nullptr);
}

std::string self_test_script(bool tour) {
    std::string script = R"JS((async () => {
  const record = {};
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const ink = () => Array.from(document.querySelectorAll('.graph-card canvas')).map((canvas) => {
    const context = canvas.getContext('2d');
    if (!context || canvas.width === 0 || canvas.height === 0) return 0;
    const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
    let count = 0;
    for (let i = 3; i < data.length; i += 4) if (data[i] !== 0) count++;
    return count;
  });
  // Where each body is, from the page's state array (six values per body after a head of six).
  const positions = () => {
    const values = globalThis.vortana?.state?.values;
    const out = [];
    for (let i = 0; values && i < values[4]; i++) out.push([values[6 + 6 * i], values[7 + 6 * i]]);
    return out;
  };
  const points = () => (globalThis.vortana?.graphs ?? []).map((card) => card.series.map((s) => s.points.length));
  const title = async (address) => {
    const text = await (await fetch(address)).text();
    const match = /<title[^>]*>([\s\S]*?)<\/title>/i.exec(text);
    return match ? match[1].trim() : null;
  };
  try {
    for (let i = 0; i < 150; i++) {
      const run = document.getElementById('run');
      if (globalThis.vortana?.ready && globalThis.vortana.scene && run && !run.disabled) break;
      await sleep(100);
    }
    record.href = location.href;
    record.serviceWorker = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
    record.scene = document.querySelector('.library-name')?.textContent.trim() ?? null;
    record.openedFiles = globalThis.vortana?.openedFiles ?? [];
    record.positionsBefore = positions();
    record.pointsBefore = points();
    record.startTime = globalThis.vortana?.state?.t;
    record.inkBefore = ink();
    document.getElementById('run').click();
    await sleep(2000);
    record.timeAfterRun = globalThis.vortana?.state?.t;
    record.graphs = document.querySelectorAll('.graph-card canvas').length;
    record.inkAfter = ink();
    record.positionsAfter = positions();
    record.pointsAfter = points();
    record.meters = Array.from(document.querySelectorAll('.meter .meter-value')).map((m) => m.textContent);
    // The file Save would write; the save dialog itself cannot be answered here.
    const saved = globalThis.vortana?.documentText?.();
    record.saved = saved ? JSON.parse(saved) : null;
    record.pages = { help: await title('help'), guide: await title('guide'), helpEn: await title('help-en') };
    try {
      record.api = 'HTTP ' + (await fetch('/api/config')).status;
    } catch (e) {
      record.api = String(e && e.message);
    }
    // The solution checks run in a worker with an engine of its own, under the page's policy: a
    // check of the open scene's clock at 1 s has to come back passed.
    try {
      const scene = globalThis.vortana.engine.ask('lab_scene_json');
      scene.checks = [{ formula: 't', time: 1, expected: 1, tolerance: 0.01 }];
      const rows = await globalThis.vortana.runChecks(JSON.stringify(scene));
      record.checkWorker = Array.isArray(rows) ? rows.map((r) => (r.passed ? 'passed' : 'failed')).join(' ') : JSON.stringify(rows);
    } catch (e) {
      record.checkWorker = String(e && e.message);
    }
)JS";
    if (tour) {
        script += tour_steps;
    }
    script += R"JS(
  } catch (e) {
    record.error = String(e);
  }
  // Everything the page met from its first line on, as the shell's self-test environment kept it.
  if (window.__vortanaSelfTestErrors) record.pageErrors = window.__vortanaSelfTestErrors.slice();
  await fetch('ipc://localhost/self_test_report', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ report: JSON.stringify(record) }),
  });
})();)JS";
    return script;
}

} // namespace vt::shell
