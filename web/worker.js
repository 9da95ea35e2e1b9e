// The page's worker: reads the files it is handed, each up to its first MiB,
// with the compiled core, and answers with the core's lines. Messages are
// handled one at a time, in the order they came.
'use strict';

const kMostBytesRead = 1 << 20;  // all that the reading ever looks at
let reader = null;
let isPhotoName = null;
let queue = Obturon3Core().then((core) => {
  reader = new core.PageReader();
  isPhotoName = core.isPhotoName;
  postMessage({ type: 'ready', csvHeader: core.csvHeader() });
});

async function readRows(item) {
  let bytes;
  try {
    bytes = new Uint8Array(await item.file.slice(0, kMostBytesRead).arrayBuffer());
  } catch (error) {
    return reader.unreadable(item.path);
  }
  return reader.read(item.path, bytes);
}

async function handle(message) {
  switch (message.type) {
    case 'start':
      reader.clear();
      break;
    case 'files': {
      // Slices read together, then handed to the core in order. Of a
      // folder, only the files named like photos.
      const files = message.files.filter((item) => !item.inFolder || isPhotoName(item.path));
      const texts = await Promise.all(files.map(readRows));
      const rows = texts.map((text) => {
        const [json, csv, kind] = text.split('\0');
        return { json, csv, kind };
      });
      postMessage({ type: 'rows', run: message.run, rows, handled: message.files.length });
      break;
    }
    case 'bodies':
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
