#!/usr/bin/env python3
"""Writes the reference tables of the single-byte code pages that the codec
conformance test checks against (tests/data/codepages/NNNNN.txt), and for
the multi-byte code pages the bytes of a corpus of real text
(tests/data/codepages/multibyte/NNNNN.txt).

The tables come from Python's codecs and from glibc's iconv (called through
ctypes), never from the program's own tables. Where both know a code page
and disagree on a byte, or where the only source is known to differ from the
vendor's table, the case is settled below, with the reason written next to
the byte in the reference file. Run it once on a glibc system; the output is
committed."""

import codecs
import ctypes
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
TARGET = ROOT / "tests" / "data" / "codepages"

# code page: (Python codec, glibc iconv name); None where that side lacks it.
SOURCES = {
    37: ("cp037", "IBM037"), 437: ("cp437", "IBM437"), 500: ("cp500", "IBM500"),
    708: (None, "ASMO-708"), 720: ("cp720", None), 737: ("cp737", "CP737"),
    775: ("cp775", "CP775"), 850: ("cp850", "IBM850"), 852: ("cp852", "IBM852"),
    855: ("cp855", "IBM855"), 857: ("cp857", "IBM857"), 858: ("cp858", "IBM858"),
    860: ("cp860", "IBM860"), 861: ("cp861", "IBM861"), 862: ("cp862", "IBM862"),
    863: ("cp863", "IBM863"), 864: ("cp864", "IBM864"), 865: ("cp865", "IBM865"),
    866: ("cp866", "IBM866"), 869: ("cp869", "IBM869"), 870: (None, "IBM870"),
    874: ("cp874", "CP874"), 875: ("cp875", "IBM875"), 1026: ("cp1026", "IBM1026"),
    1047: (None, "IBM1047"), 1140: ("cp1140", "IBM1140"),
    **{page: (None, f"IBM{page}") for page in range(1141, 1150)},
    **{page: (f"cp{page}", f"CP{page}") for page in range(1250, 1259)},
    10000: ("mac_roman", "MACINTOSH"), 10004: ("mac_arabic", None),
    10006: ("mac_greek", None), 10007: ("mac_cyrillic", "MAC-CYRILLIC"),
    10017: (None, "MAC-UK"), 10029: ("mac_latin2", "MAC-CENTRALEUROPE"),
    10079: ("mac_iceland", "MAC-IS"), 10081: ("mac_turkish", None),
    10082: ("mac_croatian", None), 20127: ("ascii", "US-ASCII"),
    20273: ("cp273", "IBM273"), 20277: (None, "IBM277"), 20278: (None, "IBM278"),
    20280: (None, "IBM280"), 20284: (None, "IBM284"), 20285: (None, "IBM285"),
    20297: (None, "IBM297"), 20420: (None, "IBM420"), 20424: ("cp424", "IBM424"),
    20866: ("koi8_r", "KOI8-R"), 20871: (None, "IBM871"), 21025: (None, "IBM1025"),
    21866: ("koi8_u", "KOI8-U"), 28591: ("latin_1", "ISO-8859-1"),
    **{28590 + n: (f"iso8859_{n}", f"ISO-8859-{n}") for n in range(2, 10)},
    28603: ("iso8859_13", "ISO-8859-13"), 28605: ("iso8859_15", "ISO-8859-15"),
    38598: ("iso8859_8", "ISO-8859-8"),
}

MACRON = "Microsoft's EBCDIC tables (CP037.TXT, CP500.TXT, CP1026.TXT) give IBM's macron/overline as U+00AF"
MS_EBCDIC = "Microsoft's {}.TXT (VENDORS/MICSFT/EBCDIC), which Python's codec carries"
APPLE = "Apple's {}.TXT (VENDORS/APPLE), which Python's codec carries; glibc's table is older"
IBM_CDRA = ("IBM's own table of the page (CDRA, as in ICU's ibm-{} converter) has {}; "
            "Windows' EBCDIC pages are IBM's, and glibc's differs here")

