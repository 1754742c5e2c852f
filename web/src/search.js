// The page's filter: fields whose place (family, slot and element name) holds the typed
// text, or whose value does, letter case aside. A number matches with or without the spaces
// that group its digits; a text matches only as it is stored, spaces included.
const ungrouped = (text) => text.replace(/[\s\u00a0\u202f]+/g, '');

function matcher(typed) {
  const wanted = typed.trim().toLowerCase();
  const digits = ungrouped(wanted);
  return ({place, values, numeric}) => ungrouped(place.toLowerCase()).includes(digits) ||
    values.some((value) => (numeric ? ungrouped(value).includes(digits) : value.toLowerCase().includes(wanted)));
}

// The first `limit` fields found, in the session's order, and how many were found in all.
export function findFields(session, typed, limit) {
  const found = [];
  let count = 0;
  if (typed.trim() === '') {
    return {found, count};
  }
  const matches = matcher(typed);
  for (const field of session.fields()) {
    if (matches(field)) {
      if (found.length < limit) {
        found.push(field);
      }
      ++count;
    }
  }
  return {found, count};
}
