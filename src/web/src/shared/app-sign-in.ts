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

const PROBLEM_ID = 'sign-in-problem';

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
  private problemSeen = 0;
  // Whether the focus was inside the form when it was last rendered open.
  private focusWasInForm = false;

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
              aria-describedby=${form.problemField === 'user'
                ? PROBLEM_ID
                : errorLineId(form.user.field, 'sign-in-user-error')}
              aria-invalid=${form.problemField === 'user' ? 'true' : invalidMark(form.user.field)}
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
          aria-describedby=${form.problemField === 'password' ? PROBLEM_ID : nothing}
          aria-invalid=${form.problemField === 'password' ? 'true' : nothing}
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
      <button type="submit" class="primary" aria-disabled=${form.submit.busy ? 'true' : nothing}>
        ${form.submit.text}
      </button>
      <button
        type="button"
        class="ghost cancel"
        aria-disabled=${form.cancel.disabled ? 'true' : nothing}
        @click=${() => this.act('cancelSignIn', {})}
      >
        ${form.cancel.text}
      </button>
      ${form.problem === ''
        ? nothing
        : html`<span class="problem error" id=${PROBLEM_ID} role="alert">${form.problem}</span>`}
    </form>`;
  }

  // The submit and cancel buttons are busy, not disabled, while the device is asked: a disabled
  // button would drop the focus of whoever pressed it. The core ignores both meanwhile.

  protected override willUpdate(changed: PropertyValues<this>): void {
    super.willUpdate(changed);
    // Read before the render that may remove the form, and with it the focus.
    const focused = this.shadowRoot?.activeElement ?? null;
    this.focusWasInForm = focused !== null && focused.closest('form') !== null;
  }

  protected override updated(changed: PropertyValues<this>): void {
    super.updated(changed);
    const form = this.state?.form ?? null;
    if (form !== null && !this.formWasOpen) {
      // A form that has just opened takes the focus on its first empty field: the password,
      // where the user name comes filled in.
      this.firstEmptyField()?.focus();
    } else if (form !== null && form.problemId !== this.problemSeen && form.problemField !== '') {
      this.showProblem(form.problemField);
    } else if (form === null && this.formWasOpen) {
      this.returnFocus();
    }
    this.formWasOpen = form !== null;
    this.problemSeen = form?.problemId ?? 0;
  }

  private field(name: 'user' | 'password'): HTMLInputElement | null {
    return this.renderRoot.querySelector<HTMLInputElement>(`form input[name=${name}]`);
  }

  private firstEmptyField(): HTMLInputElement | null {
    const fields = [this.field('user'), this.field('password')].filter(
      (field): field is HTMLInputElement => field !== null,
    );
    return fields.find((field) => field.value === '') ?? fields[0] ?? null;
  }

  /** Only the field at fault is emptied (a refused password), and it takes the focus. */
  private showProblem(fieldName: 'user' | 'password'): void {
    const field = this.field(fieldName);
    if (field === null) return;
    if (fieldName === 'password') field.value = '';
    field.focus();
  }

  /**
   * A closed form hands the focus back to what opened it: the offer to sign in when the form was
   * cancelled, "forget password" after a sign-in. Only when the focus was in the form, which is
   * gone now and would leave it on the page's body.
   */
  private returnFocus(): void {
    if (!this.focusWasInForm) return;
    const target =
      this.renderRoot.querySelector<HTMLButtonElement>('button.offer') ??
      this.renderRoot.querySelector<HTMLButtonElement>('button.forget');
    target?.focus();
  }

  private onSubmit(event: SubmitEvent): void {
    event.preventDefault();
    const form = event.currentTarget as HTMLFormElement;
    const password = form.elements.namedItem('password') as HTMLInputElement;
    const user = form.elements.namedItem('user') as HTMLInputElement | null;
    const remember = form.elements.namedItem('remember') as HTMLInputElement;
    const args = { user: user?.value ?? '', password: password.value, remember: remember.checked };
    // The password leaves the page once, with this event. The field keeps it only until the
    // core has answered: a problem with the user name must not cost the typed password, and a
    // refused password is emptied then (see showProblem); a sign-in that succeeds removes the
    // form and with it the field.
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
