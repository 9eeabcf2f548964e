#include "rtl/strings/Encodings.h"

#include "platform/AtomicFileWriter.h"
#include "platform/Environment.h"
#include "platform/FileIO.h"
#include "platform/Memory.h"
#include "rtl/strings/AsciiRuns.h"
#include "rtl/strings/Codec.h"
#include "rtl/strings/TextMemory.h"
#include "rtl/strings/Utils.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <cstring>
#include <functional>
#include <limits>
#include <new>
#include <system_error>

namespace morvane::rtl::strings {

namespace {

constexpr std::string_view kBomUtf8("\xEF\xBB\xBF", 3);
constexpr std::string_view kBomUtf16LE("\xFF\xFE", 2);
constexpr std::string_view kBomUtf16BE("\xFE\xFF", 2);
constexpr std::string_view kBomUtf32LE("\xFF\xFE\x00\x00", 4);
constexpr std::string_view kBomUtf32BE("\x00\x00\xFE\xFF", 4);

constexpr std::size_t kBomProbeLength = 4;
/// Pieces in which files are read and texts encoded: large enough for speed,
/// small enough that no whole-file byte buffer is ever needed.
constexpr std::size_t kFileChunk = 1 << 20;
constexpr std::size_t kTextSlice = 1 << 18;
constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

/// Compares the bytes a text encodes to (BOM first) with expected bytes that
/// arrive in pieces, encoding only as much of the text as it needs.
class TEncodedComparer {
public:
    TEncodedComparer(StringView text, std::uint32_t codePage, TBomType bom)
        : FRest(text), FEncoder(codePage), FPending(GetBomBytes(bom)), FOk(FEncoder.IsValid()) {}

    /// False as soon as the bytes differ.
    bool Feed(std::string_view expected) {
        while (FOk && !expected.empty()) {
            if (FOffset == FPending.size() && !EncodeMore())
                return FOk = false; // the text's bytes ended first
            const std::size_t count = std::min(FPending.size() - FOffset, expected.size());
            if (std::string_view(FPending).substr(FOffset, count) != expected.substr(0, count))
                return FOk = false;
            FOffset += count;
            expected.remove_prefix(count);
        }
        return FOk;
    }

    /// True when every byte of the text's encoding was matched.
    bool Finish() {
        while (FOk && FOffset == FPending.size())
            if (!EncodeMore())
                return true;
        return false;
    }

private:
    /// Encodes the next slice; false when the text (flushed) is used up.
    bool EncodeMore() {
        if (FFlushed)
            return false;
        FPending.clear();
        FOffset = 0;
        const std::size_t count = std::min(kTextSlice, FRest.size());
        FFlushed = count == FRest.size();
        if (!FEncoder.Encode(FRest.substr(0, count), FFlushed, FPending)) {
            FOk = false;
            return false;
        }
        FRest.remove_prefix(count);
        return true;
    }

    StringView FRest;
    TTextEncoder FEncoder;
    std::string FPending;
    std::size_t FOffset = 0;
    bool FFlushed = false;
    bool FOk;
};

/// Reads a file's text in `codePage` (one leading BOM skipped). 0 on success,
/// EFBIG when more than `maxBytes` bytes were met, else the errno.
int DecodeFile(const std::filesystem::path& path, std::uint32_t codePage, std::int64_t maxBytes,
               String& text) {
    text.clear();
    TTextDecoder decoder(codePage);
    if (!decoder.IsValid())
        return EINVAL;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size <= static_cast<std::uintmax_t>(maxBytes)) {
        // Mapping the room in one go costs far less than a page fault for
        // every page of a large text.
        text.reserve(decoder.MaxUnits(static_cast<std::size_t>(size)));
        platform::PrefaultForWriting(text.data(), text.capacity() * sizeof(Char));
    }
    std::int64_t total = 0;
    bool first = true;
    int result = 0;
    const int error = platform::ReadFileChunks(path, kFileChunk, [&](std::string_view chunk) {
        total += static_cast<std::int64_t>(chunk.size());
        if (total > maxBytes) {
            result = EFBIG;
            return false;
        }
        if (first) {
            chunk.remove_prefix(SkippedBomLength(chunk));
            first = false;
        }
        if (!decoder.Decode(chunk, false, text))
            result = EINVAL;
        return result == 0;
    });
    if (!error && !result && !decoder.Decode({}, true, text))
        result = EINVAL;
    if (error || result)
        text.clear();
    return error ? error : result;
}

/// The structural UTF-8 test, fed in pieces: the walk ends at the first 00
/// byte or at the first broken structure.
struct TUtf8Walk {
    int Expected = 0; ///< continuation bytes still due
    bool Error = false;
    bool PureAscii = true;
    bool Ended = false;

