// Self-test mode only, before the page's own scripts (the shell adds it to every window then):
// every error the page meets from its first line on is kept in a list the self-test reports,
// whether it was thrown, refused by the content policy, a resource that did not load or a
// console.error.
(() => {
  const errors = [];
  window.__vortanaSelfTestErrors = errors;
  const note = (kind, text) => errors.push(kind + ': ' + String(text).slice(0, 800));
  window.addEventListener(
    'error',
    (event) => {
      const source = event.target;
      if (source && source !== window && source instanceof Element) {
        note('not loaded', source.src || source.href || source.tagName);
      } else {
        const stack = event.error && event.error.stack ? '\n' + event.error.stack : '';
        note('uncaught', event.message + ' at ' + event.filename + ':' + event.lineno + stack);
      }
    },
    true,
  );
  window.addEventListener('unhandledrejection', (event) => {
    const reason = event.reason;
    note('unhandled rejection', String(reason) + (reason && reason.stack ? '\n' + reason.stack : ''));
  });
  document.addEventListener('securitypolicyviolation', (event) => {
    note(
      'refused by the policy',
      event.violatedDirective +
        ' ' +
        (event.blockedURI || 'inline') +
        ' at ' +
        event.sourceFile +
        ':' +
        event.lineNumber,
    );
  });
  const original = console.error.bind(console);
  console.error = (...args) => {
    note('console.error', args.map((a) => String(a) + (a && a.stack ? '\n' + a.stack : '')).join(' '));
    original(...args);
  };
})();
