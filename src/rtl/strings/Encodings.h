#pragma once
// Reading and writing text files: byte-order marks, the choice of a file's
// code page, whole-file decoding and encoding, and line-break kinds.
//
// Code pages are Windows code page numbers: 0 the system's ANSI code page,
// 65001 UTF-8, 65000 UTF-7, 1200/1201 UTF-16 LE/BE, 12000/12001 UTF-32 LE/BE.
// Nothing here throws; failures are reported by the result. No state is
// shared, so every function may be called from any thread.

#include "platform/AtomicFileWriter.h"
#include "rtl/core/Enum.h"
#include "rtl/strings/Types.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace morvane::rtl::strings {

/// Byte-order mark kinds: none, EF BB BF, FF FE, FE FF, FF FE 00 00, 00 00 FE FF.
MORVANE_ENUM(TBomType, bomUnknown, bomUTF8, bomUTF16LE, bomUTF16BE, bomUTF32LE, bomUTF32BE)

inline constexpr std::uint32_t kCodePageUtf7 = 65000;
inline constexpr std::uint32_t kCodePageUtf8 = 65001;
inline constexpr std::uint32_t kCodePageUtf16LE = 1200;
inline constexpr std::uint32_t kCodePageUtf16BE = 1201;
inline constexpr std::uint32_t kCodePageUtf32LE = 12000;
inline constexpr std::uint32_t kCodePageUtf32BE = 12001;

/// Files above this size (40 MiB) are not edited, unless the user allows
/// larger ones (SetMaxFileSize).
inline constexpr std::int64_t kMaxFileSize = 41'943'040;
/// Texts of more lines than this are not edited.
inline constexpr std::int64_t kMaxLineCount = 2'000'000;

/// The size above which files are not edited: kMaxFileSize unless set
/// otherwise for the process. Safe to read from every thread.
std::int64_t MaxFileSize();
/// Sets MaxFileSize (at least 1 byte; a value below gives kMaxFileSize).
void SetMaxFileSize(std::int64_t bytes);

/// 1200, 1201, 12000, 12001 and 65001 give their BOM kind; any other code
/// page bomUnknown.
TBomType CodePageToBomType(std::uint32_t codePage);

/// The code page a BOM implies; bomUnknown gives the system's ANSI code page.
std::uint32_t BomTypeToCodePage(TBomType bom);

/// The bytes of the BOM; empty for bomUnknown.
std::string_view GetBomBytes(TBomType bom);

/// The BOM to write in front of text in `codePage`: UTF-16 and UTF-32 always
/// get theirs, UTF-8 only when `writeUtf8Bom` is set, every other code page none.
TBomType GetOutputBomType(std::uint32_t codePage, bool writeUtf8Bom);

/// The BOM at the start of `bytes`: recognised only when there are at least
/// four bytes; tested in the order UTF-8, UTF-32LE, UTF-32BE, UTF-16LE,
/// UTF-16BE (so FF FE 00 00 is UTF-32LE).
TBomType DetectBomTypeOfBytes(std::string_view bytes);

/// The BOM of the file; bomUnknown also when it cannot be read.
TBomType DetectBomType(const std::filesystem::path& path);

/// Structural UTF-8 test, not a validation. Walks the bytes up to the first
/// 00 byte, counting the continuation bytes each lead byte announces; true
/// when no byte broke that structure, no sequence is left open and at least
/// one byte had the high bit set. `pureAscii` tells whether every byte walked
/// was below 80 hex (false for an empty buffer, which also gives false).
/// Overlong forms, surrogates and lead bytes F5..FF are not rejected.
bool IsUtf8Data(const unsigned char* data, std::size_t length, bool& pureAscii);

/// How many bytes at the start of a file DetectUnmarkedWideCodePage looks at.
inline constexpr std::size_t kWideSampleLength = 1 << 16;

