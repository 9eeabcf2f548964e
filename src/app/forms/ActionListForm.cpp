/*
 * Supplies the rules behind the action list window as free functions that keep no state of their
 * own. One constant table feeds the command lookups and the list of translatable texts; other
 * functions turn an operation type into an icon, a stored caption into the shown one and a row
 * number into a drop place. For profile files, ProfileTargetOf classifies a path by the folder it
 * lies in, and both SaveProfileTo and LoadProfileFrom go through it before they call the list.
 * Paths are compared as text, without a look at the disk.
 */
#include "app/forms/ActionListForm.h"

#include "app/forms/MainForm.h"
#include "app/jobs/Messages.h"
#include "rtl/strings/PathText.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <system_error>

namespace morvane::app::forms {

namespace fs = std::filesystem;
using actions::TActionCommand;
using actions::TOperationType;
using actions::TProfileType;
using actions::TSerInfo;

namespace {

using enum TActionCommand;

// The row order is what ActionCommands() hands out, and so the order of the tool bar. Captions are
// the German constants; translation happens when they are shown.
constexpr std::array kCommands{
    TActionCommandInfo{accAdd, "cmdAddAction", kAddAction, "Ins", u"+"},
    TActionCommandInfo{accDelete, "cmdDeleteAction", kDeleteAction, "Del", u"×"},
    TActionCommandInfo{accClear, "cmdClearActions", kClearActions, "Ctrl+Shift+Del", u"⌧"},
    TActionCommandInfo{accRename, "cmdRenameAction", kRenameAction, "F2", u"✎"},
    TActionCommandInfo{accComment, "cmdCommentAction", kCommentAction, "Ctrl+K", u"❝"},
    TActionCommandInfo{accCopy, "cmdCopyAction", kCopyAction, "Ctrl+D", u"❐"},
    TActionCommandInfo{accMoveUp, "cmdMoveUp", kMoveUp, "Ctrl+Up", u"↑"},
    TActionCommandInfo{accMoveDown, "cmdMoveDown", kMoveDown, "Ctrl+Down", u"↓"},
    TActionCommandInfo{accMoveUpLeft, "cmdMoveUpLeft", kMoveUpLeft, "Ctrl+Left", u"↖"},
    TActionCommandInfo{accMoveDownLeft, "cmdMoveDownLeft", kMoveDownLeft, "Ctrl+Shift+Left", u"↙"},
    TActionCommandInfo{accMoveUpRight, "cmdMoveUpRight", kMoveUpRight, "Ctrl+Right", u"↗"},
    TActionCommandInfo{accMoveDownRight, "cmdMoveDownRight", kMoveDownRight, "Ctrl+Shift+Right",
                       u"↘"},
};

// Stops the build when a command is added without a row. It compares counts only, so each Id still
// has to appear exactly once.
static_assert(kCommands.size() == rtl::EnumCount<TActionCommand>());

// Tells by text alone whether AFile lies in AFolder at any depth. With the folder /p/Samples, the
// file /p/Samples/a/x gives the relative path a/x and true, while /p/other/x gives ../other/x and
// false.
bool IsWithinFolder(const fs::path& AFile, const fs::path& AFolder) {
    // An unset folder contains nothing.
    if (AFolder.empty())
        return false;
    const fs::path file = AFile.lexically_normal();
    // Appending "" adds a trailing separator, so that the folder compares alike whether or not it
    // was given with one.
    const fs::path folder = (AFolder / "").lexically_normal();
    const auto relative = file.lexically_relative(folder);
    // The relative path is empty when the two have no common root, for example one absolute and
    // one relative path.
    return !relative.empty() && *relative.begin() != "..";
}

bool SameFolder(const fs::path& AOne, const fs::path& AOther) {
    // Without the check for empty, a bare file name, whose parent path is empty, would match a
    // folder that is not set.
    return !AOther.empty() && (AOne / "").lexically_normal() == (AOther / "").lexically_normal();
}

} // namespace

std::span<const TActionCommandInfo> ActionCommands() {
    return kCommands;
}

const TActionCommandInfo& ActionCommandInfo(TActionCommand ACommand) {
    const auto found =
        std::find_if(kCommands.begin(), kCommands.end(),
                     [&](const TActionCommandInfo& AInfo) { return AInfo.Id == ACommand; });
    // With NDEBUG the assert is gone and a missing row would mean dereferencing end(), so the
    // lookup relies on the table being complete.
    assert(found != kCommands.end() && "every command has its row");
    return *found;
}

std::vector<StringView> ActionListTexts() {
    std::vector<StringView> texts{kActionListTitle,
                                  kActionTools,
                                  kInfoTextHeading,
                                  kRenameTitle,
                                  kRenameLabel,
                                  kCommentTitle,
                                  kCommentLabel,
                                  kDialogOk,
                                  kLoadProfileTitle,
                                  kSaveProfileTitle,
                                  kProfileFileFilter,
                                  actions::kClearListQuestion,
                                  actions::kNewProfileName};
    // Taken from the table, so the caption of a new command reaches the translation without a
    // change here.
    for (const TActionCommandInfo& command : kCommands)
        texts.push_back(command.Caption);
    return texts;
}

// --- Icons -------------------------------------------------------------------

TActionIcon ActionIconOf(TOperationType AOpType) {
    using enum TOperationType;
    using enum TActionIconColor;
    // Takes the colour from the operation's editing type and only the sign from the caller. That
    // is how replacing in text, in the text of lines and in whole lines can share one sign and
    // still differ in colour.
    const auto plain = [&](StringView ASign) {
        switch (actions::GetEditingType(AOpType)) {
        case actions::TEditingType::editText:
            return TActionIcon{aicText, ASign};
        case actions::TEditingType::editTextOfLines:
            return TActionIcon{aicTextOfLines, ASign};
        case actions::TEditingType::editLines:
            return TActionIcon{aicLines, ASign};
        case actions::TEditingType::editVariable:
            return TActionIcon{aicVariable, ASign};
        case actions::TEditingType::editFile:
            return TActionIcon{aicFile, ASign};
        case actions::TEditingType::editUnknown:
            break;
        }
        return TActionIcon{aicUnknown, ASign};
    };
    // Without a default label, a compiler that checks enum switches can point out a new operation
    // type that has no icon yet.
    switch (AOpType) {
    case otTextReplace:
    case otLineTextReplace:
    case otLinesReplace:
        return plain(u"⇄");
    case otTextInsert:
    case otLineTextInsert:
    case otLinesInsert:
        return plain(u"+");
    case otTextMove:
    case otLineTextMove:
    case otLinesMove:
        return plain(u"→");
    case otTextSwap:
    case otLineTextSwap:
    case otLinesSwap:
        return plain(u"⇅");
    case otTextRemove:
    case otLineTextRemove:
    case otLinesRemove:
        return plain(u"−");
    case otTextExtract:
    case otLineTextExtract:
    case otLinesExtract:
        return plain(u"◧");
    case otTextChangeCase:
    case otLineTextChangeCase:
        return plain(u"Aa");
    case otTextMultiReplaceDictionary:
    case otLineTextMultiReplaceDictionary:
    case otTextMultiReplace:
    case otLineTextMultiReplace:
        return plain(u"≡");
    case otTextMultiReplaceSequence:
    case otLineTextMultiReplaceSequence:
        return plain(u"#");
    case otTextCsvReplace:
    case otLineTextCsvReplace:
        return plain(u"▦");
    case otTextAdjustLbPos:
        return plain(u"↵");
    case otLinesIndent:
        return plain(u"⇥");
    // Storing into a variable: coloured by what it reads.
    case otSaveToVariableText:
    case otSaveToVariableLineText:
    case otSaveToVariableLines:
    case otSaveToVariableVariable:
        return plain(u"x");
    // From here the variable colour is set directly instead of being derived from the editing
    // type, so the signs alone tell these sources apart.
    case otSaveToVariableConstant:
        return TActionIcon{aicVariable, u"="};
    case otSaveToVariableFileInfo:
        return TActionIcon{aicVariable, u"i"};
    case otSaveToVariableFileContent:
        return TActionIcon{aicVariable, u"▤"};
    case otSaveToVariableCurrentDateTime:
        return TActionIcon{aicVariable, u"◷"};
    case otChangeLineBreaks:
        return plain(u"¶");
    case otChangeEncoding:
        return plain(u"ä");
    case otApplyEvaluationFile:
        return plain(u"✓");
    case otLineFilter:
        // Groups share one colour whatever their editing type, so each needs a sign of its own.
        return TActionIcon{aicGroup, u"▽"};
    case otTextFilter:
        return TActionIcon{aicGroup, u"?"};
    case otVariableFilter:
        return TActionIcon{aicGroup, u"x?"};
    case otAreaLimiter:
        return TActionIcon{aicGroup, u"[]"};
    case otVariableLimiter:
        return TActionIcon{aicGroup, u"{ }"};
    case otRepeater:
        return TActionIcon{aicGroup, u"↻"};
    case otUnknown:
        break;
    }
    return TActionIcon{aicUnknown, u"·"};
}

// --- Captions ----------------------------------------------------------------

String ShownActionCaption(const TSerInfo& AAction, const settings::TTranslation& ATr) {
    const StringView typeCaption = actions::OperationTypeInfo(AAction.FOpType).Caption;
    // The stored caption is compared with the German one, so a user who types exactly that text
    // gets it translated too. The check for empty keeps a node without a caption from being looked
    // up when its type has none either.
    if (!typeCaption.empty() && AAction.FCaption == typeCaption)
        return ATr.Translate(typeCaption);
    return AAction.FCaption;
}

std::optional<String> RenamedCaption(const TSerInfo& AAction, StringView AEntered,
                                     const settings::TTranslation& ATr) {
    // Compares with the shown caption rather than FCaption: in another language the two differ,
    // and storing the translated text would tie the node to that language.
    if (AEntered.empty() || AEntered == ShownActionCaption(AAction, ATr))
        return std::nullopt;
    return String(AEntered);
}

// --- Information panel -------------------------------------------------------

TInfoPanelState InfoPanelOf(const settings::TOptions& AOptions, const TSerInfo* AFocused) {
    TInfoPanelState state;
    state.Visible = AOptions.ActionInfoTextVisible;
    state.HeadingVisible = state.Visible && AOptions.ActionInfoTextCaptionVisible;
    // The text is filled in even when the panel is hidden; Visible alone decides whether it is
    // seen.
    if (AFocused)
        state.Text = AFocused->FInfoText;
    return state;
}

// --- Dropping ----------------------------------------------------------------

TDropPlace DropPlaceOf(const actions::TSerInfoList& AList, TSerInfo* AParent, int ARow) {
    using enum actions::TDropPosition;
    // Must precede the cast below, which would turn -1 into a huge row number. For a parent with
    // three children, row 1 gives above the second child, row 3 gives below the third, and -1
    // gives onto the parent.
    if (ARow < 0)
        return TDropPlace{AParent, dpOnto};
    const std::size_t count = actions::ChildCount(AList, AParent);
    const auto row = static_cast<std::size_t>(ARow);
    if (row < count)
        return TDropPlace{actions::ChildAt(AList, AParent, row), dpAbove};
    if (count > 0)
        return TDropPlace{actions::ChildAt(AList, AParent, count - 1), dpBelow};
    return TDropPlace{AParent, dpOnto};
}

// --- Profile files -----------------------------------------------------------

actions::TProfileLoadInfo ProfileTargetOf(const fs::path& AFile,
                                          const actions::TProfileFolders& AFolders) {
    actions::TProfileLoadInfo info;
    // Extension and normal form come first, because the folder tests and the name depend on them.
    // With the profile folder /p, the choice /p/Allgemein/Test becomes
    // /p/Allgemein/Test.LxProfile: a user profile, category Allgemein, name Test.
    const fs::path file = WithProfileExtension(AFile).lexically_normal();
    // Only the last extension is dropped, so a.b.LxProfile is named a.b.
    const String name = rtl::strings::PathToText(file.stem());
    const fs::path folder = file.parent_path();
    // Looks one level above the file's folder, so a file directly in the profile folder or two
    // levels down does not match. This test comes first: a folder directly inside the profile
    // folder counts as a category even if it is also the shared folder.
    if (SameFolder(folder.parent_path(), AFolders.Profiles)) {
        info.ProfileType = TProfileType::proUser;
        info.Category = rtl::strings::PathToText(folder.filename());
        info.Name = name;
    } else if (SameFolder(folder, AFolders.Secondary)) {
        info.ProfileType = TProfileType::proSecondary;
        info.Name = name;
    } else {
        info.ProfileType = TProfileType::proParam;
        info.ParamFilename = file;
        info.Name = name;
    }
    // A name the store cannot hold is saved by its path, exactly there.
    if (info.ProfileType != TProfileType::proParam &&
        !actions::TOpActionList::ProfilePath(info, AFolders)) {
        // The category has to go as well, since the path alone now identifies the file.
        info.ProfileType = TProfileType::proParam;
        info.Category.clear();
        info.ParamFilename = file;
    }
    return info;
}

fs::path WithProfileExtension(const fs::path& AFile) {
    if (IsProfilePath(rtl::strings::PathToText(AFile)))
        return AFile;
    fs::path withExtension = AFile;
    // Appends instead of replacing, so that Plan.v2 becomes Plan.v2.LxProfile and keeps its full
    // name.
    withExtension += rtl::strings::PathFromText(actions::kProfileExtension);
    return withExtension;
}

bool SavesInPlace(const actions::TOpActionList& AList, const actions::TProfileFolders& AFolders) {
    return !AList.FProfileFile.empty() && !IsWithinFolder(AList.FProfileFile, AFolders.Samples);
}

fs::path ProposedSavePath(const actions::TOpActionList& AList,
                          const actions::TProfileFolders& AFolders) {
    // A sample does not pass this test, so it gets a proposal under the profile folder and not its
    // own file.
    if (SavesInPlace(AList, AFolders))
        return AList.FProfileFile;
    const String category =
        AList.FProfileCategory.empty() ? settings::Tr(kGeneralCategory) : AList.FProfileCategory;
    String name = AList.FProfileName.empty() ? actions::NewProfileName() : AList.FProfileName;
    // The fixed placeholder name is exchanged for what NewProfileName() returns now, just as an
    // empty name is.
    if (name == actions::kNewProfileName)
        name = actions::NewProfileName();
    const auto path = actions::ProfileFilePath(AFolders, TProfileType::proUser, category, name);
    if (path)
        return *path;
    // Reached when category and name give no usable path. The proposal then lies directly in the
    // profile folder, outside any category.
    return AFolders.Profiles / rtl::strings::PathFromText(actions::NewProfileName() +
                                                          String(actions::kProfileExtension));
}

fs::path LoadStartFolder(const actions::TOpActionList& AList,
                         const actions::TProfileFolders& AFolders) {
    // Samples are not excluded here, unlike in ProposedSavePath: loading may well continue in
    // their folder.
    if (!AList.FProfileFile.empty())
        return AList.FProfileFile.parent_path();
    return AFolders.Profiles;
}

bool SaveProfileTo(actions::TOpActionList& AList, const fs::path& AFile,
                   const actions::TProfileEnvironment& AEnv) {
    return AList.SaveList(ProfileTargetOf(AFile, AEnv.Folders), AEnv);
}

actions::TLoadResult LoadProfileFrom(actions::TOpActionList& AList, const fs::path& AFile,
                                     const actions::TProfileEnvironment& AEnv) {
    actions::TProfileLoadInfo info = ProfileTargetOf(AFile, AEnv.Folders);
    // ProfileTargetOf has put the path with the extension there, for instance list.txt.LxProfile
    // for list.txt; this restores the user's choice.
    if (info.ProfileType == TProfileType::proParam)
        info.ParamFilename = AFile; // read exactly the file chosen, whatever its extension
    return AList.LoadList(info, AEnv);
}

void StartNewProfile(actions::TActionListCommands& ACommands, actions::TOpActionList& AList,
                     jobs::TMessenger& AMessenger) {
    if (!ACommands.Clear(false, {}))
        AList.ClearList(); // already empty: only the name and file go
    // Sent last and in both cases, so that the receivers find the list already emptied.
    AMessenger.InformReceivers(jobs::msgProfileLoaded);
}

bool AsksToSaveBeforeReplacing(const actions::TOpActionList& AList,
                               const settings::TOptions& AOptions) {
    // Hands the option to the rule for closing, so a change to AsksToSaveOnClose also changes when
    // new and load ask.
    return AsksToSaveOnClose(AList, AOptions.ConfirmClearActionList, false);
}

} // namespace morvane::app::forms