# code page: {byte: (character or None for undefined, reason)}
SETTLED = {
    875: {b: (0x1A, MS_EBCDIC.format("CP875")) for b in (0xDC, 0xE1, 0xEC, 0xED, 0xFC, 0xFD)}
    | {0x6A: (0x7C, MS_EBCDIC.format("CP875")), 0x74: (0xA0, MS_EBCDIC.format("CP875")),
       0xDD: (0x387, MS_EBCDIC.format("CP875"))},
    1026: {0x9D: (0xB8, MS_EBCDIC.format("CP1026")), 0xBC: (0xAF, MS_EBCDIC.format("CP1026"))},
    10000: {0xC6: (0x2206, APPLE.format("ROMAN")), 0xF0: (0xF8FF, APPLE.format("ROMAN"))},
    10007: {0xFF: (0x20AC, APPLE.format("CYRILLIC"))},
    10079: {b: (c, APPLE.format("ICELAND")) for b, c in {
        0xA0: 0xDD, 0xC6: 0x2206, 0xD0: 0x2013, 0xD1: 0x2014, 0xD7: 0x25CA, 0xDB: 0x20AC,
        0xDC: 0xD0, 0xDD: 0xF0, 0xE0: 0xFD, 0xF0: 0xF8FF, 0xF6: 0x2C6, 0xF7: 0x2DC}.items()},
    20273: {0xBC: (0xAF, MACRON + "; Python's cp273 follows a later IBM table with U+203E")},
    20285: {0xA1: (0xAF, MACRON)},
    20424: {0x78: (0x2017, "IBM's CP424.TXT, which Python's codec carries; glibc's U+21D4 is not IBM's"),
            0x8F: (0xB1, "IBM's CP424.TXT, which Python's codec carries; glibc leaves it undefined")},
    870: {0xB0: (0x2D9, IBM_CDRA.format("870", "DOT ABOVE, from the ISO 8859-2 repertoire of the page"))},
    20278: {0x71: (0x5C, IBM_CDRA.format("278", "the backslash here and É at 0xE0")),
            0xE0: (0xC9, IBM_CDRA.format("278", "É here and the backslash at 0x71"))},
    20871: {0x4A: (0xDE, IBM_CDRA.format("871", "capital thorn here and small thorn at 0xC0")),
            0xC0: (0xFE, IBM_CDRA.format("871", "small thorn here and capital thorn at 0x4A"))},
    20420: {0x45: (0x200B, IBM_CDRA.format("420_X120", "ZERO WIDTH SPACE"))},
}

# Windows' own conversion (MultiByteToWideChar) passes the bytes 0x80-0x9F
# that the published tables of its ANSI pages leave undefined as the C1
# controls of the same value, so files holding them read and write back as
# on Windows. The published tables, and so Python and glibc, leave them out.
C1_PASSED = "Windows' own conversion passes it as the C1 control of the same value"
for page, codec in ((874, "cp874"), (1250, "cp1250"), (1251, "cp1251"), (1252, "cp1252"),
                    (1253, "cp1253"), (1254, "cp1254"), (1255, "cp1255"), (1257, "cp1257"),
                    (1258, "cp1258")):
    for byte in range(0x80, 0xA0):
        try:
            bytes([byte]).decode(codec)
        except UnicodeDecodeError:
            SETTLED.setdefault(page, {})[byte] = (byte, C1_PASSED)

libc = ctypes.CDLL("libc.so.6")
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p] + [ctypes.c_void_p] * 4
libc.iconv_close.argtypes = [ctypes.c_void_p]
FAILED = ctypes.c_size_t(-1).value


def iconv_character(handle, byte):
    source = ctypes.create_string_buffer(bytes([byte]), 1)
    target = ctypes.create_string_buffer(16)
    source_at, source_left = ctypes.c_char_p(ctypes.addressof(source)), ctypes.c_size_t(1)
    target_at, target_left = ctypes.c_char_p(ctypes.addressof(target)), ctypes.c_size_t(16)
    result = libc.iconv(handle, ctypes.byref(source_at), ctypes.byref(source_left),
                        ctypes.byref(target_at), ctypes.byref(target_left))
    # A letter that may combine with what follows (1255, 1258) is held back
    # until the end of the input is told.
    libc.iconv(handle, None, None, ctypes.byref(target_at), ctypes.byref(target_left))
    libc.iconv(handle, None, None, None, None)
    written = target.raw[:16 - target_left.value]
    if result == FAILED or source_left.value or len(written) != 4:
        return None
    return int.from_bytes(written, "big")


