// The view states the core pushes, one per view. The core sends final texts in the current
// language and every show/disable flag; the page renders them as they stand.
// VIEW_STATES.md describes the same shapes for the core's side.

/** A text field's value with the sequence number of the last edit the core applied. */
export interface TextFieldState {
  value: string;
  seq: number;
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
  footer: {
    homepageUrl: string;
    homepageText: string;
    versionText: string;
  };
}

export interface DiscoveryState {
  title: string;
}

export interface ProjectState {
  title: string;
}

export interface ViewStates {
  root: RootState;
  discovery: DiscoveryState;
  project: ProjectState;
}

export type ViewName = keyof ViewStates;
