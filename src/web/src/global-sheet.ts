// Every element renders into a shadow root, so the global sheet linked by the start page does
// not reach its controls by itself. This module keeps one constructed copy of that sheet, which
// every shadow root adopts; it is filled once the linked sheet has loaded, and filling it later
// restyles every root that already adopted it.

const GLOBAL_SHEET = new CSSStyleSheet();

function linkedSheet(): HTMLLinkElement | null {
  return document.querySelector<HTMLLinkElement>('link[rel="stylesheet"]');
}

function copyRules(link: HTMLLinkElement): boolean {
  const source = link.sheet;
  if (source === null) {
    return false;
  }
  const rules = Array.from(source.cssRules, (rule) => rule.cssText);
  GLOBAL_SHEET.replaceSync(rules.join('\n'));
  return true;
}

/** Starts filling the shared sheet from the start page's stylesheet link. */
export function loadGlobalSheet(): void {
  const link = linkedSheet();
  if (link === null) {
    console.error('The start page links no global stylesheet.');
    return;
  }
  if (!copyRules(link)) {
    link.addEventListener('load', () => void copyRules(link), { once: true });
  }
}

/** The sheet that every shadow root adopts before its own styles. */
export function globalSheet(): CSSStyleSheet {
  return GLOBAL_SHEET;
}
