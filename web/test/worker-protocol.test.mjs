// The worker's reading of a photo with the core and the page's side of the
// worker, with made-up cores and workers: bytes asked for where the core
// needs them, a core that throws, a worker that breaks or is stuck.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { failedRows, kFirstBytes, kMostRounds, readPhoto, rowsOf } from '../src/reading.js';
import { ReadingWorker, kFilesAhead } from '../src/worker-protocol.js';

// A core that needs the bytes of `wanted` ranges ([offset, length]) before
// it answers, or throws on files named so.
class FakeCore {
  constructor(wanted = [], throwsOn = null) {
    this.wanted = wanted;
    this.throwsOn = throwsOn;
    this.given = [];
  }
  forget() { this.given = []; }
  room(offset, length) {
    const bytes = new Uint8Array(length);
    this.given.push({ offset, bytes });
    return bytes;
  }
  read(path, size) {
    this.text = this.rows(path, size);
  }
  rows(path, size) {
    if (path === this.throwsOn) throw new Error('RuntimeError: unreachable');
    for (const [offset, length] of this.wanted) {
      if (!this.given.some((range) => range.offset === offset && range.bytes.length === length)) {
        return `need\0${offset}\0${length}`;
      }
    }
    const sum = this.given.reduce((total, range) => total + range.bytes.reduce((a, b) => a + b, 0), 0);
    return `${JSON.stringify({ file: path, size, sum })}\0csv\r\n\0\0rec\0{"maker":"M"}`;
  }
  unreadable(path) {
    this.text = `${JSON.stringify({ file: path, outcome: 'unreadable' })}\0csv\r\n\0\0\0{}`;
  }
  // As the real core: its answer's UTF-8 bytes.
  answer() {
    return new TextEncoder().encode(this.text);
  }
}

test('the core is handed the first bytes, then each range it asks for', async () => {
  const file = Uint8Array.from({ length: 3 << 20 }, (_, i) => i % 251);
  const asked = [];
  const bytesAt = async (offset, length) => {
    asked.push([offset, length]);
    return file.subarray(offset, offset + length);
  };
  const core = new FakeCore([[kFirstBytes, 65536], [2 << 20, 4096]]);
  const rows = await readPhoto(core, { path: 'a.jpg', size: file.length }, file.subarray(0, kFirstBytes),
    bytesAt);
  assert.deepEqual(asked, [[kFirstBytes, 65536], [2 << 20, 4096]]);
  const sum = (bytes) => bytes.reduce((a, b) => a + b, 0);
  const expected = sum(file.subarray(0, kFirstBytes)) + sum(file.subarray(kFirstBytes, kFirstBytes + 65536)) +
    sum(file.subarray(2 << 20, (2 << 20) + 4096));
  assert.equal(JSON.parse(rows.json).sum, expected);
  assert.equal(rows.record, 'rec');
  assert.equal(rows.card, '{"maker":"M"}');
});

test('bytes that cannot be read give the unreadable row, and the rounds are bounded', async () => {
  const none = await readPhoto(new FakeCore(), { path: 'x', size: 10 }, null, async () => null);
  assert.equal(JSON.parse(none.json).outcome, 'unreadable');
  const later = await readPhoto(new FakeCore([[100, 10]]), { path: 'y', size: 200 }, new Uint8Array(50),
    async () => null);
  assert.equal(JSON.parse(later.json).outcome, 'unreadable');
  // A core that asks for ever: the reading stops after its rounds.
  let rounds = 0;
  const greedy = new FakeCore();
  greedy.rows = () => `need\0${rounds}\0${1}`;
  const endless = await readPhoto(greedy, { path: 'z', size: 1 << 30 }, new Uint8Array(1), async () => {
    rounds += 1;
    return new Uint8Array(1);
  });
  assert.equal(rounds, kMostRounds);
  assert.equal(JSON.parse(endless.json).outcome, 'unreadable');
});

test('a core that throws rejects, and the failed row says so even if the core is broken', async () => {
  const core = new FakeCore([], 'bad.jpg');
  await assert.rejects(readPhoto(core, { path: 'bad.jpg', size: 10 }, new Uint8Array(10), async () => null));
  const rows = failedRows(core, { path: 'bad.jpg' }, new Error('RuntimeError: unreachable'));
  assert.equal(rows.kind, 'failed');
  assert.deepEqual(JSON.parse(rows.json), { file: 'bad.jpg', outcome: 'unreadable', error: 'RuntimeError: unreachable' });
  const broken = { unreadable() { throw new Error('still broken'); } };
  assert.equal(JSON.parse(failedRows(broken, { path: 'b' }, 'trap').json).error, 'trap');
  assert.deepEqual(rowsOf('j\0c\0not-a-photo\0r\0{}'), { json: 'j', csv: 'c', kind: 'not-a-photo', record: 'r', card: '{}' });
});

