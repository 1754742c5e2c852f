// The editable values of the panel shown. A value is drawn as text that takes the focus, so
// Tab reaches every one; focused, it turns into an input (only the fields a technician visits
// are ever inputs, which keeps a grid of thousands of values quick to draw). On a change the
// typed text goes to the field's parse; a value that does not fit is refused at the field:
// marked invalid, the reason beside it, kept as typed (even when the panel is drawn again)
// until a value that fits is typed or Escape puts back the value the field had. Nothing is
// stored meanwhile, and the page refuses to save.
//
// The view answers describe(place) with {target, text, masked, size, parse(typed)}, parse
// giving {bytes} or {error}; commit(target, bytes) stores a value that fits.
import {el} from './dom.js';

const kMask = '\u2022\u2022\u2022\u2022\u2022\u2022';

export class Fields {
  constructor(root, {describe, commit}) {
    this.describe = describe;
    this.commit = commit;
    this.refused = new Map();
    this.cells = new Map();
    root.addEventListener('focusin', (event) => {
      if (event.target.matches?.('.field[tabindex]')) {
        this.activate(event.target);
      }
    });
    root.addEventListener('change', (event) => {
      if (event.target.matches('.field input')) {
        this.take(event.target);
      }
    });
    root.addEventListener('keydown', (event) => {
      if (event.key === 'Escape' && event.target.matches('.field input')) {
        event.preventDefault();
        this.putBack(event.target);
      }
    });
  }

  // Forgets the cells of the panel drawn before; the refused values stay.
  reset() {
    this.cells.clear();
  }

  // A field at that place showing the value's text; edited marks it as differing from the file.
  cell(place, text, edited, masked = false) {
    const refused = this.refused.get(place);
    const cell = el('span', {class: edited ? 'field edited' : 'field', 'data-field': place});
    this.cells.set(place, cell);
    if (refused) {
      this.makeInput(cell, refused.typed);
      this.markRefused(cell, refused.reason);
    } else {
      cell.tabIndex = 0;
      cell.dataset.place = place;
      cell.setAttribute('aria-label', place);
      cell.textContent = masked ? kMask : text;
    }
    return cell;
  }

  makeInput(cell, value) {
    const place = cell.dataset.field;
    const {masked, size} = this.describe(place);
    const input = el('input', {type: masked ? 'password' : 'text', value, 'aria-label': place, 'data-place': place,
      spellcheck: 'false', autocomplete: 'off', size});
    cell.removeAttribute('tabindex');
    cell.removeAttribute('data-place');
    cell.removeAttribute('aria-label');
    cell.replaceChildren(input, el('span', {class: 'reason', role: 'alert'}));
    return input;
  }

  activate(cell) {
    const input = this.makeInput(cell, this.describe(cell.dataset.field).text);
    input.focus();
    input.select();
  }

  markRefused(cell, reason) {
    cell.classList.add('refused');
    cell.querySelector('input').setAttribute('aria-invalid', 'true');
    cell.querySelector('.reason').textContent = reason;
  }

  clearRefused(cell) {
    this.refused.delete(cell.dataset.field);
    cell.classList.remove('refused');
    cell.querySelector('input')?.removeAttribute('aria-invalid');
    const reason = cell.querySelector('.reason');
    if (reason) {
      reason.textContent = '';
    }
  }

  take(input) {
    const cell = input.parentElement;
    const place = cell.dataset.field;
    const {target, parse} = this.describe(place);
    const result = parse(input.value);
    if (result.error) {
      this.refused.set(place, {target, place, typed: input.value, reason: result.error});
      this.markRefused(cell, result.error);
      return;
    }
    this.clearRefused(cell);
    this.commit(target, result.bytes);
    input.value = this.describe(place).text;
  }

  putBack(input) {
    this.clearRefused(input.parentElement);
    input.value = this.describe(input.parentElement.dataset.field).text;
  }

  // Whether a field holds typing that is not stored: a refused value, or the focused input's
  // text that differs from its value and was not yet confirmed.
  pending() {
    if (this.refused.size > 0) {
      return true;
    }
    const active = document.activeElement;
    return Boolean(active?.matches('.field input')) && this.cells.has(active.dataset.place) &&
      active.value !== this.describe(active.dataset.place).text;
  }

  // Shows a field's value as stored now, when the field is drawn.
  show(place, text, edited) {
    const cell = this.cells.get(place);
    if (!cell) {
      return;
    }
    cell.classList.toggle('edited', edited);
    const input = cell.querySelector('input');
    if (input) {
      if (!this.refused.has(place)) {
        input.value = text;
      }
    } else if (cell.textContent !== kMask) {
      cell.textContent = text;
    }
  }

  // The input of the field at that place, made so, focused.
  focus(place) {
    const cell = this.cells.get(place);
    if (!cell) {
      return false;
    }
    cell.scrollIntoView({block: 'nearest', inline: 'nearest'});
    if (cell.tabIndex === 0) {
      cell.focus();
    } else {
      cell.querySelector('input').focus();
    }
    return true;
  }
}