    void Feed(std::string_view bytes) {
        const char* next = bytes.data();
        const char* const end = next + bytes.size();
        while (next != end) {
            if (Ended)
                return;
            if (Expected == 0) {
                next = SkipPlainAscii(next, end);
                if (next == end)
                    return;
            }
            const auto byte = static_cast<unsigned char>(*next++);
            if (byte == 0) {
                Ended = true;
                return;
            }
            const bool highBit = (byte & 0x80) != 0;
            if (highBit)
                PureAscii = false;
            if (Expected > 0) {
                if ((byte & 0xC0) != 0x80)
                    Error = true;
                --Expected;
            } else if (highBit) {
                const int leadingOnes = std::countl_one(byte);
                Expected = leadingOnes - 1;
                if (leadingOnes == 1)
                    Error = true;
            }
            // An error needs a byte with the high bit, so nothing later can
            // change the outcome.
            if (Error)
                Ended = true;
        }
    }

    bool IsUtf8() const { return !Error && Expected == 0 && !PureAscii; }

private:
    /// The first of the bytes from `next` on that is not in a run of eight
    /// bytes without high bit and without 00 byte: such runs change nothing
    /// between two sequences, and most text is made of them.
    static const char* SkipPlainAscii(const char* next, const char* end) {
        constexpr std::uint64_t kOnes = 0x0101010101010101;
        constexpr std::uint64_t kHighBits = 0x8080808080808080;
        while (end - next >= 8) {
            std::uint64_t word;
            std::memcpy(&word, next, sizeof word);
            const bool hasHighBit = (word & kHighBits) != 0;
            const bool hasZero = ((word - kOnes) & ~word & kHighBits) != 0;
            if (hasHighBit || hasZero)
                break;
            next += 8;
        }
        return next;
    }
};

/// A character that text holds: tab, LF, FF, CR, or any from U+0020 on but
/// DEL and the C1 controls (U+007F to U+009F).
bool IsTextCharacter(std::uint32_t ACodePoint) {
    if (ACodePoint >= 0x7F && ACodePoint <= 0x9F)
        return false;
    return ACodePoint >= 0x20 || ACodePoint == 0x09 || ACodePoint == 0x0A || ACodePoint == 0x0C ||
           ACodePoint == 0x0D;
}

/// The unit of `AWidth` bytes at `AData` in the byte order asked for.
std::uint32_t UnitAt(const char* AData, std::size_t AWidth, bool ALittleEndian) {
    std::uint32_t unit = 0;
    for (std::size_t i = 0; i < AWidth; ++i) {
        const auto byte = static_cast<unsigned char>(AData[ALittleEndian ? AWidth - 1 - i : i]);
        unit = (unit << 8) | byte;
    }
    return unit;
}

/// The UTF-32 test of DetectUnmarkedWideCodePage in one byte order.
bool LooksLikeUtf32(std::string_view AHead, bool ALittleEndian) {
    const std::size_t units = AHead.size() / 4;
    if (units < 2)
        return false;
    std::size_t basic = 0;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t cp = UnitAt(AHead.data() + 4 * i, 4, ALittleEndian);
        if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF) || !IsTextCharacter(cp))
            return false;
        if (cp <= 0xFFFF)
            ++basic;
    }
    return basic > units - basic;
}

