#pragma once
// The two commands of the evaluation-file editor without their controls:
// starting the external evaluator and waiting for the file it writes, and
// refilling the source list from the evaluation file.

#include "app/actions/SerTypes.h"
#include "app/actions/editors/EditorTexts.h"
#include "app/sources/Planner.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace morvane::app::actions::editors {

/// Starts a program from its argument vector (program first); 0 when it
/// started, else the errno value.
using TStartProgram = std::function<int(const std::vector<std::string>&)>;
/// The platform's start, without a shell.
TStartProgram PlatformStartProgram();

/// "Bewertungsdatei aktualisieren": the evaluator is started once with the
/// record's values, then the evaluation file is checked once per second,
/// at most ten times, for a modification later than the start.
class TEvaluationFileUpdate {
public:
    static constexpr std::int32_t kMaxChecks = 10;
    static constexpr std::chrono::seconds kCheckInterval{1};

    enum class TState { efsNotStarted, efsFailed, efsWaiting, efsDone, efsGaveUp };

    TEvaluationFileUpdate(String AEvaluatorPath, const TEvaluationFileData& AData,
                          TStartProgram AStart = PlatformStartProgram());

    /// Starts the evaluator; false when it could not be started (Message()
    /// then tells why).
    bool Start();
    /// One check of the evaluation file; call once per interval while
    /// Waiting. Done when the file exists and was written after the start
    /// (it did not exist before, or its modification time is later than it
    /// was then); GaveUp after the last check without it.
    TState Check();

    TState State() const { return FState; }
    /// The text the editor shows for the state (translated): "Updating ...",
    /// the number of paths and " file(s) are valid.", "Unable to run: " with
    /// the command line and the system's error, or that the file did not come.
    String Message() const;
    /// The paths found in the file when Done.
    std::int32_t FileCount() const { return FFileCount; }

private:
    String FEvaluatorPath;
    TEvaluationFileData FData;
    TStartProgram FStart;
    TState FState = TState::efsNotStarted;
    /// The modification time of the evaluation file before the start; none
    /// when there was no file.
    std::optional<std::filesystem::file_time_type> FBefore;
    std::int32_t FChecks = 0;
    std::int32_t FFileCount = 0;
    int FError = 0;
};

/// "Dateiliste aktualisieren": when the evaluation file can be read, plans
/// the clearing of the source list and books its paths (folders first), as
/// loading the profile does; false, and the list left alone, when it cannot.
bool RefillSourcesFromEvaluationFile(const TEvaluationFileData& AData, sources::TPlanner& APlanner);

} // namespace morvane::app::actions::editors
