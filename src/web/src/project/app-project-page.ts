import { html, nothing } from 'lit';
import type { TemplateResult } from 'lit';
import { classMap } from 'lit/directives/class-map.js';
import { live } from 'lit/directives/live.js';
import { guard } from 'lit/directives/guard.js';
import { ifDefined } from 'lit/directives/if-defined.js';
import { styleMap } from 'lit/directives/style-map.js';
import { repeat } from 'lit/directives/repeat.js';
import { AppElement } from '../app-element.js';
import { send } from '../bridge.js';
import { confirmedChoice } from '../confirmed-choice.js';
import { errorLineId, fieldError, invalidMark } from '../field-error.js';
import { FocusKeeper } from '../focus-keeper.js';
import { FieldEdits, syncedValue } from '../synced-value.js';
import { ViewStateController } from '../view-state-controller.js';
import type {
  CoverActionName,
  LabelGroupState,
  ProjectGroupState,
  ProjectRowState,
  ProjectState,
  SelectOption,
  SelectState,
  SwitchActionName,
} from '../view-states.js';
import { appProjectPageStyles } from './app-project-page.styles.js';
import '../shared/app-device-row.js';
import { sendSignInAction } from '../shared/sign-in-action.js';
import type { SignInAction } from '../shared/sign-in-action.js';
import type { AppDeviceRow } from '../shared/app-device-row.js';
import { rowsToAsk, runsToRender, visibleRun } from './row-window.js';
import type { RowRun } from './row-window.js';

/** A row's height before one has been measured, in CSS pixels. */
const ESTIMATED_ROW_HEIGHT = 72;

/** What a long list renders in a group: rows (or their places while they arrive) and gaps. */
type ListItem =
  | { kind: 'row'; row: ProjectRowState; place: number }
  | { kind: 'waiting'; place: number }
  | { kind: 'gap'; rows: number; key: string };

/** The commands of one label list: rooms or categories. */
interface LabelCommands {
  edit: 'project.setRoomName' | 'project.setCategoryName';
  add: 'project.addRoom' | 'project.addCategory';
  remove: 'project.removeRoom' | 'project.removeCategory';
}

const ROOM_COMMANDS: LabelCommands = {
  edit: 'project.setRoomName',
  add: 'project.addRoom',
  remove: 'project.removeRoom',
};
const CATEGORY_COMMANDS: LabelCommands = {
  edit: 'project.setCategoryName',
  add: 'project.addCategory',
  remove: 'project.removeCategory',
};

function isEnter(event: KeyboardEvent): boolean {
  return event.key === 'Enter';
}

/**
 * The project tab: the project bar, the active project's rooms and categories, and its devices
 * in groups, each row with its assignment editor. Renders the "project" view state; what the
 * user does becomes the `project.*` commands, rows named by their `id`. Commands that use a
 * field's text carry it.
 */
export class AppProjectPage extends AppElement {
  static override styles = appProjectPageStyles;

  private readonly state = new ViewStateController(this, 'project');
  private readonly newNameEdits = new FieldEdits();
  private readonly renameEdits = new FieldEdits();
  private readonly roomEdits = new FieldEdits();
  private readonly categoryEdits = new FieldEdits();
  private readonly nameEdits = new Map<string, FieldEdits>();

  // A long list: where each group's list starts in the viewport, by group, the height of a row,
  // the rows rendered per group, the row that holds the focus and the rows last asked of the core.
  private groupTops: number[] = [];
  private rowHeight = ESTIMATED_ROW_HEIGHT;
  private renderedRuns = '';
  private focusedRowId = '';
  private askedRows = '';
  private measureQueued = false;
  private readonly onViewMoved = () => this.queueMeasure();

  constructor() {
    super();
    // After a removal the focus goes to the next item or to the field that adds one; a row that
    // moved to another group keeps it on the same control.
    new FocusKeeper(this, {
      rooms: { previous: false, selector: '.label-group.rooms input' },
      categories: { previous: false, selector: '.label-group.categories input' },
      rows: { previous: true, selector: '.new-project' },
      'delete-project': { previous: false, selector: '.new-project' },
    });
  }

