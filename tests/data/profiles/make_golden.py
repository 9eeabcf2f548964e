#!/usr/bin/env python3
"""Writes the expected profile files of the profile tests.

The bytes are composed here from the file rules alone (element order, value
forms, Base64 with CR LF after every 76 characters, the component-stream form
of string lists), independently of the program's writer. Run it from this
folder; the tests compare the program's output with these files.
"""
import base64
import struct


def b64(data: bytes) -> str:
    text = base64.b64encode(data).decode("ascii")
    return "".join(text[i:i + 76] + ("\r\n" if len(text[i:i + 76]) == 76 else "")
                   for i in range(0, len(text), 76))


def esc(text: str) -> str:
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def el(name: str, content: str = "") -> str:
    return f"<{name}/>" if content == "" else f"<{name}>{content}</{name}>"


def s(text: str) -> str:
    """A record's own string: Base64 of its UTF-8 bytes, omitted when empty."""
    return text and b64(text.encode("utf-8"))


def prop(name: str, text: str) -> str:
    return el(name, text)


def record(cls: str, *props: str) -> str:
    return el(cls, "".join(props))


def stream(entries) -> str:
    out = b"\x07Strings\x01"
    for entry in entries:
        utf8 = entry.encode("utf-8")
        units = len(entry.encode("utf-16-le")) // 2
        if len(utf8) < 2 * units:
            if not entry.isascii():
                out += b"\x14" + struct.pack("<I", len(utf8)) + utf8
            elif len(utf8) <= 255:
                out += b"\x06" + bytes([len(utf8)]) + utf8
            else:
                out += b"\x0c" + struct.pack("<I", len(utf8)) + utf8
        else:
            out += b"\x12" + struct.pack("<I", units) + entry.encode("utf-16-le")
    out += b"\x00"
    return base64.b64encode(out).decode("ascii")


def action(op, caption, checked, kind, info, left="", right="", children=""):
    return el("Item", el("OpType", op) + el("Caption", esc(caption)) + el("Checked", checked) +
              el("ActionType", kind) + el("InfoText", esc(info)) +
              (el("FrameL", left) if left else "") + (el("FrameR", right) if right else "") +
              children)


def ocs(part, text=""):
    return record("TTextOcsData", prop("OpPartType", part), prop("SpecialDataType", "sdtNone"),
                  (prop("Text", s(text)) if text else ""), prop("IgnoreCase", "True"),
                  prop("WholeWords", "False"), prop("Regex", "False"),
                  prop("OcrType", "octIndexFromStart"), prop("OcrIndex", "1"))


def profile(info, filter_items, actions):
    return el("Profile", el("Info", el("Version", "3")) + el("InfoText", esc(info)) +
              el("General") + el("Filter", filter_items) + el("Actions", actions))


def write(name, text):
    with open(name, "wb") as f:
        f.write(text.encode("utf-8"))


# A profile holding one new replace action.
write("new_replace.LxProfile", profile("", "", action(
    "otTextReplace", "Ersetzen", "True", "tatAction", "",
    ocs("optReplaceText"), ocs("optReplaceTextWithText"))))

# A tree with every group kind, a string list, a line filter and a file filter.
LINE_FILTER_VALUES = ("<>\r\n\t<Items>\r\n\t\t<Item0>\r\n"
                      "\t\t\t<CompareType>cmpContainsStr</CompareType>\r\n"
                      "\t\t\t<CharType>chtDigit</CharType>\r\n"
                      "\t\t\t<Value>Zm9v</Value>\r\n"
                      "\t\t\t<Flags>rfIgnoreCase</Flags>\r\n"
                      "\t\t</Item0>\r\n\t</Items>\r\n</>")
LIST_ENTRIES = ["YWJj:ZGVm", "QUJD" * 70 + ":", "Grüße:Straße", "", "日本"]


