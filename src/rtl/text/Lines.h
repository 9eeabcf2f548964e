#pragma once
// The line model of a text.
//
// A text is an ordered list of lines; each line holds its characters without
// the break and the kind of break that ended it, so splitting and joining give
// back exactly the text that was split. Every character other than CR and LF,
// U+0000 included, belongs to its line, so no character is ever lost.
//
// Line filters hide lines: the lines that do not pass are moved out of the
// visible list and attached, in text order, to the visible line before them
// (or to the lead line when none is before them), one level per filter. The
// full text at any moment is the hidden lines of the lead line, then for each
// visible line the line itself followed by its hidden lines (outermost level
// first, each hidden line again followed by its own hidden lines).
//
// Ownership is a tree: a `TLines` owns its lead line and its visible lines,
// and every line owns the hidden lines of its levels. A line is held by
// exactly one `TLinePtr`; moving that pointer is the only way to move a line,
// so a line can be freed, re-attached or re-inserted, but never lost or freed
// twice.
//
// Line indices are 0-based; line numbers that users enter are 1-based and are
// converted by the operation that reads them.

#include "rtl/strings/Types.h"
#include "rtl/strings/Utils.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace morvane::rtl::text {

using strings::Char;
using strings::LineBreakChars;
using strings::String;
using strings::StringView;
using strings::TLineBreak;
using strings::TRange;

class TLine;
class TFilterItemList;

namespace detail {
class TLineChunk;
class TLineFactory;
} // namespace detail

/// Frees a line, whether it was made on its own or in a block with others.
struct TLineDeleter {
    void operator()(TLine* ALine) const noexcept;
};

/// The one owner of a line.
using TLinePtr = std::unique_ptr<TLine, TLineDeleter>;

/// References to lines that are owned elsewhere.
using TLineArray = std::vector<TLine*>;

/// Decides whether a line (its text without break) stays visible under a filter.
using TLinePredicate = std::function<bool(StringView ALineText)>;

/// An ordered list of lines that owns them.
class TLineList : public std::vector<TLinePtr> {
public:
    using std::vector<TLinePtr>::vector;

    /// Replaces the content by copies of the lines of `AList` (text, break
    /// kind and copies of their hidden lines).
    void Assign(const TLineList& AList);
    /// Moves all lines of `AList` to the end of this list; `AList` is left empty.
    void AddFromList(TLineList& AList);
    /// Each line's text followed by its break.
    String ToString() const;
    /// References to the lines, in order.
    TLineArray ToArray() const;
};

/// The filter levels of a line, outermost first; the last one is the current
/// level. Each level holds, in text order, the lines hidden after the line.
/// A compact vector (every line has one), with the usual vector members.
class TFilteredLinesList {
public:
    TFilteredLinesList() = default;
    TFilteredLinesList(TFilteredLinesList&& AOther) noexcept;
    TFilteredLinesList& operator=(TFilteredLinesList&& AOther) noexcept;
    ~TFilteredLinesList();

    std::size_t size() const { return FCount; }
    bool empty() const { return FCount == 0; }
    TLineList& operator[](std::size_t AIndex) { return FLevels[AIndex]; }
    const TLineList& operator[](std::size_t AIndex) const { return FLevels[AIndex]; }
    TLineList& front() { return FLevels[0]; }
    const TLineList& front() const { return FLevels[0]; }
    TLineList& back() { return FLevels[FCount - 1]; }
    const TLineList& back() const { return FLevels[FCount - 1]; }
    TLineList* begin() { return FLevels.get(); }
    TLineList* end() { return FLevels.get() + FCount; }
    const TLineList* begin() const { return FLevels.get(); }
    const TLineList* end() const { return FLevels.get() + FCount; }

    /// Pushes a new empty level and returns it.
    TLineList& emplace_back();
    /// Removes the innermost level; lines still in it are freed.
    void pop_back();
    /// Removes every level; lines still in them are freed.
    void clear();
    /// Pushes empty levels or removes levels until there are `ACount`.
    void resize(std::size_t ACount);