  override connectedCallback(): void {
    super.connectedCallback();
    // Escape anywhere on the page forgets a first click on a delete or remove button.
    this.addEventListener('keydown', (event: KeyboardEvent) => {
      if (event.key === 'Escape') send('project.disarm');
    });
    // On the shadow root: a focus move between two of the page's own controls does not reach
    // the host.
    this.renderRoot.addEventListener('focusin', (event: Event) => this.focusMoved(event as FocusEvent));
    window.addEventListener('scroll', this.onViewMoved, { passive: true });
    window.addEventListener('resize', this.onViewMoved);
  }

  override disconnectedCallback(): void {
    window.removeEventListener('scroll', this.onViewMoved);
    window.removeEventListener('resize', this.onViewMoved);
    super.disconnectedCallback();
  }

  protected override updated(): void {
    // The rows render after the page, in their own updates: they are measured once they have.
    this.queueMeasure();
  }

  protected override render(): TemplateResult | typeof nothing {
    const state = this.state.value;
    if (state === undefined) {
      return nothing;
    }
    return html`
      ${this.renderBar(state)} ${this.renderUndo(state)}
      ${state.labels === null
        ? html`<p class="hint">${state.hint}</p>`
        : html`${this.renderLabels(state.labels)} ${this.renderHeader(state)}
          ${state.noDevicesHint === '' ? nothing : html`<p class="hint">${state.noDevicesHint}</p>`}
          ${repeat(
            state.groups,
            (group) => group.key,
            (group, index) =>
              state.windowed ? this.renderLongGroup(group, index, state) : this.renderGroup(group, state),
          )}`}
    `;
  }

  private renderBar(state: ProjectState): TemplateResult {
    const select = state.projectSelect;
    return html`<section class="project-bar">
      <label class="project-select"
        >${select.label}
        <select @change=${(event: Event) => send('project.select', { id: valueOf(event) })}>
          ${repeat(
            select.options,
            (option) => option.value,
            (option) => html`<option
              value=${option.value}
              .selected=${live(option.value === select.value)}
            >
              ${option.label}
            </option>`,
          )}
        </select></label
      >
      ${state.rename === null
        ? nothing
        : html`<input
            type="text"
            class="field rename"
            aria-label=${state.rename.label}
            aria-describedby=${errorLineId(state.rename.field, 'rename-error')}
            aria-invalid=${invalidMark(state.rename.field)}
            maxlength=${state.rename.field.maxLength}
            ${syncedValue(state.rename.field, this.renameEdits)}
            @input=${(event: Event) =>
              send('project.setRename', this.renameEdits.edit(valueOf(event)))}
            @change=${(event: Event) =>
              send('project.rename', this.renameEdits.edit(valueOf(event)))}
          />${fieldError(state.rename.field, 'rename-error')}`}
      <input
        type="text"
        class="field new-project"
        placeholder=${state.newName.placeholder}
        aria-label=${state.newName.label}
        aria-describedby=${errorLineId(state.newName.field, 'new-project-error')}
        aria-invalid=${invalidMark(state.newName.field)}
        maxlength=${state.newName.field.maxLength}
        ${syncedValue(state.newName.field, this.newNameEdits)}
        @input=${(event: Event) =>
          send('project.setNewName', this.newNameEdits.edit(valueOf(event)))}
        @keyup=${(event: KeyboardEvent) => {
          if (isEnter(event)) this.create();
        }}
      />
      <button
        type="button"
        class="ghost create"
        ?disabled=${state.createButton.disabled}
        @click=${() => this.create()}
      >
        ${state.createButton.text}
      </button>
      ${fieldError(state.newName.field, 'new-project-error')}
      ${state.deleteButton === null
        ? nothing
        : html`<button
            type="button"
            class="ghost danger delete"
            data-focus-key="delete-project"
            @click=${(event: Event) =>
              send('project.delete', { id: state.deleteButton?.projectId ?? '', at: clickTime(event) })}
          >
            ${state.deleteButton.text}
          </button>`}
    </section>`;
  }

  /** Not a live region itself: the window's one live region has said the text already. */
  private renderUndo(state: ProjectState): TemplateResult | typeof nothing {
    if (state.undo === null) {
      return nothing;
    }
    return html`<div class="undo-notice">
      <span>${state.undo.text}</span>
      <button type="button" class="ghost undo" @click=${() => send('project.undo')}>
        ${state.undo.undoText}
      </button>
    </div>`;
  }

  private renderLabels(labels: NonNullable<ProjectState['labels']>): TemplateResult {
    return html`<section class="project-labels">
      ${this.renderLabelGroup('rooms', labels.rooms, this.roomEdits, ROOM_COMMANDS)}
      ${this.renderLabelGroup('categories', labels.categories, this.categoryEdits, CATEGORY_COMMANDS)}
    </section>`;
  }