/// The UTF-16 test of DetectUnmarkedWideCodePage in one byte order.
bool LooksLikeUtf16(std::string_view AHead, bool ALittleEndian) {
    const std::size_t units = AHead.size() / 2;
    std::size_t highZero = 0; // units of U+0001 to U+00FF
    std::size_t lowZero = 0;  // units like U+4E00
    bool lowSurrogateDue = false;
    for (std::size_t i = 0; i < units; ++i) {
        const std::uint32_t unit = UnitAt(AHead.data() + 2 * i, 2, ALittleEndian);
        const bool lowSurrogate = unit >= 0xDC00 && unit <= 0xDFFF;
        if (unit == 0 || lowSurrogate != lowSurrogateDue)
            return false;
        lowSurrogateDue = unit >= 0xD800 && unit <= 0xDBFF;
        if (unit <= 0xFF) {
            if (!IsTextCharacter(unit))
                return false;
            ++highZero;
        } else if ((unit & 0xFF) == 0) {
            ++lowZero;
        }
    }
    return highZero >= 2 && highZero * 8 >= units && lowZero < highZero;
}

/// The code page of a file whose BOM is `bom`, whose first bytes are `head`
/// (up to kWideSampleLength) and whose `length` bytes gave `walk`.
std::uint32_t ChooseCodePage(TBomType bom, std::string_view head, const TUtf8Walk& walk,
                             std::size_t length, std::uint32_t ambiguousCodePage) {
    if (bom != TBomType::bomUnknown)
        return BomTypeToCodePage(bom);
    if (const std::optional<std::uint32_t> wide = DetectUnmarkedWideCodePage(head))
        return *wide;
    if (length > 0 && walk.IsUtf8())
        return kCodePageUtf8;
    return length > 0 && walk.PureAscii ? ambiguousCodePage : platform::AnsiCodePage();
}

} // namespace

TBomType CodePageToBomType(std::uint32_t codePage) {
    switch (codePage) {
    case kCodePageUtf16LE:
        return TBomType::bomUTF16LE;
    case kCodePageUtf16BE:
        return TBomType::bomUTF16BE;
    case kCodePageUtf32LE:
        return TBomType::bomUTF32LE;
    case kCodePageUtf32BE:
        return TBomType::bomUTF32BE;
    case kCodePageUtf8:
        return TBomType::bomUTF8;
    default:
        return TBomType::bomUnknown;
    }
}

std::uint32_t BomTypeToCodePage(TBomType bom) {
    switch (bom) {
        using enum TBomType;
    case bomUnknown:
        return platform::AnsiCodePage();
    case bomUTF8:
        return kCodePageUtf8;
    case bomUTF16LE:
        return kCodePageUtf16LE;
    case bomUTF16BE:
        return kCodePageUtf16BE;
    case bomUTF32LE:
        return kCodePageUtf32LE;
    case bomUTF32BE:
        return kCodePageUtf32BE;
    }
    return platform::AnsiCodePage();
}

std::string_view GetBomBytes(TBomType bom) {
    switch (bom) {
        using enum TBomType;
    case bomUnknown:
        return {};
    case bomUTF8:
        return kBomUtf8;
    case bomUTF16LE:
        return kBomUtf16LE;
    case bomUTF16BE:
        return kBomUtf16BE;
    case bomUTF32LE:
        return kBomUtf32LE;
    case bomUTF32BE:
        return kBomUtf32BE;
    }
    return {};
}

TBomType GetOutputBomType(std::uint32_t codePage, bool writeUtf8Bom) {
    if (codePage == kCodePageUtf8 && !writeUtf8Bom)
        return TBomType::bomUnknown;
    return CodePageToBomType(codePage);
}

TBomType DetectBomTypeOfBytes(std::string_view bytes) {
    if (bytes.size() < kBomProbeLength)
        return TBomType::bomUnknown;
    using enum TBomType;
    for (const TBomType bom : {bomUTF8, bomUTF32LE, bomUTF32BE, bomUTF16LE, bomUTF16BE})
        if (bytes.starts_with(GetBomBytes(bom)))
            return bom;
    return bomUnknown;
}

TBomType DetectBomType(const std::filesystem::path& path) {
    std::string head;
    if (platform::ReadFileHead(path, kBomProbeLength, head) != 0)
        return TBomType::bomUnknown;
    return DetectBomTypeOfBytes(head);
}

