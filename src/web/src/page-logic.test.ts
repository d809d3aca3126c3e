// Node tests of the page's own bookkeeping: run by scripts/run-tests.mjs.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { lastState, receivePush, receiveStartStates, subscribe } from './bridge.js';
import { FieldEdits } from './synced-value.js';
import { MAX_WINDOW_ROWS, PREFETCH_ROWS, rowsToAsk, runsToRender, visibleRun } from './project/row-window.js';
import type { RowRun } from './project/row-window.js';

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

test('a numbered push is acknowledged after its listeners ran, a malformed one too', async () => {
  const sent: unknown[] = [];
  const page = globalThis as { window?: unknown };
  const hadWindow = 'window' in page;
  const previous = page.window;
  page.window = {
    webkit: {
      messageHandlers: {
        velmora: {
          postMessage: (message: unknown) => {
            sent.push(message);
            return Promise.resolve(null);
          },
        },
      },
    },
  };
  const errors = console.error;
  console.error = () => {};
  try {
    const unsubscribe = subscribe('root', () => sent.push('rendered'));
    receivePush('root', { lang: 'de' }, 7);
    receivePush('root', 'not json', 8);
    receivePush('root', { lang: 'hr' }, 2.5);
    receivePush('root', { lang: 'hr' });
    unsubscribe();
    await new Promise((resolve) => setTimeout(resolve, 10));
  } finally {
    console.error = errors;
    if (hadWindow) page.window = previous;
    else delete page.window;
  }
  // Three states were taken (not the malformed one); only the well-numbered pushes are acknowledged.
  assert.deepEqual(sent, [
    'rendered',
    'rendered',
    'rendered',
    { command: 'view.ack', args: { view: 'root', number: 7 } },
    { command: 'view.ack', args: { view: 'root', number: 8 } },
  ]);
});

test('keyed pushes: an update changes only its rows, and one on a state not held is refused', async () => {
  const seen: Record<string, unknown>[] = [];
  const acknowledged: unknown[] = [];
  const unsubscribe = subscribe('project', (state) => seen.push(state as Record<string, unknown>));
  const page = globalThis as { window?: unknown };
  page.window = {
    webkit: {
      messageHandlers: {
        velmora: {
          postMessage: (message: { args: { number: number } }) => {
            acknowledged.push(message.args.number);
            return Promise.resolve(null);
          },
        },
      },
    },
  };
  const errors = console.error;
  console.error = () => {};
  try {
    const steps: [unknown, number][] = [
      [{ head: { title: 'Home', groups: [{ key: 'g', rows: { $rows: ['a', 'b'] } }] },
         rows: { a: { id: 'a', n: 1 }, b: { id: 'b', n: 2 } } }, 1],
      [{ base: 1, head: {}, rows: { b: { id: 'b', n: 20 } }, removed: [] }, 2],
      [{ base: 2, head: { title: null, groups: [{ key: 'g', rows: { $rows: ['b'] } }] },
         rows: {}, removed: ['a'] }, 3],
      [{ base: 7, head: { title: 'lost' }, rows: {}, removed: [] }, 4],
    ];
    for (const [push, number] of steps) receivePush('project', push, number);
    await new Promise((resolve) => setTimeout(resolve, 10));
  } finally {
    console.error = errors;
    unsubscribe();
    delete page.window;
  }
  assert.deepEqual(acknowledged, [1, 2, 3], 'the refused update is not acknowledged');
  assert.equal(seen.length, 3, 'the update on push 7, which the page never took, is refused');
  const [first, second, third] = seen as { title?: string; groups: { rows: object[] }[] }[];
  assert.deepEqual(first.groups[0].rows, [{ id: 'a', n: 1 }, { id: 'b', n: 2 }]);
  assert.deepEqual(second.groups[0].rows, [{ id: 'a', n: 1 }, { id: 'b', n: 20 }]);
  assert.equal(second.groups[0].rows[0], first.groups[0].rows[0], 'an unchanged row keeps its object');
  assert.equal(second.title, 'Home');
  assert.deepEqual(third, { title: null, groups: [{ key: 'g', rows: [{ id: 'b', n: 20 }] }] });
  assert.equal(third.groups[0].rows[0], second.groups[0].rows[1]);
});

test('a long list renders the rows near view and the focused one, and asks the core for a margin more', () => {
  // Rows 10 px tall in a view 100 px tall: half a view of margin on each side.
  const cases: { name: string; top: number; size: number; focused?: number; runs: RowRun[] }[] = [
    { name: 'a list starting at the top', top: 0, size: 1000, runs: [{ first: 0, end: 15 }] },
    { name: 'scrolled down', top: -2000, size: 1000, runs: [{ first: 195, end: 215 }] },
    { name: 'a list below the view', top: 5000, size: 1000, runs: [] },
    { name: 'a short list', top: 0, size: 3, runs: [{ first: 0, end: 3 }] },
    {
      name: 'the focused row far above, with its neighbours',
      top: -2000,
      size: 1000,
      focused: 10,
      runs: [
        { first: 8, end: 13 },
        { first: 195, end: 215 },
      ],
    },
    { name: 'the focused row in view', top: 0, size: 1000, focused: 14, runs: [{ first: 0, end: 17 }] },
  ];
  for (const c of cases) {
    const visible = visibleRun({ top: c.top, size: c.size }, 10, 100);
    assert.deepEqual(runsToRender(visible, c.size, c.focused), c.runs, c.name);
  }
  assert.deepEqual(rowsToAsk([{ offset: 100, run: { first: 195, end: 215 } }], 2000), {
    first: 295 - PREFETCH_ROWS,
    end: 315 + PREFETCH_ROWS,
  });
  assert.deepEqual(rowsToAsk([{ offset: 0, run: { first: 0, end: 0 } }], 2000), { first: 0, end: 0 });
  assert.equal(rowsToAsk([{ offset: 0, run: { first: 0, end: 5000 } }], 9000).end, MAX_WINDOW_ROWS);
});
