// How the user's input moves a level slider: its keys, as the WAI-ARIA slider pattern gives
// them, and a point on its track. Levels are whole numbers from 0 to 100.

export const LEVEL_MIN = 0;
export const LEVEL_MAX = 100;

/** A step of the arrow keys and of Page Up / Page Down. */
const SMALL_STEP = 1;
const LARGE_STEP = 10;

/** Keeps a level inside 0..100 and whole. */
export function clampLevel(value: number): number {
  if (Number.isNaN(value)) {
    return LEVEL_MIN;
  }
  return Math.min(LEVEL_MAX, Math.max(LEVEL_MIN, Math.round(value)));
}

const KEY_MOVES: Record<string, (value: number) => number> = {
  ArrowLeft: (value) => value - SMALL_STEP,
  ArrowDown: (value) => value - SMALL_STEP,
  ArrowRight: (value) => value + SMALL_STEP,
  ArrowUp: (value) => value + SMALL_STEP,
  PageDown: (value) => value - LARGE_STEP,
  PageUp: (value) => value + LARGE_STEP,
  Home: () => LEVEL_MIN,
  End: () => LEVEL_MAX,
};

/** The level after `key` from `value`, or null for a key that does not move the slider. */
export function levelAfterKey(key: string, value: number): number | null {
  const move = KEY_MOVES[key];
  return move === undefined ? null : clampLevel(move(value));
}

/** The level at a pointer's horizontal position `x` over a track from `left`, `width` wide. */
export function levelAtPoint(x: number, left: number, width: number): number {
  if (width <= 0) {
    return LEVEL_MIN;
  }
  return clampLevel(((x - left) / width) * LEVEL_MAX);
}
