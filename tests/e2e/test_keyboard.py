"""Real keyboard input: keys pressed through XTEST (xdotool) on the program's window under Xvfb,
for what the page's own events cannot prove: that the browser engine turns the keys into the
actions a keyboard user expects. Each test waits for an outcome outside the screen: a device of
the lab switched, a file written.
"""

import os
import shutil
import subprocess
import time

import pytest

from conftest import CONFIRM_PAUSE_SECONDS, catalogue, eventually, stored_json, wait_until
from test_discovery import LAB_RANGE, control, range_field, row_of, scan, type_range
from test_discovery import PAGE as DISCOVERY_PAGE
from test_discovery import rows as discovery_rows
from test_project import PAGE as PROJECT_PAGE
from test_project import household_project, rows, selected_tab, stored_file, text

pytestmark = pytest.mark.skipif(shutil.which("xdotool") is None,
                                reason="needs xdotool (scripts/bootstrap)")

ROOT_ELEMENT = "document.querySelector('app-root').shadowRoot"
# The element that has the keyboard focus, looked up through the open shadow roots.
DEEP_FOCUS = """
const deepFocus = () => {
  let e = document.activeElement;
  while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement;
  return e;
};"""
# Every control that Tab should reach, in the order of the composed tree (slots replaced by
# what they hold); kept in the page with a log of where each focus change lands. A focus change
# inside one shadow tree is not seen outside it, so every shadow root is listened to.
RECORD_TAB_ORDER = DEEP_FOCUS + """
const controls = [];
const landed = [];
const record = () => {
  const index = controls.indexOf(deepFocus());
  if (landed[landed.length - 1] !== index) landed.push(index);
};
const visit = (element) => {
  if (element.matches('button, input, select, textarea, a[href], [tabindex]') &&
      !element.disabled && element.tabIndex >= 0 && element.getClientRects().length > 0) {
    controls.push(element);
  }
  if (element.shadowRoot) element.shadowRoot.addEventListener('focusin', record);
  const children = element.shadowRoot ? element.shadowRoot.children : element.children;
  for (const child of children) {
    if (child.localName === 'slot') child.assignedElements({ flatten: true }).forEach(visit);
    else visit(child);
  }
};
visit(document.querySelector('app-root'));
controls[0].focus();
landed.length = 0;
window.__landed = landed;
return controls.map((c) => c.localName + (c.className ? '.' + c.className.split(' ').join('.') : '') +
  ' ' + (c.getAttribute('aria-label') || c.textContent.trim()).slice(0, 40));"""