  private renderLabelGroup(
    kind: string,
    group: LabelGroupState,
    edits: FieldEdits,
    commands: LabelCommands,
  ): TemplateResult {
    return html`<div class="label-group ${kind}">
      <span class="presets-label">${group.label}</span>
      ${repeat(
        group.chips,
        (chip) => chip.id,
        (chip) => html`<span class="chip"
          >${chip.name}<button
            type="button"
            class="chip-remove"
            data-focus-key=${`${kind}|${chip.id}`}
            title=${chip.removeTitle}
            aria-label=${chip.removeLabel}
            @click=${(event: Event) => send(commands.remove, { id: chip.id, at: clickTime(event) })}
          >
            ${chip.removeText}
          </button></span
        >`,
      )}
      <input
        type="text"
        class="field"
        placeholder=${group.input.placeholder}
        aria-label=${group.input.label}
        aria-describedby=${errorLineId(group.input.field, `${kind}-error`)}
        aria-invalid=${invalidMark(group.input.field)}
        maxlength=${group.input.field.maxLength}
        ${syncedValue(group.input.field, edits)}
        @input=${(event: Event) => send(commands.edit, edits.edit(valueOf(event)))}
        @keyup=${(event: KeyboardEvent) => {
          if (isEnter(event)) send(commands.add, edits.edit(valueOf(event)));
        }}
      />${fieldError(group.input.field, `${kind}-error`)}
    </div>`;
  }

  private renderHeader(state: ProjectState): TemplateResult | typeof nothing {
    const header = state.header;
    if (header === null) {
      return nothing;
    }
    return html`<section class="device-header">
      <h2>${header.title}</h2>
      ${header.groupModes.length === 0
        ? nothing
        : html`<span class="presets-label">${header.groupLabel}</span>
            ${header.groupModes.map(
              (mode) => html`<button
                type="button"
                class=${classMap({ preset: true, active: mode.active })}
                data-mode=${mode.mode}
                aria-pressed=${mode.active ? 'true' : 'false'}
                @click=${() => send('project.setGroupMode', { mode: mode.mode })}
              >
                ${mode.text}
              </button>`,
            )}
            <button type="button" class="ghost refresh" @click=${() => send('project.refreshAll')}>
              ${header.refreshText}
            </button>`}
    </section>`;
  }

  private renderGroup(group: ProjectGroupState, state: ProjectState): TemplateResult {
    const rooms = state.roomOptions;
    const categories = state.categoryOptions;
    const rows = group.rows.filter((row): row is ProjectRowState => row !== null);
    // A row object the core did not change is the same object: its row is not rendered again.
    return html`${group.title === '' ? nothing : html`<h3 class="group-title">${group.title}</h3>`}
      <div class="device-list" role="list">
        ${repeat(
          rows,
          (row) => row.id,
          (row) => guard([row, rooms, categories], () => this.renderRow(row, rooms, categories)),
        )}
      </div>`;
  }

  /**
   * A group of a long list: only the rows in and near view and the focused one are rendered,
   * each with its place in the group for a screen reader; the rest is empty space of their
   * height, so that the scroll bar and every row's place stay true.
   */
  private renderLongGroup(group: ProjectGroupState, index: number, state: ProjectState): TemplateResult {
    const rooms = state.roomOptions;
    const categories = state.categoryOptions;
    const size = group.rows.length;
    const items = this.listItems(group, this.runsOf(group, index));
    const height = this.rowHeight;
    return html`${group.title === '' ? nothing : html`<h3 class="group-title">${group.title}</h3>`}
      <div class="device-list" role="list">
        ${repeat(
          items,
          (item) => (item.kind === 'row' ? item.row.id : item.kind === 'gap' ? item.key : `waiting-${item.place}`),
          (item) => {
            if (item.kind === 'gap') {
              return html`<div aria-hidden="true" style=${styleMap({ height: `${item.rows * height}px` })}></div>`;
            }
            if (item.kind === 'waiting') {
              return html`<div
                role="listitem"
                class="device waiting"
                aria-busy="true"
                aria-posinset=${item.place + 1}
                aria-setsize=${size}
                style=${styleMap({ height: `${height}px` })}
              ></div>`;
            }
            const row = item.row;
            const place = item.place;
            return guard([row, rooms, categories, place, size], () =>
              this.renderRow(row, rooms, categories, { place, size }),
            );
          },
        )}
      </div>`;
  }

