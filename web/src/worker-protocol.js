// The page's side of its worker: hands it the chosen files a few at a time,
// takes its rows back in the files' order, reads bytes for it where the
// engine lets only the page read a file, and replaces it when it breaks (a
// trap or an exception in the core) or when a read is cancelled, so that no
// file is lost and nothing waits on a stuck file.
import { kFirstBytes } from './reading.js';

// Handing a file to the worker costs this thread a look at the file on disk
// (the browser takes its size and date then: half a millisecond, several on
// a busy machine): files go over two at a time, in short turns, so that the
// page keeps drawing meanwhile.
export const kFilesPerMessage = 2;
export const kHandOverTurn = 8;  // ms spent handing files over at most, at one turn
export const kFilesAhead = 256;  // files handed over and not answered yet, at most

async function sliceOnPage(file, offset, length) {
  try {
    return new Uint8Array(await file.slice(offset, offset + length).arrayBuffer());
  } catch (error) {
    return null;
  }
}

export class ReadingWorker {
  // `makeWorker()`: a new Worker (or a stand-in with postMessage, terminate,
  // onmessage and onerror); `onRow(item, rows)` for each file in turn, rows
  // null for a file left out (of a folder, not named like a photo);
  // `onBroken(item)` when a worker failed on `item`; `now()` the clock.
  constructor({ makeWorker, onRow, onReady = () => {}, now = () => performance.now(),
    later = (f) => setTimeout(f, 0) }) {
    this.makeWorker = makeWorker;
    this.onRow = onRow;
    this.onReady = onReady;
    this.now = now;
    this.later = later;
    this.items = [];
    this.next = 0;  // of `items`, the first not handed over
    this.pending = new Map();  // id -> item, handed over, not answered
    this.nextId = 1;
    this.pageReads = false;
    this.handOverQueued = false;
    this.bodyWaits = new Map();
    this.replacements = 0;  // workers replaced, broken or cancelled
    this.spawn();
  }

  spawn() {
    const worker = this.makeWorker();
    this.worker = worker;
    this.ready = false;
    worker.onmessage = (event) => {
      if (this.worker === worker) this.take(event.data);
    };
    // A failure the worker could not catch (its script, its memory): the
    // file it was on is taken for the first not answered (the worker posts
    // its answers at least every few milliseconds and at each batch's end).
    worker.onerror = (event) => {
      if (event && event.preventDefault) event.preventDefault();
      if (this.worker !== worker) return;
      const first = this.pending.values().next().value;
      if (first) this.answer(first, this.failedRows(first, event && event.message));
      this.replace(true);
    };
  }

  failedRows(item, message) {
    return { json: JSON.stringify({ file: item.path, outcome: 'unreadable', error: String(message || '') }),
      csv: '', kind: 'failed', record: '', card: '{}' };
  }

  // A new worker in place of this one; with `resend`, the files it held and
  // had not answered go to the new one, in their order.
  replace(resend) {
    const old = this.worker;
    this.worker = null;
    old.terminate();
    this.replacements += 1;
    this.spawn();
    for (const [run, wait] of this.bodyWaits) {
      this.worker.postMessage({ type: 'bodies', run, records: wait.records });
    }
    const held = Array.from(this.pending.values());
    if (resend && held.length) {
      for (let at = 0; at < held.length; at += kFilesPerMessage) {
        this.send(held.slice(at, at + kFilesPerMessage));
      }
    } else {
      this.pending.clear();
    }
  }

  // Reads `items` ({ file, path, inFolder }) in place of any read going on.
  start(items) {
    if (this.pending.size) this.replace(false);
    this.items = items;
    this.next = 0;
    this.handOver();
  }

  // Stops the read: files not answered are let go, whatever the worker is on.
  cancel() {
    this.items = [];
    this.next = 0;
    if (this.pending.size) this.replace(false);
  }

  // Keeps the worker supplied: a few files per message, for a short turn,
  // then the page's other work has its turn.
  handOver() {
    this.handOverQueued = false;
    const turnEnd = this.now() + kHandOverTurn;
    while (this.next < this.items.length && this.pending.size < kFilesAhead) {
      const files = this.items.slice(this.next, this.next + kFilesPerMessage).map((item) => {
        const id = this.nextId;
        this.nextId += 1;
        return Object.assign(item, { id, size: item.file.size });
      });
      this.next += files.length;
      this.send(files);
      if (this.now() >= turnEnd) {
        this.queueHandOver();
        return;
      }
    }
  }

  queueHandOver() {
    if (this.handOverQueued) return;
    this.handOverQueued = true;
    this.later(() => this.handOver());
  }

  send(files) {
    for (const item of files) this.pending.set(item.id, item);
    const worker = this.worker;
    const message = (item, bytes) => ({ id: item.id, path: item.path, size: item.size,
      inFolder: item.inFolder, file: bytes ? undefined : item.file, bytes });
    if (!this.pageReads) {
      worker.postMessage({ type: 'files', files: files.map((item) => message(item, null)) });
      return;
    }
    // This engine's worker reads no file: the page reads the first bytes.
    Promise.all(files.map((item) => sliceOnPage(item.file, 0, Math.min(item.size, kFirstBytes))))
      .then((slices) => {
        if (this.worker !== worker) return;
        const sent = files.filter((item) => this.pending.has(item.id));
        const bytes = sent.map((item) => slices[files.indexOf(item)] || new Uint8Array(0));
        worker.postMessage({ type: 'files', files: sent.map((item, i) => message(item, bytes[i])) },
          bytes.map((b) => b.buffer));
      });
  }

  answer(item, rows) {
    this.pending.delete(item.id);
    this.onRow(item, rows);
  }

  take(message) {
    switch (message.type) {
      case 'ready':
        this.ready = true;
        this.onReady(message);
        break;
      case 'rows': {
        for (const { id, rows } of message.answers) {
          const item = this.pending.get(id);
          if (item) this.answer(item, rows);
        }
        // First, so that the worker never waits for the page; once a turn.
        if (this.next < this.items.length && !this.handOverQueued) this.handOver();
        break;
      }
      case 'broken':
        this.replace(true);
        break;
      case 'page-reads':
        this.pageReads = true;
        break;
      case 'need': {
        const item = this.pending.get(message.id);
        const worker = this.worker;
        const reply = (bytes) => worker.postMessage({ type: 'bytes', request: message.request, bytes },
          bytes ? [bytes.buffer] : []);
        if (!item) {
          reply(null);
          break;
        }
        sliceOnPage(item.file, message.offset, message.length).then(reply);
        break;
      }
      case 'bodies': {
        const wait = this.bodyWaits.get(message.run);
        this.bodyWaits.delete(message.run);
        if (wait) wait.resolve(message);
        break;
      }
      default:
        break;
    }
  }

  // The bodies of the photos whose records are given, from the core.
  bodies(run, records) {
    return new Promise((resolve) => {
      this.bodyWaits.set(run, { resolve, records });
      this.worker.postMessage({ type: 'bodies', run, records });
    });
  }

  busy() {
    return this.pending.size > 0 || this.next < this.items.length;
  }
}
