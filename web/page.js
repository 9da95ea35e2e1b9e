// The page: hands the chosen files to the worker, shows the rows the core
// writes for them, sorts them, draws the bodies' charts and offers the rows
// for download. It reads nothing of a photo itself.
'use strict';

// Handing a file to the worker costs this thread a look at the file on disk
// (the browser takes its size and date then: half a millisecond, several on
// a busy machine): files go over two at a time, in short turns, so that the
// page keeps drawing meanwhile.
const kFilesPerMessage = 2;
const kHandOverTurn = 8;  // ms spent handing files over at most, at one turn
const kFilesAhead = 256;  // files handed over and not read yet, at most
// New rows join the table at most this often while a read goes on.
const kRowsShownEvery = 250;  // ms
const kLanguageKey = 'obturon3-language';  // the page's only stored setting

const texts = {
  fr: {
    skip: 'Aller au tableau des photos',
    tagline: 'Le nombre de déclenchements de vos appareils, lu dans vos photos.',
    chooseTitle: 'Photos à lire',
    dropHint: 'Déposez ici des photos ou un dossier, ou choisissez-les :',
    chooseFiles: 'Choisir des photos…',
    chooseFolder: 'Choisir un dossier…',
    privacy: "Les photos sont lues sur votre ordinateur, par cette page : rien n'est envoyé nulle part, et la page fonctionne sans réseau.",
    progressTitle: 'Lecture',
    cancel: 'Annuler',
    photosTitle: 'Photos',
    photosCaption: 'Une ligne par fichier ; les titres des colonnes trient le tableau.',
    bodiesTitle: 'Boîtiers',
    bodiesCaption: 'Un boîtier par ligne : ses photos, du premier au dernier déclenchement lu.',
    chartTitle: 'Déclenchements selon la date de prise de vue',
    downloadCsv: 'Télécharger en CSV',
    downloadJson: 'Télécharger en JSON',
    otherLanguage: 'English',
    reading: (done, total) => `${fmt(done)} fichiers lus sur ${fmt(total)}`,
    finished: (total) => `Lecture terminée : ${fmt(total)} fichiers lus.`,
    cancelled: (done, total) => `Lecture annulée : ${fmt(done)} fichiers lus sur ${fmt(total)}.`,
    noFile: 'Aucun fichier à lire.',
    notAPhoto: "Pas une photo que lit Obturon3",
    noDate: 'aucune photo datée avec un nombre de déclenchements',
    chartLabel: (name, n) => `${name} : ${fmt(n)} points`,
    sortBy: (title) => `Trier par ${title}`,
    more: (n) => `et ${fmt(n)} de plus`,
    values: { agrees: 'concordent', differs: 'diffèrent', unverified: 'non vérifiée',
              report: 'lue', 'no-match': 'refusée', 'not-found': 'non trouvé',
              'exif-only': 'EXIF seul', unreadable: 'illisible' },
    fields: {
      file: 'Fichier', 'exif.make': 'Marque', 'exif.model': 'Modèle',
      'exif.serialNumber': 'N° de série', 'exif.internalSerialNumber': 'N° de série interne',
      'exif.shutterCount': 'Déclenchements',
      'exif.mechanicalShutterCount': 'Obturateur mécanique', 'exif.dateTimeOriginal': 'Prise de vue',
      check: 'Vérification', model: 'Règle à position fixe', countDecimalText: 'Lecture à position fixe',
      countHexText: 'Lecture (hex)', serialText: 'N° lu à position fixe', modelLabel: 'Appareil de la règle',
      outcome: 'Résultat', 'exif.software': 'Logiciel', error: 'Erreur',
      'exif.imageCount': "Nombre d'images", 'exif.shutterCount2': 'Deuxième compteur',
      'exif.shutterCount3': 'Troisième compteur', ratedShutterCycles: 'Durée nominale',
      ratedShutterSource: 'Source de la durée', wearPercent: 'Usure (%)',
      make: 'Marque', serialNumber: 'N° de série', internalSerialNumber: 'N° interne',
      photos: 'Photos',
      photosWithoutCount: 'Sans nombre', firstTaken: 'Première', lastTaken: 'Dernière',
      lowestCount: 'Plus bas', highestCount: 'Plus haut', perDay: 'Par jour',
      backwards: 'À rebours',
    },
    bodyFields: { model: 'Modèle' },
  },
  en: {
    skip: 'Skip to the photo table',
    tagline: 'How many times your cameras fired, read from your photos.',
    chooseTitle: 'Photos to read',
    dropHint: 'Drop photos or a folder here, or choose them:',
    chooseFiles: 'Choose photos…',
    chooseFolder: 'Choose a folder…',
    privacy: 'The photos are read on your computer, by this page: nothing is sent anywhere, and the page works without a network.',
    progressTitle: 'Reading',
    cancel: 'Cancel',
    photosTitle: 'Photos',
    photosCaption: 'One row per file; the column titles sort the table.',
    bodiesTitle: 'Camera bodies',
    bodiesCaption: 'One body per row: its photos, from the first to the last shot read.',
    chartTitle: 'Shutter count by date taken',
    downloadCsv: 'Download as CSV',
    downloadJson: 'Download as JSON',
    otherLanguage: 'Français',
    reading: (done, total) => `${fmt(done)} of ${fmt(total)} files read`,
    finished: (total) => `Reading done: ${fmt(total)} files read.`,
    cancelled: (done, total) => `Reading cancelled: ${fmt(done)} of ${fmt(total)} files read.`,
    noFile: 'No file to read.',
    notAPhoto: 'Not a photo Obturon3 reads',
    noDate: 'no dated photo with a shutter count',
    chartLabel: (name, n) => `${name}: ${fmt(n)} points`,
    sortBy: (title) => `Sort by ${title}`,
    more: (n) => `and ${fmt(n)} more`,
    values: { agrees: 'agree', differs: 'differ', unverified: 'unverified',
              report: 'read', 'no-match': 'refused', 'not-found': 'not found',
              'exif-only': 'EXIF only', unreadable: 'unreadable' },
    fields: {
      file: 'File', 'exif.make': 'Make', 'exif.model': 'Model',
      'exif.serialNumber': 'Serial no.', 'exif.internalSerialNumber': 'Internal serial no.',
      'exif.shutterCount': 'Shutter count',
      'exif.mechanicalShutterCount': 'Mechanical shutter', 'exif.dateTimeOriginal': 'Date taken',
      check: 'Check', model: 'Fixed-position rule', countDecimalText: 'Fixed-position reading',
      countHexText: 'Reading (hex)', serialText: 'Serial read by the rule', modelLabel: 'Rule camera',
      outcome: 'Outcome', 'exif.software': 'Software', error: 'Error',
      'exif.imageCount': 'Image count', 'exif.shutterCount2': 'Second counter',
      'exif.shutterCount3': 'Third counter', ratedShutterCycles: 'Rated life',
      ratedShutterSource: 'Rated life source', wearPercent: 'Wear (%)',
      make: 'Make', serialNumber: 'Serial no.', internalSerialNumber: 'Internal no.',
      photos: 'Photos',
      photosWithoutCount: 'Without count', firstTaken: 'First', lastTaken: 'Last',
      lowestCount: 'Lowest', highestCount: 'Highest', perDay: 'Per day',
      backwards: 'Backwards',
    },
    bodyFields: { model: 'Model' },
  },
};

