#!/usr/bin/env python3
"""Writes the profiles of the whole-batch comparison (bench/compare.sh).

    bench/profiles.py DEST

replace.LxProfile      every "foo" becomes "barbaz" (letter case respected)
regex.LxProfile        every match of "fo+", ignoring case, becomes "barbaz"
deletelines.LxProfile  every line that contains "obsolete" is deleted

The files are written in the profile format directly: records keep their
texts as Base64 of the UTF-8 bytes, and a line filter keeps its conditions as
a small XML text of its own; values a record does not name keep their
defaults when the profile is read.
"""

import base64
import os
import sys


def b64(text):
    return base64.b64encode(text.encode("utf-8")).decode("ascii")


def el(name, content=""):
    return f"<{name}/>" if content == "" else f"<{name}>{content}</{name}>"


def profile(*actions):
    return ("<Profile>" + el("Info", el("Version", "3")) + "<InfoText/><General/><Filter/>" +
            el("Actions", "".join(actions)) + "</Profile>")


def action(op_type, action_type, left, right=""):
    return el("Item", el("OpType", op_type) + el("Checked", "True") +
              el("ActionType", action_type) + el("FrameL", left) +
              (el("FrameR", right) if right else ""))


def text_record(part_type, text, ignore_case, regex):
    return el("TTextOcsData", el("OpPartType", part_type) + el("Text", b64(text)) +
              el("IgnoreCase", str(ignore_case)) + el("Regex", str(regex)) +
              el("OcrType", "octAll"))


def replace(search, new, ignore_case, regex):
    return action("otTextReplace", "tatAction",
                  text_record("optReplaceText", search, ignore_case, regex),
                  text_record("optReplaceTextWithText", new, False, False))


def lines_containing(word):
    values = ("<>\r\n\t<Items>\r\n\t\t<Item0>\r\n"
              "\t\t\t<CompareType>cmpContainsStr</CompareType>\r\n"
              f"\t\t\t<Value>{b64(word)}</Value>\r\n"
              "\t\t\t<Flags></Flags>\r\n"
              "\t\t</Item0>\r\n\t</Items>\r\n</>")
    return action("otLinesRemove", "tatAction",
                  el("TLineFilterData", el("OpPartType", "optRemoveLinesByFilter") +
                     el("Values", b64(values)) + el("OcrType", "octAll")))


PROFILES = {
    "replace.LxProfile": profile(replace("foo", "barbaz", False, False)),
    "regex.LxProfile": profile(replace("fo+", "barbaz", True, True)),
    "deletelines.LxProfile": profile(lines_containing("obsolete")),
}


def main(argv):
    if len(argv) != 2:
        sys.stderr.write(f"usage: {argv[0]} DEST\n")
        return 2
    os.makedirs(argv[1], exist_ok=True)
    for name, content in PROFILES.items():
        with open(os.path.join(argv[1], name), "w", encoding="utf-8") as out:
            out.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
