#include "app/actions/EvaluationFile.h"

#include "rtl/strings/PathText.h"
#include "rtl/strings/Unicode.h"

#include <fstream>
#include <iterator>
#include <string>

namespace morvane::app::actions {

using rtl::strings::FromAscii;

const TEvaluationFileData*
FirstEvaluationFileRecord(const std::vector<std::unique_ptr<TSerInfo>>& AActions) {
    for (const auto& action : AActions) {
        const auto* data = dynamic_cast<const TEvaluationFileData*>(action->FFrameLeft.get());
        if (data && data->OpPartType == TOperationPartType::optApplyEvaluationFile)
            return data;
    }
    return nullptr;
}

std::vector<String> EvaluatorArguments(const String& AEvaluatorPath,
                                       const TEvaluationFileData& AData) {
    return {AEvaluatorPath,
            u"-f",
            AData.ImportFolder,
            u"-n",
            FromAscii(std::to_string(AData.NumberOfFilesNeeded)),
            u"-e",
            AData.EvaluationFile};
}

String EvaluatorCommandLine(const String& AEvaluatorPath, const TEvaluationFileData& AData) {
    return u"\"" + AEvaluatorPath + u"\" -f \"" + AData.ImportFolder + u"\" -n " +
           FromAscii(std::to_string(AData.NumberOfFilesNeeded)) + u" -e \"" + AData.EvaluationFile +
           u"\"";
}

std::optional<std::vector<String>> ReadEvaluationFile(const std::filesystem::path& AFileName) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(AFileName, error))
        return std::nullopt;
    std::ifstream file(AFileName, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return std::nullopt;
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    // A list of paths: names that are not UTF-8 are kept byte for byte.
    const String text = rtl::strings::PathTextFromBytes(bytes);

    std::vector<String> paths;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == String::npos)
            end = text.size();
        String line = text.substr(start, end - start);
        if (line.find_first_not_of(u" \t") != String::npos)
            paths.push_back(std::move(line));
        if (end == text.size())
            break;
        start = end + (text.compare(end, 2, u"\r\n") == 0 ? 2 : 1);
    }
    return paths;
}

} // namespace morvane::app::actions
