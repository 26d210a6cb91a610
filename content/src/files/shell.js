// The desktop shell's native commands, and the browser's own means where there is no shell.

const encoder = new TextEncoder();

// Commands travel as POST requests to the shell's bridge scheme: JSON arguments, or raw bytes
// with percent-encoded headers; a failure answers with its message as text.
export async function invoke(name, args = {}, bytes = null, headers = {}) {
  const init = { method: 'POST' };
  if (bytes) {
    // The shell cannot read a Blob body (WebKitGTK crashes on it): send the bytes themselves.
    init.body = bytes instanceof Blob ? await bytes.arrayBuffer() : bytes;
    init.headers = { 'Content-Type': 'application/octet-stream' };
    for (const [key, value] of Object.entries(headers)) {
      if (value !== undefined && value !== null) init.headers[key] = encodeURIComponent(value);
    }
  } else {
    init.body = JSON.stringify(args);
    init.headers = { 'Content-Type': 'application/json' };
  }
  const response = await fetch('ipc://localhost/' + name, init);
  const text = await response.text();
  if (!response.ok) throw new Error(text);
  return JSON.parse(text);
}

/// The page runs inside the desktop window (and so has the command bridge).
export const inShell = () => location.protocol === 'vortana:';

/// Asks the user for a file: the shell's dialog in the window, a file input in a browser.
/// Answers { name, text } or null when cancelled.
export async function chooseFile(extensions) {
  if (inShell()) {
    const chosen = await invoke('open_file', { extensions });
    return chosen ? { name: chosen[0], text: chosen[1] } : null;
  }
  return new Promise((resolve) => {
    const input = document.createElement('input');
    input.type = 'file';
    input.accept = extensions.map((e) => '.' + e).join(',');
    input.addEventListener('change', async () => {
      const file = input.files?.[0];
      resolve(file ? { name: file.name, text: await file.text() } : null);
    });
    input.addEventListener('cancel', () => resolve(null));
    input.click();
  });
}

/// Saves bytes (or text) under a suggested name: the shell's dialog, or a download. Answers
/// false when the user cancelled the dialog.
export async function saveFile(name, data, type = 'application/octet-stream') {
  const bytes = typeof data === 'string' ? encoder.encode(data) : data;
  if (inShell()) {
    return invoke('save_file', {}, bytes, { 'x-file-name': name });
  }
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  return true;
}

/// Scene files named on the shell's command line wait in a queue until the page asks.
export async function openedFiles() {
  if (!inShell()) return [];
  return invoke('opened_files');
}
