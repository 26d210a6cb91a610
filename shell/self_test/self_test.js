// The shell's self-test, run in the main window in self-test mode only (the shell evaluates this
// file once the page has loaded, after setting `globalThis.__vortanaSelfTest` to `{ tour, walk }`).
// It waits for the page to be ready, with the scene and the files named on the command line,
// records what the page shows before and after Run (time, body positions, graph points and ink,
// meters) and the file Save would write, fetches the help pages and "/api/config", runs a
// solution check in its worker and, with `tour`, takes a teacher's first lesson through the
// page's buttons, or with the walk "editor" builds a first scene with the drawing tools and
// checks the layout at three window sizes. The record goes to the shell's `self_test_report`
// command with the errors the page met (`pageErrors`); judging it is the tests' work
// (shell/tests/e2e).
//
// Every step waits for what it needs (the page ready, the run gone on, a dialog closed) up to a
// limit generous enough for a busy machine; a condition that never comes ends the step with an
// error in the record, so the test fails and says which.
(async ({ tour: takeTour = false, walk: walkName = null } = {}) => {
  // What the test reads of the page, and only here: the laboratory object the page leaves on
  // the window, whether it is ready, its clock and its bodies, its graphs, the scene and the
  // file it would save. The rest of the script goes through these and the page's own buttons.
  const lab = () => globalThis.vortana;
  const pageReady = () => {
    const run = document.getElementById('run');
    return Boolean(lab()?.ready && lab().scene && run && !run.disabled);
  };
  const pageStartError = () => lab()?.error;
  const time = () => lab()?.state?.t;
  // Where each body is in the frame the page drew last, read by name.
  const positions = () => {
    const frame = lab()?.state;
    const out = [];
    for (let i = 0; frame && i < frame.bodyCount; i++) out.push([frame.body(i).x, frame.body(i).y]);
    return out;
  };
  const points = () => graphCards().map((card) => card.series.map((s) => s.points.length));
  // Whether the engine module can run a scene at all (a module without stepping cannot).
  const canRun = () => Boolean(lab()?.engine?.has?.('lab_step') && lab().engine.has('lab_state'));
  const graphCards = () => lab()?.graphs ?? [];
  const graphLayouts = () => JSON.stringify(graphCards().map((card) => card.layout()));
  const sceneJson = () => lab().engine.sceneDocument();
  const documentText = () => lab()?.documentText?.() ?? null;
  const openedFiles = () => lab()?.openedFiles ?? [];
  // Where a point of the scene (metres) is on the canvas, in CSS pixels.
  const toScreen = (x, y) => lab().view.toScreen(x, y);
  const runChecks = (sceneText) => lab().runChecks(sceneText);
  // The page's hook for the files the shell hands over: it asks for them and opens each.
  const openWaitingFiles = () => window.__vortanaOpenWaiting();

  // How long a step may wait for its condition. A loaded machine (a build beside the tests, a
  // second browser) starves the window of frames for seconds at a time; these limits are far
  // beyond what an idle machine needs (a second or two) and well within the test's own limit.
  const readyLimit = 120000;
  const runLimit = 60000;
  const stepLimit = 30000;
  // A run "went on" once the page shows this much of it (seconds of the scene's time): enough
  // for the graphs to gain points and a ball to fall visibly, little enough for a short scene.
  const runLength = 0.5;

  const record = {};
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  // Waits until `test()` holds, checking every 50 ms, for at most `ms`; answers whether it held.
  const until = async (test, ms = stepLimit) => {
    const began = performance.now();
    while (!test()) {
      if (performance.now() - began >= ms) return Boolean(test());
      await sleep(50);
    }
    return true;
  };
  const seconds = (ms) => `${ms / 1000} s`;
  // Presses Run and waits for the run to go on: the first frame drawn after the press shows a
  // later time, and the run goes on until `runLength` has passed on the page's clock.
  const runAndWait = async () => {
    const start = time();
    document.getElementById('run').click();
    if (!canRun()) return; // nothing can advance; the report shows the time unchanged
    if (!(await until(() => time() > start, runLimit))) {
      throw new Error(`no frame drawn after Run within ${seconds(runLimit)}: the time stayed at ${start}`);
    }
    if (!(await until(() => time() >= start + runLength, runLimit))) {
      throw new Error(
        `the run did not go on for ${runLength} s within ${seconds(runLimit)}: time went from ${start} to ${time()}`,
      );
    }
  };
  const ink = () =>
    Array.from(document.querySelectorAll('.graph-card canvas')).map((canvas) => {
      const context = canvas.getContext('2d');
      if (!context || canvas.width === 0 || canvas.height === 0) return 0;
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let count = 0;
      for (let i = 3; i < data.length; i += 4) if (data[i] !== 0) count++;
      return count;
    });
  const title = async (address) => {
    const text = await (await fetch(address)).text();
    const match = /<title[^>]*>([\s\S]*?)<\/title>/i.exec(text);
    return match ? match[1].trim() : null;
  };

  // A teacher's first lesson, one user action at a time through the page's own buttons: the
  // library, Run, a graph and a meter, Step, Back to Start, saving and opening the file again,
  // and the other language and back. Each step records what the page then showed.
  const takeTheTour = async () => {
    const tour = {};
    const began = performance.now();
    const byId = (id) => document.getElementById(id);
    const caption = (id) => byId(id)?.textContent.trim();
    const shownTitle = () => document.querySelector('.library-name')?.textContent.trim();
    // The shell writes a picture of the window when the test gave it a folder for one.
    const snapshot = async (name) => {
      const handler = window.webkit?.messageHandlers?.vortanaSnapshot;
      if (!handler) return null;
      const late = sleep(stepLimit).then(() => {
        throw new Error(`no snapshot after ${seconds(stepLimit)}`);
      });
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
      let inked = 0;
      for (let i = 0; i < data.length; i += 4) {
        if (data[i] !== data[0] || data[i + 1] !== data[1] || data[i + 2] !== data[2] || data[i + 3] !== data[3])
          inked++;
      }
      const box = canvas.getBoundingClientRect();
      const bodies = positions().map(([x, y]) => {
        const [px, py] = toScreen(x, y);
        const cx = Math.round((px * canvas.width) / box.width);
        const cy = Math.round((py * canvas.height) / box.height);
        if (cx < 0 || cy < 0 || cx >= canvas.width || cy >= canvas.height) return 'outside';
        return context.getImageData(cx, cy, 1, 1).data.join() === background ? 'background' : 'drawn';
      });
      return { ink: inked, bodies };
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

      // Run until it went on: time goes on, the graph gains points, the meters read.
      tour.positionsAtStart = positions();
      tour.pointsBeforeRun = points();
      tour.runCaption = caption('run');
      const runPressed = runAndWait();
      tour.runningCaption = caption('run'); // the click itself is synchronous
      await runPressed;
      tour.timeAfterRun = time();
      tour.pointsAfterRun = points();
      tour.meters = Array.from(document.querySelectorAll('.meter .meter-value')).map((m) => m.textContent.trim());
      tour.snapshots = [await snapshot('tour-after-run')];
      // The graph card sits below the scene's own cards: scrolled to, as a reader would, and
      // given a frame to show itself there.
      graphCards()[0]?.element.scrollIntoView({ block: 'center' });
      await new Promise((resolve) => requestAnimationFrame(() => resolve()));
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
      const saved = documentText();
      tour.savedBytes = saved === null ? null : new TextEncoder().encode(saved).length;
      const sceneSaved = JSON.stringify(sceneJson());
      const layoutSaved = graphLayouts();
      const titleSaved = shownTitle();
      const name = 'Tour.psim';
      const fetchAsPage = window.fetch;
      window.fetch = (address, init) =>
        String(address).endsWith('/opened_files')
          ? Promise.resolve(
              new Response(JSON.stringify([[name, saved, '']]), { headers: { 'Content-Type': 'application/json' } }),
            )
          : fetchAsPage(address, init);
      try {
        openWaitingFiles();
        tour.reopenArrived = await until(() => openedFiles().includes(name));
      } finally {
        window.fetch = fetchAsPage;
      }
      tour.reopened = {
        title: shownTitle() === titleSaved,
        scene: JSON.stringify(sceneJson()) === sceneSaved,
        graphs: graphLayouts() === layoutSaved,
        file: documentText() === saved,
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
        entry: document
          .querySelector(`.library-item[data-kind="template"][data-index="${entryIndex}"]`)
          ?.textContent.trim(),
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
  };

  // A new user's first scene in the window, as the user would make it: from New, a ground, a
  // slope, a box on the slope and a spring from the box to the slope, drawn with the palette's
  // tools through pointer events on the canvas; Run; the box dragged with the hand; Back to
  // Start; the box's friction changed in the inspector and undone; the file saved and opened
  // again. Then the window at three sizes with a scene of several meters: the toolbar's height,
  // the instrument boxes and the canvas, each with a picture.
  const takeTheEditorWalk = async () => {
    const walk = { steps: [] };
    const began = performance.now();
    const byId = (id) => document.getElementById(id);
    const app = lab();
    const canvas = byId('scene');
    const step = (name) => walk.steps.push(name);
    const snapshot = async (name) => {
      const handler = window.webkit?.messageHandlers?.vortanaSnapshot;
      if (!handler) return null;
      try {
        return await Promise.race([
          handler.postMessage(name),
          sleep(stepLimit).then(() => 'failed: no snapshot in time'),
        ]);
      } catch (e) {
        return 'failed: ' + String(e && e.message ? e.message : e);
      }
    };
    // The window at `width` x `height`, once the page has its new size.
    const resize = async (width, height) => {
      const handler = window.webkit?.messageHandlers?.vortanaResize;
      if (!handler) throw new Error('the window cannot be resized');
      await handler.postMessage(`${width}x${height}`);
      if (!(await until(() => window.innerWidth === width && window.innerHeight === height))) {
        throw new Error(`the page is ${window.innerWidth} x ${window.innerHeight}, not ${width} x ${height}`);
      }
      // Two frames for the layout and the canvas to follow.
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    };
    // Pointer events on the canvas at world points (m), as a mouse gives them.
    const pointer = (type, [x, y], buttons) => {
      const [px, py] = toScreen(x, y);
      const box = canvas.getBoundingClientRect();
      canvas.dispatchEvent(
        new PointerEvent(type, {
          bubbles: true,
          cancelable: true,
          composed: true,
          pointerId: 1,
          pointerType: 'mouse',
          isPrimary: true,
          button: 0,
          buttons,
          clientX: box.left + px,
          clientY: box.top + py,
        }),
      );
    };
    const press = (at) => pointer('pointerdown', at, 1);
    const moveTo = (at) => pointer('pointermove', at, 1);
    const release = (at) => pointer('pointerup', at, 0);
    const click = (at) => {
      press(at);
      release(at);
    };
    const drag = async (from, to) => {
      press(from);
      for (let i = 1; i <= 6; i++) {
        moveTo([from[0] + ((to[0] - from[0]) * i) / 6, from[1] + ((to[1] - from[1]) * i) / 6]);
        await sleep(20);
      }
      release(to);
    };
    const tool = (id) => document.querySelector(`[data-tool="${id}"]`).click();
    const bodies = () => app.description.bodies ?? [];
    const named = (kind) => bodies().findIndex((b) => b.shape === kind || b.kind === kind);
    const count = (n) => until(() => bodies().length === n);
    const questions = [];
    const confirmAsShell = window.confirm;
    window.confirm = async (message) => (questions.push(String(message)), true);
    try {
      await resize(1024, 768);
      byId('new').click();
      if (!(await until(() => bodies().length === 0 && time() === 0))) throw new Error('New left bodies');
      walk.paletteShown = !byId('palette').hidden;
      step('new');

      tool('ground');
      click([0, 0]);
      if (!(await count(1))) throw new Error('no ground was added');
      tool('slope');
      click([1, 0.8]);
      if (!(await count(2))) throw new Error('no slope was added');
      // The box goes on the slope's face, above the middle of its rise: the slope's extent is
      // read from what the canvas draws there.
      const slope = 1;
      const foot = app.engine.state().body(slope);
      const on = (x, y) => app.renderer.bodyAt(app.description, app.engine.state(), { x, y }) === slope;
      const xs = [];
      for (let x = foot.x - 6; x <= foot.x + 6; x += 0.05) if (on(x, foot.y + 0.05)) xs.push(x);
      if (xs.length === 0) throw new Error('the slope is not drawn where it is');
      const middle = (xs[0] + xs[xs.length - 1]) / 2;
      let face = foot.y;
      while (on(middle, face + 0.02) && face < foot.y + 10) face += 0.02;
      tool('box');
      click([middle, face + 0.6]);
      if (!(await count(3))) throw new Error('no box was added');
      const box = 2;
      const boxAt = app.engine.state().body(box);
      // A box drawn into the slope's face is lifted clear of it: the slope is right under it.
      let below = boxAt.y;
      while (!on(boxAt.x, below) && below > boxAt.y - 3) below -= 0.02;
      walk.boxOnSlope = on(boxAt.x, below) && !on(boxAt.x, boxAt.y);
      // The spring from the box to the slope's top.
      tool('spring');
      const high = xs[xs[0] < middle && on(xs[0], face + 1) ? 0 : xs.length - 1];
      let topY = foot.y;
      while (on(high, topY + 0.02) && topY < foot.y + 10) topY += 0.02;
      await drag([boxAt.x, boxAt.y], [high, topY - 0.1]);
      if (!(await until(() => (app.description.joints ?? []).length === 1))) throw new Error('no spring was drawn');
      walk.built = {
        bodies: bodies().map((b) => ({ name: b.name, fixed: Boolean(b.fixed) })),
        joints: app.description.joints.map((j) => j.type),
      };
      tool('select');
      step('built');

      // Run, then take the box with the hand and pull it up and to the left.
      byId('run').click();
      if (!(await until(() => time() > 0.3, runLimit))) throw new Error('the run did not go on');
      const held = app.engine.state().body(box);
      const from = [held.x, held.y];
      const target = [held.x - 2, held.y + 2];
      press(from);
      for (let i = 1; i <= 6; i++) {
        moveTo([from[0] + ((target[0] - from[0]) * i) / 6, from[1] + ((target[1] - from[1]) * i) / 6]);
        await sleep(30);
      }
      const runFrom = time();
      await until(() => time() > runFrom + 0.5, runLimit);
      const pulled = app.engine.state().body(box);
      release(target);
      walk.hand = { from, to: [pulled.x, pulled.y], target };
      byId('run').click();
      byId('reset').click();
      if (!(await until(() => time() === 0))) throw new Error('Back to Start left the clock at ' + time());
      step('hand');

      // The box's friction in the inspector, then undone with Ctrl+Z.
      const boxStart = app.engine.state().body(box);
      click([boxStart.x, boxStart.y]);
      const friction = document.querySelector('.inspector-field[data-field="friction"]');
      if (!(await until(() => friction && !friction.closest('[hidden]') && !friction.disabled)))
        throw new Error('the inspector shows no friction');
      walk.frictionBefore = bodies()[box].friction;
      friction.value = '0,7';
      friction.dispatchEvent(new Event('change', { bubbles: true }));
      walk.frictionTyped = bodies()[box].friction;
      friction.blur();
      document.dispatchEvent(new KeyboardEvent('keydown', { key: 'z', ctrlKey: true, bubbles: true }));
      walk.frictionUndone = bodies()[box].friction;
      walk.frictionField = friction.value;
      step('friction');

      // Saved and opened again, as the shell hands a file to the page.
      const saved = documentText();
      const sceneSaved = JSON.stringify(sceneJson());
      const name = 'First scene.psim';
      const fetchAsPage = window.fetch;
      window.fetch = (address, init) =>
        String(address).endsWith('/opened_files')
          ? Promise.resolve(
              new Response(JSON.stringify([[name, saved, '']]), { headers: { 'Content-Type': 'application/json' } }),
            )
          : fetchAsPage(address, init);
      try {
        openWaitingFiles();
        walk.reopenArrived = await until(() => openedFiles().includes(name));
      } finally {
        window.fetch = fetchAsPage;
      }
      walk.reopened = { scene: JSON.stringify(sceneJson()) === sceneSaved, bodies: bodies().length, time: time() };
      walk.snapshots = [await snapshot('walk-built')];
      step('reopened');

      // The layout at three sizes, with a library scene of several meters.
      const atwood = app.engine.templates().find((entry) => entry.name === 'Atwood Machine');
      if (!atwood || app.openEntry('template', atwood.index) !== null) throw new Error('Atwood Machine did not open');
      walk.layoutScene = app.description.title ?? atwood.name;
      walk.layouts = [];
      for (const [width, height] of [
        [640, 480],
        [1024, 768],
        [1920, 1080],
      ]) {
        await resize(width, height);
        // The instrument boxes are placed again for the new size on the next frames.
        await sleep(300);
        await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
        const toolbar = document.querySelector('.toolbar').getBoundingClientRect();
        const button = byId('run').getBoundingClientRect();
        const scene = canvas.getBoundingClientRect();
        const boxes = Array.from(document.querySelectorAll('#instruments .instrument'))
          .filter((node) => !node.hidden)
          .map((node) => {
            const r = node.getBoundingClientRect();
            return [r.left, r.top, r.right, r.bottom];
          });
        const overlaps = [];
        boxes.forEach((a, i) =>
          boxes.slice(i + 1).forEach((b, k) => {
            if (a[0] < b[2] - 0.5 && b[0] < a[2] - 0.5 && a[1] < b[3] - 0.5 && b[1] < a[3] - 0.5)
              overlaps.push([i, i + 1 + k]);
          }),
        );
        walk.layouts.push({
          width,
          height,
          toolbarHeight: toolbar.height,
          buttonHeight: button.height,
          canvas: [scene.left, scene.top, scene.right, scene.bottom],
          boxes: boxes.length,
          overlaps,
          snapshot: await snapshot(`walk-layout-${width}x${height}`),
        });
      }
      step('layouts');
    } catch (e) {
      walk.error = String(e && e.stack ? e.stack : e);
    } finally {
      window.confirm = confirmAsShell;
    }
    walk.questions = questions;
    walk.seconds = Math.round(performance.now() - began) / 1000;
    return walk;
  };

  try {
    if (!(await until(() => pageReady() || pageStartError() !== undefined, readyLimit)) || !pageReady()) {
      throw new Error(
        `the page was not ready within ${seconds(readyLimit)}` + (pageStartError() ? ': ' + pageStartError() : ''),
      );
    }
    record.href = location.href;
    record.serviceWorker = !!(navigator.serviceWorker && navigator.serviceWorker.controller);
    record.scene = document.querySelector('.library-name')?.textContent.trim() ?? null;
    record.openedFiles = openedFiles();
    record.positionsBefore = positions();
    record.pointsBefore = points();
    record.startTime = time();
    record.inkBefore = ink();
    await runAndWait();
    record.timeAfterRun = time();
    record.graphs = document.querySelectorAll('.graph-card canvas').length;
    record.inkAfter = ink();
    record.positionsAfter = positions();
    record.pointsAfter = points();
    record.meters = Array.from(document.querySelectorAll('.meter .meter-value')).map((m) => m.textContent);
    // The file Save would write; the save dialog itself cannot be answered here.
    const saved = documentText();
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
      const scene = sceneJson();
      scene.checks = [{ formula: 't', time: 1, expected: 1, tolerance: 0.01 }];
      const rows = await runChecks(JSON.stringify(scene));
      record.checkWorker = Array.isArray(rows)
        ? rows.map((r) => (r.passed ? 'passed' : 'failed')).join(' ')
        : JSON.stringify(rows);
    } catch (e) {
      record.checkWorker = String(e && e.message);
    }
    if (walkName === 'editor') record.walk = await takeTheEditorWalk();
    else if (takeTour) record.tour = await takeTheTour();
  } catch (e) {
    record.error = String(e && e.message ? e.message : e);
  }
  // Everything the page met from its first line on, as the shell's self-test environment kept it.
  if (window.__vortanaSelfTestErrors) record.pageErrors = window.__vortanaSelfTestErrors.slice();
  await fetch('ipc://localhost/self_test_report', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ report: JSON.stringify(record) }),
  });
})(globalThis.__vortanaSelfTest ?? {});
