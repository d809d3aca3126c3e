"""Where the keyboard focus goes, with real keys pressed through XTEST (xdotool) on the program's
window under Xvfb: it stays on a control that is busy with what it started, follows a row that
moves to another group, goes to the next item or the field that adds one after a removal, and
goes into and back out of the sign-in form. A select's choice made with the keys takes effect
once it is confirmed. Every step waits, with a limit, for an outcome outside the focus (a file
written, a device switched, a state shown) before it looks at the focus.
"""

import json
import shutil
import time

import pytest

from conftest import CONFIRM_PAUSE_SECONDS, catalogue, eventually, stored_json, wait_until
from test_discovery import LAB_RANGE, control, range_field
from test_discovery import PAGE as DISCOVERY_PAGE
from test_keyboard import DEEP_FOCUS, ROOT_ELEMENT, Keyboard
from test_project import (APP_FOLDER, PAGE, household_project, needle, rows, selected_tab,
                          stored_file)
from test_sign_in import PROTECTED

pytestmark = pytest.mark.skipif(shutil.which("xdotool") is None,
                                reason="needs xdotool (scripts/bootstrap)")

# What has the focus, looked up through the open shadow roots: enough to tell the controls apart.
FOCUSED = DEEP_FOCUS + """
const e = deepFocus();
if (!e || e === document.body) return null;
const row = e.closest('app-device-row') ||
  (e.getRootNode().host && e.getRootNode().host.closest && e.getRootNode().host.closest('app-device-row'));
return {
  tag: e.localName, classes: Array.from(e.classList), label: e.getAttribute('aria-label'),
  name: e.getAttribute('name'), text: e.textContent.trim(), value: e.value === undefined ? null : e.value,
  invalid: e.getAttribute('aria-invalid'), busy: e.getAttribute('aria-disabled'),
  describedBy: e.getAttribute('aria-describedby'),
  row: row ? row.shadowRoot.querySelector('.device-meta').textContent : null,
};"""
# A control of the row whose facts or name hold arguments[0], in the row or its shadow root.
ROW_PART = PAGE + """
const row = Array.from(page.querySelectorAll('app-device-row'))
  .find((r) => r.shadowRoot.querySelector('.device-meta').textContent.includes(arguments[0]) ||
    r.shadowRoot.querySelector('.device-name').textContent.trim() === arguments[0]);
const inRow = (s) => row.querySelector(s) || row.shadowRoot.querySelector(s);
const signIn = () => row.shadowRoot.querySelector('app-sign-in').shadowRoot;"""
ANNOUNCED = ("return " + ROOT_ELEMENT +
             ".querySelector('[role=status].announcer').textContent.trim();")


def focused(session):
    return session.browser.execute_script(FOCUSED)


def focus_on(session, script, *arguments):
    session.browser.execute_script(f"const e = (() => {{ {script} }})(); e.focus();", *arguments)


def in_row(ip_or_name, selector):
    return ROW_PART + f"return inRow({json.dumps(selector)});", needle(ip_or_name)


def wait_for_focus(session, check, what):
    """Waits until the focused control passes check; fails with what has the focus."""
    return wait_until(lambda: (lambda f: f and check(f))(focused(session)), what,
                      state=lambda: focused(session))


def household_with_protected_devices(session):
    """The household project of the project tests, with the lab's two protected devices."""
    household_project(session)
    path = session.data_home / APP_FOLDER / "projects.json"
    data = json.loads(path.read_text())
    data["projects"]["projects"][0]["devices"] += [
        {"mac": d["mac"], "ip": d["ip"], "generation": d["generation"], "model": d["model"],
         "vendorId": "shelly", "name": d["name"], "authEnabled": True, "firmware": None,
         "channelIds": [0]} for d in PROTECTED]
    path.write_text(json.dumps(data))


def project_of(session):
    return stored_json(stored_file(session))["projects"]["projects"]


@pytest.fixture(autouse=True)
def fresh_devices():
    control("POST", "/reset")
    yield


@pytest.fixture
def household(start, display):
    session = start(prepare=household_with_protected_devices)
    wait_until(lambda: selected_tab(session) == 1, "the project tab at start")
    wait_until(lambda: len(rows(session)) == 8 and
               sum(r["switchable"] for r in rows(session)) == 6, "the rows' switch buttons",
               state=lambda: rows(session))
    return session, Keyboard(display)


