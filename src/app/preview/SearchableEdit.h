#pragma once
// What the find bar needs of an editor: its own text search, highlighted
// ranges, the selection and the keyboard focus. The editor adapter of the
// windows implements it; tests use a plain text.

#include "rtl/strings/Types.h"

#include <cstdint>

namespace morvane::app::preview {

using rtl::strings::StringView;

/// A range of the editor's text: 0-based UTF-16 code-unit offsets, End
/// exclusive.
struct TTextRange {
    std::int64_t Start = 0;
    std::int64_t End = 0;
    friend bool operator==(const TTextRange&, const TTextRange&) = default;
};

/// The flags of the editor's own search.
struct TSearchFlags {
    bool MatchCase = false;
    bool WholeWord = false;
    /// AText is an expression in the editor's own syntax.
    bool RegularExpression = false;
};

enum class TSearchOutcome { soFound, soNotFound, soInvalidExpression };

struct TSearchResult {
    TSearchOutcome Outcome = TSearchOutcome::soNotFound;
    /// The match, when found.
    TTextRange Range;
};

class ISearchableEdit {
public:
    virtual ~ISearchableEdit() = default;
    /// The length of the editor's text: the end of a search of all of it.
    virtual std::int64_t TextLength() const = 0;
    /// The first match of AText that starts in [AFrom, ATo).
    virtual TSearchResult Search(StringView AText, std::int64_t AFrom, std::int64_t ATo,
                                 TSearchFlags AFlags) = 0;
    /// Removes the highlights of all find matches.
    virtual void ClearHighlights() = 0;
    /// Highlights ARange as a find match.
    virtual void Highlight(TTextRange ARange) = 0;
    /// Selects ARange and scrolls it into view.
    virtual void Select(TTextRange ARange) = 0;
    /// Gives the editor the keyboard focus.
    virtual void Focus() = 0;
};

} // namespace morvane::app::preview
