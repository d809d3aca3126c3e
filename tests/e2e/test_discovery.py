"""The discovery page against the simulated household of the lab (scripts/lab, mixed.json).

The app side of the lab has one network, 10.77.0.0/24, so its preset fills the range field. The
devices' own state is read back through the simulator's control endpoint.
"""

import json
import os
import urllib.request
from pathlib import Path

import pytest

from conftest import catalogue, eventually, stored_json, wait_until

CONTROL = os.environ.get("VELMORA_DEVSIM_CONTROL")
LAB_RANGE = "10.77.0.0/24"
SHOTS = Path(os.environ.get("VELMORA_SCREENSHOTS", "/tmp/velmora-screenshots"))

pytestmark = pytest.mark.skipif(CONTROL is None, reason="needs the network lab (scripts/lab)")

# The page's shadow root and the rows' own roots, read through the driver.
PAGE = ("const page = document.querySelector('app-root').shadowRoot"
        ".querySelector('app-discovery-page').shadowRoot;")
ROWS = PAGE + """
return Array.from(page.querySelectorAll('app-device-row'), (row) => {
  const r = row.shadowRoot;
  const text = (s) => { const e = r.querySelector(s); return e ? e.textContent.trim() : null; };
  return {
    meta: text('.device-meta'), name: text('.device-name'), state: text('.channel-state'),
    hint: text('.device-hint'), retry: text('.retry'),
    lockTitle: r.querySelector('.locked') ? r.querySelector('.locked').title : null,
    lockLabel: r.querySelector('.locked svg[role=img]') ?
      r.querySelector('.locked svg[role=img]').getAttribute('aria-label') : null,
    buttons: Array.from(r.querySelectorAll('.status button.switch'), (b) => b.disabled || b.getAttribute('aria-disabled') === 'true'),
    slot: Array.from(row.children, (c) => c.textContent.trim()).join(''),
  };
});"""
CLICK_IN_ROW = PAGE + """
const row = Array.from(page.querySelectorAll('app-device-row'))
  .filter((r) => r.shadowRoot.querySelector('.device-meta').textContent.includes(arguments[0]))
  [arguments[2] || 0];
const target = arguments[1].startsWith('slot:')
  ? row.querySelector(arguments[1].slice(5)) : row.shadowRoot.querySelector(arguments[1]);
target.click();"""


def control(method, path, body=None):
    data = None if body is None else json.dumps(body).encode()
    request = urllib.request.Request(CONTROL + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=5) as reply:
        text = reply.read()
    return json.loads(text) if text else None


@pytest.fixture(autouse=True)
def fresh_devices():
    control("POST", "/reset")
    yield


def page_text(session, selector):
    return session.browser.execute_script(
        PAGE + "const e = page.querySelector(arguments[0]); return e ? e.textContent.trim() : null;",
        selector)


def rows(session):
    return session.browser.execute_script(ROWS)


def row_of(session, ip, index=0):
    found = [row for row in rows(session) if f" {ip}" in (row["meta"] or "")]
    return found[index] if len(found) > index else None


def type_range(session, text):
    """Puts text into the range field as typing does: the field's value, then its input event.
    (The driver's key input is not available for this program's views.)"""
    session.browser.execute_script(
        PAGE + "const f = page.querySelector('.range-input'); f.value = arguments[0];"
        "f.dispatchEvent(new Event('input', {bubbles: true, composed: true}));", text)


def range_field(session):
    return session.browser.execute_script(PAGE + "return page.querySelector('.range-input');")


# Watches a scan from inside the page. Asking through the driver every few milliseconds would
# keep the program's window thread, the web engine and the driver busy on a machine with two
# cores, and take the time that the program needs to read its devices' replies within a probe's
# time limit. Resolves with how the watch ended and, for each look while the scan ran, the
# progress text and the number of rows.
SCAN_WATCH = PAGE + """
const [idleText, runningText, untilRows, limitMs, alreadyRunning] = arguments;
const done = arguments[arguments.length - 1];
const samples = [];
let running = alreadyRunning;
const look = () => {
  const button = page.querySelector('button.primary').textContent.trim();
  const progress = page.querySelector('.progress');
  running = running || button === runningText || progress !== null;
  if (!running) return null;
  const rows = page.querySelectorAll('app-device-row').length;
  samples.push([progress ? progress.textContent.trim() : null, rows]);
  if (button === idleText) return 'ended';
  return untilRows !== null && rows >= untilRows ? 'rows' : null;
};
const finish = (how) => { clearInterval(poll); clearTimeout(limit); done([how, samples]); };
const poll = setInterval(() => { const how = look(); if (how) finish(how); }, 10);
const limit = setTimeout(() => finish(running ? 'no end' : 'no start'), limitMs);"""
# Below the client's 60 s limit for one driver request (conftest).
SCAN_LIMIT_SECONDS = 50