// The photo columns people look at first; any other field of the core's
// lines follows, in the order the core writes it.
const kPhotoFieldsFirst = ['file', 'exif.make', 'exif.model', 'exif.serialNumber',
  'exif.shutterCount', 'exif.mechanicalShutterCount', 'exif.dateTimeOriginal', 'check',
  'model', 'countDecimalText'];

let language = 'fr';
const $ = (id) => document.getElementById(id);
// One formatter per language: toLocaleString() makes one at every call.
const numberFormats = {};
const fmt = (n) => (numberFormats[language] ||=
  new Intl.NumberFormat(language === 'fr' ? 'fr-FR' : 'en-GB')).format(n);
const t = () => texts[language];

// ---- Tables -------------------------------------------------------------

// A JSON object as flat fields: nested objects give "outer.inner" keys.
function flatten(object, prefix = '', into = {}) {
  for (const [key, value] of Object.entries(object)) {
    const name = prefix + key;
    if (value !== null && typeof value === 'object' && !Array.isArray(value)) {
      flatten(value, name + '.', into);
    } else {
      into[name] = value;
    }
  }
  return into;
}

// Up to this many rows a table holds them all. Above, it holds only the rows
// in view and a margin, with room kept for the others above and below: a
// table of thousands of rows takes the browser seconds to lay out.
const kRowsAllShown = 60;
// Rows held beyond each edge of the view; they are held anew when the view
// comes within half of that of an edge.
const kRowsMargin = 30;
const kListItemsShown = 10;  // of a list in a cell, before the others are folded

