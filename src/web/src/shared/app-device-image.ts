import { css, html, svg } from 'lit';
import type { SVGTemplateResult, TemplateResult } from 'lit';
import { AppElement } from '../app-element.js';
import type { DeviceKind } from '../view-states.js';

// Line pictograms on a 24-unit square, one per device kind; every other kind draws the chip.
const SYMBOLS: Record<DeviceKind, SVGTemplateResult> = {
  switch: svg`<rect x="4" y="3" width="16" height="18" rx="2.5"></rect>
    <rect x="7.5" y="6" width="9" height="6" rx="1.5"></rect>
    <path d="M8 16.5h8"></path>`,
  plug: svg`<circle cx="12" cy="12" r="8.5"></circle>
    <circle cx="9.2" cy="11" r="1"></circle>
    <circle cx="14.8" cy="11" r="1"></circle>
    <path d="M9.5 15.5h5"></path>`,
  dimmer: svg`<circle cx="12" cy="12" r="4"></circle>
    <path d="M12 3v2M12 19v2M3 12h2M19 12h2M5.6 5.6l1.4 1.4M17 17l1.4 1.4M18.4 5.6L17 7M7 17l-1.4 1.4"></path>`,
  meter: svg`<path d="M4 16a8 8 0 0 1 16 0"></path>
    <path d="M12 16l4-4"></path>
    <path d="M4 19h16"></path>`,
  sensor: svg`<circle cx="12" cy="12" r="1.8"></circle>
    <path d="M8.2 8.2a5.4 5.4 0 0 0 0 7.6M15.8 8.2a5.4 5.4 0 0 1 0 7.6"></path>
    <path d="M5.6 5.6a9 9 0 0 0 0 12.8M18.4 5.6a9 9 0 0 1 0 12.8"></path>`,
  gateway: svg`<rect x="3" y="13" width="18" height="7" rx="2"></rect>
    <path d="M7 16.5h.01M11 16.5h4"></path>
    <path d="M8.5 8.5a5 5 0 0 1 7 0M6 6a8.5 8.5 0 0 1 12 0"></path>`,
  unknown: svg`<rect x="4" y="4" width="16" height="16" rx="3"></rect>
    <path d="M9 9h6v6H9z"></path>`,
};

function symbolFor(kind: string): SVGTemplateResult {
  return Object.hasOwn(SYMBOLS, kind) ? SYMBOLS[kind as DeviceKind] : SYMBOLS.unknown;
}

/**
 * The picture of a device: its product photo when one is known, else the line pictogram of its
 * kind. Emits nothing.
 */
export class AppDeviceImage extends AppElement {
  static override styles = css`
    :host {
      display: inline-flex;
      align-items: center;
      justify-content: center;
      width: 2.25rem;
      height: 2.25rem;
      border: 1px solid var(--border);
      border-radius: 8px;
      color: var(--text-muted);
      overflow: hidden;
    }

    .symbol {
      width: 1.4rem;
      height: 1.4rem;
    }

    .photo {
      width: 100%;
      height: 100%;
      object-fit: contain;
    }
  `;

  static override properties = {
    kind: {},
    photo: {},
    alt: {},
  };

  kind = 'unknown';
  photo: string | null = null;
  alt = '';

  protected override render(): TemplateResult {
    if (this.photo !== null && this.photo !== '') {
      return html`<img class="photo" src=${this.photo} alt=${this.alt} />`;
    }
    return html`<svg
      class="symbol"
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      stroke-width="1.6"
      stroke-linecap="round"
      stroke-linejoin="round"
      aria-hidden="true"
    >
      ${symbolFor(this.kind)}
    </svg>`;
  }
}

customElements.define('app-device-image', AppDeviceImage);

declare global {
  interface HTMLElementTagNameMap {
    'app-device-image': AppDeviceImage;
  }
}
