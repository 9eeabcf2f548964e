"""A session as a user: the program started on a display, driven only by
key presses and clicks on controls found by their accessible names.

The user adds a folder of text files, builds a replace action, looks at the
preview, writes the files over the originals with a ZIP backup and restores
them from that backup. The files are checked on disk byte for byte."""

import os
import pathlib
import re
import sys

import pyatspi

from driver import (Program, SessionError, checked, click, key, screen_rows, screenshot,
                    start_program, stop_program, text_of, type_text, wait_until)

SEARCH = "red"
REPLACEMENT = "deep blue"

# The folder's files as bytes: line breaks and encodings the writing must keep.
ORIGINALS = {
    "plain.txt": b"red apple\nno fruit here\nred car\n",
    "crlf.txt": b"one red line\r\nsecond red\r\nlast\r\n",
    "latin1.txt": b"gr\xfcn und red\nrot \xe4\xf6\xfc\n",
    "untouched.txt": b"nothing to see\n",
}

# Every occurrence replaced; the words are ASCII, so replacing in the raw bytes
# is what the program must produce in every encoding used here.
EXPECTED = {name: data.replace(SEARCH.encode(), REPLACEMENT.encode())
            for name, data in ORIGINALS.items()}
CHANGED = sorted(name for name in ORIGINALS if EXPECTED[name] != ORIGINALS[name])


