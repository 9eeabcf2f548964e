/*
 * Turns an operation type, a side and a part type into the German texts and visibility flags shown
 * for that side of an action. An operation is first mapped to a text type per side, and that text
 * type then finds the question and the verb. Part-type captions come from a second table, filled
 * from the menu entries and completed with fixed captions. Both tables are built once on first use
 * and not changed afterwards, so the string views handed out point into storage that stays in
 * place. Apart from ShownPartTypeCaption, which translates, the functions deal in untranslated
 * German keys.
 */
#include "app/actions/OperationTexts.h"

#include "app/shared/Translation.h"
#include "rtl/strings/Utils.h"

#include <algorithm>
#include <array>
#include <set>

namespace morvane::app::actions {

namespace {

using enum TOperationTextType;
using enum TOperationType;
using enum TOperationPartType;

// One question and verb shared by several text types. "Womit soll ersetzt werden?" with "Ersetze
// durch" serves the right side of the text, line-text and lines replacement alike. An empty
// CbCatText marks a side that has no verb.
struct TTextRow {
    std::u16string_view Caption;
    std::u16string_view CbCatText;
    std::vector<TOperationTextType> Types;
};

// clang-format off
const TTextRow kTextRows[] = {
    {u"Was soll ersetzt werden?", u"Ersetze", {ottTextReplace, ottLinesReplace}},
    {u"Was soll ersetzt werden?", u"Ersetze in jeder Zeile", {ottLineTextReplace}},
    {u"Womit soll ersetzt werden?", u"Ersetze durch", {ottTextReplaceWith, ottLineTextReplaceWith, ottLinesReplaceWith}},
    {u"Wo soll eingefügt werden?", u"Füge ein", {ottTextInsertOn, ottLinesInsertOn}},
    {u"Wo soll eingefügt werden?", u"Füge ein in jeder Zeile", {ottLineTextInsertOn}},
    {u"Was soll eingefügt werden?", u"Füge ein", {ottTextInsert, ottLineTextInsert, ottLinesInsert}},
    {u"Was soll verschoben werden?", u"Verschiebe", {ottTextMove, ottLinesMove}},
    {u"Was soll verschoben werden?", u"Verschiebe in jeder Zeile", {ottLineTextMove}},
    {u"Wohin soll verschoben werden?", u"Verschiebe", {ottTextMoveTo, ottLineTextMoveTo, ottLinesMoveTo}},
    {u"Was soll vertauscht werden?", u"Vertausche", {ottTextSwap, ottLinesSwap}},
    {u"Was soll vertauscht werden?", u"Vertausche in jeder Zeile", {ottLineTextSwap}},
    {u"Womit soll vertauscht werden?", u"Vertausche mit", {ottTextSwapWith, ottLineTextSwapWith, ottLinesSwapWith}},
    {u"Was soll entfernt werden?", u"Entferne", {ottTextRemove, ottLinesRemove}},
    {u"Was soll entfernt werden?", u"Entferne in jeder Zeile", {ottLineTextRemove}},
    {u"Was soll extrahiert werden?", u"Extrahiere", {ottTextExtract, ottLinesExtract}},
    {u"Was soll extrahiert werden?", u"Extrahiere in jeder Zeile", {ottLineTextExtract}},
    {u"Was soll anders geschrieben werden?", u"Ändere", {ottTextChangeCase}},
    {u"Was soll anders geschrieben werden?", u"Ändere in jeder Zeile", {ottLineTextChangeCase}},
    {u"Wie soll geschrieben werden?", u"Schreibe", {ottTextChangeCaseTo, ottLineTextChangeCaseTo}},
    {u"Was soll eingerückt werden?", u"Rücke ein", {ottLinesIndent}},
    {u"Wie soll eingerückt werden?", u"Rücke ein", {ottLinesIndentLike}},
    {u"Was soll gespeichert werden?", u"Speichere", {ottTextSave, ottLineTextSave, ottLinesSave, ottVariableSave, ottConstantSave, ottFileInfoSave, ottFileContentSave, ottCurrentDateSave}},
    {u"Wohin soll gespeichert werden?", u"", {ottTextSaveTo, ottLineTextSaveTo, ottLinesSaveTo, ottVariableSaveTo, ottConstantSaveTo, ottFileInfoSaveTo, ottFileContentSaveTo, ottCurrentDateSaveTo}},
    {u"Mehrfach-Ersetzen [Wörterbuch]", u"", {ottTextMultiReplaceDictionary, ottLineTextMultiReplaceDictionary}},
    {u"Mehrfach-Ersetzen [Sequenz]", u"", {ottTextMultiReplaceSequence, ottLineTextMultiReplaceSequence}},
    {u"Ersetzen mit CSV-Datei", u"", {ottTextCsvReplace, ottLineTextCsvReplace}},
    {u"Zeilenfilter", u"", {ottLineFilter}},
    {u"Textfilter", u"", {ottTextFilter}},
    {u"Variablenfilter", u"", {ottVariableFilter}},
    {u"Aktionen nur auf Bereich anwenden", u"", {ottAreaLimiter}},
    {u"Aktionen nur auf Variableninhalt anwenden", u"", {ottVariableLimiter}},
    {u"Wiederholen", u"", {ottRepeater}},
    {u"Dateikodierung ändern", u"", {ottChangeEncoding}},
    {u"Zeilenumbruchskodierung ändern", u"", {ottChangeLineBreaks}},
    {u"Bewertungsdatei anwenden", u"", {ottApplyEvaluationFile}},
};

// Links an operation to the text types of its left and right record slots. ottUnknown on the right
// means that the operation has no right side to describe.
struct TSidesRow {
    TOperationType Op;
    TOperationTextType Left;
    TOperationTextType Right;
};

// The sides follow the record slots, not the order of a spoken sentence: for insertions the place
// is on the left (ottTextInsertOn) and the inserted text on the right (ottTextInsert), while
// replace and move have the affected text on the left. Swapping the two would put the questions
// above the wrong editors.
constexpr TSidesRow kSides[] = {
    {otTextReplace, ottTextReplace, ottTextReplaceWith},
    {otLineTextReplace, ottLineTextReplace, ottLineTextReplaceWith},
    {otLinesReplace, ottLinesReplace, ottLinesReplaceWith},
    {otTextInsert, ottTextInsertOn, ottTextInsert},
    {otLineTextInsert, ottLineTextInsertOn, ottLineTextInsert},
    {otLinesInsert, ottLinesInsertOn, ottLinesInsert},
    {otTextMove, ottTextMove, ottTextMoveTo},
    {otLineTextMove, ottLineTextMove, ottLineTextMoveTo},
    {otLinesMove, ottLinesMove, ottLinesMoveTo},
    {otTextSwap, ottTextSwap, ottTextSwapWith},
    {otLineTextSwap, ottLineTextSwap, ottLineTextSwapWith},
    {otLinesSwap, ottLinesSwap, ottLinesSwapWith},
    {otTextRemove, ottTextRemove, ottUnknown},
    {otLineTextRemove, ottLineTextRemove, ottUnknown},
    {otLinesRemove, ottLinesRemove, ottUnknown},
    {otTextExtract, ottTextExtract, ottUnknown},
    {otLineTextExtract, ottLineTextExtract, ottUnknown},
    {otLinesExtract, ottLinesExtract, ottUnknown},
    {otTextChangeCase, ottTextChangeCase, ottTextChangeCaseTo},
    {otLineTextChangeCase, ottLineTextChangeCase, ottLineTextChangeCaseTo},
    {otLinesIndent, ottLinesIndent, ottLinesIndentLike},
    {otTextMultiReplaceDictionary, ottTextMultiReplaceDictionary, ottUnknown},
    {otTextMultiReplaceSequence, ottTextMultiReplaceSequence, ottUnknown},
    {otTextCsvReplace, ottTextCsvReplace, ottUnknown},
    {otLineTextMultiReplaceDictionary, ottLineTextMultiReplaceDictionary, ottUnknown},
    {otLineTextMultiReplaceSequence, ottLineTextMultiReplaceSequence, ottUnknown},
    {otLineTextCsvReplace, ottLineTextCsvReplace, ottUnknown},
    {otSaveToVariableText, ottTextSave, ottTextSaveTo},
    {otSaveToVariableLineText, ottLineTextSave, ottLineTextSaveTo},
    {otSaveToVariableLines, ottLinesSave, ottLinesSaveTo},
    {otSaveToVariableVariable, ottVariableSave, ottVariableSaveTo},
    {otSaveToVariableConstant, ottConstantSave, ottConstantSaveTo},
    {otSaveToVariableFileInfo, ottFileInfoSave, ottFileInfoSaveTo},
    {otSaveToVariableFileContent, ottFileContentSave, ottFileContentSaveTo},
    {otSaveToVariableCurrentDateTime, ottCurrentDateSave, ottCurrentDateSaveTo},
    {otChangeLineBreaks, ottChangeLineBreaks, ottUnknown},
    {otChangeEncoding, ottChangeEncoding, ottUnknown},
    {otApplyEvaluationFile, ottApplyEvaluationFile, ottUnknown},
    {otLineFilter, ottLineFilter, ottUnknown},
    {otTextFilter, ottTextFilter, ottUnknown},
    {otVariableFilter, ottVariableFilter, ottUnknown},
    {otAreaLimiter, ottAreaLimiter, ottUnknown},
    {otVariableLimiter, ottVariableLimiter, ottUnknown},
    {otRepeater, ottRepeater, ottUnknown},
};

// Caption for a part type that gets none from a menu entry. Text and line-text variants have
// separate rows even where the words are the same, because the lookup goes by part type.
struct TFixedCaption {
    TOperationPartType PartType;
    std::u16string_view Caption;
};

/// Part types that no menu offers.
constexpr TFixedCaption kFixedCaptions[] = {
    {optSaveToVariable, u"Speichere in"},
    {optSaveVariable, u"Speichere Variableninhalt"},
    {optSaveConstant, u"Speichere festen Wert"},
    {optSaveFileInfo, u"Speichere Dateiinformationen"},
    {optSaveFileContent, u"Speichere Dateiinhalt"},
    {optSaveCurrentDateTime, u"Speichere aktuelles Datum"},
    {optTextMultiReplaceDictionary, u"Mehrfach-Ersetzen [Wörterbuch]"},
    {optLineTextMultiReplaceDictionary, u"Mehrfach-Ersetzen [Wörterbuch]"},
    {optTextMultiReplaceSequence, u"Mehrfach-Ersetzen [Sequenz]"},
    {optLineTextMultiReplaceSequence, u"Mehrfach-Ersetzen [Sequenz]"},
    {optCsv, u"Ersetzen mit CSV-Datei"},
    {optLineTextCsv, u"Ersetzen mit CSV-Datei"},
    {optLineFilter, u"Zeilenfilter"},
    {optTextFilter, u"Textfilter"},
    {optVariableFilter, u"Variablenfilter"},
    {optAreaLimiter, u"Bereich bearbeiten"},
    {optVariableLimiter, u"Variableninhalt bearbeiten"},
    {optRepeater, u"Wiederholen"},
    {optChangeEncoding, u"Dateikodierung ändern"},
    {optChangeLineBreaks, u"Zeilenumbruchskodierung ändern"},
    {optApplyEvaluationFile, u"Bewertungsdatei anwenden"},
};

// Both SubMenu and Entry must match, since an entry such as "definiert durch Position" occurs
// under "einen Bereich" as well as "einem Bereich" and needs a different caption in each. The
// comparison is by exact text, so a menu text changed in the part-type table has to be changed
// here too; otherwise the caption falls back to the bare entry.
struct TSubMenuCaption {
    std::u16string_view SubMenu;
    std::u16string_view Entry;
    std::u16string_view Caption;
};

/// Entries of a sub-menu are captioned with the sub-menu folded in.
constexpr TSubMenuCaption kSubMenuCaptions[] = {
    {u"einen Bereich", u"definiert durch Suchbegriff", u"einen Bereich (... Suchbegriff)"},
    {u"einen Bereich", u"definiert durch Zeichentyp", u"einen Bereich (... Zeichentyp)"},
    {u"einen Bereich", u"definiert durch Position", u"einen Bereich (... Position)"},
    {u"einem Bereich", u"definiert durch Suchbegriff", u"einem Bereich (... Suchbegriff)"},
    {u"einem Bereich", u"definiert durch Zeichentyp", u"einem Bereich (... Zeichentyp)"},
    {u"einem Bereich", u"definiert durch Position", u"einem Bereich (... Position)"},
    {u"Nummerierung", u"fortlaufend", u"fortlaufende Nummerierung"},
    {u"Nummerierung", u"zufällig", u"zufällige Nummerierung"},
};
// clang-format on

/// Part types whose caption differs from their menu entry ("einem Bereich
/// (... Suchbegriff)").
constexpr std::array kAccusativeRangeByText{optSwapLinesWithRangeByText, optIndentLinesRangeByText};
// The same words as the first row of kSubMenuCaptions, so both uses share one translation key.
constexpr std::u16string_view kRangeByTextCaption = u"einen Bereich (... Suchbegriff)";

// Derives a caption from the part type's row in the operation catalogue. No value means "no menu
// entry" and leaves the part type to the fixed captions.
std::optional<std::u16string_view> CaptionFromMenu(TOperationPartType APartType) {
    const TPartTypeInfo& info = PartTypeInfo(APartType);
    if (info.MenuEntry.empty())
        return std::nullopt;
    // Has to come before the sub-menu steps, which would settle on the caption derived from the
    // menu entry and never reach the exception.
    if (std::find(kAccusativeRangeByText.begin(), kAccusativeRangeByText.end(), APartType) !=
        kAccusativeRangeByText.end())
        return kRangeByTextCaption;
    if (info.SubMenu.empty())
        return info.MenuEntry;
    // For example, sub-menu "Nummerierung" with entry "zufällig" gives "zufällige Nummerierung".
    for (const auto& row : kSubMenuCaptions)
        if (row.SubMenu == info.SubMenu && row.Entry == info.MenuEntry)
            return row.Caption;
    // A sub-menu entry without a folding row keeps its own text, so a new sub-menu still yields a
    // caption, though without the sub-menu's name.
    return info.MenuEntry;
}

bool IsAnyOf(TOperationType AOpType, std::initializer_list<TOperationType> ATypes) {
    return std::find(ATypes.begin(), ATypes.end(), AOpType) != ATypes.end();
}

/// The left header shows only the operation's title.
bool ShowsTitleOnly(TOperationType AOpType) {
    // Having one side is not the criterion: otTextRemove has no right side either, yet keeps its
    // verb and part type. The operations listed here have an empty verb in kTextRows, and their
    // question text is the title itself.
    return IsAnyOf(AOpType,
                   {otTextMultiReplaceDictionary, otTextMultiReplaceSequence, otTextCsvReplace,
                    otLineTextMultiReplaceDictionary, otLineTextMultiReplaceSequence,
                    otLineTextCsvReplace, otChangeLineBreaks, otChangeEncoding,
                    otApplyEvaluationFile, otLineFilter, otTextFilter, otVariableFilter,
                    otAreaLimiter, otVariableLimiter, otRepeater});
}

/// Save operations whose left part type is fixed: the label stays, the verb
/// button goes.
bool HasFixedLeftPartType(TOperationType AOpType) {
    // A subset of the list in IsSaveToVariable. The three remaining save operations (text, line
    // text, lines) let the user pick the left part type and so keep the button.
    return IsAnyOf(AOpType,
                   {otSaveToVariableVariable, otSaveToVariableConstant, otSaveToVariableFileInfo,
                    otSaveToVariableFileContent, otSaveToVariableCurrentDateTime});
}

// Decides about the right verb only. The right side of these operations has the question "Wohin
// soll gespeichert werden?" and an empty verb, so a button would have no text.
bool IsSaveToVariable(TOperationType AOpType) {
    return IsAnyOf(AOpType,
                   {otSaveToVariableText, otSaveToVariableLineText, otSaveToVariableLines,
                    otSaveToVariableVariable, otSaveToVariableConstant, otSaveToVariableFileInfo,
                    otSaveToVariableFileContent, otSaveToVariableCurrentDateTime});
}

} // namespace

TOperationTexts::TOperationTexts() {
    // Spreads each row over its text types, giving every type its own copy of the strings.
    // try_emplace keeps an existing entry, so if a type were listed in two rows, the earlier row
    // would win.
    for (const TTextRow& row : kTextRows)
        for (const TOperationTextType type : row.Types)
            FDict.try_emplace(type, String(row.Caption), String(row.CbCatText));
}

// The pointer refers to the entry inside the map and is valid as long as this object lives; the
// caller does not own it.
const TOperationTextInfo* TOperationTexts::Find(TOperationTextType AType) const {
    const auto found = FDict.find(AType);
    return found == FDict.end() ? nullptr : &found->second;
}

// The constructor reads kTextRows, which holds vectors and is therefore filled during program
// start-up. The first call must come after that, not from the initializer of a global object in
// another source file.
const TOperationTexts& OperationTexts() {
    static const TOperationTexts texts;
    return texts;
}

TOperationTextTypes OperationTextTypes(TOperationType AOpType) {
    for (const TSidesRow& row : kSides)
        if (row.Op == AOpType)
            return {row.Left, row.Right};
    // Operations without a row get ottUnknown on both sides, which DescribeSide turns into two
    // hidden panes.
    return {};
}

// The order of the three steps matters, because emplace does not overwrite: a caption from a menu
// takes precedence over a fixed one for the same part type.
TPartTypeCaptions::TPartTypeCaptions() {
    for (const TOperationPartType part : rtl::EnumMembers<TOperationPartType>())
        if (const auto caption = CaptionFromMenu(part))
            FDict.emplace(part, String(*caption));
    for (const TFixedCaption& row : kFixedCaptions)
        FDict.emplace(row.PartType, String(row.Caption));
    // Gives optUnKnown an entry with empty text, so Find can tell "known, but blank" from "no
    // caption at all".
    FDict.emplace(optUnKnown, String());
}

// The view points into the map's string and must not outlive this object. An empty view is a valid
// result and differs from no value.
std::optional<StringView> TPartTypeCaptions::Find(TOperationPartType APartType) const {
    const auto found = FDict.find(APartType);
    if (found == FDict.end())
        return std::nullopt;
    return StringView(found->second);
}

const TPartTypeCaptions& PartTypeCaptions() {
    static const TPartTypeCaptions captions;
    return captions;
}

// Merges the two cases that Find keeps apart: a blank caption and a missing one both come back as
// an empty view.
StringView PartTypeCaption(TOperationPartType APartType) {
    return PartTypeCaptions().Find(APartType).value_or(StringView());
}

String ShownPartTypeCaption(StringView AGerman, const shared::TTranslation& ATranslation) {
    String shown = ATranslation.Translate(AGerman);
    // Lower case is applied to the translated text, not to the key, because the translation is
    // looked up by the German wording with its capitals.
    if (ATranslation.GetLanguage() == rtl::TLanguageType::lngEn)
        shown = rtl::strings::LowerCase(shown);
    return shown;
}

// For otSaveToVariableConstant with optSaveConstant, the left side gets "Was soll gespeichert
// werden?" and the label "Speichere festen Wert" without a verb button. For otTextRemove, the
// right side comes back hidden.
TSideDescription DescribeSide(TOperationType AOpType, TFrameType ASide,
                              TOperationPartType APartType) {
    TSideDescription side;
    const TOperationTextTypes types = OperationTextTypes(AOpType);
    // tftBoth names no single side and ends as ottUnknown, like a missing side.
    side.TextType = ASide == TFrameType::tftRight  ? types.Right
                    : ASide == TFrameType::tftLeft ? types.Left
                                                   : TOperationTextType::ottUnknown;
    const TOperationTextInfo* texts = OperationTexts().Find(side.TextType);
    // Returns the defaults: not visible, no texts, both flags false. The part type passed in is
    // ignored here.
    if (!texts)
        return side;
    side.Visible = true;
    // Texts are filled in even where a flag below hides them, so a caller has to go by VerbVisible
    // and PartTypeVisible, not by whether a text is empty.
    side.Question = texts->FCaption;
    side.Verb = texts->FCbCatText;
    side.PartTypeCaption = PartTypeCaption(APartType);
    if (ASide == TFrameType::tftLeft) {
        side.VerbVisible = !ShowsTitleOnly(AOpType) && !HasFixedLeftPartType(AOpType);
        side.PartTypeVisible = !ShowsTitleOnly(AOpType);
    } else {
        // The title-only operations need no check here, since they have no right text type and
        // have already returned.
        side.VerbVisible = !IsSaveToVariable(AOpType);
        side.PartTypeVisible = true;
    }
    return side;
}

std::vector<StringView> ActionDescriptionTexts() {
    // The set compares the characters, not the addresses, so "Textfilter", which is both a title
    // and a part-type caption, is returned once. The result is therefore sorted by text and does
    // not follow the tables.
    std::set<StringView> texts;
    for (const TTextRow& row : kTextRows) {
        texts.insert(row.Caption);
        if (!row.CbCatText.empty())
            texts.insert(row.CbCatText);
    }
    // Goes through the finished caption table rather than the menu entries, so the folded forms
    // are collected as they are later looked up. Part types with a blank or missing caption are
    // skipped.
    for (const TOperationPartType part : rtl::EnumMembers<TOperationPartType>())
        if (const StringView caption = PartTypeCaption(part); !caption.empty())
            texts.insert(caption);
    return {texts.begin(), texts.end()};
}

} // namespace morvane::app::actions
