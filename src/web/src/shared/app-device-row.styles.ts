import { css } from 'lit';

export const appDeviceRowStyles = css`
  :host {
    display: grid;
    grid-template-columns: auto minmax(10rem, 1fr) auto;
    align-items: center;
    gap: 0.5rem 0.9rem;
    padding: 0.6rem 0;
    border-bottom: 1px solid var(--border);
  }

  .cell {
    min-width: 0;
  }

  .vendor {
    display: flex;
    align-items: center;
    gap: 0.5rem;
  }

  /* The vendor's colour is a brand colour picked for neither theme: mixed a little towards the
     text colour it reaches text contrast on both backgrounds and keeps its hue. */
  .vendor-name {
    color: color-mix(in srgb, var(--vendor-color) 80%, var(--text));
    font-size: 0.8rem;
    font-weight: 600;
    letter-spacing: 0.01em;
  }

  .identity {
    display: flex;
    flex-direction: column;
    gap: 0.1rem;
  }

  .device-name {
    font-weight: 600;
  }

  .device-meta {
    color: var(--text-muted);
    font-size: 0.85rem;
  }

  .tags {
    display: flex;
    flex-wrap: wrap;
    gap: 0.3rem;
    margin-top: 0.15rem;
  }

  .tag {
    padding: 0.05rem 0.5rem;
    border: 1px solid var(--border);
    border-radius: 999px;
    color: var(--text-muted);
    font-size: 0.75rem;
  }

  .status {
    display: flex;
    align-items: center;
    flex-wrap: wrap;
    gap: 0.4rem;
    justify-self: end;
  }

  .channel-state {
    min-width: 2.2rem;
    color: var(--text-muted);
    font-size: 0.85rem;
    font-weight: 600;
    text-align: right;
  }

  .channel-state.on,
  .channel-state.moving {
    color: var(--accent-text);
  }

  /* A reading beside the state, quieter than it: it tells, it does not decide anything. */
  .power {
    color: var(--text-muted);
    font-size: 0.8rem;
    font-variant-numeric: tabular-nums;
    white-space: nowrap;
  }

  .controls {
    display: flex;
    align-items: center;
    flex-wrap: wrap;
    justify-content: flex-end;
    gap: 0.4rem;
  }

  /* A slider takes a line of its own under the state and the buttons, as wide as they are: in a
     column the cell is as wide as its widest line, where one wrapping line would count the
     slider's width beside the buttons' and squeeze the device's name. */
  .status.with-level {
    flex-direction: column;
    align-items: flex-end;
  }

  .level {
    align-self: stretch;
  }

  /* A wrapping line counts as wide as all its readings side by side; the cap lets a meter with
     many readings wrap them instead of squeezing the device's name. */
  .readings {
    display: flex;
    flex-wrap: wrap;
    justify-content: flex-end;
    max-width: 26rem;
    gap: 0.2rem 1rem;
    margin: 0;
    font-size: 0.85rem;
  }

  .reading {
    display: flex;
    align-items: baseline;
    gap: 0.35rem;
  }

  .reading dt {
    color: var(--text-muted);
  }

  .reading dd {
    margin: 0;
    font-weight: 600;
    font-variant-numeric: tabular-nums;
  }

  .status button,
  .retry {
    padding: 0.25rem 0.7rem;
    border: 1px solid var(--control-border);
    border-radius: 6px;
    background: transparent;
    color: var(--text);
    font: inherit;
    font-size: 0.85rem;
    cursor: pointer;
  }

  .status button:disabled,
  .status button[aria-disabled='true'],
  .retry:disabled {
    opacity: 0.5;
    cursor: default;
  }

  .retry {
    margin-left: 0.4rem;
  }

  /* The button that matches the channel's known state, so "On | On Off Toggle" shows which: a
     check mark and a border in the accent's text colour (at least 3:1 against the page in both
     schemes), so that the state shows by shape as well as by colour. The border is as wide as
     the others' plus an inset shadow, so the row does not shift. */
  .switch[aria-pressed='true'] {
    border-color: var(--accent-text);
    box-shadow: inset 0 0 0 1px var(--accent-text);
    background: var(--accent-tint);
    font-weight: 600;
  }

  .switch[aria-pressed='true']::before {
    content: '';
    display: inline-block;
    width: 0.3em;
    height: 0.6em;
    margin: 0 0.4em 0.15em 0.1em;
    border: solid currentColor;
    border-width: 0 2px 2px 0;
    transform: rotate(45deg);
    vertical-align: middle;
  }

  .lock-icon {
    width: 0.95em;
    height: 0.95em;
    vertical-align: -0.1em;
  }

  .device-hint {
    color: var(--text-muted);
    font-size: 0.85rem;
  }

  .device-hint.error {
    color: var(--danger-text);
  }

  .sign-in {
    grid-column: 2 / -1;
  }

  .actions.has-content {
    grid-column: 2 / -1;
    display: flex;
    align-items: center;
    flex-wrap: wrap;
    gap: 0.4rem;
  }

  @media (max-width: 34rem) {
    :host {
      grid-template-columns: auto 1fr;
    }

    .status {
      grid-column: 1 / -1;
      justify-self: start;
    }

    .readings,
    .controls {
      justify-content: flex-start;
    }

    /* Under the device's name the slider has the row's whole width. */
    .status.with-level {
      align-items: flex-start;
      justify-self: stretch;
    }

    .sign-in,
    .actions.has-content {
      grid-column: 1 / -1;
    }
  }
`;
