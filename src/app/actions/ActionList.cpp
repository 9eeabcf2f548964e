/*
 * Maintains the tree of actions being edited along with its selection, the editors attached to
 * that selection and the profile it belongs to. The selection and the editors are plain pointers
 * into objects held elsewhere, so code that removes actions first goes through SelectAction, which
 * drops both. Loading resolves a path, clears the list, reads the file under the list lock and
 * only then hands out settings, messages and history. Saving runs the other way: the description
 * and filter are copied into FSerList.FSerProfile before the file is written.
 */
#include "app/actions/ActionList.h"

#include "app/actions/EvaluationFile.h"
#include "app/actions/ProfileHistory.h"
#include "app/jobs/Messages.h"
#include "app/shared/Translation.h"
#include "app/sources/Planner.h"
#include "rtl/strings/PathText.h"

#include <functional>
#include <system_error>

namespace morvane::app::actions {

namespace {

/// Calls AVisit for every node in tree order until it returns false; returns
/// false when stopped.
bool VisitInOrder(const TSerInfo& ANode, const std::function<bool(const TSerInfo&)>& AVisit) {
    // The node comes before its children, and a false from any depth passes up through every
    // level, so no later sibling or branch is visited.
    if (!AVisit(ANode))
        return false;
    for (std::size_t i = 0; i < ANode.Count(); ++i)
        if (!VisitInOrder(ANode.Child(i), AVisit))
            return false;
    return true;
}

void VisitAll(TSerInfo& ANode, const std::function<void(TSerInfo&)>& AVisit) {
    AVisit(ANode);
    for (std::size_t i = 0; i < ANode.Count(); ++i)
        VisitAll(ANode.Child(i), AVisit);
}

// Climbs the parent links from ANode. A node counts as within itself, and a null ANode gives
// false, so DeleteAction can pass an empty selection.
bool IsWithin(const TSerInfo* ANode, const TSerInfo* AAncestor) {
    for (const rtl::text::TTextAction* node = ANode; node; node = node->Parent())
        if (node == AAncestor)
            return true;
    return false;
}

} // namespace

TOpActionList::TOpActionList(TGetDefaultSer AGetDefault) : FGetDefault(std::move(AGetDefault)) {}

IAmSerializable TOpActionList::DefaultSer(TOperationPartType AOpPartType) const {
    return FGetDefault ? FGetDefault(AOpPartType) : NewDefaultSer(AOpPartType);
}

bool TOpActionList::Contains(const TSerInfo* ANode) const {
    // Compares addresses only: ANode may be an action deleted meanwhile.
    if (!ANode)
        return false;
    // The visitor stops at the matching address, so a walk that returns false means the node was
    // found.
    for (const auto& action : FSerList.FList)
        if (!VisitInOrder(*action, [&](const TSerInfo& node) { return &node != ANode; }))
            return true;
    return false;
}

void TOpActionList::SelectAction(TSerInfo* ASerInfo) {
    // A pointer that is not in the list is treated like null and clears the selection.
    TSerInfo* selected = Contains(ASerInfo) ? ASerInfo : nullptr;
    // Selecting the same node again keeps its editors attached; only a real change drops them.
    if (selected != FSelInfo) {
        FOpFrameLeft = nullptr;
        FOpFrameRight = nullptr;
    }
    FSelInfo = selected;
    FOpType = FSelInfo ? FSelInfo->FOpType : TOperationType::otUnknown;
    const TOperationTextTypes textTypes = OperationTextTypes(FOpType);
    FOpTxtTypeLeft = textTypes.Left;
    FOpTxtTypeRight = textTypes.Right;
}

void TOpActionList::SetEditor(TFrameType ASide, IAmActionEditor* AEditor) {
    // Without a selection the side ends up detached instead of keeping its former editor. tftBoth
    // matches neither branch below and changes nothing.
    if (!FSelInfo)
        AEditor = nullptr;
    if (ASide == TFrameType::tftLeft)
        FOpFrameLeft = AEditor;
    else if (ASide == TFrameType::tftRight)
        FOpFrameRight = AEditor;
}

IAmActionEditor* TOpActionList::Editor(TFrameType ASide) const {
    switch (ASide) {
    case TFrameType::tftLeft:
        return FOpFrameLeft;
    case TFrameType::tftRight:
        return FOpFrameRight;
    case TFrameType::tftBoth:
        break;
    }
    return nullptr;
}

bool TOpActionList::SaveAction(TSerInfo* ASerInfo) {
    if (!ASerInfo || ASerInfo != FSelInfo)
        return false;
    for (const TFrameType side : {TFrameType::tftLeft, TFrameType::tftRight}) {
        IAmActionEditor* editor = Editor(side);
        TSerData* record = ASerInfo->Frame(side)->get();
        // After ChangeRightAction the editor of the former part type can still be attached; its
        // PartType() then differs from the new record's, and the new defaults are not overwritten.
        if (editor && record && record->OpPartType == editor->PartType())
            editor->SaveToRecord(*record);
    }
    // True means that ASerInfo was the selected action, even if no editor was attached and nothing
    // was written.
    return true;
}

TSerInfo& TOpActionList::AddAction(TOperationType AOpType) {
    // The action has to exist before a place is sought, because FindInsertTarget decides by its
    // ActionType and EditingType.
    auto action =
        TSerInfo::Create(AOpType, [this](TOperationPartType pt) { return DefaultSer(pt); });
    auto* target = static_cast<TSerInfo*>(rtl::text::TTextAction::FindInsertTarget(
        FSelInfo, action->ActionType(), action->EditingType()));
    FChanged = true;
    if (target)
        return target->AddChild(std::move(action));
    FSerList.FList.push_back(std::move(action));
    return *FSerList.FList.back();
}

bool TOpActionList::DeleteAction(const TSerInfo* ASerInfo) {
    if (!Contains(ASerInfo))
        return false;
    // The selection may be the deleted action or any descendant of it. It has to be dropped while
    // the parent links IsWithin climbs still exist, or FSelInfo would point to a deleted node.
    if (IsWithin(FSelInfo, ASerInfo))
        SelectAction(nullptr);
    if (TSerInfo* parent = ASerInfo->ParentInfo()) {
        parent->ExtractChild(parent->IndexOfChild(ASerInfo));
    } else {
        // A top-level action has no parent, so it is found by address. The loop ends right after
        // Delete, since the indexes have shifted.
        auto& list = FSerList.FList;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == ASerInfo) {
                FSerList.Delete(i);
                break;
            }
    }
    // Only the name falls back here. FProfileFile keeps its path and the list counts as changed,
    // whereas ClearList empties the path and resets FChanged.
    if (FSerList.FList.empty())
        FProfileName = String(kNewProfileName);
    FChanged = true;
    return true;
}

