// How the worker reads one photo with the compiled core: it hands over the
// photo's first bytes; where the reading needs more, the core names them (an
// offset and a length) and is asked again once they are handed over. Kept
// apart from the worker's messages so that it runs under node's tests with
// a made-up core.

// The bytes first handed over: the first block the camera rules see (4 000
// bytes) and the 64 KiB the EXIF reading takes next. Most photos need no more.
export const kFirstBytes = 4000 + (64 << 10);
// Rounds of further bytes for one photo at most: each asks for bytes not
// held yet, and the reading never looks past its first MiB and a few ranges.
export const kMostRounds = 64;

const decoder = new TextDecoder();

// The core's last answer, as text.
export function answerOf(reader) {
  return decoder.decode(reader.answer());
}

// The parts of the core's answer for a photo.
export function rowsOf(text) {
  const [json, csv, kind, record, card] = text.split('\0');
  return { json, csv, kind: kind || '', record: record || '', card: card || '{}' };
}

// Reads `item` ({ path, size }) with `reader` (the core's PageReader);
// `first`: its first bytes (a Uint8Array, or null when they could not be
// read); `bytesAt(offset, length)`: a promise of further bytes, or of null
// when they cannot be read. Resolves to its rows; rejects where the core
// throws (a trap or an exception).
export async function readPhoto(reader, item, first, bytesAt) {
  reader.forget();
  if (!first) return unreadableRows(reader, item);
  reader.room(0, first.length).set(first);
  for (let round = 0; ; round += 1) {
    reader.read(item.path, item.size);
    const text = answerOf(reader);
    if (!text.startsWith('need\0')) return rowsOf(text);
    const [, offset, length] = text.split('\0').map(Number);
    const bytes = round < kMostRounds ? await bytesAt(offset, length) : null;
    if (!bytes || bytes.length !== length) return unreadableRows(reader, item);
    reader.room(offset, length).set(bytes);
  }
}

function unreadableRows(reader, item) {
  reader.unreadable(item.path);
  return rowsOf(answerOf(reader));
}

// The row of a file the core failed on: the core's row of an unreadable
// file (from a core that may be left broken, so only when it still answers),
// else one made here with the same fields the page needs.
export function failedRows(reader, item, error) {
  let rows = null;
  try {
    rows = unreadableRows(reader, item);
  } catch (again) {
    rows = { json: JSON.stringify({ file: item.path, outcome: 'unreadable' }), csv: '',
      record: '', card: '{}' };
  }
  const object = JSON.parse(rows.json);
  object.error = String((error && error.message) || error);
  return Object.assign(rows, { json: JSON.stringify(object), kind: 'failed' });
}
