#pragma once
// Why the action list could not be run on a text: the messages of the
// faults an engine or the action tree reports (rtl/strings/RunFault.h).

#include "rtl/strings/RunFault.h"
#include "rtl/strings/Types.h"

namespace morvane::app::actions {

using rtl::strings::String;
using rtl::strings::StringView;

/// Texts of the processing failures (German; translated when shown).
namespace failure_texts {
inline constexpr StringView kMatchLimit =
    u"Ein regulärer Ausdruck hat seine Grenze für Suchschritte oder Verschachtelungstiefe "
    u"überschritten; die Datei wurde nicht bearbeitet";
/// %s1: the size limit in MB.
inline constexpr StringView kTextTooLarge =
    u"Die Aktionen machen den Text größer als %s1 MB oder länger als zwei Millionen Zeilen; die "
    u"Datei wurde nicht bearbeitet";
/// %s1: the path of the file an action reads, %s2: the size limit in MB.
inline constexpr StringView kSideFileRefused =
    u"Die Datei \"%s1\" ist keine reguläre Datei oder größer als %s2 MB und wurde nicht gelesen";
/// %s1: the path of the file an action reads.
inline constexpr StringView kSideFileUnreadable = u"Die Datei \"%s1\" kann nicht gelesen werden";
/// %s1: the path of the file an action reads.
inline constexpr StringView kSideFileMissing =
    u"Die Datei \"%s1\", die eine Aktion liest, existiert nicht";
/// A file's processing or writing ran out of memory.
inline constexpr StringView kOutOfMemory = u"Nicht genügend Arbeitsspeicher";
} // namespace failure_texts

/// The translated message of a fault; empty for none.
String ProcessingFailureText(const rtl::strings::TRunFault& AFault);

} // namespace morvane::app::actions
