#pragma once
// The evaluation-file action: the file of paths it names and the external
// evaluator that rebuilds that file.

#include "app/actions/SerInfo.h"
#include "app/actions/SerTypes.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace morvane::app::actions {

/// The record of the evaluation-file action that counts: the left record of
/// the first top-level action whose part type is optApplyEvaluationFile
/// (later ones are ignored); null when there is none.
const TEvaluationFileData*
FirstEvaluationFileRecord(const std::vector<std::unique_ptr<TSerInfo>>& AActions);

/// The evaluator's arguments, program first: the evaluator path, "-f", the
/// import folder, "-n", the number of files needed, "-e", the evaluation
/// file. Started as an argument vector, so no value is ever re-split or
/// interpreted by a shell.
std::vector<String> EvaluatorArguments(const String& AEvaluatorPath,
                                       const TEvaluationFileData& AData);

/// The same as one line for messages: the evaluator path in double quotes,
/// " -f ", the import folder in double quotes, " -n ", the number, " -e ",
/// the evaluation file in double quotes.
String EvaluatorCommandLine(const String& AEvaluatorPath, const TEvaluationFileData& AData);

/// The paths of an evaluation file: UTF-8 text (a byte-order mark is
/// skipped), one path per line, CR LF, LF or CR ending a line; blank lines
/// are no paths. Nothing when the file cannot be read.
std::optional<std::vector<String>> ReadEvaluationFile(const std::filesystem::path& AFileName);

} // namespace morvane::app::actions