def iconv_table(name):
    handle = libc.iconv_open(b"UTF-32BE", name.encode())
    if handle in (None, FAILED):
        raise SystemExit(f"iconv lacks {name}")
    table = [iconv_character(handle, b) for b in range(256)]
    libc.iconv_close(handle)
    return table


def python_character(codec, byte):
    try:
        text = bytes([byte]).decode(codec)
    except UnicodeDecodeError:
        return None
    return ord(text) if len(text) == 1 else None


def python_table(codec):
    codecs.lookup(codec)
    return [python_character(codec, b) for b in range(256)]


def show(char):
    return "-" if char is None else f"{char:04X}"


def reference(page, codec, iconv_name):
    py = python_table(codec) if codec else None
    gl = iconv_table(iconv_name) if iconv_name else None
    settled = SETTLED.get(page, {})
    lines, unsettled = [], []
    for byte in range(256):
        values = [t[byte] for t in (py, gl) if t]
        comment = ""
        if byte in settled:
            char, reason = settled[byte]
            comment = f"  # Python {show(py[byte]) if py else 'lacks the page'}, glibc " \
                      f"{show(gl[byte]) if gl else 'lacks the page'}: {reason}"
        elif len(set(values)) > 1:
            unsettled.append(byte)
            char = None
        else:
            char = values[0]
        lines.append(f"{byte:02X} {show(char)}{comment}")
    if unsettled:
        raise SystemExit(f"{page}: Python and glibc disagree on " +
                         " ".join(f"{b:02X}" for b in unsettled) + "; settle them")
    sources = " and ".join(s for s in (codec and f"Python's {codec} codec",
                                       iconv_name and f"glibc iconv's {iconv_name}") if s)
    head = [f"# Code page {page}: reference table of the codec conformance test.",
            f"# From {sources}" + (", settled where marked." if settled else "."),
            "# One line per byte: the byte, then its Unicode character, or - where the",
            "# code page does not define the byte."]
    return "\n".join(head + lines) + "\n"


JAPANESE = ["日本語のテキストファイルを一括で編集します。",
            "「東京都」と『大阪府』、ＡＢＣ１２３！",
            "C:\\Users\\山田\\文書 ~/設定 ― ‐ ～ ∥ －",
            "ｶﾀｶﾅ 半角カナ ①②③ ㈱ №"]
SIMPLIFIED = ["简体中文文本文件的批量编辑。",
              "北京市、上海市：“引号”和《书名》！",
              "C:\\用户\\文档 ~ 《测试》 ― …",
              "ＡＢＣ１２３ ￥ ·"]
TRADITIONAL = ["繁體中文文字檔案的批次編輯。",
               "臺北市、高雄市：「引號」和《書名》！",
               "C:\\使用者\\文件 ~ …",
               "ＡＢＣ１２３ ￥"]
KOREAN = ["한국어 텍스트 파일을 한꺼번에 편집합니다.",
          "서울특별시, 부산광역시: 「따옴표」와 《제목》!",
          "C:\\사용자\\문서 ~ …",
          "ＡＢＣ１２３ ￦ ·"]

# code page: (Python codec, glibc iconv name, corpus)
MULTI_BYTE = {
    932: ("cp932", "CP932", JAPANESE), 20932: ("euc_jp", "EUC-JP", JAPANESE),
    51932: ("euc_jp", "EUC-JP", JAPANESE), 50220: ("iso2022_jp", "ISO-2022-JP", JAPANESE),
    50221: ("iso2022_jp_ext", None, JAPANESE), 50222: ("iso2022_jp", "ISO-2022-JP", JAPANESE),
    936: ("gbk", "CP936", SIMPLIFIED), 20936: ("gb2312", "EUC-CN", SIMPLIFIED),
    51936: ("gb2312", "EUC-CN", SIMPLIFIED), 54936: ("gb18030", "GB18030", SIMPLIFIED),
    52936: ("hz", None, SIMPLIFIED), 950: ("cp950", "BIG5", TRADITIONAL),
    949: ("cp949", "CP949", KOREAN), 51949: ("euc_kr", "EUC-KR", KOREAN),
    50225: ("iso2022_kr", "ISO-2022-KR", KOREAN), 65000: ("utf_7", "UTF-7", KOREAN),
}

