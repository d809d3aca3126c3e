import { html, nothing } from 'lit';
import type { TemplateResult } from 'lit';
import { classMap } from 'lit/directives/class-map.js';
import { repeat } from 'lit/directives/repeat.js';
import { AppElement } from '../app-element.js';
import { send } from '../bridge.js';
import { busyMark, disabledUnlessBusy } from '../busy-button.js';
import { FieldEdits, syncedValue } from '../synced-value.js';
import { ViewStateController } from '../view-state-controller.js';
import type {
  CoverActionName,
  DiscoveryRowSlot,
  DiscoveryRowState,
  DiscoveryState,
  RangePresetState,
  SwitchActionName,
} from '../view-states.js';
import { appDiscoveryPageStyles } from './app-discovery-page.styles.js';
import '../shared/app-device-row.js';
import { sendSignInAction } from '../shared/sign-in-action.js';
import type { SignInAction } from '../shared/sign-in-action.js';

/**
 * The discovery tab: the range field with its presets, the scan button and progress, the rows
 * of the devices found and the help after an empty scan. Renders the "discovery" view state;
 * what the user does becomes the `discovery.*` commands, rows named by their `id`.
 */
export class AppDiscoveryPage extends AppElement {
  static override styles = appDiscoveryPageStyles;

  private readonly state = new ViewStateController(this, 'discovery');
  private readonly rangeEdits = new FieldEdits();

  protected override render(): TemplateResult | typeof nothing {
    const state = this.state.value;
    if (state === undefined) {
      return nothing;
    }
    return html`
      ${this.renderControls(state)} ${this.renderPresets(state)}
      ${paragraph('error', state.error)} ${rangeHint(state)}
      ${paragraph('hint', state.noNetworksHint)} ${paragraph('hint', state.projectHint)}
      ${state.rows.length === 0
        ? nothing
        : html`<div class="device-list" role="list">
            ${repeat(state.rows, (row) => row.id, (row) => this.renderRow(row))}
          </div>`}
      ${this.renderEmptyResult(state)}
    `;
  }

  private renderControls(state: DiscoveryState): TemplateResult {
    return html`<section class="scan-controls">
      <input
        type="text"
        class="range-input"
        placeholder=${state.rangePlaceholder}
        spellcheck="false"
        autocapitalize="off"
        aria-label=${state.rangeLabel}
        aria-describedby=${state.rangeInvalid ? 'range-hint' : nothing}
        aria-invalid=${state.rangeInvalid ? 'true' : nothing}
        maxlength=${state.range.maxLength}
        ?readonly=${state.rangeDisabled}
        aria-disabled=${state.rangeDisabled ? 'true' : nothing}
        ${syncedValue(state.range, this.rangeEdits)}
        @input=${this.onRangeInput}
        @keydown=${onRangeKey}
      />
      <button
        type="button"
        class="primary"
        ?disabled=${disabledUnlessBusy(state.scanButton)}
        aria-disabled=${busyMark(state.scanButton)}
        @click=${() => send('discovery.scan')}
      >
        ${state.scanButton.text}
      </button>
      ${state.progressText === ''
        ? nothing
        : html`<span class="progress">${state.progressText}</span>`}
    </section>`;
  }

  private renderPresets(state: DiscoveryState): TemplateResult | typeof nothing {
    if (state.presets.length === 0) {
      return nothing;
    }
    return html`<section class="range-presets">
      <span class="presets-label">${state.presetsLabel}</span>
      ${repeat(state.presets, (preset) => preset.cidr, (preset) => renderPreset(preset))}
    </section>`;
  }

  private renderRow(row: DiscoveryRowState): TemplateResult {
    return html`<app-device-row
      .row=${row}
      @switchAction=${(event: CustomEvent<SwitchActionName>) =>
        send('discovery.switch', { row: row.id, action: event.detail })}
      @coverAction=${(event: CustomEvent<CoverActionName>) =>
        send('discovery.cover', { row: row.id, action: event.detail })}
      @levelChange=${(event: CustomEvent<number>) =>
        send('discovery.setLevel', { row: row.id, value: event.detail })}
      @retry=${() => send('discovery.retry', { row: row.id })}
      @signInAction=${(event: CustomEvent<SignInAction>) =>
        sendSignInAction('discovery', row.id, event.detail)}
      >${renderSlot(row.id, row.slot)}</app-device-row
    >`;
  }

  private renderEmptyResult(state: DiscoveryState): TemplateResult | typeof nothing {
    const empty = state.emptyResult;
    if (empty === null) {
      return nothing;
    }
    return html`<div class="hint no-devices">
      <p>${empty.title}</p>
      <ul>
        ${empty.items.map((item) => html`<li><strong>${item.title}</strong> ${item.text}</li>`)}
      </ul>
    </div>`;
  }

  private onRangeInput(event: Event): void {
    const input = event.target as HTMLInputElement;
    send('discovery.setRange', this.rangeEdits.edit(input.value));
  }
}

// Enter asks for a scan as the button does; the core decides whether the range may be scanned
// and otherwise marks the field.
function onRangeKey(event: KeyboardEvent): void {
  if (event.key !== 'Enter' || event.isComposing) {
    return;
  }
  event.preventDefault();
  send('discovery.scan');
}

// The line under the range field: a plain hint, or, while the field is marked invalid, an error
// in the error colour that is announced when it appears.
function rangeHint(state: DiscoveryState): TemplateResult | typeof nothing {
  if (!state.rangeInvalid || state.rangeHint === '') {
    return paragraph('hint', state.rangeHint, 'range-hint');
  }
  return html`<p class="field-error error" id="range-hint" role="alert">${state.rangeHint}</p>`;
}

function paragraph(
  className: string,
  text: string,
  id: string | typeof nothing = nothing,
): TemplateResult | typeof nothing {
  return text === '' ? nothing : html`<p class=${className} id=${id}>${text}</p>`;
}

function renderPreset(preset: RangePresetState): TemplateResult {
  return html`<button
    type="button"
    class=${classMap({ preset: true, active: preset.active })}
    ?disabled=${preset.disabled}
    title=${preset.title}
    @click=${() => send('discovery.usePreset', { cidr: preset.cidr })}
  >
    ${preset.label}${preset.reason === ''
      ? nothing
      : html`<span class="preset-reason">${preset.reason}</span>`}
  </button>`;
}

function renderSlot(rowId: string, slot: DiscoveryRowSlot | null): TemplateResult | typeof nothing {
  if (slot === null) {
    return nothing;
  }
  if (slot.kind === 'added') {
    return html`<span class="added">${slot.text}</span>`;
  }
  return html`<button
    type="button"
    class="ghost"
    ?disabled=${slot.disabled}
    title=${slot.title}
    @click=${() => send('discovery.add', { row: rowId })}
  >
    ${slot.text}
  </button>`;
}

customElements.define('app-discovery-page', AppDiscoveryPage);

declare global {
  interface HTMLElementTagNameMap {
    'app-discovery-page': AppDiscoveryPage;
  }
}
