import { html, nothing } from 'lit';
import type { TemplateResult } from 'lit';
import type { TextFieldState } from './view-states.js';

/**
 * The line under a text field that says why the core does not take its text; nothing while it
 * does. Announced when it appears, since the field itself looks as typed. `id` is the one that
 * the field's `aria-describedby` names (see `fieldErrorAttributes`).
 */
export function fieldError(field: TextFieldState, id: string): TemplateResult | typeof nothing {
  return field.error === ''
    ? nothing
    : html`<span class="field-error error" id=${id} role="alert">${field.error}</span>`;
}

/** A field's `aria-describedby`: the id of its error line while there is one. */
export function errorLineId(field: TextFieldState, id: string): string | typeof nothing {
  return field.error === '' ? nothing : id;
}

/** A field's `aria-invalid`: set while the core does not take its text. */
export function invalidMark(field: TextFieldState): 'true' | typeof nothing {
  return field.error === '' ? nothing : 'true';
}
