"""Level sliders under real input: keys through XTEST (xdotool) and the pointer on the position
slider of the lab's cover (10.77.0.22, reported at 60 %). Each test waits for the position the
core reads back from the device after the choice, not for what the slider shows meanwhile: the
slider shows the user's level while it is being chosen.
"""

import os
import shutil
import subprocess

import pytest

from conftest import wait_until
from test_discovery import LAB_RANGE, PAGE, range_field, scan, type_range
from test_keyboard import Keyboard, attribute, focus

pytestmark = pytest.mark.skipif(shutil.which("xdotool") is None,
                                reason="needs xdotool (scripts/bootstrap)")

COVER_RANGE = "10.77.0.20/30"  # .21 and .22
COVER_ROW = PAGE + """
const row = Array.from(page.querySelectorAll('app-device-row')).find((r) =>
  r.row && r.row.status.kind === 'cover' &&
  r.shadowRoot.querySelector('.device-meta').textContent.includes(' 10.77.0.22'));"""
SLIDER = COVER_ROW + """
return row.shadowRoot.querySelector('app-level-slider').shadowRoot.querySelector('[role=slider]');"""


def reported_position(session):
    """The position of the cover as the core last read it from the device; None before."""
    return session.browser.execute_script(
        COVER_ROW + "return row && row.row.status.level ? row.row.status.level.value : null;")


def cover_with_its_slider(start):
    session = start()
    wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE, "the preset")
    type_range(session, COVER_RANGE)
    wait_until(lambda: range_field(session).get_attribute("value") == COVER_RANGE, "the range")
    scan(session)
    wait_until(lambda: reported_position(session) == 60 and
               attribute(session, SLIDER, "aria-disabled") is None,
               "the cover's position slider, ready", state=lambda: reported_position(session))
    return session


def test_keys_set_the_cover_position_once_they_rest(start, display):
    session = cover_with_its_slider(start)
    keyboard = Keyboard(display)
    focus(session, SLIDER)
    keyboard.press("Next", "Next", "Up")  # 60 - 10 - 10 + 1
    wait_until(lambda: reported_position(session) == 41, "the device at the chosen position",
               state=lambda: reported_position(session))
    wait_until(lambda: attribute(session, SLIDER, "aria-valuenow") == "41",
               "the slider at the device's position")

    keyboard.press("End")
    wait_until(lambda: reported_position(session) == 100, "End to open the cover fully",
               state=lambda: reported_position(session))


RAIL_BOX = COVER_ROW + """
const slider = row.shadowRoot.querySelector('app-level-slider').shadowRoot
  .querySelector('[role=slider]');
const box = slider.querySelector('.rail').getBoundingClientRect();
return [box.left, box.top, box.width, box.height, window.innerWidth, window.innerHeight];"""


def click_on_rail(session, display, fraction):
    """Clicks through XTEST at `fraction` of the rail's width. The window is the only one on the
    display, so it sits at the origin, and the page fills its bottom right."""
    left, top, width, height, inner_width, inner_height = session.browser.execute_script(RAIL_BOX)
    env = {"DISPLAY": display, "PATH": os.environ.get("PATH", "/usr/bin:/bin")}
    window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Velmora$"],
                            env=env, check=True, capture_output=True, text=True).stdout.split()[0]
    geometry = dict(line.split("=", 1) for line in subprocess.run(
        ["xdotool", "getwindowgeometry", "--shell", window],
        env=env, check=True, capture_output=True, text=True).stdout.split())
    x = int(geometry["X"]) + int(geometry["WIDTH"]) - inner_width + left + width * fraction
    y = int(geometry["Y"]) + int(geometry["HEIGHT"]) - inner_height + top + height / 2
    subprocess.run(["xdotool", "mousemove", "--sync", str(round(x)), str(round(y)), "click", "1"],
                   env=env, check=True, timeout=60)


def test_a_click_on_the_track_sets_the_cover_position(start, display):
    session = cover_with_its_slider(start)
    click_on_rail(session, display, 0.25)
    wait_until(lambda: reported_position(session) in (24, 25, 26),
               "the device at the clicked position", state=lambda: reported_position(session))