# Watches the focused control from inside the page: whether it was marked busy while it had the
# focus. Asking through the driver might look too late for a scan that ends quickly.
WATCH_BUSY = DEEP_FOCUS + """
const control = deepFocus();
window.__busySeen = false;
new MutationObserver(() => {
  if (control.getAttribute('aria-disabled') === 'true' && deepFocus() === control) {
    window.__busySeen = true;
  }
}).observe(control, { attributes: true, attributeFilter: ['aria-disabled'] });"""


def test_a_busy_control_keeps_the_focus(household):
    session, keyboard = household
    # Work that takes its time: the Ceiling channel's device switches after 1.5 s, and a scan
    # waits for one device's slow answer to the end of its probe.
    control("POST", "/devices/E8DB84D43312/fault", {"kind": "delayHead", "ms": 1500,
                                                    "path": "/relay/*"})
    control("POST", "/devices/E8DB84A10211/fault", {"kind": "delayHead", "ms": 3000,
                                                    "path": "/shelly"})
    range_input = (DISCOVERY_PAGE + "return page.querySelector('.range-input');",)
    scan_button = (DISCOVERY_PAGE + "return page.querySelector('button.primary');",)
    cases = [
        # (what, the control to press, the key, the end of the work)
        ("a slow switch", in_row("Ceiling", "button[data-action=on]"), "space",
         lambda: control("GET", "/devices/E8DB84D43312")["switches"][0] is True),
        ("a scan started from the range field", range_input, "Return", lambda: True),
        ("a scan started with the scan button", scan_button, "Return", lambda: True),
    ]
    for what, control_script, key, ended in cases:
        if "scan" in what and selected_tab(session) != 0:
            session.browser.execute_script(
                "return " + ROOT_ELEMENT + ".querySelector('#tab-discovery').click();")
            wait_until(lambda: selected_tab(session) == 0, "the discovery tab")
            wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE,
                       "the preset")
        focus_on(session, *control_script)
        before = focused(session)
        assert before is not None, what
        session.browser.execute_script(WATCH_BUSY)
        keyboard.press(key)
        wait_until(lambda: session.browser.execute_script("return window.__busySeen;"),
                   f"{what}: the focused control marked busy", state=lambda: focused(session))
        wait_for_focus(session, lambda f: f["busy"] is None and ended(),
                       f"{what}: the end of the work with the focus kept")
        after = focused(session)
        assert (after["classes"], after["label"]) == (before["classes"], before["label"]), what


def test_after_a_removal_the_focus_goes_to_the_next_item_or_the_field_that_adds_one(household):
    session, keyboard = household
    words = catalogue("en")
    chip = PAGE + "return page.querySelector('.label-group.rooms .chip-remove');"
    delete = PAGE + "return page.querySelector('button.delete');"
    cases = [
        # (what, the control, the presses, what the file holds then, where the focus goes)
        ("the first of two rooms", chip, 1,
         lambda p: [r["name"] for r in p[0]["rooms"]] == ["Garden"],
         lambda f: f["label"] == "Remove room Garden"),
        ("the last room", chip, 1,
         lambda p: p[0]["rooms"] == [],
         lambda f: f["tag"] == "input" and f["label"] == words["rooms.addLabel"]),
        # Deleting takes two presses; then the field that creates a project has the focus.
        ("the project", delete, 2,
         lambda p: p == [],
         lambda f: "new-project" in f["classes"]),
    ]
    for what, control_script, presses, stored, expected_focus in cases:
        focus_on(session, control_script)
        for _ in range(presses):
            # Presses closer together than a double-click's are taken as one.
            time.sleep(CONFIRM_PAUSE_SECONDS)
            keyboard.press("Return")

        def holds():
            assert stored(project_of(session)), project_of(session)

        eventually(holds, f"the file after removing {what}")
        wait_for_focus(session, expected_focus, f"the focus after removing {what}")


def test_a_choice_made_with_the_keys_takes_effect_when_confirmed_and_the_focus_follows_the_row(
        household):
    session, keyboard = household
    # Coffee machine is in the Kitchen (r1); the room list is: none, Kitchen, Garden.
    cases = [
        # (the key that steps, the key that confirms, the room then, the control that has the
        #  focus then)
        ("Down", "Return", "r2", "room"),
        ("Up", "Tab", "r1", "remove"),
    ]
    for step, confirm, expected, control_class in cases:
        focus_on(session, *in_row("Coffee machine", "select.room"))
        before = project_of(session)[0]["assignments"]["08B61FC22121:0"]["roomId"]
        keyboard.press(step)
        # Stepping through the list applies nothing yet: the row stays in its group with the
        # focus on its select.
        time.sleep(0.5)
        assert project_of(session)[0]["assignments"]["08B61FC22121:0"]["roomId"] == before
        assert "room" in focused(session)["classes"]
        keyboard.press(confirm)

        def moved():
            assert project_of(session)[0]["assignments"]["08B61FC22121:0"]["roomId"] == expected

        eventually(moved, f"the room chosen with {step} and {confirm} in the file")
        wait_until(lambda: [r["room"] for r in rows(session)
                            if r["name"] == "Coffee machine"] == [expected],
                   "the row in its new group")
        wait_for_focus(session, lambda f: control_class in f["classes"] and
                       " 10.77.0.21" in (f["row"] or ""),
                       f"the focus on the moved row's {control_class} after {confirm}")


