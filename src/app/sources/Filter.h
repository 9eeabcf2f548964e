#pragma once
// The exclusion masks of the options: folder masks and file masks that keep
// paths out of the source list.

#include "rtl/core/Set.h"
#include "rtl/strings/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <vector>

namespace morvane::app::sources {

using rtl::strings::String;
using rtl::strings::StringView;

MORVANE_ENUM(TExclusion, xclFolders, xclFiles)
using TActiveExclusions = rtl::TSet<TExclusion>;

/// How a path fares against one wildcard mask.
MORVANE_ENUM(TMaskMatch, mmNoMatch, mmMatch, mmMalformed)

/// Matches a whole text against a wildcard mask: "*" any run of characters
/// (separators included), "?" exactly one character, "[...]" one character of
/// a set with ranges ("[a-c]") and negation ("[!a]"); letters compare without
/// regard to case. A "[" without its "]" or an empty set makes the mask
/// malformed. Linear in the text for masks with one "*", never exponential.
TMaskMatch MatchesMask(StringView AText, StringView AMask);

/// The folder masks and the file masks. A path is excluded by a list when,
/// for some mask M (path and mask taken without a trailing separator, letters
/// without regard to case), the whole path matches M as a wildcard mask, or
/// the path ends with a separator followed by M, or M begins with a separator
/// and the path ends with M. Masks are tried in order and the first that
/// matches decides; a malformed mask ends the test with the path not
/// excluded. Safe to read from several threads while another updates it.
class TExclusionFilter {
public:
    /// Not excluded by the folder masks.
    bool IsValidFolder(StringView APath) const;
    /// Not excluded by the file masks (the path of the file itself).
    bool IsValidFile(StringView APath) const;

    /// Loads the folder masks from their stored form (Base64 of the UTF-8
    /// text, one mask per line; empty lines skipped) when xclFolders is
    /// active; otherwise, or when the text is not valid Base64, there are no
    /// folder masks.
    void UpdateFolders(TActiveExclusions AActive, StringView AEncodedMasks);
    /// The same for the file masks and xclFiles.
    void UpdateFiles(TActiveExclusions AActive, StringView AEncodedMasks);

    /// The masks in effect, as the user wrote them.
    std::vector<String> Folders() const;
    std::vector<String> Files() const;

private:
    struct TMask;
    using TMasks = std::vector<TMask>;
    static std::shared_ptr<const TMasks> DecodeMasks(bool AActive, StringView AEncodedMasks);
    static bool IsExcluded(const TMasks& AMasks, StringView APath);
    static std::vector<String> Texts(const TMasks& AMasks);

    mutable std::shared_mutex FLock;
    std::shared_ptr<const TMasks> FFolders; // guarded by FLock
    std::shared_ptr<const TMasks> FFiles;   // guarded by FLock
};

/// Encodes mask lines for the options (Base64 of the UTF-8 text).
String EncodeMaskText(StringView AMaskLines);
/// Decodes the stored form; nothing when it is not valid Base64.
std::optional<String> DecodeMaskText(StringView AEncoded);

} // namespace morvane::app::sources
