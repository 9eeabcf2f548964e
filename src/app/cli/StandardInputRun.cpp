#include "app/cli/StandardInputRun.h"

#include "app/actions/ActionList.h"
#include "app/actions/Processor.h"
#include "app/cli/RunMessages.h"
#include "app/sources/FileParameters.h"
#include "app/sources/SourceInfo.h"
#include "rtl/strings/Encodings.h"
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
        return "morvane: standard input is larger than 40 MB\n";
    case fcrTooManyLines:
        return "morvane: standard input has more than two million lines\n";
    default:
        return "morvane: standard input is no text that could be written back unchanged "
               "(binary content, or bytes its encoding does not define)\n";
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
    const actions::TProcessResult result = processor.ProcessItem(item, [] { return false; });
    if (result != actions::TProcessResult::prsDone) {
        AErrors << "morvane: the actions could not be run on standard input";
        if (!item.ProcessingError.empty())
            AErrors << ": " << rtl::strings::ToUtf8(item.ProcessingError);
        AErrors << '\n';
        return kExitFilesFailed;
    }

    const bool written = rtl::strings::EncodeFileText(
        item.PreviewText, item.FileInfo.NewCodePage, item.FileInfo.NewBOM,
        [&AOutput](std::string_view ABytes) {
            AOutput.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
            return static_cast<bool>(AOutput);
        });
    if (!written) {
        AErrors << "morvane: the result could not be written to standard output\n";
        return kExitFilesFailed;
    }
    AOutput.flush();
    return kExitOk;
}

} // namespace morvane::app::cli
