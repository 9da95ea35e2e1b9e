// The page: hands the chosen files to the worker, shows the result cards and
// the rows the core writes for them, sorts them, draws the bodies' charts
// and offers the rows for download. It reads nothing of a photo itself but
// the bytes an engine lets only the page read, for the worker.
import { t, texts, useLanguage, currentLanguage } from './texts.js';
import { Table } from './table.js';
import { ReadingWorker } from './worker-protocol.js';
import { bodyCard, photoCard } from './cards.js';
import { drawCharts } from './charts.js';
import { downloadsOf } from './downloads.js';
import { offerInstall } from './install.js';

// New rows join the table at most this often while a read goes on.
const kRowsShownEvery = 250;  // ms
// Up to this many photos, each has its card; above, each body has one.
const kPhotoCardsAtMost = 12;
const kLanguageKey = 'obturon3-language';  // the page's only stored setting

// The photo columns people look at first; any other field of the core's
// lines follows, in the order the core writes it.
const kPhotoFieldsFirst = ['file', 'exif.make', 'exif.model', 'exif.serialNumber',
  'exif.internalSerialNumber',
  'exif.shutterCount', 'exif.mechanicalShutterCount', 'exif.dateTimeOriginal', 'wearPercent',
  'check', 'model', 'countDecimalText'];

const $ = (id) => document.getElementById(id);
const photoTable = new Table($('photos'), kPhotoFieldsFirst);
const bodyTable = new Table($('bodies'), [], 'bodyFields');

// The read going on, or the last one.
const run = { id: 0, total: 0, done: 0, reading: false, cancelled: false, lines: [], csv: [],
  records: [], photos: [], waiting: [], counts: null, csvHeader: '', bodiesJson: '', bodiesCsv: '',
  bodyRows: [], bodyCards: [], chartLines: [], lastAnnounce: 0, showTimer: 0 };

const reader = new ReadingWorker({
  makeWorker: () => new Worker(URL.createObjectURL(
    new Blob([$('worker-source').textContent], { type: 'text/javascript' }))),
  onReady: (message) => { run.csvHeader = message.csvHeader; },
  onRow: takeRow,
});

function emptyCounts() {
  return { read: 0, unreadable: 0, failed: 0, notPhotos: 0, withoutCount: 0 };
}

function startRun(items) {
  run.id += 1;
  clearTimeout(run.showTimer);
  Object.assign(run, { total: items.length, done: 0, cancelled: false, reading: items.length > 0,
    lines: [], csv: [], records: [], photos: [], waiting: [], counts: emptyCounts(), bodiesJson: '',
    bodiesCsv: '', bodyRows: [], bodyCards: [], chartLines: [], lastAnnounce: 0, showTimer: 0 });
  photoTable.clear();
  bodyTable.clear();
  drawCharts($('charts'), []);
  $('cards').replaceChildren();
  $('results').hidden = true;
  $('bodies-section').hidden = true;
  $('details').hidden = items.length === 0;
  $('photos-section').hidden = items.length === 0;
  $('progress-section').hidden = false;
  $('cancel').disabled = items.length === 0;
  if (items.length === 0) {
    $('progress-text').textContent = t().noFile;
    return;
  }
  $('progress').max = items.length;
  $('progress').value = 0;
  announce(true);
  reader.start(items);
}

function count(object, kind) {
  const counts = run.counts;
  if (kind === 'failed') counts.failed += 1;
  else if (object.outcome === 'unreadable') counts.unreadable += 1;
  else {
    counts.read += 1;
    if (kind === 'not-a-photo') counts.notPhotos += 1;
    else if (!object.exif || object.exif.shutterCount === null) counts.withoutCount += 1;
  }
}

function takeRow(item, rows) {
  run.done += 1;
  if (rows) {
    const object = JSON.parse(rows.json);
    run.lines.push(rows.json);
    run.csv.push(rows.csv);
    run.records.push(rows.record);
    run.waiting.push({ object, kind: rows.kind });
    if (run.photos.length <= kPhotoCardsAtMost) {
      run.photos.push({ object, kind: rows.kind, card: JSON.parse(rows.card || '{}') });
    }
    count(object, rows.kind);
  }
  $('progress').value = run.done;
  if (run.done === run.total) {
    finishRun();
  } else {
    if (!run.showTimer) run.showTimer = setTimeout(showWaitingRows, kRowsShownEvery);
    announce(false);
  }
}

function showWaitingRows() {
  clearTimeout(run.showTimer);
  run.showTimer = 0;
  photoTable.add(run.waiting);
  run.waiting = [];
}

async function finishRun() {
  showWaitingRows();
  run.reading = false;
  $('cancel').disabled = true;
  photoTable.applySort();
  announce(true);
  const id = run.id;
  const bodies = await reader.bodies(id, run.records.join(''));
  if (id === run.id) showBodies(bodies);
}

function cancelRun() {
  if (!run.reading) return;
  run.cancelled = true;
  reader.cancel();
  finishRun();
}

// The live text is said by screen readers: often enough to follow, not at
// every file.
function announce(now) {
  const stamp = performance.now();
  if (!now && stamp - run.lastAnnounce < 1500) return;
  run.lastAnnounce = stamp;
  if (!run.counts) return;
  const counts = Object.assign({}, run.counts);
  $('progress-text').textContent = run.reading ? t().reading(run.done, run.total)
    : run.cancelled ? t().cancelled(Object.assign(counts, { total: run.total })) : t().finished(counts);
}

