"""Drives the running program as a user does: finds its controls by their
accessible names through the accessibility bus and sends real key presses
and mouse clicks to the X display (xdotool)."""

import os
import subprocess
import time

import pyatspi

# Generous: a loaded machine with a sanitizer build may take many seconds a step.
TIMEOUT = 60.0


class SessionError(AssertionError):
    pass


def _alive(node):
    try:
        return node is not None and node.getRoleName() is not None
    except Exception:
        return False


def _children(node):
    try:
        count = node.childCount
    except Exception:
        return []
    result = []
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        if child is not None:
            result.append(child)
    return result


def _showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def _walk(node, depth=0, showing_only=False):
    """node and the nodes below it; with showing_only, hidden parts are left
    out whole (a hidden window may hold big trees that are slow to list)."""
    yield node
    if depth > 40:
        return
    for child in _children(node):
        if showing_only and not _showing(child):
            continue
        yield from _walk(child, depth + 1, showing_only)


def wait_until(condition, what, timeout=TIMEOUT):
    """Polls until condition() gives a true value, which it returns."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise SessionError(f"timed out waiting for {what}")


class Program:
    def __init__(self, name="Morvane"):
        self.app = wait_until(lambda: self._find_app(name), f"the application {name}")

    @staticmethod
    def _find_app(name):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in _children(desktop):
            try:
                if app.name == name:
                    return app
            except Exception:
                pass
        return None

    def find_all(self, name=None, role=None, within=None, showing=True):
        root = within or self.app
        found = []
        for node in _walk(root, showing_only=showing):
            try:
                if name is not None and node.name != name:
                    continue
                if role is not None and node.getRoleName() != role:
                    continue
            except Exception:
                continue
            if showing and not _showing(node):
                continue
            found.append(node)
        return found

    def find(self, name=None, role=None, within=None, timeout=TIMEOUT):
        """The one showing control with that accessible name (and role)."""
        def one():
            nodes = self.find_all(name, role, within)
            return nodes[0] if nodes else None
        return wait_until(one, f"a control {name!r} ({role or 'any role'})", timeout)

    def window(self, title_part, timeout=TIMEOUT, exclude=None):
        """A showing top-level window (frame or dialog) whose title contains
        title_part, other than exclude."""
        def one():
            for node in _children(self.app):
                try:
                    if exclude is not None and node == exclude:
                        continue
                    if title_part in node.name and _showing(node):
                        return node
                except Exception:
                    pass
            return None
        return wait_until(one, f"a window titled like {title_part!r}", timeout)

    def gone(self, title_part, timeout=TIMEOUT):
        def none_left():
            for node in _children(self.app):
                try:
                    if title_part in node.name and _showing(node):
                        return False
                except Exception:
                    pass
            return True
        wait_until(none_left, f"the window {title_part!r} to close", timeout)


def centre(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    if extents.width <= 0 or extents.height <= 0:
        raise SessionError(f"{node.name!r} has no size on screen")
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def click(node, button=1, double=False):
    x, y = centre(node)
    xdotool("mousemove", "--sync", x, y)
    xdotool("click", "--repeat", 2 if double else 1, button)
    time.sleep(0.2)


def key(*keys):
    xdotool("key", "--delay", 60, *keys)
    time.sleep(0.2)


def type_text(text):
    xdotool("type", "--delay", 25, text)
    time.sleep(0.2)


def text_of(node):
    try:
        t = node.queryText()
        return t.getText(0, t.characterCount)
    except Exception:
        return node.name


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def start_program(args=(), language="De"):
    """Starts the program with a data folder whose options choose the
    language; returns the process."""
    import pathlib
    data = pathlib.Path(os.environ["MORVANE_DATA_DIR"])
    data.mkdir(parents=True, exist_ok=True)
    (data / "Options.xml").write_text(
        '<?xml version="1.0" encoding="UTF-8"?>\n<Options><Info><Version>1</Version></Info>'
        f"<General><LanguageType>lng{language}</LanguageType><LanguageChosen>True</LanguageChosen>"
        "</General></Options>\n", encoding="utf-8")
    return subprocess.Popen([os.environ["MORVANE_PROGRAM"], *map(str, args)])


def stop_program(process, timeout=30):
    """Waits for the program to end; its exit code."""
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        raise SessionError("the program did not end")


def dump(node):
    """The showing accessibility tree under node as indented "role: name"
    lines (for finding out what a window offers)."""
    lines = []

    def visit(current, depth):
        try:
            lines.append("  " * depth + f"{current.getRoleName()}: {current.name!r}")
        except Exception:
            return
        if depth < 40:
            for child in _children(current):
                if _showing(child):
                    visit(child, depth + 1)
    visit(node, 0)
    return "\n".join(lines)


def _screen():
    import sys
    sys.path.insert(0, os.path.dirname(os.environ["MORVANE_SESSION_XWD2PNG"]))
    import xwd2png
    return xwd2png


def screen_rows(x, y, width, height):
    """The screen's pixels in a rectangle: one bytes object of RGB triples a row."""
    return _screen().read_xwd(os.environ["MORVANE_SESSION_SCREEN"], (x, y, width, height))[2]


def screenshot(png_path):
    """Writes the virtual screen as a PNG (for seeing why a step failed)."""
    xwd2png = _screen()
    xwd2png.write_png(png_path, *xwd2png.read_xwd(os.environ["MORVANE_SESSION_SCREEN"]))
