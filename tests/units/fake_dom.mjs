// Just enough of a document for the page's modules that build nodes (Markdown, KaTeX's output),
// so that their unit tests run in Node: elements with attributes, classes, children and text.
// `outline(node)` writes a tree as compact markup for comparing with what a test expects.

class FakeNode {
  constructor() {
    this.childNodes = [];
    this.parentNode = null;
  }

  get textContent() {
    return this.childNodes.map((c) => c.textContent).join('');
  }

  set textContent(text) {
    this.replaceChildren();
    if (text !== '') this.append(String(text));
  }

  append(...children) {
    for (const child of children) this.appendChild(typeof child === 'string' ? new FakeText(child) : child);
  }

  appendChild(child) {
    child.parentNode = this;
    this.childNodes.push(child);
    return child;
  }

  replaceChildren(...children) {
    this.childNodes = [];
    this.append(...children);
  }
}

class FakeText extends FakeNode {
  constructor(text) {
    super();
    this.data = text;
  }

  get textContent() {
    return this.data;
  }
}

class FakeElement extends FakeNode {
  constructor(tag) {
    super();
    this.tagName = tag.toUpperCase();
    this.attributes = new Map();
    this.dataset = {};
    this.style = {};
    this.className = '';
    this.listeners = [];
  }

  get children() {
    return this.childNodes.filter((c) => c instanceof FakeElement);
  }

  setAttribute(name, value) {
    this.attributes.set(name, String(value));
  }

  getAttribute(name) {
    return this.attributes.get(name) ?? null;
  }

  addEventListener(type, listener) {
    this.listeners.push([type, listener]);
  }
}

/// Installs the fake as the global document (and Node, for `instanceof Node`).
export function installFakeDom() {
  globalThis.Node = FakeNode;
  globalThis.document = {
    compatMode: 'CSS1Compat',
    documentElement: {},
    createElement: (tag) => new FakeElement(tag),
    createElementNS: (ns, tag) => new FakeElement(tag),
    createTextNode: (text) => new FakeText(text),
    createDocumentFragment: () => new FakeElement('#fragment'),
  };
}

/// A node as markup without attributes other than the class: <p>a<strong>b</strong></p>.
export function outline(node) {
  if (node instanceof FakeText) return node.data;
  const tag = node.tagName.toLowerCase();
  const inner = node.childNodes.map(outline).join('');
  return tag === '#fragment' ? inner : `<${tag}${node.className ? ` class="${node.className}"` : ''}>${inner}</${tag}>`;
}

export const element = (tag) => new FakeElement(tag);