  /** The runs of rows of a group to render, from the last measure of where it lies. */
  private runsOf(group: ProjectGroupState, index: number): RowRun[] {
    const size = group.rows.length;
    const visible = this.visibleOf(group, index);
    const focused = this.focusedRowId === '' ? -1 : group.rows.findIndex((row) => row?.id === this.focusedRowId);
    return runsToRender(visible, size, focused < 0 ? undefined : focused);
  }

  /** The rows of a group in or near view. */
  private visibleOf(group: ProjectGroupState, index: number): RowRun {
    // Before the first measure, the first group starts the view and the others lie below it.
    const top = this.groupTops[index] ?? (index === 0 ? 0 : Number.POSITIVE_INFINITY);
    return visibleRun({ top, size: group.rows.length }, this.rowHeight, window.innerHeight);
  }

  private listItems(group: ProjectGroupState, runs: RowRun[]): ListItem[] {
    const items: ListItem[] = [];
    let next = 0;
    for (const run of runs) {
      if (run.first > next) items.push({ kind: 'gap', rows: run.first - next, key: `gap-${next}` });
      for (let place = run.first; place < run.end; place++) {
        const row = group.rows[place];
        items.push(row === null || row === undefined ? { kind: 'waiting', place } : { kind: 'row', row, place });
      }
      next = run.end;
    }
    if (group.rows.length > next) items.push({ kind: 'gap', rows: group.rows.length - next, key: `gap-${next}` });
    return items;
  }

  private queueMeasure(): void {
    if (this.measureQueued || this.state.value?.windowed !== true) {
      return;
    }
    this.measureQueued = true;
    // A task runs after the rows' own renders; scroll events come at most once a frame anyway.
    setTimeout(() => {
      this.measureQueued = false;
      this.measure();
    }, 0);
  }

  /**
   * Measures where the groups lie and how tall a row is; renders again when other rows come into
   * view, and asks the core for the rows near view when they change.
   */
  private measure(): void {
    const state = this.state.value;
    if (state === undefined || !state.windowed) {
      return;
    }
    const lists = Array.from(this.renderRoot.querySelectorAll<HTMLElement>('.device-list'));
    this.groupTops = lists.map((list) => list.getBoundingClientRect().top);
    this.rowHeight = measuredRowHeight(lists) ?? this.rowHeight;
    const runs = state.groups.map((group, index) => this.runsOf(group, index));
    const shown = JSON.stringify(runs);
    if (shown !== this.renderedRuns) {
      this.renderedRuns = shown;
      this.requestUpdate();
    }
    this.askRows(state);
  }

  private askRows(state: ProjectState): void {
    let offset = 0;
    const placed = state.groups.map((group, index) => {
      const entry = { offset, run: this.visibleOf(group, index) };
      offset += group.rows.length;
      return entry;
    });
    const window = rowsToAsk(placed, offset);
    const args = { first: window.first, count: window.end - window.first, focused: this.focusedRowId };
    const asked = JSON.stringify(args);
    if (asked !== this.askedRows) {
      this.askedRows = asked;
      send('project.showRows', args);
    }
  }

  private focusMoved(event: FocusEvent): void {
    const row = event
      .composedPath()
      .find((target): target is AppDeviceRow => target instanceof HTMLElement && target.tagName === 'APP-DEVICE-ROW');
    const id = row?.row?.id ?? '';
    if (id !== this.focusedRowId) {
      this.focusedRowId = id;
      this.queueMeasure();
    }
  }

