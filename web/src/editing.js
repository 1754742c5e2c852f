// The technician's work on one opened file: every edit goes through here, so that it can be
// undone and redone, shows at its field and in its line of the change list, and counts as
// unsaved until the file is saved.
import {History} from './history.js';
import {sameValue} from './values.js';


export class Editing {
  constructor({session, view, changes, fields, report, onChange}) {
    this.session = session;
    this.view = view;
    this.changes = changes;
    this.fields = fields;
    this.report = report;
    this.onChange = onChange;
    this.history = new History();
    changes.reset(session, session.changes());
  }

  // Puts a value (bytes, or undefined to remove an ALE entry) as a new step.
  edit(target, bytes) {
    const now = this.session.value(target);
    if (sameValue(now, bytes)) {
      return;
    }
    // A session may hand out a view of its values: the step keeps copies, as plain arrays
    // (a thousand steps are then no thousand buffers for the collector to sweep).
    const copy = (value) => (value === undefined ? undefined : Array.from(value));
    this.history.record({target, before: copy(now), after: copy(bytes)});
    this.apply(target, bytes);
  }

  apply(target, bytes) {
    this.session.put(target, bytes);
    this.changes.update(target, this.session.change(target));
    this.view.refresh(target);
    this.onChange();
  }

  undo() {
    const step = this.history.undo();
    if (step) {
      this.apply(step.target, step.before);
      this.report(`Undone: ${this.session.place(step.target)}.`);
    }
  }

  redo() {
    const step = this.history.redo();
    if (step) {
      this.apply(step.target, step.after);
      this.report(`Done again: ${this.session.place(step.target)}.`);
    }
  }

  // Takes one change back to the value the file held, as a step of its own.
  revert(target) {
    this.edit(target, this.session.openedValue(target));
    this.report(`Reverted ${this.session.place(target)}.`);
  }

  reveal(target) {
    this.view.reveal(target);
  }

  // What closing or replacing the file would drop: the values that differ from the file as
  // last saved (an edit undone back to it is none), and whether a field holds typing that
  // is not stored (refused, or not yet confirmed).
  get unsaved() {
    return {count: this.session.unsavedCount(), typing: this.fields.pending()};
  }

  saved() {
    this.session.markSaved();
  }
}
