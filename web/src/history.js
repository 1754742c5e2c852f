// The edits of a session in the order they were made, for undo and redo: each step holds its
// target and the values before and after. A new edit after an undo drops the steps undone.
export class History {
  constructor() {
    this.done = [];
    this.undone = [];
  }

  record(step) {
    this.done.push(step);
    this.undone.length = 0;
  }

  // The step to take back (its `before` is put back), or undefined when there is none.
  undo() {
    const step = this.done.pop();
    if (step) {
      this.undone.push(step);
    }
    return step;
  }

  // The step to make again (its `after` is put back), or undefined when there is none.
  redo() {
    const step = this.undone.pop();
    if (step) {
      this.done.push(step);
    }
    return step;
  }
}
