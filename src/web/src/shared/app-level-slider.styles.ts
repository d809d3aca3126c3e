import { css } from 'lit';

export const appLevelSliderStyles = css`
  :host {
    display: flex;
    align-items: center;
    gap: 0.6rem;
    min-width: 0;
    font-size: 0.85rem;
  }

  .caption {
    color: var(--text-muted);
  }

  /* The track is the slider: a target of a comfortable height around a thin rail, padded by half
     a thumb on each side so that the thumb at 0 or 100 stays inside it. */
  /* At least 10rem: a hundred steps on a shorter track are too fine for a hand on a pointer. */
  .track {
    flex: 1 1 10rem;
    min-width: 10rem;
    display: flex;
    align-items: center;
    height: 1.6rem;
    padding: 0 0.55rem;
    border-radius: 999px;
    cursor: pointer;
    touch-action: none;
  }

  .track:focus-visible {
    outline: none;
  }

  /* The rail and the thumb's ring in the colours of control borders and the accent's text:
     3:1 or more against the page in both schemes, as parts of a control must be. */
  .rail {
    position: relative;
    flex: 1;
    height: 0.3rem;
    border-radius: 999px;
    background: var(--control-border);
  }

  .fill {
    position: absolute;
    inset: 0 auto 0 0;
    border-radius: inherit;
    background: var(--accent-text);
  }

  .thumb {
    position: absolute;
    top: 50%;
    width: 1.1rem;
    height: 1.1rem;
    border: 2px solid var(--accent-text);
    border-radius: 50%;
    background: var(--bg);
    transform: translate(-50%, -50%);
  }

  .track:focus-visible .thumb {
    box-shadow: 0 0 0 2px var(--bg), 0 0 0 4px var(--focus-ring);
  }

  .track[aria-disabled='true'] {
    opacity: 0.5;
    cursor: default;
  }

  /* Wide enough for "100 %", so that the track does not move while the number grows. */
  .value {
    min-width: 3.2em;
    font-variant-numeric: tabular-nums;
    text-align: right;
  }
`;