def watch_scan(session, language, until_rows=None, running=False):
    texts = catalogue(language)
    session.browser.set_script_timeout(SCAN_LIMIT_SECONDS + 5)
    how, samples = session.browser.execute_async_script(
        SCAN_WATCH, texts["scan.start"], texts["scan.running"], until_rows,
        SCAN_LIMIT_SECONDS * 1000, running)
    if how == "no start":
        pytest.fail("the scan did not start")
    if how == "no end":
        pytest.fail("the scan did not end")
    return how, samples


def scan(session, language="en", pause_at_rows=None, paused=None):
    """Starts a scan with the page's button and waits for its end. Returns the progress text and
    the number of rows seen at each look while it ran. When the scan lists pause_at_rows rows
    before it ends, paused() runs once at that moment."""
    session.browser.execute_script(PAGE + "page.querySelector('button.primary').click();")
    how, samples = watch_scan(session, language, pause_at_rows)
    if how == "rows":
        paused()
        samples += watch_scan(session, language, running=True)[1]
    return samples


def shoot(session, name):
    SHOTS.mkdir(parents=True, exist_ok=True)
    session.browser.save_screenshot(str(SHOTS / f"{name}.png"))


def test_preset_fills_the_range_and_a_scan_lists_devices_while_it_runs(start):
    session = start()
    wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE,
               "the lab's preset in the range field")
    assert page_text(session, ".preset.active") == f"eth0 — {LAB_RANGE}"

    seen = scan(session)
    running = [(p, n) for p, n in seen if p and p != "254 / 254"]
    assert running, "no progress below its total was seen"
    assert any(n > 0 for _, n in running), "no device was listed before the scan ended"
    assert page_text(session, ".progress") == "254 / 254"
    metas = " ".join(row["meta"] for row in rows(session))
    for ip in ("10.77.0.10", "10.77.0.12", "10.77.0.20", "10.77.0.23", "10.77.0.26"):
        assert f"· {ip}" in metas


def test_switching_changes_the_device_and_the_state_shown(start):
    session = start()
    wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE, "the preset")
    scan(session)
    texts = catalogue("en")
    for ip, mac in (("10.77.0.10", "A4CF12F3D101"), ("10.77.0.20", "A8032AB12020")):
        for button, expected in (("button[data-action=on]", True),
                                 ("button[data-action=off]", False),
                                 ("button[data-action=toggle]", True)):
            wait_until(lambda: row_of(session, ip) and not any(row_of(session, ip)["buttons"]),
                       f"{ip} to be switchable")
            session.browser.execute_script(CLICK_IN_ROW, ip, button)
            want = texts["device.on"] if expected else texts["device.off"]
            wait_until(lambda: row_of(session, ip)["state"] == want and
                       not any(row_of(session, ip)["buttons"]), f"{ip} to show {want}")
            wait_until(lambda: control("GET", f"/devices/{mac}")["switches"][0] is expected,
                       f"the device at {ip} to be {want}")


def test_password_and_status_failures_show_in_the_row_and_retry_recovers(start):
    control("POST", "/devices/E8DB84A10211/fault",
            {"kind": "status", "status": 500, "path": "/status"})
    session = start()
    wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE, "the preset")
    scan(session)
    texts = catalogue("en")

    locked = wait_until(lambda: row_of(session, "10.77.0.16"), "the protected device")
    assert locked["hint"] == texts["error.locked"]
    assert locked["lockLabel"] == texts["device.protected"], "the lock sign is an image with a text"
    assert locked["lockTitle"] == texts["device.protected"]

    failing = wait_until(lambda: (row_of(session, "10.77.0.11") or {}).get("retry") and
                         row_of(session, "10.77.0.11"), "the status error")
    assert failing["hint"].startswith("Device responded with HTTP 500.")
    assert failing["retry"] == texts["device.retry"]

    control("DELETE", "/devices/E8DB84A10211/faults")
    session.browser.execute_script(CLICK_IN_ROW, "10.77.0.11", ".retry")
    wait_until(lambda: row_of(session, "10.77.0.11")["state"] == texts["device.on"],
               "the channel after the retry")

    # The blinds are a cover: their row tells where it stands.
    wait_until(lambda: (row_of(session, "10.77.0.22") or {}).get("state") ==
               texts["cover.stateStopped"], "the blinds' state")


