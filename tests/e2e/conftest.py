"""The real program under Xvfb, driven by WebKitWebDriver.

Every test gets its own data, config and cache folders and its own driver and program; the
display is shared by the session. The suite is meant to run inside a network namespace of its
own (see run_e2e), so nothing it starts can reach an address outside it.
"""

import json
import os
import re
import shutil
import socket
import subprocess
import tempfile
import time
from pathlib import Path

import pytest
from selenium import webdriver
from selenium.webdriver.support.ui import WebDriverWait
from selenium.webdriver.remote.remote_connection import RemoteConnection
from selenium.webdriver.webkitgtk.options import Options

ROOT = Path(__file__).resolve().parents[2]
BINARY = Path(os.environ.get("VELMORA_BINARY", ROOT / "build/release/src/shell/velmora")).resolve()
DRIVER = shutil.which("WebKitWebDriver") or "/usr/bin/WebKitWebDriver"
WAIT_SECONDS = 30
# How long a person takes at least before confirming a removal they armed: the program ignores
# a second click within half a second of the first (the second half of a double-click).
CONFIRM_PAUSE_SECONDS = 0.6
# A program that dies while the driver starts it must fail the test, not hang it.
RemoteConnection.set_timeout(60)

# Reads the shadow DOM of app-root; reading through the driver is fine, only a check of the
# content security policy must not rely on scripts run by the driver.
ROOT_QUERY = "return document.querySelector('app-root').shadowRoot.querySelector(arguments[0]);"


def wait_until(condition, what, timeout=WAIT_SECONDS, state=None):
    """Polls condition until it returns a true value; fails naming `what` after the timeout,
    with what state() returns then, when given, so that the report shows what was there."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            pytest.fail(f"timed out waiting for {what}" + (f"; found {state()!r}" if state else ""))
        time.sleep(0.05)


def eventually(check, what, timeout=WAIT_SECONDS):
    """Runs check until it passes without an AssertionError and returns its value. After the
    timeout the last failure is raised, naming `what`, so the report shows the last difference.

    For outcomes that the screen does not prove: the program writes its files and switches its
    devices in the background, so the page may show a change before the file or the device has it.
    """
    deadline = time.monotonic() + timeout
    while True:
        try:
            return check()
        except AssertionError as failure:
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out waiting for {what}: {failure}") from failure
        time.sleep(0.05)


def stored_json(path):
    """What a file of the program holds now; an AssertionError while it is not written yet.
    Saves replace the file in one step, so a read never sees half of one."""
    assert path.exists(), f"{path.name} is not written yet"
    return json.loads(path.read_text(encoding="utf-8"))


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def processes_of(data_home):
    """Process ids started with this data folder: the program and the web engine's helpers."""
    marker = f"XDG_DATA_HOME={data_home}".encode()
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit() or int(entry.name) == os.getpid():
            continue
        try:
            exe = os.readlink(entry / "exe")
            if "WebKitWebDriver" in exe:
                continue
            if marker in (entry / "environ").read_bytes().split(b"\0"):
                found.append((int(entry.name), exe))
        except OSError:
            continue
    return found


