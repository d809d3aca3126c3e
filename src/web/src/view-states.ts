// The view states the core pushes, one per view. The core sends final texts in the current
// language and every show/disable flag; the page renders them as they stand.
// VIEW_STATES.md describes the same shapes for the core's side.

/** A text field's value with the sequence number of the last edit the core applied. */
export interface FieldValue {
  value: string;
  seq: number;
}

/**
 * A text field as the page shows it: its value, the longest text it takes (its `maxlength`, in
 * UTF-16 code units as the page counts) and why the core does not take its text ("" when it
 * does).
 */
export interface TextFieldState extends FieldValue {
  maxLength: number;
  error: string;
}

export interface LanguageOption {
  value: string;
  label: string;
}

export interface TabState {
  id: 'discovery' | 'project';
  label: string;
  selected: boolean;
}

export interface RootState {
  lang: string;
  productName: string;
  language: {
    label: string;
    value: string;
    options: LanguageOption[];
  };
  tabs: TabState[];
  /** What the polite live region says; a new `id` is a new announcement, even of the same text. */
  announcement: { id: number; text: string };
  /** The banner while saves fail: what failed, that the changes are kept, that saving goes on. */
  saveProblem: { text: string } | null;
  /** Store files set aside, copied or refused at start, until dismissed (`root.dismissNotice`). */
  notices: { id: string; text: string; dismissLabel: string }[];
  footer: {
    homepageUrl: string;
    homepageText: string;
    versionText: string;
  };
}

/** A button whose text and disabled flag the core decides. */
export interface ButtonState {
  text: string;
  disabled: boolean;
}

export type DeviceKind = 'switch' | 'plug' | 'dimmer' | 'meter' | 'sensor' | 'gateway' | 'unknown';

export type SwitchActionName = 'on' | 'off' | 'toggle';

/** A button that may be busy: disabled while a request it started runs. The page keeps a busy
 *  button focusable (`aria-disabled`), so that a keyboard user's focus stays on it; the core
 *  ignores what it is asked meanwhile. */
export interface BusyButtonState extends ButtonState {
  busy: boolean;
}

export interface SwitchButtonState extends BusyButtonState {
  action: SwitchActionName;
  /** The accessible name: the text with the row's name ("On — Hall light"). */
  label: string;
  /** True for the button that matches the known state; null for a button without a state. */
  pressed: boolean | null;
}

/** The error line of a row, with its try-again button. */
export interface RowErrorState {
  text: string;
  retryText: string;
  /** The try-again button's accessible name, with the row's name. */
  retryLabel: string;
}

/** A slider from 0 to 100 (a cover's position, a light's brightness). */
export interface LevelState {
  /** The accessible name, with the row's name ("Brightness — Hall lamp"). */
  label: string;
  /** The visible caption ("Brightness", "Position"). */
  text: string;
  /** 0..100, what the device last reported. */
  value: number;
  /** "40 %" in the current language: the slider's `aria-valuetext` and its visible value. */
  valueText: string;
  disabled: boolean;
  /** Disabled only because a request of the device runs; the slider stays focusable. */
  busy: boolean;
}

export type CoverActionName = 'open' | 'close' | 'stop';

export interface CoverButtonState extends BusyButtonState {
  action: CoverActionName;
  /** The accessible name: the text with the row's name ("Open — Living room blinds"). */
  label: string;
}

/** One reading of a meter: what it measures and its value with its unit. */
export interface MeterReadingState {
  label: string;
  text: string;
}

/** What the status cell of a row shows: exactly one of these. */
export type RowStatusState =
  | {
      kind: 'channel';
      stateText: string;
      on: boolean;
      buttons: SwitchButtonState[];
      error: RowErrorState | null;
      /** The channel's power reading ("12.5 W"); null when it has none. */
      power: string | null;
    }
  | {
      kind: 'light';
      stateText: string;
      on: boolean;
      /** On, off and toggle, which switch the light like a channel. */
      buttons: SwitchButtonState[];
      level: LevelState | null;
      power: string | null;
      error: RowErrorState | null;
    }
  | {
      kind: 'cover';
      stateText: string;
      /** True while opening or closing. */
      moving: boolean;
      /** Open, stop and close, in this order. */
      buttons: CoverButtonState[];
      level: LevelState | null;
      power: string | null;
      error: RowErrorState | null;
    }
  | { kind: 'meter'; readings: MeterReadingState[]; error: RowErrorState | null }
  | { kind: 'hint'; text: string; /** drawn after the lock sign */ locked: boolean }
  | ({ kind: 'error' } & RowErrorState);

/** The sign-in form of a device; it never holds the password. */
export interface SignInFormState {
  label: string;
  /** Only for first-generation devices, whose user name the owner chooses. */
  user: { field: TextFieldState; label: string } | null;
  passwordLabel: string;
  /** The password field's `maxlength`, in UTF-16 code units as the page counts. */
  passwordMaxLength: number;
  remember: { checked: boolean; label: string };
  submit: { text: string; busy: boolean };
  cancel: ButtonState;
  /** Why the form was refused or the device did not take it; "" when neither. */
  problem: string;
  /** The field the problem is about: marked invalid, described by the problem, emptied when it
   *  is the password, and focused. "" when there is no problem. */
  problemField: '' | 'user' | 'password';
  /** Counts the form's problems: a new number is a new problem, even the same text again. */
  problemId: number;
}