namespace {
std::atomic<std::int64_t> GMaxFileSize{kMaxFileSize};
}

std::int64_t MaxFileSize() {
    return GMaxFileSize.load(std::memory_order_relaxed);
}

void SetMaxFileSize(std::int64_t bytes) {
    GMaxFileSize.store(bytes > 0 ? bytes : kMaxFileSize, std::memory_order_relaxed);
}

bool IsUtf8Data(const unsigned char* data, std::size_t length, bool& pureAscii) {
    pureAscii = length > 0;
    if (length == 0)
        return false;
    TUtf8Walk walk;
    walk.Feed(std::string_view(reinterpret_cast<const char*>(data), length));
    pureAscii = walk.PureAscii;
    return walk.IsUtf8();
}

std::optional<std::uint32_t> DetectUnmarkedWideCodePage(std::string_view head) {
    head = head.substr(0, kWideSampleLength);
    if (head.find('\0') == std::string_view::npos)
        return std::nullopt; // the common case: no wide text can be without NUL here
    if (LooksLikeUtf32(head, true))
        return kCodePageUtf32LE;
    if (LooksLikeUtf32(head, false))
        return kCodePageUtf32BE;
    if (LooksLikeUtf16(head, true))
        return kCodePageUtf16LE;
    if (LooksLikeUtf16(head, false))
        return kCodePageUtf16BE;
    return std::nullopt;
}

bool IsWideCodePage(std::uint32_t codePage) {
    return codePage == kCodePageUtf16LE || codePage == kCodePageUtf16BE ||
           codePage == kCodePageUtf32LE || codePage == kCodePageUtf32BE;
}

std::uint32_t DetectCodePageOfBytes(std::string_view bytes, std::uint32_t ambiguousCodePage) {
    TUtf8Walk walk;
    walk.Feed(bytes);
    return ChooseCodePage(DetectBomTypeOfBytes(bytes), bytes.substr(0, kWideSampleLength), walk,
                          bytes.size(), ambiguousCodePage);
}

std::uint32_t DetectCodePage(const std::filesystem::path& path, std::uint32_t ambiguousCodePage) {
    return DetectFileEncoding(path, ambiguousCodePage).CodePage;
}

TFileEncoding DetectFileEncoding(const std::filesystem::path& path,
                                 std::uint32_t ambiguousCodePage) {
    // A path that cannot be opened (none, or a missing file) reads as an
    // empty file, like every other read error.
    // Streamed: the UTF-8 walk usually ends long before the end of the file,
    // and a huge file is never held in memory just to choose its code page.
    constexpr std::size_t kChunk = 1 << 16;
    std::string head;
    std::size_t total = 0;
    TUtf8Walk walk;
    const int error = platform::ReadFileChunks(path, kChunk, [&](std::string_view chunk) {
        if (head.size() < kWideSampleLength)
            head.append(chunk.substr(0, kWideSampleLength - head.size()));
        total += chunk.size();
        walk.Feed(chunk);
        return !walk.Ended || head.size() < kWideSampleLength;
    });
    // A read error counts as an empty file (after a BOM read before it).
    const TBomType bom = DetectBomTypeOfBytes(head);
    if (error)
        head.clear();
    return {ChooseCodePage(bom, head, walk, error ? 0 : total, ambiguousCodePage), bom};
}

std::size_t SkippedBomLength(std::string_view bytes) {
    if (bytes.starts_with(kBomUtf32LE) || bytes.starts_with(kBomUtf32BE))
        return kBomUtf32LE.size();
    if (bytes.starts_with(kBomUtf8))
        return kBomUtf8.size();
    if (bytes.starts_with(kBomUtf16LE) || bytes.starts_with(kBomUtf16BE))
        return kBomUtf16LE.size();
    return 0;
}

bool DecodeFileBytes(std::string_view bytes, std::uint32_t codePage, String& text) {
    text.clear();
    bytes.remove_prefix(SkippedBomLength(bytes));
    std::optional<String> decoded = DecodeBytes(bytes, codePage);
    if (!decoded)
        return false;
    text = std::move(*decoded);
    return true;
}

