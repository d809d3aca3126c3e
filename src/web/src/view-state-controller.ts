import type { ReactiveController, ReactiveControllerHost } from 'lit';
import { lastState, subscribe } from './bridge.js';
import type { ViewName, ViewStates } from './view-states.js';

/**
 * Holds the last pushed state of one view for an element and asks the element to render again
 * whenever a new state arrives. Several pushes before the next frame give one render, since
 * Lit batches update requests.
 */
export class ViewStateController<V extends ViewName> implements ReactiveController {
  value: ViewStates[V] | undefined;
  private readonly host: ReactiveControllerHost;
  private readonly view: V;
  private unsubscribe: (() => void) | undefined;

  constructor(host: ReactiveControllerHost, view: V) {
    this.host = host;
    this.view = view;
    host.addController(this);
  }

  hostConnected(): void {
    this.value = lastState(this.view);
    this.unsubscribe = subscribe(this.view, (state) => {
      this.value = state as ViewStates[V];
      this.host.requestUpdate();
    });
  }

  hostDisconnected(): void {
    this.unsubscribe?.();
    this.unsubscribe = undefined;
  }
}