class Table {
  // `labels`: the key of this table's own column titles in the texts, where
  // they differ from the photo table's.
  constructor(element, fieldsFirst, labels) {
    this.element = element;
    this.scroller = element.parentElement;
    this.labels = labels;
    this.fieldsFirst = fieldsFirst;
    this.fields = [];
    this.rows = [];  // { fields, kind, order }
    this.sort = null;  // { field, direction }
    this.shown = { first: 0, last: 0 };  // the rows held, when not all are
    this.rowHeight = 0;  // of a held row, in pixels, on average
    this.scrolled = false;
    this.scroller.addEventListener('scroll', () => {
      if (!this.windowed() || this.scrolled) return;
      this.scrolled = true;
      requestAnimationFrame(() => {
        this.scrolled = false;
        this.renderRows(false);
      });
    });
  }

  windowed() {
    return this.rows.length > kRowsAllShown;
  }

  clear() {
    this.fields = [];
    this.rows = [];
    this.sort = null;
    this.shown = { first: 0, last: 0 };
    this.rowHeight = 0;
    this.element.removeAttribute('aria-rowcount');
    this.element.tBodies[0].replaceChildren();
    this.element.tHead.replaceChildren();
  }

  add(records) {
    const before = this.fields.length;
    const added = [];
    for (const record of records) {
      const row = { fields: flatten(record.object), kind: record.kind, order: this.rows.length };
      for (const field of Object.keys(row.fields)) {
        if (!this.fields.includes(field)) this.fields.push(field);
      }
      this.rows.push(row);
      added.push(row);
    }
    if (this.fields.length !== before) {
      this.orderFields();
      this.renderAll();
    } else if (this.windowed()) {
      this.renderRows(this.rows.length - added.length <= kRowsAllShown);
    } else {
      const body = this.element.tBodies[0];
      const start = this.rows.length - added.length;
      body.append(...added.map((row, index) => this.rowElement(row, start + index)));
    }
  }

  orderFields() {
    const first = this.fieldsFirst.filter((field) => this.fields.includes(field));
    this.fields = first.concat(this.fields.filter((field) => !first.includes(field)));
  }

  renderHead() {
    const line = document.createElement('tr');
    for (const field of this.fields) {
      const cell = document.createElement('th');
      cell.scope = 'col';
      cell.dataset.field = field;
      if (this.sort && this.sort.field === field) cell.setAttribute('aria-sort', this.sort.direction);
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = (this.labels && t()[this.labels][field]) || t().fields[field] || field;
      button.title = t().sortBy(button.textContent);
      button.addEventListener('click', () => this.sortBy(field));
      cell.append(button);
      line.append(cell);
    }
    this.element.tHead.replaceChildren(line);
  }

  renderAll() {
    this.renderHead();
    this.renderRows(true);
  }

