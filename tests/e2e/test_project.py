"""The project page against the simulated household of the lab (scripts/lab, mixed.json).

Devices reach a project the way a user adds them: scanned and added on the discovery page. The
stored file is compared byte for byte with the form the program writes (keys sorted, two spaces
of indentation, no trailing line break), built from what the test did.
"""

import json
import os
import re
import shutil
import time

import pytest

from conftest import CONFIRM_PAUSE_SECONDS, ROOT, catalogue, eventually, stored_json, wait_until
from test_discovery import CLICK_IN_ROW, LAB_RANGE, control, range_field, row_of, scan, shoot
from test_discovery import rows as discovery_rows

CONTROL = os.environ.get("VELMORA_DEVSIM_CONTROL")
APP_FOLDER = "com.orbanet.velmora"

pytestmark = pytest.mark.skipif(CONTROL is None, reason="needs the network lab (scripts/lab)")

PAGE = ("const page = document.querySelector('app-root').shadowRoot"
        ".querySelector('app-project-page').shadowRoot;")
# Every row of the project page with its group title, facts and editor.
ROWS = PAGE + """
const rows = [];
let title = '';
for (const node of page.querySelectorAll('h3.group-title, app-device-row')) {
  if (node.matches('h3')) { title = node.textContent.trim(); continue; }
  const r = node.shadowRoot;
  const text = (s) => { const e = r.querySelector(s); return e ? e.textContent.trim() : null; };
  const group = node.closest('.device-list').previousElementSibling;
  rows.push({
    group: group && group.matches('h3.group-title') ? group.textContent.trim() : '',
    name: text('.device-name'), meta: text('.device-meta'), state: text('.channel-state'),
    tags: Array.from(r.querySelectorAll('.tag'), (t) => t.textContent.trim()),
    field: node.querySelector('.assignment-name').value,
    category: node.querySelector('select.category').value,
    room: node.querySelector('select.room').value,
    remove: node.querySelector('button.remove').textContent.trim(),
    switchable: Array.from(r.querySelectorAll('.status button.switch')).some((b) => !b.disabled && b.getAttribute('aria-disabled') !== 'true'),
  });
}
return rows;"""
# The element of a row's editor (arguments: " <address>" or the row's name, selector, which
# of the matching rows).
ROW_CONTROL = PAGE + """
return Array.from(page.querySelectorAll('app-device-row'))
  .filter((r) => r.shadowRoot.querySelector('.device-meta').textContent.includes(arguments[0]) ||
    r.shadowRoot.querySelector('.device-name').textContent.trim() === arguments[0])
  [arguments[2] || 0].querySelector(arguments[1]);"""
CHOOSE = """
const select = arguments[0];
select.value = Array.from(select.options).find((o) => o.textContent.trim() === arguments[1]).value;
select.dispatchEvent(new Event('change', { bubbles: true }));"""


def message(language, key):
    """One catalogue text, also one written as several adjacent string literals."""
    source = (ROOT / f"src/core/i18n/messages_{language}.cpp").read_text(encoding="utf-8")
    literals = re.search(r'\{"' + re.escape(key) + r'",\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}',
                         source).group(1)
    return "".join(json.loads(f'"{part}"')
                   for part in re.findall(r'"((?:[^"\\]|\\.)*)"', literals))


def find(session, selector):
    return session.browser.execute_script(PAGE + "return page.querySelector(arguments[0]);",
                                          selector)


def text(session, selector):
    return session.browser.execute_script(
        PAGE + "const e = page.querySelector(arguments[0]); return e ? e.textContent.trim() : null;",
        selector)


def texts(session, selector):
    return session.browser.execute_script(
        PAGE + "return Array.from(page.querySelectorAll(arguments[0]), e => e.textContent.trim());",
        selector)


def rows(session):
    return session.browser.execute_script(ROWS)


def needle(ip_or_name):
    return f" {ip_or_name}" if ip_or_name[0].isdigit() else ip_or_name


def chips(session):
    return [t.replace("×", "").strip() for t in texts(session, ".chip")]


def row_control(session, ip, selector, index=0):
    return session.browser.execute_script(ROW_CONTROL, needle(ip), selector, index)


def choose(session, select, label):
    session.browser.execute_script(CHOOSE, select, label)


def choose_in_row(session, ip, selector, label, index=0):
    """Chooses in a row's select, found and used in one step: a row moves between groups."""
    session.browser.execute_script(
        ROW_CONTROL.replace("return ", "const select = ", 1) +
        CHOOSE.replace("const select = arguments[0];", "").replace("arguments[1]", "arguments[3]"),
        needle(ip), selector, index, label)


