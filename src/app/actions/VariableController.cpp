#include "app/actions/VariableController.h"

#include "platform/RunProgram.h"
#include "rtl/files/SideFile.h"
#include "rtl/strings/DateTimePattern.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/RunFault.h"

namespace morvane::app::actions {

namespace {

// The locale's names are fetched once, at the first call, so a later change of locale is not
// picked up.
const rtl::strings::TDateNames& UserDateNames() {
    static const rtl::strings::TDateNames names = rtl::strings::LocaleDateNames();
    return names;
}

String FormattedNow(const TDateTimeFormatData& ARecord, const TRunSettings& ASettings) {
    return rtl::strings::FormatDateTime(
        ARecord.Text, rtl::strings::LocalDateTimeParts(ASettings.Now()), UserDateNames());
}

String FileContent(const TFileContentData& ARecord, const TVariables& AVariables) {
    bool inRange = false;
    const String path =
        AVariables.ExpandText(ARecord.FilePath, 0, TEditingType::editTextOfLines, inRange);
    // The script may write the very file that is read next, so it has to come before the read.
    RunContentScript(ARecord, AVariables.RunSettings());
    return ReadFileText(rtl::strings::PathFromText(path), AVariables.RunSettings().DefaultCodePage);
}

} // namespace

String FileInfoValue(const sources::TSourceInfo& AItem, rtl::files::TFileProperty AProperty) {
    if (AItem.FileInfo.FullPath.empty())
        return {};
    using enum rtl::files::TFileProperty;
    switch (AProperty) {
    case sokName:
    case sokPath:
    case sokFullPath:
    case sokExtension:
    case sokNameWithoutExt:
        return AItem.GetData(AProperty);
    default:
        return {};
    }
}

void RunContentScript(const TFileContentData& ARecord, const TRunSettings& ASettings) {
    if (!ARecord.ExecuteScript || ARecord.ScriptPath.empty())
        return;
    std::error_code error;
    // Made absolute so that parent_path() below yields a folder to run in; for a bare "a.sh" it
    // would be empty.
    const std::filesystem::path script =
        std::filesystem::absolute(rtl::strings::PathFromText(ARecord.ScriptPath), error);
    // A missing script ends here without a warning, even when scripts are not allowed, because
    // this test precedes the permission check.
    if (error || !std::filesystem::exists(script, error))
        return;
    if (!ASettings.AllowScripts) {
        ASettings.Warn(TScriptWarning::swNotAllowed, script);
        return;
    }
    // The default action for a script on this system: running it when it is
    // an executable file. Anything else is passed over.
    if (!platform::IsExecutableFile(script)) {
        ASettings.Warn(TScriptWarning::swNotExecutable, script);
        return;
    }
    const platform::TRunResult result =
        platform::RunProgram(script, script.parent_path(), ASettings.ScriptTimeout);
    switch (result.Outcome) {
    case platform::TRunOutcome::rpoFinished:
        break;
    case platform::TRunOutcome::rpoNotStarted:
        ASettings.Warn(TScriptWarning::swNotExecutable, script);
        break;
    case platform::TRunOutcome::rpoTimedOut:
        ASettings.Warn(TScriptWarning::swTimedOut, script);
        break;
    }
}

String ReadFileText(const std::filesystem::path& APath, std::uint32_t ADefaultCodePage) {
    String text;
    if (APath.empty())
        return text;
    std::string bytes;
    switch (rtl::files::ReadSideFile(APath, bytes)) {
        using enum rtl::files::TSideFileRead;
    case sfrRead:
        rtl::strings::DecodeFileBytes(
            bytes, rtl::strings::DetectCodePageOfBytes(bytes, ADefaultCodePage), text);
        break;
    case sfrRefused:
        rtl::strings::ReportRunFault(rtl::strings::TRunFaultKind::rfkSideFileRefused,
                                     rtl::strings::PathToText(APath));
        break;
    case sfrMissing:
    case sfrUnreadable:
        break;
    }
    return text;
}

TXTVariableController::TXTVariableController(const IAmSerializable& ASerL,
                                             const IAmSerializable& ASerR, TVariables& AVariables) {
    Perform(ASerL, ASerR, AVariables, nullptr);
}

TXTVariableController::TXTVariableController(const IAmSerializable& ASerL,
                                             const IAmSerializable& ASerR, TVariables& AVariables,
                                             const sources::TSourceInfo& AItem) {
    Perform(ASerL, ASerR, AVariables, &AItem);
}

void TXTVariableController::Perform(const IAmSerializable& ASerL, const IAmSerializable& ASerR,
                                    TVariables& AVariables, const sources::TSourceInfo* AItem) {
    // The cast gives null for a null pointer too, so !target also covers a missing right record.
    // Leaving before the switch means that no script runs for an invalid slot.
    const auto* target = dynamic_cast<const TVariableData*>(ASerR.get());
    if (!ASerL || !target || !TVariables::IsValidIndex(target->Value))
        return;
    const TSerData& left = *ASerL;
    const std::int32_t slot = target->Value;
    using enum TOperationPartType;
    switch (left.OpPartType) {
    case optSaveVariable:
        if (const auto* source = dynamic_cast<const TVariableData*>(&left))
            AVariables.CopyVariable(source->Value, slot);
        break;
    case optSaveConstant:
        // The fixed value is taken as written: references stay references.
        if (const auto* constant = dynamic_cast<const TTextOcsData*>(&left))
            AVariables.SetVariableContent(slot, TLines(StringView(constant->Text)));
        break;
    // The StringView overload stores the whole file as one line, breaks included, so in line-text
    // editing each line sees the full content.
    case optSaveFileContent:
        if (const auto* content = dynamic_cast<const TFileContentData*>(&left))
            AVariables.SetVariableContent(slot, StringView(FileContent(*content, AVariables)));
        break;
    case optSaveCurrentDateTime:
        if (const auto* format = dynamic_cast<const TDateTimeFormatData*>(&left))
            AVariables.SetVariableContent(
                slot, StringView(FormattedNow(*format, AVariables.RunSettings())));
        break;
    // Without an item the slot gets one empty line rather than none, so references to it count as
    // having a value and expand to nothing.
    case optSaveFileInfo:
        if (const auto* info = dynamic_cast<const TFileInfoData*>(&left))
            AVariables.SetVariableContent(
                slot, StringView(AItem ? FileInfoValue(*AItem, info->FileProperty) : String()));
        break;
    default:
        break;
    }
    // Set last, so a file path that refers to the target slot by name is expanded with the old
    // name and content.
    AVariables.SetName(slot, target->Name);
}

} // namespace morvane::app::actions
