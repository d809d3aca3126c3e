"""The main window: frame, languages, start rule, reloads, bridge refusals, policy and footer link."""

import json
import os
import re
import shutil
import struct
import subprocess
import threading
import time

import pytest

from conftest import BINARY, catalogue, wait_until

LANGUAGES = ["de", "en", "es", "fr", "hr"]
NAMES = ["Deutsch", "English", "Español", "Français", "Hrvatski"]


def selected_tab(session):
    return session.browser.execute_script(
        "const tabs = document.querySelector('app-root').shadowRoot.querySelectorAll('.tab');"
        "return Array.from(tabs).map(t => [t.textContent.trim(), t.getAttribute('aria-selected'),"
        " t.classList.contains('active')]);")


def test_window_title_size_and_version(start):
    session = start()
    browser = session.browser
    assert browser.title == "Velmora"
    size = browser.get_window_size()
    assert (size["width"], size["height"]) == (900, 700)
    assert session.find("h1").text == "Velmora"
    assert session.texts(".version") == ["v0.1.0"]
    link = session.find(".app-footer a")
    assert link.text.strip() == "powered by Orbanet"
    assert session.texts(".app-footer a") == [" powered by Orbanet "]
    assert session.invoke({"command": "app.version", "args": {}}) == ["ok", "0.1.0"]


ICON_SIZES = [16, 32, 48, 64]


def install_icons(session):
    """The program's icons where its package puts them, in the session's own data folder."""
    built = BINARY.parents[2] / "web/dist/assets/icons"
    for size in ICON_SIZES:
        folder = session.data_home / f"icons/hicolor/{size}x{size}/apps"
        folder.mkdir(parents=True)
        shutil.copy(built / f"favicon-{size}.png", folder / "com.orbanet.velmora.png")


@pytest.mark.skipif(shutil.which("xdotool") is None or shutil.which("xprop") is None,
                    reason="needs xdotool and xprop (scripts/bootstrap)")
def test_the_window_gets_its_icon_after_its_page(start, display):
    start(prepare=install_icons)
    env = {"DISPLAY": display, "PATH": os.environ.get("PATH", "/usr/bin:/bin")}

    def run(*command):
        return subprocess.run(command, env=env, check=True, timeout=60, capture_output=True,
                              text=True).stdout

    window = run("xdotool", "search", "--sync", "--onlyvisible", "--name", "^Velmora$").split()[0]

    def icon_sizes():
        listing = run("xprop", "-id", window, "_NET_WM_ICON")
        return sorted({int(width) for width, _ in re.findall(r"Icon \((\d+) x (\d+)\)", listing)})

    wait_until(lambda: icon_sizes() == ICON_SIZES, "the window's icon at every size",
               state=icon_sizes)


def test_language_select_lists_five_languages_and_switches_every_text(start):
    session = start(language="en")
    options = session.browser.execute_script(
        "const s = document.querySelector('app-root').shadowRoot.querySelector('select');"
        "return Array.from(s.options).map(o => [o.value, o.textContent.trim(), o.selected]);")
    assert [o[0] for o in options] == LANGUAGES
    assert [o[1] for o in options] == NAMES
    assert [o[0] for o in options if o[2]] == ["en"]
    assert session.browser.execute_script("return document.documentElement.lang") == "en"

    for language in ["fr", "hr", "de"]:
        texts = catalogue(language)
        session.choose("select", language)
        wait_until(lambda: session.browser.execute_script(
            "return document.documentElement.lang") == language, f"lang {language}")
        wait_until(lambda: [t[0] for t in selected_tab(session)] ==
                   [texts["tab.discovery"], texts["tab.project"]], f"tabs in {language}")
        assert session.texts(".visually-hidden") == [texts["language.label"]]
        pages = session.browser.execute_script(
            "const r = document.querySelector('app-root').shadowRoot;"
            "const text = (page, s) => { const e = r.querySelector(page).shadowRoot"
            ".querySelector(s); return e && e.textContent.trim(); };"
            "return [text('app-discovery-page', 'button.primary'),"
            " text('app-project-page', 'button.create')];")
        assert pages == [texts["scan.start"], texts["project.create"]]


