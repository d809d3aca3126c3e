"""An accessibility audit with axe-core inside the real page, in both themes, against the lab's
simulated household: after a scan on the discovery page, on the project page with grouped
rows and a pending confirmation, and with a sign-in form that names a problem. Also the state
indicators' contrast and shape. axe is the version that package-lock.json pins; the harness
injects it through the driver, so the page itself never carries it.
"""

import re

import pytest

from conftest import ROOT, catalogue, wait_until
from test_discovery import LAB_RANGE, range_field, scan, shoot
from test_project import (click, find, household_project, row_control, rows, selected_tab,
                          text, texts)
from test_sign_in import PROTECTED, ROW as SIGN_IN_ROW, SUBMIT, protected_project
from test_sign_in import row as sign_in_row

AXE = ROOT / "src/web/node_modules/axe-core/axe.min.js"

pytestmark = pytest.mark.skipif(not AXE.exists(), reason="needs axe-core (scripts/bootstrap)")

# Runs axe over the whole document, open shadow roots included, and resolves with each
# violation's rule, impact and nodes.
AXE_RUN = """
const done = arguments[arguments.length - 1];
axe.run(document, { resultTypes: ['violations'] }).then(
  (result) => done(result.violations.map((v) => ({
    id: v.id, impact: v.impact,
    nodes: v.nodes.map((n) => ({ target: n.target, why: n.failureSummary })),
  }))),
  (error) => done([{ id: 'axe failed', impact: String(error), nodes: [] }]));"""

THEMES = [pytest.param("en", False, id="en-light"), pytest.param("de", True, id="de-dark")]


def violations(session):
    if not session.browser.execute_script("return typeof window.axe === 'object';"):
        # The driver runs the source as a function body: `axe` would stay local to it.
        session.browser.execute_script(AXE.read_text(encoding="utf-8") + "\nwindow.axe = axe;")
    session.browser.set_script_timeout(120)
    return session.browser.execute_async_script(AXE_RUN)


def summary(found):
    return "\n".join(f"{v['id']} ({v['impact']}): {len(v['nodes'])} nodes, first "
                     f"{v['nodes'][0]['target'] if v['nodes'] else '-'}: "
                     f"{v['nodes'][0]['why'] if v['nodes'] else ''}" for v in found)


@pytest.mark.parametrize("language,dark", THEMES)
def test_the_discovery_page_after_a_scan_has_no_violations(start, language, dark):
    session = start(language=language, dark=dark)
    wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE, "the preset")
    scan(session, language)
    words = catalogue(language)
    # Every device's status is in, so the rows show their final state and buttons.
    wait_until(lambda: not session.browser.execute_script(
        "const page = document.querySelector('app-root').shadowRoot"
        ".querySelector('app-discovery-page').shadowRoot;"
        "return Array.from(page.querySelectorAll('app-device-row')).some((r) =>"
        " (r.shadowRoot.querySelector('.device-hint') || {}).textContent === arguments[0]);",
        words["device.loading"]), "every device's status")
    shoot(session, f"a11y-discovery-{language}-{'dark' if dark else 'light'}")
    found = violations(session)
    assert found == [], summary(found)


@pytest.mark.parametrize("language,dark", THEMES)
def test_the_project_page_with_groups_and_a_pending_confirmation_has_no_violations(
        start, language, dark):
    session = start(language=language, dark=dark, prepare=household_project)
    wait_until(lambda: selected_tab(session) == 1, "the project tab at start")
    wait_until(lambda: len(rows(session)) == 6 and all(r["state"] for r in rows(session)),
               "every row with its state")
    wait_until(lambda: len(texts(session, "h3.group-title")) == 3, "the three groups")
    words = catalogue(language)
    click(session, row_control(session, "10.77.0.21", "button.remove"))
    wait_until(lambda: text(session, "button.remove[title]") is not None and
               words["project.deleteConfirm"] in texts(session, "button.remove"),
               "the pending confirmation")
    # The project's delete button armed, and a room removed: the undo notice shows.
    click(session, find(session, "button.delete"))
    wait_until(lambda: text(session, "button.delete") == words["project.deleteConfirm"],
               "the armed delete button")
    click(session, find(session, ".label-group.rooms .chip-remove"))
    wait_until(lambda: text(session, ".undo-notice button.undo") == words["undo.button"],
               "the undo notice")
    shoot(session, f"a11y-project-{language}-{'dark' if dark else 'light'}")
    found = violations(session)
    assert found == [], summary(found)


def test_the_window_keeps_a_size_where_the_narrow_layout_is_usable(start):
    session = start()
    session.browser.set_window_size(100, 100)
    wait_until(lambda: session.browser.execute_script(
        "return window.innerWidth <= 400 && window.innerHeight <= 520;"), "the shrunk window")
    assert session.browser.execute_script(
        "return [window.innerWidth, window.innerHeight];") == [360, 480]