def open_tab(session, tab):
    session.browser.execute_script(
        "document.querySelector('app-root').shadowRoot"
        ".querySelectorAll('nav .tab')[arguments[0]].click();", 0 if tab == "discovery" else 1)


def selected_tab(session):
    return session.browser.execute_script(
        "return Array.from(document.querySelector('app-root').shadowRoot"
        ".querySelectorAll('nav .tab')).findIndex(t => t.classList.contains('active'));")


# The driver's pointer and key input is not available for this program's views, so the tests
# type and click through the page's own elements: the same handlers run and the same commands
# go to the core as with a user's input.
TYPE = """
const [field, text, enter, leave] = arguments;
field.value = text;
field.dispatchEvent(new Event('input', { bubbles: true, composed: true }));
if (enter) field.dispatchEvent(new KeyboardEvent('keyup', { key: 'Enter', bubbles: true, composed: true }));
if (leave) field.dispatchEvent(new Event('change', { bubbles: true }));"""


def type_into(session, element, text, enter=False, leave=False):
    """Puts text into a field as typing does; then Enter is released or the field is left."""
    session.browser.execute_script(TYPE, element, text, enter, leave)


def click(session, element):
    session.browser.execute_script("arguments[0].click();", element)


def stored_file(session):
    return session.data_home / APP_FOLDER / "projects.json"


def stored(session):
    return stored_json(stored_file(session))["projects"]


def file_form(value):
    """The bytes the program writes for a value: sorted keys, two spaces, raw UTF-8."""
    return json.dumps(value, indent=2, sort_keys=True, ensure_ascii=False).encode()


def add_from_discovery(session, addresses):
    open_tab(session, "discovery")
    wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE, "the preset")
    scan(session)
    words = catalogue("en")
    for ip in addresses:
        wait_until(lambda: (row_of(session, ip) or {}).get("slot") == words["device.add"],
                   f"the add button of {ip}",
                   state=lambda: [row["meta"] for row in discovery_rows(session)])
        session.browser.execute_script(CLICK_IN_ROW, ip, "slot:button.ghost")
        wait_until(lambda: row_of(session, ip)["slot"] == "✓ " + words["device.added"],
                   f"{ip} added")
    open_tab(session, "project")


def keep_data_of(previous):
    """Starts the next run on a copy of an earlier run's data folder."""
    def prepare(session):
        shutil.copytree(previous.data_home / APP_FOLDER, session.data_home / APP_FOLDER)
    return prepare


@pytest.fixture(autouse=True)
def fresh_devices():
    control("POST", "/reset")
    yield