/// The UTF-16 or UTF-32 code page (1200, 1201, 12000, 12001) of a text
/// without BOM, told by the NUL bytes of `head` (the first kWideSampleLength
/// bytes of the file; more are not looked at), or nothing.
/// A text character here is tab, LF, FF, CR or any character from U+0020 on
/// but DEL and the C1 controls (U+007F to U+009F).
/// - UTF-32 LE (BE): the head taken as 32-bit units has at least two units;
///   each is a text character up to U+10FFFF and no surrogate; units below
///   U+10000 outnumber the others. Tested first, LE before BE.
/// - UTF-16 LE (BE): no 16-bit unit is 0000 and every surrogate is paired
///   (the head may end inside a pair); at least two units, and at least one
///   in eight, have a zero high byte, and each of them is a text character;
///   units whose low byte alone is zero are fewer.
/// Binary content fails these tests: its NUL bytes fall on both sides, in
/// pairs, or before control bytes. What the head does not show (an odd
/// length, a broken surrogate pair) the file's round trip rejects.
std::optional<std::uint32_t> DetectUnmarkedWideCodePage(std::string_view head);

/// The code page to read `bytes` of an existing file in: the BOM's, else
/// the UTF-16 or UTF-32 code page its NUL bytes show
/// (DetectUnmarkedWideCodePage), else 65001 for UTF-8 data, else
/// `ambiguousCodePage` for pure ASCII, else the ANSI code page (also for an
/// empty file).
std::uint32_t DetectCodePageOfBytes(std::string_view bytes, std::uint32_t ambiguousCodePage);

/// True for the code pages in which a NUL byte is not simply the character
/// U+0000: UTF-16 and UTF-32 in either byte order.
bool IsWideCodePage(std::uint32_t codePage);

/// DetectCodePageOfBytes of the file's content; the ANSI code page when the
/// path is empty or the file does not exist. A read error counts as an
/// empty file.
std::uint32_t DetectCodePage(const std::filesystem::path& path, std::uint32_t ambiguousCodePage);

/// How a file is read: its code page and its BOM.
struct TFileEncoding {
    std::uint32_t CodePage = 0;
    TBomType Bom = TBomType::bomUnknown;
};

/// DetectCodePage and DetectBomType of the file, from one read of it.
TFileEncoding DetectFileEncoding(const std::filesystem::path& path,
                                 std::uint32_t ambiguousCodePage);

/// Length of the BOM at the start of a file's bytes that reading skips,
/// whatever the code page: 4 for a UTF-32 BOM, else 3 for UTF-8, else 2 for
/// UTF-16, else 0. No minimum length applies.
std::size_t SkippedBomLength(std::string_view bytes);

/// The text of a file's bytes read in `codePage`: one leading BOM skipped
/// (SkippedBomLength), the rest decoded, U+0000 included. False only when the
/// code page cannot be converted; `text` is then empty.
bool DecodeFileBytes(std::string_view bytes, std::uint32_t codePage, String& text);

/// Well-formed UTF-8 as Unicode defines it: no stray continuation byte, no
/// sequence cut short, no overlong form, no surrogate, nothing above
/// U+10FFFF. 00 bytes and noncharacters are well-formed; so is no byte.
bool IsWellFormedUtf8(std::string_view bytes);

/// True when `bytes` are exactly what writing their decoded text back in
/// `codePage` with `bom` gives: the BOM's bytes, then the text encoded with
/// "?" for what the code page cannot represent. The decoded text is left in
/// `text`. Binary content, bytes the code page does not define and invalid
/// sequences all fail this test.
bool RoundTripsUnchanged(std::string_view bytes, std::uint32_t codePage, TBomType bom,
                         String& text);

/// Outcome of the round trip of a file.
MORVANE_ENUM(TRoundTrip, rtUnchanged, rtChanged, rtUnreadable, rtTooLarge)

/// RoundTripsUnchanged for the content of a file, which is never held in
/// memory as bytes (only its text, left in `text`). rtTooLarge as soon as more
/// than `maxBytes` bytes were read; rtUnreadable when it cannot be read.
TRoundTrip CheckFileRoundTrip(const std::filesystem::path& path, std::uint32_t codePage,
                              TBomType bom, std::int64_t maxBytes, String& text);

