"""Signing in to password-protected devices of both generations through the real window.

The program's keyring is a gnome-keyring-daemon on a private session bus of the test's own,
unlocked with a test password, so that a password remembered in one run is found by the next.
"""

import json
import os
import subprocess
from pathlib import Path

import pytest

from conftest import catalogue, wait_until
from test_discovery import control
from test_project import keep_data_of

CONTROL = os.environ.get("VELMORA_DEVSIM_CONTROL")
APP_FOLDER = "com.orbanet.velmora"

pytestmark = pytest.mark.skipif(CONTROL is None, reason="needs the network lab (scripts/lab)")

# The protected devices of the lab's household (tools/devsim/households/mixed.json).
PROTECTED = [
    {"ip": "10.77.0.16", "mac": "A4CF12F3D116", "generation": 1, "model": "SHSW-1",
     "name": None, "password": "boiler-16"},
    {"ip": "10.77.0.24", "mac": "A8032AB12424", "generation": 2, "model": "SNSW-001P16EU",
     "name": "Server rack", "password": "rack-24"},
]

PAGE = ("const page = document.querySelector('app-root').shadowRoot"
        ".querySelector('app-project-page').shadowRoot;")
# The row of a device (argument 0: " <address>") and its sign-in part.
ROW = PAGE + """
const row = Array.from(page.querySelectorAll('app-device-row'))
  .find((r) => r.shadowRoot.querySelector('.device-meta').textContent.includes(arguments[0]));
const signIn = row && row.shadowRoot.querySelector('app-sign-in');
const part = signIn ? signIn.shadowRoot : null;
"""
ROW_STATE = ROW + """
if (!row) return null;
const text = (root, s) => { const e = root && root.querySelector(s); return e ? e.textContent.trim() : null; };
const user = part && part.querySelector('input[name=user]');
const password = part && part.querySelector('input[name=password]');
return {
  state: text(row.shadowRoot, '.channel-state'), hint: text(row.shadowRoot, '.device-hint'),
  offer: text(part, 'button.offer'), form: !!(part && part.querySelector('form')),
  user: user ? user.value : null, password: password ? password.value : null,
  submit: text(part, 'button[type=submit]'), forget: text(part, 'button.forget'),
  notice: text(part, '.notice'),
  switchable: Array.from(row.shadowRoot.querySelectorAll('.status button.switch'))
    .some((b) => !b.disabled && b.getAttribute('aria-disabled') !== 'true'),
};"""
# Types the password and submits the form the way Enter in the field does.
SUBMIT = ROW + """
const password = part.querySelector('input[name=password]');
password.value = arguments[1];
password.dispatchEvent(new Event('input', { bubbles: true, composed: true }));
part.querySelector('form').requestSubmit();"""


@pytest.fixture(autouse=True)
def fresh_devices():
    control("POST", "/reset")
    yield


@pytest.fixture
def keyring(tmp_path):
    """A session bus of the test's own with a Secret Service, unlocked; yields its address.

    Tests name it before `start`, so that it outlives the program: a program whose session bus
    goes away is ended by GLib."""
    home = tmp_path / "keyring"
    runtime = home / "runtime"
    runtime.mkdir(parents=True, mode=0o700)
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(home),
           "XDG_DATA_HOME": str(home / "data"), "XDG_CONFIG_HOME": str(home / "config"),
           "XDG_RUNTIME_DIR": str(runtime)}
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                           env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()
    daemon = subprocess.Popen(
        ["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
        env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    daemon.stdin.write(b"velmora-test")
    daemon.stdin.close()

    def serving():
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
             "string:org.freedesktop.secrets"], env=env, capture_output=True, text=True)
        return "boolean true" in reply.stdout

    try:
        wait_until(serving, "the Secret Service on the test bus")
        yield env["DBUS_SESSION_BUS_ADDRESS"]
    finally:
        for process in (daemon, bus):
            process.terminate()
            process.wait(timeout=10)


def protected_project(session):
    """A project that holds the two protected devices, each with its one channel."""
    folder = session.data_home / APP_FOLDER
    folder.mkdir(parents=True)
    devices = [{"mac": d["mac"], "ip": d["ip"], "generation": d["generation"],
                "model": d["model"], "vendorId": "shelly", "name": d["name"],
                "authEnabled": True, "firmware": None, "channelIds": [0]} for d in PROTECTED]
    project = {"id": "p1", "name": "Cellar", "rooms": [], "categories": [], "devices": devices,
               "assignments": {}}
    (folder / "projects.json").write_text(json.dumps(
        {"projects": {"version": 1, "projects": [project], "activeProjectId": "p1"}}))