@pytest.mark.parametrize("language,dark", THEMES)
def test_a_sign_in_problem_in_the_form_has_no_violations(start, language, dark):
    session = start(language=language, dark=dark, prepare=protected_project)
    ip = PROTECTED[1]["ip"]
    words = catalogue(language)
    wait_until(lambda: (sign_in_row(session, ip) or {}).get("offer") == words["signIn.open"],
               "the sign-in offer")
    session.browser.execute_script(SIGN_IN_ROW + "part.querySelector('button.offer').click();",
                                   f" {ip}")
    wait_until(lambda: sign_in_row(session, ip)["form"], "the sign-in form")
    session.browser.execute_script(SUBMIT, f" {ip}", "")
    wait_until(lambda: session.browser.execute_script(
        SIGN_IN_ROW + "const p = part.querySelector('.problem'); return p && p.textContent.trim();",
        f" {ip}") == words["signIn.emptyPassword"], "the problem in the form")
    shoot(session, f"a11y-sign-in-{language}-{'dark' if dark else 'light'}")
    found = violations(session)
    assert found == [], summary(found)


# For each state indicator: the page's background, the border colour and width of the marked
# control and of an unmarked one beside it, and whether each has the check mark drawn before it.
INDICATORS = """
const page = document.querySelector('app-root').shadowRoot.querySelector('app-project-page').shadowRoot;
const row = Array.from(page.querySelectorAll('app-device-row')).find(
  (r) => r.shadowRoot.querySelector('.switch[aria-pressed=true]'));
const look = (e) => {
  const style = getComputedStyle(e);
  const mark = getComputedStyle(e, '::before');
  return { border: style.borderTopColor, shadow: style.boxShadow,
           mark: mark.content !== 'none' && mark.borderRightWidth !== '0px' };
};
return {
  background: getComputedStyle(document.body).backgroundColor,
  switch: [look(row.shadowRoot.querySelector('.switch[aria-pressed=true]')),
           look(row.shadowRoot.querySelector('.switch[aria-pressed=false]'))],
  groupMode: [look(page.querySelector('.preset[aria-pressed=true]')),
              look(page.querySelector('.preset[aria-pressed=false]'))],
};"""


def luminance(css_colour):
    values = [int(v) for v in re.findall(r"\d+", css_colour)[:3]]
    linear = [v / 255 / 12.92 if v / 255 <= 0.04045 else ((v / 255 + 0.055) / 1.055) ** 2.4
              for v in values]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(first, second):
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


@pytest.mark.parametrize("language,dark", THEMES)
def test_the_pressed_switch_and_the_active_grouping_show_by_shape_and_at_3_to_1(
        start, language, dark):
    session = start(language=language, dark=dark, prepare=household_project)
    wait_until(lambda: selected_tab(session) == 1, "the project tab at start")
    wait_until(lambda: any(r["state"] for r in rows(session)), "a row with its state")
    found = session.browser.execute_script(INDICATORS)
    for indicator in ("switch", "groupMode"):
        marked, unmarked = found[indicator]
        assert contrast(marked["border"], found["background"]) >= 3, (indicator, found)
        assert marked["mark"] and not unmarked["mark"], (indicator, found)
        assert marked["shadow"] != "none" and unmarked["shadow"] == "none", (indicator, found)


@pytest.mark.parametrize("language,dark", THEMES)
def test_cover_light_and_meter_rows_have_no_violations(start, language, dark):
    session = start(language=language, dark=dark)
    wait_until(lambda: range_field(session).get_attribute("value") == LAB_RANGE, "the preset")
    scan(session, language)
    words = catalogue(language)
    # The Shelly 2.5 in roller mode, the dimmer and the energy meter, one after the other.
    rows_in_view = (
        "const page = document.querySelector('app-root').shadowRoot"
        ".querySelector('app-discovery-page').shadowRoot;"
        "const rows = Array.from(page.querySelectorAll('app-device-row'));"
        "const row = rows.find((r) => r.row && r.row.status.kind === 'cover');"
        "if (!row) return [];"
        "row.scrollIntoView({block: 'start'});"
        "return rows.filter((r) => r.row).map((r) => r.row.status.kind);")
    wait_until(lambda: {"cover", "light", "meter"} <= set(
        session.browser.execute_script(rows_in_view)), "a cover, a light and a meter row")
    wait_until(lambda: not session.browser.execute_script(
        "const page = document.querySelector('app-root').shadowRoot"
        ".querySelector('app-discovery-page').shadowRoot;"
        "return Array.from(page.querySelectorAll('app-device-row')).some((r) =>"
        " (r.shadowRoot.querySelector('.device-hint') || {}).textContent === arguments[0]);",
        words["device.loading"]), "every device's status")
    session.browser.execute_script(rows_in_view)
    shoot(session, f"rows-of-every-kind-{language}-{'dark' if dark else 'light'}")
    found = violations(session)
    assert found == [], summary(found)
