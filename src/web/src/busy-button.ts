import { nothing } from 'lit';
import type { BusyButtonState } from './view-states.js';

// A disabled button drops the focus to the page's body, so a button that is only busy (its own
// request runs) stays focusable and is marked `aria-disabled` instead; the core ignores what it
// is asked meanwhile. A button that cannot be used at all is disabled as usual.

/** The button's `disabled`: true only when it cannot be used for another reason than being busy. */
export function disabledUnlessBusy(button: BusyButtonState): boolean {
  return button.disabled && !button.busy;
}

/** The button's `aria-disabled`: set while it is busy. */
export function busyMark(button: BusyButtonState): 'true' | typeof nothing {
  return button.disabled && button.busy ? 'true' : nothing;
}
