// The tables' sorting and windowing, without a browser.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { compareRows, flatten, holdsView, kRowsMargin, rowsToHold } from '../src/table.js';

const collator = new Intl.Collator('fr', { numeric: true, sensitivity: 'base' });
const rows = (values) => values.map((value, order) => ({ fields: { v: value }, order }));
const sorted = (values, direction) => rows(values)
  .sort((a, b) => compareRows(a, b, 'v', direction, collator)).map((row) => row.fields.v);

test('numbers sort as numbers, texts with their digits by value, absent values last', () => {
  assert.deepEqual(sorted([10, null, 9, 100, undefined, 9.5], 'ascending'), [9, 9.5, 10, 100, null, undefined]);
  assert.deepEqual(sorted([10, null, 9, 100], 'descending'), [100, 10, 9, null]);
  assert.deepEqual(sorted(['DSC_10.JPG', 'dsc_9.jpg', 'DSC_100.JPG'], 'ascending'),
    ['dsc_9.jpg', 'DSC_10.JPG', 'DSC_100.JPG']);
});

test('equal values keep the order the files were read in, both ways', () => {
  const values = [2, 1, 2, 1, 2];
  for (const direction of ['ascending', 'descending']) {
    const order = rows(values).sort((a, b) => compareRows(a, b, 'v', direction, collator))
      .map((row) => row.order);
    assert.deepEqual(order, direction === 'ascending' ? [1, 3, 0, 2, 4] : [0, 2, 4, 1, 3]);
  }
});

test('nested objects become dotted fields, lists stay whole', () => {
  assert.deepEqual(flatten({ file: 'a', exif: { model: 'X', count: null }, backwards: [1, 2] }),
    { file: 'a', 'exif.model': 'X', 'exif.count': null, backwards: [1, 2] });
});

// Scrolls a table of `count` rows through its whole height in steps of
// `step` pixels, as the page holds rows anew only when its view nears an
// edge of those held: every row showing a pixel in the view is held.
function scrollThrough(count, rowHeight, viewHeight, step) {
  let held = { first: 0, last: 0 };
  const seen = new Set();
  const height = count * rowHeight;
  for (let into = 0; into <= Math.max(0, height - viewHeight) + step; into += step) {
    const top = Math.min(into, Math.max(0, height - viewHeight));
    const view = rowsToHold(count, rowHeight, top, viewHeight);
    if (!holdsView(held, view, count)) held = { first: view.first, last: view.last };
    const firstShown = Math.floor(top / rowHeight);
    const lastShown = Math.min(count, Math.ceil((top + viewHeight) / rowHeight));
    for (let row = firstShown; row < lastShown; row += 1) {
      assert.ok(row >= held.first && row < held.last,
        `row ${row} not held at ${top} px (held ${held.first}-${held.last})`);
      seen.add(row);
    }
    assert.equal(held.first % 2, 0);
  }
  return seen.size;
}

test('scrolling in any step reaches every row, and no view is blank', () => {
  for (const [count, rowHeight, viewHeight] of [[61, 36, 630], [650, 36, 630], [288, 33.5, 400],
    [5000, 36, 200], [100, 36, 5000]]) {
    for (const step of [1, 7, 36, 100, 333, viewHeight, 3 * viewHeight]) {
      const seen = scrollThrough(count, rowHeight, viewHeight, step);
      // A step longer than the view jumps over rows; any other sees them all.
      if (step <= viewHeight) {
        assert.equal(seen, count, `${count} rows of ${rowHeight} px in a ${viewHeight} px view, by ${step} px`);
      }
    }
  }
});

test('the rows held are the view and a margin on each side', () => {
  const view = rowsToHold(1000, 36, 36 * 500, 360);
  assert.equal(view.viewFirst, 500);
  assert.equal(view.viewLast, 510);
  assert.equal(view.first, 500 - kRowsMargin);
  assert.equal(view.last, 510 + kRowsMargin);
  assert.deepEqual(rowsToHold(10, 36, 0, 720), { viewFirst: 0, viewLast: 10, first: 0, last: 10 });
});
