// Keeps typed characters and the caret of a text field when view states arrive. Each edit the
// page sends carries the next sequence number of its field; the core echoes the number of the
// last edit it applied. A state whose echo is older than the page's last edit was built before
// the core saw that edit, so its value is stale and must not overwrite the field.

import { noChange } from 'lit';
import { Directive, directive, PartType } from 'lit/directive.js';
import type { ElementPart, PartInfo } from 'lit/directive.js';
import type { FieldValue } from './view-states.js';

/** The edit bookkeeping of one text field. */
export class FieldEdits {
  private lastSeq = 0;
  private edited = false;

  /** The arguments of a command that reports `value` as the field's newest edit. */
  edit(value: string): FieldValue {
    this.edited = true;
    this.lastSeq += 1;
    return { value, seq: this.lastSeq };
  }

  /**
   * Whether a state with this echo may write the field. Before the first edit every state may,
   * which also covers a reloaded page whose counter starts again while the core still echoes
   * the number of an edit from before the reload.
   */
  accepts(echo: number): boolean {
    return !this.edited || echo === this.lastSeq;
  }
}

type TextControl = HTMLInputElement | HTMLTextAreaElement | HTMLSelectElement;

class SyncedValueDirective extends Directive {
  constructor(partInfo: PartInfo) {
    super(partInfo);
    if (partInfo.type !== PartType.ELEMENT) {
      throw new Error('syncedValue() belongs on an element: <input ${syncedValue(...)}>.');
    }
  }

  render(_field: FieldValue, _edits: FieldEdits): unknown {
    return noChange;
  }

  override update(part: ElementPart, [field, edits]: [FieldValue, FieldEdits]): unknown {
    const control = part.element as TextControl;
    // Writing an unchanged value would move the caret to the end, so only a different one is
    // written.
    if (edits.accepts(field.seq) && control.value !== field.value) {
      control.value = field.value;
    }
    return noChange;
  }
}

/** Writes a field's value from its state only when the state answers the page's last edit. */
export const syncedValue = directive(SyncedValueDirective);