bool IsWellFormedUtf8(std::string_view bytes) {
    const auto* next = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = next + bytes.size();
    while (next != end) {
        // Most text is ASCII: a block at a time while no high bit shows.
        next += AsciiPrefixLength(std::string_view(reinterpret_cast<const char*>(next),
                                                   static_cast<std::size_t>(end - next)));
        if (next == end)
            break;
        const unsigned char lead = *next;
        if (lead < 0x80) {
            ++next;
            continue;
        }
        // The range of the second byte narrows after E0, ED, F0 and F4 (no
        // overlong form, no surrogate, nothing above U+10FFFF).
        std::ptrdiff_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false; // a continuation byte, C0, C1 or F5 to FF
        }
        if (end - next < length || next[1] < low || next[1] > high)
            return false;
        for (std::ptrdiff_t i = 2; i < length; ++i)
            if ((next[i] & 0xC0) != 0x80)
                return false;
        next += length;
    }
    return true;
}

namespace {

/// Whether `bytes` are known to come back unchanged from their decoded text
/// without encoding it: the BOM read over is the one written back, and the
/// rest is well-formed UTF-8 read as UTF-8 (whose decoding and encoding are
/// exact inverses on it), or ASCII alone in a code page that copies ASCII
/// both ways. Anything else needs the whole round trip.
bool RoundTripIsCertain(std::string_view bytes, std::uint32_t codePage, TBomType bom) {
    const std::size_t bomLength = SkippedBomLength(bytes);
    if (bytes.substr(0, bomLength) != GetBomBytes(bom))
        return false;
    const std::string_view body = bytes.substr(bomLength);
    if (ResolveCodePage(codePage) == kCodePageUtf8)
        return IsWellFormedUtf8(body);
    return AsciiPrefixLength(body) == body.size() && CopiesAsciiBothWays(codePage);
}

} // namespace

bool RoundTripsUnchanged(std::string_view bytes, std::uint32_t codePage, TBomType bom,
                         String& text) {
    if (!DecodeFileBytes(bytes, codePage, text))
        return false;
    if (RoundTripIsCertain(bytes, codePage, bom))
        return true;
    TEncodedComparer comparer(text, codePage, bom);
    return comparer.Feed(bytes) && comparer.Finish();
}

TRoundTrip CheckFileRoundTrip(const std::filesystem::path& path, std::uint32_t codePage,
                              TBomType bom, std::int64_t maxBytes, String& text) {
    int error = 0;
    try {
        error = DecodeFile(path, codePage, maxBytes, text);
    } catch (const std::bad_alloc&) {
        ReleaseText(text);
        return TRoundTrip::rtTooLarge;
    }
    if (error == EFBIG)
        return TRoundTrip::rtTooLarge;
    if (error == EINVAL)
        return TRoundTrip::rtChanged; // no converter: nothing could be written back
    if (error)
        return TRoundTrip::rtUnreadable;
    TEncodedComparer comparer(text, codePage, bom);
    std::int64_t total = 0;
    const int readError = platform::ReadFileChunks(path, kFileChunk, [&](std::string_view chunk) {
        total += static_cast<std::int64_t>(chunk.size());
        return total <= maxBytes && comparer.Feed(chunk);
    });
    if (readError)
        return TRoundTrip::rtUnreadable;
    if (total > maxBytes)
        return TRoundTrip::rtTooLarge; // it grew since it was decoded
    return comparer.Finish() ? TRoundTrip::rtUnchanged : TRoundTrip::rtChanged;
}

bool ReadTextFile(const std::filesystem::path& path, std::uint32_t codePage, String& text) {
    text.clear();
    try {
        return DecodeFile(path, codePage, kNoLimit, text) == 0;
    } catch (const std::bad_alloc&) {
        ReleaseText(text); // a file too large for the memory at hand
        return false;
    }
}

