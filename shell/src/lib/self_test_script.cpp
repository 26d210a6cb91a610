#include "self_test_script.h"

namespace vt::shell {

std::string self_test_script() {
    return R"JS((async () => {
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
  } catch (e) {
    record.error = String(e);
  }
  await fetch('ipc://localhost/self_test_report', {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ report: JSON.stringify(record) }),
  });
})();)JS";
}

} // namespace vt::shell
