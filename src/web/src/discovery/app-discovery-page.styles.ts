import { css } from 'lit';

export const appDiscoveryPageStyles = css`
  :host {
    display: block;
  }

  .scan-controls {
    display: flex;
    align-items: center;
    flex-wrap: wrap;
    gap: 0.75rem;
    margin-bottom: 1rem;
  }

  .range-input {
    flex: 1 1 12rem;
    min-width: 0;
    max-width: 16rem;
    padding: 0.45rem 0.6rem;
    border: 1px solid var(--control-border);
    border-radius: 6px;
    background: var(--bg);
    color: var(--text);
    font: inherit;
  }

  /* A scan takes the field out of use; it must look so, not only refuse the keys. It stays
     focusable (read-only) so that the focus of a scan started with Enter is not lost. */
  .range-input:disabled,
  .range-input[aria-disabled='true'] {
    opacity: 0.55;
    background: var(--border);
    cursor: not-allowed;
  }

  .range-input[aria-invalid='true'] {
    border-color: var(--danger-text);
  }

  .range-presets {
    display: flex;
    align-items: center;
    flex-wrap: wrap;
    gap: 0.4rem;
    margin-bottom: 1rem;
    font-size: 0.85rem;
  }

  .preset-reason {
    color: var(--text-muted);
  }

  .progress {
    color: var(--text-muted);
    font-size: 0.85rem;
  }

  /* As tall as the add button it replaces (same padding, border and line), so that the row
     does not move under the pointer when the button turns into the mark. */
  .added {
    display: inline-block;
    padding: 0.3rem 0;
    border: 1px solid transparent;
    color: var(--accent-text);
    font-size: 0.85rem;
    font-weight: 600;
  }

  .no-devices {
    margin-top: 1rem;
    font-size: 0.9rem;
  }

  .no-devices p {
    margin: 0 0 0.4rem;
  }

  .no-devices ul {
    margin: 0;
    padding-left: 1.1rem;
  }

  .no-devices li {
    margin-bottom: 0.35rem;
  }
`;