def test_a_project_built_by_hand_is_stored_exactly_and_found_again_after_a_restart(start):
    session = start()
    words = catalogue("en")
    open_tab(session, "project")
    wait_until(lambda: text(session, "p.hint") == message("en", "project.noProject"),
               "the no-project hint")
    assert find(session, "button.create").get_attribute("disabled") is not None

    # A project made by typing and Enter.
    type_into(session, find(session, "input.new-project"), "Home", enter=True)
    wait_until(lambda: text(session, ".device-header h2") == "Devices (0)", "the new project")
    assert find(session, "input.new-project").get_attribute("value") == ""
    assert text(session, "p.hint") == message("en", "project.noDevices")
    assert texts(session, "button.preset") == [], "no group buttons without rows"

    add_from_discovery(session, ["10.77.0.12", "10.77.0.20", "10.77.0.21"])
    wait_until(lambda: len(rows(session)) == 4, "the rows of the added devices")
    assert text(session, ".device-header h2") == "Devices (3)"

    # Rooms and categories, each added by Enter.
    for selector, name in ((".rooms input", "Kitchen"), (".rooms input", "Hall"),
                           (".categories input", "Light")):
        type_into(session, find(session, selector), name, enter=True)
        wait_until(lambda: name in chips(session), f"the chip {name}")
        assert find(session, selector).get_attribute("value") == ""

    # A channel gets a name (applied when the field is left), a room and a category.
    type_into(session, row_control(session, "10.77.0.12", ".assignment-name", 1), "Ceiling  ",
              leave=True)
    wait_until(lambda: any(r["name"] == "Ceiling" for r in rows(session)), "the channel's name")
    choose_in_row(session, "Ceiling", "select.room", "Kitchen")
    wait_until(lambda: any(r["tags"] == ["Kitchen"] for r in rows(session)), "the room")
    choose_in_row(session, "Ceiling", "select.category", "Light")
    wait_until(lambda: any(r["tags"] == ["Kitchen", "Light"] for r in rows(session)),
               "the category")
    choose_in_row(session, "10.77.0.20", "select.room", "Hall")
    wait_until(lambda: any(r["tags"] == ["Hall"] for r in rows(session)), "the second room")

    wait_until(lambda: texts(session, "h3.group-title") == ["Kitchen", "Hall", "No room"],
               "grouping by room")
    session.browser.execute_script(PAGE + "page.querySelector('[data-mode=category]').click();")
    wait_until(lambda: texts(session, "h3.group-title") == ["Light", "No category"],
               "grouping by category")
    session.browser.execute_script(PAGE + "page.querySelector('[data-mode=none]').click();")
    wait_until(lambda: texts(session, "h3.group-title") == [], "no grouping")
    session.browser.execute_script(PAGE + "page.querySelector('[data-mode=room]').click();")

    # The project is renamed; the field keeps every typed character.
    type_into(session, find(session, "input.rename"), "Holiday house", leave=True)
    wait_until(lambda: [o.strip() for o in texts(session, ".project-select option")][1:] ==
               ["Holiday house"], "the new name in the select")

    # A device goes with two clicks.
    click(session, row_control(session, "10.77.0.21", "button.remove"))
    wait_until(lambda: any(r["remove"] == words["project.deleteConfirm"] for r in rows(session)),
               "the confirmation")
    time.sleep(CONFIRM_PAUSE_SECONDS)
    click(session, row_control(session, "10.77.0.21", "button.remove"))
    wait_until(lambda: len(rows(session)) == 3, "the device removed")

    # A switch here reaches the device, and the discovery page shows the same state.
    channel = "10.77.0.12 · Channel 1"
    wait_until(lambda: any(r["switchable"] and channel in r["meta"] for r in rows(session)),
               "the first channel to be switchable")
    session.browser.execute_script(
        PAGE + "Array.from(page.querySelectorAll('app-device-row')).find(r => r.shadowRoot"
        ".querySelector('.device-meta').textContent.includes(arguments[0]))"
        ".shadowRoot.querySelector('button[data-action=on]').click();", channel)
    wait_until(lambda: control("GET", "/devices/E8DB84D43312")["switches"][0] is True,
               "the device switched on")
    open_tab(session, "discovery")
    wait_until(lambda: row_of(session, "10.77.0.12")["state"] == words["device.on"],
               "the discovery page's row")
    open_tab(session, "project")

    # The file is written in the background after each change; it must come to hold exactly
    # what was done. Ids and firmware are the program's own, so they are taken from the file.
    def stored_exactly():
        project = stored(session)["projects"][0]
        rooms = {label["name"]: label["id"] for label in project["rooms"]}
        assert list(rooms) == ["Kitchen", "Hall"]
        assert len(project["categories"]) == 1 and len(project["devices"]) == 2
        light = project["categories"][0]["id"]
        assert stored_file(session).read_bytes() == file_form(
            expected_file(project, rooms, light))

    eventually(stored_exactly, "the file to hold the project as built")

    # After a restart the program opens on the project tab with everything as it was.
    before = rows(session)
    session.close()
    session.browser = None  # closed here; the fixture's own close then only checks the end
    again = start(prepare=keep_data_of(session))
    wait_until(lambda: selected_tab(again) == 1, "the project tab at start")
    wait_until(lambda: rows(again) == before, "the same rows after the restart")
    assert find(again, "input.rename").get_attribute("value") == "Holiday house"
    assert chips(again) == ["Kitchen", "Hall", "Light"]


def expected_file(project, rooms, light):
    """The whole file after the steps of the test above."""
    return {"projects": {
        "version": 1, "activeProjectId": project["id"],
        "projects": [{
            "id": project["id"], "name": "Holiday house",
            "categories": [{"id": light, "name": "Light"}],
            "rooms": [{"id": rooms["Kitchen"], "name": "Kitchen"},
                      {"id": rooms["Hall"], "name": "Hall"}],
            "devices": [
                {"mac": "E8DB84D43312", "ip": "10.77.0.12", "generation": 1, "model": "SHSW-25",
                 "vendorId": "shelly", "name": None, "authEnabled": False,
                 "firmware": project["devices"][0]["firmware"],
                 "channelIds": [0, 1]},
                {"mac": "A8032AB12020", "ip": "10.77.0.20", "generation": 2,
                 "model": "SNSW-001X16EU", "vendorId": "shelly", "name": "Garage light",
                 "authEnabled": False, "firmware": project["devices"][1]["firmware"],
                 "channelIds": [0]}],
            "assignments": {
                "E8DB84D43312:1": {"name": "Ceiling  ", "categoryId": light,
                                   "roomId": rooms["Kitchen"]},
                "A8032AB12020:0": {"name": "", "categoryId": None, "roomId": rooms["Hall"]}},
        }]}}


