#pragma once
// A profile under which every changed file grows: each line break becomes
// CR LF. Many tests of write runs use it, since a file with LF breaks always
// changes and its new bytes are easy to tell.

#include "app/actions/ActionList.h"
#include "app/actions/SerTypes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace morvane::testing {

/// Adds the action that makes every line break CR LF to AList.
inline void AddCrLfAction(app::actions::TOpActionList& AList) {
    dynamic_cast<app::actions::TLineBreakData&>(
        *AList.AddAction(app::actions::TOperationType::otChangeLineBreaks).FFrameLeft)
        .LineBreak = rtl::strings::TLineBreak::lbr1310;
}

/// Saves a profile that makes every line break CR LF.
inline void SaveCrLfProfile(const std::filesystem::path& APath) {
    app::actions::TOpActionList list;
    AddCrLfAction(list);
    ASSERT_TRUE(list.FSerList.Save(APath));
}

/// What the CR LF profile makes of a text with LF breaks.
inline std::string WithCrLf(std::string_view ALfText) {
    std::string text;
    for (const char c : ALfText) {
        if (c == '\n')
            text += '\r';
        text += c;
    }
    return text;
}

} // namespace morvane::testing
