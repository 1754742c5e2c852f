// The opened image as the technician thinks of it: one tab per family of the catalog, the
// slotted families as editable grids (the channels with each label's text beside its
// ChannelLabel index), the single records as forms, and the list of changes.
import {displayValue, parseValue} from '../values.js';
import {elementPlace, slotCount} from '../image_session.js';
import {clear, el} from './dom.js';
import {valueField} from './value_field.js';

// Tab titles and their order; a family the catalog adds later comes last under its key.
const kTitles = [
  ['channels', 'Channels'], ['labels', 'Labels'], ['idbook', 'ID book'], ['phonebook', 'Phone book'],
  ['selcallin', 'Selcall in box'], ['selcallout', 'Selcall out box'], ['scantables', 'Scan tables'],
  ['exclusionzones', 'Exclusion zones'], ['settings', 'Settings'], ['menulocks', 'Menu locks'],
  ['status', 'Status'], ['pins', 'Pins'],
];

// What the first column of a family's grid counts, and what a list family's numbered
// elements are, and a text family's one text; the others are headed by their element names.
const kSlotTitles = new Map([['channels', 'Slot'], ['labels', 'Label'], ['scantables', 'Table'],
  ['exclusionzones', 'Zone']]);
const kListElements = new Map([['scantables', 'Entry'], ['exclusionzones', 'Value']]);

function columnTitle(family, element) {
  switch (family.shape) {
    case 'list': return `${kListElements.get(family.key) ?? 'Element'} ${element.name}`;
    case 'text': return 'Text';
    default: return element.name;
  }
}

// Room for the widest value of the element: its text, or the digits of its largest number.
function fieldSize(element) {
  if (element.kind === 'text') {
    return Math.min(element.width, 24);
  }
  return Math.ceil(element.bits * Math.log10(2)) + (element.kind === 'signed' ? 2 : 1);
}

// A long name may wrap where its words meet: ChannelLabel as Channel|Label.
function breakable(name) {
  return name.split(/(?<=[a-z])(?=[A-Z])/).flatMap((word, i) => (i === 0 ? [word] : [el('wbr'), word]));
}

export class ImageView {
  constructor(root, session, onChange) {
    this.root = root;
    this.session = session;
    this.onChange = onChange;
    this.families = session.families;
    this.showSecrets = false;
    const titles = new Map(kTitles);
    const order = (key) => (titles.has(key) ? kTitles.findIndex(([k]) => k === key) : kTitles.length);
    this.tabs = this.families.map((family, index) => ({family, index, title: titles.get(family.key) ?? family.key}))
      .sort((a, b) => order(a.family.key) - order(b.family.key));
    this.current = this.tabs[0];
  }

  render() {
    const nav = el('nav', {class: 'tabs', role: 'tablist'},
      this.tabs.map((tab) => el('button', {
        type: 'button', role: 'tab', 'data-family': tab.family.key, 'aria-selected': tab === this.current,
        title: tab.family.description, onclick: () => this.show(tab),
      }, tab.title)));
    this.panel = el('section', {class: 'panel', role: 'tabpanel'});
    clear(this.root).append(nav, this.panel);
    this.renderPanel();
  }

  show(tab) {
    this.current = tab;
    for (const button of this.root.querySelectorAll('nav.tabs button')) {
      button.setAttribute('aria-selected', String(button.dataset.family === tab.family.key));
    }
    this.renderPanel();
  }

  renderPanel() {
    const {family, index} = this.current;
    const heading = el('h2', {}, `${this.current.title} `, el('small', {}, family.description));
    clear(this.panel).append(heading, family.slots > 0 ? this.grid(family, index) : this.form(family, index));
  }

  field(familyIndex, slot, elementIndex, label) {
    const family = this.families[familyIndex];
    const element = family.elements[elementIndex];
    const session = this.session;
    return valueField({
      value: session.displayed(familyIndex, slot, elementIndex),
      edited: session.isEdited(familyIndex, slot, elementIndex),
      label, place: elementPlace(family, slot, element),
      masked: element.secret && !this.showSecrets,
      size: fieldSize(element),
      parse: (typed) => parseValue(element, typed),
      commit: ({bytes}) => {
        session.edit(familyIndex, slot, elementIndex, bytes);
        this.afterEdit(family, slot, element);
        return {edited: session.isEdited(familyIndex, slot, elementIndex),
          display: displayValue(element, session.value(familyIndex, slot, elementIndex))};
      },
    });
  }

  afterEdit(family, slot, element) {
    if (family.key === 'channels' && element.name === 'ChannelLabel') {
      this.refreshLabelText(slot);
    }
    this.onChange();
  }

  // The channels' label index points into the labels family: the text shown beside it.
  labelText(slot) {
    const channels = this.families.findIndex((family) => family.key === 'channels');
    const labels = this.families.findIndex((family) => family.key === 'labels');
    const labelElement = this.families[channels].elements.findIndex((element) => element.name === 'ChannelLabel');
    if (labels < 0 || labelElement < 0) {
      return '';
    }
    const index = this.session.displayed(channels, slot, labelElement);
    if (index < 0 || index >= this.families[labels].slots) {
      return '(no label)';
    }
    return this.session.displayed(labels, index, 0);
  }

  refreshLabelText(slot) {
    const cell = this.panel.querySelector(`td.label-text[data-slot="${slot}"]`);
    if (cell) {
      cell.textContent = this.labelText(slot);
    }
  }

  grid(family, familyIndex) {
    const showLabels = family.key === 'channels';
    const header = el('tr', {}, el('th', {scope: 'col'}, kSlotTitles.get(family.key) ?? 'Entry'),
      family.elements.flatMap((element) => {
      const th = el('th', {scope: 'col', title: `${element.kind}, ${element.bits} bits`},
        breakable(columnTitle(family, element)));
      return showLabels && element.name === 'ChannelLabel' ? [th, el('th', {scope: 'col'}, 'Label text')] : [th];
    }));
    const rows = [];
    for (let slot = 0; slot < slotCount(family); ++slot) {
      const cells = family.elements.flatMap((element, elementIndex) => {
        const td = el('td', {}, this.field(familyIndex, slot, elementIndex, elementPlace(family, slot, element)));
        if (showLabels && element.name === 'ChannelLabel') {
          return [td, el('td', {class: 'label-text', 'data-slot': slot}, this.labelText(slot))];
        }
        return [td];
      });
      rows.push(el('tr', {}, el('th', {scope: 'row'}, String(slot)), cells));
    }
    return el('div', {class: 'grid'}, el('table', {}, el('thead', {}, header), el('tbody', {}, rows)));
  }

  form(family, familyIndex) {
    const hasSecrets = family.elements.some((element) => element.secret);
    const toggle = hasSecrets ? el('p', {}, el('label', {class: 'secrets'}, el('input', {
      type: 'checkbox', checked: this.showSecrets,
      onchange: (event) => { this.showSecrets = event.target.checked; this.renderPanel(); },
    }), ' Show PINs and codes')) : null;
    const rows = family.elements.map((element, elementIndex) => el('div', {class: 'form-row'},
      el('label', {title: `${element.kind}, ${element.bits} bits`}, element.name),
      this.field(familyIndex, 0, elementIndex, elementPlace(family, 0, element))));
    return el('div', {}, toggle, el('div', {class: 'form'}, rows));
  }
}
