// What a result card says of an edited photo, and how it writes the day
// the photo was taken, in both languages.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { dayOf, editedText, editorOf, noCountText } from '../src/cards.js';
import { useLanguage } from '../src/texts.js';

test('a program that edits photos is told from a camera firmware', () => {
  const editors = ['Adobe Photoshop Lightroom Classic 13.0 (Windows)', 'Adobe Photoshop 25.1 (Macintosh)',
    'GIMP 2.10.34', 'Capture One 23 Macintosh', 'darktable 4.6.0', 'RawTherapee 5.9',
    'Digital Photo Professional', 'NX Studio 1.5.1 W', 'ON1 Photo RAW 2023', 'Microsoft Windows Photo Viewer 10.0', 'Adobe DNG Converter 16.0', ' Snapseed 2.0 '];
  for (const software of editors) assert.equal(editorOf(software), software.trim(), software);
  const cameras = ['Ver.1.00 ', 'ILCE-7M4 v2.00', 'Firmware Version 1.0.2', 'V1.10', 'E-M1MarkII Ver1.0', 'Version1 .00',
    'HDR+ 1.0.589164987zd', '17.1', 'Digital Camera FinePix S5Pro Ver1.00', '', null, undefined];
  for (const software of cameras) assert.equal(editorOf(software), '', String(software));
});

test('an edited photo gets one plain sentence, in French and English', () => {
  const photo = (software, check, count = 24715) => ({
    check, exif: { software, shutterCount: count, make: 'NIKON CORPORATION', model: 'NIKON D300S' },
  });
  const cases = [
    ['fr', photo('GIMP 2.10', 'unverified'),
      "Cette photo a été enregistrée par \u2068GIMP 2.10\u2069 : pour vous fier au nombre, lisez plutôt une photo tout juste sortie de l'appareil."],
    ['en', photo('GIMP 2.10', 'agrees'),
      'This photo was saved by \u2068GIMP 2.10\u2069: to rely on the count, read a photo straight from the camera instead.'],
    // Readings that differ say so with the count to trust, whatever the software.
    ['fr', photo('Ver.1.00', 'differs'),
      "Les deux lectures diffèrent : la photo a probablement été réécrite par un logiciel ; le nombre lu dans l'EXIF (24\u202f715) est celui auquel se fier."],
    ['en', photo('Adobe Photoshop 25.1', 'differs', 1200),
      'The two readings differ: the photo was probably rewritten by software; the count read in the EXIF (1,200) is the one to trust.'],
    ['fr', photo('Ver.1.00', 'agrees'), ''],
    ['en', photo(null, 'unverified'), ''],
  ];
  for (const [language, record, sentence] of cases) {
    useLanguage(language);
    assert.equal(editedText(record), sentence, `${language} ${record.exif.software} ${record.check}`);
  }
});

test('an edited photo without a count says what to read instead, unless the maker keeps it in the camera', () => {
  const record = { outcome: 'exif-only', exif: { software: 'Adobe Photoshop 25.1', shutterCount: null } };
  useLanguage('fr');
  assert.equal(noCountText(record, 'photo', { maker: 'Nikon', place: '' }),
    "Cette photo a été enregistrée par \u2068Adobe Photoshop 25.1\u2069, qui a pu effacer le nombre : lisez une photo tout juste sortie de l'appareil.");
  assert.match(noCountText(record, 'photo', { maker: 'Canon', place: 'in-camera' }),
    /^Canon garde ce nombre dans l'appareil/);
  useLanguage('en');
  assert.equal(noCountText(record, 'photo', { maker: 'Nikon', place: '' }),
    'This photo was saved by \u2068Adobe Photoshop 25.1\u2069, which may have erased the count: read a photo straight from the camera.');
});

test('the day taken is written as each language writes a date', () => {
  const cases = [
    ['fr', '2024:06:01 10:00:00', '1er\u00a0juin\u00a02024'],
    ['fr', '2024:06:11 10:00:00', '11\u00a0juin\u00a02024'],
    ['en', '2024:06:01 10:00:00', '1\u00a0June\u00a02024'],
    ['fr', '2005:12:31 23:59:59', '31\u00a0décembre\u00a02005'],
    // Not a day: left as written.
    ['fr', '0000:00:00 00:00:00', '0000:00:00'],
    ['en', '2024:02:30 10:00:00', '2024:02:30'],
    ['en', 'yesterday', 'yesterday'],
  ];
  for (const [language, taken, day] of cases) {
    useLanguage(language);
    assert.equal(dayOf(taken), day, `${language} ${taken}`);
  }
});
