"""A session as a user: the program started on a display, driven only by
key presses and clicks on controls found by their accessible names."""

import sys

from driver import Program, SessionError, click, key, start_program, stop_program


def main():
    process = start_program()
    try:
        program = Program()
        main_window = program.window("Morvane")
        click(program.find("Optionen", "push button", within=main_window))
        program.window("Optionen")
        key("Escape")
        program.gone("Optionen")
        click(program.find("Datei", "menu item", within=main_window))
        click(program.find("Beenden", "menu item"))
        code = stop_program(process)
        if code != 0:
            raise SessionError(f"the program ended with {code}")
    except BaseException:
        process.kill()
        raise
    print("session passed")


if __name__ == "__main__":
    try:
        main()
    except SessionError as error:
        print(f"session failed: {error}", file=sys.stderr)
        sys.exit(1)
