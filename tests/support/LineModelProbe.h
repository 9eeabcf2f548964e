#pragma once
// Looking into a line model from tests: the whole text with its hidden lines,
// the shape of the filter levels, and a work area with fixed ranges.

#include "rtl/lines/LineSelection.h"
#include "rtl/strings/Unicode.h"
#include "rtl/text/LineFilter.h"
#include "rtl/text/Lines.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace morvane::testing {

using rtl::strings::String;
using rtl::strings::StringView;
using rtl::text::TLine;
using rtl::text::TLines;

namespace detail {

inline void AppendLineAndHidden(const TLine& ALine, String& AText);

inline void AppendHidden(const TLine& ALine, String& AText) {
    for (const auto& level : ALine.FilteredLines())
        for (const auto& hidden : level)
            AppendLineAndHidden(*hidden, AText);
}

inline void AppendLineAndHidden(const TLine& ALine, String& AText) {
    ALine.AppendTo(AText);
    AppendHidden(ALine, AText);
}

/// Whether every line hidden in level j of `AOwner` has exactly j levels, and
/// so on down its own hidden lines; `AWhy` names the first that has not.
inline bool HiddenShapeOk(const TLine& AOwner, std::string& AWhy) {
    const auto& levels = AOwner.FilteredLines();
    for (std::size_t depth = 0; depth < levels.size(); ++depth)
        for (const auto& hidden : levels[depth]) {
            if (hidden->FilteredLines().size() != depth) {
                AWhy = "hidden line '" + rtl::strings::ToUtf8(hidden->Text()) + "' at depth " +
                       std::to_string(depth) + " has " +
                       std::to_string(hidden->FilteredLines().size()) + " levels";
                return false;
            }
            if (!HiddenShapeOk(*hidden, AWhy))
                return false;
        }
    return true;
}

} // namespace detail

/// The whole text, hidden lines included, in the order the filters give back.
inline String FullText(const TLines& ALines) {
    String text;
    detail::AppendHidden(ALines.LeadLine(), text);
    for (const auto& line : ALines.List())
        detail::AppendLineAndHidden(*line, text);
    return text;
}

/// The texts of the visible lines.
inline std::vector<String> VisibleTexts(const TLines& ALines) {
    std::vector<String> texts;
    for (const auto& line : ALines.List())
        texts.emplace_back(line->Text());
    return texts;
}

/// The invariant of the filter levels after an operation: every visible line
/// has as many levels as the lead line (one per active filter), and a line
/// hidden by the filter at depth j carries exactly j levels, so that each
/// hidden line comes back exactly when its own filter ends.
inline ::testing::AssertionResult LevelsConsistent(const TLines& ALines) {
    const std::size_t filters = ALines.LeadLine().FilteredLines().size();
    std::string why;
    if (!detail::HiddenShapeOk(ALines.LeadLine(), why))
        return ::testing::AssertionFailure() << why;
    for (const auto& line : ALines.List()) {
        if (line->FilteredLines().size() != filters)
            return ::testing::AssertionFailure()
                   << "visible line '" << rtl::strings::ToUtf8(line->Text()) << "'"
                   << " has " << line->FilteredLines().size() << " levels, the lead line "
                   << filters;
        if (!detail::HiddenShapeOk(*line, why))
            return ::testing::AssertionFailure() << why;
    }
    return ::testing::AssertionSuccess();
}

/// A line filter that hides the lines starting with `AChar`.
inline rtl::text::TLinePredicate Hide(char16_t AChar) {
    return [AChar](StringView AText) { return AText.empty() || AText[0] != AChar; };
}

/// "Zeile enthält" as the line-filter editor makes it: case ignored, not
/// whole words.
inline rtl::text::TFilterItem LineContains(String AValue) {
    rtl::text::TFilterItem item;
    item.Value = std::move(AValue);
    item.SetWholeWordsOnly(false);
    return item;
}

/// Runs `AOperation` on `AText` under nested line filters, one for each
/// character of `AHiddenStarts` (outermost first) hiding the lines that start
/// with it, and checks the filter levels right after the operation. Returns
/// the whole text right after the operation, then the text after each filter
/// ended, the innermost first.
inline std::vector<String> RunUnderFilters(StringView AText, std::u16string_view AHiddenStarts,
                                           const std::function<void(TLines&)>& AOperation) {
    TLines lines(AText);
    for (const char16_t c : AHiddenStarts)
        lines.AddFilter(Hide(c));
    AOperation(lines);
    EXPECT_TRUE(LevelsConsistent(lines));
    std::vector<String> texts{FullText(lines)};
    for (std::size_t i = 0; i < AHiddenStarts.size(); ++i) {
        lines.RemoveFilter();
        texts.push_back(lines.ToString());
    }
    return texts;
}

/// A work area that finds fixed ranges, for the selections by text.
class TFixedWorkArea final : public rtl::lines::IWorkAreaRanges {
public:
    TFixedWorkArea(std::vector<rtl::strings::TRange> ARanges, bool ARepeats)
        : FRanges(std::move(ARanges)), FRepeats(ARepeats) {}

    rtl::strings::TRange GetRange(const TLines&) const override {
        return FRanges.empty() ? rtl::lines::kNoRange : FRanges.front();
    }
    std::vector<rtl::strings::TRange> GetRanges(const TLines&) const override {
        if (FRepeats || FRanges.empty())
            return FRanges;
        return {FRanges.front()};
    }
    bool HasRepetition() const override { return FRepeats; }

private:
    std::vector<rtl::strings::TRange> FRanges;
    bool FRepeats;
};

} // namespace morvane::testing
