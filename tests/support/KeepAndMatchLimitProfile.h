#pragma once
// A profile whose outcome depends on the file: "keep" becomes "kept", every
// "b" becomes "x", and a line of 25 a's before a "!" takes a regular
// expression past its match limit, which fails the file. Tests that compare
// two ways of running a batch use it to mix changed, unchanged and failing
// files in one tree.

#include "app/actions/ActionList.h"
#include "app/actions/SerTypes.h"
#include "rtl/strings/Types.h"
#include "support/Records.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace morvane::testing {

/// Saves that profile at APath.
inline void SaveKeepAndMatchLimitProfile(const std::filesystem::path& APath) {
    using namespace app::actions;
    TOpActionList list;
    const auto replace = [&](const char16_t* ASearch, const char16_t* ANew, bool ARegex) {
        AddAction(list, TOperationType::otTextReplace,
                  Record<TTextOcsData>(TOperationPartType::optReplaceText,
                                       [&](TTextOcsData& r) {
                                           r.Text = ASearch;
                                           r.Regex = ARegex;
                                           r.IgnoreCase = false;
                                           r.OcrType = rtl::strings::TOccurrenceType::octAll;
                                       }),
                  Record<TTextOcsData>(TOperationPartType::optReplaceTextWithText,
                                       [&](TTextOcsData& r) { r.Text = ANew; }));
    };
    replace(u"keep", u"kept", false);
    // 25 a's before the "!" take the first alternative past the match limit.
    replace(u"^(?:(a+)+$|a+!)|b", u"x", true);
    ASSERT_TRUE(list.FSerList.Save(APath));
}

} // namespace morvane::testing
