import { css } from 'lit';

export const appProjectPageStyles = css`
  :host {
    display: block;
  }

  .project-bar,
  .device-header {
    display: flex;
    align-items: center;
    flex-wrap: wrap;
    gap: 0.5rem;
    margin-bottom: 0.75rem;
    font-size: 0.9rem;
  }

  .project-select {
    display: flex;
    align-items: center;
    gap: 0.4rem;
    color: var(--text-muted);
  }

  .undo-notice {
    display: flex;
    align-items: center;
    gap: 0.75rem;
    margin-bottom: 0.75rem;
    padding: 0.5rem 0.75rem;
    border: 1px solid var(--border);
    border-radius: 6px;
    font-size: 0.9rem;
  }

  .undo-notice span {
    flex: 1;
  }

  .project-labels {
    display: flex;
    flex-direction: column;
    gap: 0.4rem;
    margin-bottom: 1rem;
    padding: 0.6rem 0.75rem;
    border: 1px solid var(--border);
    border-radius: 8px;
  }

  .label-group {
    display: flex;
    align-items: center;
    flex-wrap: wrap;
    gap: 0.4rem;
    font-size: 0.85rem;
  }

  .device-header {
    margin-top: 1.25rem;
  }

  .device-header h2 {
    margin: 0 0.5rem 0 0;
    font-size: 1rem;
    font-weight: 600;
  }

  .refresh {
    margin-left: auto;
  }

  .assignment-name {
    flex: 1 1 8rem;
    min-width: 0;
    max-width: 14rem;
  }
`;