    /// Replaces the levels by copies of the levels of `AList` (hidden lines copied).
    void Assign(const TFilteredLinesList& AList);
    /// Replaces the levels by as many empty levels as `AList` has.
    void AssignEmpty(const TFilteredLinesList& AList);
    /// Moves the lines of every level of `AList`, outermost first, to the end of
    /// this list's innermost level, adding a level first when there is none.
    /// `AList` keeps its levels, now empty. Nothing changes when `AList` holds
    /// no line.
    void AddFromList(TFilteredLinesList& AList);
    /// Whether any level holds a line.
    bool HasHiddenLines() const;

private:
    std::unique_ptr<TLineList[]> FLevels; ///< levels past FCount are always empty
    std::uint32_t FCount = 0;
    std::uint32_t FCapacity = 0;
};

/// One line: its text without break characters, the break that followed it
/// and its filter levels. Lines live behind a `TLinePtr`; make them with
/// `Create`, `Clone` or by splitting a text.
class TLine {
    struct TKey {
        explicit TKey() = default;
    };

public:
    /// A new line with the given text and break kind and no filter level.
    static TLinePtr Create(StringView AText = {}, TLineBreak ALineBreak = TLineBreak::lbrNone);

    explicit TLine(TKey) {}
    TLine(const TLine&) = delete;
    TLine& operator=(const TLine&) = delete;

    StringView Text() const { return {FData, FLength}; }
    /// `AText` may be a view of this line's own text.
    void SetText(StringView AText);
    TLineBreak LineBreak() const { return static_cast<TLineBreak>(FLineBreak); }
    void SetLineBreak(TLineBreak ALineBreak) { FLineBreak = static_cast<std::uint8_t>(ALineBreak); }
    TFilteredLinesList& FilteredLines() { return FFilteredLines; }
    const TFilteredLinesList& FilteredLines() const { return FFilteredLines; }

    /// Empty text, break lbrAuto, no level (hidden lines are freed).
    void Clear();
    /// Copies text, break kind and the levels; the hidden lines are copied too,
    /// since every line has exactly one owner.
    void Assign(const TLine& ALine);
    /// A new line equal to this one, hidden lines copied.
    TLinePtr Clone() const;
    /// Replaces this line's levels by as many empty levels as `ALine` has.
    void AssignFilteredListOnly(const TLine& ALine);

    /// The text followed by the break characters.
    String ToString() const;
    /// Number of characters of `ToString`.
    std::size_t StringLength() const { return FLength + LineBreakChars(LineBreak()).size(); }
    /// Appends `ToString` to `ADest`.
    void AppendTo(String& ADest) const;
    /// The text followed by a marker of the break kind ("§§lbr1310§§" for
    /// lbrAuto and lbr1310, "§§lbr13§§", "§§lbr10§§", nothing for lbrNone), so
    /// that lines with equal text and different breaks compare unequal.
    String GetTextIncludingLbType() const;

    /// Moves the hidden lines of every level of `ASrcLine`, outermost first,
    /// to the end of the innermost level of `ADestLine`. A destination without
    /// a level gets one first, so hidden lines are never lost. `ASrcLine`
    /// keeps its levels, now empty.
    static void AddFilteredLines(TLine& ADestLine, TLine& ASrcLine);

private:
    friend struct TLineDeleter;
    friend class detail::TLineFactory;

    const Char* FData = nullptr; ///< the text: into FOwnText or the block's source
    std::size_t FLength = 0;
    std::unique_ptr<Char[]> FOwnText;           ///< set once the text was replaced
    std::shared_ptr<detail::TLineChunk> FChunk; ///< the block this line lives in, if any
    TFilteredLinesList FFilteredLines;
    std::uint8_t FLineBreak = static_cast<std::uint8_t>(TLineBreak::lbrNone);
};

/// A list of 32-bit numbers: line indices, or line lengths for `GetLineFromPos`.
class TLineNumberList : public std::vector<std::int32_t> {
public:
    using std::vector<std::int32_t>::vector;

    void AssignList(const TLineNumberList& AList) { *this = AList; }
    /// The numbers Start to Stop; empty when Stop is below Start.
    void AssignRange(TRange ARange);
    /// With the entries read as line lengths: the index of the entry in which
    /// the 0-based character position falls, or -1 when it lies outside.
    std::int32_t GetLineFromPos(std::int64_t APos) const;
};