def test_tabs_switch_and_keep_both_pages(start):
    session = start()
    assert [t[1:] for t in selected_tab(session)] == [["true", True], ["false", False]]
    session.click(".tab:nth-child(2)")
    wait_until(lambda: [t[1] for t in selected_tab(session)] == ["false", "true"], "project tab")
    hidden = session.browser.execute_script(
        "return Array.from(document.querySelector('app-root').shadowRoot"
        ".querySelectorAll('.page')).map(p => [p.hidden, p.getAttribute('role'), "
        "p.firstElementChild.localName]);")
    assert hidden == [[True, "tabpanel", "app-discovery-page"],
                      [False, "tabpanel", "app-project-page"]]


def stored_project_with_devices(session):
    folder = session.data_home / "com.orbanet.velmora"
    folder.mkdir(parents=True)
    device = {"mac": "AABBCCDDEEFF", "ip": "192.168.33.10", "generation": 2,
              "model": "SNSW-001X16EU", "vendorId": "shelly", "name": None,
              "authEnabled": False, "firmware": None, "channelIds": [0]}
    project = {"id": "p1", "name": "Home", "categories": [], "rooms": [],
               "devices": [device], "assignments": {}}
    data = {"projects": {"version": 1, "projects": [project], "activeProjectId": "p1"}}
    (folder / "projects.json").write_text(json.dumps(data, indent=2))


def test_start_rule_opens_the_project_tab_when_the_active_project_holds_devices(start):
    session = start(prepare=stored_project_with_devices)
    wait_until(lambda: [t[1] for t in selected_tab(session)] == ["false", "true"],
               "the project tab after the stored projects were read")


def test_start_rule_keeps_the_discovery_tab_without_stored_devices(start):
    session = start()
    # The view has had its first state; ask the core once more so that any start rule has run.
    assert session.invoke({"command": "app.ready", "args": {}}) == ["ok", None]
    assert [t[1] for t in selected_tab(session)] == ["true", "false"]


def test_a_reload_and_every_later_start_page_carry_the_states_of_their_moment(start):
    session = start()
    browser = session.browser
    session.choose("select", "fr")
    wait_until(lambda: browser.execute_script("return document.documentElement.lang") == "fr",
               "the page in French")
    # The first start page came with the states of the program's start (English); one asked
    # for now carries French.
    page = browser.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "fetch('/index.html').then(r => r.text()).then(done, e => done(String(e)));")
    block = re.search(r'<script type="application/json" id="start-states">(.*?)</script>', page)
    assert block is not None, page[:300]
    assert json.loads(block.group(1))["root"]["lang"] == "fr"

    browser.refresh()
    wait_until(lambda: browser.execute_script(
        "const r = document.querySelector('app-root');"
        "return r && r.shadowRoot && r.shadowRoot.querySelector('footer') !== null;"),
        "the reloaded page's first state")
    texts = catalogue("fr")
    assert browser.execute_script("return document.documentElement.lang") == "fr"
    assert [t[0] for t in selected_tab(session)] == [texts["tab.discovery"], texts["tab.project"]]


def test_bridge_refuses_unknown_commands_and_bad_messages(start):
    session = start()
    cases = [
        ({"command": "list_local_networks", "args": {}}, "unknown command"),
        ({"command": "window.setTitle", "args": {"title": "x"}}, "unknown command"),
        ({"command": "root.selectTab", "args": {"tab": "settings"}},
         'argument "tab" has an unknown value'),
        ({"command": "root.openHomepage", "args": {"url": "file:///etc/passwd"}},
         'unexpected argument "url"'),
        ("just text", "malformed message"),
        ({"args": {}}, "malformed message"),
    ]
    for message, refusal in cases:
        assert session.invoke(message) == ["refused", refusal], message
    # The program goes on answering after every refusal.
    assert session.invoke({"command": "app.version", "args": {}}) == ["ok", "0.1.0"]


