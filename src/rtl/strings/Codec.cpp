#include "rtl/strings/Codec.h"

#include "platform/Environment.h"
#include "platform/Memory.h"
#include "rtl/strings/AsciiRuns.h"
#include "rtl/strings/SingleByteTables.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <type_traits>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

namespace morvane::rtl::strings {

namespace {

struct TIcuName {
    std::uint32_t CodePage;
    const char* Name;
    TIcuQuirk Quirk = TIcuQuirk::iqNone;
};

/// ICU converters of the catalogued code pages, sorted by code page. Names
/// are ICU's canonical names or unambiguous aliases of them.
constexpr TIcuName kIcuNames[] = {
    {37, "ibm-37_P100-1995"},
    {437, "ibm-437_P100-1995"},
    {500, "ibm-500_P100-1995"},
    {708, "ibm-1089_P100-1995"},
    {720, "ibm-720_P100-1997"},
    {737, "ibm-737_P100-1997"},
    {775, "ibm-775_P100-1996"},
    {850, "ibm-850_P100-1995"},
    {852, "ibm-852_P100-1995"},
    {855, "ibm-855_P100-1995"},
    {857, "ibm-857_P100-1995"},
    {858, "ibm-858_P100-1997"},
    {860, "ibm-860_P100-1995"},
    {861, "ibm-861_P100-1995"},
    {862, "ibm-862_P100-1995"},
    {863, "ibm-863_P100-1995"},
    {864, "ibm-864_X110-1999"},
    {865, "ibm-865_P100-1995"},
    {866, "ibm-866_P100-1995"},
    {869, "ibm-869_P100-1995"},
    {870, "ibm-870_P100-1995"},
    {874, "windows-874-2000"},
    {875, "ibm-875_P100-1995"},
    {932, "ibm-943_P15A-2003", TIcuQuirk::iqSwapsDosControls},
    {936, "windows-936-2000"},
    {949, "windows-949-2000"},
    {950, "windows-950-2000"},
    {1026, "ibm-1026_P100-1995"},
    {1047, "ibm-1047_P100-1995"},
    {1140, "ibm-1140_P100-1997"},
    {1141, "ibm-1141_P100-1997"},
    {1142, "ibm-1142_P100-1997"},
    {1143, "ibm-1143_P100-1997"},
    {1144, "ibm-1144_P100-1997"},
    {1145, "ibm-1145_P100-1997"},
    {1146, "ibm-1146_P100-1997"},
    {1147, "ibm-1147_P100-1997"},
    {1148, "ibm-1148_P100-1997"},
    {1149, "ibm-1149_P100-1997"},
    {1200, "UTF-16LE"},
    {1201, "UTF-16BE"},
    {1250, "ibm-5346_P100-1998"},
    {1251, "ibm-5347_P100-1998"},
    {1252, "ibm-5348_P100-1997"},
    {1253, "ibm-5349_P100-1998"},
    {1254, "ibm-5350_P100-1998"},
    {1255, "ibm-9447_P100-2002"},
    {1256, "ibm-9448_X100-2005"},
    {1257, "ibm-9449_P100-2002"},
    {1258, "ibm-5354_P100-1998"},
    {10000, "macos-0_2-10.2"},
    {10006, "macos-6_2-10.4"},
    {10007, "macos-7_3-10.2"},
    {10029, "macos-29-10.2"},
    {10081, "macos-35-10.2"},
    {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},
    {20127, "US-ASCII"},
    {20273, "ibm-273_P100-1995"},
    {20277, "ibm-277_P100-1995"},
    {20278, "ibm-278_P100-1995"},
    {20280, "ibm-280_P100-1995"},
    {20284, "ibm-284_P100-1995"},
    {20285, "ibm-285_P100-1995"},
    {20290, "ibm-290_P100-1995"},
    {20297, "ibm-297_P100-1995"},
    {20420, "ibm-420_X120-1999"},
    {20424, "ibm-424_P100-1995"},
    {20838, "ibm-838_P100-1995"},
    {20866, "ibm-878_P100-1996"},
    {20871, "ibm-871_P100-1995"},
    {20932, "euc-jp-2007"},
    {20936, "ibm-1383_P110-1999"},
    {21025, "ibm-1025_P100-1995"},
    {21866, "ibm-1168_P100-2002"},
    {28591, "ISO-8859-1"},
    {28592, "ibm-912_P100-1995"},
    {28593, "ibm-913_P100-2000"},
    {28594, "ibm-914_P100-1995"},
    {28595, "ibm-915_P100-1995"},
    {28596, "ibm-1089_P100-1995"},
    {28597, "ibm-9005_X110-2007"},
    {28598, "ibm-5012_P100-1999"},
    {28599, "ibm-920_P100-1995"},
    {28603, "ibm-921_P100-1995"},
    {28605, "ibm-923_P100-1998"},
    {38598, "ibm-5012_P100-1999"},
    {50220, "ISO_2022,locale=ja,version=0"},
    {50221, "ISO_2022,locale=ja,version=3"},
    {50222, "ISO_2022,locale=ja,version=4"},
    // Version 0 takes byte 5C for the won sign, so a backslash is lost.
    {50225, "ISO_2022,locale=ko,version=1"},
    {50227, "ISO_2022,locale=zh,version=0"},
    {51932, "euc-jp-2007"},
    {51936, "ibm-1383_P110-1999"},
    {51949, "ibm-970_P110_P110-2006_U2"},
    {52936, "HZ", TIcuQuirk::iqHzShiftsAtEnds},
    {54936, "gb18030"},
    {57002, "ISCII,version=0"},
    {57003, "ISCII,version=1"},
    {57004, "ISCII,version=5"},
    {57005, "ISCII,version=6"},
    {57006, "ISCII,version=1"},
    {57007, "ISCII,version=4"},
    {57008, "ISCII,version=7"},
    {57009, "ISCII,version=8"},
    {57010, "ISCII,version=3"},
    {57011, "ISCII,version=2"},
    {65000, "UTF-7"},
    {65001, "UTF-8"},
};

static_assert(std::is_sorted(std::begin(kIcuNames), std::end(kIcuNames),
                             [](const TIcuName& a, const TIcuName& b) {
                                 return a.CodePage < b.CodePage;
                             }));

const TIcuName* FindIcuEntry(std::uint32_t codePage) {
    const auto it = std::lower_bound(
        std::begin(kIcuNames), std::end(kIcuNames), codePage,
        [](const TIcuName& entry, std::uint32_t key) { return entry.CodePage < key; });
    return it != std::end(kIcuNames) && it->CodePage == codePage ? it : nullptr;
}

const char* FindIcuName(std::uint32_t codePage) {
    const TIcuName* entry = FindIcuEntry(codePage);
    return entry ? entry->Name : nullptr;
}

/// Byte values an ICU table swaps: it decodes 1A as U+001C, 1C as U+007F and
/// 7F as U+001A (and encodes them back the same way), where the vendor keeps
/// each control as itself. The bytes never occur inside a multi-byte
/// sequence of such a page, so exchanging them in whole pieces is exact.
enum class TSwapDirection { sdToIcu, sdFromIcu };

void SwapDosControls(char* bytes, std::size_t count, TSwapDirection direction) {
    const bool toIcu = direction == TSwapDirection::sdToIcu;
    for (std::size_t i = 0; i < count; ++i) {
        switch (bytes[i]) {
        case '\x1A':
            bytes[i] = toIcu ? '\x7F' : '\x1C';
            break;
        case '\x1C':
            bytes[i] = toIcu ? '\x1A' : '\x7F';
            break;
        case '\x7F':
            bytes[i] = toIcu ? '\x1C' : '\x1A';
            break;
        default:
            break;
        }
    }
}

constexpr std::uint32_t kLatin1CodePage = 28591;
constexpr Char kSubstitute[] = u"?";

constexpr std::size_t kDecodeBufferUnits = TConverterLease::kRoomBytes / sizeof(Char);
constexpr std::size_t kEncodeBufferBytes = TConverterLease::kRoomBytes;

/// The code page whose ICU converter serves `codePage`: its own, or ISO
/// 8859-1 for a code page without one.
std::uint32_t IcuCodePageFor(std::uint32_t codePage) {
    return FindIcuName(codePage) ? codePage : kLatin1CodePage;
}

/// Runs an ICU conversion (ucnv_toUnicode or ucnv_fromUnicode) over the whole
/// input through the `bufferSize` units at `buffer`, appending the output to
/// `out`.
template <class Convert, class In, class Unit, class Out>
bool ConvertAll(Convert convert, UConverter* converter, std::basic_string_view<In> input, bool last,
                Unit* buffer, std::size_t bufferSize, Out& out) {
    const In* source = input.data();
    const In* sourceEnd = input.data() + input.size();
    for (;;) {
        Unit* target = buffer;
        UErrorCode status = U_ZERO_ERROR;
        convert(converter, &target, buffer + bufferSize, &source, sourceEnd, nullptr, last,
                &status);
        out.append(buffer, static_cast<std::size_t>(target - buffer));
        if (status != U_BUFFER_OVERFLOW_ERROR)
            return U_SUCCESS(status);
    }
}

/// Converts `input` in runs: the ASCII runs met while the converter holds
/// nothing pending are copied as they are, the rest goes to `convert`
/// (ConvertAll with the converter). For converters of code pages in which
/// ASCII stands for itself with no state around it (PassesAsciiThrough):
/// most text is ASCII, and a unit copied costs far less than one converted.
template <class In, class Out, class Pending, class Convert>
bool ConvertPassingAscii(std::basic_string_view<In> input, bool last, Out& out, Pending pending,
                         Convert convert) {
    bool flushed = false;
    while (!input.empty()) {
        if (!pending()) {
            const std::size_t ascii = AsciiPrefixLength(input);
            AppendAscii(input.substr(0, ascii), out);
            input.remove_prefix(ascii);
            if (input.empty())
                break;
        }
        // Up to the next ASCII unit after the first: a sequence cut there is
        // kept pending by the converter, which then gets that ASCII unit too.
        const auto run = static_cast<std::size_t>(
            std::find_if(input.begin() + 1, input.end(), IsAscii<In>) - input.begin());
        flushed = last && run == input.size();
        if (!convert(input.substr(0, run), flushed))
            return false;
        input.remove_prefix(run);
    }
    return flushed || !last || convert(std::basic_string_view<In>(), true);
}

/// Whether the converter of an ICU code page may be passed by ASCII runs
/// (ConvertPassingAscii): it holds no state between characters, and every
/// ASCII byte stands for the same character and back. Not so for EBCDIC
/// (the IBM PC code pages, whose ICU tables swap some control characters
/// with graphics, have tables of their own). Found out once for each code
/// page.
bool PassesAsciiThrough(std::uint32_t icuCodePage) {
    static std::mutex lock;
    static std::map<std::uint32_t, bool> known;
    const std::lock_guard guard(lock);
    if (const auto found = known.find(icuCodePage); found != known.end())
        return found->second;
    bool passes = false;
    if (const TUConverterPtr converter = OpenCodePageConverter(icuCodePage)) {
        const UConverterType type = ucnv_getType(converter.get());
        if (type == UCNV_UTF8) {
            passes = true;
        } else if (type == UCNV_SBCS || type == UCNV_LATIN_1 || type == UCNV_US_ASCII) {
            std::array<char, 128> bytes{};
            std::array<Char, 128> units{};
            for (std::size_t i = 0; i < bytes.size(); ++i) {
                bytes[i] = static_cast<char>(i);
                units[i] = static_cast<Char>(i);
            }
            std::array<Char, 256> decoded{};
            std::array<char, 256> encoded{};
            UErrorCode status = U_ZERO_ERROR;
            const int32_t decodedLength =
                ucnv_toUChars(converter.get(), decoded.data(), decoded.size(), bytes.data(),
                              static_cast<int32_t>(bytes.size()), &status);
            ucnv_reset(converter.get());
            const int32_t encodedLength =
                ucnv_fromUChars(converter.get(), encoded.data(), encoded.size(), units.data(),
                                static_cast<int32_t>(units.size()), &status);
            passes = U_SUCCESS(status) && decodedLength == 128 && encodedLength == 128 &&
                     std::equal(units.begin(), units.end(), decoded.begin()) &&
                     std::equal(bytes.begin(), bytes.end(), encoded.begin());
        }
    }
    known.emplace(icuCodePage, passes);
    return passes;
}

bool IsHighSurrogate(Char c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(Char c) { return c >= 0xDC00 && c <= 0xDFFF; }

/// The HZ shifts: "~{" starts GB mode (pairs of bytes 21..7E), "~}" ends it;
/// in ASCII mode "~~" is a tilde and "~" before a line break continues the
/// line.
constexpr std::string_view kHzToGb = "~{";
constexpr std::string_view kHzToAscii = "~}";

/// Whether HZ bytes that start in GB mode (or not) end in it. The bytes are
/// whole characters and shifts, as the converter writes them.
bool EndsInGbMode(std::string_view bytes, bool inGb) {
    for (std::size_t i = 0; i < bytes.size(); i += inGb || bytes[i] == '~' ? 2 : 1) {
        const std::string_view two = bytes.substr(i, 2);
        if (two == kHzToGb)
            inGb = true;
        else if (two == kHzToAscii)
            inGb = false;
    }
    return inGb;
}

/// Writes the substitute for every character the code page cannot
/// represent. ICU's own substitution drops the default-ignorable ones (a zero
/// width space, a variation selector) without a trace.
void SubstituteEveryUnmapped(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                             UChar32, UConverterCallbackReason reason, UErrorCode* status) {
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR)
        return; // a reset, close or clone: nothing to write
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteSub(args, 0, status);
}

} // namespace

void TUConverterCloser::operator()(UConverter* converter) const noexcept {
    ucnv_close(converter);
}

std::uint32_t ResolveCodePage(std::uint32_t codePage) {
    return codePage == 0 ? platform::AnsiCodePage() : codePage;
}

TCodecKind GetCodecKind(std::uint32_t codePage) {
    codePage = ResolveCodePage(codePage);
    if (FindSingleByteTable(codePage))
        return TCodecKind::ckOwnTable;
    return FindIcuName(codePage) ? TCodecKind::ckIcu : TCodecKind::ckLatin1;
}

std::string_view GetIcuConverterName(std::uint32_t codePage) {
    const char* name = FindIcuName(ResolveCodePage(codePage));
    return name ? std::string_view(name) : std::string_view{};
}

TUConverterPtr OpenCodePageConverter(std::uint32_t codePage) {
    const char* name = FindIcuName(ResolveCodePage(codePage));
    if (!name)
        return nullptr;
    // Some converters open with a warning status (an ambiguous alias, for
    // instance); only a failure counts.
    UErrorCode status = U_ZERO_ERROR;
    TUConverterPtr converter(ucnv_open(name, &status));
    if (U_FAILURE(status) || !converter)
        return nullptr;
    // ICU's own substitute would be 0x1A or 0x7F.
    ucnv_setSubstString(converter.get(), kSubstitute, 1, &status);
    ucnv_setFromUCallBack(converter.get(), SubstituteEveryUnmapped, nullptr, nullptr, nullptr,
                          &status);
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

namespace {

/// Converters a thread has finished with, kept open for its next text.
struct TIdleConverter {
    std::uint32_t IcuCodePage = 0;
    bool PassesAscii = false;
    TIcuQuirk Quirk = TIcuQuirk::iqNone;
    TUConverterPtr Converter;
    std::unique_ptr<char[]> Room;
};

/// A thread rarely converts more than two code pages at once (a text read
/// and written); a few more are kept for a batch of mixed files.
constexpr std::size_t kMaxIdleConverters = 8;

std::vector<TIdleConverter>& IdleConverters() {
    thread_local std::vector<TIdleConverter> idle;
    return idle;
}

} // namespace

TConverterLease::TConverterLease(std::uint32_t icuCodePage) : FIcuCodePage(icuCodePage) {
    std::vector<TIdleConverter>& idle = IdleConverters();
    const auto found = std::ranges::find(idle, icuCodePage, &TIdleConverter::IcuCodePage);
    if (found != idle.end()) {
        FPassesAscii = found->PassesAscii;
        FQuirk = found->Quirk;
        FConverter = std::move(found->Converter);
        FRoom = std::move(found->Room);
        idle.erase(found);
        return;
    }
    FConverter = OpenCodePageConverter(icuCodePage);
    if (!FConverter)
        return;
    FPassesAscii = PassesAsciiThrough(icuCodePage);
    const TIcuName* entry = FindIcuEntry(icuCodePage);
    FQuirk = entry ? entry->Quirk : TIcuQuirk::iqNone;
    FRoom = std::make_unique_for_overwrite<char[]>(kRoomBytes);
}

TConverterLease::TConverterLease(TConverterLease&& other) noexcept
    : FIcuCodePage(other.FIcuCodePage), FPassesAscii(other.FPassesAscii),
      FQuirk(other.FQuirk),
      FConverter(std::move(other.FConverter)), FRoom(std::move(other.FRoom)) {}

TConverterLease& TConverterLease::operator=(TConverterLease&& other) noexcept {
    if (this != &other) {
        GiveBack();
        FIcuCodePage = other.FIcuCodePage;
        FPassesAscii = other.FPassesAscii;
        FQuirk = other.FQuirk;
        FConverter = std::move(other.FConverter);
        FRoom = std::move(other.FRoom);
    }
    return *this;
}

TConverterLease::~TConverterLease() {
    GiveBack();
}

void TConverterLease::GiveBack() noexcept {
    if (!FConverter)
        return;
    std::vector<TIdleConverter>& idle = IdleConverters();
    if (idle.size() < kMaxIdleConverters) {
        // What a conversion left pending (or an error) must not reach the
        // next text.
        ucnv_reset(FConverter.get());
        try {
            idle.push_back({FIcuCodePage, FPassesAscii, FQuirk, std::move(FConverter),
                            std::move(FRoom)});
        } catch (...) {
            // No room to keep it: it is closed below.
        }
    }
    FConverter.reset();
    FRoom.reset();
}

TTextDecoder::TTextDecoder(std::uint32_t codePage) {
    codePage = ResolveCodePage(codePage);
    FTable = FindSingleByteTable(codePage);
    if (!FTable)
        FConverter = TConverterLease(IcuCodePageFor(codePage));
}

bool TTextDecoder::Decode(std::string_view bytes, bool last, String& text) {
    if (FTable) {
        FTable->Decode(bytes, text);
        return true;
    }
    if (!FConverter)
        return false;
    const auto convert = [this, &text](std::string_view run, bool flush) {
        return ConvertAll(ucnv_toUnicode, FConverter.get(), run, flush, FConverter.RoomUnits(),
                          kDecodeBufferUnits, text);
    };
    if (FConverter.Quirk() == TIcuQuirk::iqSwapsDosControls) {
        FSwapped.assign(bytes);
        SwapDosControls(FSwapped.data(), FSwapped.size(), TSwapDirection::sdToIcu);
        return convert(FSwapped, last);
    }
    if (!FConverter.PassesAscii())
        return convert(bytes, last);
    const auto pending = [this] {
        UErrorCode status = U_ZERO_ERROR;
        return ucnv_toUCountPending(FConverter.get(), &status) != 0;
    };
    return ConvertPassingAscii(bytes, last, text, pending, convert);
}

std::size_t TTextDecoder::MaxUnits(std::size_t bytes) const {
    if (!FConverter)
        return bytes;
    // A character takes at least the minimum size and gives at most two
    // units; below four bytes it gives at most one unit per byte.
    const auto minSize = static_cast<std::size_t>(std::max<int8_t>(1, ucnv_getMinCharSize(FConverter.get())));
    return minSize >= 4 ? bytes / minSize * 2 : bytes / minSize;
}

TTextEncoder::TTextEncoder(std::uint32_t codePage) {
    codePage = ResolveCodePage(codePage);
    FTable = FindSingleByteTable(codePage);
    if (!FTable)
        FConverter = TConverterLease(IcuCodePageFor(codePage));
}

bool TTextEncoder::Encode(StringView text, bool last, std::string& bytes) {
    if (FTable) {
        const char substitute = FTable->QuestionMark();
        if (FPendingHigh != 0) {
            if (text.empty() && !last)
                return true; // still waiting for what follows the high surrogate
            FPendingHigh = 0;
            bytes.push_back(substitute); // a pair or a lone surrogate: one "?"
            if (!text.empty() && IsLowSurrogate(text.front()))
                text.remove_prefix(1);
        }
        if (!last && !text.empty() && IsHighSurrogate(text.back())) {
            FPendingHigh = text.back();
            text.remove_suffix(1);
        }
        FTable->Encode(text, bytes, substitute);
        return true;
    }
    if (!FConverter)
        return false;
    const auto convert = [this, &bytes](StringView run, bool flush) {
        return ConvertAll(ucnv_fromUnicode, FConverter.get(), run, flush, FConverter.RoomBytes(),
                          kEncodeBufferBytes, bytes);
    };
    if (FConverter.Quirk() == TIcuQuirk::iqSwapsDosControls) {
        const std::size_t old = bytes.size();
        const bool converted = convert(text, last);
        SwapDosControls(bytes.data() + old, bytes.size() - old, TSwapDirection::sdFromIcu);
        return converted;
    }
    if (FConverter.Quirk() == TIcuQuirk::iqHzShiftsAtEnds) {
        if (!FPrimed) {
            // A fresh HZ converter takes itself to be in GB mode; one ASCII
            // letter, thrown away, sets it right.
            std::string ignored;
            if (!ConvertAll(ucnv_fromUnicode, FConverter.get(), StringView(u"a"), false,
                            FConverter.RoomBytes(), kEncodeBufferBytes, ignored))
                return false;
            FPrimed = true;
        }
        const std::size_t old = bytes.size();
        const bool converted = convert(text, last);
        FInGbMode = EndsInGbMode(std::string_view(bytes).substr(old), FInGbMode);
        if (last && FInGbMode) {
            bytes.append(kHzToAscii);
            FInGbMode = false;
        }
        return converted;
    }
    if (!FConverter.PassesAscii())
        return convert(text, last);
    const auto pending = [this] {
        UErrorCode status = U_ZERO_ERROR;
        return ucnv_fromUCountPending(FConverter.get(), &status) != 0;
    };
    return ConvertPassingAscii(text, last, bytes, pending, convert);
}

bool CopiesAsciiBothWays(std::uint32_t codePage) {
    codePage = ResolveCodePage(codePage);
    if (const TSingleByteTable* table = FindSingleByteTable(codePage))
        return table->PassesAscii();
    const TIcuName* entry = FindIcuEntry(codePage);
    // PassesAsciiThrough admits stateless converters only, and the quirks
    // are mended around stateful or multi-byte ones.
    return (!entry || entry->Quirk == TIcuQuirk::iqNone) &&
           PassesAsciiThrough(IcuCodePageFor(codePage));
}

std::optional<String> DecodeBytes(std::string_view bytes, std::uint32_t codePage) {
    TTextDecoder decoder(codePage);
    String text;
    text.reserve(bytes.size());
    // One call maps the room of a large text, instead of a fault a page.
    platform::PrefaultForWriting(text.data(), text.capacity() * sizeof(Char));
    if (!decoder.Decode(bytes, true, text))
        return std::nullopt;
    return text;
}

std::optional<std::string> EncodeText(StringView text, std::uint32_t codePage) {
    TTextEncoder encoder(codePage);
    std::string bytes;
    bytes.reserve(text.size());
    if (!encoder.Encode(text, true, bytes))
        return std::nullopt;
    return bytes;
}

} // namespace morvane::rtl::strings
