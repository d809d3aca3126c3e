// Node tests of when a select's choice takes effect: run by scripts/run-tests.mjs.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { confirmedChoice } from './confirmed-choice.js';

/** A stand-in for a select and the events the engine sends it, as far as the handlers read. */
function fakeSelect(value: string) {
  const select = { value } as unknown as HTMLSelectElement;
  let now = 0;
  const event = (extra: Record<string, unknown> = {}) =>
    ({ currentTarget: select, timeStamp: (now += 10), preventDefault() {}, ...extra }) as never;
  return { select, event };
}

test('a choice is applied once confirmed, and only the one the user confirmed', () => {
  type Step = ['key', string] | ['change', string] | ['blur'] | ['pointer'];
  const cases: { what: string; steps: Step[]; chosen: string[] }[] = [
    { what: 'a choice in the opened list', steps: [['pointer'], ['change', 'r2']], chosen: ['r2'] },
    { what: 'arrows, then Enter', steps: [['key', 'ArrowDown'], ['change', 'r1'], ['key', 'ArrowDown'], ['change', 'r2'], ['key', 'Enter']], chosen: ['r2'] },
    { what: 'arrows, then leaving', steps: [['key', 'ArrowDown'], ['change', 'r1'], ['blur']], chosen: ['r1'] },
    { what: 'arrows, then Escape', steps: [['key', 'ArrowDown'], ['change', 'r1'], ['key', 'Escape'], ['blur']], chosen: [] },
    { what: 'arrows back to where they started', steps: [['key', 'ArrowDown'], ['change', 'r1'], ['key', 'ArrowUp'], ['change', ''], ['key', 'Enter']], chosen: [] },
    { what: 'Enter and leaving without a step', steps: [['key', 'Enter'], ['blur']], chosen: [] },
  ];
  for (const { what, steps, chosen } of cases) {
    const { select, event } = fakeSelect('');
    const seen: string[] = [];
    const handlers = confirmedChoice((value) => seen.push(value));
    for (const step of steps) {
      if (step[0] === 'key') handlers.keydown(event({ key: step[1], altKey: false }));
      if (step[0] === 'change') {
        select.value = step[1];
        handlers.change(event());
      }
      if (step[0] === 'blur') handlers.blur(event());
      if (step[0] === 'pointer') handlers.pointerdown(event());
    }
    assert.deepEqual(seen, chosen, what);
  }
});
