// Evaluated before any element is defined (main.ts imports it first): the start page carries the
// views' first states in a JSON data block, which fill the bridge's store here, so that each
// element's first render already shows its view and the first paint waits for no round trip to
// the core. The global sheet is filled here too, for the same first render.
import { receiveStartStates } from './bridge.js';
import { loadGlobalSheet } from './global-sheet.js';

const START_STATES_ID = 'start-states';

loadGlobalSheet();
const block = document.getElementById(START_STATES_ID);
if (block !== null) {
  receiveStartStates(block.textContent);
  // The states live on in the store; the block is not kept as a stale copy in the document.
  block.remove();
}
