// Node tests of the page's own bookkeeping: run by scripts/run-tests.mjs.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { lastState, receivePush, receiveStartStates, subscribe } from './bridge.js';
import { FieldEdits } from './synced-value.js';

test('a field accepts states only for its last edit once it has been edited', () => {
  const edits = new FieldEdits();
  assert.ok(edits.accepts(7), 'before any edit, e.g. after a reload, every echo is accepted');
  assert.deepEqual(edits.edit('192.'), { value: '192.', seq: 1 });
  assert.deepEqual(edits.edit('192.1'), { value: '192.1', seq: 2 });
  assert.ok(!edits.accepts(1), 'a state built before the newest edit is stale');
  assert.ok(!edits.accepts(7));
  assert.ok(edits.accepts(2));
});

test('pushes keep the last state per view and reach its listeners', () => {
  const seen: unknown[] = [];
  const unsubscribe = subscribe('discovery', (state) => seen.push(state));
  receivePush('discovery', { title: 'a' });
  receivePush('discovery', '{"title":"b"}');
  receivePush('project', { title: 'other view' });
  unsubscribe();
  receivePush('discovery', { title: 'c' });
  assert.deepEqual(seen, [{ title: 'a' }, { title: 'b' }]);
  assert.deepEqual(lastState('discovery'), { title: 'c' });
});

test('malformed pushes are ignored and keep the last good state', () => {
  receivePush('root', { lang: 'en' });
  const errors = console.error;
  console.error = () => {};
  try {
    for (const [view, state] of [
      [42, {}], ['root', 'not json'], ['root', null], ['root', [1]], ['root', '"text"'],
    ] as const) {
      receivePush(view, state);
    }
  } finally {
    console.error = errors;
  }
  assert.deepEqual(lastState('root'), { lang: 'en' });
});

test('the states that come with the page fill the store as pushes would', () => {
  const seen: unknown[] = [];
  const unsubscribe = subscribe('project', (state) => seen.push(state));
  receiveStartStates('{"root": {"lang": "fr"}, "project": {"hint": "p"}}');
  unsubscribe();
  assert.deepEqual(lastState('root'), { lang: 'fr' });
  assert.deepEqual(seen, [{ hint: 'p' }]);

  const errors = console.error;
  console.error = () => {};
  try {
    for (const text of [null, '', '{"root": ', '[1]', 'null', '"root"']) {
      receiveStartStates(text);
    }
  } finally {
    console.error = errors;
  }
  assert.deepEqual(lastState('root'), { lang: 'fr' }, 'malformed start states change nothing');
});
