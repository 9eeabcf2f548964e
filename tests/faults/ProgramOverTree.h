#pragma once
// A temporary tree of files, a data folder for the program and a profile,
// and the built program run over the tree, on its own or through a wrapper
// command (another user, a mount namespace, a tracer).

#include "app/actions/ActionList.h"
#include "support/ExternalTool.h"
#include "support/ProgramRun.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace morvane::testing {

class TProgramOverTree : public ::testing::Test {
protected:
    using TOpActionList = app::actions::TOpActionList;

    std::filesystem::path Tree() const { return FFolder / "tree"; }
    std::filesystem::path Data() const { return FFolder / "data"; }
    std::filesystem::path Backups() const { return Data() / "Backups"; }

    /// Writes a file below the tree (with its folders); returns its path.
    std::filesystem::path Put(std::string_view ARelative, std::string_view ABytes) const {
        const std::filesystem::path path = Tree() / ARelative;
        TTempFolder::WriteFile(path, ABytes);
        return path;
    }

    /// Saves the action list AFill makes as the profile of later runs.
    void UseProfile(const std::function<void(TOpActionList&)>& AFill) {
        TOpActionList list;
        AFill(list);
        FProfile = FFolder / "run.LxProfile";
        ASSERT_TRUE(list.FSerList.Save(FProfile));
    }
    /// Every line break becomes CR LF.
    void UseCrLfProfile() {
        UseProfile([](TOpActionList& AList) {
            auto& action = AList.AddAction(app::actions::TOperationType::otChangeLineBreaks);
            dynamic_cast<app::actions::TLineBreakData&>(*action.FFrameLeft).LineBreak =
                rtl::strings::TLineBreak::lbr1310;
        });
    }
    /// The first occurrence of ASearch becomes AReplacement.
    void UseReplaceProfile(std::u16string_view ASearch, std::u16string_view AReplacement) {
        UseProfile([&](TOpActionList& AList) {
            auto& action = AList.AddAction(app::actions::TOperationType::otTextReplace);
            dynamic_cast<app::actions::TTextOcsData&>(*action.FFrameLeft).Text = ASearch;
            dynamic_cast<app::actions::TTextOcsData&>(*action.FFrameRight).Text = AReplacement;
        });
    }

    /// The program with the profile over the tree and AMore options; with
    /// AWrapper, the program is started by that command (its first word is
    /// looked up in PATH).
    TProgramResult RunOverTree(const std::vector<std::string>& AMore = {},
                               const std::vector<std::string>& AWrapper = {}) const {
        std::vector<std::string> arguments{"/profilefilename", FProfile.string(), Tree().string()};
        arguments.insert(arguments.end(), AMore.begin(), AMore.end());
        if (AWrapper.empty())
            return RunProgram(FProgram, arguments);
        std::vector<std::string> wrapped = AWrapper;
        wrapped.push_back(FProgram.string());
        wrapped.insert(wrapped.end(), arguments.begin(), arguments.end());
        return RunProgram("/usr/bin/env", wrapped);
    }

    /// The standard output of a tool (getfacl, getfattr, ...); empty when it
    /// failed.
    std::string ToolOutput(const std::vector<std::string>& AArguments) const {
        const std::filesystem::path output = FFolder / "tool-output";
        if (RunExternalTool(AArguments, output) != 0)
            return {};
        return TTempFolder::Read(output);
    }

    /// Whether a command can be run at all here (a tool that is missing or
    /// not permitted cannot be used for a fault).
    static bool Works(const std::vector<std::string>& ACommand) {
        return RunExternalTool(ACommand) == 0;
    }

    TTempFolder FFolder;
    TScopedEnv FDataDir{"MORVANE_DATA_DIR", Data().c_str()};
    std::filesystem::path FProfile;
    /// The program the runs start; a test may start a copy of it.
    std::filesystem::path FProgram = MORVANE_EXECUTABLE;
};

} // namespace morvane::testing
