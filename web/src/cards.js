// The result cards: the answer of a read, first on the page. A photo's card
// gives the count to trust in a large face, the body, the share of its
// maker's tested life, or one plain sentence of why there is no count and
// what to do; a body's card the same of the highest count read in its photos.
// Every card carries `data-file` (a photo's) or `data-body` (a body's name).
import { fmt, percent, t, currentLanguage } from './texts.js';

function element(tag, className, text) {
  const made = document.createElement(tag);
  if (className) made.className = className;
  if (text !== undefined) made.textContent = text;
  return made;
}

// A photo's own text, kept apart from the page's direction.
function isolated(tag, className, text) {
  const made = element(tag, className);
  const bdi = element('bdi', '', text);
  made.append(bdi);
  return made;
}

// The host of a maker's page, as its words' source.
function hostOf(address) {
  try {
    return new URL(address).host;
  } catch (error) {
    return '';
  }
}

// "16,5 % des 150 000 cycles testés par Nikon" and its meter: the share of
// the count shown above it.
function shareOf(wear, rated, source, maker) {
  const line = element('div', 'share');
  const words = element('p', 'share-text', t().share(percent(wear), rated, maker || ''));
  const meter = element('meter');
  meter.min = 0;
  meter.max = 100;
  meter.low = 50;
  meter.high = 80;
  meter.optimum = 0;
  meter.value = Math.min(100, wear);
  meter.setAttribute('aria-label', words.textContent);
  line.append(words, meter);
  if (source) {
    const from = element('p', 'source', `${t().shareSource} (${hostOf(source)})`);
    from.title = source;
    line.append(from);
  }
  return line;
}

function countOf(count) {
  const block = element('p', 'count');
  const number = element('span', 'count-number', fmt(count));
  const unit = element('span', 'count-unit', count === 1 ? t().shutterCountOne : t().shutterCount);
  block.append(number, ' ', unit);
  return block;
}

// "2024:06:01 10:00:00" as the page's language writes a day ("1er juin
// 2024", on one line); a date that is not one stays as written.
export function dayOf(taken) {
  const parts = /^(\d{4}):(\d{2}):(\d{2})/.exec(taken || '');
  if (!parts) return taken;
  const [year, month, day] = parts.slice(1).map(Number);
  const date = new Date(Date.UTC(year, month - 1, day));
  if (month < 1 || month > 12 || day < 1 || date.getUTCDate() !== day) return taken.slice(0, 10);
  const fr = currentLanguage() === 'fr';
  const written = new Intl.DateTimeFormat(fr ? 'fr-FR' : 'en-GB',
    { day: 'numeric', month: 'long', year: 'numeric', timeZone: 'UTC' }).format(date);
  return (fr && day === 1 ? written.replace(/^1 /, '1er ') : written).replace(/ /g, '\u00a0');
}

// Programs that edit or convert photos, as their names are found in a
// photo's Software tag (lower case); a camera writes its firmware's version
// there.
const editors = ['adobe', 'photoshop', 'lightroom', 'gimp', 'capture one', 'darktable', 'rawtherapee',
  'affinity', 'luminar', 'dxo', 'acdsee', 'paint.net', 'picasa', 'snapseed', 'digikam', 'pixelmator',
  'on1 photo', 'capture nx', 'nx studio', 'digital photo professional', 'imaging edge', 'silkypix',
  'photodirector', 'paintshop', 'corel', 'faststone', 'irfanview', 'photoscape',
  'windows photo', 'skylum', 'aftershot', 'photomatix', 'polarr', 'vsco', 'fotor', 'photopea'];

// A photo's own text inside a sentence of the page, kept apart from the
// sentence's direction (first strong isolate ... pop directional isolate).
const inSentence = (text) => `\u2068${text}\u2069`;

// The program named in `software` when it is one that edits photos.
export function editorOf(software) {
  const name = (software || '').trim();
  const lower = name.toLowerCase();
  return editors.some((editor) => lower.includes(editor)) ? name : '';
}

// One plain sentence under a count when the photo was edited: its two
// readings differ, or its Software tag names a program that edits photos.
// Nothing otherwise.
export function editedText(record) {
  const exif = record.exif || {};
  if (record.check === 'differs') return t().readingsDiffer(exif.shutterCount);
  const editor = editorOf(exif.software);
  return editor ? t().edited(inSentence(editor)) : '';
}

