/** Dispatches a custom event from `element` that bubbles out of shadow roots. */
export function emit<T>(element: HTMLElement, name: string, detail?: T): boolean {
  const event = new CustomEvent<T | undefined>(name, {
    bubbles: true,
    composed: true,
    cancelable: true,
    detail,
  });
  return element.dispatchEvent(event);
}
