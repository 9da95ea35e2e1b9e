// The page's compiled core under node on photos whose metadata lies past
// their first MiB: a raw whose directories follow 3.4 MB of image data (both
// byte orders), a HEIF whose meta box follows 2 MiB of image data, and a raw
// whose metadata would need more than the core ever reads. The core asks for
// the ranges it needs (an offset and a length), as the page's worker reads.
// Usage: node core_far.mjs CORE.js
/* eslint-env node */
import assert from 'node:assert';
import path from 'node:path';
import { Buffer } from 'node:buffer';
import { createRequire } from 'node:module';
import { kFirstBytes, readPhoto } from '../../web/src/reading.js';

const kMostBytesRead = 1 << 20; // the reading never looks past it but for the ranges asked

// A TIFF structure as a Nikon Z 9 writes it, IFD0 at `ifd0At`: Make, Model,
// the Exif IFD and a Nikon maker note (its own header) with the count 0x00A7.
function tiff(big, ifd0At, count, hugeSoftware = false) {
  const bytes = Buffer.alloc(ifd0At + 200, 0x6b);
  const u16 = (at, v) => (big ? bytes.writeUInt16BE(v, at) : bytes.writeUInt16LE(v, at));
  const u32 = (at, v) => (big ? bytes.writeUInt32BE(v, at) : bytes.writeUInt32LE(v, at));
  const entry = (at, tag, type, n, value) => {
    u16(at, tag);
    u16(at + 2, type);
    u32(at + 4, n);
    u32(at + 8, value);
  };
  bytes.write(big ? 'MM' : 'II', 0, 'latin1');
  u16(2, 42);
  u32(4, ifd0At);
  const ifd0 = ifd0At;
  u16(ifd0, 4);
  entry(ifd0 + 2, 0x010f, 2, 18, ifd0 + 54);
  entry(ifd0 + 14, 0x0110, 2, 10, ifd0 + 72);
  // Software: 5 MiB said to lie at 2 MiB, more than the core reads.
  entry(ifd0 + 26, hugeSoftware ? 0x0131 : 0x0132, 2, hugeSoftware ? 5 << 20 : 4, 2 << 20);
  entry(ifd0 + 38, 0x8769, 4, 1, ifd0 + 82);
  u32(ifd0 + 50, 0);
  bytes.write('NIKON CORPORATION\0', ifd0 + 54, 'latin1');
  bytes.write('NIKON Z 9\0', ifd0 + 72, 'latin1');
  const exif = ifd0 + 82;
  u16(exif, 1);
  entry(exif + 2, 0x927c, 7, 36, exif + 18);
  u32(exif + 14, 0);
  const note = exif + 18;
  bytes.write('Nikon\0', note, 'latin1');
  bytes.writeUInt8(2, note + 6);
  bytes.writeUInt8(0x10, note + 7);
  bytes.writeUInt16BE(0, note + 8);
  const own = note + 10;
  bytes.write(big ? 'MM' : 'II', own, 'latin1');
  u16(own + 2, 42);
  u32(own + 4, 8);
  u16(own + 8, 1);
  entry(own + 10, 0x00a7, 4, 1, count);
  u32(own + 22, 0);
  return bytes.subarray(0, own + 26);
}

function box(type, ...parts) {
  const content = Buffer.concat(parts);
  const head = Buffer.alloc(8);
  head.writeUInt32BE(8 + content.length, 0);
  head.write(type, 4, 'latin1');
  return Buffer.concat([head, content]);
}
const fullBox = (type, version, ...parts) =>
  box(type, Buffer.from([version, 0, 0, 0]), ...parts);
const be = (value, bytes) => {
  const out = Buffer.alloc(bytes);
  out.writeUIntBE(value, 0, bytes);
  return out;
};