  // All the rows, or those in view and the margin; `again`: even if the same
  // rows are held already (their order or texts changed).
  renderRows(again) {
    const body = this.element.tBodies[0];
    const head = this.element.tHead.rows[0];
    if (!this.windowed()) {
      this.element.removeAttribute('aria-rowcount');
      if (head) head.removeAttribute('aria-rowindex');
      const fragment = document.createDocumentFragment();
      this.rows.forEach((row, index) => fragment.append(this.rowElement(row, index)));
      body.replaceChildren(fragment);
      return;
    }
    if (!this.rowHeight && body.rows.length > 1) {
      // All rows were held so far, laid out already: their height is known.
      const rows = body.rows;
      const top = rows[0].getBoundingClientRect().top;
      this.rowHeight = (rows[rows.length - 1].getBoundingClientRect().bottom - top) / rows.length;
    }
    const height = this.rowHeight || 30;
    const count = this.rows.length;
    // How far the first row's place is above the top of the view.
    const into = this.scroller.getBoundingClientRect().top - body.getBoundingClientRect().top;
    const inView = Math.ceil(this.scroller.clientHeight / height);
    const viewFirst = Math.max(0, Math.min(count - inView, Math.floor(into / height)));
    const viewLast = Math.min(count, viewFirst + inView);
    // Screen readers tell the whole table's size and each held row's place.
    this.element.setAttribute('aria-rowcount', count + 1);
    if (head) head.setAttribute('aria-rowindex', 1);
    const held = this.shown;
    if (!again && held.first <= Math.max(0, viewFirst - kRowsMargin / 2) &&
        held.last >= Math.min(count, viewLast + kRowsMargin / 2)) {
      body.lastElementChild.firstElementChild.style.height = `${(count - held.last) * height}px`;
      return;
    }
    // An even first row: the rows' stripes stay in place as the view moves.
    const first = Math.max(0, viewFirst - kRowsMargin) & ~1;
    const last = Math.min(count, viewLast + kRowsMargin);
    this.shown = { first, last };
    const fragment = document.createDocumentFragment();
    fragment.append(this.spacer(first * height));
    for (let index = first; index < last; index += 1) {
      fragment.append(this.rowElement(this.rows[index], index));
    }
    fragment.append(this.spacer((count - last) * height));
    body.replaceChildren(fragment);
    this.measureRows(first, last);
  }

  // Room for rows not held: an empty row of their height.
  spacer(height) {
    const line = document.createElement('tr');
    line.className = 'spacer';
    line.setAttribute('aria-hidden', 'true');
    const cell = document.createElement('td');
    cell.colSpan = Math.max(1, this.fields.length);
    cell.style.height = `${height}px`;
    line.append(cell);
    return line;
  }

  // Takes the held rows' height on average, and gives the room of the rows
  // not held that height.
  measureRows(first, last) {
    const body = this.element.tBodies[0];
    if (last <= first) return;
    const top = body.children[1].getBoundingClientRect().top;
    const bottom = body.children[last - first].getBoundingClientRect().bottom;
    const height = (bottom - top) / (last - first);
    if (!(height > 0)) return;  // not laid out: the section is hidden
    this.rowHeight = height;
    const [above, below] = [body.firstElementChild, body.lastElementChild];
    above.firstElementChild.style.height = `${first * height}px`;
    below.firstElementChild.style.height = `${(this.rows.length - last) * height}px`;
  }

  rowElement(row, index) {
    const line = document.createElement('tr');
    if (row.fields.file !== undefined) line.dataset.file = row.fields.file;
    if (row.kind) line.dataset.kind = row.kind;
    if (index % 2) line.className = 'alternate';
    if (this.windowed()) line.setAttribute('aria-rowindex', index + 2);
    this.fields.forEach((field, column) => {
      const cell = document.createElement(column === 0 ? 'th' : 'td');
      if (column === 0) cell.scope = 'row';
      const value = row.fields[field];
      cell.dataset.field = field;
      if (value === undefined) {
        line.append(cell);
        return;
      }
      cell.dataset.value = typeof value === 'string' ? value : JSON.stringify(value);
      this.fill(cell, field, value, row);
      line.append(cell);
    });
    return line;
  }

  fill(cell, field, value, row) {
    if (field === 'file') cell.className = 'file';
    if (value === null) {
      cell.textContent = '–';
      cell.className = 'absent';
    } else if (Array.isArray(value)) {
      this.fillList(cell, value);
    } else if (typeof value === 'number') {
      cell.textContent = fmt(value);
      cell.className = 'number';
    } else if (field === 'check' || field === 'outcome') {
      cell.textContent = row.kind === 'not-a-photo' ? t().notAPhoto : (t().values[value] || value);
      if (field === 'check') cell.classList.add(value);
    } else {
      cell.textContent = value;
    }
  }

