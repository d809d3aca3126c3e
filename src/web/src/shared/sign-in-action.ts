// What the sign-in part of a device row reports. The row emits one `signInAction` event whose
// detail names the operation and its arguments; the page that holds the row sends it as the
// command "<page>.<command>" with the row's id added, so the wiring is one binding per page.

import type { CommandArgs } from '../bridge.js';

export type SignInCommand =
  | 'openSignIn'
  | 'cancelSignIn'
  | 'setSignInUser'
  | 'setSignInRemember'
  | 'signIn'
  | 'forgetPassword';

export interface SignInAction {
  command: SignInCommand;
  args: CommandArgs;
}