def test_sign_in_takes_and_gives_back_the_focus_and_says_its_problems_in_the_form(household):
    session, keyboard = household
    words = catalogue("en")
    gen1, gen2 = (f" {d['ip']}" for d in PROTECTED)
    form_part = lambda selector: (ROW_PART + f"return signIn().querySelector({json.dumps(selector)});",)  # noqa: E731
    problem = lambda row: session.browser.execute_script(  # noqa: E731
        ROW_PART + "const p = signIn().querySelector('.problem');"
        "return p ? [p.textContent.trim(), p.id, p.getAttribute('role')] : null;", row)
    password = lambda f: f["name"] == "password"  # noqa: E731

    steps = [
        # (row, what to focus first or None, keys, text to type, the problem shown then or None,
        #  where the focus is then)
        (gen2, form_part("button.offer"), ["Return"], "", None, password),
        # An empty password is refused in the form, beside its field, and announced.
        (gen2, None, ["Return"], "", "signIn.emptyPassword",
         lambda f: password(f) and f["invalid"] == "true" and f["describedBy"] == "sign-in-problem"),
        # A wrong one: the same, and the field is emptied for the next try.
        (gen2, None, [], "not-the-password", None, password),
        (gen2, None, ["Return"], "", "error.wrongPassword",
         lambda f: password(f) and f["invalid"] == "true" and f["value"] == ""),
        # Escape closes the form and gives the focus back to the offer that opened it.
        (gen2, None, ["Escape"], "", None, lambda f: "offer" in f["classes"]),
        (gen2, None, ["Return"], "", None, password),
        (gen2, None, [], "rack-24", None, password),
        # Accepted: "Forget password" takes the focus from the form that is gone.
        (gen2, None, ["Return"], "", None, lambda f: "forget" in f["classes"]),
        # The first generation's form comes with the user name: the password is the first
        # empty field.
        (gen1, form_part("button.offer"), ["Return"], "", None, password),
        # A user name the device cannot take costs only the user name.
        (gen1, None, [], "boiler-16", None, password),
        (gen1, form_part("input[name=user]"), ["ctrl+a"], "ad:min", None, lambda f: f["name"] == "user"),
        (gen1, None, ["Return"], "", "signIn.badUser",
         lambda f: f["name"] == "user" and f["invalid"] == "true"),
    ]
    for row, start_at, keys, typed, problem_key, expected_focus in steps:
        what = f"{row.strip()}: {start_at[0][-40:] if start_at else ''} {keys} {typed!r}"
        if start_at is not None:
            focus_on(session, *start_at, row)
        if keys:
            keyboard.press(*keys)
        if typed:
            keyboard.type(typed)
            wait_for_focus(session, lambda f: f["value"] == typed, f"{what}: typed")
        if problem_key is not None:
            wait_until(lambda: (problem(row) or [None])[0] == words[problem_key],
                       f"{what}: the problem in the form", state=lambda: problem(row))
            assert problem(row)[1:] == ["sign-in-problem", "alert"]
            wait_until(lambda: words[problem_key] in session.browser.execute_script(ANNOUNCED),
                       f"{what}: the problem announced")
        wait_for_focus(session, expected_focus, f"{what}: the focus")

    # The typed password stayed in its field while the user name was at fault.
    assert session.browser.execute_script(
        ROW_PART + "return signIn().querySelector('input[name=password]').value;", gen1) == \
        "boiler-16"
    # Only one device asked for a password to be remembered and no keyring ran: said once.
    wait_until(lambda: row_notices(session) == [words["signIn.notStored"]],
               "the keyring note on one row only", state=lambda: row_notices(session))


def row_notices(session):
    return session.browser.execute_script(
        PAGE + "return Array.from(page.querySelectorAll('app-device-row'), (r) => {"
        "const s = r.shadowRoot.querySelector('app-sign-in');"
        "const n = s && s.shadowRoot.querySelector('.notice');"
        "return n ? n.textContent.trim() : null; }).filter((n) => n !== null);")
