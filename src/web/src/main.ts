// Entry of the page script. Modules run in the order of these imports: the global sheet and the
// first states that came with the page go first, so that the elements defined next render their
// views at once; then the handshake with the core.
import { startBridge } from './bridge.js';
import './start-states.js';
import './root/app-root.js';

startBridge();