class Keyboard:
    """Keys for the program's window, which gets the X input focus first: no window manager runs
    under Xvfb to give it."""

    def __init__(self, display):
        self.env = {"DISPLAY": display, "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        found = self._run("search", "--sync", "--onlyvisible", "--name", "^Velmora$")
        self.window = found.split()[0]
        self._run("windowfocus", "--sync", self.window)

    def _run(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, check=True, timeout=60,
                              capture_output=True, text=True).stdout

    def press(self, *keys):
        self._run("key", "--clearmodifiers", "--delay", "60", *keys)

    def type(self, text):
        self._run("type", "--delay", "60", text)


def focus(session, script):
    """Puts the focus on the element that script returns (the starting point of the keys)."""
    session.browser.execute_script(f"const e = (() => {{ {script} }})(); e.focus();")


def attribute(session, script, name):
    return session.browser.execute_script(
        f"const e = (() => {{ {script} }})(); return e.getAttribute(arguments[0]);", name)


def focused_text(session):
    return session.browser.execute_script(DEEP_FOCUS + "const e = deepFocus();"
                                          "return e ? e.textContent.trim() : null;")


def tab_through(session, keyboard):
    """Presses Tab from the first control to the last; returns the controls and where each Tab
    landed, as indexes into them."""
    controls = session.browser.execute_script(RECORD_TAB_ORDER)
    keyboard.press(*["Tab"] * (len(controls) - 1))
    wait_until(lambda: session.browser.execute_script("return window.__landed.length;") >=
               len(controls) - 1, "every Tab to land",
               state=lambda: list(zip(controls[1:], session.browser.execute_script(
                   "return window.__landed;"))))
    return controls, session.browser.execute_script("return window.__landed;")


@pytest.fixture(autouse=True)
def fresh_devices():
    control("POST", "/reset")
    yield


def switch_button(action, index=0):
    return (DISCOVERY_PAGE + "return Array.from(page.querySelectorAll('app-device-row')).filter("
            "(r) => r.shadowRoot.querySelector('.device-meta').textContent.includes(' 10.77.0.26'))"
            f"[{index}].shadowRoot.querySelector('button[data-action={action}]');")


def test_a_typed_range_is_scanned_and_space_and_enter_switch_a_channel(start, display):
    session = start()
    wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE, "the preset")
    keyboard = Keyboard(display)
    focus(session, DISCOVERY_PAGE + "return page.querySelector('.range-input');")
    keyboard.press("ctrl+a")
    keyboard.type("10.77.0.24/30")
    # The core has the whole range once it enables the scan button again; before, Tab would
    # pass the disabled button by.
    wait_until(lambda: session.browser.execute_script(
        DISCOVERY_PAGE + "return !page.querySelector('button.primary').disabled;") and
        range_field(session).get_attribute("value") == "10.77.0.24/30", "the typed range")
    keyboard.press("Tab", "Return")  # to the scan button, and press it
    wait_until(lambda: row_of(session, "10.77.0.26", 1) and
               not any(row_of(session, "10.77.0.26")["buttons"]), "the switchable rows of .26",
               state=lambda: (focused_text(session), discovery_rows(session)))
    metas = session.browser.execute_script(
        DISCOVERY_PAGE + "return Array.from(page.querySelectorAll('app-device-row'),"
        "(r) => r.shadowRoot.querySelector('.device-meta').textContent);")
    assert all(" 10.77.0.25" in m or " 10.77.0.26" in m for m in metas), metas
    # What the live region said last: the end of the scan with the number found.
    wait_until(lambda: session.browser.execute_script(
        "return " + ROOT_ELEMENT + ".querySelector('[role=status].announcer').textContent.trim();")
        == "Scan finished. Devices found: 2.", "the scan's end in the live region")

    focus(session, switch_button("on"))
    keyboard.press("space")
    wait_until(lambda: control("GET", "/devices/34CDB07D2626")["switches"][0] is True,
               "Space to switch the first channel on")
    wait_until(lambda: attribute(session, switch_button("on"), "aria-pressed") == "true",
               "the On button to show as pressed")
    focus(session, switch_button("off"))
    keyboard.press("Return")
    wait_until(lambda: control("GET", "/devices/34CDB07D2626")["switches"][0] is False,
               "Enter to switch the first channel off")


RANGE_HINT = DISCOVERY_PAGE + "return page.querySelector('#range-hint');"


def test_enter_in_the_range_field_asks_for_a_scan(start, display):
    session = start()
    wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE, "the preset")
    keyboard = Keyboard(display)
    focus(session, DISCOVERY_PAGE + "return page.querySelector('.range-input');")
    # An empty field is no error until a scan is asked for; Enter asks, and the field is marked
    # with an error that is announced.
    keyboard.press("ctrl+a", "BackSpace")
    wait_until(lambda: range_field(session).get_attribute("value") == "", "the emptied field")
    assert range_field(session).get_attribute("aria-invalid") is None
    keyboard.press("Return")
    wait_until(lambda: range_field(session).get_attribute("aria-invalid") == "true",
               "the empty range marked after Enter")
    assert attribute(session, RANGE_HINT, "role") == "alert"
    assert "error" in attribute(session, RANGE_HINT, "class").split()
    assert range_field(session).get_attribute("aria-describedby") == "range-hint"

    # A range that may be scanned is scanned.
    keyboard.type("10.77.0.24/30")
    wait_until(lambda: range_field(session).get_attribute("aria-invalid") is None,
               "the typed range taken")
    keyboard.press("Return")
    wait_until(lambda: row_of(session, "10.77.0.26", 1) and row_of(session, "10.77.0.25"),
               "the rows of the typed range", state=lambda: discovery_rows(session))


