// A command line of any content (arguments separated by NUL bytes, each
// UTF-8): choosing the start mode and parsing must not crash, and the result
// must agree with itself.

#include "FuzzInput.h"
#include "app/cli/ParamManager.h"
#include "app/cli/ParamMessages.h"
#include "rtl/strings/Unicode.h"

using namespace morvane;
using namespace morvane::app::cli;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<String> arguments;
    if (size > 0)
        for (const std::string_view argument : fuzz::SplitAt(fuzz::AsBytes(data, size), '\0'))
            arguments.push_back(rtl::strings::FromUtf8(argument));

    TParamManager started(arguments);
    const TStartMode mode = ChooseStartMode(started);

    TParamManager parsed(arguments);
    const bool commandLine = parsed.CheckParams();
    if (commandLine && parsed.ErrorCode != TErrorCode::ecOk)
        fuzz::PropertyBroken("a command-line run with an error code");
    if (commandLine && parsed.Problem.Kind != TParamProblemKind::ppkNone)
        fuzz::PropertyBroken("a command-line run with a problem");
    if (parsed.Problem.Kind != TParamProblemKind::ppkNone &&
        !ParamProblemMessage(parsed.Problem).starts_with("morvane: "))
        fuzz::PropertyBroken("a refused command line without its message");
    if (mode == TStartMode::smCommandLine && !commandLine)
        fuzz::PropertyBroken("the start mode runs a command line the parser refuses");
    return 0;
}
