import { html, nothing } from 'lit';
import type { TemplateResult } from 'lit';
import { styleMap } from 'lit/directives/style-map.js';
import { AppElement } from '../app-element.js';
import { emit } from '../emit.js';
import type { LevelState } from '../view-states.js';
import { appLevelSliderStyles } from './app-level-slider.styles.js';
import { LevelGesture } from './level-gesture.js';
import { LEVEL_MAX, LEVEL_MIN, levelAfterKey, levelAtPoint } from './level-input.js';
import { levelText } from './level-text.js';

/**
 * A level from 0 to 100 (a cover's position, a light's brightness) after the WAI-ARIA slider
 * pattern: the arrow keys step by one, Page Up and Page Down by ten, Home and End go to the
 * ends, and the pointer drags the thumb or picks a point on the track. It shows the core's level
 * and reports the user's choice once it is made (see level-gesture.ts), never each step.
 *
 * @fires levelChange - detail: the chosen level, a whole number from 0 to 100
 */
export class AppLevelSlider extends AppElement {
  static override styles = appLevelSliderStyles;
  static override properties = {
    level: { attribute: false },
  };

  level: LevelState | undefined = undefined;

  private readonly gesture = new LevelGesture({
    reported: () => this.level?.value ?? LEVEL_MIN,
    send: (value) => emit(this, 'levelChange', value),
    changed: () => this.requestUpdate(),
  });

  protected override render(): TemplateResult | typeof nothing {
    const level = this.level;
    if (level === undefined) {
      return nothing;
    }
    const shown = this.gesture.shown();
    const text = levelText(level, shown);
    // A busy slider keeps its place in the tab order, so that a keyboard user's focus stays on
    // it while the device is asked; a slider that cannot be used at all leaves it.
    const focusable = !level.disabled || level.busy;
    return html`
      <span class="caption" aria-hidden="true">${level.text}</span>
      <div
        class="track"
        role="slider"
        tabindex=${focusable ? 0 : nothing}
        aria-label=${level.label}
        aria-orientation="horizontal"
        aria-valuemin=${LEVEL_MIN}
        aria-valuemax=${LEVEL_MAX}
        aria-valuenow=${shown}
        aria-valuetext=${text}
        aria-disabled=${level.disabled ? 'true' : nothing}
        @keydown=${this.onKeyDown}
        @pointerdown=${this.onPointerDown}
        @pointermove=${this.onPointerMove}
        @pointerup=${this.onPointerUp}
        @pointercancel=${this.onPointerEnd}
        @lostpointercapture=${this.onPointerEnd}
        @blur=${this.onBlur}
      >
        <span class="rail"
          ><span class="fill" style=${styleMap({ width: `${shown}%` })}></span
          ><span class="thumb" style=${styleMap({ left: `${shown}%` })}></span
        ></span>
      </div>
      <span class="value" aria-hidden="true">${text}</span>
    `;
  }

  /** True while the core takes no level: the user's input changes nothing. */
  private get ignoresInput(): boolean {
    return this.level === undefined || this.level.disabled;
  }

  private onKeyDown(event: KeyboardEvent): void {
    if (this.ignoresInput || event.altKey || event.ctrlKey || event.metaKey) {
      return;
    }
    const next = levelAfterKey(event.key, this.gesture.shown());
    if (next !== null) {
      event.preventDefault();
      this.gesture.key(next);
    }
  }

  private onPointerDown(event: PointerEvent): void {
    if (this.ignoresInput || event.button !== 0) {
      return;
    }
    const track = event.currentTarget as HTMLElement;
    // Taking the pointer's default keeps a drag from selecting the row's text; it also keeps
    // the engine from focusing the slider, which a press on it should do.
    event.preventDefault();
    track.focus();
    track.setPointerCapture(event.pointerId);
    this.gesture.press(this.levelAt(event));
  }

  private onPointerMove(event: PointerEvent): void {
    const track = event.currentTarget as HTMLElement;
    if (track.hasPointerCapture(event.pointerId)) {
      this.gesture.drag(this.levelAt(event));
    }
  }

  private onPointerUp(event: PointerEvent): void {
    this.gesture.drag(this.levelAt(event));
    this.gesture.release();
  }

  private onPointerEnd(): void {
    this.gesture.release();
  }

  private onBlur(): void {
    this.gesture.blur();
  }

  private levelAt(event: PointerEvent): number {
    // The rail, not the track: the track is wider by half a thumb on each side, so that the
    // thumb at either end stays inside it.
    const track = event.currentTarget as HTMLElement;
    const box = (track.querySelector('.rail') ?? track).getBoundingClientRect();
    return levelAtPoint(event.clientX, box.left, box.width);
  }
}

customElements.define('app-level-slider', AppLevelSlider);

declare global {
  interface HTMLElementTagNameMap {
    'app-level-slider': AppLevelSlider;
  }
}