bool TOpActionList::CopyAction(std::size_t AItemIndex) {
    auto& list = FSerList.FList;
    if (AItemIndex >= list.size())
        return false;
    // With AItemIndex 1 the list A, B, C becomes A, copy of B, B, C: the copy takes index 1 and
    // the original moves to 2.
    auto copy = list[AItemIndex]->CopyTree(false);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(AItemIndex), std::move(copy));
    FChanged = true;
    return true;
}

void TOpActionList::RenameAction(const String& ANewCaption, TSerInfo& ASerInfo) {
    ASerInfo.FCaption = ANewCaption;
    FChanged = true;
}

void TOpActionList::UpdateInfoText(const String& ANewInfoText) {
    FProfileInfoText = ANewInfoText;
    FChanged = true;
}

void TOpActionList::UpdateInfoText(const String& ANewInfoText, TSerInfo& ASerInfo) {
    ASerInfo.FInfoText = ANewInfoText;
    FChanged = true;
}

// Leaves the attached editors alone, even if one was made for the former part type; the part type
// check in SaveAction keeps it from writing into the new record.
void TOpActionList::ChangeFrame(TFrameType ASide, TOperationPartType AOpPartType,
                                TSerInfo& ASerInfo) {
    *ASerInfo.Frame(ASide) = DefaultSer(AOpPartType);
    FChanged = true;
}

void TOpActionList::ChangeLeftAction(TOperationPartType AOpPartType, TSerInfo& ASerInfo) {
    ChangeFrame(TFrameType::tftLeft, AOpPartType, ASerInfo);
}

void TOpActionList::ChangeRightAction(TOperationPartType AOpPartType, TSerInfo& ASerInfo) {
    ChangeFrame(TFrameType::tftRight, AOpPartType, ASerInfo);
}

void TOpActionList::ClearList() {
    // Has to come before Clear, which removes the nodes FSelInfo points to. FProfileInfoText is
    // left as it is, which LoadList relies on when a profile's settings are not applied.
    SelectAction(nullptr);
    FSerList.Clear();
    FProfileName = String(kNewProfileName);
    FProfileFile.clear();
    FChanged = false;
}

// --- Profiles ----------------------------------------------------------------