def test_inline_script_does_not_run_and_every_response_carries_the_policy(start):
    session = start()
    browser = session.browser
    # The driver's own script is exempt from the policy; the element it inserts is not.
    browser.execute_script(
        "window.__violations = [];"
        "document.addEventListener('securitypolicyviolation',"
        " e => window.__violations.push(e.violatedDirective));"
        "const s = document.createElement('script');"
        "s.textContent = 'window.__inlineRan = true;';"
        "document.body.appendChild(s);")
    wait_until(lambda: browser.execute_script("return window.__violations.length") > 0,
               "the policy violation report")
    assert browser.execute_script("return window.__inlineRan === undefined")
    assert browser.execute_script("return window.__violations")[0].startswith("script-src")

    paths = browser.execute_script(
        "return ['/', '/index.html', '/favicon.ico', '/assets/icons/favicon.svg',"
        " '/assets/devices/README.md', '/no/such/file.js', '/../../etc/passwd']"
        ".concat(Array.from(document.querySelectorAll('link[href], script[src]'),"
        " e => new URL(e.href || e.src).pathname));")
    answers = browser.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "Promise.all(arguments[0].map(p => fetch(p).then(r => [p, r.status,"
        " r.headers.get('content-security-policy'), r.headers.get('content-type')])))"
        ".then(done, e => done(String(e)));", paths)
    policy = ("default-src 'self'; img-src 'self' data: velmora:; "
              "style-src 'self' 'unsafe-inline'; connect-src 'self'")
    assert len(answers) >= 9, answers
    for path, status, header, content_type in answers:
        assert header == policy, path
        # fetch() resolves the dot segments, so the last path asks for /etc/passwd of the origin.
        missing = path in ("/no/such/file.js", "/../../etc/passwd")
        assert status == (404 if missing else 200), path
    types = {path: content_type for path, _, _, content_type in answers}
    assert types["/index.html"].startswith("text/html")
    assert any(p.startswith("/main-") and t.startswith("text/javascript") for p, t in types.items())
    assert any(p.startswith("/styles-") and t.startswith("text/css") for p, t in types.items())


def https_recorder(session):
    record = session.tmp / "opened.txt"
    script = session.tmp / "recorder.sh"
    script.write_text(f'#!/bin/sh\nprintf "%s" "$1" > "{record}.part" && mv "{record}.part" "{record}"\n')
    script.chmod(0o755)
    applications = session.data_home / "applications"
    applications.mkdir(parents=True)
    (applications / "velmora-test-recorder.desktop").write_text(
        "[Desktop Entry]\nType=Application\nName=Recorder\n"
        f"Exec={script} %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n"
        "NoDisplay=true\n")
    (session.config_home / "mimeapps.list").write_text(
        "[Default Applications]\n"
        "x-scheme-handler/https=velmora-test-recorder.desktop\n"
        "x-scheme-handler/http=velmora-test-recorder.desktop\n")
    session.record = record


def test_footer_link_opens_the_default_browser_and_leaves_the_window(start):
    session = start(prepare=https_recorder)
    browser = session.browser
    page = browser.current_url
    link = session.find(".app-footer a")
    href = link.get_attribute("href")
    assert href.startswith("https://")
    session.click(".app-footer a")
    wait_until(lambda: session.record.exists(), "the recorder to be started")
    assert session.record.read_text() == href
    assert browser.current_url == page
    assert session.find(".version") is not None


def test_the_program_writes_only_into_its_data_folder(start):
    session = start(language="en")
    session.choose("select", "de")
    data_folder = session.data_home / "com.orbanet.velmora"
    settings = data_folder / "settings.json"
    wait_until(lambda: settings.exists() and '"de"' in settings.read_text(), "the language saved")
    session.close()
    # Shared caches of the system's libraries (shaders, dconf) are not the program's; anything
    # named after the program must sit in its data folder.
    written = [path for path in session.tmp.rglob("*")
               if ("velmora" in str(path.relative_to(session.tmp)).lower()
                   and not path.is_relative_to(data_folder) and path != data_folder)]
    assert written == []


