// A table as the WAI-ARIA grid pattern has it: one tab stop for the whole grid (the cell last
// visited), the arrow keys, Home and End (Ctrl+Home and Ctrl+End for the first and the last
// cell), PageUp and PageDown move between the cells of the body. A cell's focus goes to its
// field or button when it holds one, to the cell itself otherwise. The editing keys belong to
// the fields (Enter or F2 edits, Escape cancels); an input being edited keeps its keys.
//
// rows: {count, drawUpTo(index)} for a grid that draws its rows as they are needed.

// What takes the focus in a cell.
function focusable(cell) {
  return cell.querySelector('.field input, .field, button') ?? cell;
}

// A field being edited holds its input, which is focusable of itself: the field keeps what its
// tab index will be once it shows its text again.
function setStop(element, on) {
  if (element.matches('.field')) {
    element.dataset.stop = on ? '0' : '-1';
    if (element.querySelector('input')) {
      return;
    }
  }
  element.tabIndex = on ? 0 : -1;
}

export class GridKeys {
  constructor(table, rows = null) {
    this.table = table;
    this.rows = rows;
    this.stop = null;
    table.setAttribute('role', 'grid');
    table.addEventListener('keydown', (event) => this.key(event));
    table.addEventListener('focusin', (event) => {
      const cell = event.target.closest('tbody td, tbody th');
      if (cell && this.table.contains(cell)) {
        this.makeStop(event.target);
      }
    });
  }

  body() {
    return this.table.tBodies[0];
  }

  // Data rows only: a grid may end with a row standing in for those not drawn yet.
  rowCount() {
    return this.rows ? this.rows.count : this.body().querySelectorAll('tr:not([aria-hidden])').length;
  }

  row(index) {
    this.rows?.drawUpTo(index);
    return this.body().rows[index];
  }

  // The element that the grid's one tab stop is on: a field (also while it is edited), a
  // button or a cell.
  makeStop(element) {
    const stop = element.closest('.field') ?? element;
    if (this.stop && this.stop !== stop) {
      setStop(this.stop, false);
    }
    this.stop = stop;
    setStop(stop, true);
  }

  // Makes the first row's first field (or its first cell) the tab stop.
  start() {
    const first = this.body().rows[0];
    if (first && !first.hasAttribute('aria-hidden')) {
      const cell = first.querySelector('.field')?.closest('td, th') ?? first.cells[0];
      this.makeStop(focusable(cell));
    }
  }

  // How many rows a page holds: those the grid's scrolled box shows.
  pageRows() {
    const box = this.table.closest('.grid');
    const height = this.body().rows[0]?.offsetHeight || 1;
    return Math.max(1, Math.floor((box?.clientHeight ?? 0) / height) - 1);
  }

  key(event) {
    if (event.target.matches('input') || event.altKey || event.metaKey) {
      return;
    }
    const cell = event.target.closest('tbody td, tbody th');
    if (!cell) {
      return;
    }
    const rowIndex = cell.parentElement.sectionRowIndex;
    const column = cell.cellIndex;
    const last = this.rowCount() - 1;
    const ctrl = event.ctrlKey;
    const moves = {
      ArrowRight: [rowIndex, column + 1], ArrowLeft: [rowIndex, column - 1],
      ArrowDown: [rowIndex + 1, column], ArrowUp: [rowIndex - 1, column],
      PageDown: [rowIndex + this.pageRows(), column], PageUp: [rowIndex - this.pageRows(), column],
      Home: ctrl ? [0, 0] : [rowIndex, 0], End: ctrl ? [last, Infinity] : [rowIndex, Infinity],
    };
    const move = moves[event.key];
    if (!move || (ctrl && event.key !== 'Home' && event.key !== 'End')) {
      return;
    }
    event.preventDefault();
    const row = this.row(Math.min(Math.max(move[0], 0), last));
    const next = row.cells[Math.min(Math.max(move[1], 0), row.cells.length - 1)];
    const element = focusable(next);
    this.makeStop(element);
    element.focus();
    element.scrollIntoView({block: 'nearest', inline: 'nearest'});
  }
}
