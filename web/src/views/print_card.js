// The channel card the page prints: every channel marked valid (ChannelValid 1) with its
// slot, ChannelNumber, frequencies, Mode and the text of its label, from the image as edited;
// its heading says when that is not the file named (unsaved changes).
import {el} from './dom.js';
import {slotCount} from '../image_session.js';

const kColumns = ['ChannelNumber', 'RXFrequency', 'TXFrequency', 'Mode'];

export function channelCard(session, unsaved) {
  const familyIndex = session.families.findIndex((family) => family.key === 'channels');
  const labels = session.families.findIndex((family) => family.key === 'labels');
  const family = session.families[familyIndex];
  const index = (name) => family.elements.findIndex((element) => element.name === name);
  const shown = (slot, name) => session.shown({familyIndex, slot, elementIndex: index(name)});
  const rows = [];
  for (let slot = 0; slot < slotCount(family); ++slot) {
    if (shown(slot, 'ChannelValid') !== '1') {
      continue;
    }
    const label = Number(shown(slot, 'ChannelLabel'));
    const text = label >= 0 && label < session.families[labels].slots ?
      session.shown({familyIndex: labels, slot: label, elementIndex: 0}) : '';
    rows.push(el('tr', {}, el('td', {}, String(slot)), kColumns.map((name) => el('td', {}, shown(slot, name))),
      el('td', {}, text)));
  }
  return el('div', {},
    el('h2', {}, `Channel card: ${session.fileName}${unsaved > 0 ?
      ` (includes ${unsaved} unsaved change${unsaved === 1 ? '' : 's'})` : ''}, ${rows.length} channels marked valid`),
    el('table', {}, el('thead', {}, el('tr', {}, ['Slot', ...kColumns, 'Label text'].map((title) =>
      el('th', {scope: 'col'}, title)))), el('tbody', {}, rows)));
}
