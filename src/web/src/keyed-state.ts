// A view state as it travels from the core: a head that names its row lists by id
// ({"$rows": [ids]}) and the rows by id. The first push of a view carries all of it; later ones
// carry only what changed since the push the page acknowledged last. Rows that did not change
// keep their objects, so the page renders only what changed.

type Json = unknown;
type JsonObject = Record<string, Json>;

const ROW_LIST_KEY = '$rows';

interface KeyedState {
  number: number | undefined;
  head: JsonObject;
  rows: Map<string, Json>;
}

const states = new Map<string, KeyedState>();

function isObject(value: Json): value is JsonObject {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/** Whether a pushed value is in the keyed form rather than a plain state. */
export function isKeyedPush(value: JsonObject): boolean {
  return isObject(value.head) && isObject(value.rows);
}

/**
 * Applies a keyed push of `view` and returns the state to render, or undefined when it is an
 * update of a state the page does not hold (a reload in between): the core then sends the whole
 * state once the push goes unacknowledged.
 */
export function applyKeyedPush(view: string, push: JsonObject, number?: number): JsonObject | undefined {
  const base = push.base;
  let state = states.get(view);
  if (typeof base === 'number') {
    if (state === undefined || state.number !== base) {
      return undefined;
    }
    state = { number, head: { ...state.head }, rows: new Map(state.rows) };
    // null is a value like any other (a part not shown); the core's heads keep their members.
    Object.assign(state.head, push.head as JsonObject);
    for (const id of Array.isArray(push.removed) ? push.removed : []) {
      state.rows.delete(String(id));
    }
  } else {
    state = { number, head: { ...(push.head as JsonObject) }, rows: new Map() };
  }
  for (const [id, row] of Object.entries(push.rows as JsonObject)) {
    state.rows.set(id, row);
  }
  states.set(view, state);
  return hydrate(state.head, state.rows) as JsonObject;
}

/** Forgets the keyed state of a view that received a plain state instead. */
export function forgetKeyedState(view: string): void {
  states.delete(view);
}

function hydrate(value: Json, rows: Map<string, Json>): Json {
  if (Array.isArray(value)) {
    return value.map((member) => hydrate(member, rows));
  }
  if (!isObject(value)) {
    return value;
  }
  const ids = value[ROW_LIST_KEY];
  if (Array.isArray(ids) && Object.keys(value).length === 1) {
    // A long list sends the rows in view only: the others stand by their place, as null.
    return ids.map((id) => rows.get(String(id)) ?? null);
  }
  const copy: JsonObject = {};
  for (const [key, member] of Object.entries(value)) {
    copy[key] = hydrate(member, rows);
  }
  return copy;
}
