/*
 * Describes, for each operation part type, the input fields of its settings record, and moves
 * values between such fields and a record. FieldsOf picks the fields by record class with the help
 * of the Add functions; EditorDescription builds the whole table once and then only indexes it.
 * ReadField and WriteField find the property behind a field by its path and convert in opposite
 * directions, so inversion, offset and offered bits must be changed in both together. Property
 * names are plain strings that are looked up only at that point, so a misspelled one compiles and
 * yields no value.
 */
#include "app/actions/EditorTables.h"

#include "rtl/files/FileProperties.h"
#include "rtl/files/FilterUtils.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

namespace morvane::app::actions {

namespace {

using enum TFieldControl;
using rtl::TEnumValue;
using rtl::TPropertyKind;
using rtl::TPropertyValue;
using rtl::TSetValue;
namespace strings = rtl::strings;

/// The largest count or position a spin box offers.
constexpr std::int32_t kMaxNumber = 999999;
/// Variables 1 to 20 as the user counts them.
constexpr std::int32_t kVariableCount = 20;

// Pairs an enumerator with its caption while the enumeration type is still known, so a list that
// mixes two enumerations does not compile.
template <class E> struct TChoiceOf {
    E Member;
    StringView Caption;
};

// The order of AList becomes the order of the choices and need not follow the ordinals; members
// left out are not offered. Callers name E explicitly because it cannot be deduced from nested
// braces.
template <class E> std::vector<TFieldChoice> Choices(std::initializer_list<TChoiceOf<E>> AList) {
    std::vector<TFieldChoice> choices;
    for (const auto& choice : AList)
        choices.push_back({static_cast<int>(choice.Member), choice.Caption});
    return choices;
}

// Sets what every kind of field has; Spin, Choice and MatchCase start from it and add their own
// parts. AProperty may be a dotted path into nested objects.
TEditorField Field(std::string_view AProperty, TFieldControl AControl, StringView ACaption,
                   StringView AGroup = {}) {
    TEditorField field;
    field.Property = AProperty;
    field.Control = AControl;
    field.Caption = ACaption;
    field.Group = AGroup;
    return field;
}

// AMinimum and AMaximum are in shown numbers, not stored ones. AOffset is added by ReadField and
// subtracted by WriteField: with an offset of 1, a stored 4 is shown as 5, and an entered 5 is
// stored as 4.
TEditorField Spin(std::string_view AProperty, StringView ACaption, std::int32_t AMinimum,
                  std::int32_t AMaximum, StringView AGroup = {}, std::int32_t AOffset = 0) {
    TEditorField field = Field(AProperty, fcSpin, ACaption, AGroup);
    field.Minimum = AMinimum;
    field.Maximum = AMaximum;
    field.Offset = AOffset;
    return field;
}

// With fcChecks as AControl this builds a check list. The ordinals then serve as bit positions in
// a set instead of naming one selected member, so they must stay below 64.
TEditorField Choice(std::string_view AProperty, StringView ACaption,
                    std::vector<TFieldChoice> AChoices, StringView AGroup = {},
                    TFieldControl AControl = fcChoice) {
    TEditorField field = Field(AProperty, AControl, ACaption, AGroup);
    field.Choices = std::move(AChoices);
    return field;
}

// The record stores whether case is ignored, while the caption asks whether it is respected. A
// stored true therefore shows as an unticked box, and ticking the box stores false.
TEditorField MatchCase(std::string_view AProperty, StringView AGroup = {}) {
    TEditorField field = Field(AProperty, fcCheck, u"Groß-/Kleinschreibung beachten", AGroup);
    field.Inverted = true;
    return field;
}

// --- Choices of the setting enumerations -------------------------------------

std::vector<TFieldChoice> OccurrenceChoices() {
    using enum strings::TOccurrenceType;
    return Choices<strings::TOccurrenceType>({{octIndexFromStart, u"vom Anfang gezählt"},
                                              {octIndexFromEnd, u"vom Ende gezählt"},
                                              {octAll, u"alle Vorkommen"}});
}

// Leaves out octAll, for fields where a number has to name one position and only the direction of
// counting is open.
std::vector<TFieldChoice> CountedFromChoices() {
    using enum strings::TOccurrenceType;
    return Choices<strings::TOccurrenceType>(
        {{octIndexFromStart, u"vom Anfang"}, {octIndexFromEnd, u"vom Ende"}});
}

std::vector<TFieldChoice> CharTypeChoices() {
    using enum strings::TCharType;
    return Choices<strings::TCharType>({{chtDigit, u"Ziffer"},
                                        {chtAlpha, u"Buchstabe"},
                                        {chtLower, u"Kleinbuchstabe"},
                                        {chtUpper, u"Großbuchstabe"},
                                        {chtAlnum, u"Buchstabe oder Ziffer"},
                                        {chtPunct, u"Satzzeichen"},
                                        {chtPunctExclAp, u"Satzzeichen ohne Apostroph"},
                                        {chtSpace, u"Leerzeichen"},
                                        {chtAlphaGroup, u"Folge von Buchstaben"},
                                        {chtDigitGroup, u"Folge von Ziffern"},
                                        {chtAlnumGroup, u"Folge von Buchstaben oder Ziffern"}});
}

// Going by the captions, only repBetween and repFromTo involve the second delimiter; the other
// five describe a place relative to the first.
std::vector<TFieldChoice> PartPositionChoices() {
    using enum strings::TRelativePosition;
    return Choices<strings::TRelativePosition>(
        {{repBefore, u"vor dem ersten Begrenzer"},
         {repUntil, u"bis einschließlich des ersten Begrenzers"},
         {repFrom, u"ab einschließlich des ersten Begrenzers"},
         {repAfter, u"nach dem ersten Begrenzer"},
         {repBetween, u"zwischen den beiden Begrenzern"},
         {repFromTo, u"vom ersten bis einschließlich des zweiten Begrenzers"},
         {repSurround, u"den ersten Begrenzer samt Umgebung"}});
}

// AddPartRange and AddAreaFilter both follow this choice with a RepetitionCount field for the X of
// the third caption. X does not include the first range: 2 means three ranges in total.
std::vector<TFieldChoice> RepetitionChoices() {
    using enum rtl::text::TWorkAreaRepetition;
    return Choices<rtl::text::TWorkAreaRepetition>({{warNone, u"nur den ersten"},
                                                    {warAll, u"alle"},
                                                    {warXTimes, u"den ersten und X weitere"}});
}

// --- Fields of the record classes ---------------------------------------------

bool IsLinePartType(TOperationPartType APartType) {
    // Decided by the operation that the part type belongs to. The callers use it for wording only:
    // lines and characters are kept in the same properties with the same members and limits.
    return GetEditingType(PartTypeInfo(APartType).Operation) == TEditingType::editLines;
}

/// The literal texts of replace-with, insert and "Speichere festen Wert":
/// no search options.
bool IsLiteralText(TOperationPartType APartType) {
    using enum TOperationPartType;
    // A part type missing from this list gets the full set of search fields from AddTextOcs, so a
    // new literal-text type has to be entered here.
    switch (APartType) {
    case optReplaceTextWithText:
    case optReplaceLineTextWithText:
    case optReplaceLinesWithNewLines:
    case optInsertText:
    case optInsertLineText:
    case optInsertLinesNewLines:
    case optSaveConstant:
        return true;
    default:
        return false;
    }
}

// The property names are arguments because a record with two delimiters holds these six settings
// twice, for example as Regex and Regex2. The order of appending is the order of the fields in the
// description.
void AddSearch(std::vector<TEditorField>& AFields, std::string_view AText,
               std::string_view AIgnoreCase, std::string_view AWholeWords, std::string_view ARegex,
               std::string_view AOcrType, std::string_view AOcrIndex, StringView AGroup) {
    AFields.push_back(Field(AText, fcMultiLineText, u"Suchbegriff:", AGroup));
    AFields.push_back(MatchCase(AIgnoreCase, AGroup));
    AFields.push_back(Field(AWholeWords, fcCheck, u"Ganze Wörter vergleichen", AGroup));
    AFields.push_back(Field(ARegex, fcCheck, u"Regulärer Ausdruck", AGroup));
    AFields.push_back(Choice(AOcrType, u"Vorkommen:", OccurrenceChoices(), AGroup));
    AFields.push_back(Spin(AOcrIndex, u"Vorkommen Nr.:", 1, kMaxNumber, AGroup));
}

// Counterpart of AddSearch for a search by kind of character: there is no text to compare, so the
// case, whole-word and regex fields fall away and only the occurrence fields remain.
void AddCharType(std::vector<TEditorField>& AFields, std::string_view ACharType,
                 std::string_view AOcrType, std::string_view AOcrIndex, StringView AGroup) {
    AFields.push_back(Choice(ACharType, u"Zeichentyp:", CharTypeChoices(), AGroup));
    AFields.push_back(Choice(AOcrType, u"Vorkommen:", OccurrenceChoices(), AGroup));
    AFields.push_back(Spin(AOcrIndex, u"Vorkommen Nr.:", 1, kMaxNumber, AGroup));
}

// The names are fixed here, unlike in AddSearch, since the range exists once per pair of
// delimiters. Both record classes that use it must therefore publish RelativePos, Repetition and
// RepetitionCount.
void AddPartRange(std::vector<TEditorField>& AFields) {
    constexpr StringView group = u"Bereich";
    AFields.push_back(
        Choice("RelativePos", u"Gemeint ist der Text:", PartPositionChoices(), group));
    AFields.push_back(Choice("Repetition", u"Bereiche:", RepetitionChoices(), group));
    AFields.push_back(Spin("RepetitionCount", u"Weitere Bereiche:", 1, kMaxNumber, group));
}

void AddTextOcs(std::vector<TEditorField>& AFields, TOperationPartType APartType) {
    // One record class serves both searching and literal text. For a literal text the early return
    // leaves only Text editable, and the record's search properties keep whatever they hold.
    if (IsLiteralText(APartType)) {
        AFields.push_back(Field("Text", fcMultiLineText, u"Text:"));
        return;
    }
    AddSearch(AFields, "Text", "IgnoreCase", "WholeWords", "Regex", "OcrType", "OcrIndex", {});
}

void AddRelCharPos(std::vector<TEditorField>& AFields, TOperationPartType APartType) {
    const bool lines = IsLinePartType(APartType);
    using enum strings::TRelativePosition;
    AFields.push_back(Choice(
        "RelativePos", u"Gemeint ist:",
        lines
            ? Choices<strings::TRelativePosition>({{repBefore, u"die Zeilen vor Zeile X"},
                                                   {repUntil, u"die Zeilen bis Zeile X"},
                                                   {repFrom, u"die Zeilen ab Zeile X"},
                                                   {repAfter, u"die Zeilen nach Zeile X"},
                                                   {repBetween, u"von Zeile X bis Zeile Y"}})
            : Choices<strings::TRelativePosition>({{repBefore, u"der Text vor Zeichen X"},
                                                   {repUntil, u"der Text bis Zeichen X"},
                                                   {repFrom, u"der Text ab Zeichen X"},
                                                   {repAfter, u"der Text nach Zeichen X"},
                                                   {repBetween, u"von Zeichen X bis Zeichen Y"}})));
    AFields.push_back(Spin("StartPos", lines ? u"Zeile X:" : u"Zeichen X:", 1, kMaxNumber));
    AFields.push_back(Choice("StartPosType", u"X gezählt:", CountedFromChoices()));
    // Of the choices for RelativePos, only repBetween has a caption that mentions Y. The field is
    // listed for the others as well.
    AFields.push_back(Spin("EndPos", lines ? u"Zeile Y:" : u"Zeichen Y:", 1, kMaxNumber));
    using enum strings::TOccurrenceType;
    // This choice changes the meaning of EndPos. With X = 3 and Y = 2, octIndexFromStart covers
    // two lines or characters from 3 on, whereas octIndexFromEnd reaches up to the second one from
    // the end.
    AFields.push_back(Choice(
        "EndPosType", u"Y gibt an:",
        Choices<strings::TOccurrenceType>(
            {{octIndexFromStart, lines ? u"genau Y Zeilen" : u"genau Y Zeichen"},
             {octIndexFromEnd, lines ? u"bis Zeile Y vom Ende" : u"bis Zeichen Y vom Ende"}})));
}

void AddSimplePos(std::vector<TEditorField>& AFields, TOperationPartType APartType) {
    const bool lines = IsLinePartType(APartType);
    // No offset is passed, so the record counts from 1 just as the user does.
    AFields.push_back(Spin("Pos", lines ? u"Zeile Nr.:" : u"Position:", 1, kMaxNumber));
    AFields.push_back(Choice("PosType", u"Gezählt:", CountedFromChoices()));
}

void AddShift(std::vector<TEditorField>& AFields, TOperationPartType APartType) {
    const bool lines = IsLinePartType(APartType);
    // The distance is a positive amount and the direction is kept apart in MoveToType, so the
    // range starts at 1 instead of reaching below zero.
    AFields.push_back(Spin("Value", lines ? u"Anzahl Zeilen:" : u"Anzahl Zeichen:", 1, kMaxNumber));
    using enum strings::TMoveToOperation;
    // The members speak of left and right. For lines, left stands for up and right for down; for
    // characters, left is backward and right is forward.
    AFields.push_back(
        Choice("MoveToType", u"Richtung:",
               lines ? Choices<strings::TMoveToOperation>(
                           {{mtoMoveToLeft, u"aufwärts"}, {mtoMoveToRight, u"abwärts"}})
                     : Choices<strings::TMoveToOperation>(
                           {{mtoMoveToLeft, u"rückwärts"}, {mtoMoveToRight, u"vorwärts"}})));
}

void AddSequence(std::vector<TEditorField>& AFields) {
    // Free text, so it can hold letters as well as digits and suit both formats offered below.
    AFields.push_back(Field("StartValue", fcText, u"Startwert:"));
    // Negative steps let the sequence run downwards: from 10 with a step of -2 it continues with 8
    // and 6.
    AFields.push_back(Spin("Increment", u"Schrittweite:", -kMaxNumber, kMaxNumber));
    using enum strings::TSequenceFormat;
    AFields.push_back(Choice(
        "SequenceFormat", u"Format:",
        Choices<strings::TSequenceFormat>({{seqNumber, u"Zahlen"}, {seqLetters, u"Buchstaben"}})));
    AFields.push_back(Field("Prefix", fcText, u"Präfix:"));
    AFields.push_back(Field("Suffix", fcText, u"Suffix:"));
    using enum strings::TSequenceRestartFlag;
    // The flags form a set, so several restart conditions can hold together. Unticking all three
    // clears just their bits.
    AFields.push_back(
        Choice("RestartFlags", u"Neu beginnen bei:",
               Choices<strings::TSequenceRestartFlag>({{srFolder, u"neuem Ordner"},
                                                       {srFileType, u"neuem Dateityp"},
                                                       {srName, u"neuem Dateinamen"}}),
               {}, fcChecks));
}

void AddTrim(std::vector<TEditorField>& AFields) {
    using enum strings::TTrimType;
    AFields.push_back(Choice("TrimType", u"Entfernen:",
                             Choices<strings::TTrimType>({{trtBoth, u"am Anfang und am Ende"},
                                                          {trtBegin, u"nur am Anfang"},
                                                          {trtEnd, u"nur am Ende"}})));
    using enum strings::TTrimOption;
    // TrimType above selects exactly one member, while these options may be combined freely, hence
    // fcChecks.
    AFields.push_back(Choice("TrimOptions", u"Zeichen:",
                             Choices<strings::TTrimOption>({{trmSpaces, u"Leerzeichen"},
                                                            {trmTabs, u"Tabulatoren"},
                                                            {trmControlChars, u"Steuerzeichen"}}),
                             {}, fcChecks));
}

/// The replace flags a user sets by hand; rfReplaceAll and the sequence flags
/// are the program's.
TEditorField ReplaceFlagChecks() {
    using enum strings::TReplaceFlag;
    // Flags that are not offered survive an edit, because WriteField replaces only the bits listed
    // here. The caption says that case is ignored, so unlike MatchCase nothing is inverted.
    return Choice(
        "ReplaceFlags", u"Vergleich:",
        Choices<strings::TReplaceFlag>({{rfIgnoreCase, u"Groß-/Kleinschreibung ignorieren"},
                                        {rfWholeWordsOnly, u"Ganze Wörter vergleichen"}}),
        {}, fcChecks);
}

void AddCsv(std::vector<TEditorField>& AFields) {
    AFields.push_back(Field("FileName", fcFile, u"CSV-Datei:"));
    using enum rtl::files::TCsvDelimType;
    AFields.push_back(Choice("DelimType", u"Trennzeichen:",
                             Choices<rtl::files::TCsvDelimType>({{cdtSemicolon, u"Semikolon"},
                                                                 {cdtComma, u"Komma"},
                                                                 {cdtTab, u"Tabulator"},
                                                                 {cdtColon, u"Doppelpunkt"},
                                                                 {cdtOther, u"anderes"}})));
    // Listed whatever delimiter type a record has: the table is built per part type, with no
    // record at hand, so a field that matters only for one choice is present for all of them. This
    // one belongs to cdtOther.
    AFields.push_back(Field("OtherDelim", fcText, u"Anderes Trennzeichen:"));
    using enum rtl::files::TCsvEncodingType;
    AFields.push_back(
        Choice("EncodingType", u"Kodierung:",
               Choices<rtl::files::TCsvEncodingType>({{cetANSI, u"ANSI"},
                                                      {cetASCII, u"ASCII"},
                                                      {cetUnicode, u"Unicode (UTF-16 LE)"},
                                                      {cetBigEndianUnicode, u"Unicode (UTF-16 BE)"},
                                                      {cetUTF8, u"UTF-8"},
                                                      {cetUTF7, u"UTF-7"}})));
    AFields.push_back(Field("IgnoreFirstRow", fcCheck, u"Erste Zeile überspringen"));
    AFields.push_back(ReplaceFlagChecks());
}

void AddNotation(std::vector<TEditorField>& AFields) {
    using enum strings::TCaseType;
    // CaseType says what to write and Operation says which letters are affected. The two are
    // independent, so initials can be turned to lower case as well.
    AFields.push_back(Choice("CaseType", u"Schreibe in:",
                             Choices<strings::TCaseType>({{catUpperCase, u"Großbuchstaben"},
                                                          {catLowerCase, u"Kleinbuchstaben"}})));
    using enum strings::TNotationOperation;
    AFields.push_back(
        Choice("Operation", u"Betroffen sind:",
               Choices<strings::TNotationOperation>(
                   {{nooUpAfterSpaces, u"die Anfangsbuchstaben nach Leerzeichen"},
                    {nooUpAfterNonLit, u"die Anfangsbuchstaben nach Nicht-Buchstaben"},
                    {nooUpAll, u"alle Buchstaben"},
                    {nooUpFirstLetter, u"der erste Buchstabe"},
                    {nooUpFirstChar, u"das erste Zeichen"}})));
}

// Four part types share this record class but each uses a different subset of its properties. Any
// other part type adds nothing and so gets a description without fields.
void AddIndent(std::vector<TEditorField>& AFields, TOperationPartType APartType) {
    using enum TOperationPartType;
    switch (APartType) {
    case optIndentLinesLikeSpecified: {
        using enum strings::TAmountType;
        // These three properties sit in a nested object. The dotted path makes Resolve step into
        // PartInfo before it looks for the last name.
        AFields.push_back(Choice("PartInfo.Amount", u"Einrückung:",
                                 Choices<strings::TAmountType>({{amtExactly, u"setzen auf"},
                                                                {amtPlus, u"erhöhen um"},
                                                                {amtMinus, u"verringern um"}})));
        // Zero is in range: together with amtExactly it sets the indentation to nothing.
        AFields.push_back(Spin("PartInfo.Value", u"Anzahl:", 0, kMaxNumber));
        using enum strings::TWhiteSpace;
        AFields.push_back(Choice(
            "PartInfo.Whitespace", u"Zeichen:",
            Choices<strings::TWhiteSpace>({{wstTab, u"Tabulatoren"}, {wstSpace, u"Leerzeichen"}})));
        break;
    }
    case optIndentLinesLikeLineByNumber:
        AFields.push_back(Spin("IntValue", u"Zeile Nr.:", 1, kMaxNumber));
        break;
    case optIndentLinesLikeRelativeLine: {
        AFields.push_back(Spin("IntValue", u"Anzahl Zeilen:", 1, kMaxNumber));
        using enum strings::TRelativePosition;
        AFields.push_back(Choice("RelPos", u"Richtung:",
                                 Choices<strings::TRelativePosition>(
                                     {{repAbove, u"darüber"}, {repBeyond, u"darunter"}})));
        break;
    }
    case optIndentLinesLikeLineWithText:
        AFields.push_back(Field("TextValue", fcText, u"Text der Zeile:"));
        break;
    default:
        break;
    }
}

void AddVariable(std::vector<TEditorField>& AFields, TOperationPartType APartType) {
    // The record counts variables from 0. The offset of 1 turns its 0 to 19 into the 1 to 20 that
    // the user sees.
    AFields.push_back(Spin("Value", u"Variable Nr.:", 1, kVariableCount, {}, 1));
    if (APartType == TOperationPartType::optSaveToVariable)
        AFields.push_back(Field("Name", fcText, u"Name der Variablen:"));
}

void AddBlankLines(std::vector<TEditorField>& AFields) {
    using enum rtl::lines::TLineDeleteOperation;
    AFields.push_back(
        Choice("Operation", u"Entfernen:",
               Choices<rtl::lines::TLineDeleteOperation>(
                   {{ldoDeleteBlanksSurroundingLines, u"die Leerzeilen am Rand des Textes"},
                    {ldoDeleteBlanksAllLines, u"alle Leerzeilen"},
                    {ldoDeleteBlanksMoreThanXLines, u"mehr als X aufeinanderfolgende Leerzeilen"},
                    {ldoDeleteBlanksLineNumber, u"die Leerzeile Nr. X"}})));
    using enum strings::TTrimType;
    // By their captions, TrimType goes with ldoDeleteBlanksSurroundingLines, Value with
    // ldoDeleteBlanksMoreThanXLines, and OcrIndex and OcrType with ldoDeleteBlanksLineNumber. All
    // four are listed regardless of the operation.
    AFields.push_back(Choice("TrimType", u"Am Rand:",
                             Choices<strings::TTrimType>({{trtBoth, u"am Anfang und am Ende"},
                                                          {trtBegin, u"nur am Anfang"},
                                                          {trtEnd, u"nur am Ende"}})));
    AFields.push_back(Spin("Value", u"Behalten werden X:", 1, kMaxNumber));
    AFields.push_back(Spin("OcrIndex", u"Leerzeile Nr. X:", 1, kMaxNumber, {}, 1));
    AFields.push_back(Choice("OcrType", u"Gezählt:", CountedFromChoices()));
}

void AddLineBreak(std::vector<TEditorField>& AFields, TOperationPartType APartType) {
    using enum TOperationPartType;
    // Removing line breaks needs DeleteOperation alone. The return keeps out the kind and number
    // of breaks, which matter only when breaks are written.
    if (APartType == optRemoveTextLineBreaks) {
        using enum strings::TDeleteOperation;
        AFields.push_back(
            Choice("DeleteOperation", u"Entfernen:",
                   Choices<strings::TDeleteOperation>(
                       {{deoDeleteLineBreaks, u"alle Zeilenumbrüche"},
                        {deoDeleteTrailingLineBreak, u"nur den Zeilenumbruch am Ende"}})));
        return;
    }
    using enum strings::TLineBreak;
    AFields.push_back(Choice("LineBreak", u"Zeilenumbruch:",
                             Choices<strings::TLineBreak>({{lbrAuto, u"wie im Text"},
                                                           {lbr1310, u"CR LF (Windows)"},
                                                           {lbr10, u"LF (Unix)"},
                                                           {lbr13, u"CR (klassisches Mac OS)"}})));
    // Changing converts the breaks that are already there, so no number is asked for.
    if (APartType != optChangeLineBreaks)
        AFields.push_back(Spin("Count", u"Anzahl:", 1, kMaxNumber));
}

void AddLineFilter(std::vector<TEditorField>& AFields) {
    using enum strings::TOccurrenceType;
    AFields.push_back(Choice("OcrType", u"Gemeint sind:",
                             Choices<strings::TOccurrenceType>(
                                 {{octAll, u"alle passenden Zeilen"},
                                  {octIndexFromStart, u"die passende Zeile Nr. X vom Anfang"},
                                  {octIndexFromEnd, u"die passende Zeile Nr. X vom Ende"}})));
    AFields.push_back(Spin("OcrIndex", u"X:", 1, kMaxNumber));
}

/// AProps: Restriction, Value, IgnoreCase, WholeWords, OcrIndex, OcrType and
/// the adjustment's VertDirection and Value of one rule.
void AddAreaRule(std::vector<TEditorField>& AFields, const std::array<std::string_view, 8>& AProps,
                 StringView AGroup) {
    using enum rtl::text::TWorkAreaRestriction;
    // AProps is addressed by position, so both callers must keep the order given above. A swapped
    // pair still compiles and ties a control to the wrong property.
    AFields.push_back(
        Choice(AProps[0], u"Regel:",
               Choices<rtl::text::TWorkAreaRestriction>(
                   {{warLineNumberEquals, u"Zeile Nr."},
                    {warLineContains, u"Zeile enthält"},
                    {warLineContainsNot, u"Zeile enthält nicht"},
                    {warLineStartsWith, u"Zeile beginnt mit"},
                    {warLineStartsNotWith, u"Zeile beginnt nicht mit"},
                    {warLineEndsWith, u"Zeile endet mit"},
                    {warLineEndsNotWith, u"Zeile endet nicht mit"},
                    {warLineIsEmpty, u"Zeile ist leer"},
                    {warLineIsNotEmpty, u"Zeile ist nicht leer"},
                    {warLineEquals, u"Zeile ist gleich"},
                    {warLineDoesNotEqual, u"Zeile ist ungleich"},
                    {warLineMatchesRegex, u"Zeile passt zum regulären Ausdruck"},
                    {warLineDoesNotMatchRegex, u"Zeile passt nicht zum regulären Ausdruck"}}),
               AGroup));
    AFields.push_back(Field(AProps[1], fcText, u"Text:", AGroup));
    AFields.push_back(MatchCase(AProps[2], AGroup));
    AFields.push_back(Field(AProps[3], fcCheck, u"Ganze Wörter vergleichen", AGroup));
    // One property with two readings: the line number itself for warLineNumberEquals, otherwise
    // which of the matching lines counts. The caption names both because it is fixed when the
    // table is built.
    AFields.push_back(Spin(AProps[4], u"Zeile Nr. / Vorkommen Nr.:", 1, kMaxNumber, AGroup));
    AFields.push_back(Choice(AProps[5], u"Gezählt:", CountedFromChoices(), AGroup));
    using enum strings::TVertDirection;
    AFields.push_back(Choice(
        AProps[6], u"Verschieben:",
        Choices<strings::TVertDirection>({{vdUp, u"nach oben"}, {vdDown, u"nach unten"}}), AGroup));
    // Zero is allowed and leaves the boundary on the line that the rule found.
    AFields.push_back(Spin(AProps[7], u"um Zeilen:", 0, kMaxNumber, AGroup));
}

void AddAreaFilter(std::vector<TEditorField>& AFields) {
    // Both boundaries have the same eight settings and differ only in the first step of the path.
    // The group text is what tells their identical captions apart.
    AddAreaRule(AFields,
                {"StartInfo.Restriction", "StartInfo.Value", "StartInfo.IgnoreCase",
                 "StartInfo.WholeWords", "StartInfo.OcrIndex", "StartInfo.OcrType",
                 "StartInfo.AdjustmentInfo.VertDirection", "StartInfo.AdjustmentInfo.Value"},
                u"Von Zeile");
    AddAreaRule(AFields,
                {"EndInfo.Restriction", "EndInfo.Value", "EndInfo.IgnoreCase", "EndInfo.WholeWords",
                 "EndInfo.OcrIndex", "EndInfo.OcrType", "EndInfo.AdjustmentInfo.VertDirection",
                 "EndInfo.AdjustmentInfo.Value"},
                u"Bis Zeile");
    constexpr StringView group = u"Fortsetzen";
    AFields.push_back(Choice("Repetition", u"Bereiche:", RepetitionChoices(), group));
    AFields.push_back(Spin("RepetitionCount", u"Weitere Bereiche:", 1, kMaxNumber, group));
}

void AddTextFilter(std::vector<TEditorField>& AFields, TOperationPartType APartType) {
    // The variable filter looks at the content of a variable and so needs its number first; the
    // remaining fields are common to all text filters.
    if (APartType == TOperationPartType::optVariableFilter)
        AFields.push_back(Spin("VarIndex", u"Variable Nr.:", 1, kVariableCount, {}, 1));
    using enum rtl::files::TCompareType;
    // The captions come from CompareTypeCaption, so this list fixes only which comparisons are
    // offered and in which order. A new member of TCompareType does not appear until it is entered
    // here.
    std::vector<TFieldChoice> compare;
    for (const auto type : {cmpContainsStr, cmpContainsNotStr, cmpStartsStr, cmpStartsNotStr,
                            cmpEndsStr, cmpEndsNotStr, cmpIsEqualToStr, cmpIsUnequalToStr,
                            cmpIsEmpty, cmpIsNotEmpty, cmpMatchesRegex, cmpDoesNotContainRegex})
        compare.push_back({static_cast<int>(type), rtl::files::CompareTypeCaption(type)});
    AFields.push_back(Choice("CompareType", u"Vergleich:", std::move(compare)));
    AFields.push_back(Field("Text", fcText, u"Wert:"));
    AFields.push_back(MatchCase("IgnoreCase"));
    AFields.push_back(Field("WholeWords", fcCheck, u"Ganze Wörter vergleichen"));
}

void AddRepetition(std::vector<TEditorField>& AFields) {
    using enum rtl::text::TActionRepetitionType;
    AFields.push_back(Choice("RepetitionType", u"Enthaltene Aktionen wiederholen:",
                             Choices<rtl::text::TActionRepetitionType>(
                                 {{artRepeatFor, u"X mal"},
                                  {artRepeatWhile, u"solange Änderungen hervorgerufen wurden"}})));
    AFields.push_back(Spin("RepetitionCount", u"X:", 1, kMaxNumber));
    // Goes with artRepeatWhile, as X above goes with artRepeatFor. The range starts at 0, which
    // tolerates no pass without a change.
    AFields.push_back(
        Spin("AllowedNumberOfNoChanges", u"Erlaubte Durchläufe ohne Änderung:", 0, kMaxNumber));
}

void AddFileInfo(std::vector<TEditorField>& AFields) {
    using enum rtl::files::TFileProperty;
    std::vector<TFieldChoice> properties;
    // Only these five are offered, but ReadField does not compare a value with the choices: a
    // record that holds another property still returns it unchanged.
    for (const auto property : {sokName, sokNameWithoutExt, sokExtension, sokPath, sokFullPath})
        properties.push_back(
            {static_cast<int>(property), rtl::files::FilePropertyCaption(property)});
    AFields.push_back(Choice("FileProperty", u"Dateiinformation:", std::move(properties)));
}

// The record class selects the fields because they are bound to its properties. The part type is
// handed on only where part types sharing a class differ in wording or in the fields they need.
// Without a default label, compilers that warn about unhandled enumerators point here when a
// record class is added; without a case it would have no fields.
std::vector<TEditorField> FieldsOf(TOperationPartType APartType) {
    std::vector<TEditorField> fields;
    switch (PartTypeInfo(APartType).RecordClass) {
        using enum TSerDataClass;
    case sdcNone:
    case sdcSerData:
        break;
    case sdcTextOcsData:
        AddTextOcs(fields, APartType);
        break;
    case sdcTextTypeData:
        AddCharType(fields, "CharType", "OcrType", "OcrIndex", {});
        break;
    case sdcTextPartWordData:
        // Each delimiter is a complete search of its own. Their captions are the same, so the
        // group has to tell the two apart.
        AddSearch(fields, "SearchWord", "IgnoreCase", "WholeWords", "Regex", "OcrType", "OcrIndex",
                  u"Erster Begrenzer");
        AddSearch(fields, "SearchWord2", "IgnoreCase2", "WholeWords2", "Regex2", "OcrType2",
                  "OcrIndex2", u"Zweiter Begrenzer");
        AddPartRange(fields);
        break;
    case sdcTextPartTypeData:
        AddCharType(fields, "CharType", "OcrType", "OcrIndex", u"Erster Begrenzer");
        AddCharType(fields, "CharType2", "OcrType2", "OcrIndex2", u"Zweiter Begrenzer");
        AddPartRange(fields);
        break;
    case sdcRelCharPosData:
        AddRelCharPos(fields, APartType);
        break;
    case sdcSimplePosData:
        AddSimplePos(fields, APartType);
        break;
    case sdcShiftData:
        AddShift(fields, APartType);
        break;
    case sdcSequenceData:
        AddSequence(fields);
        break;
    case sdcTrimData:
        AddTrim(fields);
        break;
    case sdcStringListData:
        fields.push_back(ReplaceFlagChecks());
        break;
    case sdcCsvData:
        AddCsv(fields);
        break;
    case sdcNotationData:
        AddNotation(fields);
        break;
    case sdcIndentData:
        AddIndent(fields, APartType);
        break;
    case sdcVariableData:
        AddVariable(fields, APartType);
        break;
    case sdcBlankLineData:
        AddBlankLines(fields);
        break;
    case sdcLineBreakData:
        AddLineBreak(fields, APartType);
        break;
    case sdcLineFilterData:
        AddLineFilter(fields);
        break;
    case sdcAreaFilterData:
        AddAreaFilter(fields);
        break;
    case sdcTextFilterData:
        AddTextFilter(fields, APartType);
        break;
    case sdcRepetitionData:
        AddRepetition(fields);
        break;
    case sdcTextAndCountData:
        fields.push_back(Field("Text", fcText, u"Zeilentext:"));
        // Zero is in range, meaning that no line with this text is kept.
        fields.push_back(Spin("Count", u"Behalten werden:", 0, kMaxNumber));
        break;
    case sdcEncodingData:
        // The upper limit is the 16-bit range of code page numbers rather than kMaxNumber.
        fields.push_back(Spin("CodePage", u"Codepage:", 0, 65535));
        fields.push_back(Field("WriteBOM", fcCheck, u"Byte-Order-Mark schreiben (nur UTF-8)"));
        break;
    case sdcLinesAsColumnData:
        fields.push_back(Field("Text", fcMultiLineText, u"Liste (ein Eintrag je Zeile):"));
        fields.push_back(Field("Prefix", fcText, u"Präfix:"));
        fields.push_back(Field("Suffix", fcText, u"Suffix:"));
        fields.push_back(
            Field("RepeatText", fcCheck, u"Liste von vorn beginnen, wenn sie erschöpft ist"));
        break;
    case sdcFileInfoData:
        AddFileInfo(fields);
        break;
    case sdcFileContentData:
        fields.push_back(Field("FilePath", fcFile, u"Datei:"));
        fields.push_back(Field("ExecuteScript", fcCheck, u"Vor dem Lesen ein Skript ausführen"));
        fields.push_back(Field("ScriptPath", fcFile, u"Skript:"));
        break;
    case sdcDateTimeFormatData:
        fields.push_back(Field("Text", fcText, u"Format:"));
        break;
    case sdcLinebreakAdjustmentData: {
        using enum strings::TLineBreakOperation;
        fields.push_back(Choice("Operation", u"Zeilenumbruch:",
                                Choices<strings::TLineBreakOperation>(
                                    {{lboAfterXChars, u"nach X Zeichen"},
                                     {lboBeforeOccurrence, u"vor dem Suchbegriff"},
                                     {lboAfterOccurrence, u"nach dem Suchbegriff"}})));
        // MaxChars belongs to lboAfterXChars, the search text below to the two choices that break
        // before or after an occurrence.
        fields.push_back(Spin("MaxChars", u"X:", 1, kMaxNumber));
        fields.push_back(Field("DelimitingText", fcText, u"Suchbegriff:"));
        fields.push_back(Field("RetainWords", fcCheck, u"Wörter nicht trennen"));
        fields.push_back(Field("RetainParagraphs", fcCheck, u"Absätze erhalten"));
        break;
    }
    case sdcEvaluationFileData:
        fields.push_back(Field("ImportFolder", fcFolder, u"Import-Ordner:"));
        fields.push_back(Field("ExportFolder", fcFolder, u"Export-Ordner:"));
        fields.push_back(Field("EvaluationFile", fcFile, u"Bewertungsdatei:"));
        fields.push_back(Spin("NumberOfFilesNeeded", u"Benötigte Dateien:", 1, kMaxNumber));
        break;
    }
    return fields;
}

// --- Property paths -------------------------------------------------------------

/// The object holding the last step of APath and that step's property.
template <class Object>
std::pair<Object*, const rtl::TPropertyInfo*> Resolve(Object& ARecord, std::string_view APath) {
    // Moves down one object per dot. For StartInfo.AdjustmentInfo.Value it enters StartInfo, then
    // AdjustmentInfo, and returns the latter together with its property Value. A path without a
    // dot ends in the first round with the record itself.
    Object* object = &ARecord;
    while (true) {
        const std::size_t dot = APath.find('.');
        // Without a further dot, dot is npos and substr yields the whole rest, which is the last
        // step.
        const rtl::TPropertyInfo* info = rtl::FindProperty(*object, APath.substr(0, dot));
        if (!info)
            return {nullptr, nullptr};
        if (dot == std::string_view::npos)
            return {object, info};
        // Only an object can be stepped into. Each failure gives the null pair, which ReadField
        // reports as nullopt and WriteField as false.
        if (info->Kind != TPropertyKind::pkObject)
            return {nullptr, nullptr};
        // The constness of Object decides at compile time: ReadField walks a const record through
        // GetObject, while WriteField needs an object it may change.
        if constexpr (std::is_const_v<Object>)
            object = info->GetObject(*object);
        else
            object = info->EditObject(*object);
        if (!object)
            return {nullptr, nullptr};
        APath.remove_prefix(dot + 1);
    }
}

/// The bits a check list may change.
std::uint64_t OfferedBits(const TEditorField& AField) {
    // Sets one bit per choice at the position of its ordinal: ordinals 0 and 3 give binary 1001.
    // The 1 is widened to 64 bits before the shift, so ordinals above 31 work too.
    std::uint64_t bits = 0;
    for (const TFieldChoice& choice : AField.Choices)
        bits |= std::uint64_t{1} << choice.Ordinal;
    return bits;
}

} // namespace

const TEditorDescription& EditorDescription(TOperationPartType APartType) {
    // The local static is built on the first call, and the language makes concurrent first callers
    // wait for it. It is const from then on, so the returned reference can be kept until the
    // program ends.
    static const auto table = [] {
        std::array<TEditorDescription, rtl::EnumCount<TOperationPartType>()> descriptions;
        for (const auto partType : rtl::EnumMembers<TOperationPartType>()) {
            // The ordinal is the index here and in the lookup below, so the enumerators must run
            // from 0 without gaps.
            auto& description = descriptions[static_cast<std::size_t>(partType)];
            description.PartType = partType;
            description.Fields = FieldsOf(partType);
        }
        return descriptions;
    }();
    return table[static_cast<std::size_t>(APartType)];
}

// Turns the stored value into what the control shows. The result is nullopt when the path leads
// nowhere, the property has no getter, or the type of its value does not fit the control.
std::optional<TPropertyValue> ReadField(const TSerData& ARecord, const TEditorField& AField) {
    // Uses the common base class, because the steps of a path can lead to objects that are not
    // TSerData.
    const auto [object, info] = Resolve<const rtl::TPersistent>(ARecord, AField.Property);
    if (!object || !info->Get)
        return std::nullopt;
    TPropertyValue value = info->Get(*object);
    switch (AField.Control) {
    case fcText:
    case fcMultiLineText:
    case fcFile:
    case fcFolder:
        if (std::holds_alternative<String>(value))
            return value;
        return std::nullopt;
    case fcCheck:
        if (const bool* flag = std::get_if<bool>(&value))
            return TPropertyValue{AField.Inverted ? !*flag : *flag};
        return std::nullopt;
    case fcSpin:
        if (const auto* number = std::get_if<std::int32_t>(&value))
            return TPropertyValue{static_cast<std::int32_t>(*number + AField.Offset)};
        // Unsigned values are cut to kMaxNumber before the conversion, since 4294967295 would
        // otherwise come out as -1.
        if (const auto* number = std::get_if<std::uint32_t>(&value))
            return TPropertyValue{static_cast<std::int32_t>(
                std::min<std::uint32_t>(*number, static_cast<std::uint32_t>(kMaxNumber)) +
                AField.Offset)};
        return std::nullopt;
    case fcChoice:
        if (std::holds_alternative<TEnumValue>(value))
            return value;
        return std::nullopt;
    case fcChecks:
        // Flags that the list does not offer are masked out, so the caller sees only bits it has a
        // box for.
        if (const auto* set = std::get_if<TSetValue>(&value))
            return TPropertyValue{TSetValue{set->Bits & OfferedBits(AField)}};
        return std::nullopt;
    }
    return std::nullopt;
}

// Undoes the conversions of ReadField and returns the setter's own verdict. False also stands for
// a path that leads nowhere, a missing accessor, or, for check boxes, spin boxes and check lists,
// a value of the wrong type; the setter is not called then.
bool WriteField(TSerData& ARecord, const TEditorField& AField, const TPropertyValue& AValue) {
    const auto [object, info] = Resolve<rtl::TPersistent>(ARecord, AField.Property);
    if (!object || !info->Set || !info->Get)
        return false;
    switch (AField.Control) {
    case fcText:
    case fcMultiLineText:
    case fcFile:
    case fcFolder:
    case fcChoice:
        // Texts and choices are stored as they come, and whether the type of AValue fits is left
        // to the setter.
        return info->Set(*object, AValue);
    case fcCheck:
        if (const bool* flag = std::get_if<bool>(&AValue))
            return info->Set(*object, TPropertyValue{AField.Inverted ? !*flag : *flag});
        return false;
    case fcSpin: {
        const auto* number = std::get_if<std::int32_t>(&AValue);
        if (!number)
            return false;
        const std::int32_t stored = *number - AField.Offset;
        // Callers pass a signed number for unsigned properties too. A negative result is refused
        // because the cast would wrap: an entered 0 with offset 1 gives -1, which would be stored
        // as 4294967295. Signed properties take negative numbers, as Increment needs.
        if (info->Kind == TPropertyKind::pkCardinal)
            return stored >= 0 &&
                   info->Set(*object, TPropertyValue{static_cast<std::uint32_t>(stored)});
        return info->Set(*object, TPropertyValue{stored});
    }
    case fcChecks: {
        const auto* set = std::get_if<TSetValue>(&AValue);
        // The setter receives a whole set, so the current one is read first to preserve the flags
        // that the user cannot see.
        const TPropertyValue stored = info->Get(*object);
        const auto* current = std::get_if<TSetValue>(&stored);
        if (!set || !current)
            return false;
        // Bits outside the offer come from the record and those inside it from the user. With
        // current 1001, offered 0011 and chosen 0010 in binary, the parts 1000 and 0010 combine to
        // 1010.
        const std::uint64_t offered = OfferedBits(AField);
        return info->Set(
            *object, TPropertyValue{TSetValue{(current->Bits & ~offered) | (set->Bits & offered)}});
    }
    }
    return false;
}

// Collects each distinct text once, in the order of first appearance and starting with
// kNoSettingsText. It goes through EditorDescription, so it builds the table if that has not
// happened yet.
std::vector<StringView> EditorTableTexts() {
    std::vector<StringView> texts{kNoSettingsText};
    const auto add = [&](StringView AText) {
        // Fields without a group carry an empty text, which is skipped. A caption such as the one
        // for the occurrence is shared by several fields and is entered only the first time.
        if (!AText.empty() && std::find(texts.begin(), texts.end(), AText) == texts.end())
            texts.push_back(AText);
    };
    for (const auto partType : rtl::EnumMembers<TOperationPartType>())
        for (const TEditorField& field : EditorDescription(partType).Fields) {
            add(field.Caption);
            add(field.Group);
            for (const TFieldChoice& choice : field.Choices)
                add(choice.Caption);
        }
    return texts;
}

} // namespace morvane::app::actions
