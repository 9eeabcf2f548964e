/*
 * Runs the external evaluator and watches for the file it writes, and separately refills the
 * source list from that file. Start notes the file's modification time, launches the program and
 * enters the waiting state; the caller then calls Check at intervals until the state changes, and
 * Message words the current state. Nothing here sleeps or sets a timer, so the pace of the checks
 * is up to the caller.
 */
#include "app/actions/editors/EvaluationEditorRules.h"

#include "app/actions/EvaluationFile.h"
#include "platform/RunProgram.h"
#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"

#include <cstring>
#include <string>

namespace morvane::app::actions::editors {

TStartProgram PlatformStartProgram() {
    return [](const std::vector<std::string>& AArguments) {
        return platform::StartProgram(AArguments);
    };
}

TEvaluationFileUpdate::TEvaluationFileUpdate(String AEvaluatorPath,
                                             const TEvaluationFileData& AData, TStartProgram AStart)
    : FEvaluatorPath(std::move(AEvaluatorPath)), FStart(std::move(AStart)) {
    FData.Assign(AData);
}

bool TEvaluationFileUpdate::Start() {
    std::vector<std::string> arguments;
    for (const String& argument : EvaluatorArguments(FEvaluatorPath, FData))
        arguments.push_back(rtl::strings::PathFromText(argument).string());
    // The file as it was before the start: file times come from a coarser
    // clock than now(), so a file written at once could seem older than
    // the start; a change of the file itself is what counts.
    std::error_code error;
    const auto before =
        std::filesystem::last_write_time(rtl::strings::PathFromText(FData.EvaluationFile), error);
    // Any failure to read the time counts as "no file before", so the first readable time is then
    // accepted.
    FBefore = error ? std::nullopt : std::optional(before);
    // Resetting the counters lets the same object be started again after it finished or failed.
    FChecks = 0;
    FFileCount = 0;
    FError = FStart(arguments);
    FState = FError == 0 ? TState::efsWaiting : TState::efsFailed;
    return FError == 0;
}

TEvaluationFileUpdate::TState TEvaluationFileUpdate::Check() {
    // Finished states are final until the next Start; further calls neither count nor touch the
    // file.
    if (FState != TState::efsWaiting)
        return FState;
    ++FChecks;
    const std::filesystem::path file = rtl::strings::PathFromText(FData.EvaluationFile);
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    // The comparison is strict: an unchanged time means the old file is still there.
    if (!error && (!FBefore || written > *FBefore)) {
        // A file that is new but cannot be read yet leaves the state waiting, so the next check
        // tries again.
        if (const auto paths = ReadEvaluationFile(file)) {
            FFileCount = static_cast<std::int32_t>(paths->size());
            FState = TState::efsDone;
            return FState;
        }
    }
    // Tested last, so a file found on the tenth check still counts as done.
    if (FChecks >= kMaxChecks)
        FState = TState::efsGaveUp;
    return FState;
}

String TEvaluationFileUpdate::Message() const {
    switch (FState) {
    case TState::efsNotStarted:
        return {};
    case TState::efsWaiting:
        return settings::Tr(kUpdating);
    case TState::efsDone: {
        const std::string count = std::to_string(FFileCount);
        // The digits are plain ASCII, so each char can be widened to one UTF-16 unit.
        return String(count.begin(), count.end()) + settings::Tr(kFilesValid);
    }
    case TState::efsFailed:
        return settings::Tr(kUnableToRun) + u"\n" + EvaluatorCommandLine(FEvaluatorPath, FData) +
               u"\n\n" + rtl::strings::FromUtf8(std::strerror(FError));
    case TState::efsGaveUp:
        return settings::Tr(kEvaluationNotWritten);
    }
    return {};
}

bool RefillSourcesFromEvaluationFile(const TEvaluationFileData& AData,
                                     sources::TPlanner& APlanner) {
    const auto paths = ReadEvaluationFile(rtl::strings::PathFromText(AData.EvaluationFile));
    if (!paths)
        return false;
    APlanner.BookClear();
    // A readable file without paths still succeeds and leaves only the clearing booked.
    if (!paths->empty())
        APlanner.BookAddItems(sources::OrderDroppedItems(*paths));
    return true;
}

} // namespace morvane::app::actions::editors
