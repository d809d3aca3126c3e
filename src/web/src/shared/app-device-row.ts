import { html, nothing } from 'lit';
import type { TemplateResult } from 'lit';
import { classMap } from 'lit/directives/class-map.js';
import { styleMap } from 'lit/directives/style-map.js';
import { AppElement } from '../app-element.js';
import { busyMark, disabledUnlessBusy } from '../busy-button.js';
import { emit } from '../emit.js';
import type {
  CoverButtonState,
  DeviceRowState,
  LevelState,
  MeterReadingState,
  RowErrorState,
  RowStatusState,
  SwitchButtonState,
} from '../view-states.js';
import { appDeviceRowStyles } from './app-device-row.styles.js';
import './app-device-image.js';
import './app-level-slider.js';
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

/** True for a status that shows a level slider, which takes a line of its own. */
function hasLevel(status: RowStatusState): boolean {
  return (status.kind === 'light' || status.kind === 'cover') && status.level !== null;
}

/**
 * One entity of a device: vendor and picture, name and facts, tags, and the status cell with the
 * entity's state and controls (a channel's or light's switch buttons, a cover's buttons, a level
 * slider, a meter's readings) or the hint why it cannot be used. Never acts itself.
 *
 * @fires switchAction - detail "on", "off" or "toggle": a switch button was clicked
 * @fires coverAction - detail "open", "close" or "stop": a cover button was clicked
 * @fires levelChange - detail the chosen level 0..100, from the row's slider (app-level-slider)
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
      <div class=${classMap({ cell: true, status: true, 'with-level': hasLevel(row.status) })}>
        ${this.renderStatus(row.status)}
      </div>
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
          ${this.renderState(status.stateText, { on: status.on }, status.power)}
          ${status.buttons.map((button) => this.renderSwitchButton(button))}
          ${this.renderOptionalError(status.error)}
        `;
      case 'light':
        return html`
          <div class="controls">
            ${this.renderState(status.stateText, { on: status.on }, status.power)}
            ${status.buttons.map((button) => this.renderSwitchButton(button))}
          </div>
          ${this.renderLevel(status.level)} ${this.renderOptionalError(status.error)}
        `;
      case 'cover':
        return html`
          <div class="controls">
            ${this.renderState(status.stateText, { moving: status.moving }, status.power)}
            ${status.buttons.map((button) => this.renderCoverButton(button))}
          </div>
          ${this.renderLevel(status.level)} ${this.renderOptionalError(status.error)}
        `;
      case 'meter':
        return html`
          ${this.renderReadings(status.readings)} ${this.renderOptionalError(status.error)}
        `;
      case 'hint':
        return html`<span class="device-hint"
          >${status.locked ? html`${lockIcon()} ` : nothing}${status.text}</span
        >`;
      case 'error':
        return this.renderError(status);
    }
  }

  /** The state text, and the power reading after it, quieter, when there is one. */
  private renderState(
    text: string,
    marks: { on?: boolean; moving?: boolean },
    power: string | null,
  ): TemplateResult {
    const reading = power === null ? nothing : html`<span class="power">${power}</span>`;
    return html`<span class=${classMap({ 'channel-state': true, ...marks })}>${text}</span>${reading}`;
  }

  private renderSwitchButton(button: SwitchButtonState): TemplateResult {
    return html`<button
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
    </button>`;
  }

  private renderCoverButton(button: CoverButtonState): TemplateResult {
    return html`<button
      type="button"
      class="cover"
      data-action=${button.action}
      aria-label=${button.label}
      ?disabled=${disabledUnlessBusy(button)}
      aria-disabled=${busyMark(button)}
      @click=${() => emit(this, 'coverAction', button.action)}
    >
      ${button.text}
    </button>`;
  }

  private renderLevel(level: LevelState | null): TemplateResult | typeof nothing {
    return level === null
      ? nothing
      : html`<app-level-slider class="level" .level=${level}></app-level-slider>`;
  }

  /** A meter's readings as a compact list of what is measured and its value. */
  private renderReadings(readings: MeterReadingState[]): TemplateResult | typeof nothing {
    if (readings.length === 0) {
      return nothing;
    }
    return html`<dl class="readings">
      ${readings.map(
        (reading) =>
          html`<div class="reading"><dt>${reading.label}</dt><dd>${reading.text}</dd></div>`,
      )}
    </dl>`;
  }

  private renderOptionalError(error: RowErrorState | null): TemplateResult | typeof nothing {
    return error === null ? nothing : this.renderError(error);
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
