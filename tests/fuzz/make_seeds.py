#!/usr/bin/env python3
"""Writes the hand-made seeds of the fuzz corpora (the XML seeds of the
profile, defaults and options targets are files the program saved itself).

Run from anywhere; files are written below tests/fuzz/corpus/<target>/.
"""
import base64
import pathlib
import struct
import zipfile
import zlib

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data if isinstance(data, bytes) else data.encode())


def csv_seeds():
    # First byte: encoding (low 3 bits), delimiter type (bits 3..5), skip the
    # first row (bit 7).
    write("csv", "semicolon_utf8", bytes([4 | 4 << 3]) + "alt;neu\r\nä;ö\n\n x;y;\r".encode())
    write("csv", "comma_ansi_bom", bytes([0 | 1 << 3 | 128]) + b"\xef\xbb\xbfa,b\nc,\"d,e\"\n")
    write("csv", "tab_utf16le", bytes([2 | 2 << 3]) + "\ufeffa\tb\r\nc\td\r\n".encode("utf-16-le"))
    write("csv", "other_utf16be", bytes([3 | 5 << 3]) + "a|b\n|\n".encode("utf-16-be"))
    write("csv", "utf7", bytes([5 | 3 << 3]) + b"+AOQ-:b\nc:d")


def encoding_seeds():
    # First byte: index of the code page to try besides the detected one.
    write("encoding", "utf8_bom", bytes([14]) + b"\xef\xbb\xbfgr\xc3\xbc\xc3\x9f\r\n")
    write("encoding", "utf16le_bom", bytes([15]) + "\ufeffa\U0001f600b\n".encode("utf-16-le"))
    write("encoding", "utf32be_bom", bytes([0]) + "\ufeffx\u20ac".encode("utf-32-be"))
    write("encoding", "ansi_1252", bytes([1]) + b"caf\xe9 \x80 \x81\n")
    write("encoding", "sjis", bytes([7]) + "日本語テキスト".encode("shift_jis"))
    write("encoding", "mac_roman", bytes([10]) + b"\x8a\x9f\xa5 text")
    write("encoding", "ascii_ambiguous", bytes([4]) + b"plain ascii\r\nline two")
    write("encoding", "broken_utf8", bytes([14]) + b"a\xc3\x28\xe2\x82\xf0\x9f\x98")
    write("encoding", "utf7", bytes([13]) + b"Hi +ZeVnLIqe- +AGEAYgBj-")
    write("encoding", "nul_bytes", bytes([2]) + b"a\x00b\x00\x00\x00\xfe\xff")


def utf16(*parts):
    return "\0".join(parts).encode("utf-16-le", "surrogatepass")


def regex_seeds():
    # First byte: ignore case (1), multi-line (2), replace all (4), index
    # from the end (high nibble). Then pattern, subject and template in
    # UTF-16 LE separated by U+0000.
    write("regex", "groups", bytes([6 | 1 << 4]) + utf16(r"(\w+)@(?<host>\w+)", "a@b c@d", "$2-${host}-$1"))
    write("regex", "lines", bytes([2]) + utf16(r"^\s*$|x$", "a\r\n\r\nx\nx", "[$0]"))
    write("regex", "catastrophic", bytes([4]) + utf16(r"(a+)+$", "a" * 40 + "!", "z"))
    write("regex", "lookbehind", bytes([5]) + utf16(r"(?<=ab)c|\bc", "abcabc c", r"\n$&"))
    write("regex", "surrogates", bytes([1]) + utf16("\U0001f600|.", "x\ud800y\U0001f600\udc00", "$$"))
    write("regex", "invalid", bytes([0]) + utf16(r"(unclosed|\C", "abc", ""))
    write("regex", "caseless", bytes([1 | 4]) + utf16(r"straße|Σ", "STRASSE σς", r"\u$0"))
    write("regex", "recursion", bytes([4]) + utf16(r"\((?:[^()]|(?R))*\)", "(a(b)c)(", "<$0>"))


def cmdline_seeds():
    # Arguments separated by NUL bytes.
    write("cmdline", "profile_run", "-profilefilename\0/p/a.LxProfile\0/tmp/a|/tmp/b\0-excludesubfolders")
    write("cmdline", "named_profile", "-profile\0Category|Name\0/x/y.txt\0-preview\0-allowscripts")
    write("cmdline", "stdin", "-stdin\0-profile\0|\0-dontuseprofilesettings")
    write("cmdline", "backups", "-listbackups\0-restore\x0020240102T030405")
    write("cmdline", "open_profile", "/home/u/My.lxprofile")
    write("cmdline", "slash_options", "/help\0/onerrorskip\0/addfoldersonly\0\\\\server\\share|C:\\x")
    write("cmdline", "invalid", "-\0--\0word\0/\0-textfile")


def archive(entries, compression=zipfile.ZIP_STORED):
    """A backup archive of (name, recorded path or raw comment, data, symlink)."""
    path = CORPUS / "restore.tmp"
    with zipfile.ZipFile(path, "w", compression) as zf:
        for name, recorded, data, symlink in entries:
            info = zipfile.ZipInfo(name, (2024, 1, 2, 3, 4, 6))
            info.compress_type = compression
            if isinstance(recorded, str):
                info.comment = base64.b64encode(recorded.encode())
            else:
                info.comment = recorded
            if symlink:
                info.create_system = 3
                info.external_attr = 0o120777 << 16
            zf.writestr(info, data)
    data = path.read_bytes()
    path.unlink()
    return data


