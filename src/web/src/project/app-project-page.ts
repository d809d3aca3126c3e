import { html, nothing } from 'lit';
import type { TemplateResult } from 'lit';
import { AppElement } from '../app-element.js';
import { ViewStateController } from '../view-state-controller.js';

/** The project tab: renders the "project" view state. */
export class AppProjectPage extends AppElement {
  private readonly state = new ViewStateController(this, 'project');

  protected override render(): TemplateResult | typeof nothing {
    const state = this.state.value;
    return state === undefined ? nothing : html`<h2 class="page-title">${state.title}</h2>`;
  }
}

customElements.define('app-project-page', AppProjectPage);

declare global {
  interface HTMLElementTagNameMap {
    'app-project-page': AppProjectPage;
  }
}
