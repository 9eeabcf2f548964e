#pragma once
// Stand-ins for the components a test leaves out: jobs nobody performs and
// the dialog of the parameter check.

#include "app/jobs/ActionHandler.h"
#include "app/jobs/Messages.h"
#include "app/sources/FileParameters.h"

#include <any>
#include <vector>

namespace morvane::testing {

/// Completes at once, when dispatched, every job of the list views, the
/// previews, writing and idle reporting (and the parameter check when asked),
/// so that the scheduler moves on to the jobs under test. The processing
/// state check is left out when the test has a processing manager.
class TListAndPreviewJobs final : public app::jobs::IReadStateInfo {
public:
    TListAndPreviewJobs(app::jobs::TActionStates& AStates, bool AWithTheCheck,
                        bool AWithProcessingState = true)
        : FStates(AStates), FWithTheCheck(AWithTheCheck),
          FWithProcessingState(AWithProcessingState) {}
    void OnStateChanged() override {
        auto& s = FStates;
        for (app::jobs::TActionState* job :
             {&s.FClearFileLv, &s.FFillFileLv, &s.FClearFilteredLv, &s.FFillFilteredLv,
              &s.FCalculateFullPreview, &s.FCalculateSelPreview, &s.FCalculateTextPreview,
              &s.FUpdateDescrControls, &s.FUpdatePreview, &s.FWriteFiles, &s.FReportIdle,
              &s.FCheckProcessingState, &s.FCheckFileParameters})
            if (s.IsDispatched(*job) && (FWithTheCheck || job != &s.FCheckFileParameters) &&
                (FWithProcessingState || job != &s.FCheckProcessingState)) {
                job->MarkAsStarted();
                job->MarkAsExecuted();
            }
    }

private:
    app::jobs::TActionStates& FStates;
    const bool FWithTheCheck;
    const bool FWithProcessingState;
};

/// Records the texts of the dialog about files removed by the check.
class TInvalidFilesDialogs final : public app::jobs::IReceiveMessages {
public:
    void OnMessage(const app::jobs::TMsgInfo& AMsg) override {
        if (AMsg.Msg == app::jobs::msgInvalidFilesRemoved)
            Texts.push_back(std::any_cast<app::sources::TInvalidFilesReport>(AMsg.Param).Text);
    }
    std::vector<rtl::strings::String> Texts;
};

} // namespace morvane::testing
