// Pictures drawn on bodies: the document carries each picture's bytes as Base64 text. Each is
// decoded once into an ImageBitmap and kept while a scene uses it; a picture that cannot be
// decoded is remembered as failed, and its body keeps its plain shape.

export class Pictures {
  /// `ready()` is called when a picture has been decoded, so that the view can be drawn again.
  constructor(ready) {
    this.entries = new Map();
    this.ready = ready;
  }

  /// The entry of one picture's Base64 text: { bitmap, failed }, decoding it the first time.
  entry(data) {
    if (typeof data !== 'string' || data === '') return null;
    let entry = this.entries.get(data);
    if (!entry) {
      entry = { bitmap: null, failed: false };
      this.entries.set(data, entry);
      this.decode(data, entry);
    }
    return entry;
  }

  async decode(data, entry) {
    try {
      if (typeof createImageBitmap !== 'function') throw new Error('no image decoding');
      const text = atob(data.replace(/\s+/g, ''));
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
      entry.bitmap = await createImageBitmap(new Blob([bytes]));
      this.ready?.();
    } catch {
      // Not Base64, or not a picture the browser reads: the body is drawn without it.
      entry.failed = true;
    }
  }

  /// Lets go of the pictures no longer used by the open scene.
  keepOnly(used) {
    for (const [data, entry] of this.entries) {
      if (used.has(data)) continue;
      entry.bitmap?.close?.();
      this.entries.delete(data);
    }
  }
}
