"""A project too long to render whole: the page renders the rows near view only, tells a screen
reader each row's place in the list, keeps the focused row when it scrolls out of view, and Tab
still walks from row to row. Keys are pressed through XTEST (xdotool)."""

import json
import shutil
import time

import pytest

from conftest import eventually, stored_json, wait_until
from test_keyboard import DEEP_FOCUS, Keyboard
from test_accessibility import summary, violations
from test_project import APP_FOLDER, PAGE, stored_file

pytestmark = pytest.mark.skipif(shutil.which("xdotool") is None,
                                reason="needs xdotool (scripts/bootstrap)")

DEVICES = 400

# The rendered rows: their places and the size of the list they announce.
RENDERED = PAGE + """
return Array.from(page.querySelectorAll('app-device-row')).map(
  (r) => [Number(r.getAttribute('aria-posinset')), Number(r.getAttribute('aria-setsize'))]);"""
# The row that holds the focus, by its place in the list, and what in it has the focus.
FOCUSED_ROW = DEEP_FOCUS + """
let e = deepFocus();
const control = e ? e.className : null;
while (e && e.localName !== 'app-device-row') e = e.parentElement || e.getRootNode().host;
return e && e.isConnected ? [Number(e.getAttribute('aria-posinset')), control] : null;"""


def row_control(place, selector):
    return (PAGE + "return Array.from(page.querySelectorAll('app-device-row')).find("
            f"(r) => r.getAttribute('aria-posinset') === '{place}').querySelector('{selector}');")


def settled_scroll(session):
    """True once the view has stopped moving: two readings a frame's time apart agree."""
    before = session.browser.execute_script(
        "return document.documentElement.getBoundingClientRect().top;")
    time.sleep(0.1)
    return before == session.browser.execute_script(
        "return document.documentElement.getBoundingClientRect().top;")


def in_view(session, script):
    return session.browser.execute_script(
        "const e = (() => { " + script + " })(); const r = e.getBoundingClientRect();"
        "return r.top >= 0 && r.bottom <= window.innerHeight;")


def long_project(session):
    """One project of DEVICES devices without rooms; none has a route in the lab, so each is
    read at once as not reachable."""
    def device(number):
        return {"mac": f"A80{number:09X}", "ip": f"10.80.{number // 250}.{number % 250 + 1}",
                "generation": 1, "model": "SHSW-1", "name": f"Lamp {number}", "channelIds": [0]}
    folder = session.data_home / APP_FOLDER
    folder.mkdir(parents=True)
    project = {"id": "p1", "name": "Street", "rooms": [], "categories": [],
               "devices": [device(n) for n in range(DEVICES)], "assignments": {}}
    (folder / "projects.json").write_text(json.dumps(
        {"projects": {"version": 1, "projects": [project], "activeProjectId": "p1"}}))


def test_a_long_list_renders_rows_near_view_keeps_the_focus_and_tab_order(start, display):
    session = start(prepare=long_project)
    wait_until(lambda: len(session.browser.execute_script(RENDERED)) > 1, "the first rows")
    rendered = session.browser.execute_script(RENDERED)
    assert len(rendered) < DEVICES / 4
    assert [size for _, size in rendered] == [DEVICES] * len(rendered)
    places = [place for place, _ in rendered]
    assert places == list(range(1, len(places) + 1))
    # Spacers and rows on their way say nothing wrong to a screen reader.
    found = violations(session)
    assert not found, summary(found)

    keyboard = Keyboard(display)
    # Tab from the last control of the last row rendered goes on to the next row, which is
    # rendered by then.
    last = places[-1]
    session.browser.execute_script(
        "const e = (() => { " + row_control(last, "button.remove") + " })(); e.focus();")
    keyboard.press("Tab")
    wait_until(lambda: (session.browser.execute_script(FOCUSED_ROW) or [0])[0] == last + 1,
               "the focus on the next row",
               state=lambda: session.browser.execute_script(FOCUSED_ROW))

    # A focused name field scrolled far out of view keeps the focus and what is typed in it.
    session.browser.execute_script(
        "const e = (() => { " + row_control(3, "input.assignment-name") + " })(); e.focus();")
    # The engine brings a field it focuses into view after its next layout: the scroll below
    # must come after that, as a person's would.
    wait_until(lambda: in_view(session, row_control(3, "input.assignment-name")) and
               settled_scroll(session), "the focused field brought into view")
    session.browser.execute_script("window.scrollTo(0, document.documentElement.scrollHeight);")
    wait_until(lambda: DEVICES in [p for p, _ in session.browser.execute_script(RENDERED)],
               "the last rows rendered", state=lambda: session.browser.execute_script(
                   PAGE + "return [window.scrollY, document.documentElement.scrollHeight, "
                   "Array.from(page.querySelectorAll('[role=listitem]')).map(e => "
                   "e.localName[0] + e.getAttribute('aria-posinset'))]"))
    assert session.browser.execute_script(FOCUSED_ROW) == [3, "field assignment-name"]
    keyboard.type("Far")
    keyboard.press("Tab")

    def named():
        assignments = stored_json(stored_file(session))["projects"]["projects"][0]["assignments"]
        assert assignments.get("A80000000002:0", {}).get("name") == "Far"
    eventually(named, "the name typed out of view to be saved")