// A worker of the page run in this thread: answers each file in turn (a
// macrotask later), breaks as the real one does on a file named `bad`
// (answers it as failed, says it is broken) and never answers `stuck`.
class FakeWorker {
  constructor(log) {
    this.log = log;
    this.queue = [];
    this.terminated = false;
    log.workers.push(this);
  }
  postMessage(message) {
    if (message.type === 'files') this.queue.push(...message.files);
    if (message.type === 'bodies') this.reply({ type: 'bodies', run: message.run, json: message.records });
    this.pump();
  }
  reply(message) {
    setImmediate(() => { if (!this.terminated) this.onmessage({ data: message }); });
  }
  pump() {
    if (this.busy || this.broken) return;
    const item = this.queue.shift();
    if (!item) return;
    if (item.path === 'stuck') {
      this.busy = true;
      return;
    }
    this.log.read.push(item.path);
    if (item.path === 'bad') {
      this.broken = true;
      this.reply({ type: 'rows', answers: [{ id: item.id, rows: { json: '{}', kind: 'failed' } }] });
      this.reply({ type: 'broken' });
      return;
    }
    this.reply({ type: 'rows', answers: [{ id: item.id, rows: { json: JSON.stringify({ file: item.path }), kind: '' } }] });
    setImmediate(() => this.pump());
  }
  terminate() {
    this.terminated = true;
  }
}

function page(log, onRow) {
  return new ReadingWorker({ makeWorker: () => new FakeWorker(log), onRow, later: (f) => setImmediate(f) });
}

const items = (names) => names.map((path) => ({ path, inFolder: false, file: { size: 100 } }));

test('a file the core fails on has its row, and the files after it are read by a new worker', async () => {
  const log = { workers: [], read: [] };
  const answered = [];
  const names = ['a', 'b', 'bad', 'c', 'd', 'e'];
  await new Promise((resolve) => {
    const reader = page(log, (item, rows) => {
      answered.push([item.path, rows.kind]);
      if (answered.length === names.length) resolve(reader);
    });
    reader.start(items(names));
  });
  assert.deepEqual(answered, [['a', ''], ['b', ''], ['bad', 'failed'], ['c', ''], ['d', ''], ['e', '']]);
  assert.equal(log.workers.length, 2);
  assert.ok(log.workers[0].terminated);
  assert.equal(log.read.filter((name) => name === 'bad').length, 1);  // not tried again
});

test('a worker that dies on its own: the file it was on is answered as failed', async () => {
  const log = { workers: [], read: [] };
  const answered = [];
  await new Promise((resolve) => {
    const reader = page(log, (item, rows) => {
      answered.push([item.path, rows.kind]);
      if (answered.length === 3) resolve();
    });
    reader.start(items(['stuck', 'x', 'y']));
    setImmediate(() => log.workers[0].onerror({ message: 'out of memory', preventDefault() {} }));
  });
  assert.deepEqual(answered, [['stuck', 'failed'], ['x', ''], ['y', '']]);
});

test('cancelling a stuck read ends its worker at once and starts another', async () => {
  const log = { workers: [], read: [] };
  const answered = [];
  const reader = page(log, (item) => answered.push(item.path));
  reader.start(items(['a', 'stuck', 'b']));
  await new Promise((resolve) => setTimeout(resolve, 20));
  assert.deepEqual(answered, ['a']);
  assert.ok(reader.busy());
  reader.cancel();
  assert.ok(log.workers[0].terminated);
  assert.equal(log.workers.length, 2);
  assert.ok(!reader.busy());
  // The new worker answers the bodies of the rows read, and a new read.
  const bodies = await reader.bodies(7, 'records');
  assert.equal(bodies.json, 'records');
  reader.start(items(['c']));
  await new Promise((resolve) => setTimeout(resolve, 20));
  assert.deepEqual(answered, ['a', 'c']);
});

test('no more files are handed over than the worker has room for', async () => {
  const log = { workers: [], read: [] };
  const reader = page(log, () => {});
  reader.start(items(Array.from({ length: kFilesAhead * 3 }, (_, i) => (i === 0 ? 'stuck' : `f${i}`))));
  await new Promise((resolve) => setTimeout(resolve, 20));
  assert.equal(log.workers[0].queue.length, kFilesAhead - 1);
  reader.cancel();
});
