// The page's worker: reads the files it is handed, each up to its first MiB
// and the few ranges further on that the core asks for, with the compiled
// core, and answers with the core's lines. The page hands files over a few
// at a time; they wait here and are read a batch at a time,
// in the order they came. Other messages are handled one at a time, in order.
'use strict';

const kMostBytesRead = 1 << 20;  // all that the reading ever looks at
const kBatch = 64;  // files read at once: at most 64 MiB held at once
let reader = null;
let isPhotoName = null;
let waiting = [];  // { item, run }: handed over, not read yet
let reading = null;  // the promise of the batches being read, while they are
let queue = Obturon3Core().then((core) => {
  reader = new core.PageReader();
  isPhotoName = core.isPhotoName;
  postMessage({ type: 'ready', csvHeader: core.csvHeader() });
});

async function sliceOf(item) {
  try {
    return new Uint8Array(await item.file.slice(0, kMostBytesRead).arrayBuffer());
  } catch (error) {
    return null;
  }
}

// The range the core asks for, { offset, length }: metadata that lies past
// the first MiB (fewer bytes where the file ends).
async function rangeOf(item, ask) {
  try {
    const end = ask.offset + ask.length;
    return new Uint8Array(await item.file.slice(ask.offset, end).arrayBuffer());
  } catch (error) {
    return null;
  }
}

// One photo through the core, from its first bytes and the ranges it asks for.
async function rowsOf(item, bytes) {
  if (!bytes) return reader.unreadable(item.path);
  let ask = reader.begin(item.path, bytes);
  while (ask) {
    const more = await rangeOf(item, ask);
    if (!more) return reader.unreadable(item.path);
    ask = reader.more(ask.offset, more);
  }
  return reader.rows();
}

// Slices read together, then handed to the core in the files' order. Of a
// folder, only the files named like photos are read.
async function readBatch(batch) {
  const items = batch.map((entry) => entry.item)
    .filter((item) => !item.inFolder || isPhotoName(item.path));
  const slices = await Promise.all(items.map(sliceOf));
  const rows = [];
  for (const [index, item] of items.entries()) {
    const [json, csv, kind] = (await rowsOf(item, slices[index])).split('\0');
    rows.push({ json, csv, kind });
  }
  postMessage({ type: 'rows', run: batch[0].run, rows, handled: batch.length });
}

async function readWaiting() {
  while (waiting.length) await readBatch(waiting.splice(0, kBatch));
  reading = null;
}

async function handle(message) {
  switch (message.type) {
    case 'start':
      waiting = [];  // a new run replaces the one going on
      await reading;
      reader.clear();
      break;
    case 'files':
      for (const item of message.files) waiting.push({ item, run: message.run });
      if (!reading) reading = readWaiting();
      break;
    case 'bodies':
      await reading;
      postMessage({
        type: 'bodies',
        run: message.run,
        json: reader.bodiesJson(),
        csv: reader.bodiesCsv(),
        chart: reader.bodiesChart(),
      });
      break;
  }
}

self.onmessage = (event) => {
  queue = queue.then(() => handle(event.data));
};
