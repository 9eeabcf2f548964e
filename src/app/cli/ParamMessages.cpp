#include "app/cli/ParamMessages.h"

#include "rtl/strings/Unicode.h"

namespace morvane::app::cli {

namespace {

using rtl::strings::ToUtf8;

/// The option's name as given, without its value.
std::string OptionName(const String& AItem) {
    return AItem.empty() ? std::string() : ToUtf8(StringView(AItem).substr(1));
}

/// What an option with a value needs, after its name.
std::string WhatItNeeds(const String& AItem) {
    const std::string name = OptionName(AItem);
    if (name == "profilefilename")
        return "a profile file: " + ToUtf8(AItem) + " FILE";
    if (name == "profile")
        return "CATEGORY|NAME";
    if (name == "restore")
        return "the name of a backup (see /listbackups)";
    if (name == "textfile")
        return "a list file: " + ToUtf8(AItem) + " FILE";
    return "a folder selection list: " + ToUtf8(AItem) + " FILE";
}

/// The kind of file an option names.
std::string FileKind(const String& AItem) {
    const std::string name = OptionName(AItem);
    if (name == "profilefilename")
        return "the profile file";
    if (name == "textfile")
        return "the list file";
    return "the folder selection list";
}

} // namespace

std::string ParamProblemMessage(const TParamProblem& AProblem) {
    const std::string item = ToUtf8(AProblem.Item);
    const std::string value = ToUtf8(AProblem.Value);
    std::string text;
    switch (AProblem.Kind) {
        using enum TParamProblemKind;
    case ppkNone:
        return {};
    case ppkUnknownOption:
        text = "unknown option " + item + "; did you mean " + item.substr(0, 1) +
               ToUtf8(AProblem.Other) + "?";
        if (item.starts_with('/'))
            text += " (and nothing exists at the path " + item + ")";
        break;
    case ppkMissingValue:
        text = item + " needs " + WhatItNeeds(AProblem.Item);
        break;
    case ppkMissingFile:
        text = FileKind(AProblem.Item) + " does not exist: " + value;
        break;
    case ppkNotAFile:
        text = FileKind(AProblem.Item) + " is no file: " + value;
        break;
    case ppkUnreadableFile:
        text = FileKind(AProblem.Item) + " cannot be read: " + value;
        break;
    case ppkProfileWithoutBar:
        text = item + " needs CATEGORY|NAME: " + value;
        break;
    case ppkNotAPath:
        text = "neither an option nor a path: " + item + " (a path must contain \"/\": write ./" +
               item + ")";
        break;
    case ppkCombinedWithRun:
        text = item + " cannot be combined with " + ToUtf8(AProblem.Other) +
               "; list or restore backups on a command line of their own";
        break;
    case ppkNoOption:
        text = "no option given; a run needs /profilefilename or /profile";
        break;
    }
    return "morvane: " + text + "\n";
}

} // namespace morvane::app::cli