def test_deleting_a_project_asks_first_in_german(start):
    session = start(language="de")
    words = catalogue("de")
    open_tab(session, "project")
    for name in ("Erstes", "Zweites"):
        type_into(session, find(session, "input.new-project"), name, enter=True)
        wait_until(lambda: find(session, "input.rename") is not None and
                   find(session, "input.rename").get_attribute("value") == name, name)

    click(session, find(session, "button.delete"))
    wait_until(lambda: text(session, "button.delete") == "Wirklich löschen?", "the question")
    # Choosing a project in between cancels.
    choose(session, find(session, ".project-select select"), "Zweites")
    wait_until(lambda: text(session, "button.delete") == words["project.delete"], "cancelled")

    click(session, find(session, "button.delete"))
    wait_until(lambda: text(session, "button.delete") == "Wirklich löschen?", "the question")
    time.sleep(CONFIRM_PAUSE_SECONDS)
    click(session, find(session, "button.delete"))
    wait_until(lambda: text(session, "p.hint") == message("de", "project.noProject"), "no project")
    assert find(session, ".project-select select").get_attribute("value") == ""

    def deleted():
        data = stored(session)
        assert [p["name"] for p in data["projects"]] == ["Erstes"]
        assert data["activeProjectId"] is None

    eventually(deleted, "the file without the deleted project")


def household_project(session):
    """A project of four lab devices in two rooms, one channel named, one in no room."""
    folder = session.data_home / APP_FOLDER
    folder.mkdir(parents=True)

    def device(mac, ip, generation, model, name, channels):
        return {"mac": mac, "ip": ip, "generation": generation, "model": model,
                "vendorId": "shelly", "name": name, "authEnabled": False, "firmware": None,
                "channelIds": channels}

    project = {
        "id": "p1", "name": "Home",
        "rooms": [{"id": "r1", "name": "Kitchen"}, {"id": "r2", "name": "Garden"}],
        "categories": [{"id": "c1", "name": "Light"}, {"id": "c2", "name": "Pumps"}],
        "devices": [device("E8DB84D43312", "10.77.0.12", 1, "SHSW-25", None, [0, 1]),
                    device("08B61FC22121", "10.77.0.21", 2, "SNPL-00112EU", "Coffee machine", [0]),
                    device("34CDB07D2626", "10.77.0.26", 3, "S3SW-002P16EU",
                           "Pool pump and filter", [0, 1]),
                    device("E8DB84A10211", "10.77.0.11", 1, "SHPLG-S", None, [0])],
        "assignments": {
            "E8DB84D43312:0": {"name": "Ceiling", "categoryId": "c1", "roomId": "r1"},
            "08B61FC22121:0": {"name": "", "categoryId": None, "roomId": "r1"},
            "34CDB07D2626:0": {"name": "Pool pump", "categoryId": "c2", "roomId": "r2"},
            "34CDB07D2626:1": {"name": "", "categoryId": "c2", "roomId": "r2"}}}
    (folder / "projects.json").write_text(json.dumps(
        {"projects": {"version": 1, "projects": [project], "activeProjectId": "p1"}}))


@pytest.mark.parametrize("dark", [False, True])
def test_screenshots_of_the_grouped_page(start, dark):
    session = start(prepare=household_project, dark=dark)
    wait_until(lambda: selected_tab(session) == 1, "the project tab at start")
    wait_until(lambda: len(rows(session)) == 6 and all(r["state"] for r in rows(session)),
               "every row with its state")
    wait_until(lambda: texts(session, "h3.group-title") == ["Kitchen", "Garden", "No room"],
               "the groups")
    name = f"project-{'dark' if dark else 'light'}"
    shoot(session, name)
    click(session, row_control(session, "10.77.0.21", "button.remove"))
    session.browser.set_window_size(520, 900)
    wait_until(lambda: session.browser.execute_script("return window.innerWidth") == 520,
               "the narrow window")
    shoot(session, f"{name}-narrow")
