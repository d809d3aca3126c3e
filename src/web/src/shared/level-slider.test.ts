// Node tests of the level slider's rules: its keys, its track, the text of a value being chosen
// and when a choice is sent. Run by scripts/run-tests.mjs.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { KEY_SETTLE_MS, LevelGesture } from './level-gesture.js';
import type { GestureTimers } from './level-gesture.js';
import { levelAfterKey, levelAtPoint } from './level-input.js';
import { levelText } from './level-text.js';

test('the slider keys move the level as the slider pattern gives them, inside 0..100', () => {
  const cases: [key: string, from: number, to: number | null][] = [
    ['ArrowLeft', 40, 39],
    ['ArrowDown', 40, 39],
    ['ArrowRight', 40, 41],
    ['ArrowUp', 40, 41],
    ['PageDown', 40, 30],
    ['PageUp', 40, 50],
    ['Home', 40, 0],
    ['End', 40, 100],
    ['ArrowLeft', 0, 0],
    ['ArrowUp', 100, 100],
    ['PageDown', 4, 0],
    ['PageUp', 95, 100],
    ['Tab', 40, null],
    ['Enter', 40, null],
    [' ', 40, null],
    ['Escape', 40, null],
    ['a', 40, null],
  ];
  for (const [key, from, to] of cases) {
    assert.equal(levelAfterKey(key, from), to, `${JSON.stringify(key)} from ${from}`);
  }
});

test('a point on the track is the level under it, inside 0..100', () => {
  const cases: [x: number, level: number][] = [
    [100, 0], [150, 25], [200, 50], [301, 100], [90, 0], [400, 100], [100.9, 0], [101.1, 1],
  ];
  for (const [x, level] of cases) {
    assert.equal(levelAtPoint(x, 100, 200), level, `x ${x} over a track from 100, 200 wide`);
  }
  assert.equal(levelAtPoint(50, 100, 0), 0, 'a track without width');
});

test('a level being chosen is written in the form of the core\'s text', () => {
  const cases: [valueText: string, value: number, shown: number, text: string][] = [
    ['40 %', 40, 41, '41 %'],
    ['40\u202f%', 40, 100, '100\u202f%'],
    ['%40', 40, 7, '%7'],
    ['40 %', 40, 40, '40 %'],
    ['Stufe 2: 40 %', 40, 55, 'Stufe 2: 55 %'],
    ['40 % (2 W)', 40, 0, '0 % (2 W)'],
    ['halb offen', 50, 60, '60'],
  ];
  for (const [valueText, value, shown, text] of cases) {
    assert.equal(levelText({ value, valueText }, shown), text, `${valueText} → ${shown}`);
  }
});

/** Timers that run only when the test moves the clock on. */
class FakeTimers implements GestureTimers {
  private now = 0;
  private readonly waiting = new Map<number, { at: number; callback: () => void }>();
  private nextHandle = 1;

  setTimeout(callback: () => void, milliseconds: number): unknown {
    const handle = this.nextHandle++;
    this.waiting.set(handle, { at: this.now + milliseconds, callback });
    return handle;
  }

  clearTimeout(handle: unknown): void {
    this.waiting.delete(handle as number);
  }

  advance(milliseconds: number): void {
    this.now += milliseconds;
    for (const [handle, { at, callback }] of [...this.waiting].sort((a, b) => a[1].at - b[1].at)) {
      if (at <= this.now && this.waiting.delete(handle)) {
        callback();
      }
    }
  }
}

type Step =
  | ['key', number]
  | ['wait', number]
  | ['press', number]
  | ['drag', number]
  | ['release']
  | ['blur'];

test('a choice is sent once: after the keys rest, on blur, or when the pointer lets go', () => {
  const REPORTED = 40;
  const cases: { what: string; steps: Step[]; sent: number[] }[] = [
    {
      what: 'keys, then a rest',
      steps: [['key', 41], ['wait', 200], ['key', 42], ['wait', 200], ['key', 43], ['wait', KEY_SETTLE_MS]],
      sent: [43],
    },
    { what: 'keys without a rest long enough', steps: [['key', 41], ['wait', KEY_SETTLE_MS - 1]], sent: [] },
    { what: 'keys, then the focus leaves', steps: [['key', 50], ['blur'], ['wait', KEY_SETTLE_MS]], sent: [50] },
    { what: 'the focus leaves with nothing waiting', steps: [['blur']], sent: [] },
    {
      what: 'a drag, however long, then letting go',
      steps: [['press', 10], ['drag', 20], ['wait', KEY_SETTLE_MS * 3], ['drag', 70], ['release']],
      sent: [70],
    },
    { what: 'a click on the track', steps: [['press', 90], ['release']], sent: [90] },
    { what: 'a drag back to the reported level', steps: [['press', 60], ['drag', REPORTED], ['release']], sent: [] },
    { what: 'keys back to the reported level', steps: [['key', 41], ['key', REPORTED], ['wait', KEY_SETTLE_MS]], sent: [] },
    {
      what: 'a key change, then a press that takes it over',
      steps: [['key', 45], ['press', 80], ['wait', KEY_SETTLE_MS], ['release']],
      sent: [80],
    },
    {
      what: 'two choices one after the other',
      steps: [['key', 0], ['wait', KEY_SETTLE_MS], ['press', 100], ['release'], ['release']],
      sent: [0, 100],
    },
    { what: 'a drag without a press', steps: [['drag', 70], ['release']], sent: [] },
  ];
  for (const { what, steps, sent } of cases) {
    const timers = new FakeTimers();
    const seen: number[] = [];
    const gesture = new LevelGesture({
      reported: () => REPORTED,
      send: (value) => seen.push(value),
      changed: () => {},
      timers,
    });
    for (const step of steps) {
      switch (step[0]) {
        case 'key': gesture.key(step[1]); break;
        case 'wait': timers.advance(step[1]); break;
        case 'press': gesture.press(step[1]); break;
        case 'drag': gesture.drag(step[1]); break;
        case 'release': gesture.release(); break;
        case 'blur': gesture.blur(); break;
      }
    }
    assert.deepEqual(seen, sent, what);
  }
});

test('the slider shows the user\'s level while it is chosen and the core\'s afterwards', () => {
  const timers = new FakeTimers();
  let reported = 40;
  let changes = 0;
  const gesture = new LevelGesture({
    reported: () => reported,
    send: () => {},
    changed: () => changes++,
    timers,
  });
  assert.equal(gesture.shown(), 40);
  gesture.key(41);
  reported = 25; // the device moved meanwhile; the user's choice still shows
  assert.equal(gesture.shown(), 41);
  assert.ok(gesture.choosing);
  timers.advance(KEY_SETTLE_MS);
  assert.equal(gesture.shown(), 25, 'once sent, the core\'s level shows again');
  assert.ok(!gesture.choosing);
  assert.equal(changes, 2, 'the choice and its end each ask for a new rendering');
});
