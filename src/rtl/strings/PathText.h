#pragma once
// Paths held as program text (UTF-16) and as file-system paths.
//
// A name on Linux is any sequence of bytes but NUL and "/"; it need not be
// UTF-8. The text of a path keeps every byte: valid UTF-8 becomes its
// characters, and each byte that is not part of valid UTF-8 (a lone byte
// 80..FF, a truncated or overlong sequence, an encoded surrogate, a code
// point above U+10FFFF) becomes the lone surrogate U+DC80..U+DCFF of its
// value. Converting the text back gives those bytes again, so a path read
// from the file system names exactly that file when it is opened, written
// or restored.

#include "rtl/strings/Types.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace morvane::rtl::strings {

/// The text of the bytes of a path (or of a command-line argument).
String PathTextFromBytes(std::string_view bytes);

/// The bytes of a path text; the exact inverse of PathTextFromBytes. A unit
/// that stands for no byte (a lone surrogate outside U+DC80..U+DCFF) becomes
/// U+FFFD; IsPathText tells such texts.
std::string PathBytesFromText(StringView path);

/// Whether every unit of the text stands for bytes of a path: characters,
/// surrogate pairs and the escaped bytes U+DC80..U+DCFF.
bool IsPathText(StringView path);

/// Whether the bytes of a name are valid UTF-8 (PathTextFromBytes escapes
/// none of them).
bool IsUtf8Name(std::string_view bytes);

/// The path as it is shown to the user: each escaped byte as U+FFFD.
String PathForDisplay(StringView path);

/// The file-system path of a path text.
std::filesystem::path PathFromText(StringView path);

/// The text of a file-system path.
String PathToText(const std::filesystem::path& path);

} // namespace morvane::rtl::strings
