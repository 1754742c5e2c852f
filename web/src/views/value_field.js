// One editable value: an input that shows the value, marks it when it differs from the file
// as opened, and on a change hands the typed text to `parse`, then what it made of it to
// `commit`, which answers {edited, display} for the value now stored. A value that does not fit is
// refused at the field: the input is marked invalid and the reason stands beside it, and
// nothing is stored until the technician types a value that fits.
import {el} from './dom.js';

export function valueField({value, edited, label, place, parse, commit, masked = false, size}) {
  const input = el('input', {
    type: masked ? 'password' : 'text', value: String(value), 'aria-label': label, spellcheck: 'false',
    autocomplete: 'off', 'data-place': place, size: size ?? Math.max(4, String(value).length + 1),
  });
  const reason = el('span', {class: 'reason', role: 'alert'});
  const field = el('span', {class: edited ? 'field edited' : 'field'}, input, reason);
  input.title = label;
  input.addEventListener('change', () => {
    const result = parse(input.value);
    if (result.error) {
      field.classList.add('refused');
      input.setAttribute('aria-invalid', 'true');
      reason.textContent = result.error;
      return;
    }
    field.classList.remove('refused');
    input.removeAttribute('aria-invalid');
    reason.textContent = '';
    const stored = commit(result);
    field.classList.toggle('edited', stored.edited);
    input.value = String(stored.display);
  });
  return field;
}
