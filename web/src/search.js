// The page's filter: fields whose place (family, slot and element name) holds the typed
// text, or whose value does, letter case and the spaces that group digits aside.
const normal = (text) => text.toLowerCase().replace(/[\s\u00a0\u202f]+/g, '');

// The first `limit` fields found, in the session's order, and how many were found in all.
export function findFields(session, typed, limit) {
  const wanted = normal(typed);
  const found = [];
  let count = 0;
  if (wanted === '') {
    return {found, count};
  }
  for (const field of session.fields()) {
    if (normal(field.place).includes(wanted) || field.values.some((value) => normal(value).includes(wanted))) {
      if (found.length < limit) {
        found.push(field);
      }
      ++count;
    }
  }
  return {found, count};
}