# Where Python and glibc write a line differently, which form the vendor's
# converter writes; the other form still decodes to the line.
# Pages not listed here may write either form.
PREFERRED = {
    50225: ("glibc", "the header ESC $ ) C stands at the start of the line, before any text"
                     " (RFC 1557); Python's stands just before the first shift"),
}

# Lines the program still converts otherwise than the reference, and why.
REMAINING = {
    50225: {KOREAN[3]: "ICU's ISO-2022-KR reads KS X 1001 A1A4 as U+30FB; Python, glibc and"
                       " Microsoft's 949 table give U+00B7"},
    52936: {SIMPLIFIED[2]: "GB 2312 A1AA is U+2015 for Python and glibc, U+2014 for ICU's HZ as"
                           " in Microsoft's 936 table: the reference itself is ambiguous"},
}


def python_bytes(codec, line):
    try:
        return line.encode(codec)
    except UnicodeEncodeError as error:
        return f"Python: {error.reason} for U+{ord(line[error.start]):04X}"


def glibc_bytes(name, line):
    handle = libc.iconv_open(name.encode(), b"UTF-8")
    if handle in (None, FAILED):
        raise SystemExit(f"iconv lacks {name}")
    data = line.encode()
    source = ctypes.create_string_buffer(data, len(data))
    target = ctypes.create_string_buffer(len(data) * 8 + 16)
    source_at, source_left = ctypes.c_char_p(ctypes.addressof(source)), ctypes.c_size_t(len(data))
    target_at = ctypes.c_char_p(ctypes.addressof(target))
    target_left = ctypes.c_size_t(len(target))
    result = libc.iconv(handle, ctypes.byref(source_at), ctypes.byref(source_left),
                        ctypes.byref(target_at), ctypes.byref(target_left))
    flushed = libc.iconv(handle, None, None, ctypes.byref(target_at), ctypes.byref(target_left))
    libc.iconv_close(handle)
    if result == FAILED or flushed == FAILED or source_left.value:
        return f"glibc cannot write it (byte {len(data) - source_left.value} of the UTF-8 line)"
    return target.raw[:len(target) - target_left.value]


def corpus(page, codec, iconv_name, lines):
    out = [f"# Code page {page}: a corpus of real text and its bytes, for the codec",
           "# conformance test. One line per text: the bytes in hexadecimal, a tab, the text.",
           "# Both ways unless a third column says \"decodes\" (only the decoding is",
           "# checked) or \"either\" (the page may write any of the forms listed).",
           f"# From Python's {codec} codec" + (f" and glibc iconv's {iconv_name}." if iconv_name else ".")]
    for line in lines:
        py = python_bytes(codec, line)
        gl = glibc_bytes(iconv_name, line) if iconv_name else py
        if line in REMAINING.get(page, {}):
            out.append(f"# differs, left out: {line} ({REMAINING[page][line]})")
        elif isinstance(py, str) or isinstance(gl, str):
            reasons = "; ".join(r for r in (py, gl) if isinstance(r, str))
            out.append(f"# left out: {line} ({reasons})")
        elif py == gl:
            out.append(f"{py.hex().upper()}\t{line}")
        elif page not in PREFERRED:
            out.append("# Python and glibc write it differently; either form is the page's")
            out.append(f"{py.hex().upper()}\t{line}\teither")
            out.append(f"{gl.hex().upper()}\t{line}\teither")
        else:
            source, reason = PREFERRED[page]
            preferred, other = (gl, py) if source == "glibc" else (py, gl)
            out.append(f"# Python and glibc write it differently; {source}'s form is kept: {reason}")
            out.append(f"{preferred.hex().upper()}\t{line}")
            out.append(f"{other.hex().upper()}\t{line}\tdecodes")
    return "\n".join(out) + "\n"


# The ANSI code pages of East Asian Windows systems, checked character by
# character: (Python codec, glibc iconv name).
ANSI_MULTI_BYTE = {932: ("cp932", "CP932"), 936: ("gbk", "CP936"), 949: ("cp949", "CP949"),
                   950: ("cp950", "CP950")}

UNDEFINED_IN_TABLE = ("Microsoft's table leaves the byte undefined (Python's codec carries what"
                      " Windows' own conversion passes); undefined, as in the single-byte pages")
