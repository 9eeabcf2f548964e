// The words that describe the sides of the selected action: questions,
// verbs, part-type captions and which of them the panel shows, in German
// and through the shipped English translation.

#include "app/actions/OperationTexts.h"

#include "app/actions/SerInfo.h"
#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"
#include "rtl/strings/Utils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace morvane::app::actions {
namespace {

using enum TOperationType;
using enum TOperationPartType;
using enum TOperationTextType;
using enum TFrameType;
using rtl::strings::ToUtf8;

/// What a new action of an operation type shows: question, verb and
/// part-type label of each side; a hidden control (or a side without pane)
/// reads as the empty text.
struct TShown {
    // The order matters: the expected tables fill these fields by position. Fields left out at the
    // end of a row stay empty, so a row of empty braces describes an operation that shows nothing
    // at all.
    String LeftQuestion, LeftVerb, LeftLabel, RightQuestion, RightVerb, RightLabel;
    bool operator==(const TShown&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print both sides of a
// failed comparison. The texts are converted to UTF-8 for the narrow stream; a double bar
// separates the left side from the right.
void PrintTo(const TShown& AShown, std::ostream* AOut) {
    *AOut << "{" << ToUtf8(AShown.LeftQuestion) << " | " << ToUtf8(AShown.LeftVerb) << " | "
          << ToUtf8(AShown.LeftLabel) << " || " << ToUtf8(AShown.RightQuestion) << " | "
          << ToUtf8(AShown.RightVerb) << " | " << ToUtf8(AShown.RightLabel) << "}";
}

// Creates a new action, so the part types are the operation's defaults, and asks DescribeSide
// about the left and the right side in turn. Questions and verbs go through AText and labels
// through ACaption, because in English a label follows a case rule of its own. Passing functions
// lets the German and the English tests share this path.
TShown ShownFor(TOperationType AOpType, const std::function<String(StringView)>& AText,
                const std::function<String(StringView)>& ACaption) {
    // Must outlive the lambda below, which takes the records of both sides out of it.
    const auto action = TSerInfo::Create(AOpType);
    TShown shown;
    // Writes straight into the three members of the side it is given. What it does not assign
    // stays empty, and that is how the tables spell a hidden control.
    const auto side = [&](TFrameType ASide, String& AQuestion, String& AVerb, String& ALabel) {
        // A side may hold no record, for instance the right side of an operation that only
        // removes. It is then described with optUnKnown instead of reading through the null
        // pointer.
        const TSerData* record = action->Frame(ASide)->get();
        const TSideDescription d =
            DescribeSide(AOpType, ASide, record ? record->OpPartType : optUnKnown);
        // Returning here leaves all three texts empty, so an operation without a right pane ends
        // its row with three empty strings.
        if (!d.Visible)
            return;
        // The question has no visibility flag of its own: a visible side always shows it. For
        // operations such as otLineFilter it is the only text, a title rather than a question.
        AQuestion = AText(d.Question);
        // Verb and label are hidden independently. For otSaveToVariableConstant the left verb is
        // hidden and the label alone reads "Speichere festen Wert", while for otLineFilter both
        // are hidden.
        AVerb = d.VerbVisible ? AText(d.Verb) : String();
        ALabel = d.PartTypeVisible ? ACaption(d.PartTypeCaption) : String();
    };
    side(tftLeft, shown.LeftQuestion, shown.LeftVerb, shown.LeftLabel);
    side(tftRight, shown.RightQuestion, shown.RightVerb, shown.RightLabel);
    return shown;
}

// The table must hold a row for each operation type. Map keys are unique, so comparing its size
// with the enum count fails for a new enumerator without a row and also for a key entered twice.
// Types that show nothing therefore need their empty row as well.
TEST(ActionDescription, EveryOperationShowsItsQuestionsVerbsAndLabelsInGerman) {
    // clang-format off
    const std::map<TOperationType, TShown> expected{
        {otTextReplace, {u"Was soll ersetzt werden?", u"Ersetze", u"einen Text", u"Womit soll ersetzt werden?", u"Ersetze durch", u"einen Text"}},
        {otTextInsert, {u"Wo soll eingefügt werden?", u"Füge ein", u"an Position", u"Was soll eingefügt werden?", u"Füge ein", u"einen Text"}},
        {otTextMove, {u"Was soll verschoben werden?", u"Verschiebe", u"einen Text", u"Wohin soll verschoben werden?", u"Verschiebe", u"vorwärts/rückwärts"}},
        {otTextSwap, {u"Was soll vertauscht werden?", u"Vertausche", u"einen Text", u"Womit soll vertauscht werden?", u"Vertausche mit", u"einem Text"}},
        {otTextRemove, {u"Was soll entfernt werden?", u"Entferne", u"einen Text", u"", u"", u""}},
        {otTextExtract, {u"Was soll extrahiert werden?", u"Extrahiere", u"einen Zeichentyp", u"", u"", u""}},
        {otTextChangeCase, {u"Was soll anders geschrieben werden?", u"Ändere", u"den gesamten Text", u"Wie soll geschrieben werden?", u"Schreibe", u"nach Vorgabe"}},
        {otTextMultiReplaceDictionary, {u"Mehrfach-Ersetzen [Wörterbuch]", u"", u"", u"", u"", u""}},
        {otTextMultiReplaceSequence, {u"Mehrfach-Ersetzen [Sequenz]", u"", u"", u"", u"", u""}},
        {otTextCsvReplace, {u"Ersetzen mit CSV-Datei", u"", u"", u"", u"", u""}},
        {otLineTextReplace, {u"Was soll ersetzt werden?", u"Ersetze in jeder Zeile", u"einen Text", u"Womit soll ersetzt werden?", u"Ersetze durch", u"einen Text"}},
        {otLineTextInsert, {u"Wo soll eingefügt werden?", u"Füge ein in jeder Zeile", u"an Position", u"Was soll eingefügt werden?", u"Füge ein", u"einen Text"}},
        {otLineTextMove, {u"Was soll verschoben werden?", u"Verschiebe in jeder Zeile", u"einen Text", u"Wohin soll verschoben werden?", u"Verschiebe", u"vorwärts/rückwärts"}},
        {otLineTextSwap, {u"Was soll vertauscht werden?", u"Vertausche in jeder Zeile", u"einen Text", u"Womit soll vertauscht werden?", u"Vertausche mit", u"einem Text"}},
        {otLineTextRemove, {u"Was soll entfernt werden?", u"Entferne in jeder Zeile", u"einen Text", u"", u"", u""}},
        {otLineTextExtract, {u"Was soll extrahiert werden?", u"Extrahiere in jeder Zeile", u"einen Zeichentyp", u"", u"", u""}},
        {otLineTextChangeCase, {u"Was soll anders geschrieben werden?", u"Ändere in jeder Zeile", u"den gesamten Text", u"Wie soll geschrieben werden?", u"Schreibe", u"nach Vorgabe"}},
        {otLineTextMultiReplaceDictionary, {u"Mehrfach-Ersetzen [Wörterbuch]", u"", u"", u"", u"", u""}},
        {otLineTextMultiReplaceSequence, {u"Mehrfach-Ersetzen [Sequenz]", u"", u"", u"", u"", u""}},
        {otLineTextCsvReplace, {u"Ersetzen mit CSV-Datei", u"", u"", u"", u"", u""}},
        {otLinesReplace, {u"Was soll ersetzt werden?", u"Ersetze", u"Zeile Nr. X", u"Womit soll ersetzt werden?", u"Ersetze durch", u"einen Text"}},
        {otLinesMove, {u"Was soll verschoben werden?", u"Verschiebe", u"Zeile Nr. X", u"Wohin soll verschoben werden?", u"Verschiebe", u"an eine Position"}},
        {otLinesSwap, {u"Was soll vertauscht werden?", u"Vertausche", u"Zeile Nr. X", u"Womit soll vertauscht werden?", u"Vertausche mit", u"Zeile Nr. X"}},
        {otLinesIndent, {u"Was soll eingerückt werden?", u"Rücke ein", u"alle Zeilen", u"Wie soll eingerückt werden?", u"Rücke ein", u"nach Vorgabe"}},
        {otLinesRemove, {u"Was soll entfernt werden?", u"Entferne", u"Zeile Nr. X", u"", u"", u""}},
        {otLinesInsert, {u"Wo soll eingefügt werden?", u"Füge ein", u"an Position", u"Was soll eingefügt werden?", u"Füge ein", u"einen Text"}},
        {otLinesExtract, {u"Was soll extrahiert werden?", u"Extrahiere", u"Zeile Nr. X", u"", u"", u""}},
        {otSaveToVariableText, {u"Was soll gespeichert werden?", u"Speichere", u"einen Zeichentyp", u"Wohin soll gespeichert werden?", u"", u"Speichere in"}},
        {otSaveToVariableLineText, {u"Was soll gespeichert werden?", u"Speichere", u"einen Zeichentyp", u"Wohin soll gespeichert werden?", u"", u"Speichere in"}},
        {otSaveToVariableLines, {u"Was soll gespeichert werden?", u"Speichere", u"Zeile Nr. X", u"Wohin soll gespeichert werden?", u"", u"Speichere in"}},
        {otSaveToVariableVariable, {u"Was soll gespeichert werden?", u"", u"Speichere Variableninhalt", u"Wohin soll gespeichert werden?", u"", u"Speichere in"}},
        {otSaveToVariableConstant, {u"Was soll gespeichert werden?", u"", u"Speichere festen Wert", u"Wohin soll gespeichert werden?", u"", u"Speichere in"}},
        {otSaveToVariableFileInfo, {u"Was soll gespeichert werden?", u"", u"Speichere Dateiinformationen", u"Wohin soll gespeichert werden?", u"", u"Speichere in"}},
        {otSaveToVariableFileContent, {u"Was soll gespeichert werden?", u"", u"Speichere Dateiinhalt", u"Wohin soll gespeichert werden?", u"", u"Speichere in"}},
        {otSaveToVariableCurrentDateTime, {u"Was soll gespeichert werden?", u"", u"Speichere aktuelles Datum", u"Wohin soll gespeichert werden?", u"", u"Speichere in"}},
        {otChangeLineBreaks, {u"Zeilenumbruchskodierung ändern", u"", u"", u"", u"", u""}},
        {otChangeEncoding, {u"Dateikodierung ändern", u"", u"", u"", u"", u""}},
        {otApplyEvaluationFile, {u"Bewertungsdatei anwenden", u"", u"", u"", u"", u""}},
        {otLineFilter, {u"Zeilenfilter", u"", u"", u"", u"", u""}},
        {otTextFilter, {u"Textfilter", u"", u"", u"", u"", u""}},
        {otVariableFilter, {u"Variablenfilter", u"", u"", u"", u"", u""}},
        {otAreaLimiter, {u"Aktionen nur auf Bereich anwenden", u"", u"", u"", u"", u""}},
        {otVariableLimiter, {u"Aktionen nur auf Variableninhalt anwenden", u"", u"", u"", u"", u""}},
        {otRepeater, {u"Wiederholen", u"", u"", u"", u"", u""}},
        // Not offered: nothing to describe.
        {otUnknown, {}}, {otTextAdjustLbPos, {}}, {otTextMultiReplace, {}}, {otLineTextMultiReplace, {}},
    };
    // clang-format on
    ASSERT_EQ(expected.size(), rtl::EnumCount<TOperationType>());
    // German is the language the texts are written in, so the identity function serves for texts
    // and captions alike, and the table compares the source strings themselves.
    const auto german = [](StringView AText) { return String(AText); };
    // A mismatch does not stop the loop, so one run reports every operation that differs, each
    // with its enumerator name.
    for (const auto& [opType, shown] : expected)
        EXPECT_EQ(ShownFor(opType, german, german), shown) << rtl::EnumToName(opType);
}

// Runs against the languages.xml of the source tree instead of a test table, so an edit to that
// file can make these tests fail.
class ShippedTranslation : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so a file that does
    // not load gives one clear failure instead of one for each text.
    void SetUp() override {
        // Goes two levels up from the test data folder and then into data. lexically_normal
        // resolves the dots on the path text alone: /r/tests/data becomes /r/data/languages.xml,
        // which is also easier to read in the failure message.
        const auto file =
            (std::filesystem::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "languages.xml")
                .lexically_normal();
        ASSERT_TRUE(FTable.LoadFromFile(file)) << file;
        FTable.SetLanguage(rtl::TLanguageType::lngEn);
    }
    // GoogleTest builds a new fixture for each test, so a test may switch the language of its
    // table without affecting the others.
    settings::TTranslation FTable;
};

// A sample, unlike the German table: there is no size check, and an operation may be missing here.
// The rows cover visible and hidden verbs, one-sided operations and operations with a title only.
TEST_F(ShippedTranslation, EnglishShowsTranslatedQuestionsAndVerbsAndLowerCaseLabels) {
    // clang-format off
    const std::map<TOperationType, TShown> expected{
        {otTextReplace, {u"What is to be replaced?", u"Replace", u"a text", u"What is it to be replaced with?", u"Replace with", u"a text"}},
        {otLineTextReplace, {u"What is to be replaced?", u"Replace in every line", u"a text", u"What is it to be replaced with?", u"Replace with", u"a text"}},
        {otTextInsert, {u"Where is it to be inserted?", u"Insert", u"at position", u"What is to be inserted?", u"Insert", u"a text"}},
        {otTextSwap, {u"What is to be swapped?", u"Swap", u"a text", u"What is it to be swapped with?", u"Swap with", u"a text"}},
        {otLinesRemove, {u"What is to be removed?", u"Remove", u"line no. x", u"", u"", u""}},
        {otLinesIndent, {u"What is to be indented?", u"Indent", u"all lines", u"How is it to be indented?", u"Indent", u"as specified"}},
        {otLineTextChangeCase, {u"What is to be written differently?", u"Change in every line", u"the whole text", u"How is it to be written?", u"Write", u"as specified"}},
        {otSaveToVariableConstant, {u"What is to be saved?", u"", u"save fixed value", u"Where is it to be saved?", u"", u"save to"}},
        {otLineFilter, {u"Line filter", u"", u"", u"", u"", u""}},
        {otAreaLimiter, {u"Apply actions to a range only", u"", u"", u"", u"", u""}},
    };
    // clang-format on
    const auto text = [&](StringView AText) { return FTable.Translate(AText); };
    // Labels take this path because ShownPartTypeCaption also lowers the case: "Zeile Nr. X" is
    // expected as "line no. x", while questions and verbs keep their capital letter.
    const auto caption = [&](StringView AText) { return ShownPartTypeCaption(AText, FTable); };
    for (const auto& [opType, shown] : expected)
        EXPECT_EQ(ShownFor(opType, text, caption), shown) << rtl::EnumToName(opType);
}

// Covers the texts that the sampled table above leaves out. A caption, menu entry or submenu name
// added in German without an English entry in languages.xml fails here.
TEST_F(ShippedTranslation, EveryPartTypeCaptionAndMenuEntryShowsTranslatedInLowerCase) {
    for (const TOperationPartType part : rtl::EnumMembers<TOperationPartType>()) {
        for (const StringView german :
             {PartTypeCaption(part), PartTypeInfo(part).MenuEntry, PartTypeInfo(part).SubMenu}) {
            // Not every part type has all three texts; the caption of optUnKnown, for one, is
            // empty. There is nothing to translate then.
            if (german.empty())
                continue;
            // Asked separately from the shown text, so that a missing entry is told apart from one
            // whose translation is merely wrong.
            EXPECT_TRUE(FTable.HasTranslation(german)) << ToUtf8(german);
            const String shown = ShownPartTypeCaption(german, FTable);
            // Lowering a text that is already lower case changes nothing, so equality proves that
            // no capital letter is left.
            EXPECT_EQ(shown, rtl::strings::LowerCase(shown)) << ToUtf8(german);
            // An untranslated caption would come back as the lowered German text. The comparison
            // also catches an entry whose English text merely repeats the German one, which
            // HasTranslation alone would accept.
            EXPECT_NE(shown, rtl::strings::LowerCase(german)) << "untranslated: " << ToUtf8(german);
        }
    }
    // The case rule depends on the language, and German nouns need their capitals. The same table
    // is switched over, so only the language differs from the checks above.
    FTable.SetLanguage(rtl::TLanguageType::lngDe);
    EXPECT_EQ(ShownPartTypeCaption(u"Zeile Nr. X", FTable), u"Zeile Nr. X")
        << "German captions keep their case";
}

// The cases pin the wording where it is least predictable: captions that tell apart several kinds
// of range, the article that changes with the verb ("einen" or "einem Bereich"), and part types
// named after their whole operation.
TEST(PartTypeCaptions, FoldSubMenusAndNameThePartTypesNoMenuOffers) {
    const std::pair<TOperationPartType, StringView> cases[] = {
        {optReplaceText, u"einen Text"},
        {optReplaceTextPartByPos, u"einen Bereich (... Position)"},
        {optReplaceTextPartByType, u"einen Bereich (... Zeichentyp)"},
        {optReplaceLineTextPartByText, u"einen Bereich (... Suchbegriff)"},
        {optSwapWithTextPartByPos, u"einem Bereich (... Position)"},
        {optSwapWithLineTextPartByText, u"einem Bereich (... Suchbegriff)"},
        // Their menu entries read "einem Bereich (... Suchbegriff)".
        {optSwapLinesWithRangeByText, u"einen Bereich (... Suchbegriff)"},
        {optIndentLinesRangeByText, u"einen Bereich (... Suchbegriff)"},
        {optReplaceLinesRangeByText, u"einen Bereich (... Suchbegriff)"},
        {optInsertLineTextSequenceOrdered, u"fortlaufende Nummerierung"},
        {optReplaceLineTextWithSequenceRandom, u"zufällige Nummerierung"},
        {optSaveToVariable, u"Speichere in"},
        {optSaveConstant, u"Speichere festen Wert"},
        {optLineTextMultiReplaceSequence, u"Mehrfach-Ersetzen [Sequenz]"},
        {optLineTextCsv, u"Ersetzen mit CSV-Datei"},
        {optAreaLimiter, u"Bereich bearbeiten"},
        {optVariableLimiter, u"Variableninhalt bearbeiten"},
        {optChangeLineBreaks, u"Zeilenumbruchskodierung ändern"},
    };
    // Find returns an optional, so a part type without a caption differs from one whose caption is
    // empty. The expected value is wrapped to compare both states at once.
    for (const auto& [part, caption] : cases)
        EXPECT_EQ(PartTypeCaptions().Find(part), std::optional<StringView>(caption))
            << rtl::EnumToName(part);

    // optUnKnown does have an entry, with an empty text. Dropping the entry would turn the result
    // into an empty optional and fail here.
    EXPECT_EQ(PartTypeCaptions().Find(optUnKnown), std::optional<StringView>(u""));
    std::size_t captioned = 0;
    for (const TOperationPartType part : rtl::EnumMembers<TOperationPartType>()) {
        const auto caption = PartTypeCaptions().Find(part);
        // These three are the only part types allowed to have no caption. A new part type must get
        // one or be added to this list.
        const bool none = part == optTextAdjustLbPosBeforeAfter || part == optMultiReplace ||
                          part == optLineTextMultiReplace;
        EXPECT_EQ(caption.has_value(), !none) << rtl::EnumToName(part);
        // optUnKnown is left out of the count because its caption is meant to be empty.
        if (caption && part != optUnKnown) {
            EXPECT_FALSE(caption->empty()) << rtl::EnumToName(part);
            ++captioned;
        }
    }
    // Together with optUnKnown and the three exceptions this makes 216 + 1 + 3 = 220 part types. A
    // part type added with a caption passes the loop but changes this number.
    EXPECT_EQ(captioned, 216u);
}

// Checks the assignment in both directions: from the operations, by counting the text types they
// use, and from the text types, by requiring one use and one table entry for each.
TEST(OperationTextTypes, EveryTextTypeBelongsToExactlyOneSide) {
    // One of the 68 is ottUnknown, so 67 text types have to be shared out among the sides.
    EXPECT_EQ(rtl::EnumCount<TOperationTextType>(), 68u);
    // Pins the two neighbours in this order; swapping them or putting a new member between them
    // fails here.
    EXPECT_EQ(static_cast<int>(ottLinesSaveTo) + 1, static_cast<int>(ottLinesSave));
    // Reading a missing key with the index operator gives 0, so a text type that no operation uses
    // is reported below as 0 uses instead of being passed over.
    std::map<TOperationTextType, int> uses;
    for (const TOperationType opType : rtl::EnumMembers<TOperationType>()) {
        const TOperationTextTypes types = OperationTextTypes(opType);
        // ottUnknown stands for a side without texts and may occur many times; it is not counted,
        // which keeps its expected number at 0.
        for (const TOperationTextType type : {types.Left, types.Right})
            if (type != ottUnknown)
                ++uses[type];
        // A side has a text type exactly when the operation has that side.
        const auto& info = OperationTypeInfo(opType);
        // Ties two tables together: giving an operation a default right part type without a right
        // text type, or the reverse, fails here.
        EXPECT_EQ(types.Right != ottUnknown, info.DefaultRight != optUnKnown)
            << rtl::EnumToName(opType);
    }
    for (const TOperationTextType type : rtl::EnumMembers<TOperationTextType>()) {
        // A count of 2 means that two sides share a text type, so changing its words for one would
        // change the other too.
        EXPECT_EQ(uses[type], type == ottUnknown ? 0 : 1) << rtl::EnumToName(type);
        // Find returns a pointer here, null for a type without texts. ottUnknown has to be the
        // only such type.
        EXPECT_EQ(OperationTexts().Find(type) != nullptr, type != ottUnknown)
            << rtl::EnumToName(type);
    }
}

} // namespace
} // namespace morvane::app::actions