function showCards() {
  const cards = $('cards');
  const several = run.done > 1;
  const made = [];
  if (run.photos.length <= kPhotoCardsAtMost) {
    for (const photo of run.photos) made.push(photoCard(photo.object, photo.kind, photo.card));
  }
  if (several && (run.bodyRows.length > 1 || run.photos.length > kPhotoCardsAtMost)) {
    run.bodyRows.forEach((row, index) => made.push(bodyCard(row, run.bodyCards[index] || {})));
  }
  cards.replaceChildren(...made);
  cards.classList.toggle('single', made.length === 1);
  $('results').hidden = made.length === 0;
}

function showBodies(message) {
  run.bodiesJson = message.json;
  run.bodiesCsv = message.csv;
  const lines = message.json.split('\n').filter(Boolean);
  run.bodyRows = lines.map((line) => JSON.parse(line));
  run.bodyCards = (message.cards || '').split('\n').filter(Boolean).map((line) => JSON.parse(line));
  bodyTable.add(run.bodyRows.map((object) => ({ object, kind: '' })));
  run.chartLines = message.chart.split('\n').filter(Boolean);
  drawCharts($('charts'), run.chartLines);
  $('bodies-section').hidden = lines.length === 0;
  showCards();
  // A single photo: its card alone, the details on demand.
  $('details').open = run.done > 1 || $('results').hidden;
}

// ---- Choosing files -----------------------------------------------------

function itemsOfFiles(files) {
  return Array.from(files, (file) => ({ file, path: file.webkitRelativePath || file.name,
    inFolder: Boolean(file.webkitRelativePath) }));
}

// The files of dropped entries, folders walked with their sub-folders.
async function itemsOfEntries(entries) {
  const items = [];
  const walk = async (entry, depth) => {
    if (entry.isFile) {
      const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
      items.push({ file, path: entry.fullPath.replace(/^\//, ''), inFolder: depth > 0 });
    } else if (entry.isDirectory) {
      const folder = entry.createReader();
      const children = [];
      for (;;) {
        const part = await new Promise((resolve, reject) => folder.readEntries(resolve, reject));
        if (part.length === 0) break;
        children.push(...part);
      }
      children.sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
      for (const child of children) await walk(child, depth + 1);
    }
  };
  for (const entry of entries) await walk(entry, 0);
  return items;
}

function sortedByPath(items) {
  return items.sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
}

$('choose-files').addEventListener('click', () => $('files').click());
$('choose-folder').addEventListener('click', () => $('folder').click());
for (const id of ['files', 'folder']) {
  $(id).addEventListener('change', (event) => {
    const items = itemsOfFiles(event.target.files);
    startRun(id === 'folder' ? sortedByPath(items) : items);
    event.target.value = '';
  });
}
$('cancel').addEventListener('click', cancelRun);

// A touch screen without a mouse drops nothing and, on most phones, chooses
// no folder: it is offered the photos alone.
const touchOnly = window.matchMedia && window.matchMedia('(pointer: coarse)').matches &&
  !window.matchMedia('(any-pointer: fine)').matches;
if (touchOnly) document.documentElement.classList.add('touch');

const drop = $('drop');
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  drop.classList.add('over');
});
document.addEventListener('dragleave', () => drop.classList.remove('over'));
document.addEventListener('drop', async (event) => {
  event.preventDefault();
  drop.classList.remove('over');
  const entries = Array.from(event.dataTransfer.items || [])
    .map((item) => item.webkitGetAsEntry && item.webkitGetAsEntry()).filter(Boolean);
  startRun(entries.length ? await itemsOfEntries(entries) : itemsOfFiles(event.dataTransfer.files));
});

// ---- Downloads ----------------------------------------------------------

const downloads = downloadsOf(run);
for (const button of document.querySelectorAll('[data-download]')) {
  button.addEventListener('click', () => downloads[button.dataset.download]());
}

// ---- Language -----------------------------------------------------------

function storedLanguage() {
  try {
    return localStorage.getItem(kLanguageKey);
  } catch (error) {
    return null;  // storage refused: the browser's preference alone
  }
}

function setLanguage(chosen, keep) {
  useLanguage(chosen);
  const language = currentLanguage();
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll('[data-i18n]')) {
    element.textContent = t()[element.dataset.i18n];
  }
  $('language').textContent = t().otherLanguage;
  $('language').lang = language === 'fr' ? 'en' : 'fr';
  if (photoTable.rows.length) photoTable.renderAll();
  if (bodyTable.rows.length) bodyTable.renderAll();
  if (run.bodiesJson) {
    drawCharts($('charts'), run.chartLines);
    showCards();
  }
  if (!run.reading && run.done) announce(true);
  if (keep) {
    try {
      localStorage.setItem(kLanguageKey, language);
    } catch (error) {
      // not kept: the switch still holds for this visit
    }
  }
}

$('language').addEventListener('click', () => setLanguage(currentLanguage() === 'fr' ? 'en' : 'fr', true));
const preferred = (navigator.languages && navigator.languages[0]) || navigator.language || 'fr';
const stored = storedLanguage();
setLanguage(stored && texts[stored] ? stored : preferred.toLowerCase().startsWith('fr') ? 'fr' : 'en',
  false);

// On paper: the details open and every row of the tables, not those in view.
window.addEventListener('beforeprint', () => {
  run.detailsOpen = $('details').open;
  $('details').open = true;
  photoTable.holdAll(true);
  bodyTable.holdAll(true);
});
window.addEventListener('afterprint', () => {
  $('details').open = run.detailsOpen;
  photoTable.holdAll(false);
  bodyTable.holdAll(false);
});

offerInstall(currentLanguage());
