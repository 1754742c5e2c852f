// A row of tabs as the WAI-ARIA tabs pattern has it: one tab stop for the row (the selected
// tab), the arrow keys, Home and End move to another tab and show it.
import {el} from './dom.js';

// tabs: [{id, title, description, attributes}]; select(tab) shows it.
export function tabList(label, tabs, current, select) {
  const buttons = tabs.map((tab) => el('button', {
    type: 'button', role: 'tab', id: `tab-${tab.id}`, 'aria-selected': String(tab === current),
    'aria-controls': 'panel', tabindex: tab === current ? 0 : -1, title: tab.description, ...tab.attributes,
    onclick: () => select(tab),
  }, tab.title));
  const nav = el('nav', {class: 'tabs', role: 'tablist', 'aria-label': label}, buttons);
  nav.addEventListener('keydown', (event) => {
    const at = buttons.indexOf(document.activeElement);
    const moves = {ArrowRight: at + 1, ArrowLeft: at - 1, Home: 0, End: buttons.length - 1};
    if (at < 0 || !(event.key in moves)) {
      return;
    }
    event.preventDefault();
    const next = (moves[event.key] + buttons.length) % buttons.length;
    buttons[next].focus();
    select(tabs[next]);
  });
  return nav;
}

// Marks the tab shown as selected and makes it the row's tab stop.
export function markSelected(nav, tab) {
  for (const button of nav.querySelectorAll('[role="tab"]')) {
    const selected = button.id === `tab-${tab.id}`;
    button.setAttribute('aria-selected', String(selected));
    button.tabIndex = selected ? 0 : -1;
  }
}
