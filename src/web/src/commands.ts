// Every command the page may send, with the arguments the core's command table requires of it.
// The core refuses an unknown command and arguments that are missing, extra, of another type,
// too long or outside a list of values; with this map the type check refuses all of these but
// the length before the page runs. Names and argument names here are exactly the core's, and
// VIEW_STATES.md describes what each command does.

import type {
  FieldValue,
  GroupModeName,
  SwitchActionName,
  TabState,
  ViewName,
} from './view-states.js';

/** The newest edit of a text field, as `FieldEdits` numbers it. */
type FieldEdit = FieldValue;

/** A row of the current list, named by its `id` (opaque to the page). */
interface RowArgs {
  row: string;
}

/** A project, room or category id; `""` stands for none where a select offers none. */
interface IdArgs {
  id: string;
}

/**
 * A removal's click with its time on the page's clock (the event's `timeStamp`, whole
 * milliseconds), by which the core tells the second click of a double-click from a decision.
 */
interface ClickArgs {
  at: number;
}

type NoArgs = Record<string, never>;

/** The sign-in commands of a device row, the same on both pages ("<page>.<name>"). */
export interface SignInCommands {
  openSignIn: RowArgs;
  cancelSignIn: RowArgs;
  setSignInUser: RowArgs & FieldEdit;
  setSignInRemember: RowArgs & { value: boolean };
  signIn: RowArgs & { user: string; password: string; remember: boolean };
  forgetPassword: RowArgs;
}

/** The pages whose rows can sign in. */
export type SignInPage = 'discovery' | 'project';

type PageSignInCommands<P extends SignInPage> = {
  [K in keyof SignInCommands as `${P}.${K}`]: SignInCommands[K];
};

/** The arguments of each command, by command name. */
export interface PageCommands
  extends PageSignInCommands<'discovery'>,
    PageSignInCommands<'project'> {
  'app.ready': NoArgs;
  'app.version': NoArgs;
  'view.ack': { view: ViewName; number: number };

  'root.selectTab': { tab: TabState['id'] };
  'root.selectLanguage': { language: string };
  'root.openHomepage': NoArgs;
  'root.dismissNotice': { id: string };

  'discovery.setRange': FieldEdit;
  'discovery.usePreset': { cidr: string };
  'discovery.scan': NoArgs;
  'discovery.switch': RowArgs & { action: SwitchActionName };
  'discovery.retry': RowArgs;
  'discovery.add': RowArgs;

  'project.select': IdArgs;
  'project.setNewName': FieldEdit;
  'project.create': FieldEdit;
  'project.setRename': FieldEdit;
  'project.rename': FieldEdit;
  'project.delete': IdArgs & ClickArgs;
  'project.setRoomName': FieldEdit;
  'project.addRoom': FieldEdit;
  'project.removeRoom': IdArgs & ClickArgs;
  'project.setCategoryName': FieldEdit;
  'project.addCategory': FieldEdit;
  'project.removeCategory': IdArgs & ClickArgs;
  'project.setGroupMode': { mode: GroupModeName };
  'project.refreshAll': NoArgs;
  'project.disarm': NoArgs;
  'project.undo': NoArgs;
  /** The rows in and near view of a long list, by place, and the focused row ("" for none). */
  'project.showRows': { first: number; count: number; focused: string };
  'project.switch': RowArgs & { action: SwitchActionName };
  'project.retry': RowArgs;
  'project.setName': RowArgs & FieldEdit;
  'project.assignName': RowArgs & FieldEdit;
  'project.assignCategory': RowArgs & IdArgs;
  'project.assignRoom': RowArgs & IdArgs;
  'project.remove': RowArgs & ClickArgs;
}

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
