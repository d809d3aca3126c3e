import { LitElement } from 'lit';
import { globalSheet } from './global-sheet.js';

/**
 * The base of every element of the page: a Lit element whose shadow root adopts the global
 * sheet ahead of the element's own styles, so the shared classes (`.ghost`, `.field`, ...) work
 * inside it and the element's scoped rules still win.
 */
export class AppElement extends LitElement {
  protected override createRenderRoot(): HTMLElement | DocumentFragment {
    const root = super.createRenderRoot();
    if (root instanceof ShadowRoot) {
      root.adoptedStyleSheets = [globalSheet(), ...root.adoptedStyleSheets];
    }
    return root;
  }
}