bool EncodeFileText(StringView text, std::uint32_t codePage, TBomType bom,
                    const TByteSink& sink) {
    TTextEncoder encoder(codePage);
    if (!encoder.IsValid() || !sink(GetBomBytes(bom)))
        return false;
    // Encoded slice by slice: no second copy of a large text is ever held.
    std::string bytes;
    for (;;) {
        const std::size_t count = std::min(kTextSlice, text.size());
        const bool last = count == text.size();
        bytes.clear();
        if (!encoder.Encode(text.substr(0, count), last, bytes) || !sink(bytes))
            return false;
        text.remove_prefix(count);
        if (last)
            return true;
    }
}

namespace {

/// The safe write of `path` on `terms` up to its commit: AFill writes the
/// content once the target is open (it returns 0 or an errno value), then
/// the writer is sealed and handed over in AStaged.
int StageFileThrough(const std::filesystem::path& path, const platform::TSafeWriteTerms& terms,
                     const std::function<int(platform::TAtomicFileWriter&)>& AFill,
                     TStagedFile& AStaged) {
    auto writer = std::make_unique<platform::TAtomicFileWriter>(path);
    writer->Accept(terms);
    if (const int error = writer->Open())
        return error;
    if (const int error = AFill(*writer))
        return error;
    if (const int error = writer->Seal())
        return error;
    AStaged = std::move(writer);
    return 0;
}

/// A staged write committed at once.
int CommitStaged(int AStageError, const TStagedFile& AStaged) {
    return AStageError ? AStageError : AStaged->Commit();
}

} // namespace

int StageTextFile(const std::filesystem::path& path, std::uint32_t codePage, TBomType bom,
                  StringView text, const platform::TSafeWriteTerms& terms, TStagedFile& staged) {
    if (!TTextEncoder(codePage).IsValid())
        return EINVAL; // the old file is not even touched
    return StageFileThrough(
        path, terms,
        [&](platform::TAtomicFileWriter& writer) {
            int writeError = 0;
            const bool encoded =
                EncodeFileText(text, codePage, bom, [&writer, &writeError](std::string_view bytes) {
                    writeError = writer.Write(bytes);
                    return writeError == 0;
                });
            return encoded ? 0 : writeError ? writeError : EILSEQ;
        },
        staged);
}

int WriteTextFileReporting(const std::filesystem::path& path, std::uint32_t codePage, TBomType bom,
                           StringView text, const platform::TSafeWriteTerms& terms) {
    TStagedFile staged;
    return CommitStaged(StageTextFile(path, codePage, bom, text, terms, staged), staged);
}

TEncodedText EncodeTextFile(StringView text, std::uint32_t codePage, TBomType bom) {
    TEncodedText encoded;
    if (!TTextEncoder(codePage).IsValid()) {
        encoded.Error = EINVAL;
        return encoded;
    }
    encoded.Bytes.reserve(text.size() + 4);
    encoded.Bytes.assign(GetBomBytes(bom));
    // The whole text is held as bytes here anyway: encoded in one piece,
    // straight into them.
    if (!TTextEncoder(codePage).Encode(text, true, encoded.Bytes)) {
        encoded.Error = EILSEQ;
        encoded.Bytes.clear();
    }
    return encoded;
}

int StageEncodedTextFile(const std::filesystem::path& path, const TEncodedText& encoded,
                         const platform::TSafeWriteTerms& terms, TStagedFile& staged) {
    if (encoded.Error == EINVAL)
        return EINVAL; // the old file is not even touched
    return StageFileThrough(
        path, terms,
        [&](platform::TAtomicFileWriter& writer) {
            return encoded.Error ? encoded.Error : writer.Write(encoded.Bytes);
        },
        staged);
}

int WriteEncodedTextFile(const std::filesystem::path& path, const TEncodedText& encoded,
                         const platform::TSafeWriteTerms& terms) {
    TStagedFile staged;
    return CommitStaged(StageEncodedTextFile(path, encoded, terms, staged), staged);
}

bool WriteTextFile(const std::filesystem::path& path, std::uint32_t codePage, TBomType bom,
                   StringView text) {
    return WriteTextFileReporting(path, codePage, bom, text) == 0;
}

TLineBreak GetTextLineBreak(StringView text) {
    return DetectLineBreak(text);
}

StringView GetLineBreakChars(TLineBreak kind) {
    return LineBreakChars(kind);
}

} // namespace morvane::rtl::strings
