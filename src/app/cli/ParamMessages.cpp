/*
 * Turns a refused command line's recorded fault into the one line the user reads. The kind of
 * fault picks the sentence, and the argument and value kept in the problem fill it. Where the
 * wording depends on the option at fault, two local helpers look at its bare name and supply what
 * it needs or which file it names. All text is converted to UTF-8 on the way.
 */
#include "app/cli/ParamMessages.h"

#include "app/cli/CliTexts.h"

#include "rtl/strings/Unicode.h"

namespace morvane::app::cli {

namespace {

using rtl::strings::ToUtf8;

/// The option's name as given, without its value.
std::string OptionName(const String& AItem) {
    // The prefix is one character, so "/restore" and "-restore" both give "restore". The empty
    // check comes first because `substr(1)` throws on an empty view.
    return AItem.empty() ? std::string() : ToUtf8(StringView(AItem).substr(1));
}

/// What an option with a value needs, after its name.
std::string WhatItNeeds(const String& AItem) {
    const std::string name = OptionName(AItem);
    const std::string item = ToUtf8(AItem);
    if (name == "profilefilename")
        return CliText(cli_texts::kNeedsProfileFile, item);
    if (name == "profile")
        return CliText(cli_texts::kNeedsCategoryAndName);
    if (name == "restore")
        return CliText(cli_texts::kNeedsBackupName);
    if (name == "textfile")
        return CliText(cli_texts::kNeedsListFile, item);
    // Every name not matched above ends here, so a further option that takes a value needs its own
    // branch, here and in `FileKind`.
    return CliText(cli_texts::kNeedsFolderSelectionList, item);
}

/// The kind of file an option names.
std::string FileKind(const String& AItem) {
    const std::string name = OptionName(AItem);
    if (name == "profilefilename")
        return CliText(cli_texts::kTheProfileFile);
    if (name == "textfile")
        return CliText(cli_texts::kTheListFile);
    return CliText(cli_texts::kTheFolderSelectionList);
}

} // namespace

std::string ParamProblemMessage(const TParamProblem& AProblem) {
    using namespace cli_texts;
    const std::string item = ToUtf8(AProblem.Item);
    const std::string value = ToUtf8(AProblem.Value);
    switch (AProblem.Kind) {
        using enum TParamProblemKind;
    case ppkNone:
        return {};
    case ppkUnknownOption:
        // The suggestion gets the prefix the user typed: "-previw" with Other "preview" suggests
        // "-preview".
        return CliMessage(item.starts_with('/') ? kUnknownOptionNoPath : kUnknownOption, item,
                          item.substr(0, 1) + ToUtf8(AProblem.Other));
    case ppkMissingValue:
        return CliMessage(kOptionNeeds, item, WhatItNeeds(AProblem.Item));
    case ppkMissingFile:
        return CliMessage(kFileMissing, FileKind(AProblem.Item), value);
    case ppkNotAFile:
        return CliMessage(kFileNoFile, FileKind(AProblem.Item), value);
    case ppkUnreadableFile:
        return CliMessage(kFileUnreadable, FileKind(AProblem.Item), value);
    case ppkProfileWithoutBar:
        return CliMessage(kProfileWithoutBar, item, value);
    case ppkNotAPath:
        return CliMessage(kNotAPath, item);
    case ppkCombinedWithRun:
        return CliMessage(kCombinedWithRun, item, ToUtf8(AProblem.Other));
    case ppkNoOption:
        return CliMessage(kNoOption);
    }
    return {};
}

} // namespace morvane::app::cli
