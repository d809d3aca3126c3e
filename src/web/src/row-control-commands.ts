// The cover and level commands of the device rows, as both pages send them. The core's command
// table (generated/core-commands.ts) is the source of every command's type; until its table
// lists these two, this map gives them, and once it does the two agree and this file can go.

import type { CoverActionName } from './view-states.js';

export interface RowControlCommands {
  'discovery.cover': { row: string; action: CoverActionName };
  'discovery.setLevel': { row: string; value: number };
  'project.cover': { row: string; action: CoverActionName };
  'project.setLevel': { row: string; value: number };
}