  // A list one item a line; past the first few, the others folded away: a
  // body of thousands of photos may list hundreds, which take the browser
  // long to lay out and nobody to read.
  fillList(cell, items) {
    cell.style.whiteSpace = 'pre-line';
    cell.textContent = items.slice(0, kListItemsShown).join('\n');
    if (items.length <= kListItemsShown) return;
    const more = document.createElement('details');
    const summary = document.createElement('summary');
    summary.textContent = t().more(items.length - kListItemsShown);
    more.append(summary, items.slice(kListItemsShown).join('\n'));
    cell.append(more);
  }

  sortBy(field) {
    const direction = this.sort && this.sort.field === field && this.sort.direction === 'ascending'
      ? 'descending' : 'ascending';
    this.sort = { field, direction };
    this.applySort();
    const button = this.element.tHead.querySelector(`th[data-field="${CSS.escape(field)}"] button`);
    if (button) button.focus();
  }

  applySort() {
    if (!this.sort) return;
    const { field, direction } = this.sort;
    const sign = direction === 'ascending' ? 1 : -1;
    const collator = new Intl.Collator(language, { numeric: true, sensitivity: 'base' });
    this.rows.sort((a, b) => {
      const x = a.fields[field];
      const y = b.fields[field];
      const xAbsent = x === null || x === undefined;
      const yAbsent = y === null || y === undefined;
      if (xAbsent || yAbsent) return xAbsent === yAbsent ? a.order - b.order : xAbsent ? 1 : -1;
      const order = typeof x === 'number' && typeof y === 'number' ? x - y
        : collator.compare(String(x), String(y));
      return order * sign || a.order - b.order;
    });
    this.renderAll();
  }
}

const photoTable = new Table($('photos'), kPhotoFieldsFirst);
const bodyTable = new Table($('bodies'), [], 'bodyFields');

// ---- Charts -------------------------------------------------------------

// One small chart per body, each on its own scale: readable with one body
// or thirty. Drawn a few at a time, in short turns between frames.
const kChartTurn = 8;  // ms
let chartsFrame = 0;

function drawCharts(chartLines) {
  const charts = $('charts');
  cancelAnimationFrame(chartsFrame);
  charts.replaceChildren();
  charts.setAttribute('aria-busy', 'true');
  let next = 0;
  const drawSome = () => {
    const turnEnd = performance.now() + kChartTurn;
    while (next < chartLines.length && performance.now() < turnEnd) {
      charts.append(chartFigure(JSON.parse(chartLines[next])));
      next += 1;
    }
    if (next < chartLines.length) {
      chartsFrame = requestAnimationFrame(drawSome);
    } else {
      charts.removeAttribute('aria-busy');
    }
  };
  drawSome();
}

function chartFigure({ name, points }) {
  const figure = document.createElement('figure');
  figure.className = 'chart';
  const caption = document.createElement('figcaption');
  caption.textContent = name;
  figure.append(caption);
  if (points.length === 0) {
    const none = document.createElement('p');
    none.className = 'absent';
    none.textContent = t().noDate;
    figure.append(none);
  } else {
    figure.append(chartSvg(name, points));
  }
  return figure;
}

function svgElement(tag, attributes) {
  const element = document.createElementNS('http://www.w3.org/2000/svg', tag);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  return element;
}

function dateText(seconds) {
  return new Date(seconds * 1000).toISOString().slice(0, 10);
}

