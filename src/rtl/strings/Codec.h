#pragma once
// Decoding bytes of a code page into UTF-16 text and encoding text back.
//
// The single-byte code pages that the ICU library lacks, or whose ICU table
// differs from the vendor's, are converted by tables of our own
// (SingleByteTables.h); every other code page of the encoding catalogue that
// ICU knows by ICU; any other code page byte for byte as ISO 8859-1.
// Characters a code page cannot represent are written as "?".

#include "rtl/core/Enum.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct UConverter;

namespace morvane::rtl::strings {

class TSingleByteTable;

/// Closes an ICU converter; the one owner of UConverter handles.
struct TUConverterCloser {
    void operator()(UConverter* converter) const noexcept;
};
using TUConverterPtr = std::unique_ptr<UConverter, TUConverterCloser>;

/// How a code page is converted.
MORVANE_ENUM(TCodecKind, ckIcu, ckOwnTable, ckLatin1)

/// Where an ICU converter differs from the vendor's conversion and is mended
/// around: none; its table swaps the controls 1A, 1C and 7F as the IBM PC
/// pages do (932); it starts out in GB mode, so that a text begins with a
/// needless "~}", and leaves a text that ends in GB mode without its closing
/// "~}" (HZ, 52936).
MORVANE_ENUM(TIcuQuirk, iqNone, iqSwapsDosControls, iqHzShiftsAtEnds)

/// Code page 0 stands for the system's ANSI code page; every other is itself.
std::uint32_t ResolveCodePage(std::uint32_t codePage);

/// The codec that converts the (resolved) code page.
TCodecKind GetCodecKind(std::uint32_t codePage);

/// The ICU converter name used for a code page; empty when ICU does not
/// convert it.
std::string_view GetIcuConverterName(std::uint32_t codePage);

/// Opens the ICU converter of a code page, set to write "?" for what it
/// cannot represent. Null when the code page has none or it cannot be opened.
TUConverterPtr OpenCodePageConverter(std::uint32_t codePage);

/// An ICU converter of a code page with the room it converts through, taken
/// from those the calling thread has finished with (or opened when there is
/// none) and given back, reset, when the lease ends. Opening a converter takes
/// a process-wide lock of ICU and several allocations, which a batch of small
/// files would pay for several times a file on every thread.
class TConverterLease {
public:
    TConverterLease() = default;
    /// A converter of an ICU code page; empty when it cannot be opened.
    explicit TConverterLease(std::uint32_t icuCodePage);
    TConverterLease(TConverterLease&& other) noexcept;
    TConverterLease& operator=(TConverterLease&& other) noexcept;
    ~TConverterLease();

    explicit operator bool() const { return FConverter != nullptr; }
    UConverter* get() const { return FConverter.get(); }
    /// ASCII bytes stand for themselves (UTF-8, most single-byte code
    /// pages): they may be copied, not converted.
    bool PassesAscii() const { return FPassesAscii; }
    /// What the decoder and encoder mend around the converter.
    TIcuQuirk Quirk() const { return FQuirk; }
    /// Output room: kRoomBytes bytes, never cleared, as ICU only writes it.
    char* RoomBytes() const { return FRoom.get(); }
    Char* RoomUnits() const { return reinterpret_cast<Char*>(FRoom.get()); }
    static constexpr std::size_t kRoomBytes = 1 << 16;

private:
    void GiveBack() noexcept;

    std::uint32_t FIcuCodePage = 0;
    bool FPassesAscii = false;
    TIcuQuirk FQuirk = TIcuQuirk::iqNone;
    TUConverterPtr FConverter;
    std::unique_ptr<char[]> FRoom;
};

/// Decodes bytes of a code page piece by piece: a sequence split between two
/// pieces is joined. Not for use by several threads at once.
class TTextDecoder {
public:
    /// A decoder for the code page (0 = ANSI).
    explicit TTextDecoder(std::uint32_t codePage);
    /// False when the code page's converter cannot be opened.
    bool IsValid() const { return FTable || FConverter; }
    /// Appends the text of `bytes` to `text`. With `last` set, what an
    /// incomplete sequence at the end holds is given out too (as replacement).
    bool Decode(std::string_view bytes, bool last, String& text);
    /// How many UTF-16 units `bytes` bytes decode to at most, for valid input
    /// (room to reserve; invalid input may need more).
    std::size_t MaxUnits(std::size_t bytes) const;

private:
    const TSingleByteTable* FTable = nullptr;
    TConverterLease FConverter;
    std::string FSwapped; ///< a piece with its controls exchanged for the converter
};

/// Encodes text into a code page piece by piece, "?" for every character the
/// code page cannot represent; a surrogate pair split between two pieces is
/// joined. Not for use by several threads at once.
class TTextEncoder {
public:
    explicit TTextEncoder(std::uint32_t codePage);
    bool IsValid() const { return FTable || FConverter; }
    /// Appends the bytes of `text` to `bytes`. With `last` set, the code page's
    /// closing bytes (stateful code pages) are written too.
    bool Encode(StringView text, bool last, std::string& bytes);

private:
    const TSingleByteTable* FTable = nullptr;
    TConverterLease FConverter;
    Char FPendingHigh = 0; ///< high surrogate that ended the previous piece
    bool FPrimed = false;   ///< the converter was set to ASCII mode (HZ)
    bool FInGbMode = false; ///< the bytes written so far end in GB mode (HZ)
};

/// Whether every ASCII byte of the code page (0 = ANSI) decodes to the same
/// character and every ASCII character encodes back to the same byte, one
/// byte at a time with no state between them (UTF-8 and the single-byte code
/// pages that keep ASCII): bytes of ASCII alone then survive a round trip.
bool CopiesAsciiBothWays(std::uint32_t codePage);

/// The text that `bytes` stand for in the code page (0 = ANSI). Invalid
/// sequences become replacement characters. Nothing only when the code
/// page's converter cannot be opened.
std::optional<String> DecodeBytes(std::string_view bytes, std::uint32_t codePage);

/// The bytes of `text` in the code page (0 = ANSI), "?" for every character
/// the code page cannot represent. Nothing only when the converter cannot be
/// opened.
std::optional<std::string> EncodeText(StringView text, std::uint32_t codePage);

} // namespace morvane::rtl::strings
