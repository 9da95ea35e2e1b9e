// The page's tables: one column per field of the core's lines, sortable,
// each row `tr[data-file]`, each cell `[data-field]` with `data-value` (the
// JSON value's text). Every row has the same height (a long text is cut, whole
// in its tooltip), so that a long table can hold only the rows in view and
// know exactly where every other row lies.
import { fmt, t, currentLanguage } from './texts.js';

// A JSON object as flat fields: nested objects give "outer.inner" keys.
export function flatten(object, prefix = '', into = {}) {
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

// The order of two rows by `field`: numbers as numbers, texts as the
// language sorts them (digits by value), absent values last whatever the
// direction, and the rows' first order between equals.
export function compareRows(a, b, field, direction, collator) {
  const x = a.fields[field];
  const y = b.fields[field];
  const xAbsent = x === null || x === undefined;
  const yAbsent = y === null || y === undefined;
  if (xAbsent || yAbsent) return xAbsent === yAbsent ? a.order - b.order : xAbsent ? 1 : -1;
  const sign = direction === 'ascending' ? 1 : -1;
  const order = typeof x === 'number' && typeof y === 'number' ? x - y
    : collator.compare(String(x), String(y));
  return order * sign || a.order - b.order;
}

// Up to this many rows a table holds them all. Above, it holds only the rows
// in view and a margin, with room kept for the others above and below: a
// table of thousands of rows takes the browser seconds to lay out.
export const kRowsAllShown = 60;
// Rows held beyond each edge of the view; they are held anew when the view
// comes within half of that of an edge.
export const kRowsMargin = 30;
export const kListItemsShown = 10;  // of a list in a cell's text and tooltip

// The rows to hold of `count` rows of `rowHeight` pixels when the top of the
// view is `into` pixels below the first row's top and the view is
// `viewHeight` high: every row that shows any pixel in the view, and the
// margin. The first is even, so that the rows' stripes stay in place.
export function rowsToHold(count, rowHeight, into, viewHeight, margin = kRowsMargin) {
  const viewFirst = Math.max(0, Math.min(count, Math.floor(into / rowHeight)));
  const viewLast = Math.max(viewFirst, Math.min(count, Math.ceil((into + viewHeight) / rowHeight)));
  return {
    viewFirst, viewLast,
    first: Math.max(0, viewFirst - margin) & ~1,
    last: Math.min(count, viewLast + margin),
  };
}

// Whether the rows held cover the view with at least half the margin.
export function holdsView(held, view, count, margin = kRowsMargin) {
  return held.first <= Math.max(0, view.viewFirst - margin / 2) &&
    held.last >= Math.min(count, view.viewLast + margin / 2);
}

// The text a cell shows and its tooltip, of a JSON value of `field`.
export function cellText(field, value, kind) {
  if (value === null) return { text: '–', className: 'absent' };
  if (Array.isArray(value)) {
    const shown = value.slice(0, kListItemsShown);
    const more = value.length > kListItemsShown ? [t().more(value.length - kListItemsShown)] : [];
    return { text: shown.concat(more).join(', '), title: shown.concat(more).join('\n'),
      className: 'list' };
  }
  if (typeof value === 'number') return { text: fmt(value), className: 'number' };
  if (field === 'check' || field === 'outcome') {
    if (kind === 'not-a-photo') return { text: t().notAPhoto, className: value };
    if (kind === 'failed' && field === 'outcome') return { text: t().values.unreadable, className: 'failed' };
    return { text: t().values[value] || value, className: field === 'check' ? value : '' };
  }
  if (field === 'error' && kind === 'failed') return { text: t().failed, title: `${t().failed}\n${value}` };
  return { text: String(value), title: String(value), className: field === 'file' ? 'file' : 'text' };
}

export class Table {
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
    this.rowHeight = 0;  // of every row, in pixels, once measured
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
    return this.rows.length > kRowsAllShown && !this.allHeld;
  }

  // Every row at once (to print them), or again those in view.
  holdAll(all) {
    this.allHeld = all;
    if (this.rows.length > kRowsAllShown) this.renderRows(true);
  }

  clear() {
    this.fields = [];
    this.rows = [];
    this.sort = null;
    this.shown = { first: 0, last: 0 };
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

  // The height of every row, measured on one held row (the styles give them
  // all the same); 0 while the table is not laid out.
  measuredRowHeight() {
    const row = this.element.tBodies[0].querySelector('tr:not(.spacer)');
    return row ? row.getBoundingClientRect().height : 0;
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
    if (!this.rowHeight) this.rowHeight = this.measuredRowHeight();
    const height = this.rowHeight || 32;
    const count = this.rows.length;
    // Screen readers tell the whole table's size and each held row's place.
    this.element.setAttribute('aria-rowcount', count + 1);
    if (head) head.setAttribute('aria-rowindex', 1);
    // How far the first row's place is above the top of the view.
    const into = this.scroller.getBoundingClientRect().top - body.getBoundingClientRect().top;
    const view = rowsToHold(count, height, into, this.scroller.clientHeight);
    if (!again && holdsView(this.shown, view, count)) {
      body.lastElementChild.firstElementChild.style.height = `${(count - this.shown.last) * height}px`;
      return;
    }
    this.shown = { first: view.first, last: view.last };
    const fragment = document.createDocumentFragment();
    fragment.append(this.spacer(view.first * height));
    for (let index = view.first; index < view.last; index += 1) {
      fragment.append(this.rowElement(this.rows[index], index));
    }
    fragment.append(this.spacer((count - view.last) * height));
    body.replaceChildren(fragment);
    // Measured once laid out: the first guess before any row was.
    const measured = this.measuredRowHeight();
    if (measured > 0 && Math.abs(measured - height) > 0.01) {
      this.rowHeight = measured;
      this.renderRows(true);
    }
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
      if (value !== undefined) {
        cell.dataset.value = typeof value === 'string' ? value : JSON.stringify(value);
        const shown = cellText(field, value, row.kind);
        // A photo's own text may be written right to left: kept apart from
        // the page's own direction.
        const text = document.createElement('bdi');
        text.textContent = shown.text;
        cell.append(text);
        if (shown.title && shown.title !== shown.text) cell.title = shown.title;
        else if (shown.title && shown.text.length > 24) cell.title = shown.title;
        if (shown.className) cell.className = shown.className;
      }
      line.append(cell);
    });
    return line;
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
    const collator = new Intl.Collator(currentLanguage(), { numeric: true, sensitivity: 'base' });
    this.rows.sort((a, b) => compareRows(a, b, field, direction, collator));
    this.renderAll();
  }
}
