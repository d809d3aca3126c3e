"""Removals with a real pointer: clicks made through XTEST (xdotool) on the program's window under
Xvfb, as fast as a double-click, and the Undo that follows. Every outcome is checked in
projects.json, waited for with a limit.
"""

import os
import shutil
import subprocess
import time

import pytest

from conftest import CONFIRM_PAUSE_SECONDS, catalogue, stored_json, wait_until
from test_project import PAGE, household_project, rows, selected_tab, stored_file, text, texts

pytestmark = pytest.mark.skipif(shutil.which("xdotool") is None,
                                reason="needs xdotool (scripts/bootstrap)")

# A double-click as a hasty hand makes it: two presses 120 ms apart.
DOUBLE_CLICK_GAP_MS = 120
# Where the pointer last was in the page's coordinates, and how many clicks the page has seen.
WATCH_POINTER = """
window.__pointer = null;
window.__clicks = 0;
window.addEventListener('mousemove', (e) => { window.__pointer = [e.clientX, e.clientY]; }, true);
window.addEventListener('click', () => { window.__clicks += 1; }, true);"""
# The centre of an element of the project page, in the page's coordinates.
CENTRE = PAGE + """
const e = (() => { %s })();
if (!e) return null;
const box = e.getBoundingClientRect();
return [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];"""


