"""An accessibility audit with axe-core inside the real page, in both themes, against the lab's
simulated household: after a scan on the discovery page, and on the project page with grouped
rows and a pending confirmation. axe is the version that package-lock.json pins; the harness
injects it through the driver, so the page itself never carries it.
"""

import pytest

from conftest import ROOT, catalogue, wait_until
from test_discovery import LAB_RANGE, range_field, scan, shoot
from test_project import (click, find, household_project, row_control, rows, selected_tab,
                          text, texts)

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
