import { html, nothing } from 'lit';
import type { TemplateResult } from 'lit';
import type { TextFieldState } from './view-states.js';

/**
 * The line under a text field that says why the core does not take its text; nothing while it
 * does. Announced when it appears, since the field itself looks as typed.
 */
export function fieldError(field: TextFieldState): TemplateResult | typeof nothing {
  return field.error === ''
    ? nothing
    : html`<span class="field-error error" role="alert">${field.error}</span>`;
}
