// What the image and ALE views share: a row of tabs above one panel, the fields of the
// panel shown found by their places, and the way to a target's field.
import {clear, el} from './dom.js';
import {markSelected, tabList} from './tabs.js';

export class TabbedView {
  // tabs: [{id, title, ...}] in the order shown; label names the row for a screen reader.
  constructor(root, session, fields, label, tabs) {
    this.root = root;
    this.session = session;
    this.fields = fields;
    this.label = label;
    this.tabs = tabs;
    this.current = tabs[0];
    this.targets = new Map();
  }

  render() {
    this.nav = tabList(this.label, this.tabs, this.current, (tab) => this.show(tab));
    this.panel = el('section', {class: 'panel', role: 'tabpanel', id: 'panel'});
    clear(this.root).append(this.nav, this.panel);
    this.renderPanel();
  }

  show(tab) {
    this.current = tab;
    markSelected(this.nav, tab);
    this.renderPanel();
  }

  renderPanel() {
    this.fields.reset();
    this.targets.clear();
    this.panel.setAttribute('aria-labelledby', `tab-${this.current.id}`);
    clear(this.panel).append(...this.drawPanel(this.current));
  }

  // A field of the panel for the target, showing that text; options as Fields.cell takes
  // them (its name or label, whether it is a tab stop, its width).
  targetCell(target, text, options) {
    const place = this.session.place(target);
    this.targets.set(place, target);
    return this.fields.cell(place, text, {edited: this.session.isEdited(target), ...options});
  }

  // Shows the target's tab, draws what its field needs (drawUpTo) and focuses the field.
  reveal(target) {
    const tab = this.tabOf(target);
    if (tab !== this.current) {
      this.show(tab);
    }
    this.drawUpTo(target);
    this.fields.focus(this.session.place(target));
  }

  drawUpTo() {}
}