// A HEIF file as libheif writes it: "ftyp", "mdat" (the image, then the
// Exif item), then "meta" listing and placing the item.
function heif(big, imageBytes, count) {
  const item = Buffer.concat([be(6, 4), Buffer.from('Exif\0\0', 'latin1'), tiff(big, 8, count)]);
  const ftyp = box('ftyp', Buffer.from('heix\0\0\0\0mif1heix', 'latin1'));
  const mdat = box('mdat', Buffer.alloc(imageBytes, 0x3c), item);
  const itemAt = ftyp.length + 8 + imageBytes;
  const infe = (id, type) => fullBox('infe', 2, be(id, 2), be(0, 2), Buffer.from(type, 'latin1'));
  const place = (id, offset, length) =>
    Buffer.concat([be(id, 2), be(0, 2), be(0, 2), be(1, 2), be(offset, 4), be(length, 4)]);
  const meta = fullBox(
    'meta',
    0,
    fullBox('hdlr', 0, be(0, 4), Buffer.from('pict', 'latin1'), Buffer.alloc(13)),
    fullBox('pitm', 0, be(1, 2)),
    fullBox('iinf', 0, be(2, 2), infe(1, 'hvc1'), infe(2, 'Exif')),
    fullBox('iloc', 1, Buffer.from([0x44, 0]), be(2, 2),
      place(1, ftyp.length + 8, imageBytes), place(2, itemAt, item.length)),
  );
  return Buffer.concat([ftyp, mdat, meta]);
}

// Reads `file` as the page's worker does: its first bytes, then each range
// the core asks for; `reach` bytes of it at most can be read (the rest is as
// if the file could not be read there). Gives the record and the ranges asked.
async function readInTurns(reader, name, file, reach = file.length) {
  const asked = [];
  const rows = await readPhoto(reader, { path: name, size: file.length },
    file.subarray(0, kFirstBytes), async (offset, length) => {
      asked.push({ offset, length });
      assert.ok(asked.length <= 64, `${name}: too many ranges asked`);
      return offset + length <= reach ? file.subarray(offset, offset + length) : null;
    });
  assert.ok(rows.csv.endsWith('\r\n'));
  return { record: JSON.parse(rows.json), asked, rows };
}

async function main() {
  const core = await createRequire(import.meta.url)(path.resolve(process.argv[2]))();
  const reader = new core.PageReader();
  const files = [
    ['far-II.dng', tiff(false, 3400000, 29265)],
    ['far-MM.dng', tiff(true, 3400000, 29265)],
    ['meta-last-II.heic', heif(false, 2 << 20, 29265)],
    ['meta-last-MM.heic', heif(true, 2 << 20, 29265)],
  ];
  const records = [];
  for (const [name, file] of files) {
    const { record, asked, rows } = await readInTurns(reader, name, file);
    assert.strictEqual(record.exif.make, 'NIKON CORPORATION', name);
    assert.strictEqual(record.exif.model, 'NIKON Z 9', name);
    assert.strictEqual(record.exif.shutterCount, 29265, name);
    records.push(rows.record);
    const far = asked.filter((range) => range.offset + range.length > kMostBytesRead);
    assert.ok(far.length >= 1, `${name}: its metadata lies past the first MiB`);
    const total = far.reduce((sum, range) => sum + range.length, 0);
    assert.ok(total <= 4 << 20, `${name}: ${total} bytes asked past the first MiB`);
  }
  // A photo whose metadata lies near asks for nothing past its first bytes.
  const near = tiff(false, 8, 12);
  const nearRead = await readInTurns(reader, 'near.nef', near);
  assert.strictEqual(nearRead.asked.length, 0);
  assert.strictEqual(nearRead.record.exif.shutterCount, 12);
  records.push(nearRead.rows.record);
  // More than the core ever reads: the record says so, no more is asked.
  const huge = Buffer.concat([tiff(false, 3000000, 1, true), Buffer.alloc(8 << 20, 0x41)]);
  const { record, asked } = await readInTurns(reader, 'huge.dng', huge);
  assert.strictEqual(record.outcome, 'unreadable');
  assert.match(record.error, /trop dispersées/);
  const far = asked.filter((range) => range.offset + range.length > kMostBytesRead);
  assert.ok(far.reduce((sum, range) => sum + range.length, 0) <= 4 << 20);
  // The bodies: one Z 9, of the four photos read past their first MiB and the near one.
  const [json] = core.bodies(records.join('')).split('\0');
  const bodies = json.trim().split('\n').map((line) => JSON.parse(line));
  assert.ok(bodies.some((body) => body.model === 'NIKON Z 9' && body.photos === 5));
  console.log(`${files.length} photos read past their first MiB`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
