// The lists of the filter's finds and of a comparison: lines that take the technician to
// their fields.
import {el} from './dom.js';

// [{target, text}] as a list, each line with a target a link that reveal(target) follows.
function links(lines, reveal) {
  return el('ul', {}, lines.map(({target, text}) => el('li', {}, target === null ? text :
    el('a', {href: '#', onclick: (event) => { event.preventDefault(); reveal(target); }}, text))));
}

// What the filter found for the typed text: {found: [{target, place, values}], count}, as
// the count said ({said}) and the lines ({lines}), apart so that a screen reader is told
// the count alone.
export function foundList(typed, {found, count}, reveal) {
  const more = count > found.length ? ` (the first ${found.length} shown; type more to narrow)` : '';
  return {said: count === 0 ? `Nothing holds "${typed}".` : `${count} found${more}:`,
    lines: links(found.map(({target, place, values}) => ({target, text: values.length > 0 ? `${place} = ${values[0]}` :
      place})), reveal).children};
}

// The differences from the image named, with a button that closes the list.
export function comparisonList(name, lines, reveal, close) {
  const said = lines.length === 0 ? 'the same' : `${lines.length} difference${lines.length === 1 ? '' : 's'}`;
  return [el('h2', {}, `Compared with ${name}: ${said}`), links(lines, reveal),
    el('button', {type: 'button', onclick: close}, 'Close the comparison')];
}