function chartSvg(name, points) {
  const width = 320, height = 170, left = 58, right = 10, top = 10, bottom = 28;
  const times = points.map((p) => p[0]);
  const counts = points.map((p) => p[1]);
  const t0 = Math.min(...times), t1 = Math.max(...times);
  const c0 = Math.min(...counts), c1 = Math.max(...counts);
  const x = (v) => left + (t1 === t0 ? 0.5 : (v - t0) / (t1 - t0)) * (width - left - right);
  const y = (v) => height - bottom - (c1 === c0 ? 0.5 : (v - c0) / (c1 - c0)) * (height - top - bottom);
  const svg = svgElement('svg', { viewBox: `0 0 ${width} ${height}`, role: 'img' });
  svg.setAttribute('aria-label', t().chartLabel(name, points.length));
  const title = svgElement('title', {});
  title.textContent = `${name} : ${dateText(t0)} – ${dateText(t1)}, ${fmt(c0)} – ${fmt(c1)}`;
  svg.append(title);
  svg.append(svgElement('path', { d: `M${left} ${top}V${height - bottom}H${width - right}`,
    fill: 'none', stroke: '#767676' }));
  const labels = [[left - 4, y(c1) + 4, fmt(c1), 'end'], [left - 4, y(c0) + 4, fmt(c0), 'end'],
    [left, height - 8, dateText(t0), 'start'], [width - right, height - 8, dateText(t1), 'end']];
  if (c1 === c0) labels.splice(1, 1);
  if (t1 === t0) labels.splice(-1, 1);
  for (const [lx, ly, text, anchor] of labels) {
    const label = svgElement('text', { x: lx, y: ly, class: 'axis', 'text-anchor': anchor });
    label.textContent = text;
    svg.append(label);
  }
  const path = points.map((p, i) => `${i ? 'L' : 'M'}${x(p[0]).toFixed(1)} ${y(p[1]).toFixed(1)}`);
  svg.append(svgElement('path', { d: path.join(''), fill: 'none', stroke: '#0b5394',
    'stroke-width': 1.5 }));
  if (points.length <= 60) {
    for (const p of points) {
      svg.append(svgElement('circle', { cx: x(p[0]).toFixed(1), cy: y(p[1]).toFixed(1), r: 2.5,
        fill: '#0b5394' }));
    }
  }
  return svg;
}

// ---- Reading ------------------------------------------------------------

const worker = new Worker(URL.createObjectURL(
  new Blob([$('worker-source').textContent], { type: 'text/javascript' })));
let csvHeader = '';
let workerReady = new Promise((resolve) => { worker.ready = resolve; });
const run = { id: 0, items: [], next: 0, done: 0, cancelled: false, reading: false,
              lines: [], csv: [], bodiesJson: '', bodiesCsv: '', lastAnnounce: 0 };

worker.onmessage = (event) => {
  const message = event.data;
  if (message.type === 'ready') {
    csvHeader = message.csvHeader;
    worker.ready();
  } else if (message.run !== run.id) {
    return;  // a reply to a run that was replaced
  } else if (message.type === 'rows') {
    takeRows(message.rows, message.handled);
  } else if (message.type === 'bodies') {
    showBodies(message);
  }
};

async function startRun(items) {
  await workerReady;
  run.id += 1;
  clearTimeout(run.showTimer);
  clearTimeout(run.handOverTimer);
  Object.assign(run, { items, total: items.length, next: 0, done: 0, cancelled: false, reading: true,
                       waiting: [], showTimer: 0, handOverTimer: 0, lines: [], csv: [],
                       bodiesJson: '', bodiesCsv: '', lastAnnounce: 0 });
  photoTable.clear();
  bodyTable.clear();
  drawCharts([]);
  $('bodies-section').hidden = true;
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
  worker.postMessage({ type: 'start', run: run.id });
  run.handOverTimer = setTimeout(handOver, 0);  // once the choice is shown
}

// Keeps the worker supplied: a few files per message, for a short turn, then
// the page's other work has its turn.
function handOver() {
  run.handOverTimer = 0;
  const turnEnd = performance.now() + kHandOverTurn;
  while (!run.cancelled && run.next < run.total && run.next - run.done < kFilesAhead) {
    const files = run.items.slice(run.next, run.next + kFilesPerMessage);
    run.next += files.length;
    worker.postMessage({ type: 'files', run: run.id, files });
    if (performance.now() >= turnEnd) {
      run.handOverTimer = setTimeout(handOver, 0);
      return;
    }
  }
}

