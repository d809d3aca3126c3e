// What the sign-in part of a device row reports. The row emits one `signInAction` event whose
// detail names the operation and its arguments; the page that holds the row sends it as the
// command "<page>.<command>" with the row's id added, so the wiring is one binding per page.

import { send } from '../bridge.js';
import type { SignInCommands, SignInPage } from '../commands.js';

export type SignInCommand = keyof SignInCommands;

/** One operation of the sign-in part, its arguments without the row. */
export type SignInAction = {
  [K in SignInCommand]: { command: K; args: Omit<SignInCommands[K], 'row'> };
}[SignInCommand];

/** Sends the row's sign-in operation as the page's own command. */
export function sendSignInAction(page: SignInPage, row: string, action: SignInAction): void {
  // Every "<page>.<command>" is in the command map with the same arguments as the action plus
  // the row; the type check cannot follow the name built from two parts, hence the widening.
  const sendAny = send as (command: string, args: Record<string, unknown>) => void;
  sendAny(`${page}.${action.command}`, { row, ...action.args });
}
