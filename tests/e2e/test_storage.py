"""Saves that fail, told in the window: a read-only data folder shows the banner while the edits
stay in the program, and once the folder takes writes again everything reaches the file and the
banner goes.

The folder is made read-only by a read-only bind mount (the suite runs in a mount namespace of
its own, see run_e2e); root ignores a folder's permissions, so those serve only where no mount
can be made.
"""

import os
import subprocess

import pytest

from conftest import wait_until
from test_project import APP_FOLDER, PAGE, chips, find, stored_file, type_into

BANNER = ("const b = document.querySelector('app-root').shadowRoot"
          ".querySelector('.banner.save-problem'); return b ? b.textContent.trim() : null;")


def accepts_writes(folder):
    probe = folder / ".write-probe"
    try:
        probe.touch(exist_ok=False)
    except OSError:
        return False
    probe.unlink()
    return True


class ReadOnly:
    """Makes a folder refuse writes and takes that back."""

    def __init__(self, folder):
        self.folder = folder
        self.mounted = False

    def __enter__(self):
        mount = subprocess.run(["mount", "--bind", str(self.folder), str(self.folder)],
                               capture_output=True)
        if mount.returncode == 0:
            self.mounted = True
            subprocess.run(["mount", "-o", "remount,bind,ro", str(self.folder)], check=False,
                           capture_output=True)
        if accepts_writes(self.folder):
            os.chmod(self.folder, 0o555)
        if accepts_writes(self.folder):
            self.undo()
            pytest.skip("no way to make a folder read-only here")
        return self

    def undo(self):
        if self.mounted:
            subprocess.run(["umount", "-l", str(self.folder)], check=False)
            self.mounted = False
        os.chmod(self.folder, 0o755)

    def __exit__(self, *exc):
        self.undo()


def file_holds(session, text):
    path = stored_file(session)
    return path.exists() and text in path.read_text(encoding="utf-8")


def test_a_read_only_data_folder_shows_the_banner_keeps_the_edits_and_saves_them_later(start):
    session = start()
    session.browser.execute_script(
        "document.querySelector('app-root').shadowRoot"
        ".querySelectorAll('nav .tab')[1].click();")
    type_into(session, find(session, "input.new-project"), "Home", enter=True)
    wait_until(lambda: file_holds(session, '"Home"'), "the new project in projects.json")

    folder = session.data_home / APP_FOLDER
    with ReadOnly(folder):
        room_field = session.browser.execute_script(
            PAGE + "return page.querySelector('.label-group.rooms input.field');")
        type_into(session, room_field, "Hall", enter=True)
        banner = wait_until(lambda: session.browser.execute_script(BANNER), "the banner")
        assert "projects.json" in banner
        # The edit stays in the program while the file goes without it.
        wait_until(lambda: chips(session) == ["Hall"], "the room's chip")
        assert not file_holds(session, "Hall")

    # Writable again: the next retry brings the room to the disk without another change.
    wait_until(lambda: file_holds(session, '"Hall"'), "the room in projects.json")
    wait_until(lambda: session.browser.execute_script(BANNER) is None, "the banner to go")
