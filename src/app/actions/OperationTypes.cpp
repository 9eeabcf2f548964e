/*
 * Describes every operation and every left or right part of an operation in two constant tables,
 * and derives the editor's menus from them. Both tables are indexed by enum value, so a lookup is
 * a plain array access and row order is part of the contract. Part-type menus are built once, on
 * first use, by filtering the part table by operation and side; the list of parts allowed on a
 * side is then read from those menus, with the operation's default part as fallback. Older enum
 * members stay in the tables and are mapped to their present counterparts on request.
 */
#include "app/actions/OperationTypes.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace morvane::app::actions {

namespace {

using enum TTextActionType;
using enum TEditingType;
using enum TOperationType;
using enum TOperationPartType;
using enum TSerDataClass;
using enum TFrameType;

// Taken from the enum rather than from the table, so that the assertion after the tables can
// compare the two. It also sizes the menu cache. A row of kOperations holds the caption, the kind
// of action, what it edits, and the default left and right part; optUnKnown as a default means
// that the side has no part of its own.
constexpr std::size_t kOperationCount = rtl::EnumCount<TOperationType>();
// Bound of the scan in BuildPartTypeMenu. A row of kPartTypes holds the record class that stores
// the part, the operation and side it belongs to, its menu entry, and the sub-menu it sits in. An
// empty entry text keeps a part out of the menus, and an empty sub-menu text puts it directly on
// the top level.
constexpr std::size_t kPartTypeCount = rtl::EnumCount<TOperationPartType>();

// clang-format off
// One row per member, in member order.
constexpr TOperationTypeInfo kOperations[] = {
    {u"", tatAction, editUnknown, optUnKnown, optUnKnown}, // otUnknown
    {u"Ersetzen", tatAction, editText, optReplaceText, optReplaceTextWithText}, // otTextReplace
    {u"Einfügen", tatAction, editText, optInsertTextOnPos, optInsertText}, // otTextInsert
    {u"Verschieben", tatAction, editText, optMoveText, optMoveTextToLeftOrRight}, // otTextMove
    {u"Vertauschen", tatAction, editText, optSwapText, optSwapWithText}, // otTextSwap
    {u"Entfernen", tatAction, editText, optRemoveText, optUnKnown}, // otTextRemove
    {u"Extrahieren", tatAction, editText, optExtractTextCharType, optUnKnown}, // otTextExtract
    {u"Schreibweise ändern", tatAction, editText, optChangeCaseOfTextWholeText, optChangeTextCaseBySpecification}, // otTextChangeCase
    {u"Mehrfach-Ersetzen [Wörterbuch]", tatAction, editText, optTextMultiReplaceDictionary, optUnKnown}, // otTextMultiReplaceDictionary
    {u"Mehrfach-Ersetzen [Sequenz]", tatAction, editText, optTextMultiReplaceSequence, optUnKnown}, // otTextMultiReplaceSequence
    {u"Ersetzen mit CSV-Datei", tatAction, editText, optCsv, optUnKnown}, // otTextCsvReplace
    {u"Zeilenumbruchsposition ändern", tatAction, editText, optTextAdjustLbPosBeforeAfter, optUnKnown}, // otTextAdjustLbPos
    {u"Ersetzen", tatAction, editTextOfLines, optReplaceLineText, optReplaceLineTextWithText}, // otLineTextReplace
    {u"Einfügen", tatAction, editTextOfLines, optInsertLineTextOnPos, optInsertLineText}, // otLineTextInsert
    {u"Verschieben", tatAction, editTextOfLines, optMoveLineText, optMoveLineTextToLeftOrRight}, // otLineTextMove
    {u"Vertauschen", tatAction, editTextOfLines, optSwapLineText, optSwapWithLineText}, // otLineTextSwap
    {u"Entfernen", tatAction, editTextOfLines, optRemoveLineText, optUnKnown}, // otLineTextRemove
    {u"Extrahieren", tatAction, editTextOfLines, optExtractLineTextCharType, optUnKnown}, // otLineTextExtract
    {u"Schreibweise ändern", tatAction, editTextOfLines, optChangeCaseOfLineTextWholeText, optChangeLineTextCaseBySpecification}, // otLineTextChangeCase
    {u"Mehrfach-Ersetzen [Wörterbuch]", tatAction, editTextOfLines, optLineTextMultiReplaceDictionary, optUnKnown}, // otLineTextMultiReplaceDictionary
    {u"Mehrfach-Ersetzen [Sequenz]", tatAction, editTextOfLines, optLineTextMultiReplaceSequence, optUnKnown}, // otLineTextMultiReplaceSequence
    {u"Ersetzen mit CSV-Datei", tatAction, editTextOfLines, optLineTextCsv, optUnKnown}, // otLineTextCsvReplace
    {u"Ersetzen", tatAction, editLines, optReplaceLinesLineByNumber, optReplaceLinesWithNewLines}, // otLinesReplace
    {u"Verschieben", tatAction, editLines, optMoveLinesLineByNumber, optMoveLinesToLineByNumer}, // otLinesMove
    {u"Vertauschen", tatAction, editLines, optSwapLinesLineByNumber, optSwapLinesWithLineByNumber}, // otLinesSwap
    {u"Einrücken", tatAction, editLines, optIndentLinesAllLines, optIndentLinesLikeSpecified}, // otLinesIndent
    {u"Entfernen", tatAction, editLines, optRemoveLinesLineByNumber, optUnKnown}, // otLinesRemove
    {u"Einfügen", tatAction, editLines, optInsertLinesOnPos, optInsertLinesNewLines}, // otLinesInsert
    {u"Extrahieren", tatAction, editLines, optExtractLinesLineByNumber, optUnKnown}, // otLinesExtract
    {u"Speichere Text", tatAction, editText, optSaveTextCharType, optSaveToVariable}, // otSaveToVariableText
    {u"Speichere Zeilentext", tatAction, editTextOfLines, optSaveLineTextCharType, optSaveToVariable}, // otSaveToVariableLineText
    {u"Speichere Zeilen", tatAction, editLines, optSaveLinesLineBynumber, optSaveToVariable}, // otSaveToVariableLines
    {u"Speichere Variableninhalt", tatAction, editVariable, optSaveVariable, optSaveToVariable}, // otSaveToVariableVariable
    {u"Speichere festen Wert", tatAction, editVariable, optSaveConstant, optSaveToVariable}, // otSaveToVariableConstant
    {u"Speichere Dateiinformationen", tatAction, editVariable, optSaveFileInfo, optSaveToVariable}, // otSaveToVariableFileInfo
    {u"Speichere Dateiinhalt", tatAction, editVariable, optSaveFileContent, optSaveToVariable}, // otSaveToVariableFileContent
    {u"Speichere aktuelles Datum", tatAction, editVariable, optSaveCurrentDateTime, optSaveToVariable}, // otSaveToVariableCurrentDateTime
    {u"Zeilenumbruchskodierung ändern", tatFileAction, editFile, optChangeLineBreaks, optUnKnown}, // otChangeLineBreaks
    {u"Dateikodierung ändern", tatFileAction, editFile, optChangeEncoding, optUnKnown}, // otChangeEncoding
    {u"Bewertungsdatei anwenden", tatAction, editFile, optApplyEvaluationFile, optUnKnown}, // otApplyEvaluationFile
    {u"Zeilenfilter", tatLineFilter, editUnknown, optLineFilter, optUnKnown}, // otLineFilter
    {u"Textfilter", tatContentFilter, editUnknown, optTextFilter, optUnKnown}, // otTextFilter
    {u"Variablenfilter", tatContentFilter, editUnknown, optVariableFilter, optUnKnown}, // otVariableFilter
    {u"Bereich bearbeiten", tatAreaLimiter, editUnknown, optAreaLimiter, optUnKnown}, // otAreaLimiter
    {u"Variableninhalt bearbeiten", tatVariableLimiter, editUnknown, optVariableLimiter, optUnKnown}, // otVariableLimiter
    {u"Wiederholen", tatRepeater, editUnknown, optRepeater, optUnKnown}, // otRepeater
    {u"", tatAction, editUnknown, optUnKnown, optUnKnown}, // otTextMultiReplace
    {u"", tatAction, editUnknown, optUnKnown, optUnKnown}, // otLineTextMultiReplace
};

// One row per member, in member order.
constexpr TPartTypeInfo kPartTypes[] = {
    {sdcNone, otUnknown, tftLeft, u"", u""}, // optUnKnown
    {sdcTextOcsData, otTextReplace, tftLeft, u"einen Text", u""}, // optReplaceText
    {sdcTextTypeData, otTextReplace, tftLeft, u"einen Zeichentyp", u""}, // optReplaceTextType
    {sdcTextPartWordData, otTextReplace, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optReplaceTextPartByText
    {sdcTextPartTypeData, otTextReplace, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optReplaceTextPartByType
    {sdcRelCharPosData, otTextReplace, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optReplaceTextPartByPos
    {sdcSerData, otTextReplace, tftLeft, u"den gesamten Text", u""}, // optReplaceTextWholeText
    {sdcSerData, otTextReplace, tftLeft, u"Zeilenumbrüche", u""}, // optReplaceTextLineBreaks
    {sdcTextOcsData, otLineTextReplace, tftLeft, u"einen Text", u""}, // optReplaceLineText
    {sdcTextTypeData, otLineTextReplace, tftLeft, u"einen Zeichentyp", u""}, // optReplaceLineTextType
    {sdcTextPartWordData, otLineTextReplace, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optReplaceLineTextPartByText
    {sdcTextPartTypeData, otLineTextReplace, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optReplaceLineTextPartByType
    {sdcRelCharPosData, otLineTextReplace, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optReplaceLineTextPartByPos
    {sdcSerData, otLineTextReplace, tftLeft, u"den gesamten Text", u""}, // optReplaceLineTextWholeText
    {sdcSimplePosData, otLinesReplace, tftLeft, u"Zeile Nr. X", u""}, // optReplaceLinesLineByNumber
    {sdcRelCharPosData, otLinesReplace, tftLeft, u"einen Bereich (... Zeilennummern)", u""}, // optReplaceLinesRangeByNumbers
    {sdcAreaFilterData, otLinesReplace, tftLeft, u"einen Bereich (... Suchbegriff)", u""}, // optReplaceLinesRangeByText
    {sdcLineFilterData, otLinesReplace, tftLeft, u"Zeilen durch Filter-Verwendung", u""}, // optReplaceLinesByFilter
    {sdcSerData, otLinesReplace, tftLeft, u"alle Zeilen", u""}, // optReplaceLinesAllLines
    {sdcTextOcsData, otTextReplace, tftRight, u"einen Text", u""}, // optReplaceTextWithText
    {sdcTextTypeData, otTextReplace, tftRight, u"einen Zeichentyp", u""}, // optReplaceTextWithCharType
    {sdcLineBreakData, otTextReplace, tftRight, u"einen Zeilenumbruch", u""}, // optReplaceTextWithLineBreak
    {sdcTextPartWordData, otTextReplace, tftRight, u"definiert durch Suchbegriff", u"einen Bereich"}, // optReplaceTextWithPartByText
    {sdcTextPartTypeData, otTextReplace, tftRight, u"definiert durch Zeichentyp", u"einen Bereich"}, // optReplaceTextWithPartByType
    {sdcRelCharPosData, otTextReplace, tftRight, u"definiert durch Position", u"einen Bereich"}, // optReplaceTextWithPartByPos
    {sdcVariableData, otTextReplace, tftRight, u"Text aus Variable", u""}, // optReplaceTextWithVariable
    {sdcTextOcsData, otLineTextReplace, tftRight, u"einen Text", u""}, // optReplaceLineTextWithText
    {sdcTextTypeData, otLineTextReplace, tftRight, u"einen Zeichentyp", u""}, // optReplaceLineTextWithCharType
    {sdcTextPartWordData, otLineTextReplace, tftRight, u"definiert durch Suchbegriff", u"einen Bereich"}, // optReplaceLineTextWithPartByText
    {sdcTextPartTypeData, otLineTextReplace, tftRight, u"definiert durch Zeichentyp", u"einen Bereich"}, // optReplaceLineTextWithPartByType
    {sdcRelCharPosData, otLineTextReplace, tftRight, u"definiert durch Position", u"einen Bereich"}, // optReplaceLineTextWithPartByPos
    {sdcLinesAsColumnData, otLineTextReplace, tftRight, u"Text aus einer Liste", u""}, // optReplaceLineTextWithList
    {sdcSequenceData, otLineTextReplace, tftRight, u"fortlaufend", u"Nummerierung"}, // optReplaceLineTextWithSequenceOrdered
    {sdcSequenceData, otLineTextReplace, tftRight, u"zufällig", u"Nummerierung"}, // optReplaceLineTextWithSequenceRandom
    {sdcVariableData, otLineTextReplace, tftRight, u"Text aus Variable", u""}, // optReplaceLineTextWithVariable
    {sdcSimplePosData, otLinesReplace, tftRight, u"Zeile Nr. X", u""}, // optReplaceLinesWithLineByNumber
    {sdcRelCharPosData, otLinesReplace, tftRight, u"einen Bereich (... Zeilennummern)", u""}, // optReplaceLinesWithRangeByNumbers
    {sdcAreaFilterData, otLinesReplace, tftRight, u"einen Bereich (... Suchbegriff)", u""}, // optReplaceLinesWithRangeByText
    {sdcTextOcsData, otLinesReplace, tftRight, u"einen Text", u""}, // optReplaceLinesWithNewLines
    {sdcVariableData, otLinesReplace, tftRight, u"Zeilen aus Variable", u""}, // optReplaceLinesWithVariable
    {sdcSimplePosData, otTextInsert, tftLeft, u"an Position", u""}, // optInsertTextOnPos
    {sdcTextPartWordData, otTextInsert, tftLeft, u"vor/hinter einem Text", u""}, // optInsertTextOnBeforeOrAfterText
    {sdcTextPartTypeData, otTextInsert, tftLeft, u"vor/hinter einem Zeichentyp", u""}, // optInsertTextOnBeforeOrAfterType
    {sdcTextPartWordData, otTextInsert, tftLeft, u"vor/hinter jedem der Zeichen", u""}, // optInsertTextOnBeforeOrAfterChars
    {sdcSimplePosData, otLineTextInsert, tftLeft, u"an Position", u""}, // optInsertLineTextOnPos
    {sdcTextPartWordData, otLineTextInsert, tftLeft, u"vor/hinter einem Text", u""}, // optInsertLineTextOnBeforeOrAfterText
    {sdcTextPartTypeData, otLineTextInsert, tftLeft, u"vor/hinter einem Zeichentyp", u""}, // optInsertLineTextOnBeforeOrAfterType
    {sdcTextPartWordData, otLineTextInsert, tftLeft, u"vor/hinter jedem der Zeichen", u""}, // optInsertLineTextOnBeforeOrAfterChars
    {sdcSimplePosData, otLinesInsert, tftLeft, u"an Position", u""}, // optInsertLinesOnPos
    {sdcLineFilterData, otLinesInsert, tftLeft, u"vor einer gefilterten Zeile", u""}, // optInsertLinesOnBeforeFilteredLine
    {sdcLineFilterData, otLinesInsert, tftLeft, u"hinter einer gefilterten Zeile", u""}, // optInsertLinesOnAfterFilteredLine
    {sdcTextOcsData, otTextInsert, tftRight, u"einen Text", u""}, // optInsertText
    {sdcTextTypeData, otTextInsert, tftRight, u"einen Zeichentyp", u""}, // optInsertTextCharType
    {sdcLineBreakData, otTextInsert, tftRight, u"einen Zeilenumbruch", u""}, // optInsertTextLineBreak
    {sdcTextPartWordData, otTextInsert, tftRight, u"definiert durch Suchbegriff", u"einen Bereich"}, // optInsertTextPartByText
    {sdcTextPartTypeData, otTextInsert, tftRight, u"definiert durch Zeichentyp", u"einen Bereich"}, // optInsertTextPartByType
    {sdcRelCharPosData, otTextInsert, tftRight, u"definiert durch Position", u"einen Bereich"}, // optInsertTextPartByPos
    {sdcVariableData, otTextInsert, tftRight, u"Text aus Variable", u""}, // optInsertTextFromVariable
    {sdcTextOcsData, otLineTextInsert, tftRight, u"einen Text", u""}, // optInsertLineText
    {sdcTextTypeData, otLineTextInsert, tftRight, u"einen Zeichentyp", u""}, // optInsertLineTextCharType
    {sdcTextPartWordData, otLineTextInsert, tftRight, u"definiert durch Suchbegriff", u"einen Bereich"}, // optInsertLineTextPartByText
    {sdcTextPartTypeData, otLineTextInsert, tftRight, u"definiert durch Zeichentyp", u"einen Bereich"}, // optInsertLineTextPartByType
    {sdcRelCharPosData, otLineTextInsert, tftRight, u"definiert durch Position", u"einen Bereich"}, // optInsertLineTextPartByPos
    {sdcSequenceData, otLineTextInsert, tftRight, u"fortlaufend", u"Nummerierung"}, // optInsertLineTextSequenceOrdered
    {sdcSequenceData, otLineTextInsert, tftRight, u"zufällig", u"Nummerierung"}, // optInsertLineTextSequenceRandom
    {sdcLinesAsColumnData, otLineTextInsert, tftRight, u"Text aus einer Liste", u""}, // optInsertLineTextList
    {sdcVariableData, otLineTextInsert, tftRight, u"Text aus Variable", u""}, // optInsertLineTextFromVariable
    {sdcSimplePosData, otLinesInsert, tftRight, u"Zeile Nr. X", u""}, // optInsertLinesLineByNumber
    {sdcRelCharPosData, otLinesInsert, tftRight, u"einen Bereich (... Zeilennummern)", u""}, // optInsertLinesRangeByNumbers
    {sdcAreaFilterData, otLinesInsert, tftRight, u"einen Bereich (... Suchbegriff)", u""}, // optInsertLinesRangeByText
    {sdcTextOcsData, otLinesInsert, tftRight, u"einen Text", u""}, // optInsertLinesNewLines
    {sdcVariableData, otLinesInsert, tftRight, u"Zeilen aus Variable", u""}, // optInsertLinesFromVariable
    {sdcTextOcsData, otTextMove, tftLeft, u"einen Text", u""}, // optMoveText
    {sdcTextTypeData, otTextMove, tftLeft, u"einen Zeichentyp", u""}, // optMoveTextCharType
    {sdcTextPartWordData, otTextMove, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optMoveTextPartByText
    {sdcTextPartTypeData, otTextMove, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optMoveTextPartByType
    {sdcRelCharPosData, otTextMove, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optMoveTextPartByPos
    {sdcTextOcsData, otLineTextMove, tftLeft, u"einen Text", u""}, // optMoveLineText
    {sdcTextTypeData, otLineTextMove, tftLeft, u"einen Zeichentyp", u""}, // optMoveLineTextCharType
    {sdcTextPartWordData, otLineTextMove, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optMoveLineTextPartByText
    {sdcTextPartTypeData, otLineTextMove, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optMoveLineTextPartByType
    {sdcRelCharPosData, otLineTextMove, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optMoveLineTextPartByPos
    {sdcSimplePosData, otLinesMove, tftLeft, u"Zeile Nr. X", u""}, // optMoveLinesLineByNumber
    {sdcRelCharPosData, otLinesMove, tftLeft, u"einen Bereich (... Zeilennummern)", u""}, // optMoveLinesRangeByNumbers
    {sdcAreaFilterData, otLinesMove, tftLeft, u"einen Bereich (... Suchbegriff)", u""}, // optMoveLinesRangeByText
    {sdcShiftData, otTextMove, tftRight, u"vorwärts/rückwärts", u""}, // optMoveTextToLeftOrRight
    {sdcTextPartWordData, otTextMove, tftRight, u"vor/hinter einen Text", u""}, // optMoveTextToBeforeOrAfterText
    {sdcTextPartTypeData, otTextMove, tftRight, u"vor/hinter einen Zeichentyp", u""}, // optMoveTextToBeforeOrAfterType
    {sdcSimplePosData, otTextMove, tftRight, u"an eine Position", u""}, // optMoveTextToPos
    {sdcShiftData, otLineTextMove, tftRight, u"vorwärts/rückwärts", u""}, // optMoveLineTextToLeftOrRight
    {sdcTextPartWordData, otLineTextMove, tftRight, u"vor/hinter einen Text", u""}, // optMoveLineTextToBeforeOrAfterText
    {sdcTextPartTypeData, otLineTextMove, tftRight, u"vor/hinter einen Zeichentyp", u""}, // optMoveLineTextToBeforeOrAfterType
    {sdcSimplePosData, otLineTextMove, tftRight, u"an eine Position", u""}, // optMoveLineTextToPos
    {sdcSimplePosData, otLinesMove, tftRight, u"an eine Position", u""}, // optMoveLinesToLineByNumer
    {sdcShiftData, otLinesMove, tftRight, u"aufwärts/abwärts", u""}, // optMoveLinesToUpDown
    {sdcLineFilterData, otLinesMove, tftRight, u"vor eine gefilterte Zeile", u""}, // optMoveLinesToBeforeLineByFilter
    {sdcLineFilterData, otLinesMove, tftRight, u"hinter eine gefilterte Zeile", u""}, // optMoveLinesToAfterLineByFilter
    {sdcTextOcsData, otTextSwap, tftLeft, u"einen Text", u""}, // optSwapText
    {sdcTextTypeData, otTextSwap, tftLeft, u"einen Zeichentyp", u""}, // optSwapTextCharType
    {sdcTextPartWordData, otTextSwap, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optSwapTextPartByText
    {sdcTextPartTypeData, otTextSwap, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optSwapTextPartByType
    {sdcRelCharPosData, otTextSwap, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optSwapTextPartByPos
    {sdcTextOcsData, otLineTextSwap, tftLeft, u"einen Text", u""}, // optSwapLineText
    {sdcTextTypeData, otLineTextSwap, tftLeft, u"einen Zeichentyp", u""}, // optSwapLineTextCharType
    {sdcTextPartWordData, otLineTextSwap, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optSwapLineTextPartByText
    {sdcTextPartTypeData, otLineTextSwap, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optSwapLineTextPartByType
    {sdcRelCharPosData, otLineTextSwap, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optSwapLineTextPartByPos
    {sdcSimplePosData, otLinesSwap, tftLeft, u"Zeile Nr. X", u""}, // optSwapLinesLineByNumber
    {sdcRelCharPosData, otLinesSwap, tftLeft, u"einen Bereich (... Zeilennummern)", u""}, // optSwapLinesRangeByNumbers
    {sdcAreaFilterData, otLinesSwap, tftLeft, u"einen Bereich (... Suchbegriff)", u""}, // optSwapLinesRangeByText
    {sdcTextOcsData, otTextSwap, tftRight, u"einem Text", u""}, // optSwapWithText
    {sdcTextTypeData, otTextSwap, tftRight, u"einem Zeichentyp", u""}, // optSwapWithTextCharType
    {sdcTextPartWordData, otTextSwap, tftRight, u"definiert durch Suchbegriff", u"einem Bereich"}, // optSwapWithTextPartByText
    {sdcTextPartTypeData, otTextSwap, tftRight, u"definiert durch Zeichentyp", u"einem Bereich"}, // optSwapWithTextPartByType
    {sdcRelCharPosData, otTextSwap, tftRight, u"definiert durch Position", u"einem Bereich"}, // optSwapWithTextPartByPos
    {sdcTextOcsData, otLineTextSwap, tftRight, u"einem Text", u""}, // optSwapWithLineText
    {sdcTextTypeData, otLineTextSwap, tftRight, u"einem Zeichentyp", u""}, // optSwapWithLineTextCharType
    {sdcTextPartWordData, otLineTextSwap, tftRight, u"definiert durch Suchbegriff", u"einem Bereich"}, // optSwapWithLineTextPartByText
    {sdcTextPartTypeData, otLineTextSwap, tftRight, u"definiert durch Zeichentyp", u"einem Bereich"}, // optSwapWithLineTextPartByType
    {sdcRelCharPosData, otLineTextSwap, tftRight, u"definiert durch Position", u"einem Bereich"}, // optSwapWithLineTextPartByPos
    {sdcSimplePosData, otLinesSwap, tftRight, u"Zeile Nr. X", u""}, // optSwapLinesWithLineByNumber
    {sdcRelCharPosData, otLinesSwap, tftRight, u"einen Bereich (... Zeilennummern)", u""}, // optSwapLinesWithRangeByNumbers
    {sdcAreaFilterData, otLinesSwap, tftRight, u"einem Bereich (... Suchbegriff)", u""}, // optSwapLinesWithRangeByText
    {sdcTextOcsData, otTextRemove, tftLeft, u"einen Text", u""}, // optRemoveText
    {sdcTextTypeData, otTextRemove, tftLeft, u"einen Zeichentyp", u""}, // optRemoveTextCharType
    {sdcTextPartWordData, otTextRemove, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optRemoveTextPartByText
    {sdcTextPartTypeData, otTextRemove, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optRemoveTextPartByType
    {sdcRelCharPosData, otTextRemove, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optRemoveTextPartByPos
    {sdcTrimData, otTextRemove, tftLeft, u"umgebende Leer-/Steuerzeichen", u""}, // optRemoveTextSpaces
    {sdcLineBreakData, otTextRemove, tftLeft, u"Zeilenumbrüche", u""}, // optRemoveTextLineBreaks
    {sdcSerData, otTextRemove, tftLeft, u"den gesamten Text", u""}, // optRemoveTextWholeText
    {sdcTextOcsData, otLineTextRemove, tftLeft, u"einen Text", u""}, // optRemoveLineText
    {sdcTextTypeData, otLineTextRemove, tftLeft, u"einen Zeichentyp", u""}, // optRemoveLineTextCharType
    {sdcTextPartWordData, otLineTextRemove, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optRemoveLineTextPartByText
    {sdcTextPartTypeData, otLineTextRemove, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optRemoveLineTextPartByType
    {sdcRelCharPosData, otLineTextRemove, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optRemoveLineTextPartByPos
    {sdcTrimData, otLineTextRemove, tftLeft, u"umgebende Leer-/Steuerzeichen", u""}, // optRemoveLineTextSpaces
    {sdcSerData, otLineTextRemove, tftLeft, u"den gesamten Text", u""}, // optRemoveLineTextWholeText
    {sdcSimplePosData, otLinesRemove, tftLeft, u"Zeile Nr. X", u""}, // optRemoveLinesLineByNumber
    {sdcRelCharPosData, otLinesRemove, tftLeft, u"einen Bereich (... Zeilennummern)", u""}, // optRemoveLinesRangeByNumbers
    {sdcAreaFilterData, otLinesRemove, tftLeft, u"einen Bereich (... Suchbegriff)", u""}, // optRemoveLinesRangeByText
    {sdcLineFilterData, otLinesRemove, tftLeft, u"Zeilen durch Filter-Verwendung", u""}, // optRemoveLinesByFilter
    {sdcBlankLineData, otLinesRemove, tftLeft, u"bestimmte Leerzeilen", u""}, // optRemoveLinesBlanks
    {sdcSerData, otLinesRemove, tftLeft, u"alle mehrfach vorkommenden Zeilen", u""}, // optRemoveLinesDuplicates
    {sdcTextAndCountData, otLinesRemove, tftLeft, u"aufeinanderfolgende Zeilen mit Text", u""}, // optRemoveLinesRepetitions
    {sdcSerData, otLinesRemove, tftLeft, u"alle Zeilen", u""}, // optRemoveLinesAllLines
    {sdcTextTypeData, otTextExtract, tftLeft, u"einen Zeichentyp", u""}, // optExtractTextCharType
    {sdcTextPartWordData, otTextExtract, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optExtractTextPartByText
    {sdcTextPartTypeData, otTextExtract, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optExtractTextPartByType
    {sdcRelCharPosData, otTextExtract, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optExtractTextPartByPos
    {sdcTextTypeData, otLineTextExtract, tftLeft, u"einen Zeichentyp", u""}, // optExtractLineTextCharType
    {sdcTextPartWordData, otLineTextExtract, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optExtractLineTextPartByText
    {sdcTextPartTypeData, otLineTextExtract, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optExtractLineTextPartByType
    {sdcRelCharPosData, otLineTextExtract, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optExtractLineTextPartByPos
    {sdcSimplePosData, otLinesExtract, tftLeft, u"Zeile Nr. X", u""}, // optExtractLinesLineByNumber
    {sdcRelCharPosData, otLinesExtract, tftLeft, u"einen Bereich (... Zeilennummern)", u""}, // optExtractLinesRangeByNumbers
    {sdcAreaFilterData, otLinesExtract, tftLeft, u"einen Bereich (... Suchbegriff)", u""}, // optExtractLinesRangeByText
    {sdcLineFilterData, otLinesExtract, tftLeft, u"Zeilen durch Filter-Verwendung", u""}, // optExtractLinesByFilter
    {sdcSerData, otTextChangeCase, tftLeft, u"den gesamten Text", u""}, // optChangeCaseOfTextWholeText
    {sdcTextOcsData, otTextChangeCase, tftLeft, u"einen Text", u""}, // optChangeCaseOfText
    {sdcTextTypeData, otTextChangeCase, tftLeft, u"einen Zeichentyp", u""}, // optChangeCaseOfTextCharType
    {sdcTextPartWordData, otTextChangeCase, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optChangeCaseOfTextPartByText
    {sdcTextPartTypeData, otTextChangeCase, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optChangeCaseOfTextPartByType
    {sdcRelCharPosData, otTextChangeCase, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optChangeCaseOfTextPartByPos
    {sdcSerData, otLineTextChangeCase, tftLeft, u"den gesamten Text", u""}, // optChangeCaseOfLineTextWholeText
    {sdcTextOcsData, otLineTextChangeCase, tftLeft, u"einen Text", u""}, // optChangeCaseOfLineText
    {sdcTextTypeData, otLineTextChangeCase, tftLeft, u"einen Zeichentyp", u""}, // optChangeCaseOfLineTextCharType
    {sdcTextPartWordData, otLineTextChangeCase, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optChangeCaseOfLineTextPartByText
    {sdcTextPartTypeData, otLineTextChangeCase, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optChangeCaseOfLineTextPartByType
    {sdcRelCharPosData, otLineTextChangeCase, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optChangeCaseOfLineTextPartByPos
    {sdcNotationData, otTextChangeCase, tftRight, u"nach Vorgabe", u""}, // optChangeTextCaseBySpecification
    {sdcNotationData, otLineTextChangeCase, tftRight, u"nach Vorgabe", u""}, // optChangeLineTextCaseBySpecification
    {sdcSimplePosData, otLinesIndent, tftLeft, u"Zeile Nr. X", u""}, // optIndentLinesLineByNumber
    {sdcRelCharPosData, otLinesIndent, tftLeft, u"einen Bereich (... Zeilennummern)", u""}, // optIndentLinesRangeByNumbers
    {sdcAreaFilterData, otLinesIndent, tftLeft, u"einem Bereich (... Suchbegriff)", u""}, // optIndentLinesRangeByText
    {sdcLineFilterData, otLinesIndent, tftLeft, u"Zeilen durch Filter-Verwendung", u""}, // optIndentLinesByFilter
    {sdcSerData, otLinesIndent, tftLeft, u"alle Zeilen", u""}, // optIndentLinesAllLines
    {sdcIndentData, otLinesIndent, tftRight, u"nach Vorgabe", u""}, // optIndentLinesLikeSpecified
    {sdcIndentData, otLinesIndent, tftRight, u"wie Zeile Nr. X", u""}, // optIndentLinesLikeLineByNumber
    {sdcIndentData, otLinesIndent, tftRight, u"wie X Zeilen darüber/darunter", u""}, // optIndentLinesLikeRelativeLine
    {sdcIndentData, otLinesIndent, tftRight, u"wie Zeile mit Text", u""}, // optIndentLinesLikeLineWithText
    {sdcLinebreakAdjustmentData, otTextAdjustLbPos, tftLeft, u"", u""}, // optTextAdjustLbPosBeforeAfter
    {sdcVariableData, otUnknown, tftRight, u"", u""}, // optSaveToVariable: right side of every save-to-variable operation
    {sdcTextTypeData, otSaveToVariableText, tftLeft, u"einen Zeichentyp", u""}, // optSaveTextCharType
    {sdcTextPartWordData, otSaveToVariableText, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optSaveTextPartByText
    {sdcTextPartTypeData, otSaveToVariableText, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optSaveTextPartByType
    {sdcRelCharPosData, otSaveToVariableText, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optSaveTextPartByPos
    {sdcSerData, otSaveToVariableText, tftLeft, u"den gesamten Text", u""}, // optSaveTextWholeText
    {sdcTextTypeData, otSaveToVariableLineText, tftLeft, u"einen Zeichentyp", u""}, // optSaveLineTextCharType
    {sdcTextPartWordData, otSaveToVariableLineText, tftLeft, u"definiert durch Suchbegriff", u"einen Bereich"}, // optSaveLineTextPartByText
    {sdcTextPartTypeData, otSaveToVariableLineText, tftLeft, u"definiert durch Zeichentyp", u"einen Bereich"}, // optSaveLineTextPartByType
    {sdcRelCharPosData, otSaveToVariableLineText, tftLeft, u"definiert durch Position", u"einen Bereich"}, // optSaveLineTextPartByPos
    {sdcSerData, otSaveToVariableLineText, tftLeft, u"den gesamten Text", u""}, // optSaveLineTextWholeText
    {sdcSimplePosData, otSaveToVariableLines, tftLeft, u"Zeile Nr. X", u""}, // optSaveLinesLineBynumber
    {sdcRelCharPosData, otSaveToVariableLines, tftLeft, u"einen Bereich (... Zeilennummern)", u""}, // optSaveLinesRangeByNumbers
    {sdcAreaFilterData, otSaveToVariableLines, tftLeft, u"einen Bereich (... Suchbegriff)", u""}, // optSaveLinesRangeByText
    {sdcLineFilterData, otSaveToVariableLines, tftLeft, u"Zeilen durch Filter-Verwendung", u""}, // optSaveLinesByFilter
    {sdcSerData, otSaveToVariableLines, tftLeft, u"alle Zeilen", u""}, // optSaveLinesAllLines
    {sdcVariableData, otSaveToVariableVariable, tftLeft, u"", u""}, // optSaveVariable
    {sdcTextOcsData, otSaveToVariableConstant, tftLeft, u"", u""}, // optSaveConstant
    {sdcFileInfoData, otSaveToVariableFileInfo, tftLeft, u"", u""}, // optSaveFileInfo
    {sdcFileContentData, otSaveToVariableFileContent, tftLeft, u"", u""}, // optSaveFileContent
    {sdcDateTimeFormatData, otSaveToVariableCurrentDateTime, tftLeft, u"", u""}, // optSaveCurrentDateTime
    {sdcStringListData, otTextMultiReplaceDictionary, tftLeft, u"", u""}, // optTextMultiReplaceDictionary
    {sdcStringListData, otTextMultiReplaceSequence, tftLeft, u"", u""}, // optTextMultiReplaceSequence
    {sdcStringListData, otLineTextMultiReplaceDictionary, tftLeft, u"", u""}, // optLineTextMultiReplaceDictionary
    {sdcStringListData, otLineTextMultiReplaceSequence, tftLeft, u"", u""}, // optLineTextMultiReplaceSequence
    {sdcCsvData, otTextCsvReplace, tftLeft, u"", u""}, // optCsv
    {sdcCsvData, otLineTextCsvReplace, tftLeft, u"", u""}, // optLineTextCsv
    {sdcLineFilterData, otLineFilter, tftLeft, u"", u""}, // optLineFilter
    {sdcTextFilterData, otTextFilter, tftLeft, u"", u""}, // optTextFilter
    {sdcTextFilterData, otVariableFilter, tftLeft, u"", u""}, // optVariableFilter
    {sdcAreaFilterData, otAreaLimiter, tftLeft, u"", u""}, // optAreaLimiter
    {sdcVariableData, otVariableLimiter, tftLeft, u"", u""}, // optVariableLimiter
    {sdcRepetitionData, otRepeater, tftLeft, u"", u""}, // optRepeater
    {sdcEncodingData, otChangeEncoding, tftLeft, u"", u""}, // optChangeEncoding
    {sdcLineBreakData, otChangeLineBreaks, tftLeft, u"", u""}, // optChangeLineBreaks
    {sdcEvaluationFileData, otApplyEvaluationFile, tftLeft, u"", u""}, // optApplyEvaluationFile
    {sdcNone, otUnknown, tftLeft, u"", u""}, // optMultiReplace
    {sdcNone, otUnknown, tftLeft, u"", u""}, // optLineTextMultiReplace
};
// clang-format on
static_assert(std::size(kOperations) == kOperationCount);
// The assertions compare the number of rows, not their order: two swapped rows still compile and
// would give both members the wrong description. When a member is added to an enum, its row has to
// go to the same position in the table, and the trailing comment with the member name is the means
// to check that.
static_assert(std::size(kPartTypes) == kPartTypeCount);

// Pairs an operation type found in older data with the one that now does its work. The old member
// keeps its number and its table row, because removing it would shift the members after it and the
// table index with them.
struct TLegacyValue {
    // Value to be replaced; its row in kOperations has an empty caption and no default parts, so
    // it offers nothing for editing until it is mapped.
    TOperationType Old;
    // Replacement. It must not itself appear as an Old value, since the mapping looks a type up
    // once and does not follow chains.
    TOperationType Current;
};
// Both old multi-replace types become the dictionary variant, never the sequence variant. The text
// type stays a text type and the line-text type stays a line-text type, so the editing type is
// right after the mapping.
constexpr std::array kLegacyOperations{
    TLegacyValue{otTextMultiReplace, otTextMultiReplaceDictionary},
    TLegacyValue{otLineTextMultiReplace, otLineTextMultiReplaceDictionary},
};

// The same pairing for part types. It has to agree with kLegacyOperations: an action whose
// operation is mapped needs its left part mapped as well, or the part would no longer belong to
// the operation.
struct TLegacyPart {
    // Its row in kPartTypes has the class sdcNone and the operation otUnknown, so no record class
    // can be found for it before mapping.
    TOperationPartType Old;
    // Part whose row names the string list record and the matching current operation.
    TOperationPartType Current;
};
// For example, optMultiReplace becomes optTextMultiReplaceDictionary, whose row belongs to
// otTextMultiReplaceDictionary, which is exactly what kLegacyOperations makes of
// otTextMultiReplace.
constexpr std::array kLegacyPartTypes{
    TLegacyPart{optMultiReplace, optTextMultiReplaceDictionary},
    TLegacyPart{optLineTextMultiReplace, optLineTextMultiReplaceDictionary},
};

/// Order of the entries inside a part-type sub-menu; entries not listed keep
/// the part-type order after the listed ones.
constexpr std::array<std::u16string_view, 5> kSubMenuEntryOrder{
    u"definiert durch Position", u"definiert durch Suchbegriff", u"definiert durch Zeichentyp",
    u"fortlaufend", u"zufällig"};

// Position of an entry text in kSubMenuEntryOrder, used as a sort key. The comparison is by exact
// text, so a caption reworded in kPartTypes has to be reworded in the order list too, or it
// silently moves to the end of its sub-menu.
std::size_t SubMenuRank(std::u16string_view entry) {
    // A text that is not found gives the distance to the end, which is 5 for the five listed
    // entries. That is larger than each listed rank, 0 to 4, and so puts unlisted entries last
    // without a special case.
    return static_cast<std::size_t>(
        std::distance(kSubMenuEntryOrder.begin(),
                      std::find(kSubMenuEntryOrder.begin(), kSubMenuEntryOrder.end(), entry)));
}

// Collects the choices for one side of one operation in a single pass over kPartTypes. The top
// level follows table order, and a sub-menu stands where its first member occurs. For
// otTextReplace on the left this gives "einen Text", "einen Zeichentyp", the sub-menu "einen
// Bereich", "den gesamten Text" and "Zeilenumbrüche": seven rows, three of them inside the
// sub-menu. An operation without matching rows gets an empty menu.
TPartTypeMenu BuildPartTypeMenu(TOperationType opType, TFrameType side) {
    TPartTypeMenu menu;
    // Every row is visited although the rows of an operation mostly stand together: its left and
    // right parts lie in different blocks, and nothing but the row's own fields says where a part
    // belongs.
    for (std::size_t i = 0; i < kPartTypeCount; ++i) {
        const TPartTypeInfo& info = kPartTypes[i];
        // The test for an empty entry text drops parts that leave the user no choice, such as
        // optCsv, the single left part of its operation. It also drops the placeholder rows, so
        // the menus of otUnknown stay empty although some rows name that operation.
        // PartTypesOfSide brings the fixed parts back through the defaults.
        if (info.Operation != opType || info.Side != side || info.MenuEntry.empty())
            continue;
        // The row index is the enum value, which makes the cast correct only while the table keeps
        // member order. The entry's text refers to a literal in the constant table and stays valid
        // for as long as the program runs.
        TMenuEntry<TOperationPartType> item{info.MenuEntry, static_cast<TOperationPartType>(i), {}};
        // Rows for whole lines take this path even for ranges: "einen Bereich (... Zeilennummern)"
        // is a complete entry with no sub-menu text, whereas the text and line-text ranges are
        // grouped under "einen Bereich".
        if (info.SubMenu.empty()) {
            menu.push_back(std::move(item));
            continue;
        }
        // Looks for a sub-menu already opened by an earlier row. Checking IsSubMenu() as well as
        // the caption keeps a plain entry with the same text from being taken as the parent. The
        // rows of one sub-menu therefore need not be adjacent in the table, but they must spell
        // its caption identically.
        auto sub = std::find_if(menu.begin(), menu.end(), [&](const auto& entry) {
            return entry.IsSubMenu() && entry.Caption == info.SubMenu;
        });
        // The first row of a sub-menu creates it. Inserting may move the vector's storage and
        // invalidate the old iterator, so sub has to take the one that insert returns. The parent
        // carries optUnKnown, as choosing it selects no part.
        if (sub == menu.end())
            sub = menu.insert(menu.end(),
                              TMenuEntry<TOperationPartType>{info.SubMenu, optUnKnown, {}});
        // Reached by both new and existing sub-menus, so a sub-menu is never left empty.
        sub->SubMenu.push_back(std::move(item));
    }
    // Only the inside of sub-menus is reordered; the top level keeps table order, and for a plain
    // entry the sort has nothing to do. Sorting waits until the scan is over because members can
    // still arrive up to the last row. A stable sort is needed so that entries of equal rank,
    // meaning the unlisted ones, stay in part-type order.
    for (auto& entry : menu)
        std::stable_sort(entry.SubMenu.begin(), entry.SubMenu.end(),
                         [](const auto& a, const auto& b) {
                             // In the range sub-menu the table gives search text, character type,
                             // position, with ranks 1, 2 and 0. After the sort they read position,
                             // search text, character type.
                             return SubMenuRank(a.Caption) < SubMenuRank(b.Caption);
                         });
    return menu;
}

using TPartTypeMenus = std::array<std::array<TPartTypeMenu, 2>, kOperationCount>;

// Cache of all part-type menus, indexed by operation and then by side, 0 for left and 1 for right.
// PartTypeMenu hands out references into it, which is sound because the menus are constant and
// live until the program ends.
const TPartTypeMenus& AllPartTypeMenus() {
    // A function-local static is initialised on the first call, and the language guarantees that
    // this happens once even if several threads arrive together. Later calls cost no more than the
    // check for that.
    static const TPartTypeMenus menus = [] {
        TPartTypeMenus result;
        // Covers every operation, including the legacy and fixed ones whose menus come out empty,
        // so an index made from a valid member always finds a menu. With the 48 rows of
        // kOperations that makes 96 menus, each from one pass over the part table.
        for (std::size_t op = 0; op < kOperationCount; ++op) {
            // Column 0 must stay the left side and column 1 the right, as PartTypeMenu picks the
            // column by the same convention.
            result[op][0] = BuildPartTypeMenu(static_cast<TOperationType>(op), tftLeft);
            result[op][1] = BuildPartTypeMenu(static_cast<TOperationType>(op), tftRight);
        }
        return result;
    }();
    return menus;
}

// Menu entry for a single operation. The caption comes from kOperations, so the wording of an
// operation is kept in one place and the menu cannot differ from it.
TMenuEntry<TOperationType> Item(TOperationType opType) {
    return {OperationTypeInfo(opType).Caption, opType, {}};
}

// Entry that only opens a sub-menu. It carries otUnknown, since there is no operation to add when
// the heading itself is picked. The entries are taken by value and moved in, so a temporary list
// can be passed and groups can be nested in one expression.
TMenuEntry<TOperationType> Group(std::u16string_view caption,
                                 std::vector<TMenuEntry<TOperationType>> entries) {
    return {caption, otUnknown, std::move(entries)};
}

// An entry with neither caption nor children, copied into the menu wherever a dividing line is
// wanted.
const TMenuEntry<TOperationType> kSeparator{};

// Flattens a menu depth first, in the order the user sees it. It appends to out without clearing
// it, which is what lets the recursive calls share one result.
void AppendAllEntries(const TPartTypeMenu& menu, std::vector<TOperationPartType>& out) {
    for (const auto& entry : menu) {
        // A sub-menu contributes its children but not itself, so the optUnKnown held by its
        // heading never reaches the list. This has to be tested before the value is used.
        // Separators are skipped for the same reason: they stand for no part.
        if (entry.IsSubMenu())
            AppendAllEntries(entry.SubMenu, out);
        else if (!entry.IsSeparator())
            out.push_back(entry.Value);
    }
}

} // namespace

// The index is not checked, so the argument must be a real member; a number read from stored data
// has to be validated before it gets here. The reference points into a constant table and can be
// kept.
const TOperationTypeInfo& OperationTypeInfo(TOperationType AOpType) {
    return kOperations[static_cast<std::size_t>(AOpType)];
}

// Same unchecked lookup for parts. optUnKnown is a valid argument and gives a row with the class
// sdcNone, so a caller can ask for the record class without testing for it first.
const TPartTypeInfo& PartTypeInfo(TOperationPartType AOpPartType) {
    return kPartTypes[static_cast<std::size_t>(AOpPartType)];
}

// Tells whole-text, line-text, line, variable and file operations apart. The group types, such as
// filters and repeaters, give editUnknown because they edit nothing themselves.
TEditingType GetEditingType(TOperationType AOpType) {
    return OperationTypeInfo(AOpType).EditingType;
}

// Meant for types read from stored data. Types without an entry come back unchanged, so it can be
// applied to every value, and applying it twice does no harm: otTextMultiReplace becomes
// otTextMultiReplaceDictionary, which then maps to itself.
TOperationType MapLegacyOperationType(TOperationType AOpType) {
    for (const auto& legacy : kLegacyOperations)
        if (legacy.Old == AOpType)
            return legacy.Current;
    return AOpType;
}

// Counterpart for parts. Data that goes through MapLegacyOperationType should go through this too,
// so that operation and part keep matching.
TOperationPartType MapLegacyPartType(TOperationPartType AOpPartType) {
    for (const auto& legacy : kLegacyPartTypes)
        if (legacy.Old == AOpPartType)
            return legacy.Current;
    return AOpPartType;
}

// A name that is no member gives optUnKnown instead of an error, so the caller has to treat that
// value as "not recognised". The legacy mapping is not applied here; a caller that reads old data
// has to call MapLegacyPartType on the result.
TOperationPartType PartTypeFromName(std::string_view AName) {
    return rtl::EnumFromName<TOperationPartType>(AName).value_or(optUnKnown);
}

// Returns a reference to a shared constant menu, so nothing is built or copied per call after the
// first. An empty menu means that the side offers no choice, which does not mean that it has no
// part: see PartTypesOfSide.
const TPartTypeMenu& PartTypeMenu(TOperationType AOpType, TFrameType ASide) {
    static const TPartTypeMenu none;
    // The cache has no column for both sides together. Without this test tftBoth would fall into
    // the right column below, because everything that is not tftLeft goes there.
    if (ASide == tftBoth)
        return none;
    // The operation is used as an unchecked index, like in OperationTypeInfo.
    return AllPartTypeMenus()[static_cast<std::size_t>(AOpType)][ASide == tftLeft ? 0 : 1];
}

// All parts that may stand on one side, in menu order with sub-menus opened out. For otTextReplace
// on the left that is text, character type, the range by position, by search text and by character
// type, the whole text, and line breaks. An empty result means that the operation has no part on
// that side, as on the right of otTextRemove.
std::vector<TOperationPartType> PartTypesOfSide(TOperationType AOpType, TFrameType ASide) {
    std::vector<TOperationPartType> result;
    AppendAllEntries(PartTypeMenu(AOpType, ASide), result);
    // An empty menu can hide a fixed part, so the default is consulted. The left side of
    // otTextCsvReplace then yields optCsv. The right side of otSaveToVariableText yields
    // optSaveToVariable, whose own row names otUnknown because several operations share it, and
    // which the menu scan therefore cannot find. tftBoth is left out, as a default belongs to one
    // side.
    if (result.empty() && ASide != tftBoth) {
        const auto& info = OperationTypeInfo(AOpType);
        // The defaults matter here only if the menu was empty. Elsewhere they need not be the
        // first entry: for otLinesIndent the default is all lines, while its menu begins with a
        // single line by number.
        const TOperationPartType fixed = ASide == tftLeft ? info.DefaultLeft : info.DefaultRight;
        // optUnKnown as default marks a side without a part, and adding it would make that side
        // look as if it had one.
        if (fixed != optUnKnown)
            result.push_back(fixed);
    }
    return result;
}

// The menu for adding an action, nested by what the action works on. Unlike the part-type menus it
// is laid out by hand, so an operation added to the enum and to kOperations appears here only once
// an Item is placed for it.
const TOperationMenu& AddActionMenu() {
    // Built on the first call and constant afterwards, so the returned reference stays valid.
    // "Weitere" occurs three times, inside the text group, inside the line-text group and on the
    // top level; these are separate sub-menus, and a caption alone does not identify a group. The
    // legacy multi-replace types are not offered, as their captions are empty and new actions use
    // the dictionary or sequence variants.
    static const TOperationMenu menu{
        Group(u"Text bearbeiten",
              {Item(otTextReplace), Item(otTextInsert), Item(otTextMove), Item(otTextSwap),
               Item(otTextRemove), Item(otTextExtract), Item(otTextChangeCase),
               Group(u"Weitere", {Item(otTextMultiReplaceDictionary),
                                  Item(otTextMultiReplaceSequence), Item(otTextCsvReplace)})}),
        Group(u"Zeilentext bearbeiten",
              {Item(otLineTextReplace), Item(otLineTextInsert), Item(otLineTextMove),
               Item(otLineTextSwap), Item(otLineTextRemove), Item(otLineTextExtract),
               Item(otLineTextChangeCase),
               Group(u"Weitere",
                     {Item(otLineTextMultiReplaceDictionary), Item(otLineTextMultiReplaceSequence),
                      Item(otLineTextCsvReplace)})}),
        Group(u"Zeilen bearbeiten",
              {Item(otLinesReplace), Item(otLinesInsert), Item(otLinesMove), Item(otLinesSwap),
               Item(otLinesIndent), Item(otLinesRemove), Item(otLinesExtract)}),
        Group(u"In Variable speichern",
              {Item(otSaveToVariableText), Item(otSaveToVariableLineText),
               Item(otSaveToVariableLines), Item(otSaveToVariableVariable),
               Item(otSaveToVariableConstant), Item(otSaveToVariableFileInfo),
               Item(otSaveToVariableFileContent), Item(otSaveToVariableCurrentDateTime)}),
        Group(u"Aktionsgruppen",
              {Item(otLineFilter), Item(otTextFilter), Item(otVariableFilter), kSeparator,
               Item(otAreaLimiter), Item(otVariableLimiter), kSeparator, Item(otRepeater)}),
        Group(u"Kodierung ändern", {Item(otChangeEncoding), Item(otChangeLineBreaks)}),
        kSeparator,
        Group(u"Weitere", {Item(otApplyEvaluationFile)}),
    };
    return menu;
}

} // namespace morvane::app::actions