def crafted_archive(entries):
    """A stored archive of (name, recorded path, data, claimed size, claimed
    CRC-32) whose headers may claim another size or CRC-32 than the data have."""
    local = b""
    central = b""
    for name, recorded, data, size, crc in entries:
        name = name.encode()
        comment = base64.b64encode(recorded.encode())
        size = len(data) if size is None else size
        crc = zlib.crc32(data) if crc is None else crc
        offset = len(local)
        local += struct.pack("<IHHHHHIIIHH", 0x04034b50, 20, 0x800, 0, 0, 0x21,
                             crc, size, size, len(name), 0) + name + data
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014b50, 0x031E, 20, 0x800, 0, 0,
                               0x21, crc, size, size, len(name), 0, len(comment), 0, 0, 0,
                               offset) + name + comment
    end = struct.pack("<IHHHHIIH", 0x06054b50, 0, 0, len(entries), len(entries),
                      len(central), len(local), 0)
    return local + central + end


def damaged_seeds():
    # Entries whose headers do not tell the truth about their data, beside
    # a sound one.
    large = b"L" * 1000
    write("restore", "damaged_entries", crafted_archive([
        ("fuzzroot/sound.txt", "/fuzzroot/sound.txt", b"sound", None, None),
        ("fuzzroot/crc.txt", "/fuzzroot/crc.txt", b"the data", None, zlib.crc32(b"other")),
        ("fuzzroot/fewer.txt", "/fuzzroot/fewer.txt", large, 5, zlib.crc32(large[:5])),
        ("fuzzroot/more.txt", "/fuzzroot/more.txt", b"five!", 1000, None),
        ("fuzzroot/last.txt", "/fuzzroot/last.txt", b"last", None, None)]))


def restore_seeds():
    # Paths recorded below /fuzzroot are moved below the run's root folder.
    write("restore", "plain", archive([
        ("fuzzroot/a.txt", "/fuzzroot/a.txt", "a", False),
        ("fuzzroot/sub/b.txt", "/fuzzroot/sub/b.txt", "b", False)]))
    write("restore", "dot_dot", archive([
        ("fuzzroot/../escape.txt", "/fuzzroot/../escape.txt", "x", False),
        ("fuzzroot/sub/../../escape2.txt", "/fuzzroot/sub/../../escape2.txt", "x", False),
        ("../escape3.txt", "/fuzzroot/escape3.txt", "x", False)]))
    write("restore", "absolute_names", archive([
        ("/fuzzroot/abs.txt", "/fuzzroot/abs.txt", "x", False),
        ("fuzzroot//double.txt", "/fuzzroot//double.txt", "x", False),
        ("fuzzroot/./dot.txt", "/fuzzroot/./dot.txt", "x", False)]))
    write("restore", "windows_names", archive([
        ("C:/fuzzroot/drive.txt", "C:\\fuzzroot\\drive.txt", "x", False),
        ("fuzzroot/C:/x.txt", "/fuzzroot/C:/x.txt", "x", False),
        ("server/share/unc.txt", "\\\\server\\share\\unc.txt", "x", False),
        ("fuzzroot\\back.txt", "/fuzzroot\\back.txt", "x", False)]))
    write("restore", "symlinks", archive([
        ("fuzzroot/link", "/fuzzroot/link", "../../outside", True),
        ("fuzzroot/link/through.txt", "/fuzzroot/link/through.txt", "x", False)]))
    write("restore", "duplicates", archive([
        ("fuzzroot/dup.txt", "/fuzzroot/dup.txt", "first", False),
        ("fuzzroot/dup.txt", "/fuzzroot/dup.txt", "second", False),
        ("fuzzroot/Dup.txt", "/fuzzroot/DUP.txt", "case", False),
        ("fuzzroot/other.txt", "/fuzzroot/dup.txt", "mismatch", False)]))
    write("restore", "bad_comments", archive([
        ("fuzzroot/a.txt", b"not base64!", "x", False),
        ("fuzzroot/b.txt", b"", "x", False),
        ("fuzzroot/c.txt", base64.b64encode(b"/fuzzroot/c\0.txt"), "x", False),
        ("fuzzroot", "/fuzzroot", "x", False)]))
    write("restore", "outside_root", archive([
        ("tmp/elsewhere.txt", "/tmp/elsewhere.txt", "x", False),
        ("fuzzrootx/a.txt", "/fuzzrootx/a.txt", "x", False)]))
    write("restore", "not_a_zip", b"PK\x03\x04 truncated")
    # A few kilobytes that unpack to more than any file the program backs up.
    write("restore", "oversized_entry", archive([
        ("fuzzroot/big.txt", "/fuzzroot/big.txt", b"\0" * (40 * 1024 * 1024 + 1), False)],
        zipfile.ZIP_DEFLATED))
    damaged_seeds()


if __name__ == "__main__":
    csv_seeds()
    encoding_seeds()
    regex_seeds()
    cmdline_seeds()
    restore_seeds()