def row(session, ip):
    return session.browser.execute_script(ROW_STATE, f" {ip}")


def files_holding(folder, secret):
    """Every file under folder whose bytes contain secret."""
    needle = secret.encode()
    return [path for path in Path(folder).rglob("*") if path.is_file() and
            needle in path.read_bytes()]


def test_sign_in_switch_and_restart_without_asking_again(keyring, start):
    words = catalogue("en")
    bus = {"DBUS_SESSION_BUS_ADDRESS": keyring}
    session = start(prepare=protected_project, extra_env=bus)

    for device in PROTECTED:
        ip = device["ip"]
        wait_until(lambda: (row(session, ip) or {}).get("offer") == words["signIn.open"],
                   f"the sign-in offer of {ip}")
        session.browser.execute_script(ROW + "part.querySelector('button.offer').click();",
                                       f" {ip}")
        wait_until(lambda: row(session, ip)["form"], f"the sign-in form of {ip}")
        # Only the first generation asks for a user name, prefilled with the default one.
        assert row(session, ip)["user"] == ("admin" if device["generation"] == 1 else None)

        session.browser.execute_script(SUBMIT, f" {ip}", device["password"])
        wait_until(lambda: row(session, ip)["switchable"], f"{ip} read with its password")
        # The accepted password left the page with the form.
        assert row(session, ip)["password"] is None
        assert row(session, ip)["state"] == words["device.on"]
        assert row(session, ip)["form"] is False
        assert row(session, ip)["forget"] == words["signIn.forget"]

        session.browser.execute_script(
            ROW + "row.shadowRoot.querySelector('button[data-action=off]').click();", f" {ip}")
        wait_until(lambda: control("GET", f"/devices/{device['mac']}")["switches"] == [False],
                   f"{ip} switched off")
        wait_until(lambda: row(session, ip)["state"] == words["device.off"],
                   f"{ip} shown off")

    # The next run finds both passwords in the keyring and reads the devices without asking.
    session.close()
    session.browser = None  # closed here; the fixture's own close then only checks the end
    again = start(prepare=keep_data_of(session), extra_env=bus)
    for device in PROTECTED:
        ip = device["ip"]
        wait_until(lambda: (row(again, ip) or {}).get("state") == words["device.off"],
                   f"{ip} read after the restart")
        assert row(again, ip)["offer"] is None
        assert row(again, ip)["form"] is False

    # The password is in no file of the program's folders, before or after the restart.
    for run in (session.tmp, again.tmp):
        for folder in ("data", "config", "cache", "runtime"):
            for device in PROTECTED:
                assert files_holding(run / folder, device["password"]) == []


def test_a_wrong_password_is_refused_and_forget_locks_the_device_again(keyring, start):
    words = catalogue("en")
    session = start(prepare=protected_project, extra_env={"DBUS_SESSION_BUS_ADDRESS": keyring})
    ip = "10.77.0.24"
    wait_until(lambda: (row(session, ip) or {}).get("offer") == words["signIn.open"],
               "the sign-in offer")
    session.browser.execute_script(ROW + "part.querySelector('button.offer').click();", f" {ip}")
    wait_until(lambda: row(session, ip)["form"], "the sign-in form")
    session.browser.execute_script(SUBMIT, f" {ip}", "not-the-password")
    wait_until(lambda: words["error.wrongPassword"] in (row(session, ip)["hint"] or ""),
               "the wrong-password error")
    # A refused password is emptied from its field.
    wait_until(lambda: row(session, ip)["password"] == "", "the refused password emptied")
    assert row(session, ip)["form"] is True
    assert row(session, ip)["forget"] is None

    session.browser.execute_script(SUBMIT, f" {ip}", "rack-24")
    wait_until(lambda: row(session, ip)["switchable"], "the device read with its password")
    session.browser.execute_script(ROW + "part.querySelector('button.forget').click();", f" {ip}")
    wait_until(lambda: row(session, ip)["offer"] == words["signIn.open"],
               "the device locked again")
    assert not row(session, ip)["switchable"]