  private renderRow(
    row: ProjectRowState,
    rooms: SelectOption[],
    categories: SelectOption[],
    place?: { place: number; size: number },
  ): TemplateResult {
    const editor = row.editor;
    const edits = this.nameEditsOf(row.id);
    return html`<app-device-row
      aria-posinset=${ifDefined(place === undefined ? undefined : place.place + 1)}
      aria-setsize=${ifDefined(place?.size)}
      .row=${row}
      @switchAction=${(event: CustomEvent<SwitchActionName>) =>
        send('project.switch', { row: row.id, action: event.detail })}
      @coverAction=${(event: CustomEvent<CoverActionName>) =>
        send('project.cover', { row: row.id, action: event.detail })}
      @levelChange=${(event: CustomEvent<number>) =>
        send('project.setLevel', { row: row.id, value: event.detail })}
      @retry=${() => send('project.retry', { row: row.id })}
      @signInAction=${(event: CustomEvent<SignInAction>) =>
        sendSignInAction('project', row.id, event.detail)}
      ><input
        type="text"
        class="field assignment-name"
        data-focus-key=${`rows|${row.id}|name`}
        placeholder=${editor.name.placeholder}
        aria-label=${editor.name.label}
        aria-describedby=${errorLineId(editor.name.field, `name-error-${row.id}`)}
        aria-invalid=${invalidMark(editor.name.field)}
        maxlength=${editor.name.field.maxLength}
        ${syncedValue(editor.name.field, edits)}
        @input=${(event: Event) =>
          send('project.setName', { row: row.id, ...edits.edit(valueOf(event)) })}
        @change=${(event: Event) =>
          send('project.assignName', { row: row.id, ...edits.edit(valueOf(event)) })}
      />${fieldError(editor.name.field, `name-error-${row.id}`)}${renderSelect(editor.category, categories, row.id, 'category', (id) =>
        send('project.assignCategory', { row: row.id, id }),
      )}${renderSelect(editor.room, rooms, row.id, 'room', (id) =>
        send('project.assignRoom', { row: row.id, id }),
      )}<button
        type="button"
        class="ghost danger remove"
        data-focus-key=${`rows|${row.id}|remove`}
        title=${editor.remove.title}
        @click=${(event: Event) => send('project.remove', { row: row.id, at: clickTime(event) })}
      >
        ${editor.remove.text}
      </button></app-device-row
    >`;
  }

  private nameEditsOf(rowId: string): FieldEdits {
    let edits = this.nameEdits.get(rowId);
    if (edits === undefined) {
      edits = new FieldEdits();
      this.nameEdits.set(rowId, edits);
    }
    return edits;
  }

  private create(): void {
    const input = this.renderRoot.querySelector<HTMLInputElement>('.new-project');
    if (input !== null) {
      send('project.create', this.newNameEdits.edit(input.value));
    }
  }
}

/** When the click happened, on the page's clock, as the removal commands take it. */
function clickTime(event: Event): number {
  return Math.max(0, Math.round(event.timeStamp));
}

/**
 * The height of one row, from the longest run of rows rendered one after another (rows may
 * differ a little; the run averages them), or none while fewer than two are rendered.
 */
function measuredRowHeight(lists: HTMLElement[]): number | undefined {
  let best: { count: number; height: number } | undefined;
  for (const list of lists) {
    let run: Element[] = [];
    const runs: Element[][] = [];
    for (const child of Array.from(list.children)) {
      // Rows that wait for their contents are as tall as the last measure: only rendered rows
      // tell the height.
      if (child.tagName === 'APP-DEVICE-ROW' && (child as AppDeviceRow).hasUpdated) {
        run.push(child);
      } else if (run.length > 0) {
        runs.push(run);
        run = [];
      }
    }
    if (run.length > 0) runs.push(run);
    for (const rows of runs) {
      if (rows.length < 2 || (best !== undefined && rows.length <= best.count)) continue;
      const first = rows[0]!.getBoundingClientRect();
      const next = rows[rows.length - 1]!.getBoundingClientRect();
      best = { count: rows.length, height: (next.top - first.top) / (rows.length - 1) };
    }
  }
  return best !== undefined && best.height > 0 ? best.height : undefined;
}

function valueOf(event: Event): string {
  return (event.target as HTMLInputElement | HTMLSelectElement).value;
}

function renderSelect(
  select: SelectState,
  options: SelectOption[],
  rowId: string,
  kind: string,
  choose: (id: string) => void,
): TemplateResult {
  const choice = confirmedChoice(choose);
  return html`<select
    class="field ${kind}"
    aria-label=${select.label}
    data-focus-key=${`rows|${rowId}|${kind}`}
    @keydown=${choice.keydown}
    @pointerdown=${choice.pointerdown}
    @change=${choice.change}
    @blur=${choice.blur}
  >
    ${repeat(
      options,
      (option) => option.value,
      (option) => html`<option value=${option.value} .selected=${live(option.value === select.value)}>
        ${option.label}
      </option>`,
    )}
  </select>`;
}

customElements.define('app-project-page', AppProjectPage);

declare global {
  interface HTMLElementTagNameMap {
    'app-project-page': AppProjectPage;
  }
}
