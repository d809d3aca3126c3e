import { html, nothing } from 'lit';
import type { TemplateResult } from 'lit';
import { classMap } from 'lit/directives/class-map.js';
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
        <div class="page" role="tabpanel" .hidden=${!isSelected(state.tabs, 'discovery')}>
          <app-discovery-page></app-discovery-page>
        </div>
        <div class="page" role="tabpanel" .hidden=${!isSelected(state.tabs, 'project')}>
          <app-project-page></app-project-page>
        </div>
      </main>
      ${this.renderFooter(state.footer)}
    `;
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

  private renderTabs(tabs: TabState[]): TemplateResult {
    return html`
      <nav class="tabs" role="tablist">
        ${tabs.map(
          (tab) => html`<button
            type="button"
            role="tab"
            class=${classMap({ tab: true, active: tab.selected })}
            aria-selected=${tab.selected ? 'true' : 'false'}
            @click=${() => send('root.selectTab', { tab: tab.id })}
          >
            ${tab.label}
          </button>`,
        )}
      </nav>
    `;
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

function isSelected(tabs: TabState[], id: TabState['id']): boolean {
  return tabs.some((tab) => tab.id === id && tab.selected);
}

customElements.define('app-root', AppRoot);

declare global {
  interface HTMLElementTagNameMap {
    'app-root': AppRoot;
  }
}
