// When a level slider sends the user's choice. Every arrow key and every pointer move is a step
// on the way, and a device that is sent each one (a cover that starts and stops, a lamp that
// flickers) would follow the user's hand instead of the user's choice. So a value is sent once:
// when the pointer lets go, or once the keys have rested for a moment (at once when the focus
// leaves with a key change waiting). Until then the slider shows the user's value; afterwards the
// core's again, which the device's answer then brings up to date.

/** How long the keys must rest before their value is sent. */
export const KEY_SETTLE_MS = 600;

/** The timer functions the gesture uses; the tests hand it fake ones. */
export interface GestureTimers {
  setTimeout(callback: () => void, milliseconds: number): unknown;
  clearTimeout(handle: unknown): void;
}

const WINDOW_TIMERS: GestureTimers = {
  setTimeout: (callback, milliseconds) => globalThis.setTimeout(callback, milliseconds),
  clearTimeout: (handle) => globalThis.clearTimeout(handle as ReturnType<typeof setTimeout>),
};

export interface LevelGestureHooks {
  /** The level the core last reported; a choice equal to it is not sent. */
  reported: () => number;
  /** Sends the user's choice. */
  send: (value: number) => void;
  /** The value shown has changed. */
  changed: () => void;
  timers?: GestureTimers;
}

/** The user's interaction with one slider, from the first key or press to the value sent. */
export class LevelGesture {
  private chosen: number | null = null;
  private dragging = false;
  private keyTimer: unknown = null;
  private readonly hooks: LevelGestureHooks;
  private readonly timers: GestureTimers;

  constructor(hooks: LevelGestureHooks) {
    this.hooks = hooks;
    this.timers = hooks.timers ?? WINDOW_TIMERS;
  }

  /** The value to show: the user's while the user is choosing, else the core's. */
  shown(): number {
    return this.chosen ?? this.hooks.reported();
  }

  /** True while a choice has not been sent yet. */
  get choosing(): boolean {
    return this.chosen !== null;
  }

  /** A key moved the slider to `value`. */
  key(value: number): void {
    this.choose(value);
    this.stopKeyTimer();
    this.keyTimer = this.timers.setTimeout(() => this.finish(), KEY_SETTLE_MS);
  }

  /** The pointer went down on the track at `value`. A key change waiting goes with it. */
  press(value: number): void {
    this.stopKeyTimer();
    this.dragging = true;
    this.choose(value);
  }

  /** The pointer moved to `value` while it is down. */
  drag(value: number): void {
    if (this.dragging) {
      this.choose(value);
    }
  }

  /** The pointer let go (or the engine took it away); what it chose is sent. */
  release(): void {
    if (this.dragging) {
      this.finish();
    }
  }

  /** The focus left the slider: a key change waiting is sent now. */
  blur(): void {
    if (this.keyTimer !== null) {
      this.finish();
    }
  }

  private choose(value: number): void {
    if (value !== this.chosen) {
      this.chosen = value;
      this.hooks.changed();
    }
  }

  private finish(): void {
    this.stopKeyTimer();
    const chosen = this.chosen;
    this.chosen = null;
    this.dragging = false;
    if (chosen !== null && chosen !== this.hooks.reported()) {
      this.hooks.send(chosen);
    }
    this.hooks.changed();
  }

  private stopKeyTimer(): void {
    if (this.keyTimer !== null) {
      this.timers.clearTimeout(this.keyTimer);
      this.keyTimer = null;
    }
  }
}