// Why a photo gives no count, and what to do.
export function noCountText(record, kind, card) {
  const fr = currentLanguage() === 'fr';
  if (kind === 'not-a-photo') return t().notAPhotoCard;
  if (kind === 'failed') return t().failed;
  if (record.outcome === 'unreadable') {
    return record.error ? `${t().noCountUnreadable} ${record.error}` : t().noCountUnreadable;
  }
  const maker = card.maker || (fr ? 'Le fabricant' : 'The maker');
  if (card.place === 'in-camera') {
    return fr ? `${maker} garde ce nombre dans l'appareil, pas dans ses photos : l'appareil lui-même (un menu de service, un logiciel du fabricant branché à l'appareil) ou un atelier du fabricant peut le donner.`
      : `${maker} keeps this count in the camera, not in its photos: the camera itself (a service menu, the maker's software with the camera connected) or the maker's service can give it.`;
  }
  if (card.place === 'not-published') {
    return fr ? "Ce boîtier écrit le nombre dans ses photos, mais à un emplacement qu'aucune description publiée n'établit : Obturon3 ne le lit pas pour ne pas donner un nombre douteux."
      : 'This body writes the count in its photos, but at a place no published layout establishes: Obturon3 does not read it rather than give a doubtful number.';
  }
  if (record.exif && record.exif.imageCount) {
    return fr ? `La photo ne donne pas de nombre de déclenchements, seulement un compteur d'images (${fmt(record.exif.imageCount)}), que certaines mises à jour remettent à zéro : ce n'en est pas un.`
      : `The photo gives no shutter count, only an image counter (${fmt(record.exif.imageCount)}), which some updates reset: it is not one.`;
  }
  const editor = editorOf(record.exif && record.exif.software);
  if (editor) return t().editedWithoutCount(inSentence(editor));
  return fr ? `${t().noCount} Lisez une photo tout juste sortie de l'appareil, telle qu'il l'a écrite (ni retouchée ni réenregistrée).`
    : `${t().noCount} Read a photo straight from the camera, as it wrote it (neither edited nor saved again).`;
}

// The card of one photo: `record` its JSON line, `card` what the core says
// beside it (maker, body, where the count is kept).
export function photoCard(record, kind, card) {
  const exif = record.exif || {};
  const article = element('article', 'card');
  article.dataset.file = record.file;
  // A file that names no camera is named by its file alone.
  const body = card.body || exif.model;
  article.append(isolated('h3', 'card-body', body || record.file));
  const facts = [];
  if (exif.serialNumber) facts.push(t().serial(exif.serialNumber));
  if (exif.internalSerialNumber) facts.push(t().internalSerial(exif.internalSerialNumber));
  if (exif.dateTimeOriginal) facts.push(t().takenOn(dayOf(exif.dateTimeOriginal)));
  if (facts.length) article.append(isolated('p', 'card-facts', facts.join(' · ')));
  const count = exif.shutterCount;
  const mechanical = exif.mechanicalShutterCount;
  if (count !== null && count !== undefined) {
    // The count the wear is of first: the mechanical shutter's where the
    // photo has it apart, the total (electronic shutter included) beside it.
    const apart = mechanical !== null && mechanical !== undefined && mechanical !== count;
    article.append(countOf(apart ? mechanical : count));
    if (apart) article.append(element('p', 'card-line', t().ofMechanicalShutter));
    if (record.wearPercent !== null && record.wearPercent !== undefined && record.ratedShutterCycles) {
      article.append(shareOf(record.wearPercent, record.ratedShutterCycles, record.ratedShutterSource,
        card.maker));
    } else {
      article.append(element('p', 'card-line', t().noRating(card.maker)));
    }
    if (apart) article.append(element('p', 'card-line', t().ofAll(count)));
    const edited = editedText(record);
    if (edited) article.append(element('p', 'card-warning', edited));
  } else {
    article.classList.add('no-count');
    article.append(element('p', 'card-why', noCountText(record, kind, card)));
  }
  if (body) article.append(isolated('p', 'card-file', record.file));
  return article;
}

// The card of one body: `row` its JSON line of the bodies, `card` what the
// core says beside it (maker and body as people write them).
export function bodyCard(row, card) {
  const article = element('article', 'card body-card');
  const name = card.body || [row.make, row.model].filter(Boolean).join(' ');
  article.dataset.body = name;
  article.append(isolated('h3', 'card-body', name));
  const facts = [];
  if (row.serialNumber) facts.push(t().serial(row.serialNumber));
  if (row.internalSerialNumber) facts.push(t().internalSerial(row.internalSerialNumber));
  facts.push(t().photosOfBody(row.photos));
  article.append(isolated('p', 'card-facts', facts.join(' · ')));
  if (row.highestCount !== null && row.highestCount !== undefined) {
    article.append(countOf(row.highestCount));
    article.append(element('p', 'card-line', t().highestOfBody));
    if (row.wearPercent !== null && row.wearPercent !== undefined && row.ratedShutterCycles) {
      article.append(shareOf(row.wearPercent, row.ratedShutterCycles, row.ratedShutterSource,
        card.maker || row.make));
    }
  } else {
    article.classList.add('no-count');
    article.append(element('p', 'card-why', noCountText({ outcome: 'report' }, '', card)));
  }
  return article;
}
