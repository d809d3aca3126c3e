import { css } from 'lit';

export const appRootStyles = css`
  :host {
    display: flex;
    flex-direction: column;
    min-height: 100vh;
  }

  .app-header {
    display: flex;
    align-items: center;
    justify-content: space-between;
    gap: 1rem;
    padding: 0.75rem 1rem;
    border-bottom: 1px solid var(--border);
  }

  .app-header h1 {
    margin: 0;
    font-size: 1.1rem;
    font-weight: 600;
  }

  /* Heard, not seen: the language select's label and the live region. */
  .visually-hidden,
  .announcer {
    position: absolute;
    width: 1px;
    height: 1px;
    overflow: hidden;
    clip-path: inset(50%);
    white-space: nowrap;
  }

  .banner {
    display: flex;
    align-items: center;
    gap: 0.75rem;
    margin: 0.5rem 1rem 0;
    padding: 0.5rem 0.75rem;
    border: 1px solid var(--border);
    border-radius: 6px;
  }

  .banner span {
    flex: 1;
  }

  .save-problem {
    border-color: #e5484d;
    color: var(--danger-text);
  }

  .tabs {
    padding: 0 1rem;
    border-bottom: 1px solid var(--border);
  }

  .tab-list {
    display: flex;
    gap: 0.25rem;
  }

  .tab {
    padding: 0.6rem 1rem;
    border: none;
    border-bottom: 2px solid transparent;
    margin-bottom: -1px;
    background: transparent;
    color: var(--text-muted);
    font: inherit;
    font-weight: 600;
    cursor: pointer;
  }

  .tab.active {
    border-bottom-color: var(--accent);
    color: var(--text);
  }

  .app-main {
    flex: 1;
    padding: 1rem;
  }

  .app-footer {
    display: flex;
    align-items: center;
    justify-content: space-between;
    gap: 1rem;
    padding: 0.6rem 1rem;
    border-top: 1px solid var(--border);
    font-size: 0.8rem;
  }

  .app-footer a {
    color: var(--accent-text);
    text-decoration: none;
  }

  .app-footer a:hover {
    text-decoration: underline;
  }

  .version {
    color: var(--text-muted);
  }
`;