def with_project(session):
    """An active project that already holds a device at an address where nothing answers."""
    folder = session.data_home / "com.orbanet.velmora"
    folder.mkdir(parents=True)
    saved = {"mac": "0011223344AA", "ip": "10.77.0.250", "generation": 2, "model": "SNSW-001X16EU",
             "vendorId": "shelly", "name": "Gone", "authEnabled": False, "firmware": None,
             "channelIds": [0]}
    project = {"id": "p1", "name": "Home", "categories": [], "rooms": [], "devices": [saved],
               "assignments": {}}
    (folder / "projects.json").write_text(json.dumps(
        {"projects": {"version": 1, "projects": [project], "activeProjectId": "p1"}}))


def test_adding_a_device_to_the_active_project_shows_the_added_mark(start):
    session = start(prepare=with_project)
    wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE, "the preset")
    # Adding a found device is the subject here, not the scan: a range of the two addresses
    # .25 and .26 leaves the program little else to do while the device's probe has 300 ms.
    type_range(session, "10.77.0.24/30")
    scan(session)
    texts = catalogue("en")
    # The device's two channels have a row each once its status is read.
    wait_until(lambda: row_of(session, "10.77.0.26", 1) is not None and
               row_of(session, "10.77.0.26")["slot"] == texts["device.add"],
               "the add button in the first of two rows", state=lambda: rows(session))
    assert row_of(session, "10.77.0.26", 1)["slot"] == "", "only the first row of a device"
    session.browser.execute_script(CLICK_IN_ROW, "10.77.0.26", "slot:button.ghost")
    wait_until(lambda: row_of(session, "10.77.0.26")["slot"] == "✓ " + texts["device.added"],
               "the added mark")
    # The mark shows the project's new value; the file is written after it, in the background.
    stored = session.data_home / "com.orbanet.velmora/projects.json"

    def holds_the_device():
        devices = stored_json(stored)["projects"]["projects"][0]["devices"]
        assert [d["channelIds"] for d in devices if d["mac"] == "34CDB07D2626"] == [[0, 1]]

    eventually(holds_the_device, "the file to hold the added device")


def test_typed_ranges_keep_every_character_and_give_their_hints(start):
    session = start()
    wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE, "the preset")
    field = range_field(session)
    texts = catalogue("en")

    type_range(session, "8.8.8.0/24")
    wait_until(lambda: page_text(session, "#range-hint") == texts["range.notPrivate"],
               "the private-range hint")
    assert session.browser.execute_script(PAGE + "return page.querySelector('button.primary').disabled;")

    type_range(session, "10.77.0.240/30")
    # Enter in the field scans as the button does.
    session.browser.execute_script(
        PAGE + "page.querySelector('.range-input').dispatchEvent("
        "new KeyboardEvent('keydown', {key: 'Enter', bubbles: true, composed: true}));")
    watch_scan(session, "en", running=True)
    assert field.get_attribute("value") == "10.77.0.240/30"
    title = wait_until(lambda: page_text(session, ".no-devices p"), "the empty result")
    assert title == "No Shelly found in 10.77.0.240/30. Common causes:"
    tips = session.browser.execute_script(
        PAGE + "return Array.from(page.querySelectorAll('.no-devices li strong'), e => e.textContent);")
    assert tips == [texts["empty.rangeTitle"], texts["empty.vpnTitle"], texts["empty.timeoutTitle"]]


@pytest.mark.parametrize("language,dark", [("en", False), ("de", True), ("de", False), ("en", True)])
def test_screenshots_during_and_after_a_scan(start, language, dark):
    session = start(language=language, dark=dark)
    wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE, "the preset")
    name = f"discovery-{language}-{'dark' if dark else 'light'}"
    scan(session, language, pause_at_rows=3, paused=lambda: shoot(session, f"{name}-during"))
    shoot(session, f"{name}-after")
    session.browser.set_window_size(520, 900)
    wait_until(lambda: session.browser.execute_script("return window.innerWidth") == 520,
               "the narrow window")
    shoot(session, f"{name}-narrow")