/// Reads the whole file in `codePage` (see DecodeFileBytes). On any failure,
/// a missing file included, `text` is empty and the result false.
bool ReadTextFile(const std::filesystem::path& path, std::uint32_t codePage, String& text);

/// Receives encoded bytes in order; false stops the encoding.
using TByteSink = std::function<bool(std::string_view bytes)>;

/// Hands the bytes of `text` as a file's content to `sink`: the BOM's bytes,
/// then the text encoded in `codePage` with "?" for what the code page cannot
/// represent, slice by slice. False when the code page cannot be converted
/// or the sink refused bytes.
bool EncodeFileText(StringView text, std::uint32_t codePage, TBomType bom, const TByteSink& sink);

/// Writes `text` as the file's new content (see EncodeFileText),
/// through a safe replacement: on failure the old file stays as it was. A
/// file without write permission (or any write bit) is not written. True
/// when the file was written.
bool WriteTextFile(const std::filesystem::path& path, std::uint32_t codePage, TBomType bom,
                   StringView text);

/// WriteTextFile that tells why it failed: 0 when the file was written, else
/// an errno value (EINVAL for a code page without converter, EILSEQ when the
/// text cannot be encoded, EACCES for a file that may not be written, ...).
/// With a required target in `terms`, the text was made from that version of
/// the file, and only that version is replaced: ENOENT when the file is gone
/// since (it is not created again), ESTALE when it was replaced or written
/// to. With folder flushes in `terms`, the folder is flushed by the caller.
int WriteTextFileReporting(const std::filesystem::path& path, std::uint32_t codePage, TBomType bom,
                           StringView text, const platform::TSafeWriteTerms& terms = {});

/// A text encoded as a file's content ahead of its write.
struct TEncodedText {
    /// 0, or why the text cannot be written as asked: EINVAL for a code page
    /// without converter, EILSEQ when the text cannot be encoded.
    int Error = 0;
    std::string Bytes;
};

/// The bytes EncodeFileText hands on, all at once.
TEncodedText EncodeTextFile(StringView text, std::uint32_t codePage, TBomType bom);

/// WriteTextFileReporting for a text encoded ahead: the same steps, in the
/// same order, with the same outcome.
int WriteEncodedTextFile(const std::filesystem::path& path, const TEncodedText& encoded,
                         const platform::TSafeWriteTerms& terms = {});

/// A file's new content written and sealed in a temporary file, waiting for
/// its Commit (see platform::TAtomicFileWriter::Seal, FlushSealed); dropped,
/// it leaves the file as it was.
using TStagedFile = std::unique_ptr<platform::TAtomicFileWriter>;

/// WriteTextFileReporting and WriteEncodedTextFile up to the replacement of
/// the file: 0 with the sealed writer in `staged`, or the error (then
/// nothing is staged). Their Commit ends them as the writes would.
int StageTextFile(const std::filesystem::path& path, std::uint32_t codePage, TBomType bom,
                  StringView text, const platform::TSafeWriteTerms& terms, TStagedFile& staged);
int StageEncodedTextFile(const std::filesystem::path& path, const TEncodedText& encoded,
                         const platform::TSafeWriteTerms& terms, TStagedFile& staged);

/// The line-break kind of a text: lbr1310 if it holds CR LF anywhere, else
/// lbr10 if it holds LF, else lbr13 if it holds CR, else lbr1310. The same as
/// DetectLineBreak of the string helpers.
TLineBreak GetTextLineBreak(StringView text);

/// The characters of a kind: none for lbrNone, CR LF for lbrAuto and lbr1310,
/// CR for lbr13, LF for lbr10. The same as LineBreakChars of the string helpers.
StringView GetLineBreakChars(TLineBreak kind);

} // namespace morvane::rtl::strings