namespace {

namespace fs = std::filesystem;
using rtl::strings::PathFromText;

/// The kind a load stands for: a history entry stands for its remembered
/// kind.
TProfileType EffectiveType(const TProfileLoadInfo& ALstInfo) {
    return ALstInfo.ProfileType == TProfileType::proHistory ? ALstInfo.HistoryType
                                                            : ALstInfo.ProfileType;
}

// Looks at ProfileType itself and not at the effective kind. A sample opened directly never
// applies its settings, but the same sample opened from the history does when its entry has
// UseSettings.
bool AppliesSettings(const TProfileLoadInfo& ALstInfo) {
    using enum TProfileType;
    switch (ALstInfo.ProfileType) {
    case proUser:
    case proParam:
    case proSecondary:
        return true;
    case proHistory:
        return ALstInfo.UseSettings;
    case proSample:
        return false;
    }
    return false;
}

void Inform(const TProfileEnvironment& AEnv, jobs::TMsgNumber AMsg) {
    if (AEnv.Messenger)
        AEnv.Messenger->InformReceivers(AMsg);
}

void Warn(const TProfileEnvironment& AEnv, StringView AGerman) {
    if (AEnv.Warnings)
        AEnv.Warnings->ShowWarning(settings::Tr(AGerman));
}

/// A CSV file named relative to nothing in particular would be looked for in
/// whatever folder the program runs in; a profile that ships its table
/// beside itself names it relative to its own folder instead.
void ResolveCsvFilesBeside(TSerInfoList& AList, const fs::path& AProfileFolder) {
    const auto resolve = [&](TSerInfo& AAction) {
        for (TFrameType side : {TFrameType::tftLeft, TFrameType::tftRight}) {
            // The cast gives null for an empty side as well as for a record of another kind, so
            // both are skipped.
            auto* csv = dynamic_cast<TCsvData*>(AAction.Frame(side)->get());
            if (!csv || csv->FileName.empty())
                continue;
            const fs::path name = PathFromText(csv->FileName);
            std::error_code error;
            // A name "daten.csv" becomes AProfileFolder / "daten.csv" only if that file exists;
            // otherwise it stays as written. The error_code overload reports a failed lookup as
            // false instead of throwing.
            if (name.is_relative() && fs::is_regular_file(AProfileFolder / name, error))
                csv->FileName = rtl::strings::PathToText(AProfileFolder / name);
        }
    };
    for (const auto& action : AList.FList)
        VisitAll(*action, resolve);
}

} // namespace

// The entry's own kind goes into HistoryType while ProfileType becomes proHistory. That way
// EffectiveType still finds the right folder and AppliesSettings follows the stored UseSettings.
TProfileLoadInfo TProfileLoadInfo::FromHistory(const TProfileHistoryInfo& AEntry) {
    TProfileLoadInfo info;
    info.ProfileType = TProfileType::proHistory;
    info.HistoryType = AEntry.ProfileType;
    info.Category = AEntry.Category;
    info.Name = AEntry.Name;
    info.UseSettings = AEntry.UseSettings;
    return info;
}

std::optional<fs::path> TOpActionList::ProfilePath(const TProfileLoadInfo& ALstInfo,
                                                   const TProfileFolders& AFolders) {
    if (ALstInfo.ProfileType == TProfileType::proParam) {
        // Without a file name there is no path: SaveList then returns false without a warning, and
        // LoadList ends with ldrError and an empty list.
        if (ALstInfo.ParamFilename.empty())
            return std::nullopt;
        return ALstInfo.ParamFilename;
    }
    return ProfileFilePath(AFolders, EffectiveType(ALstInfo), ALstInfo.Category, ALstInfo.Name);
}

// Passes the kind on as given, so callers replace proHistory first: SaveList by proUser, LoadList
// by the remembered kind.
void TOpActionList::AddProfileToHistory(const TProfileLoadInfo& ALstInfo,
                                        const TProfileEnvironment& AEnv) {
    if (AEnv.History)
        AEnv.History->Remember(ALstInfo.ProfileType, ALstInfo.Category, ALstInfo.Name,
                               ALstInfo.UseSettings);
}

bool TOpActionList::SaveList(const TProfileLoadInfo& ALstInfo, const TProfileEnvironment& AEnv) {
    TProfileLoadInfo target = ALstInfo;
    // A ParamFilename ending in "Foto.LxProfile" gives the name "Foto". proParam without a file
    // name falls through to the next branch and is saved as a user profile under Name.
    if (target.ProfileType == TProfileType::proParam && !target.ParamFilename.empty()) {
        target.Name = rtl::strings::PathToText(target.ParamFilename.stem());
        target.Category.clear();
    } else if (target.ProfileType != TProfileType::proSecondary) {
        target.ProfileType = TProfileType::proUser;
    }
    const auto path = ProfilePath(target, AEnv.Folders);
    if (!path)
        return false;

    FSerList.FSerProfile.FInfoText = FProfileInfoText;
    // The filter's lock is released before the list lock is taken below, so the two are not held
    // together here.
    if (AEnv.Filter) {
        const std::lock_guard lock(AEnv.Filter->Lock);
        FSerList.FSerProfile.FFilterList.Assign(*AEnv.Filter);
    }
    bool saved = false;
    {
        // The block releases the list lock before a warning can be shown, so a processor need not
        // wait for the user.
        const auto lock = LockList();
        saved = FSerList.Save(*path);
    }
    if (!saved) {
        Warn(AEnv, kSaveErrorMessage);
        return false;
    }
    FProfileName = target.Name;
    FProfileCategory = target.Category;
    FProfileFile = *path;
    AddProfileToHistory(target, AEnv);
    FChanged = false;
    return true;
}

