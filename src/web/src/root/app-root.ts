import { html, nothing } from 'lit';
import type { TemplateResult } from 'lit';
import { classMap } from 'lit/directives/class-map.js';
import { keyed } from 'lit/directives/keyed.js';
import { live } from 'lit/directives/live.js';
import { AppElement } from '../app-element.js';
import { send } from '../bridge.js';
import { ViewStateController } from '../view-state-controller.js';
import type { RootState, TabState } from '../view-states.js';
import { appRootStyles } from './app-root.styles.js';
import '../discovery/app-discovery-page.js';
import '../project/app-project-page.js';

/**
 * The frame of the window: header with the language select, tab bar, both pages (the hidden
 * one stays alive) and footer. Renders the "root" view state; user actions become the commands
 * `root.selectLanguage`, `root.selectTab` and `root.openHomepage`.
 */
export class AppRoot extends AppElement {
  static override styles = appRootStyles;

  private readonly state = new ViewStateController(this, 'root');
  // The page that is not shown is rendered only after the first frame, which then waits for
  // the shown page alone; from then on both pages stay alive.
  private bothPagesRendered = false;

  override connectedCallback(): void {
    super.connectedCallback();
    afterNextPaint(() => {
      this.bothPagesRendered = true;
      this.requestUpdate();
    });
  }

  protected override willUpdate(): void {
    const lang = this.state.value?.lang;
    if (lang !== undefined && document.documentElement.lang !== lang) {
      document.documentElement.lang = lang;
    }
  }

  protected override render(): TemplateResult | typeof nothing {
    const state = this.state.value;
    if (state === undefined) {
      return nothing;
    }
    return html`
      ${this.renderHeader(state)} ${this.renderTabs(state.tabs)} ${this.renderBanners(state)}
      <main class="app-main">
        ${this.renderPage(state.tabs, 'discovery', html`<app-discovery-page></app-discovery-page>`)}
        ${this.renderPage(state.tabs, 'project', html`<app-project-page></app-project-page>`)}
        ${this.renderAnnouncement(state.announcement)}
      </main>
      ${this.renderFooter(state.footer)}
    `;
  }

  private renderPage(
    tabs: TabState[],
    id: TabState['id'],
    page: TemplateResult,
  ): TemplateResult {
    const shown = isSelected(tabs, id);
    return html`<div
      class="page"
      role="tabpanel"
      id=${panelId(id)}
      aria-labelledby=${tabId(id)}
      .hidden=${!shown}
    >
      ${shown || this.bothPagesRendered ? page : nothing}
    </div>`;
  }

  private renderHeader(state: RootState): TemplateResult {
    const language = state.language;
    return html`
      <header class="app-header">
        <h1>${state.productName}</h1>
        <label class="language-select">
          <span class="visually-hidden">${language.label}</span>
          <select @change=${this.onLanguageChange}>
            ${language.options.map(
              (option) => html`<option
                value=${option.value}
                .selected=${live(option.value === language.value)}
              >
                ${option.label}
              </option>`,
            )}
          </select>
        </label>
      </header>
    `;
  }

  // The tabs pattern: the tab list sits in the navigation landmark; only the selected tab is in
  // the Tab order, and the arrow keys, Home and End move between the tabs and select them.
  private renderTabs(tabs: TabState[]): TemplateResult {
    return html`
      <nav class="tabs">
        <div class="tab-list" role="tablist" @keydown=${(event: KeyboardEvent) => this.onTabKey(event, tabs)}>
          ${tabs.map(
            (tab) => html`<button
              type="button"
              role="tab"
              id=${tabId(tab.id)}
              aria-controls=${panelId(tab.id)}
              class=${classMap({ tab: true, active: tab.selected })}
              aria-selected=${tab.selected ? 'true' : 'false'}
              tabindex=${tab.selected ? '0' : '-1'}
              @click=${() => send('root.selectTab', { tab: tab.id })}
            >
              ${tab.label}
            </button>`,
          )}
        </div>
      </nav>
    `;
  }

  /**
   * The one polite live region of the window. Each announcement replaces the node it is said in,
   * so that the same words announced twice are heard twice.
   */
  private renderAnnouncement(announcement: RootState['announcement']): TemplateResult {
    return html`<div class="announcer" role="status" aria-live="polite">
      ${keyed(announcement.id, html`<span>${announcement.text}</span>`)}
    </div>`;
  }

  private onTabKey(event: KeyboardEvent, tabs: TabState[]): void {
    const focused = (event.target as HTMLElement).id;
    const current = tabs.findIndex((tab) => tabId(tab.id) === focused);
    const target = tabAfterKey(event.key, current, tabs.length);
    if (target === null || current < 0) {
      return;
    }
    event.preventDefault();
    const tab = tabs[target];
    if (tab === undefined) {
      return;
    }
    this.renderRoot.querySelector<HTMLButtonElement>(`#${tabId(tab.id)}`)?.focus();
    send('root.selectTab', { tab: tab.id });
  }

  /** The banner of failed saves and the notices of files set aside at start. */
  private renderBanners(state: RootState): TemplateResult {
    return html`${state.saveProblem === null
      ? nothing
      : html`<p class="banner save-problem" role="alert">${state.saveProblem.text}</p>`}
    ${state.notices.map(
      (notice) =>
        html`<div class="banner notice" role="status">
          <span>${notice.text}</span>
          <button
            type="button"
            class="ghost"
            @click=${() => send('root.dismissNotice', { id: notice.id })}
          >
            ${notice.dismissLabel}
          </button>
        </div>`,
    )}`;
  }

  private renderFooter(footer: RootState['footer']): TemplateResult {
    return html`
      <footer class="app-footer">
        <a href=${footer.homepageUrl} @click=${this.onHomepageClick}>${footer.homepageText}</a>
        ${footer.versionText === ''
          ? nothing
          : html`<span class="version">${footer.versionText}</span>`}
      </footer>
    `;
  }

  private onLanguageChange(event: Event): void {
    const select = event.target as HTMLSelectElement;
    send('root.selectLanguage', { language: select.value });
  }

  private onHomepageClick(event: MouseEvent): void {
    // The web view must not navigate away from the page; the core opens the browser.
    event.preventDefault();
    send('root.openHomepage');
  }
}

function tabId(id: TabState['id']): string {
  return `tab-${id}`;
}

function panelId(id: TabState['id']): string {
  return `panel-${id}`;
}

/** The index of the tab that a key moves to, wrapping around; null for any other key. */
function tabAfterKey(key: string, current: number, count: number): number | null {
  switch (key) {
    case 'ArrowRight':
      return (current + 1) % count;
    case 'ArrowLeft':
      return (current - 1 + count) % count;
    case 'Home':
      return 0;
    case 'End':
      return count - 1;
    default:
      return null;
  }
}

/** Calls `done` once the next frame has been painted. */
function afterNextPaint(done: () => void): void {
  // An animation frame's callbacks run just before its paint; a task queued from one runs after.
  requestAnimationFrame(() => setTimeout(done));
}

function isSelected(tabs: TabState[], id: TabState['id']): boolean {
  return tabs.some((tab) => tab.id === id && tab.selected);
}

customElements.define('app-root', AppRoot);

declare global {
  interface HTMLElementTagNameMap {
    'app-root': AppRoot;
  }
}