def test_tab_reaches_every_control_of_both_pages_in_order(start, display):
    session = start(prepare=household_project)
    wait_until(lambda: selected_tab(session) == 1, "the project tab at start")
    wait_until(lambda: len(rows(session)) == 6 and
               all(r["switchable"] for r in rows(session)), "the rows' switch buttons")
    keyboard = Keyboard(display)
    controls, landed = tab_through(session, keyboard)
    assert landed == list(range(1, len(controls))), list(zip(controls[1:], landed))
    # From the header to the footer, through the labels and every row's switch and editor.
    assert controls[0].startswith("select") and controls[-1].startswith("a "), controls
    for name in ("Remove room Kitchen", "On — Ceiling", "Delete project"):
        assert any(name in c for c in controls), (name, controls)

    focus(session, "return " + ROOT_ELEMENT + ".querySelector('#tab-discovery');")
    keyboard.press("Return")
    wait_until(lambda: selected_tab(session) == 0, "the discovery tab")
    type_range(session, "10.77.0.24/30")
    scan(session)
    wait_until(lambda: row_of(session, "10.77.0.26", 1) and
               not any(row_of(session, "10.77.0.26")["buttons"]), "the switchable rows of .26")
    controls, landed = tab_through(session, keyboard)
    assert landed == list(range(1, len(controls))), list(zip(controls[1:], landed))
    for name in ("input.range-input", "button.primary", "button.ghost Add to project"):
        assert any(c.startswith(name) for c in controls), (name, controls)


def test_enter_in_the_new_project_and_room_fields_creates_them(start, display):
    session = start()
    keyboard = Keyboard(display)
    focus(session, "return " + ROOT_ELEMENT + ".querySelector('#tab-project');")
    keyboard.press("Return")
    wait_until(lambda: selected_tab(session) == 1, "the project tab")
    focus(session, PROJECT_PAGE + "return page.querySelector('.new-project');")
    keyboard.type("Garden shed")
    keyboard.press("Return")

    def has(what):
        def check():
            projects = stored_json(stored_file(session))["projects"]["projects"]
            assert [p["name"] for p in projects] == ["Garden shed"]
            assert [r["name"] for r in projects[0]["rooms"]] == what
        return check

    eventually(has([]), "the file to hold the new project")
    focus(session, PROJECT_PAGE + "return page.querySelector('.label-group.rooms input');")
    keyboard.type("Loft")
    keyboard.press("Return")
    eventually(has(["Loft"]), "the file to hold the new room")


def test_arrow_keys_move_across_the_tabs_and_escape_or_leaving_disarms_a_confirmation(
        start, display):
    session = start(prepare=household_project)
    wait_until(lambda: selected_tab(session) == 1, "the project tab at start")
    words = catalogue("en")
    keyboard = Keyboard(display)
    delete = PROJECT_PAGE + "return page.querySelector('button.delete');"

    def delete_text(expected):
        wait_until(lambda: text(session, "button.delete") == words[expected],
                   f"the delete button to read {words[expected]!r}")

    focus(session, delete)
    keyboard.press("Return")
    delete_text("project.deleteConfirm")
    keyboard.press("Escape")
    delete_text("project.delete")
    keyboard.press("Return")
    delete_text("project.deleteConfirm")

    focus(session, "return " + ROOT_ELEMENT + ".querySelector('#tab-project');")
    for key, tab in (("Left", 0), ("End", 1), ("Home", 0), ("Right", 1)):
        keyboard.press(key)
        wait_until(lambda: selected_tab(session) == tab, f"{key} to select tab {tab}")
        assert focused_text(session) == words["tab.discovery" if tab == 0 else "tab.project"]

    # Leaving the page forgot the first press: it takes two more to delete the project.
    focus(session, delete)
    keyboard.press("Return")
    delete_text("project.deleteConfirm")
    time.sleep(CONFIRM_PAUSE_SECONDS)
    keyboard.press("Return")

    def deleted():
        assert stored_json(stored_file(session))["projects"]["projects"] == []

    eventually(deleted, "the file without the project")
