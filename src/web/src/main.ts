// Entry of the page script: styles first, then the elements, then the handshake with the core.
import { startBridge } from './bridge.js';
import { loadGlobalSheet } from './global-sheet.js';
import './root/app-root.js';

loadGlobalSheet();
startBridge();