# code page: {bytes: (character or None, reason)}
SETTLED_MULTI_BYTE = {
    932: {bytes([b]): (None, UNDEFINED_IN_TABLE) for b in (0x80, 0xA0, 0xFD, 0xFE, 0xFF)},
    936: {b"\x80": (0x20AC, "Microsoft's table has the euro sign here, as glibc; Python's gbk lacks it")},
    950: {b"\x80": (None, "Python and Microsoft's table leave the byte undefined; glibc passes it"
                          " as a control")},
}

# Characters with several byte pairs that Windows writes otherwise than
# Python's codec.
WRITTEN_MULTI_BYTE = {
    950: {0x2550: b"\xF9\xF9", 0x255E: b"\xF9\xE9", 0x2561: b"\xF9\xEB", 0x256A: b"\xF9\xEA"},
}
WRITTEN_REASON = {
    950: "Windows writes these box-drawing characters in the row F9 (as ICU's windows-950 table,"
         " taken from Windows' conversion), Python in the row A2; both decode",
}

# Mappings the program has beyond the reference (ICU's, as Windows' own
# conversion passes the byte): still listed as differences.
EXTRA_MULTI_BYTE = {
    949: {b"\x80": (0x80, "ICU, as Windows' own conversion, passes the byte as a control; the"
                          " reference leaves it undefined")},
    950: {b"\x80": (0x80, "ICU, as Windows' own conversion, passes the byte as a control; the"
                          " reference leaves it undefined")},
}

# Characters not checked, and why.
UNCHECKED = {
    932: "E000-F8FF the user-defined rows (F040-F9FC) map to the private use area in Windows'"
         " conversion (and ICU's), the published tables leave them undefined",
    936: "E000-F8FF the user-defined rows map to the private use area in Windows' conversion"
         " (and ICU's), the published tables leave them undefined",
    949: "E000-F8FF the user-defined rows map to the private use area in Windows' conversion"
         " (and ICU's), the published tables leave them undefined",
    950: "E000-F8FF the user-defined rows (C6A1-C8FE among them) map to the private use area in"
         " Windows' conversion, ICU's and glibc's; Python's codec has kana there",
}


def preferred_932(candidates):
    """Of several byte pairs for one character, the one Windows writes: JIS X
    0208 first, then NEC row 13 (87xx), then the IBM extensions (FA40-FC4B),
    last the NEC-selected IBM extensions (ED40-EEFC)."""
    def rank(seq):
        lead = seq[0]
        if lead == 0x87:
            return 1
        if lead >= 0xFA:
            return 2
        if 0xED <= lead <= 0xEE:
            return 3
        return 0
    return min(candidates, key=lambda seq: (rank(seq), seq))


def multi_byte_entries(codec):
    entries = {}
    for byte in range(256):
        char = python_character(codec, byte)
        if char is not None:
            entries[bytes([byte])] = char
    for lead in range(0x81, 0xFF):
        if bytes([lead]) in entries:
            continue
        for trail in range(0x40, 0xFF):
            pair = bytes([lead, trail])
            try:
                text = pair.decode(codec)
            except UnicodeDecodeError:
                continue
            if len(text) == 1:
                entries[pair] = ord(text)
    return entries


def glibc_entries(name, sequences):
    handle = libc.iconv_open(b"UTF-32BE", name.encode())
    entries = {}
    for seq in sequences:
        source = ctypes.create_string_buffer(seq, len(seq))
        target = ctypes.create_string_buffer(16)
        source_at, source_left = ctypes.c_char_p(ctypes.addressof(source)), ctypes.c_size_t(len(seq))
        target_at, target_left = ctypes.c_char_p(ctypes.addressof(target)), ctypes.c_size_t(16)
        result = libc.iconv(handle, ctypes.byref(source_at), ctypes.byref(source_left),
                            ctypes.byref(target_at), ctypes.byref(target_left))
        libc.iconv(handle, None, None, None, None)
        written = target.raw[:16 - target_left.value]
        if result != FAILED and not source_left.value and len(written) == 4:
            entries[seq] = int.from_bytes(written, "big")
    libc.iconv_close(handle)
    return entries


