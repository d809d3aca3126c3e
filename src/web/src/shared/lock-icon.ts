import { html, nothing } from 'lit';
import type { TemplateResult } from 'lit';

/**
 * The lock sign as a line drawing in the current text colour. An emoji would need an emoji font,
 * without which it shows as an empty box. With a label the sign is an image of that name; without
 * one it only decorates a text that already says the same.
 */
export function lockIcon(label = ''): TemplateResult {
  return html`<svg
    class="lock-icon"
    viewBox="0 0 24 24"
    fill="none"
    stroke="currentColor"
    stroke-width="2"
    stroke-linecap="round"
    stroke-linejoin="round"
    role=${label === '' ? nothing : 'img'}
    aria-label=${label === '' ? nothing : label}
    aria-hidden=${label === '' ? 'true' : nothing}
  >
    <rect x="5" y="11" width="14" height="10" rx="2"></rect>
    <path d="M8 11V7a4 4 0 0 1 8 0v4"></path>
  </svg>`;
}