def test_the_page_acknowledges_every_push_it_takes_in(start):
    session = start()
    browser = session.browser
    # Records the numbers of the pushes that arrive and the core's answers to the page's
    # acknowledgements of them.
    browser.execute_script(
        "window.__pushed = []; window.__acks = [];"
        "const take = window.__velmoraPush;"
        "window.__velmoraPush = (view, state, number) => {"
        "  window.__pushed.push([view, number]); take(view, state, number); };"
        "const handler = window.webkit.messageHandlers.velmora;"
        "const post = handler.postMessage.bind(handler);"
        "handler.postMessage = (message) => {"
        "  const answer = post(message);"
        "  if (message.command === 'view.ack') answer.then("
        "    () => window.__acks.push([message.args.view, message.args.number, 'ok']),"
        "    (e) => window.__acks.push([message.args.view, message.args.number, String(e)]));"
        "  return answer; };")
    for language in ["fr", "hr", "es", "de"]:
        session.invoke({"command": "root.selectLanguage", "args": {"language": language}})
    # Every view shows the last language; each push that brought a state was acknowledged and
    # the core took each acknowledgement.
    wait_until(lambda: browser.execute_script("return document.documentElement.lang") == "de",
               "the last language on the page")
    pushed = wait_until(lambda: browser.execute_script(
        "return window.__pushed.length > 0 && window.__pushed.length === window.__acks.length"
        " && window.__pushed"), "an acknowledgement of every push",
        state=lambda: browser.execute_script("return [window.__pushed, window.__acks]"))
    acks = browser.execute_script("return window.__acks")
    assert sorted(acks) == sorted([view, number, "ok"] for view, number in pushed)


def root_capture(display):
    """The whole screen once, as xwd writes it: rows of pixels, each in the masks the header
    gives. Returns the red, green and blue of a grid of sample points (every 16th pixel)."""
    data = subprocess.run(["xwd", "-root", "-silent", "-display", display], check=True,
                          capture_output=True, timeout=30).stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, width, height = fields[0], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, colours = fields[14:17], fields[19]
    assert bits_per_pixel in (24, 32), f"a screen of {bits_per_pixel} bits per pixel"
    start = header_size + 12 * colours
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def channel(pixel, mask):
        shift = (mask & -mask).bit_length() - 1
        return (pixel & mask) >> shift

    samples = []
    for y in range(0, height, 16):
        row = start + y * bytes_per_line
        for x in range(0, width, 16):
            at = row + step * x
            pixel = int.from_bytes(data[at:at + step], order)
            samples.append(tuple(channel(pixel, mask) for mask in masks))
    return samples


def white_share(samples):
    return sum(1 for r, g, b in samples if min(r, g, b) >= 0xf0) / len(samples)


@pytest.mark.skipif(shutil.which("xwd") is None, reason="needs xwd (scripts/bootstrap)")
@pytest.mark.parametrize("theme", ["Adwaita:dark", "Adwaita-dark"])
def test_a_dark_desktop_sees_no_white_frame_while_the_window_starts(start, display, theme):
    # The screen is black until the window maps; from then on a white window fills about half
    # of it. Captures taken one after the other from before the program starts until its page
    # has painted must never show that.
    shares = []
    failures = []
    done = threading.Event()

    def capture():
        try:
            while not done.is_set():
                shares.append(white_share(root_capture(display)))
                # A pause between captures leaves the program the processor it starts with; a
                # white frame lasts several of them.
                time.sleep(0.05)
        except Exception as failure:  # the test reports it, not the thread
            failures.append(failure)

    watcher = threading.Thread(target=capture)
    watcher.start()
    try:
        session = start(extra_env={"GTK_THEME": theme})
        # The page's own first frame after the footer came: a few more captures.
        time.sleep(1)
    finally:
        done.set()
        watcher.join(timeout=60)
    assert failures == []
    assert len(shares) >= 5, f"only {len(shares)} captures"
    assert max(shares) < 0.1, [round(s, 2) for s in shares]
    # The page itself is dark too: the web engine follows the same theme.
    assert session.browser.execute_script(
        "return matchMedia('(prefers-color-scheme: dark)').matches;")
