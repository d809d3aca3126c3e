"""The page's side of bench/view-scale: how long the real window takes to show a project of
DEVICES devices and to take in one device's change, measured in the page itself.

Runs inside the network lab (see bench/view-scale), with one simulated device at 10.77.0.10;
every other device of the project has an address without a route in the lab, so reading it fails
at once, as for a device that is gone. Prints one line:

    page DEVICES open=<ms>ms project=<ms>ms apply=<ms>ms

open: from choosing the project tab to its rows laid out; project: from choosing the project in
the project select (its page built from nothing) to its rows laid out; apply: the page's own time
to take in and render the update of one switched device.
"""

import json
import os
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests/e2e"))

from conftest import Session, wait_until  # noqa: E402

APP_FOLDER = "com.orbanet.velmora"
SIMULATED = {"mac": "A4CF12F3D101", "ip": "10.77.0.10", "model": "SHSW-1"}
ROOMS = 30
CATEGORIES = 15

# Runs `action` ("tab": chooses the project tab, "select": chooses the large project), then waits until the project page shows `name` in a row that is laid out;
# answers the milliseconds in between, on the page's clock.
MEASURE = """
const [action, name, done] = arguments;
const root = document.querySelector('app-root').shadowRoot;
const started = performance.now();
const shown = () => {
  const page = root.querySelector('app-project-page');
  const rows = page && page.shadowRoot ? page.shadowRoot.querySelectorAll('app-device-row') : [];
  return Array.from(rows).some(r => r.offsetParent !== null && r.row && r.row.name === name &&
                               r.shadowRoot && r.shadowRoot.childElementCount > 0);
};
// Animation frames stop on a window that has nothing new to paint: the check polls instead.
const poll = () => shown() ? done(performance.now() - started) : setTimeout(poll, 1);
if (action === 'tab') root.querySelectorAll('nav .tab')[1].click();
if (action === 'select') {
  const select = root.querySelector('app-project-page').shadowRoot
      .querySelector('.project-select select');
  select.value = 'large';
  select.dispatchEvent(new Event('change', {bubbles: true}));
}
poll();
"""


def device(number):
    if number == 0:
        return {**SIMULATED, "generation": 1, "name": "Lamp 0", "channelIds": [0]}
    mac = f"A80{number:09X}"
    ip = f"10.{80 + number // 62500}.{number // 250 % 250}.{number % 250 + 1}"
    return {"mac": mac, "ip": ip, "generation": 1 + number % 2, "model": "SHSW-1",
            "name": f"Lamp {number}", "channelIds": [0]}


def project(project_id, name, count):
    devices = [device(n) for n in range(count)]
    return {
        "id": project_id, "name": name,
        "rooms": [{"id": f"r{r}", "name": f"Room {r}"} for r in range(ROOMS)],
        "categories": [{"id": f"c{c}", "name": f"Category {c}"} for c in range(CATEGORIES)],
        "devices": devices,
        "assignments": {f"{d['mac']}:0": {"name": d["name"], "roomId": f"r{n % ROOMS}",
                                          "categoryId": f"c{n % CATEGORIES}"}
                        for n, d in enumerate(devices)},
    }


def start_display():
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        return xvfb, ":" + pipe.readline().strip()


def measure(session, action, name):
    return session.browser.execute_async_script(MEASURE, action, name)


def main():
    count = int(sys.argv[1])
    xvfb, display = start_display()
    folder = Path(tempfile.mkdtemp(prefix="view-scale-page."))

    def prepare(session):
        data = session.data_home / APP_FOLDER
        data.mkdir(parents=True)
        (data / "projects.json").write_text(json.dumps({"projects": {
            "version": 1, "activeProjectId": "small",
            "projects": [project("small", "Small", 1), project("large", "Large", count)]}}))

    session = Session(display, folder / "run", prepare=prepare)
    try:
        wait_until(lambda: measure(session, "", "Lamp 0") is not None, "the small project")
        # The first group is the first room: device ROOMS is in it, and not in the small project.
        project_ms = measure(session, "select", f"Lamp {ROOMS}")
        # The reads of the unreachable devices end at once; then the page is left alone.
        time.sleep(3)
        session.browser.execute_script(
            "document.querySelector('app-root').shadowRoot.querySelectorAll('nav .tab')[0].click();")
        time.sleep(0.5)
        open_ms = measure(session, "tab", "Lamp 0")
        before = session.browser.execute_script("return window.__velmoraLastApply || null;")
        session.browser.execute_script(
            "const page = document.querySelector('app-root').shadowRoot"
            ".querySelector('app-project-page').shadowRoot;"
            "const row = Array.from(page.querySelectorAll('app-device-row'))"
            ".find(r => r.shadowRoot.textContent.includes('10.77.0.10'));"
            "row.shadowRoot.querySelector('button[data-action=on]')"
            ".dispatchEvent(new MouseEvent('click', {bubbles: true, composed: true}));")
        wait_until(lambda: (session.browser.execute_script(
            "return window.__velmoraLastApply || null;") or {}) != before and
            session.browser.execute_script(
                "const page = document.querySelector('app-root').shadowRoot"
                ".querySelector('app-project-page').shadowRoot;"
                "const row = Array.from(page.querySelectorAll('app-device-row'))"
                ".find(r => r.shadowRoot.textContent.includes('10.77.0.10'));"
                "return row.row.status.on === true;"), "the switched device's row")
        apply = session.browser.execute_script("return window.__velmoraLastApply;")
        print(f"page {count} open={open_ms:.0f}ms project={project_ms:.0f}ms "
              f"apply={apply['milliseconds']:.1f}ms")
    finally:
        session.close()
        xvfb.terminate()
        xvfb.wait(timeout=10)


if __name__ == "__main__":
    main()
