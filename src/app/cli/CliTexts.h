#pragma once
// The command line's own texts: German, like every text of the program, and
// shown through the translation table in the language of the run. Values
// (paths, numbers) go into "%s1" and "%s2" as bytes, after translation, so a
// path keeps every byte it has. The summary line is not among them: scripts
// parse it, so its words stay the same in every language.

#include "rtl/strings/Types.h"

#include <span>
#include <string>
#include <string_view>

namespace morvane::app::cli {

using rtl::strings::String;
using rtl::strings::StringView;

/// The text translated, with %s1 and %s2 replaced by AParam1 and AParam2
/// (UTF-8 or raw path bytes), as UTF-8.
std::string CliText(StringView AGerman, std::string_view AParam1 = {},
                    std::string_view AParam2 = {});
/// The same as one line of standard error: "morvane: " + text + line break.
std::string CliMessage(StringView AGerman, std::string_view AParam1 = {},
                       std::string_view AParam2 = {});

namespace cli_texts {
/// %s1 path, %s2 why.
inline constexpr StringView kSkipped = u"übersprungen: %s1: %s2";
/// %s1 path (or standard input), %s2 why.
inline constexpr StringView kFailed = u"fehlgeschlagen: %s1: %s2";
inline constexpr StringView kNotFound = u"keine solche Datei und kein solcher Ordner";
inline constexpr StringView kNotRegularFile = u"weder eine gewöhnliche Datei noch ein Ordner";
inline constexpr StringView kNotText =
    u"kein Text, der unverändert zurückgeschrieben werden könnte (binärer Inhalt, Bytes, die "
    u"seine Kodierung nicht kennt, über 40 MB oder über zwei Millionen Zeilen)";
inline constexpr StringView kNotProcessed =
    u"der Pfad kann nicht nachgeschlagen oder aufgelistet werden";
inline constexpr StringView kNotAllowed =
    u"von der Auswertungsdatei des Profils genannt, die Dateien nur mit /allowevaluationfile "
    u"hinzufügt";
inline constexpr StringView kNotReadOrProcessed =
    u"die Datei konnte nicht gelesen oder bearbeitet werden";
/// %s1 one name, %s2 the file's name it was processed under.
inline constexpr StringView kAlias = u"Alias: %s1 ist ein anderer Name von %s2";
inline constexpr StringView kCancelling =
    u"Abbruch: die Datei, die gerade geschrieben wird, wird fertig geschrieben, die anderen "
    u"bleiben, wie sie sind (ein zweites Signal beendet sofort)";
/// %s1 the number of the file, %s2 how many there are.
inline constexpr StringView kProgress = u"Datei %s1 von %s2";
/// %s1 the export folder.
inline constexpr StringView kExportFolderRefused =
    u"das Profil schreibt in den Exportordner \"%s1\" seiner Auswertungsdatei; nichts wurde "
    u"geschrieben (erlauben mit /allowevaluationfile)";
/// %s1 the evaluation file.
inline constexpr StringView kEvaluationFileUnreadable =
    u"Warnung: die Auswertungsdatei \"%s1\" kann nicht gelesen werden; sie fügt keine Dateien "
    u"hinzu";
/// %s1 the target, %s2 the change (kCodePageChange).
inline constexpr StringView kEncodingOf = u"Kodierung von %s1: %s2";
/// %s1 the code page before, %s2 after (each kCodePage or kCodePageWithBom).
inline constexpr StringView kCodePageChange = u"%s1 wird zu %s2";
inline constexpr StringView kCodePage = u"Codepage %s1";
inline constexpr StringView kCodePageWithBom = u"Codepage %s1 mit BOM";
/// %s1 the script.
inline constexpr StringView kScriptNotAllowed =
    u"Warnung: das Skript \"%s1\" wurde nicht ausgeführt (Skripte erlauben mit /allowscripts); "
    u"seine Datei wurde gelesen, wie sie ist";
inline constexpr StringView kScriptNotRunInPreview =
    u"Warnung: das Skript \"%s1\" wurde nicht ausgeführt: /preview führt keine Skripte aus; "
    u"seine Datei wurde gelesen, wie sie ist";
inline constexpr StringView kScriptNotExecutable =
    u"Warnung: das Skript \"%s1\" ist keine ausführbare Datei und wurde übergangen";
inline constexpr StringView kScriptTimedOut =
    u"Warnung: das Skript \"%s1\" endete nicht rechtzeitig; seine Datei wurde gelesen, während "
    u"es weiterläuft";
inline constexpr StringView kScriptOther = u"Warnung: das Skript \"%s1\"";
inline constexpr StringView kInputTooLarge = u"die Standardeingabe ist größer als 40 MB";
inline constexpr StringView kInputTooManyLines =
    u"die Standardeingabe hat mehr als zwei Millionen Zeilen";
inline constexpr StringView kInputNotText =
    u"die Standardeingabe ist kein Text, der unverändert zurückgeschrieben werden könnte "
    u"(binärer Inhalt oder Bytes, die seine Kodierung nicht kennt)";
inline constexpr StringView kInputNotProcessed =
    u"die Aktionen konnten nicht auf die Standardeingabe angewendet werden";
/// %s1 why.
inline constexpr StringView kInputNotProcessedBecause =
    u"die Aktionen konnten nicht auf die Standardeingabe angewendet werden: %s1";
/// %s1 why (a file an action reads).
inline constexpr StringView kInputPassedUnchanged =
    u"Warnung: %s1; die Standardeingabe wurde unverändert ausgegeben";
inline constexpr StringView kOutputNotWritten =
    u"das Ergebnis konnte nicht in die Standardausgabe geschrieben werden";
/// %s1 the backup folder.
inline constexpr StringView kNoBackups = u"keine Sicherungen in %s1";
/// %s1 the name given.
inline constexpr StringView kNotABackupName =
    u"kein Name einer Sicherung: \"%s1\" (erwartet: yyyymmddThhnnss, wie /listbackups es zeigt)";
/// %s1 the name given.
inline constexpr StringView kNoSuchBackup = u"keine Sicherung namens %s1 (siehe /listbackups)";
/// %s1 the number of the run within its second.
inline constexpr StringView kRunNumber = u"(Lauf %s1)";
inline constexpr StringView kNoDataForFile =
    u"nicht wiederhergestellt: das Archiv enthält keine Daten für die Datei";
} // namespace cli_texts

/// Every text above, to check the translation table against.
std::span<const StringView> AllCliTexts();

} // namespace morvane::app::cli
