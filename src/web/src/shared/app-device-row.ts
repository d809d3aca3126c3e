import { html, nothing } from 'lit';
import type { TemplateResult } from 'lit';
import { classMap } from 'lit/directives/class-map.js';
import { styleMap } from 'lit/directives/style-map.js';
import { AppElement } from '../app-element.js';
import { busyMark, disabledUnlessBusy } from '../busy-button.js';
import { emit } from '../emit.js';
import type { DeviceRowState, RowErrorState, RowStatusState } from '../view-states.js';
import { appDeviceRowStyles } from './app-device-row.styles.js';
import './app-device-image.js';
import './app-sign-in.js';
import { lockIcon } from './lock-icon.js';

/** True when a slot holds an element or a text node with more than white space. */
function slotHasContent(slot: HTMLSlotElement): boolean {
  return slot.assignedNodes({ flatten: true }).some(
    (node) =>
      node.nodeType === Node.ELEMENT_NODE ||
      (node.nodeType === Node.TEXT_NODE && (node.textContent ?? '').trim() !== ''),
  );
}

/**
 * One switchable entity of a device: vendor and picture, name and facts, tags, and the status
 * cell with the switch buttons or the hint why it cannot be switched. Never acts itself.
 *
 * @fires switchAction - detail "on", "off" or "toggle": a switch button was clicked
 * @fires retry - a try-again button was clicked
 * @fires signInAction - from the sign-in part (app-sign-in), detail {command, args}
 * @slot - the page's own controls for the row
 */
export class AppDeviceRow extends AppElement {
  static override styles = appDeviceRowStyles;
  static override properties = {
    row: { attribute: false },
    slotFilled: { state: true },
  };

  row: DeviceRowState | undefined = undefined;
  private slotFilled = false;

  override connectedCallback(): void {
    super.connectedCallback();
    this.setAttribute('role', 'listitem');
    this.classList.add('device');
  }

  protected override render(): TemplateResult | typeof nothing {
    const row = this.row;
    if (row === undefined) {
      return nothing;
    }
    return html`
      <div class="cell vendor">
        <app-device-image
          .kind=${row.image.kind}
          .photo=${row.image.photo}
          .alt=${row.image.alt}
        ></app-device-image>
        <span class="vendor-name" style=${styleMap({ '--vendor-color': row.vendor.color })} title=${row.vendor.title}
          >${row.vendor.name}</span
        >
      </div>
      <div class="cell identity">
        <span class="device-name">${row.name}</span>
        <span class="device-meta"
          >${row.meta}${row.locked === null
            ? nothing
            : html` <span class="locked" title=${row.locked.title}
                  >${lockIcon(row.locked.title)}</span
                >`}</span
        >
        ${row.tags.length === 0
          ? nothing
          : html`<span class="tags"
              >${row.tags.map((tag) => html`<span class="tag">${tag}</span>`)}</span
            >`}
      </div>
      <div class="cell status">${this.renderStatus(row.status)}</div>
      ${row.signIn === null
        ? nothing
        : html`<app-sign-in class="cell sign-in" .state=${row.signIn}></app-sign-in>`}
      <div class=${classMap({ cell: true, actions: true, 'has-content': this.slotFilled })}>
        <slot @slotchange=${this.onSlotChange}></slot>
      </div>
    `;
  }

  private renderStatus(status: RowStatusState): TemplateResult {
    switch (status.kind) {
      case 'channel':
        return html`
          <span class=${classMap({ 'channel-state': true, on: status.on })}
            >${status.stateText}</span
          >
          ${status.buttons.map(
            (button) => html`<button
              type="button"
              class="switch"
              data-action=${button.action}
              aria-label=${button.label}
              aria-pressed=${button.pressed === null ? nothing : String(button.pressed)}
              ?disabled=${disabledUnlessBusy(button)}
              aria-disabled=${busyMark(button)}
              @click=${() => emit(this, 'switchAction', button.action)}
            >
              ${button.text}
            </button>`,
          )}
          ${status.error === null ? nothing : this.renderError(status.error)}
        `;
      case 'hint':
        return html`<span class="device-hint"
          >${status.locked ? html`${lockIcon()} ` : nothing}${status.text}</span
        >`;
      case 'error':
        return this.renderError(status);
      default:
        return html`${status.kind === 'meter' ? nothing : status.stateText}`;
    }
  }

  private renderError(error: RowErrorState): TemplateResult {
    return html`<span class="device-hint error"
      >${error.text}<button
        type="button"
        class="retry"
        aria-label=${error.retryLabel}
        @click=${() => emit(this, 'retry')}
      >
        ${error.retryText}
      </button></span
    >`;
  }

  private onSlotChange(event: Event): void {
    this.slotFilled = slotHasContent(event.target as HTMLSlotElement);
  }
}

customElements.define('app-device-row', AppDeviceRow);

declare global {
  interface HTMLElementTagNameMap {
    'app-device-row': AppDeviceRow;
  }
}
