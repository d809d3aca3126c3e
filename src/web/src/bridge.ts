// The page's side of the bridge to the core. Commands go out through the WebKit script message
// handler "velmora", whose reply settles the returned promise; view states come in through the
// global function `__velmoraPush`, which the shell calls with a view's name, its state and the
// push's number. The page acknowledges each numbered push once it has taken it in; the core sends
// a view's next push only then, so states never queue up for a page slower than the core.

import type { CommandAnswer, CommandArgsParam, CommandName } from './commands.js';
import { applyKeyedPush, forgetKeyedState, isKeyedPush } from './keyed-state.js';
import type { ViewName, ViewStates } from './view-states.js';

interface ScriptMessageHandler {
  postMessage(message: { command: string; args: object }): Promise<unknown>;
}

declare global {
  interface Window {
    webkit?: { messageHandlers?: { velmora?: ScriptMessageHandler } };
    __velmoraPush?: (view: string, state: unknown) => void;
    /** How long the page took to take in and render its last push, for measuring. */
    __velmoraLastApply?: { view: string; milliseconds: number };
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

/**
 * Stores a pushed view state and hands it to the view's listeners. A push that carries a number
 * is acknowledged once the page has rendered it, even when it was malformed and ignored, so the
 * core's next push is never held back by a bad one. An update of a state the page does not hold
 * is not acknowledged: the core then sends the whole state.
 */
export function receivePush(view: unknown, state: unknown, number?: unknown): void {
  const started = performance.now();
  const pushNumber = isPushNumber(number) ? number : undefined;
  const taken = takePush(view, state, pushNumber);
  if (typeof view === 'string' && pushNumber !== undefined && taken) {
    // Renders run in microtasks; a task runs after them.
    setTimeout(() => {
      window.__velmoraLastApply = { view, milliseconds: performance.now() - started };
      send('view.ack', { view: view as ViewName, number: pushNumber });
    }, 0);
  }
}

function isPushNumber(number: unknown): number is number {
  return typeof number === 'number' && Number.isSafeInteger(number) && number >= 1;
}

/** False only for an update that cannot be applied; malformed pushes count as taken. */
function takePush(view: unknown, state: unknown, number: number | undefined): boolean {
  if (typeof view !== 'string') {
    console.error('Ignored a view state without a view name.');
    return true;
  }
  // The shell may hand the state over as JSON text instead of an object.
  let value = state;
  if (typeof state === 'string') {
    try {
      value = JSON.parse(state);
    } catch {
      console.error(`Ignored a state of "${view}" that is not JSON.`);
      return true;
    }
  }
  if (typeof value !== 'object' || value === null || Array.isArray(value)) {
    console.error(`Ignored a state of "${view}" that is not an object.`);
    return true;
  }
  let rendered = value as Record<string, unknown>;
  if (isKeyedPush(rendered)) {
    const applied = applyKeyedPush(view, rendered, number);
    if (applied === undefined) {
      console.error(`Ignored an update of "${view}" to a state the page does not hold.`);
      return false;
    }
    rendered = applied;
  } else {
    forgetKeyedState(view);
  }
  lastStates.set(view, rendered);
  for (const listener of listeners.get(view) ?? []) {
    listener(rendered);
  }
  return true;
}

/**
 * Takes the views' first states that the start page carries, a JSON object keyed by view name,
 * as if each had been pushed. Anything malformed is ignored with a console message; the states
 * then arrive with the answer to `app.ready`.
 */
export function receiveStartStates(text: string | null): void {
  if (text === null || text.trim() === '') {
    return;
  }
  let states: unknown;
  try {
    states = JSON.parse(text);
  } catch {
    console.error('Ignored start states that are not JSON.');
    return;
  }
  if (typeof states !== 'object' || states === null || Array.isArray(states)) {
    console.error('Ignored start states that are not an object.');
    return;
  }
  for (const [view, state] of Object.entries(states)) {
    receivePush(view, state);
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