TLoadResult TOpActionList::LoadList(const TProfileLoadInfo& ALstInfo,
                                    const TProfileEnvironment& AEnv) {
    const auto path = ProfilePath(ALstInfo, AEnv.Folders);

    // Sent before ClearList so that receivers can let go of actions that still exist.
    Inform(AEnv, jobs::msgActionListClearing);
    ClearList();
    FLoading = true;
    TLoadResult result = TLoadResult::ldrError;
    if (path) {
        // Covers the CSV names as well, so a snapshot taken under LockList sees neither a
        // half-read list nor unresolved names.
        const auto lock = LockList();
        result = FSerList.Load(*path);
        ResolveCsvFilesBeside(FSerList, path->parent_path());
    }
    if (result == TLoadResult::ldrIncompatible)
        Warn(AEnv, kIncompatibleMessage);

    // What counts is whether actions were read, not the result: an incompatible file that yielded
    // some becomes the current profile too. ClearList emptied the list, so actions here mean that
    // path has a value.
    if (!FSerList.FList.empty()) {
        FProfileName = ALstInfo.Name;
        if (FProfileName.empty() && ALstInfo.ProfileType == TProfileType::proParam)
            FProfileName = rtl::strings::PathToText(ALstInfo.ParamFilename.stem());
        FProfileCategory = ALstInfo.Category;
        FProfileFile = *path;
        if (AppliesSettings(ALstInfo)) {
            FProfileInfoText = FSerList.FSerProfile.FInfoText;
            if (AEnv.Filter) {
                // Released before the message below is sent, so receivers can lock the filter
                // themselves.
                const std::lock_guard lock(AEnv.Filter->Lock);
                AEnv.Filter->Assign(FSerList.FSerProfile.FFilterList);
                AEnv.Filter->Enabled = true;
            }
            Inform(AEnv, jobs::msgProfileFileFilterLoaded);
        }
        Inform(AEnv, jobs::msgProfileLoaded);
        Inform(AEnv, jobs::msgProfileLoadFinished);
        TProfileLoadInfo remembered = ALstInfo;
        remembered.ProfileType = EffectiveType(ALstInfo);
        AddProfileToHistory(remembered, AEnv);
        if (AEnv.Planner)
            CheckForAndApplyEvaluationFile(*AEnv.Planner);
    } else {
        FProfileName = NewProfileName();
    }
    FLoading = false;
    // Reset last, so a change that receivers made while handling the messages does not count as
    // unsaved.
    FChanged = false;
    return result;
}

bool TOpActionList::CheckForAndApplyEvaluationFile(sources::TPlanner& APlanner) const {
    const TEvaluationFileData* data = FirstEvaluationFileRecord(FSerList.FList);
    if (!data)
        return false;
    // Booked before the file is read, so an unreadable or empty evaluation file still clears the
    // source list. The result only tells that such an action exists.
    APlanner.BookClear();
    if (const auto paths = ReadEvaluationFile(PathFromText(data->EvaluationFile));
        paths && !paths->empty())
        APlanner.BookAddItems(sources::OrderDroppedItems(*paths));
    return true;
}

String TOpActionList::GetCurrentVariableName(std::int32_t AVarIndex) const {
    String name;
    for (const auto& action : FSerList.FList) {
        // Each match overwrites the one before. If variable 3 is stored as "A" and later as "B", a
        // selection after both sees "B" and one between them sees "A". The selected action's own
        // name is not counted, and without a selection the whole list is searched.
        const bool goOn = VisitInOrder(*action, [&](const TSerInfo& node) {
            if (&node == FSelInfo)
                return false;
            const auto* variable = dynamic_cast<const TVariableData*>(node.FFrameRight.get());
            if (variable && variable->OpPartType == TOperationPartType::optSaveToVariable &&
                variable->Value == AVarIndex)
                name = variable->Name;
            return true;
        });
        // The visitor's stop ends only the walk of this top-level action; the actions after it
        // have to be cut off here.
        if (!goOn)
            break;
    }
    return name.empty() ? String(kUnnamedVariable) : name;
}

} // namespace morvane::app::actions
