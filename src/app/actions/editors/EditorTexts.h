/*
 * Defines the fixed German wording of the coupled editors as constants, grouped by editor, and
 * declares the functions that hand this wording to the translation table. A constant is both the
 * source text and the lookup key, so changing a single character, even a space or a colon, makes
 * it a different key that needs its own entry. Code that shows a text passes the constant to Tr at
 * that moment. The constants are views of string literals, which live as long as the program, so a
 * view can be kept without copying the text.
 */
#pragma once
// The German texts of the editors with coupled fields: keys of the
// translation table, translated when they are shown.

#include "app/shared/Translation.h"
#include "rtl/strings/Types.h"

#include <vector>

namespace morvane::app::actions::editors {

using rtl::strings::String;
using rtl::strings::StringView;

// Area limiter.
inline constexpr StringView kStartPage = u"Von Zeile";
inline constexpr StringView kEndPage = u"Bis Zeile";
// This page holds the shift of both rules, while the rules themselves are edited on the two pages
// before it.
inline constexpr StringView kExtendedPage = u"Erweitert";
inline constexpr StringView kContinuePage = u"Fortsetzen";
// A different key from the restriction caption "Zeile Nr. X": this one labels the number field,
// the other names the rule in the choice list.
inline constexpr StringView kLineNumber = u"Zeile Nr.";
// Labels the same number field for the rules that search for a line, where the number picks one of
// several hits.
inline constexpr StringView kOccurrenceNumber = u"Vorkommen Nr.";
inline constexpr StringView kFromStart = u"vom Anfang";
inline constexpr StringView kFromEnd = u"vom Ende";
inline constexpr StringView kMatchCase = u"Aa";
inline constexpr StringView kWholeWords = u"W";
// Followed on the page by a direction, then "um", the number and "Zeilen", so these pieces have to
// read as one phrase in a translation too.
inline constexpr StringView kMoveStart = u"Bereichsbeginn verschieben:";
inline constexpr StringView kMoveEnd = u"Bereichsende verschieben:";
inline constexpr StringView kUp = u"nach oben";
inline constexpr StringView kDown = u"nach unten";
inline constexpr StringView kBy = u"um";
inline constexpr StringView kLines = u"Zeilen";
inline constexpr StringView kFindFollowing = u"nachfolgende passende Bereiche finden:";
// The same characters as kAllMatching and therefore the same key: the two cannot be translated
// differently.
inline constexpr StringView kAll = u"alle";
inline constexpr StringView kValue = u"Wert:";

// Line filter.
inline constexpr StringView kCompareText = u"Text";
// The angle brackets are ordinary characters of the text and part of the key.
inline constexpr StringView kCompareCharType = u"<Zeichentyp>";
inline constexpr StringView kAlternativesHint =
    u"Eingegebene Begriffe werden zeilenweise ausgewertet (Begriff 1 oder Begriff 2 ...)";
inline constexpr StringView kAddCondition = u"Bedingung hinzufügen";
inline constexpr StringView kRemoveCondition = u"Bedingung entfernen";
inline constexpr StringView kConditions = u"Bedingungen:";
inline constexpr StringView kMatchingLines = u"Passende Zeilen:";
inline constexpr StringView kAllMatching = u"alle";
// The X is a plain letter in the caption and is not replaced, unlike %s1 in other texts.
inline constexpr StringView kNthFromStart = u"Nr. X vom Anfang";
inline constexpr StringView kNthFromEnd = u"Nr. X vom Ende";

// Content filter, variables, repeater.
inline constexpr StringView kTextToEdit = u"Zu bearbeitender Text:";
// %s1 is filled in by Tr with the slot number counted from 1: index 2 gives "Variable 3". A
// translation has to keep the mark, or the number disappears.
inline constexpr StringView kVariableCaption = u"Variable %s1";
inline constexpr StringView kVariable = u"Variable:";
inline constexpr StringView kCurrentName = u"Aktueller Name:";
inline constexpr StringView kNewName = u"Neuer Name:";
inline constexpr StringView kRepeatContained = u"Enthaltene Aktionen wiederholen:";
// Stands after the number field, as in 5 "mal".
inline constexpr StringView kTimes = u"mal";
inline constexpr StringView kWhileChanged = u"solange Änderungen hervorgerufen wurden";
inline constexpr StringView kAllow = u"Erlaube";
// Completes "Erlaube" and its number: "Erlaube" 1000 "mal keine Änderung".
inline constexpr StringView kTimesNoChange = u"mal keine Änderung";

// Word list and CSV replace.
inline constexpr StringView kSearchTexts = u"Suchbegriffe";
inline constexpr StringView kReplaceTexts = u"Ersetzen durch";
inline constexpr StringView kRandom = u"Rnd";
inline constexpr StringView kImportCsv = u"CSV-Import...";
inline constexpr StringView kExportCsv = u"CSV-Export...";
// The file patterns are part of the text, so adding one changes the key.
inline constexpr StringView kCsvFiles = u"CSV-Dateien (*.csv *.txt)";
inline constexpr StringView kCsvFile = u"CSV-Datei:";
inline constexpr StringView kBrowse = u"...";
inline constexpr StringView kDelimiter = u"Trennzeichen:";
inline constexpr StringView kEncoding = u"Kodierung:";
inline constexpr StringView kColumnPairs = u"Spaltenpaare (Suchen / Ersetzen):";
inline constexpr StringView kSearchColumn = u"Spalte Suchen";
inline constexpr StringView kReplaceColumn = u"Spalte Ersetzen";
inline constexpr StringView kAddPair = u"Paar hinzufügen";
inline constexpr StringView kRemovePair = u"Paar entfernen";
inline constexpr StringView kFirstRowHeader = u"Erste Zeile ist Überschrift";
inline constexpr StringView kPreviewRows = u"Vorschau der ersten Zeilen:";
inline constexpr StringView kCsvMissing = u"Die Datei existiert nicht.";
inline constexpr StringView kCsvUnreadable = u"Die Datei kann nicht gelesen werden.";
inline constexpr StringView kCsvNoDelimiter = u"Kein Trennzeichen gewählt.";
// %s1 takes the number of the row concerned.
inline constexpr StringView kCsvShortRow =
    u"Zeile %s1 hat zu wenige Spalten: die Datei ersetzt nichts.";
// The compiler joins the two literals into one text, so the space at the end of the first half is
// needed between the words.
inline constexpr StringView kCsvExportRefused =
    u"Zeile %s1 enthält ein Semikolon oder Anführungszeichen und kann nicht als CSV geschrieben "
    u"werden.";
inline constexpr StringView kCsvExportFailed = u"Die Datei kann nicht geschrieben werden.";

// Encoding.
inline constexpr StringView kWriteBom = u"Schreibe BOM-Zeichen";
inline constexpr StringView kTargetEncoding = u"Neue Kodierung:";

// Indent, blank lines, lines by position.
inline constexpr StringView kExactly = u"Genau";
inline constexpr StringView kPlus = u"Plus";
inline constexpr StringView kMinus = u"Minus";
inline constexpr StringView kTabs = u"Tabs";
inline constexpr StringView kSpaces = u"Leerzeichen";
inline constexpr StringView kAbove = u"darüber";
inline constexpr StringView kBelow = u"darunter";
inline constexpr StringView kLineWithText = u"Zeile mit Text:";
inline constexpr StringView kIndentBy = u"Einrücken:";
inline constexpr StringView kDistance = u"Abstand:";
inline constexpr StringView kBlankNumber = u"die Leerzeile Nr.";
inline constexpr StringView kBlankAll = u"alle Leerzeilen";
inline constexpr StringView kBlankMoreThan = u"mehr als";
inline constexpr StringView kBlankConsecutive = u"aufeinanderfolgende";
inline constexpr StringView kBlankSurrounding = u"Leerzeilen";
inline constexpr StringView kBothEnds = u"am Anfang und Ende";
inline constexpr StringView kAtStart = u"am Anfang";
inline constexpr StringView kAtEnd = u"am Ende";
inline constexpr StringView kFirstLines = u"die ersten X Zeilen";
inline constexpr StringView kLastLines = u"die letzten X Zeilen";
// Names two numbers by letter; kCountX and kCountY carry the matching letters.
inline constexpr StringView kLinesBetween = u"von Zeile X bis Zeile Y";
inline constexpr StringView kExactlyLines = u"genau X Zeilen";
inline constexpr StringView kUntilLineFromEnd = u"bis Zeile X vom Ende";
inline constexpr StringView kCountX = u"X:";
inline constexpr StringView kCountY = u"Y:";

// Evaluation file.
inline constexpr StringView kImportFolder = u"Import-Ordner:";
inline constexpr StringView kExportFolder = u"Export-Ordner:";
inline constexpr StringView kEvaluationFile = u"Bewertungsdatei:";
inline constexpr StringView kFilesNeeded = u"Benötigte Dateien:";
inline constexpr StringView kUpdateEvaluationFile = u"Bewertungsdatei aktualisieren";
inline constexpr StringView kUpdateFileList = u"Dateiliste aktualisieren";
// This text and some of those below are English in the source; they are looked up by key like the
// German ones.
inline constexpr StringView kUpdating = u"Updating ...";
// Begins with a space because the count is put directly in front: 12 becomes "12 file(s) are
// valid."
inline constexpr StringView kFilesValid = u" file(s) are valid.";
inline constexpr StringView kUnableToRun = u"Unable to run: ";
// The 10 seconds are written out and must agree with kMaxChecks times kCheckInterval in
// TEvaluationFileUpdate, which is 10 times 1 second.
inline constexpr StringView kEvaluationNotWritten =
    u"The evaluation file was not written within 10 seconds.";
inline constexpr StringView kEvaluationReadError = u"Error while reading the evaluation file.";

/// Every text above, for the translation table.
std::vector<StringView> CoupledEditorTexts();
/// Registers them, so that a missing English text can be listed.
void RegisterCoupledEditorTexts(settings::TTranslation& ATranslation);

} // namespace morvane::app::actions::editors