def restriction(ocr_type, value, restr, direction):
    return ("(TWorkAreaRestrictionInfo)" + prop("OcrType", ocr_type) + prop("OcrIndex", "1") +
            prop("IgnoreCase", "True") + prop("WholeWords", "False") +
            prop("Restriction", restr) + (prop("Value", esc(value)) if value else "") +
            prop("AdjustmentInfo", "(TWorkAreaAdjustmentInfo)" + prop("VertDirection", direction) +
                 prop("Value", "0")))


filters = (el("Item0", el("FileProperty", "sokExtension") + el("CompareType", "cmpEndsStr") +
                       el("SizeUnit", "suByte") + el("Text", s("txt|log"))) +
           el("Item1", el("FileProperty", "sokSize") + el("CompareType", "cmpGreaterThan") +
                       el("SizeUnit", "suKiloByte") + el("Text", s("10"))))

line_filter = action(
    "otLineFilter", "Zeilenfilter", "True", "tatLineFilter", "",
    record("TLineFilterData", prop("OpPartType", "optLineFilter"),
           prop("SpecialDataType", "sdtNone"), prop("OcrType", "octAll"), prop("OcrIndex", "1"),
           prop("Values", s(LINE_FILTER_VALUES))),
    children=action("otLineTextReplace", "Ersetzen", "True", "tatAction", "",
                    ocs("optReplaceLineText", "foo"), ocs("optReplaceLineTextWithText", "bar")))

area = action(
    "otAreaLimiter", "Bereich bearbeiten", "True", "tatAreaLimiter", "",
    record("TAreaFilterData", prop("OpPartType", "optAreaLimiter"),
           prop("SpecialDataType", "sdtNone"),
           prop("StartInfo", restriction("octIndexFromStart", "a<b", "warLineContains", "vdUp")),
           prop("EndInfo", restriction("octIndexFromEnd", "", "warLineNumberEquals", "vdDown")),
           prop("Repetition", "warNone"), prop("RepetitionCount", "1")),
    children=action(
        "otTextMultiReplaceDictionary", "Mehrfach-Ersetzen [Wörterbuch]", "True", "tatAction", "",
        record("TStringListData", prop("OpPartType", "optTextMultiReplaceDictionary"),
               prop("SpecialDataType", "sdtNone"),
               prop("List", "(TStringList)" + el("DefinedProperties", stream(LIST_ENTRIES))),
               prop("ReplaceFlags", "[rfReplaceAll,rfIgnoreCase,rfWholeWordsOnly]"))))

text_filter = action(
    "otTextFilter", "Textfilter", "False", "tatContentFilter", "",
    record("TTextFilterData", prop("OpPartType", "optTextFilter"),
           prop("SpecialDataType", "sdtNone"), prop("CompareObjectType", "cotText"),
           prop("VarIndex", "0"), prop("Text", s("x<y&z\r\nw")), prop("IgnoreCase", "True"),
           prop("WholeWords", "False"), prop("CompareType", "cmpContainsStr")))

variable = action(
    "otVariableLimiter", "Variableninhalt bearbeiten", "True", "tatVariableLimiter", "",
    record("TVariableData", prop("OpPartType", "optVariableLimiter"),
           prop("SpecialDataType", "sdtNone"), prop("Value", "3"), prop("Name", s("Zähler"))),
    children=action(
        "otRepeater", "Wiederholen", "True", "tatRepeater", "",
        record("TRepetitionData", prop("OpPartType", "optRepeater"),
               prop("SpecialDataType", "sdtNone"), prop("AllowedNumberOfNoChanges", "1000"),
               prop("RepetitionType", "artRepeatWhile"), prop("RepetitionCount", "1")),
        children=action("otTextReplace", "", "True", "tatAction", "Kommentar <&>",
                        ocs("optReplaceText"), ocs("optReplaceTextWithText", "neu"))))

write("tree.LxProfile", profile("Beschreibung: Größe <10 & >2\r\nZeile 2", filters,
                                line_filter + area + text_filter + variable))
