#pragma once
// The command line's own texts: German, like every text of the program, and
// shown through the translation table in the language of the run. Values
// (paths, numbers) go into "%s1", "%s2" and "%s3" as bytes, after
// translation, so a path keeps every byte it has. The summary line is not among them: scripts
// parse it, so its words stay the same in every language.

#include "rtl/strings/Types.h"

#include <span>
#include <string>
#include <string_view>

namespace morvane::app::cli {

using rtl::strings::String;
using rtl::strings::StringView;

/// The text translated, with %s1, %s2 and %s3 replaced by AParam1, AParam2
/// and AParam3 (UTF-8 or raw path bytes), as UTF-8.
std::string CliText(StringView AGerman, std::string_view AParam1 = {},
                    std::string_view AParam2 = {}, std::string_view AParam3 = {});
/// The same as one line of standard error: "morvane: " + text + line break.
std::string CliMessage(StringView AGerman, std::string_view AParam1 = {},
                       std::string_view AParam2 = {}, std::string_view AParam3 = {});

namespace cli_texts {
/// %s1 path, %s2 why.
inline constexpr StringView kSkipped = u"übersprungen: %s1: %s2";
/// %s1 path (or standard input), %s2 why.
inline constexpr StringView kFailed = u"fehlgeschlagen: %s1: %s2";
inline constexpr StringView kNotFound = u"keine solche Datei und kein solcher Ordner";
inline constexpr StringView kNotRegularFile = u"weder eine gewöhnliche Datei noch ein Ordner";
/// %s1: the size limit in MB.
inline constexpr StringView kNotText =
    u"kein Text, der unverändert zurückgeschrieben werden könnte (binärer Inhalt, Bytes, die "
    u"seine Kodierung nicht kennt, über %s1 MB oder über zwei Millionen Zeilen)";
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
/// %s1: the size limit in MB.
inline constexpr StringView kInputTooLarge = u"die Standardeingabe ist größer als %s1 MB";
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
// What is wrong with a command line.
/// %s1 the option as given, %s2 the option meant.
inline constexpr StringView kUnknownOption = u"unbekannte Option %s1; war %s2 gemeint?";
/// The same for an option that begins with "/", %s1 the option as given,
/// %s2 the option meant.
inline constexpr StringView kUnknownOptionNoPath =
    u"unbekannte Option %s1; war %s2 gemeint? (und unter dem Pfad %s1 gibt es nichts)";
/// %s1 the option, %s2 what it needs (one of the kNeeds texts).
inline constexpr StringView kOptionNeeds = u"%s1 braucht %s2";
/// %s1 the option.
inline constexpr StringView kNeedsProfileFile = u"eine Profildatei: %s1 DATEI";
inline constexpr StringView kNeedsCategoryAndName = u"KATEGORIE|NAME";
inline constexpr StringView kNeedsBackupName = u"den Namen einer Sicherung (siehe /listbackups)";
/// %s1 the option.
inline constexpr StringView kNeedsListFile = u"eine Listendatei: %s1 DATEI";
/// %s1 the option.
inline constexpr StringView kNeedsFolderSelectionList = u"eine Ordnerauswahlliste: %s1 DATEI";
/// The kinds of file an option names (for kFileMissing and the like).
inline constexpr StringView kTheProfileFile = u"die Profildatei";
inline constexpr StringView kTheListFile = u"die Listendatei";
inline constexpr StringView kTheFolderSelectionList = u"die Ordnerauswahlliste";
/// %s1 the kind of file, %s2 the file given.
inline constexpr StringView kFileMissing = u"%s1 existiert nicht: %s2";
inline constexpr StringView kFileNoFile = u"%s1 ist keine Datei: %s2";
inline constexpr StringView kFileUnreadable = u"%s1 kann nicht gelesen werden: %s2";
/// %s1 the option, %s2 the value given.
inline constexpr StringView kProfileWithoutBar = u"%s1 braucht KATEGORIE|NAME: %s2";
/// %s1 the argument.
inline constexpr StringView kNotAPath =
    u"weder eine Option noch ein Pfad: %s1 (ein Pfad muss \"/\" enthalten: ./%s1 schreiben)";
/// %s1 the option, %s2 the option it cannot go with.
inline constexpr StringView kCombinedWithRun =
    u"%s1 lässt sich nicht mit %s2 verbinden; Sicherungen auf einer eigenen Befehlszeile "
    u"auflisten oder wiederherstellen";
inline constexpr StringView kNoOption =
    u"keine Option angegeben; ein Lauf braucht /profilefilename oder /profile";
inline constexpr StringView kHelpHint = u"(morvane /help zeigt die Aufrufe)";
inline constexpr StringView kStdinNeedsProfileFile =
    u"/stdin braucht /profilefilename mit einer vorhandenen Profildatei";
inline constexpr StringView kNoDisplay =
    u"kein Bildschirm für das Fenster (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt); "
    u"morvane /help zeigt die Befehlszeile";
/// %s1 which files were tried and why none could be loaded.
inline constexpr StringView kWindowsMissing =
    u"die Fenster können nicht geladen werden (%s1); morvane /help zeigt die Befehlszeile";

// What is wrong with a profile.
/// %s1 what is wrong (one of the kProfile texts).
inline constexpr StringView kNothingWasRun = u"%s1; nichts wurde ausgeführt";
/// %s1 the profile file, quoted, in each.
inline constexpr StringView kProfileUnreadable =
    u"die Profildatei %s1 kann nicht gelesen werden (sie ist leer oder lässt sich nicht öffnen)";
inline constexpr StringView kProfileMissing = u"die Profildatei %s1 existiert nicht";
inline constexpr StringView kNotAProfile =
    u"%s1 ist keine Profildatei (kein Profil dieses Programms: nicht sein XML oder ohne "
    u"Version)";
/// %s2 the limit in MiB.
inline constexpr StringView kProfileTooLarge =
    u"das Profil %s1 ist größer, als dieses Programm liest (%s2 MiB)";
/// %s2 the limit of levels.
inline constexpr StringView kProfileTooDeep =
    u"das Profil %s1 verschachtelt seine Aktionen tiefer, als dieses Programm liest (%s2 Ebenen)";
/// %s2 the limit of actions.
inline constexpr StringView kProfileTooManyActions =
    u"das Profil %s1 hat mehr Aktionen, als dieses Programm liest (%s2)";
/// %s2 the profile's version, %s3 the version this program reads.
inline constexpr StringView kProfileOlderVersion =
    u"das Profil %s1 hat die alte Version %s2, die dieses Programm nicht liest (es liest Version "
    u"%s3)";
inline constexpr StringView kProfileNewerVersion =
    u"das Profil %s1 stammt von einer neueren Version des Programms (Profilversion %s2; diese "
    u"liest Version %s3) und hat Aktionen, die diese nicht kennt";
inline constexpr StringView kProfileUnknownAction =
    u"das Profil %s1 hat Aktionen, die diese Version des Programms nicht kennt";

// The usage /help shows, after the program's name and version.
inline constexpr StringView kUsageIntro =
    u"Bearbeitet den Text vieler Dateien auf einmal nach einer Aktionsliste.\n\n"
    u"Aufruf:\n";
inline constexpr StringView kUsageRun =
    u"  morvane /profilefilename PROFIL PFAD[|PFAD...] [Optionen]\n"
    u"  morvane /profile KATEGORIE|NAME PFAD[|PFAD...] [Optionen]\n"
    u"      Wendet das Profil auf die Dateien und Ordner an (ein Pfad muss ein \"/\"\n"
    u"      enthalten: ./notes.txt schreiben) und überschreibt die geänderten Dateien,\n"
    u"      nachdem ihr alter Inhalt in ein Sicherungsarchiv gepackt wurde.\n"
    u"      /excludesubfolders  Ordner ohne ihre Unterordner durchgehen\n"
    u"      /preview            nichts schreiben; die Änderungen als Unified Diff zeigen\n"
    u"      /nobackup           überschreiben, ohne die Dateien vorher zu sichern\n"
    u"      /onerrorskip        Dateien überspringen, die nicht geschrieben werden können\n"
    u"      /onerrorabort       bei der ersten Datei anhalten, die nicht geschrieben\n"
    u"                          werden kann\n"
    u"      /allowscripts       das Profil die Skripte ausführen lassen, die es nennt\n"
    u"                          (nie mit /preview)\n"
    u"      /allowevaluationfile  die Dateien hinzufügen, die die Auswertungsdatei des\n"
    u"                            Profils nennt, und in ihren Exportordner schreiben\n"
    u"      /textfile DATEI, /folderselectionlist DATEI  die Pfade aus einer Datei lesen\n";
inline constexpr StringView kUsageStandardInput =
    u"  morvane /profilefilename PROFIL /stdin [/allowscripts]\n"
    u"      Wendet das Profil auf die Standardeingabe an und schreibt das Ergebnis in\n"
    u"      die Standardausgabe.\n";
inline constexpr StringView kUsageBackups =
    u"  morvane /listbackups\n"
    u"  morvane /restore NAME\n"
    u"      Listet die Sicherungsarchive auf, das neueste zuerst; stellt jede Datei eines\n"
    u"      Archivs wieder her. Beide stehen für sich, ohne Lauf und ohne seine Optionen.\n\n";
inline constexpr StringView kUsageExitCodes =
    u"Rückgabewerte: 0 fertig (eine Vorschau: nichts würde sich ändern), 1 eine Vorschau\n"
    u"fand Änderungen, 2 ungültige Befehlszeile oder ungültiges Profil, 3 Dateien\n"
    u"schlugen fehl oder wurden übersprungen, 4 abgebrochen (auch durch SIGINT oder\n"
    u"SIGTERM), 5 die Sicherung schlug fehl.\n";
} // namespace cli_texts

/// Every text above, to check the translation table against.
std::span<const StringView> AllCliTexts();

} // namespace morvane::app::cli