/// A text as a list of lines with nested filter levels.
class TLines {
public:
    /// No lines.
    TLines();
    /// Splits a text: CR, LF and CR LF end a line with that break kind; every
    /// other character (U+0000 too) stays in its line; characters after the last
    /// break form a last line without break. An empty text has no line, and a
    /// text ending with a break has no empty last line.
    explicit TLines(StringView AText);
    /// The same, keeping the text's buffer for the lines instead of copying it.
    explicit TLines(String&& AText);
    explicit TLines(const Char* AText) : TLines(StringView(AText)) {}
    TLines(TLines&&) noexcept;
    TLines& operator=(TLines&&) noexcept;
    ~TLines();

    /// Frees every line; the lead line becomes empty without break or level.
    void Clear();
    /// The lead line's text and break followed by every visible line's text
    /// and break (hidden lines are not part of it).
    String ToString() const;

    std::int32_t Count() const { return static_cast<std::int32_t>(FList.size()); }
    std::int32_t CountLines() const { return Count(); }
    /// The visible line at `AIndex` (0 to Count-1).
    TLine& operator[](std::int32_t AIndex) { return *FList[static_cast<std::size_t>(AIndex)]; }
    const TLine& operator[](std::int32_t AIndex) const {
        return *FList[static_cast<std::size_t>(AIndex)];
    }
    /// The visible lines; operations edit this list directly.
    TLineList& List() { return FList; }
    const TLineList& List() const { return FList; }
    /// The lead line: never part of the text, it carries the lines hidden
    /// before the first visible line.
    TLine& LeadLine() { return *FLine; }
    const TLine& LeadLine() const { return *FLine; }

    /// Appends a line as the last visible line.
    void AddLine(TLinePtr ALine);
    /// Replaces everything by a copy of the lead line's text and break and of
    /// the visible lines of `ALines` (text and break only, no levels).
    void SimpleCopyFromList(const TLines& ALines);

    /// Adds a filter level: the lines that do not pass are hidden after the
    /// visible line before them (or the lead line).
    void AddFilter(const TLinePredicate& APasses);
    void AddFilter(const TFilterItemList& ALineFilter);
    /// Removes the innermost filter level and puts its hidden lines back in
    /// place. A line without a break that is now followed by another line
    /// (left so by the operations under the filter) gets the break kind of the
    /// first visible line; no other break is changed, so a text whose lines
    /// were not edited comes back exactly.
    void RemoveFilter();
    /// Removes the innermost filter level and frees its hidden lines, leaving
    /// only the lines that passed. A visible line without a break gets the
    /// break kind of the first visible line (so the last line keeps a break
    /// when the first line has one).
    void DeleteFilteredLines();

    /// Takes the visible lines from the smaller to the larger end of `ARange`
    /// out of the list and gives them to the caller. Nothing happens when an
    /// end lies outside 0 to Count-1.
    TLineList DeleteRange(TRange ARange);
    /// References to the lines Start to Stop; empty unless 0 <= Start <= Stop
    /// <= Count-1.
    TLineArray GetLineRangeAsArray(TRange ARange) const;
    /// Copies (text and break, no levels) of the lines Start to Stop, under the
    /// same condition.
    TLineList GetLineRangeCopyAsArray(TRange ARange) const;
    /// Text and break of the existing lines Start to Stop, joined; empty when
    /// Stop is below Start.
    String GetLineRangeAsStr(TRange ARange) const;
    /// Copies (text and break, no levels) of the given lines; null entries are
    /// skipped.
    static TLineList GetLineArrayCopy(std::span<TLine* const> AArray);

    /// The number of lines of a text without building the model: every LF and
    /// every CR not followed by LF counts one; when at least one was counted and
    /// the text ends with neither CR nor LF, one more. A text without any break
    /// counts 0. `AIncludeEmptyLb` has no effect.
    static std::int32_t CountLines(StringView AText, bool AIncludeEmptyLb = false);
    /// The text unchanged when it splits into at most `AMaxLineCount` lines;
    /// otherwise its first `AMaxLineCount` lines joined back, the last one with
    /// its break.
    static String GetLimitedLineRange(StringView AText, std::int32_t AMaxLineCount);

private:
    void Split(String&& AText);

    TLineList FList;
    TLinePtr FLine;
};

} // namespace morvane::rtl::text