/** Signing in to a device, shown in the first row of the device only. */
export interface SignInState {
  offer: { text: string } | null;
  form: SignInFormState | null;
  forget: { text: string } | null;
  /** A note on the last sign-in, such as a password that could not be stored; "" for none. */
  notice: string;
}

/** One row of a device list, as `app-device-row` renders it. */
export interface DeviceRowState {
  /** The row's identity among the rows of its list; commands name the row by it. */
  id: string;
  entityKey: string;
  image: { kind: DeviceKind; photo: string | null; alt: string };
  vendor: { name: string; color: string; title: string };
  name: string;
  meta: string;
  /** The lock sign's text alternative and tooltip, for a password-protected device. */
  locked: { title: string } | null;
  tags: string[];
  canSwitch: boolean;
  unsupportedInfo: string;
  status: RowStatusState;
  signIn: SignInState | null;
}

/** What the discovery page puts into the content slot of a row. */
export type DiscoveryRowSlot =
  | { kind: 'added'; text: string }
  | { kind: 'add'; text: string; disabled: boolean; title: string };

export interface DiscoveryRowState extends DeviceRowState {
  slot: DiscoveryRowSlot | null;
}

export interface RangePresetState {
  cidr: string;
  label: string;
  /** The reason in brackets; "" when the preset can be used. */
  reason: string;
  title: string;
  active: boolean;
  disabled: boolean;
}

export interface DiscoveryState {
  range: TextFieldState;
  rangeLabel: string;
  rangePlaceholder: string;
  rangeDisabled: boolean;
  scanButton: BusyButtonState;
  progressText: string;
  presetsLabel: string;
  presets: RangePresetState[];
  error: string;
  rangeHint: string;
  /**
   * True while `rangeHint` says why the range cannot be scanned; for an empty field only once a
   * scan has been asked for with it (until the next edit).
   */
  rangeInvalid: boolean;
  noNetworksHint: string;
  projectHint: string;
  rows: DiscoveryRowState[];
  emptyResult: { title: string; items: { title: string; text: string }[] } | null;
}

/** A text field with what it is called and shows while empty. */
export interface LabelledFieldState {
  field: TextFieldState;
  placeholder: string;
  label: string;
}

export interface SelectOption {
  value: string;
  label: string;
}

/** A row's room or category select: its choice and its name; the choices are the page's. */
export interface SelectState {
  value: string;
  label: string;
}

export interface ChipState {
  id: string;
  name: string;
  removeText: string;
  removeTitle: string;
  /** The remove button's accessible name, with the label's name ("Remove room Kitchen"). */
  removeLabel: string;
}

/** The rooms or the categories of the active project with the field that adds one. */
export interface LabelGroupState {
  label: string;
  chips: ChipState[];
  input: LabelledFieldState;
}

export type GroupModeName = 'room' | 'category' | 'none';

export interface GroupModeState {
  mode: GroupModeName;
  text: string;
  active: boolean;
}

/** The controls a project page row carries in its content slot. */
export interface AssignmentEditorState {
  name: LabelledFieldState;
  category: SelectState;
  room: SelectState;
  remove: { text: string; title: string; confirming: boolean };
}

export interface ProjectRowState extends DeviceRowState {
  editor: AssignmentEditorState;
}

export interface ProjectGroupState {
  key: string;
  /** "" means no heading. */
  title: string;
  /**
   * Every row of the group in the order shown. In a long list (`windowed`) only the rows that
   * the page has in and near view (`project.showRows`) are sent; the others are null.
   */
  rows: (ProjectRowState | null)[];
}

export interface ProjectState {
  projectSelect: { label: string; value: string; options: SelectOption[] };
  /** Only while a project is active, like everything that may be null below. */
  rename: { field: TextFieldState; label: string } | null;
  newName: LabelledFieldState;
  createButton: ButtonState;
  deleteButton: { projectId: string; text: string; confirming: boolean } | null;
  hint: string;
  labels: { rooms: LabelGroupState; categories: LabelGroupState } | null;
  header: {
    title: string;
    /** "" and no modes while the project has no rows. */
    groupLabel: string;
    groupModes: GroupModeState[];
    refreshText: string;
  } | null;
  noDevicesHint: string;
  /** The choices of every row's room and category select, with "none" first. */
  roomOptions: SelectOption[];
  categoryOptions: SelectOption[];
  groups: ProjectGroupState[];
  /** A long list: the page renders the rows near view only and says which with `project.showRows`. */
  windowed: boolean;
  /** The latest removal while it can be undone; the live region has already said `text`. */
  undo: { text: string; undoText: string } | null;
}

export interface ViewStates {
  root: RootState;
  discovery: DiscoveryState;
  project: ProjectState;
}

export type ViewName = keyof ViewStates;
