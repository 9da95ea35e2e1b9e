// The page's worker: reads the files it is handed with the compiled core
// (Obturon3Core, put before this script) and answers with the core's rows,
// in the order the files came, a batch of files per message (one message
// per file would keep the page's thread from drawing). Where this engine cannot
// read a file here (WebKit opened from a file:// address), it asks the page
// for the bytes, which the page reads and hands over.
import { failedRows, kFirstBytes, readPhoto } from './reading.js';

/* global Obturon3Core */
const kBatch = 32;  // files whose first bytes are read at once
let reader = null;
let isPhotoName = null;
let pageReads = false;  // this engine reads no file in a worker: the page does
const waiting = [];  // files handed over, not read yet
let reading = false;
let nextRequest = 1;
const requests = new Map();  // request number -> its resolve

function askPage(item, offset, length) {
  const request = nextRequest;
  nextRequest += 1;
  postMessage({ type: 'need', id: item.id, request, offset, length });
  return new Promise((resolve) => requests.set(request, resolve));
}

async function sliceHere(item, offset, length) {
  const buffer = await item.file.slice(offset, offset + length).arrayBuffer();
  return new Uint8Array(buffer);
}

// Bytes of a file: read here where the engine can, else by the page.
async function bytesAt(item, offset, length) {
  if (item.bytes && offset === 0 && item.bytes.length >= length) {
    return item.bytes.subarray(0, length);
  }
  if (item.file && !pageReads) {
    try {
      return await sliceHere(item, offset, length);
    } catch (error) {
      // asked of the page below, which says whether it could read it
    }
  }
  const bytes = await askPage(item, offset, length);
  if (bytes && item.file && !pageReads) {
    pageReads = true;
    postMessage({ type: 'page-reads' });
  }
  return bytes;
}

function firstBytes(item) {
  if (item.inFolder && !isPhotoName(item.path)) return Promise.resolve(null);
  if (item.bytes) return Promise.resolve(item.bytes);
  return bytesAt(item, 0, Math.min(item.size, kFirstBytes));
}

let answers = [];  // { id, rows } not posted yet
let answersSince = 0;
const kAnswersEvery = 16;  // ms between two messages of rows at most

function postAnswers() {
  if (answers.length) postMessage({ type: 'rows', answers });
  answers = [];
  answersSince = performance.now();
}

function answer(id, rows, now) {
  answers.push({ id, rows });
  if (now || performance.now() - answersSince >= kAnswersEvery) postAnswers();
}

async function readWaiting() {
  reading = true;
  while (waiting.length) {
    const batch = waiting.splice(0, kBatch);
    const firsts = await Promise.all(batch.map(firstBytes));
    for (let index = 0; index < batch.length; index += 1) {
      const item = batch[index];
      if (item.inFolder && !isPhotoName(item.path)) {
        answer(item.id, null, false);
        continue;
      }
      let rows = null;
      try {
        rows = await readPhoto(reader, item, firsts[index], (offset, length) =>
          bytesAt(item, offset, length));
      } catch (error) {
        // The core is left as the failure left it: this worker answers for
        // this file and is replaced, the page handing the others to the next.
        answer(item.id, failedRows(reader, item, error), true);
        postMessage({ type: 'broken' });
        waiting.length = 0;
        self.close();
        return;
      }
      answer(item.id, rows, false);
    }
    // The answers of a batch go before its next one is read.
    postAnswers();
  }
  reading = false;
}

function handle(message) {
  switch (message.type) {
    case 'files':
      waiting.push(...message.files);
      if (!reading) readWaiting();
      break;
    case 'bytes': {
      const resolve = requests.get(message.request);
      requests.delete(message.request);
      if (resolve) resolve(message.bytes);
      break;
    }
    case 'bodies': {
      const [json, csv, chart, cards] = self.core.bodies(message.records).split('\0');
      postMessage({ type: 'bodies', run: message.run, json, csv, chart, cards });
      break;
    }
    default:
      break;
  }
}

const early = [];
self.onmessage = (event) => early.push(event.data);
Obturon3Core().then((core) => {
  self.core = core;
  reader = new core.PageReader();
  isPhotoName = core.isPhotoName;
  self.onmessage = (event) => handle(event.data);
  postMessage({ type: 'ready', csvHeader: core.csvHeader() });
  early.splice(0).forEach(handle);
}, (error) => postMessage({ type: 'broken', error: String(error) }));
