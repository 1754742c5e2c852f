// The list of changes beside the editor, one line per changed value in the session's order.
// Each line is a link to its field and has a button that reverts that change alone. An edit
// redraws its own line only.
import {clear, el} from './dom.js';

export class ChangeList {
  constructor(root, {reveal, revert}) {
    this.root = root;
    this.reveal = reveal;
    this.revert = revert;
  }

  // Draws the lines of a session anew: [{target, text}].
  reset(session, lines) {
    this.session = session;
    this.orders = [];
    this.items = [];
    this.byKey = new Map();
    this.heading = el('h2', {});
    this.list = el('ul', {});
    clear(this.root).append(this.heading, this.list);
    for (const {target, text} of lines) {
      this.update(target, text);
    }
    this.count();
  }

  line(target, text) {
    return el('li', {},
      el('a', {href: '#', class: 'change', onclick: (event) => { event.preventDefault(); this.reveal(target); }}, text),
      ' ', el('button', {type: 'button', class: 'revert', title: `Revert ${this.session.place(target)}`,
        'aria-label': `Revert ${this.session.place(target)}`, onclick: () => this.revert(target)}, 'Revert'));
  }

  // The line of one target: text, or null when the value no longer differs.
  update(target, text) {
    const key = this.session.key(target);
    const shown = this.byKey.get(key);
    if (shown && text !== null) {
      shown.querySelector('.change').textContent = text;
      return;
    }
    const order = this.session.order(target);
    let low = 0;
    let high = this.orders.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (this.orders[middle] < order) {
        low = middle + 1;
      } else {
        high = middle;
      }
    }
    if (shown) {
      shown.remove();
      this.orders.splice(low, 1);
      this.items.splice(low, 1);
      this.byKey.delete(key);
    } else if (text !== null) {
      const item = this.line(target, text);
      this.list.insertBefore(item, this.items[low] ?? null);
      this.orders.splice(low, 0, order);
      this.items.splice(low, 0, item);
      this.byKey.set(key, item);
    }
    this.count();
  }

  count() {
    const count = this.items.length;
    this.heading.textContent = count === 0 ? 'No changes' : `${count} change${count === 1 ? '' : 's'}`;
  }
}