def multi_byte_table(page, codec, iconv_name):
    py = multi_byte_entries(codec)
    candidates = set(py) | {bytes([b]) for b in range(256)} | \
        {bytes([lead, trail]) for lead in range(0x81, 0xFF) for trail in range(0x40, 0xFF)}
    gl = glibc_entries(iconv_name, sorted(candidates))
    settled = SETTLED_MULTI_BYTE.get(page, {})
    unchecked = UNCHECKED.get(page)
    low, high = (int(x, 16) for x in unchecked.split()[0].split("-")) if unchecked else (1, 0)
    table, notes = {}, []
    for seq in sorted(set(py) | set(gl)):
        if seq in settled:
            char, reason = settled[seq]
            notes.append(f"# {seq.hex().upper()}: Python {show(py.get(seq))}, glibc "
                         f"{show(gl.get(seq))}: {reason}")
        elif py.get(seq) == gl.get(seq):
            char = py[seq]
        elif any(c is not None and low <= c <= high for c in (py.get(seq), gl.get(seq))):
            continue  # one side puts it into the unchecked range: left out
        else:
            raise SystemExit(f"{page}: Python and glibc disagree on {seq.hex()}; settle it")
        if char is not None and not low <= char <= high:
            table[seq] = char
    by_char = {}
    for seq, char in table.items():
        by_char.setdefault(char, []).append(seq)
    written = {}
    for char, seqs in by_char.items():
        if page == 932:
            written[char] = preferred_932(seqs)
        elif char in WRITTEN_MULTI_BYTE.get(page, {}):
            written[char] = WRITTEN_MULTI_BYTE[page][char]
            notes.append(f"# U+{char:04X} is written as {written[char].hex().upper()}, not as "
                         f"Python's {chr(char).encode(codec).hex().upper()}: {WRITTEN_REASON[page]}")
        else:
            # Python's choice where it has several, else the only one.
            own = python_bytes(codec, chr(char))
            written[char] = own if own in seqs else min(seqs)
    # Runs: consecutive trail bytes of one lead for consecutive characters.
    lines, run = [], None
    for seq in sorted(table, key=lambda s: (len(s), s)):
        char = table[seq]
        flag = "" if written[char] == seq else " decodes"
        if run and len(seq) == len(run[0]) and seq[:-1] == run[0][:-1] and \
                seq[-1] == run[0][-1] + run[2] and char == run[1] + run[2] and flag == run[3]:
            run[2] += 1
            continue
        if run:
            lines.append(run)
        run = [seq, char, 1, flag]
    lines.append(run)
    head = [f"# Code page {page}: every character of the reference table of the codec",
            f"# conformance test, from Python's {codec} codec and glibc iconv's {iconv_name}.",
            "# One line per run: the bytes of its first character, the character, and how",
            "# many follow with the next trail byte and the next character (1 when not",
            "# given); \"decodes\" where the page writes the character as other bytes.",
            "# Every other character is written as \"?\"."]
    if unchecked:
        head.append(f"unchecked {unchecked.split()[0]}")
        head.append(f"# (not checked: {unchecked.split(' ', 1)[1]})")
    body = [f"{seq.hex().upper()} {char:04X}" + (f" {count}" if count > 1 else "") + flag
            for seq, char, count, flag in lines]
    for seq, (char, reason) in EXTRA_MULTI_BYTE.get(page, {}).items():
        head.append(f"# differs, the program maps {seq.hex().upper()} to {char:04X}: {reason}")
        head.append(f"extra {seq.hex().upper()} {char:04X}")
    return "\n".join(head + notes + body) + "\n"


def main():
    TARGET.mkdir(parents=True, exist_ok=True)
    for page, (codec, iconv_name) in sorted(SOURCES.items()):
        (TARGET / f"{page}.txt").write_text(reference(page, codec, iconv_name), encoding="utf-8")
    (TARGET / "multibyte-tables").mkdir(exist_ok=True)
    for page, (codec, iconv_name) in sorted(ANSI_MULTI_BYTE.items()):
        (TARGET / "multibyte-tables" / f"{page}.txt").write_text(
            multi_byte_table(page, codec, iconv_name), encoding="utf-8")
    (TARGET / "multibyte").mkdir(exist_ok=True)
    for page, (codec, iconv_name, lines) in sorted(MULTI_BYTE.items()):
        (TARGET / "multibyte" / f"{page}.txt").write_text(corpus(page, codec, iconv_name, lines),
                                                         encoding="utf-8")


if __name__ == "__main__":
    main()
