// Every command the page may send, with the arguments the core's command table requires of it.
// The core refuses an unknown command and arguments that are missing, extra, of another type,
// too long or outside a list of values; with this map the type check refuses all of these but
// the length before the page runs. The map is written by the core itself from its command table
// when the program is built (generated/core-commands.ts), so the two cannot drift apart;
// VIEW_STATES.md describes what each command does.

import type { CoreCommands } from '../generated/core-commands.js';
import type { RowControlCommands } from './row-control-commands.js';

/** The arguments of each command, by command name. */
export type PageCommands = CoreCommands & RowControlCommands;

/** The sign-in operations of a device row, the same on both pages ("<page>.<name>"). */
type SignInOperation =
  | 'openSignIn'
  | 'cancelSignIn'
  | 'setSignInUser'
  | 'setSignInRemember'
  | 'signIn'
  | 'forgetPassword';

/** The pages whose rows can sign in. */
export type SignInPage = 'discovery' | 'project';

/** The arguments of each sign-in operation, which every page that can sign in takes alike. */
export type SignInCommands = {
  [K in SignInOperation]: PageCommands[`discovery.${K}`] & PageCommands[`project.${K}`];
};

export type CommandName = keyof PageCommands;

/** The core's answers that are not `null`. */
interface CommandAnswers {
  'app.version': string;
}

/** What the core answers to `C` when it does not refuse it. */
export type CommandAnswer<C extends CommandName> = C extends keyof CommandAnswers
  ? CommandAnswers[C]
  : null;

/**
 * The parameters after the command name: the arguments, which may be left out when the command
 * takes none (when an empty object would do).
 */
export type CommandArgsParam<C extends CommandName> = {} extends PageCommands[C]
  ? [args?: PageCommands[C]]
  : [args: PageCommands[C]];
