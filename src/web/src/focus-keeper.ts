import type { ReactiveController, ReactiveControllerHost } from 'lit';

/** The attribute that names a control for the focus keeper: "<group>|<item>|<control>" (row
 *  ids hold slashes, so the parts are joined with a bar). */
export const FOCUS_KEY = 'data-focus-key';

/** Where the focus goes when the item that held it is gone. */
export interface FocusFallback {
  /** Whether the item before the removed one may take it when none follows. */
  previous: boolean;
  /** The control that takes it when no item of the group is left, such as the field that adds
   *  one; a selector in the host's shadow root. */
  selector: string;
}

/** A control's key, split. A key of one part names a control that is its own group. */
function partsOf(key: string): { group: string; item: string; control: string } {
  const [group = '', item = '', ...control] = key.split('|');
  return { group, item, control: control.join('|') };
}

/**
 * Keeps the keyboard focus on the control that had it when the element renders a state in which
 * that control's element was replaced or removed: a row that moved to another group, a chip or a
 * row that was removed, a button that is gone. Without this the focus falls to the page's body
 * and the next Tab starts at the top.
 *
 * Controls take part through their `data-focus-key`: the same control keeps its key wherever it
 * is rendered, so it is found again. When its item is gone, the focus goes to the same control of
 * the next item of the group (in the order before the change), else to the group's fallback.
 */
export class FocusKeeper implements ReactiveController {
  private key: string | null = null;
  private itemsBefore: string[] = [];

  constructor(
    private readonly host: ReactiveControllerHost & HTMLElement,
    private readonly fallbacks: Record<string, FocusFallback>,
  ) {
    host.addController(this);
  }

  hostUpdate(): void {
    const focused = this.root()?.activeElement ?? null;
    this.key = focused instanceof HTMLElement ? focused.getAttribute(FOCUS_KEY) : null;
    this.itemsBefore = this.key === null ? [] : this.itemsOf(partsOf(this.key).group);
  }

  hostUpdated(): void {
    const key = this.key;
    this.key = null;
    // Only when the render took the focus away; a focus the user moved is theirs.
    if (key === null || this.root()?.activeElement != null) return;
    if (document.activeElement !== null && document.activeElement !== document.body) return;
    this.successor(key)?.focus();
  }

  private root(): ShadowRoot | null {
    return this.host.shadowRoot;
  }

  private find(key: string): HTMLElement | null {
    return this.root()?.querySelector<HTMLElement>(`[${FOCUS_KEY}="${CSS.escape(key)}"]`) ?? null;
  }

  private itemsOf(group: string): string[] {
    const items: string[] = [];
    for (const element of this.root()?.querySelectorAll(`[${FOCUS_KEY}]`) ?? []) {
      const parts = partsOf(element.getAttribute(FOCUS_KEY) ?? '');
      if (parts.group === group && !items.includes(parts.item)) items.push(parts.item);
    }
    return items;
  }

  private successor(key: string): HTMLElement | null {
    const same = this.find(key);
    if (same !== null) return same;
    const { group, item, control } = partsOf(key);
    const at = this.itemsBefore.indexOf(item);
    const keyOf = (other: string) => [group, other, control].filter((p) => p !== '').join('|');
    const fallback = this.fallbacks[group];
    for (const other of this.itemsBefore.slice(at + 1)) {
      const next = this.find(keyOf(other));
      if (next !== null) return next;
    }
    if (fallback?.previous === true) {
      for (const other of this.itemsBefore.slice(0, Math.max(at, 0)).reverse()) {
        const before = this.find(keyOf(other));
        if (before !== null) return before;
      }
    }
    return fallback === undefined
      ? null
      : (this.root()?.querySelector<HTMLElement>(fallback.selector) ?? null);
  }
}
