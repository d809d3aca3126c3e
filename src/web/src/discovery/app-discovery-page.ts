import { html, nothing } from 'lit';
import type { TemplateResult } from 'lit';
import { AppElement } from '../app-element.js';
import { ViewStateController } from '../view-state-controller.js';

/** The discovery tab: renders the "discovery" view state. */
export class AppDiscoveryPage extends AppElement {
  private readonly state = new ViewStateController(this, 'discovery');

  protected override render(): TemplateResult | typeof nothing {
    const state = this.state.value;
    return state === undefined ? nothing : html`<h2 class="page-title">${state.title}</h2>`;
  }
}

customElements.define('app-discovery-page', AppDiscoveryPage);

declare global {
  interface HTMLElementTagNameMap {
    'app-discovery-page': AppDiscoveryPage;
  }
}
