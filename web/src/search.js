// The page's filter: fields whose place (family, slot and element name) holds the typed
// text, or whose value does, letter case aside; or a channel by the number the radio shows.
// A number matches with or without the spaces that group its digits; a text matches only as
// it is stored, spaces included.
const ungrouped = (text) => text.replace(/[\s\u00a0\u202f]+/g, '');

function matcher(typed) {
  const wanted = typed.trim().toLowerCase();
  const digits = ungrouped(wanted);
  return ({place, values, numeric}) => ungrouped(place.toLowerCase()).includes(digits) ||
    values.some((value) => (numeric ? ungrouped(value).includes(digits) : value.toLowerCase().includes(wanted)));
}

// "channel 7" (or "ch 7") is the channel the radio shows as 7: every field of each slot
// whose ChannelNumber is 7 (slot 6 in a radio that numbers from 1). null for other texts.
function channelFields(session, typed) {
  const asked = /^(?:channel|ch)\.?\s*([0-9]+)$/i.exec(typed.trim());
  if (!asked) {
    return null;
  }
  const slots = new Set();
  const fields = [...session.fields()];
  for (const {place, name, values} of fields) {
    const number = ungrouped(values[0] ?? '');
    if (name === 'ChannelNumber' && place.startsWith('channels[') && number === String(Number(asked[1]))) {
      slots.add(place.slice(0, place.indexOf(']') + 1));
    }
  }
  return fields.filter(({place}) => slots.has(place.slice(0, place.indexOf(']') + 1)));
}

// The first `limit` fields found, in the session's order, and how many were found in all.
export function findFields(session, typed, limit) {
  const found = [];
  let count = 0;
  if (typed.trim() === '') {
    return {found, count};
  }
  const channel = channelFields(session, typed);
  const matches = channel ? () => true : matcher(typed);
  for (const field of channel ?? session.fields()) {
    if (matches(field)) {
      if (found.length < limit) {
        found.push(field);
      }
      ++count;
    }
  }
  return {found, count};
}
