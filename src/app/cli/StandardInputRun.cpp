#include "app/cli/StandardInputRun.h"

#include "app/actions/ActionList.h"
#include "app/actions/Processor.h"
#include "app/cli/CliTexts.h"
#include "app/cli/RunMessages.h"
#include "app/shared/SizeLimitText.h"
#include "app/sources/FileParameters.h"
#include "app/sources/SourceInfo.h"
#include "rtl/strings/Encodings.h"
#include "rtl/strings/RunFault.h"
#include "rtl/strings/Unicode.h"

#include <memory>
#include <string>
#include <utility>

namespace morvane::app::cli {

namespace {

using actions::TLoadResult;
using sources::TFileCheckResult;

/// Hands the processor the text that was read and judged already, so the
/// input is decoded exactly once.
class TTextAlreadyRead final : public actions::ISourceTextReader {
public:
    explicit TTextAlreadyRead(rtl::strings::String AText) : FText(std::move(AText)) {}
    // Gives the text away by move to spare a copy, so one reader is good for a single read. The
    // file information is ignored because there is no file to open.
    bool ReadText(const sources::TFileInfo&, rtl::strings::String& AText) override {
        AText = std::move(FText);
        return true;
    }

private:
    rtl::strings::String FText;
};

std::string InputProblem(TFileCheckResult AResult) {
    switch (AResult) {
        using enum TFileCheckResult;
    case fcrTooLarge:
        return CliMessage(cli_texts::kInputTooLarge,
                          rtl::strings::ToUtf8(shared::MaxFileSizeMBText()));
    case fcrTooManyLines:
        return CliMessage(cli_texts::kInputTooManyLines);
    default:
        return CliMessage(cli_texts::kInputNotText);
    }
}

} // namespace

int RunProfileOverText(const std::filesystem::path& AProfilePath, std::string_view AInput,
                       const TStandardInputRunSettings& ASettings, std::ostream& AOutput,
                       std::ostream& AErrors) {
    // Loaded as a profile named on the command line: silent, and with the
    // CSV tables that lie beside it found there.
    actions::TOpActionList actionList;
    actions::TProfileLoadInfo profile;
    profile.ProfileType = actions::TProfileType::proParam;
    profile.ParamFilename = AProfilePath;
    const TLoadResult loaded = actionList.LoadList(profile, actions::TProfileEnvironment{});
    if (loaded != TLoadResult::ldrOk) {
        AErrors << ProfileProblem(AProfilePath, actionList.FSerList);
        return kExitInvalidCommandLine;
    }

    sources::TSourceInfo item;
    rtl::strings::String text;
    const TFileCheckResult judged =
        sources::CheckTextBytes(AInput, item.FileInfo, ASettings.DefaultCodePage, text);
    if (judged != TFileCheckResult::fcrValid) {
        AErrors << InputProblem(judged);
        return kExitFilesFailed;
    }

    actions::TVariables variables;
    SetUpRunSettings(variables.RunSettings(), ASettings.DefaultCodePage, ASettings.AllowScripts,
                     ASettings.Preview, AErrors);

    actions::TProcessorEnvironment environment;
    environment.Variables = &variables;
    environment.Reader = std::make_shared<TTextAlreadyRead>(std::move(text));
    actions::TProcessor processor(actionList, false, std::move(environment));
    // Holds the fault of the run once the processor's own scope closes.
    const rtl::strings::TRunFaultScope faults;
    const actions::TProcessResult result = processor.ProcessItem(item, [] { return false; });
    if (result == actions::TProcessResult::prsFailed &&
        rtl::strings::IsSideFileFault(faults.Fault().Kind)) {
        // A file an action reads is missing or unreadable: that action
        // changes nothing, so the text passes through unchanged, as a
        // filter in a pipe should; the warning says why.
        AErrors << CliMessage(cli_texts::kInputPassedUnchanged,
                              rtl::strings::ToUtf8(item.ProcessingError));
        AOutput.write(AInput.data(), static_cast<std::streamsize>(AInput.size()));
        AOutput.flush();
        return AOutput ? kExitOk : kExitFilesFailed;
    }
    if (result != actions::TProcessResult::prsDone) {
        AErrors << (item.ProcessingError.empty()
                        ? CliMessage(cli_texts::kInputNotProcessed)
                        : CliMessage(cli_texts::kInputNotProcessedBecause,
                                     rtl::strings::ToUtf8(item.ProcessingError)));
        return kExitFilesFailed;
    }

    const bool written = rtl::strings::EncodeFileText(
        item.PreviewText, item.FileInfo.NewCodePage, item.FileInfo.NewBOM,
        [&AOutput](std::string_view ABytes) {
            AOutput.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
            return static_cast<bool>(AOutput);
        });
    if (!written) {
        AErrors << CliMessage(cli_texts::kOutputNotWritten);
        return kExitFilesFailed;
    }
    AOutput.flush();
    return kExitOk;
}

} // namespace morvane::app::cli
