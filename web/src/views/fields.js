// The editable values of the panel shown. A value is drawn as text in a box that takes the
// focus (a textbox to a screen reader, named by its row and column or by its label, its
// value the text); Enter, F2, a typed character, a click or a tap turn it into an input, so
// that only the field being edited is ever an input and a grid of thousands of values stays
// quick to draw. The box keeps its width either way, so the grid does not shift.
//
// Enter or leaving the input stores what was typed through the field's parse; Escape puts
// back the value the field had. A value that does not fit is refused at the field: marked
// invalid, the reason beside it and tied to the input, a Cancel button beside it, kept as
// typed (even when the panel is drawn again) until a value that fits is typed or it is
// cancelled. Nothing is stored meanwhile, and the page refuses to save.
//
// The view answers describe(place) with {target, text, masked, size, numeric, parse(typed)},
// parse giving {bytes} or {error}; commit(target, bytes) stores a value that fits;
// onRefused() hears when the set of refused values changes.
import {el} from './dom.js';

const kMask = '\u2022\u2022\u2022\u2022\u2022\u2022';

// The id of something that belongs to the field at a place (its reason, its label).
export const fieldId = (what, place) => `${what}-${place.replace(/[^A-Za-z0-9_.-]/g, '_')}`;

export class Fields {
  constructor(root, {describe, commit, onRefused}) {
    this.describe = describe;
    this.commit = commit;
    this.onRefused = onRefused ?? (() => {});
    this.refused = new Map();
    this.cells = new Map();
    root.addEventListener('keydown', (event) => this.key(event));
    root.addEventListener('click', (event) => {
      const cell = event.target.closest?.('.field');
      if (cell && !cell.querySelector('input')) {
        this.edit(cell);
      }
    });
    root.addEventListener('change', (event) => {
      if (event.target.matches('.field input:not([data-closed])')) {
        this.take(event.target);
      }
    });
    root.addEventListener('focusout', (event) => {
      const input = event.target;
      if (!input.matches?.('.field input:not([data-closed])') || !input.parentElement || input.parentElement.contains(event.relatedTarget)) {
        return;
      }
      if (this.take(input)) {
        this.close(input.parentElement, false);
      }
    });
  }

  key(event) {
    const target = event.target;
    if (target.matches?.('.field input')) {
      if (event.key === 'Enter') {
        event.preventDefault();
        if (this.take(target)) {
          this.close(target.parentElement, true);
        }
      } else if (event.key === 'Escape') {
        event.preventDefault();
        this.cancel(target.parentElement);
      }
      return;
    }
    if (!target.matches?.('.field') || target.querySelector('input')) {
      return;
    }
    if (event.key === 'Enter' || event.key === 'F2') {
      event.preventDefault();
      this.edit(target);
    } else if (event.key.length === 1 && !event.ctrlKey && !event.metaKey && !event.altKey) {
      // Typing on a field replaces its value, as in a spreadsheet.
      event.preventDefault();
      this.edit(target, event.key);
    }
  }

  // Forgets the cells of the panel drawn before; the refused values stay.
  reset() {
    this.cells.clear();
  }

  // A field at that place showing the value's text; edited marks it as differing from the
  // file. name is what a screen reader calls it, or labelledBy the id of its label; a field
  // that is its panel's tab stop (not in a grid) has tabStop.
  cell(place, text, {edited, masked = false, name, labelledBy, tabStop, size}) {
    const cell = el('span', {class: edited ? 'field edited' : 'field', 'data-field': place, role: 'textbox',
      'aria-label': name, 'aria-labelledby': labelledBy});
    cell.dataset.stop = tabStop ? '0' : '-1';
    cell.style.width = `${size + 1}ch`;
    this.cells.set(place, cell);
    const refused = this.refused.get(place);
    if (refused) {
      this.makeInput(cell, refused.typed);
      this.markRefused(cell, refused.reason);
    } else {
      this.showText(cell, masked ? kMask : text);
    }
    return cell;
  }

  showText(cell, text) {
    cell.tabIndex = Number(cell.dataset.stop);
    cell.dataset.place = cell.dataset.field;
    cell.setAttribute('role', 'textbox');
    cell.replaceChildren(text);
  }

