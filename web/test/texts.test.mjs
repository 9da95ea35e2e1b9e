// The page's texts: plurals in both languages, the end line's counts, and
// no text missing from either language.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { plural, texts, t, useLanguage } from '../src/texts.js';

test('French counts 0 and 1 as one, English 1 only', () => {
  const cases = [[0, 'one', 'other'], [1, 'one', 'one'], [2, 'other', 'other'], [1000, 'other', 'other']];
  for (const [n, fr, en] of cases) {
    assert.equal(plural('fr', n, 'one', 'other'), fr, `fr ${n}`);
    assert.equal(plural('en', n, 'one', 'other'), en, `en ${n}`);
  }
});

test('the end line counts what was read, in correct words', () => {
  const none = { read: 0, unreadable: 0, failed: 0, notPhotos: 0, withoutCount: 0 };
  const cases = [
    ['fr', { ...none, read: 1 }, 'Lecture terminée : 1 fichier lu.'],
    ['en', { ...none, read: 1 }, 'Reading done: 1 file read.'],
    ['fr', { ...none, read: 0, unreadable: 1 }, 'Lecture terminée : 0 fichier lu, 1 illisible.'],
    ['en', { ...none, read: 0, unreadable: 2 }, 'Reading done: 0 files read, 2 unreadable.'],
    ['fr', { read: 1200, unreadable: 2, failed: 1, notPhotos: 3, withoutCount: 1 },
      'Lecture terminée : 1\u202f200 fichiers lus, 2 illisibles, 1 en échec, ' +
      '3 qui ne sont pas des photos, 1 sans nombre de déclenchements.'],
    ['en', { read: 1200, unreadable: 1, failed: 2, notPhotos: 1, withoutCount: 4 },
      'Reading done: 1,200 files read, 1 unreadable, 2 failed, 1 not a photo, ' +
      '4 without a shutter count.'],
  ];
  for (const [language, counts, line] of cases) {
    useLanguage(language);
    assert.equal(t().finished(counts), line);
  }
  useLanguage('fr');
  assert.equal(t().cancelled({ ...none, read: 3, total: 4000 }),
    'Lecture annulée : 3 fichiers lus sur 4\u202f000.');
  useLanguage('en');
  assert.equal(t().cancelled({ ...none, read: 1, total: 1 }), 'Reading cancelled: 1 of 1 file read.');
  assert.equal(t().reading(1, 2), '1 of 2 files read');
});

test('the share of the rated life as each language writes it', () => {
  useLanguage('fr');
  assert.equal(t().share('16,5 %', 150000, 'Nikon'), '16,5 % des 150\u202f000 cycles testés par Nikon');
  useLanguage('en');
  assert.equal(t().share('16.5%', 150000, 'Nikon'), '16.5% of the 150,000 cycles Nikon tested');
});

test('both languages hold the same texts, of the same kinds', () => {
  const shape = (object) => Object.fromEntries(Object.entries(object).map(([key, value]) =>
    [key, value !== null && typeof value === 'object' ? shape(value) : typeof value]));
  assert.deepEqual(shape(texts.en), shape(texts.fr));
});
