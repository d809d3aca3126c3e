import { html, nothing } from 'lit';
import type { PropertyValues, TemplateResult } from 'lit';
import { AppElement } from '../app-element.js';
import { emit } from '../emit.js';
import { errorLineId, fieldError, invalidMark } from '../field-error.js';
import { FieldEdits, syncedValue } from '../synced-value.js';
import type { SignInFormState, SignInState } from '../view-states.js';
import type { SignInCommands } from '../commands.js';
import type { SignInAction, SignInCommand } from './sign-in-action.js';
import { appSignInStyles } from './app-sign-in.styles.js';

/**
 * The sign-in part of a device row: the offer to sign in, the form (user name for the first
 * generation, password, "remember", submit and cancel), "forget password" and the note on the
 * last sign-in. The password is read from its field when the form is submitted, handed on in
 * the event and cleared from the field at once; it is never part of a state.
 *
 * @fires signInAction - detail {command, args}: the page sends "<page>.<command>" for its row
 */
export class AppSignIn extends AppElement {
  static override styles = appSignInStyles;
  static override properties = {
    state: { attribute: false },
  };

  state: SignInState | null = null;
  private readonly userEdits = new FieldEdits();
  private formWasOpen = false;

  protected override render(): TemplateResult | typeof nothing {
    const state = this.state;
    if (state === null) {
      return nothing;
    }
    return html`${state.offer === null
      ? nothing
      : html`<button type="button" class="ghost offer" @click=${() => this.act('openSignIn', {})}>
          ${state.offer.text}
        </button>`}${state.form === null ? nothing : this.renderForm(state.form)}${state.notice ===
    ''
      ? nothing
      : html`<span class="notice">${state.notice}</span>`}${state.forget === null
      ? nothing
      : html`<button type="button" class="ghost forget" @click=${() => this.act('forgetPassword', {})}>
          ${state.forget.text}
        </button>`}`;
  }

  private renderForm(form: SignInFormState): TemplateResult {
    return html`<form
      class="form"
      aria-label=${form.label}
      aria-busy=${form.submit.busy ? 'true' : 'false'}
      @submit=${this.onSubmit}
      @keydown=${this.onKeyDown}
    >
      ${form.user === null
        ? nothing
        : html`<label
            >${form.user.label}<input
              type="text"
              class="field"
              name="user"
              autocomplete="username"
              spellcheck="false"
              autocapitalize="off"
              aria-describedby=${errorLineId(form.user.field, 'sign-in-user-error')}
              aria-invalid=${invalidMark(form.user.field)}
              maxlength=${form.user.field.maxLength}
              ${syncedValue(form.user.field, this.userEdits)}
              @input=${(event: Event) =>
                this.act('setSignInUser', { ...this.userEdits.edit(valueOf(event)) })}
          /></label
          >${fieldError(form.user.field, 'sign-in-user-error')}`}
      <label
        >${form.passwordLabel}<input
          type="password"
          class="field"
          name="password"
          autocomplete="current-password"
          maxlength=${form.passwordMaxLength}
      /></label>
      <label class="remember"
        ><input
          type="checkbox"
          name="remember"
          .checked=${form.remember.checked}
          @change=${(event: Event) =>
            this.act('setSignInRemember', { value: (event.target as HTMLInputElement).checked })}
        />${form.remember.label}</label
      >
      <button type="submit" class="primary" ?disabled=${form.submit.busy}>${form.submit.text}</button>
      <button
        type="button"
        class="ghost cancel"
        ?disabled=${form.cancel.disabled}
        @click=${() => this.act('cancelSignIn', {})}
      >
        ${form.cancel.text}
      </button>
      ${form.problem === '' ? nothing : html`<span class="problem">${form.problem}</span>`}
    </form>`;
  }

  protected override updated(changed: PropertyValues<this>): void {
    super.updated(changed);
    // A form that has just opened takes the focus, so that typing the password can start.
    const formOpen = this.state?.form != null;
    if (formOpen && !this.formWasOpen) {
      const first = this.renderRoot.querySelector<HTMLInputElement>('form input');
      first?.focus();
    }
    this.formWasOpen = formOpen;
  }

  private onSubmit(event: SubmitEvent): void {
    event.preventDefault();
    const form = event.currentTarget as HTMLFormElement;
    const password = form.elements.namedItem('password') as HTMLInputElement;
    const user = form.elements.namedItem('user') as HTMLInputElement | null;
    const remember = form.elements.namedItem('remember') as HTMLInputElement;
    const args = { user: user?.value ?? '', password: password.value, remember: remember.checked };
    // The password leaves the page once, with this event, and the field forgets it at once.
    password.value = '';
    this.act('signIn', args);
  }

  private onKeyDown(event: KeyboardEvent): void {
    if (event.key === 'Escape') {
      event.preventDefault();
      this.act('cancelSignIn', {});
    }
  }

  private act<K extends SignInCommand>(command: K, args: Omit<SignInCommands[K], 'row'>): void {
    emit(this, 'signInAction', { command, args } as SignInAction);
  }
}

function valueOf(event: Event): string {
  return (event.target as HTMLInputElement).value;
}

customElements.define('app-sign-in', AppSignIn);

declare global {
  interface HTMLElementTagNameMap {
    'app-sign-in': AppSignIn;
  }
}
