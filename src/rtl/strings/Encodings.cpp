#include "rtl/strings/Encodings.h"

#include "platform/AtomicFileWriter.h"
#include "platform/Environment.h"
#include "platform/FileIO.h"
#include "platform/Memory.h"
#include "rtl/strings/Codec.h"
#include "rtl/strings/TextMemory.h"
#include "rtl/strings/Utils.h"

#include <algorithm>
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

/// The code page of a file whose BOM is `bom`, whose `length` bytes gave
/// `walk`.
std::uint32_t ChooseCodePage(TBomType bom, const TUtf8Walk& walk, std::size_t length,
                             std::uint32_t ambiguousCodePage) {
    if (bom != TBomType::bomUnknown)
        return BomTypeToCodePage(bom);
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

bool IsUtf8Data(const unsigned char* data, std::size_t length, bool& pureAscii) {
    pureAscii = length > 0;
    if (length == 0)
        return false;
    TUtf8Walk walk;
    walk.Feed(std::string_view(reinterpret_cast<const char*>(data), length));
    pureAscii = walk.PureAscii;
    return walk.IsUtf8();
}

std::uint32_t DetectCodePageOfBytes(std::string_view bytes, std::uint32_t ambiguousCodePage) {
    TUtf8Walk walk;
    walk.Feed(bytes);
    return ChooseCodePage(DetectBomTypeOfBytes(bytes), walk, bytes.size(), ambiguousCodePage);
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
        if (head.size() < kBomProbeLength)
            head.append(chunk.substr(0, kBomProbeLength - head.size()));
        total += chunk.size();
        walk.Feed(chunk);
        return !walk.Ended || head.size() < kBomProbeLength;
    });
    // A read error counts as an empty file (after a BOM read before it).
    const TBomType bom = DetectBomTypeOfBytes(head);
    return {ChooseCodePage(bom, walk, error ? 0 : total, ambiguousCodePage), bom};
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

bool RoundTripsUnchanged(std::string_view bytes, std::uint32_t codePage, TBomType bom,
                         String& text) {
    if (!DecodeFileBytes(bytes, codePage, text))
        return false;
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
    if (!EncodeFileText(text, codePage, bom, [&encoded](std::string_view bytes) {
            encoded.Bytes.append(bytes);
            return true;
        })) {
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
