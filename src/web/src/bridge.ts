// The page's side of the bridge to the core. Commands go out through the WebKit script message
// handler "velmora", whose reply settles the returned promise; view states come in through the
// global function `__velmoraPush`, which the shell calls with a view's name and its state.

import type { CommandAnswer, CommandArgsParam, CommandName } from './commands.js';
import type { ViewName, ViewStates } from './view-states.js';

interface ScriptMessageHandler {
  postMessage(message: { command: string; args: object }): Promise<unknown>;
}

declare global {
  interface Window {
    webkit?: { messageHandlers?: { velmora?: ScriptMessageHandler } };
    __velmoraPush?: (view: string, state: unknown) => void;
  }
}

type Listener = (state: unknown) => void;

const lastStates = new Map<string, unknown>();
const listeners = new Map<string, Set<Listener>>();

/**
 * Sends `command` with its arguments to the core; resolves with the core's answer and rejects
 * with its refusal.
 */
export function invoke<C extends CommandName>(
  command: C,
  ...[args]: CommandArgsParam<C>
): Promise<CommandAnswer<C>> {
  const handler = window.webkit?.messageHandlers?.velmora;
  if (handler === undefined) {
    return Promise.reject(new Error(`No bridge to the core; "${command}" was not sent.`));
  }
  try {
    const message = { command, args: args ?? {} };
    return Promise.resolve(handler.postMessage(message)) as Promise<CommandAnswer<C>>;
  } catch (error) {
    return Promise.reject(error);
  }
}

/** Sends a command whose answer nobody waits for; a refusal is written to the console. */
export function send<C extends CommandName>(command: C, ...args: CommandArgsParam<C>): void {
  invoke(command, ...args).catch((error: unknown) => console.error(`${command} failed:`, error));
}

/** Stores a pushed view state and hands it to the view's listeners. */
export function receivePush(view: unknown, state: unknown): void {
  if (typeof view !== 'string') {
    console.error('Ignored a view state without a view name.');
    return;
  }
  // The shell may hand the state over as JSON text instead of an object.
  let value = state;
  if (typeof state === 'string') {
    try {
      value = JSON.parse(state);
    } catch {
      console.error(`Ignored a state of "${view}" that is not JSON.`);
      return;
    }
  }
  if (typeof value !== 'object' || value === null || Array.isArray(value)) {
    console.error(`Ignored a state of "${view}" that is not an object.`);
    return;
  }
  lastStates.set(view, value);
  for (const listener of listeners.get(view) ?? []) {
    listener(value);
  }
}

/** The last state pushed for `view`, if any arrived yet. */
export function lastState<V extends ViewName>(view: V): ViewStates[V] | undefined {
  return lastStates.get(view) as ViewStates[V] | undefined;
}

/** Calls `listener` with every state pushed for `view` from now on; returns the unsubscribe. */
export function subscribe(view: ViewName, listener: Listener): () => void {
  let set = listeners.get(view);
  if (set === undefined) {
    set = new Set();
    listeners.set(view, set);
  }
  set.add(listener);
  return () => set.delete(listener);
}

/** Installs the push receiver and tells the core that the page is ready for its states. */
export function startBridge(): void {
  window.__velmoraPush = receivePush;
  send('app.ready');
}