class Pointer:
    """The X pointer over the program's window, which gets the input focus first: no window
    manager runs under Xvfb to give it."""

    def __init__(self, session, display):
        self.session = session
        self.env = {"DISPLAY": display, "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
        self.window = self._run("search", "--sync", "--onlyvisible", "--name",
                                "^Velmora$").split()[0]
        self._run("windowfocus", "--sync", self.window)
        session.browser.execute_script(WATCH_POINTER)
        # Where the page begins inside the window (below the title bar): found by moving the
        # pointer to a known place in the window and asking the page where it arrived.
        self._run("mousemove", "--window", self.window, "300", "300")
        arrived = wait_until(lambda: session.browser.execute_script("return window.__pointer;"),
                             "the pointer over the page")
        self.offset = (300 - arrived[0], 300 - arrived[1])

    def _run(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, check=True, timeout=60,
                              capture_output=True, text=True).stdout

    def clicks(self):
        return self.session.browser.execute_script("return window.__clicks;")

    def click(self, element_script, times=1):
        """Clicks the element that the script returns, `times` times in a double-click's
        rhythm, and waits for the page to have seen every click."""
        before = self.clicks()
        x, y = wait_until(lambda: self.session.browser.execute_script(CENTRE % element_script),
                          f"the element of {element_script!r}")
        self._run("mousemove", "--window", self.window, str(x + self.offset[0]),
                  str(y + self.offset[1]), "click", "--repeat", str(times), "--delay",
                  str(DOUBLE_CLICK_GAP_MS), "1")
        wait_until(lambda: self.clicks() >= before + times, f"{times} click(s) in the page")


def file_bytes(session):
    path = stored_file(session)
    return path.read_bytes() if path.exists() else b""


def add_marker_category(session):
    """Adds a category through the bridge, after every click made so far: the core takes commands
    in order and saves whole values in order, so the file that holds the marker shows what those
    clicks did, whatever came of them."""
    answer = session.invoke({"command": "project.addCategory",
                             "args": {"value": "Marker", "seq": 1_000_000}})
    assert answer == ["ok", None], answer

    def with_marker():
        projects = stored_json(stored_file(session))["projects"]["projects"]
        return projects and any(c["name"] == "Marker" for c in projects[0]["categories"])

    wait_until(with_marker, "the file with the marker category")
    return file_bytes(session)


DELETE_BUTTON = "return page.querySelector('button.delete');"
COFFEE_REMOVE = """return Array.from(page.querySelectorAll('app-device-row')).find((r) =>
  r.shadowRoot.querySelector('.device-name').textContent.trim() === 'Coffee machine')
  .querySelector('button.remove');"""
FIRST_ROOM_CHIP = "return page.querySelector('.label-group.rooms .chip-remove');"
UNDO_BUTTON = "return page.querySelector('.undo-notice button.undo');"


def project_of(data):
    projects = data["projects"]["projects"]
    return projects[0] if projects else None


def device_macs(data):
    project = project_of(data)
    return [d["mac"] for d in project["devices"]] if project else []


def room_names(data):
    project = project_of(data)
    return [r["name"] for r in project["rooms"]] if project else []


# Each removal: the button under the pointer; whether its first click only arms it; what the
# file holds after the double-click and after the removal; the notice that Undo sits in.
CASES = [
    pytest.param(DELETE_BUTTON, True,
                 lambda data: project_of(data) is not None and
                 data["projects"]["activeProjectId"] == "p1",
                 lambda data: project_of(data) is None and
                 data["projects"]["activeProjectId"] is None,
                 "Project “Home” deleted.", id="delete project"),
    pytest.param(COFFEE_REMOVE, True,
                 lambda data: "08B61FC22121" in device_macs(data),
                 lambda data: "08B61FC22121" not in device_macs(data) and
                 "08B61FC22121:0" not in project_of(data)["assignments"],
                 "Coffee machine removed from the project.", id="remove device"),
    # The chip goes at the first click; the second lands on the chip that moved under the
    # pointer and removes nothing.
    pytest.param(FIRST_ROOM_CHIP, False,
                 lambda data: room_names(data) == ["Garden"],
                 lambda data: room_names(data) == ["Garden"] and
                 all(a.get("roomId") != "r1" for a in project_of(data)["assignments"].values()),
                 "Room “Kitchen” removed.", id="remove room chip"),
]


@pytest.mark.parametrize("button,arms_first,after_double_click,removed,notice", CASES)
def test_a_double_click_never_removes_and_undo_restores_the_file_exactly(
        start, display, button, arms_first, after_double_click, removed, notice):
    session = start(prepare=household_project)
    wait_until(lambda: selected_tab(session) == 1, "the project tab at start")
    wait_until(lambda: len(rows(session)) == 6, "the household's rows")
    words = catalogue("en")
    pointer = Pointer(session, display)
    # The file as the program writes it before anything is removed (choosing the active project
    # again saves the data unchanged, in the program's own form).
    assert session.invoke({"command": "project.select", "args": {"id": "p1"}}) == ["ok", None]
    wait_until(lambda: file_bytes(session).startswith(b'{\n  "projects"'),
               "the file in the program's form")
    before = stored_json(stored_file(session))

    pointer.click(button, times=2)
    after_clicks = add_marker_category(session)
    data = stored_json(stored_file(session))
    assert after_double_click(data), data["projects"]

    if arms_first:
        assert words["project.deleteConfirm"] in texts(session, "button.danger")
        time.sleep(CONFIRM_PAUSE_SECONDS)
        pointer.click(button)
        wait_until(lambda: removed(stored_json(stored_file(session))), "the removal in the file")

    wait_until(lambda: text(session, ".undo-notice span") == notice, "the undo notice")
    wait_until(lambda: session.browser.execute_script(
        "return document.querySelector('app-root').shadowRoot"
        ".querySelector('.announcer').textContent.trim();") == notice,
        "the notice said by the live region")
    pointer.click(UNDO_BUTTON)

    if arms_first:
        # Everything as it was, the marker included: the same bytes.
        wait_until(lambda: file_bytes(session) == after_clicks, "the file as before the removal",
                   state=lambda: file_bytes(session).decode())
    else:
        # The chip and the references to it as they were, the marker kept.
        def restored():
            data = stored_json(stored_file(session))
            project, earlier = project_of(data), project_of(before)
            return (project["rooms"] == earlier["rooms"] and
                    project["assignments"] == earlier["assignments"] and
                    [c["name"] for c in project["categories"]] ==
                    [c["name"] for c in earlier["categories"]] + ["Marker"])

        wait_until(restored, "the room and its references back in the file",
                   state=lambda: stored_json(stored_file(session)))
    wait_until(lambda: text(session, ".undo-notice") is None, "the notice gone")
