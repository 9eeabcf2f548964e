/*
 * Decides whether a path is kept out by a list of wildcard masks. DecodeMasks turns the stored
 * text into a list of masks, each folded to upper case and compiled once, and the Update methods
 * publish that list under FLock. The IsValid methods copy the shared pointer under a shared lock
 * and match without it, so an update leaves running tests on the old list. CompileMask and
 * MatchCompiled expect folded text on both sides.
 */
#include "app/sources/Filter.h"

#include "rtl/files/FilterUtils.h"
#include "rtl/strings/Base64.h"
#include "rtl/strings/Unicode.h"
#include "rtl/strings/Utils.h"

#include <mutex>
#include <utility>

namespace morvane::app::sources {

using rtl::strings::Char;

namespace {

constexpr Char kSeparator = u'/';

/// One position of a compiled mask.
struct TMaskElement {
    enum class TKind { Literal, AnyOne, AnyRun, Set };
    TKind Kind = TKind::Literal;
    Char Literal = 0;
    bool Negated = false;
    std::vector<std::pair<Char, Char>> Ranges; ///< inclusive, folded
};

using TCompiledMask = std::vector<TMaskElement>;

/// Compiles a folded mask; nothing when it is malformed.
std::optional<TCompiledMask> CompileMask(StringView AMask) {
    TCompiledMask elements;
    for (std::size_t i = 0; i < AMask.size(); ++i) {
        TMaskElement element;
        const Char c = AMask[i];
        if (c == u'*') {
            // Runs of stars mean the same as one.
            if (!elements.empty() && elements.back().Kind == TMaskElement::TKind::AnyRun)
                continue;
            element.Kind = TMaskElement::TKind::AnyRun;
        } else if (c == u'?') {
            element.Kind = TMaskElement::TKind::AnyOne;
        } else if (c == u'[') {
            element.Kind = TMaskElement::TKind::Set;
            // The set runs to the first "]" after the bracket and an optional "!", so "[]" counts
            // as empty and not as a set holding "]".
            std::size_t j = i + 1;
            if (j < AMask.size() && AMask[j] == u'!') {
                element.Negated = true;
                ++j;
            }
            bool closed = false;
            while (j < AMask.size()) {
                if (AMask[j] == u']') {
                    closed = true;
                    break;
                }
                Char first = AMask[j];
                Char last = first;
                // A dash makes a range when a character other than "]" follows it: "[A-C]" gives
                // the pair A to C, while in "[A-]" both A and the dash stand for themselves.
                if (j + 2 < AMask.size() && AMask[j + 1] == u'-' && AMask[j + 2] != u']') {
                    last = AMask[j + 2];
                    j += 2;
                }
                // Turned ranges are put in order, since MatchesOne tests for first <= character <=
                // last and "[C-A]" would otherwise match nothing.
                if (last < first)
                    std::swap(first, last);
                element.Ranges.emplace_back(first, last);
                ++j;
            }
            if (!closed || element.Ranges.empty())
                return std::nullopt;
            // Left on the closing bracket; the loop's own ++i then steps past it.
            i = j;
        } else {
            element.Literal = c;
        }
        elements.push_back(std::move(element));
    }
    return elements;
}

bool MatchesOne(const TMaskElement& AElement, Char AChar) {
    switch (AElement.Kind) {
    case TMaskElement::TKind::Literal:
        return AElement.Literal == AChar;
    case TMaskElement::TKind::AnyOne:
        return true;
    case TMaskElement::TKind::Set: {
        bool inSet = false;
        for (const auto& [first, last] : AElement.Ranges)
            if (AChar >= first && AChar <= last)
                inSet = true;
        return inSet != AElement.Negated;
    }
    case TMaskElement::TKind::AnyRun:
        return false;
    }
    return false;
}

/// Greedy matching that returns to the last star on a mismatch: O(n·m) at
/// worst, never exponential.
bool MatchCompiled(const TCompiledMask& AMask, StringView AText) {
    std::size_t m = 0;
    std::size_t t = 0;
    // The mask's size stands for "no star seen yet", as no element has that index.
    std::size_t starMask = AMask.size();
    std::size_t starText = 0;
    while (t < AText.size()) {
        if (m < AMask.size() && AMask[m].Kind == TMaskElement::TKind::AnyRun) {
            starMask = m++;
            starText = t;
        } else if (m < AMask.size() && MatchesOne(AMask[m], AText[t])) {
            ++m;
            ++t;
        } else if (starMask < AMask.size()) {
            // Gives the last star one more character and retries behind it. With "*AB" on "AAB",
            // the first A matches, B fails at position 1, starText goes from 0 to 1, and the rest
            // matches from there.
            m = starMask + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    while (m < AMask.size() && AMask[m].Kind == TMaskElement::TKind::AnyRun)
        ++m;
    return m == AMask.size();
}

String Folded(StringView AText) {
    // Stops at one character so that the root "/" stays, while "/a//" becomes "/A".
    while (AText.size() > 1 && AText.back() == kSeparator)
        AText.remove_suffix(1);
    return rtl::strings::UpperCase(AText);
}

} // namespace

struct TExclusionFilter::TMask {
    String Text;                           ///< as written
    String Folded;                         ///< upper case, without a trailing separator
    std::optional<TCompiledMask> Compiled; ///< nothing when malformed
};

TMaskMatch MatchesMask(StringView AText, StringView AMask) {
    const auto compiled = CompileMask(rtl::strings::UpperCase(AMask));
    if (!compiled)
        return TMaskMatch::mmMalformed;
    return MatchCompiled(*compiled, rtl::strings::UpperCase(AText)) ? TMaskMatch::mmMatch
                                                                    : TMaskMatch::mmNoMatch;
}

std::shared_ptr<const TExclusionFilter::TMasks>
TExclusionFilter::DecodeMasks(bool AActive, StringView AEncodedMasks) {
    auto masks = std::make_shared<TMasks>();
    // An inactive or undecodable list comes back empty, not null; the filter's pointers are null
    // only until their first update.
    if (!AActive)
        return masks;
    const auto text = DecodeMaskText(AEncodedMasks);
    if (!text)
        return masks;
    for (StringView line : rtl::files::SplitAlternatives(*text)) {
        TMask mask;
        mask.Text = String(line);
        mask.Folded = Folded(line);
        mask.Compiled = CompileMask(mask.Folded);
        masks->push_back(std::move(mask));
    }
    return masks;
}

bool TExclusionFilter::IsExcluded(const TMasks& AMasks, StringView APath) {
    if (AMasks.empty())
        return false;
    const String path = Folded(APath);
    for (const TMask& mask : AMasks) {
        // Tested before the mask is used, so order matters: with the masks "tmp", "[x" and "obj",
        // the path "/p/tmp" is excluded but "/p/obj" is not, because the second mask ends the
        // test.
        if (!mask.Compiled)
            return false;
        if (MatchCompiled(*mask.Compiled, path))
            return true;
        const StringView m = mask.Folded;
        // An empty mask would pass ends_with for every path, and it has no front() to read below.
        if (m.empty())
            continue;
        const StringView p = path;
        // Compares the mask's text literally, wildcards included. For "SRC/OBJ" on "/P/SRC/OBJ"
        // the index is 10 - 7 - 1 = 2, a separator. The size test keeps that index from going
        // below zero.
        if (p.size() > m.size() && p.ends_with(m) && p[p.size() - m.size() - 1] == kSeparator)
            return true;
        // A mask such as "/OBJ" brings its own separator, so "/P/OBJ" passes here although the
        // character before the mask is P.
        if (m.front() == kSeparator && p.ends_with(m))
            return true;
    }
    return false;
}

std::vector<String> TExclusionFilter::Texts(const TMasks& AMasks) {
    std::vector<String> texts;
    texts.reserve(AMasks.size());
    for (const TMask& mask : AMasks)
        texts.push_back(mask.Text);
    return texts;
}

bool TExclusionFilter::IsValidFolder(StringView APath) const {
    std::shared_ptr<const TMasks> masks;
    {
        const std::shared_lock lock(FLock);
        masks = FFolders;
    }
    return !masks || !IsExcluded(*masks, APath);
}

bool TExclusionFilter::IsValidFile(StringView APath) const {
    std::shared_ptr<const TMasks> masks;
    {
        const std::shared_lock lock(FLock);
        masks = FFiles;
    }
    return !masks || !IsExcluded(*masks, APath);
}

void TExclusionFilter::UpdateFolders(TActiveExclusions AActive, StringView AEncodedMasks) {
    auto masks = DecodeMasks(AActive.Contains(TExclusion::xclFolders), AEncodedMasks);
    // Locked after decoding, so that readers wait just for the pointer to be exchanged.
    const std::unique_lock lock(FLock);
    FFolders = std::move(masks);
}

void TExclusionFilter::UpdateFiles(TActiveExclusions AActive, StringView AEncodedMasks) {
    auto masks = DecodeMasks(AActive.Contains(TExclusion::xclFiles), AEncodedMasks);
    const std::unique_lock lock(FLock);
    FFiles = std::move(masks);
}

std::vector<String> TExclusionFilter::Folders() const {
    const std::shared_lock lock(FLock);
    return FFolders ? Texts(*FFolders) : std::vector<String>{};
}

std::vector<String> TExclusionFilter::Files() const {
    const std::shared_lock lock(FLock);
    return FFiles ? Texts(*FFiles) : std::vector<String>{};
}

String EncodeMaskText(StringView AMaskLines) {
    return rtl::strings::FromAscii(rtl::strings::EncodeBase64Text(AMaskLines));
}

std::optional<String> DecodeMaskText(StringView AEncoded) {
    const std::string ascii = rtl::strings::ToUtf8(AEncoded);
    return rtl::strings::DecodeBase64Text(ascii);
}

} // namespace morvane::app::sources
