// A select whose choice takes effect once the user confirms it. With the list closed, the arrow
// keys (and typing a letter) step through the options and the engine reports every step as a
// change; acting on each would apply choices the user only passed on the way, and a row that
// moves to another group under the keys would lose the focus mid-choice. So a change made by
// such a key waits until the user confirms it: Enter, or leaving the control. Escape goes back
// to the choice in effect. A choice made in the opened list (by pointer or keys) is confirmed
// by the list closing, so it takes effect at once.

/** Keys that open the list or leave the control, rather than step through the options. */
const NON_STEPPING_KEYS = new Set([' ', 'Enter', 'Escape', 'Tab', 'F4', 'Shift', 'Control', 'Alt', 'Meta']);

// How long after a stepping key a change counts as made by it; the engine reports the change
// while it handles the key, so this only has to cover a busy moment.
const STEP_WINDOW_MS = 1000;

interface SelectMemory {
  steppedAt: number | null;
  // The value in effect before the first step that is not confirmed yet; null when none waits.
  inEffect: string | null;
}

const memories = new WeakMap<HTMLSelectElement, SelectMemory>();

function memoryOf(select: HTMLSelectElement): SelectMemory {
  let memory = memories.get(select);
  if (memory === undefined) {
    memory = { steppedAt: null, inEffect: null };
    memories.set(select, memory);
  }
  return memory;
}

export interface ConfirmedChoiceHandlers {
  keydown: (event: KeyboardEvent) => void;
  pointerdown: (event: Event) => void;
  change: (event: Event) => void;
  blur: (event: Event) => void;
}

/** The event handlers of a select that calls `choose` with a value once it is confirmed. */
export function confirmedChoice(choose: (value: string) => void): ConfirmedChoiceHandlers {
  const confirm = (select: HTMLSelectElement) => {
    const memory = memoryOf(select);
    const waited = memory.inEffect;
    memory.inEffect = null;
    memory.steppedAt = null;
    if (waited === null || waited !== select.value) choose(select.value);
  };
  return {
    keydown: (event) => {
      const select = event.currentTarget as HTMLSelectElement;
      const memory = memoryOf(select);
      if (event.key === 'Enter' && memory.inEffect !== null) {
        event.preventDefault();
        confirm(select);
      } else if (event.key === 'Escape' && memory.inEffect !== null) {
        select.value = memory.inEffect;
        memory.inEffect = null;
        memory.steppedAt = null;
      } else if (!NON_STEPPING_KEYS.has(event.key) && !event.altKey) {
        if (memory.inEffect === null) memory.inEffect = select.value;
        memory.steppedAt = event.timeStamp;
      }
    },
    pointerdown: (event) => {
      memoryOf(event.currentTarget as HTMLSelectElement).steppedAt = null;
    },
    change: (event) => {
      const select = event.currentTarget as HTMLSelectElement;
      const memory = memoryOf(select);
      const stepped =
        memory.steppedAt !== null && event.timeStamp - memory.steppedAt < STEP_WINDOW_MS;
      if (!stepped) confirm(select);
    },
    blur: (event) => {
      const select = event.currentTarget as HTMLSelectElement;
      if (memoryOf(select).inEffect !== null) confirm(select);
    },
  };
}
