import { css } from 'lit';

export const appSignInStyles = css`
  :host {
    display: flex;
    align-items: center;
    flex-wrap: wrap;
    gap: 0.4rem;
    font-size: 0.85rem;
  }

  .form {
    display: flex;
    align-items: center;
    flex-wrap: wrap;
    gap: 0.4rem 0.6rem;
  }

  label {
    display: inline-flex;
    align-items: center;
    gap: 0.35rem;
    color: var(--text-muted);
  }

  .form .field {
    width: 10rem;
    max-width: 100%;
  }

  .primary {
    padding: 0.3rem 0.8rem;
    font-size: 0.85rem;
  }

  .notice {
    color: var(--text-muted);
  }

  /* The error text colour of the theme, which keeps 4.5:1 on the page in both schemes. */
  .problem {
    color: var(--danger-text);
  }
`;