  makeInput(cell, value) {
    const place = cell.dataset.field;
    const {masked, numeric} = this.describe(place);
    const input = el('input', {type: masked ? 'password' : 'text', value, 'data-place': place, spellcheck: 'false',
      autocomplete: 'off', inputmode: numeric ? 'numeric' : null, 'aria-label': cell.getAttribute('aria-label'),
      'aria-labelledby': cell.getAttribute('aria-labelledby')});
    // The box is a plain container while its input is there: the input is the one to focus.
    if (cell.hasAttribute('tabindex')) {
      cell.dataset.stop = String(cell.tabIndex);
    }
    cell.removeAttribute('tabindex');
    cell.removeAttribute('data-place');
    cell.removeAttribute('role');
    cell.replaceChildren(input);
    return input;
  }

  // Turns the field into an input holding its value (or the character typed), focused.
  edit(cell, typed) {
    const input = this.makeInput(cell, typed ?? this.describe(cell.dataset.field).text);
    input.focus();
    if (typed === undefined) {
      input.select();
    } else {
      input.setSelectionRange(typed.length, typed.length);
    }
  }

  // Back to text showing the value stored; focused when the keyboard stays on the field.
  close(cell, focus) {
    const {text, masked} = this.describe(cell.dataset.field);
    const hadFocus = cell.contains(document.activeElement);
    // Its removal takes the focus from the input: that is no leaving to store it on.
    const input = cell.querySelector('input');
    if (input) {
      input.dataset.closed = 'true';
    }
    this.showText(cell, masked ? kMask : text);
    if (focus || hadFocus) {
      cell.focus();
    }
  }

  markRefused(cell, reason) {
    const place = cell.dataset.field;
    const input = cell.querySelector('input');
    const id = fieldId('reason', place);
    input.setAttribute('aria-invalid', 'true');
    input.setAttribute('aria-describedby', id);
    cell.classList.add('refused');
    cell.querySelector('.refusal')?.remove();
    cell.append(el('span', {class: 'refusal'},
      el('button', {type: 'button', class: 'cancel', onclick: () => this.cancel(cell)}, 'Cancel'),
      el('span', {class: 'reason', id, role: 'alert'}, reason)));
  }

  take(input) {
    const cell = input.parentElement;
    const place = cell.dataset.field;
    const {target, parse} = this.describe(place);
    const result = parse(input.value);
    if (result.error) {
      this.refused.set(place, {target, place, typed: input.value, reason: result.error});
      this.markRefused(cell, result.error);
      this.onRefused();
      return false;
    }
    this.clearRefused(cell);
    this.commit(target, result.bytes);
    input.value = this.describe(place).text;
    return true;
  }

  clearRefused(cell) {
    const place = cell.dataset.field;
    cell.classList.remove('refused');
    cell.querySelector('.refusal')?.remove();
    const input = cell.querySelector('input');
    input?.removeAttribute('aria-invalid');
    input?.removeAttribute('aria-describedby');
    if (this.refused.delete(place)) {
      this.onRefused();
    }
  }

  // Drops what was typed in the field: it shows the value stored again.
  cancel(cell) {
    this.clearRefused(cell);
    this.close(cell, true);
  }

  // Drops every refused value, those of panels not shown included; the places dropped.
  cancelAll() {
    const places = [...this.refused.keys()];
    for (const place of places) {
      const cell = this.cells.get(place);
      if (cell) {
        this.cancel(cell);
      } else {
        this.refused.delete(place);
      }
    }
    this.onRefused();
    return places;
  }

  // Stores what the focused input holds, as leaving it would (before a save).
  takeFocused() {
    const active = document.activeElement;
    if (active?.matches('.field input') && this.cells.has(active.parentElement.dataset.field)) {
      this.take(active);
    }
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

  // The field at that place focused (its input when it holds one).
  focus(place) {
    const cell = this.cells.get(place);
    if (!cell) {
      return false;
    }
    cell.scrollIntoView({block: 'nearest', inline: 'nearest'});
    (cell.querySelector('input') ?? cell).focus();
    return true;
  }
}