function takeRows(rows, handled) {
  run.done += handled;
  if (!run.handOverTimer) handOver();  // first, so that the worker never waits for the page
  for (const row of rows) {
    run.lines.push(row.json);
    run.csv.push(row.csv);
    run.waiting.push({ object: JSON.parse(row.json), kind: row.kind });
  }
  $('progress').value = run.done;
  if (run.done === run.next && (run.cancelled || run.next === run.total)) {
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

function finishRun() {
  clearTimeout(run.handOverTimer);
  showWaitingRows();
  run.reading = false;
  run.items = [];  // the File objects are let go
  $('cancel').disabled = true;
  photoTable.applySort();
  announce(true);
  worker.postMessage({ type: 'bodies', run: run.id });
}

function cancelRun() {
  if (!run.reading) return;
  run.cancelled = true;
  $('cancel').disabled = true;
  if (run.done === run.next) finishRun();  // nothing left with the worker
}

// The live text is said by screen readers: often enough to follow, not at
// every batch.
function announce(now) {
  const stamp = performance.now();
  if (!now && stamp - run.lastAnnounce < 1500) return;
  run.lastAnnounce = stamp;
  const total = run.total;
  $('progress-text').textContent = run.reading ? t().reading(run.done, total)
    : run.cancelled ? t().cancelled(run.done, total) : t().finished(run.done);
}

function showBodies(message) {
  run.bodiesJson = message.json;
  run.bodiesCsv = message.csv;
  const lines = message.json.split('\n').filter(Boolean);
  bodyTable.add(lines.map((line) => ({ object: JSON.parse(line), kind: '' })));
  run.chartLines = message.chart.split('\n').filter(Boolean);
  drawCharts(run.chartLines);
  $('bodies-section').hidden = lines.length === 0;
}

// ---- Choosing files -----------------------------------------------------

function itemsOfFiles(files) {
  return Array.from(files, (file) => ({ file, path: file.webkitRelativePath || file.name,
                                        inFolder: file.webkitRelativePath !== '' }));
}

// The files of dropped entries, folders walked with their sub-folders.
async function itemsOfEntries(entries) {
  const items = [];
  const walk = async (entry, depth) => {
    if (entry.isFile) {
      const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
      items.push({ file, path: entry.fullPath.replace(/^\//, ''), inFolder: depth > 0 });
    } else if (entry.isDirectory) {
      const reader = entry.createReader();
      const children = [];
      for (;;) {
        const part = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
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

function download(name, text, type) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

const downloads = {
  'photos-csv': () => download('obturon3-photos.csv', csvHeader + run.csv.join(''), 'text/csv'),
  'photos-json': () => download('obturon3-photos.json', run.lines.join(''), 'application/json'),
  'bodies-csv': () => download('obturon3-bodies.csv', run.bodiesCsv, 'text/csv'),
  'bodies-json': () => download('obturon3-bodies.json', run.bodiesJson, 'application/json'),
};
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
  language = chosen;
  document.documentElement.lang = chosen;
  for (const element of document.querySelectorAll('[data-i18n]')) {
    element.textContent = t()[element.dataset.i18n];
  }
  const other = chosen === 'fr' ? 'en' : 'fr';
  $('language').textContent = t().otherLanguage;
  $('language').lang = other;
  if (photoTable.rows.length) photoTable.renderAll();
  if (bodyTable.rows.length) bodyTable.renderAll();
  if (run.bodiesJson) drawCharts(run.chartLines || []);
  if (!run.reading && run.done) announce(true);
  if (keep) {
    try {
      localStorage.setItem(kLanguageKey, chosen);
    } catch (error) {
      // not kept: the switch still holds for this visit
    }
  }
}

$('language').addEventListener('click', () => setLanguage(language === 'fr' ? 'en' : 'fr', true));
const preferred = (navigator.languages && navigator.languages[0]) || navigator.language || 'fr';
setLanguage(storedLanguage() || (preferred.toLowerCase().startsWith('fr') ? 'fr' : 'en'), false);