def changed_line_colour():
    """The background of a changed line in the preview, as the program defines it."""
    header = pathlib.Path(__file__).resolve().parents[2] / "src/app/preview/PreviewWindow.h"
    found = re.search(r"kChangedLine\s*=\s*0x([0-9A-Fa-f]{6})", header.read_text())
    if not found:
        raise SessionError(f"no colour of changed lines in {header}")
    value = int(found.group(1), 16)
    return bytes(((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF))


def has_pixel(row, colour):
    at = row.find(colour)
    while at != -1 and at % 3:
        at = row.find(colour, at + 1)
    return at != -1


def marked_bands(program, editor_name, within):
    """How many separate runs of lines the editor shows with the changed-line
    background."""
    editor = program.find(editor_name, "text", within=within)
    extents = editor.queryComponent().getExtents(0)
    colour = changed_line_colour()
    bands, inside = 0, False
    for row in screen_rows(extents.x, extents.y, extents.width, extents.height):
        marked = has_pixel(row, colour)
        if marked and not inside:
            bands += 1
        inside = marked
    return bands


def make_folder():
    folder = pathlib.Path(os.environ["HOME"]) / "texts"
    folder.mkdir(parents=True)
    for name, data in ORIGINALS.items():
        (folder / name).write_bytes(data)
    return folder


def files_on_disk(folder):
    return {path.name: path.read_bytes() for path in folder.iterdir()}


def add_folder(program, main_window, folder):
    click(program.find("Dateien", "page tab", within=main_window))
    click(program.find("Hinzufügen", "push button", within=main_window))
    key("o")  # the menu's "ORDNER..."
    dialog = program.window("Ordnerauswahl")
    # The tree opens at the home folder, with the focus. The user types the
    # folder's name, which the tree finds also when it is scrolled out of
    # sight (a crowded parent folder leaves the home folder at the bottom).
    tree = program.find("Verfügbare Ordner:", "tree", within=dialog)
    wait_until(lambda: tree.getState().contains(pyatspi.STATE_FOCUSED), "the focus in the folder tree")
    wait_until(lambda: program.find_all(folder.name, "table cell", within=tree, showing=False),
               "the folder read into the tree")
    type_text(folder.name)
    wait_until(lambda: selected_cell(program, tree, folder.name), "the folder chosen in the tree")
    click(program.find("Ordner übernehmen", "push button", within=dialog))
    chosen = program.find("Ausgewählte Ordner:", "list", within=dialog)
    wait_until(lambda: [item.name for item in chosen] == [str(folder)],
               f"{folder} as the only selected folder")
    click(program.find("Ordner hinzufügen", "push button", within=dialog))
    program.gone("Ordnerauswahl")
    file_list = program.find("Dateiliste", "tree", within=main_window)
    wait_until(lambda: sorted(cell_names(file_list) & set(ORIGINALS)) == sorted(ORIGINALS),
               "every file of the folder in the file list")
    return file_list


def selected_cell(program, within, name):
    return any(cell.getState().contains(pyatspi.STATE_SELECTED)
               for cell in program.find_all(name, "table cell", within=within, showing=False))


def cell_names(table):
    names = set()
    for cell in table:
        try:
            names.add(cell.name)
        except Exception:
            pass
    return names


def row_of(table, first_cell_name):
    """The cells' names of the row whose cell is named first_cell_name, from
    that cell on."""
    cells = [cell.name for cell in table]
    start = cells.index(first_cell_name)
    return cells[start:]


def add_replace_action(program, main_window):
    click(program.find("Aktionen", "page tab", within=main_window))
    click(program.find("Hinzufügen", "push button", within=main_window))
    key("t")  # "Text bearbeiten"
    key("e")  # its "Ersetzen"
    actions = program.find("Aktionsliste", "tree", within=main_window)
    wait_until(lambda: "Ersetzen" in cell_names(actions), "the replace action in the action list")
    search = program.find("Suchbegriff:", "text", within=main_window)
    click(search)
    type_text(SEARCH)
    wait_until(lambda: text_of(search) == SEARCH, "the search text typed")
    # Every occurrence, not only the first one counted from the start.
    click(program.find("vom Anfang gezählt", "combo box", within=main_window))
    key("a", "Return")
    program.find("alle Vorkommen", "combo box", within=main_window)
    replacement = program.find("Text:", "text", within=main_window)
    click(replacement)
    type_text(REPLACEMENT)
    wait_until(lambda: text_of(replacement) == REPLACEMENT, "the replacement typed")


def check_preview(program, main_window, file_list):
    click(program.find("Dateien", "page tab", within=main_window))
    for name in ORIGINALS:
        click(program.find(name, "table cell", within=file_list))
        program.find(f"Angezeigte Datei: {name}", "label", within=main_window)
        preview = program.find("Vorschau", "text", within=main_window)
        # The editors show the text with its line breaks, decoded.
        wanted = EXPECTED[name].decode("cp1252" if name == "latin1.txt" else "utf-8")
        wait_until(lambda: text_of(preview) == wanted, f"the preview of {name}")
        changed = "ja" if name in CHANGED else "nein"
        wait_until(lambda: row_of(file_list, name)[2] == changed,
                   f"{name} marked {changed!r} in the column \"Änderungen\"")
    # plain.txt: its first and last lines changed, the middle one not.
    click(program.find("plain.txt", "table cell", within=file_list))
    program.find("Angezeigte Datei: plain.txt", "label", within=main_window)
    wait_until(lambda: marked_bands(program, "Vorschau", main_window) == 2,
               "lines 1 and 3 of plain.txt marked as changed in the preview")
    click(program.find("untouched.txt", "table cell", within=file_list))
    program.find("Angezeigte Datei: untouched.txt", "label", within=main_window)
    wait_until(lambda: marked_bands(program, "Vorschau", main_window) == 0,
               "no line of untouched.txt marked as changed")


def write_with_backup(program, main_window, folder):
    click(program.find("Speichern", "push button", within=main_window))
    dialog = program.window("Dateien speichern")
    click(program.find("Bestehende Dateien überschreiben", "radio button", within=dialog))
    backup = program.find("Sicherung als ZIP-Archiv", "check box", within=dialog)
    if not checked(backup):
        click(backup)
    wait_until(lambda: checked(backup), "the backup switched on")
    if files_on_disk(folder) != ORIGINALS:
        raise SessionError("files changed before the writing started")
    click(program.find("Start", "push button", within=dialog))
    program.find("Status: Dateien wurden geschrieben", "label", within=dialog, timeout=120)
    results = program.find("Ausgabe", "tree", within=dialog)
    for name in ORIGINALS:
        state = "Ausgabe erfolgreich" if name in CHANGED else "Keine Änderungen festgestellt"
        wait_until(lambda: row_of(results, str(folder / name))[1] == state,
                   f"{name} reported as {state!r}")
    on_disk = files_on_disk(folder)
    for name in ORIGINALS:
        if on_disk[name] != EXPECTED[name]:
            raise SessionError(f"{name} written as {on_disk[name]!r}, not {EXPECTED[name]!r}")
    if set(on_disk) != set(ORIGINALS):
        raise SessionError(f"the folder holds {sorted(on_disk)} after the writing")
    backups = sorted((pathlib.Path(os.environ["MORVANE_DATA_DIR"]) / "Backups").glob("*.zip"))
    if len(backups) != 1:
        raise SessionError(f"backups after the writing: {backups}")
    click(program.find("Schließen", "push button", within=dialog))
    program.gone("Dateien speichern")


def restore(program, main_window, folder):
    click(program.find("Wiederherstellen", "push button", within=main_window))
    window = program.window("Wiederherstellung")
    backups = program.find("Sicherungen:", "list", within=window)
    wait_until(lambda: backups.childCount == 1, "the one backup listed")
    click(backups.getChildAtIndex(0))
    contained = program.find("Enthaltene Dateien:", "tree", within=window)
    wait_until(lambda: sorted(cell_names(contained) & set(ORIGINALS)) == CHANGED,
               "the changed files, and only those, in the backup")
    click(program.find("Wiederherstellung starten", "push button", within=window))
    wait_until(lambda: files_on_disk(folder) == ORIGINALS,
               "the files back as they were, byte for byte", timeout=120)
    for name in CHANGED:
        wait_until(lambda: row_of(contained, name)[1] == "Wiederhergestellt",
                   f"{name} reported as restored")
    # The program tells the outcome in a message of its own.
    message = program.window("Wiederherstellung", exclude=window)
    program.find("Wiederherstellung erfolgreich", "label", within=message)
    click(program.find("OK", "push button", within=message))
    click(program.find("Schließen", "push button", within=window))
    program.gone("Wiederherstellung")


def quit_program(program, main_window):
    click(program.find("Datei", "menu item", within=main_window))
    click(program.find("Beenden", "menu item", within=main_window))
    # The new action list was never saved: the program asks, the user declines.
    question = program.window("Morvane", exclude=main_window)
    click(program.find("Nein", "push button", within=question))


def main():
    folder = make_folder()
    process = start_program()
    try:
        program = Program()
        main_window = program.window("Morvane")
        file_list = add_folder(program, main_window, folder)
        add_replace_action(program, main_window)
        check_preview(program, main_window, file_list)
        write_with_backup(program, main_window, folder)
        restore(program, main_window, folder)
        quit_program(program, main_window)
        code = stop_program(process)
        if code != 0:
            raise SessionError(f"the program ended with {code}")
    except BaseException:
        shot = os.environ.get("MORVANE_SESSION_FAILURE_SHOT")
        if shot:
            screenshot(shot)
            print(f"the screen at the failure: {shot}", file=sys.stderr)
        process.kill()
        raise
    print("session passed")


if __name__ == "__main__":
    try:
        main()
    except SessionError as error:
        print(f"session failed: {error}", file=sys.stderr)
        sys.exit(1)