@pytest.fixture(scope="session")
def display():
    """One Xvfb for the session; it picks a free display number itself."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        pytest.fail("Xvfb did not start")
    yield f":{number}"
    xvfb.terminate()
    xvfb.wait(timeout=10)


class Session:
    """One run of the program: its folders, the driver and the WebDriver session."""

    def __init__(self, display, tmp, language="en", dark=False, prepare=None, extra_env=None):
        self.tmp = tmp
        tmp.mkdir(mode=0o700)
        self.data_home = tmp / "data"
        self.config_home = tmp / "config"
        for folder in (self.data_home, self.config_home, tmp / "cache", tmp / "runtime"):
            folder.mkdir(mode=0o700)
        if dark:
            gtk = self.config_home / "gtk-4.0"
            gtk.mkdir()
            (gtk / "settings.ini").write_text("[Settings]\ngtk-application-prefer-dark-theme=1\n")
        if prepare:
            prepare(self)
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": str(tmp),
            "DISPLAY": display,
            "LANGUAGE": language,
            "LANG": "C.UTF-8",
            "XDG_DATA_HOME": str(self.data_home),
            "XDG_CONFIG_HOME": str(self.config_home),
            "XDG_CACHE_HOME": str(tmp / "cache"),
            "XDG_RUNTIME_DIR": str(tmp / "runtime"),
            # Software rendering on a display without acceleration starts faster this way.
            "WEBKIT_DISABLE_COMPOSITING_MODE": "1",
            "GSK_RENDERER": "cairo",
            "NO_AT_BRIDGE": "1",
            "GTK_A11Y": "none",
            "UBSAN_OPTIONS": "print_stacktrace=1",
            **(extra_env or {}),
        }
        port = free_port()
        self.browser = None
        self.driver_log = open(tmp / "driver.log", "wb")
        self.driver_process = subprocess.Popen(
            [DRIVER, f"--port={port}", "--host=127.0.0.1"], env=env,
            stdout=self.driver_log, stderr=subprocess.STDOUT)
        try:
            self._connect(port)
        except BaseException:
            self.close()
            raise

    def _connect(self, port):
        wait_until(lambda: self._port_open(port), "WebKitWebDriver to listen")
        options = Options()
        options.binary_location = str(BINARY)
        # Naming a binary drops the driver's default arguments, so the automation flag that
        # makes the program accept the session is passed here.
        options.add_argument("--automation")
        # The driver checks the name the program reports for its automation session.
        # Selenium's defaults for this driver name another browser ("MiniBrowser") and carry
        # "version" and "platform" values; the driver cannot match them, so they are left out.
        for key in ("browserName", "version", "platform"):
            options._caps.pop(key, None)
        self.browser = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}",
                                        options=options)
        wait_until(lambda: self.browser.execute_script(
            "const r = document.querySelector('app-root');"
            "return r && r.shadowRoot && r.shadowRoot.querySelector('footer') !== null;"),
            "the root view's first state")

    @staticmethod
    def _port_open(port):
        with socket.socket() as s:
            return s.connect_ex(("127.0.0.1", port)) == 0

    def find(self, selector):
        return self.browser.execute_script(ROOT_QUERY, selector)

    # WebKitWebDriver's pointer and key input is not available for views of the GTK 4 library
    # on this platform (the driver is built against the GTK 3 one and answers "unsupported
    # operation"), so clicks and choices are made by the page's own element methods. They run
    # the same handlers and send the same commands as a user's input.
    def click(self, selector):
        self.browser.execute_script(
            "document.querySelector('app-root').shadowRoot.querySelector(arguments[0]).click();",
            selector)

    def choose(self, selector, value):
        self.browser.execute_script(
            "const s = document.querySelector('app-root').shadowRoot.querySelector(arguments[0]);"
            "s.value = arguments[1];"
            "s.dispatchEvent(new Event('change', {bubbles: true}));", selector, value)

    def texts(self, selector):
        return self.browser.execute_script(
            "return Array.from(document.querySelector('app-root').shadowRoot"
            ".querySelectorAll(arguments[0]), e => e.textContent);", selector)

    def invoke(self, message):
        """Posts a raw message to the bridge; returns ["ok", answer] or ["refused", text]."""
        return self.browser.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.webkit.messageHandlers.velmora.postMessage(arguments[0])"
            ".then(v => done(['ok', v]), e => done(['refused', String(e && e.message || e)]));",
            message)

    def close(self):
        """Closes the window, waits for the program to end, then ends the driver's session.

        The driver's own end of a session closes every window in a loop: it lists the windows,
        closes the first, and lists them again. This program ends when its window closes, so
        the second listing meets a program that is shutting down, and what it answers depends
        on how far the shutdown has come. Closing the one window, then waiting for the program
        to end, leaves the session nothing to close, whatever the program still had under way.
        """
        # A test may close its session itself to look at what the program left; the fixture's
        # own close then has nothing more to do.
        if self.driver_log.closed:
            return
        try:
            if self.browser is not None:
                self.browser.close()
                wait_until(lambda: not processes_of(self.data_home),
                           "the program and its helpers to end")
                self.browser.quit()
        finally:
            self.driver_process.terminate()
            self.driver_process.wait(timeout=10)
            self.driver_log.close()
        # Closing the window ends the program: nothing of it is left running.
        wait_until(lambda: not processes_of(self.data_home), "the program and its helpers to end")

    def log(self):
        return (self.tmp / "driver.log").read_text(errors="replace")


@pytest.fixture
def start(display, tmp_path):
    sessions = []

    def starter(**kwargs):
        session = Session(display, tmp_path / f"run{len(sessions)}", **kwargs)
        sessions.append(session)
        return session

    yield starter
    for session in sessions:
        session.close()


def catalogue(language):
    """The texts of one language's message catalogue, read from the core's source."""
    source = (ROOT / f"src/core/i18n/messages_{language}.cpp").read_text(encoding="utf-8")
    return {key: json.loads(f'"{text}"') for key, text in
            re.findall(r'\{"([a-zA-Z.]+)",\s*"((?:[^"\\]|\\.)*)"\}', source)}
