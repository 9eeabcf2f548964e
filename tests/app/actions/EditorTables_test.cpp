#include "app/actions/EditorTables.h"

#include "app/actions/ActionEditor.h"
#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace morvane::app::actions {
namespace {

using enum TOperationPartType;
using rtl::TEnumValue;
using rtl::TPropertyValue;
using rtl::TSetValue;

/// The field of a part type's editor that edits AProperty; fails the test
/// when there is none.
const TEditorField& FieldOf(TOperationPartType APartType, std::string_view AProperty) {
    for (const TEditorField& field : EditorDescription(APartType).Fields)
        if (field.Property == AProperty)
            return field;
    ADD_FAILURE() << rtl::EnumToName(APartType) << " shows no " << AProperty;
    static const TEditorField none;
    return none;
}

/// A control value other than AShown that the field offers.
TPropertyValue OtherShownValue(const TEditorField& AField, const TPropertyValue& AShown) {
    switch (AField.Control) {
        using enum TFieldControl;
    case fcText:
    case fcFile:
    case fcFolder:
        return rtl::strings::String(u"Wert \u00e4<&>");
    case fcMultiLineText:
        return rtl::strings::String(u"erste\r\nzweite \u65e5");
    case fcCheck:
        return !std::get<bool>(AShown);
    case fcSpin: {
        const std::int32_t shown = std::get<std::int32_t>(AShown);
        return shown < AField.Maximum ? shown + 1 : AField.Minimum;
    }
    case fcChoice: {
        const int shown = std::get<TEnumValue>(AShown).Ordinal;
        for (const TFieldChoice& choice : AField.Choices)
            if (choice.Ordinal != shown)
                return TEnumValue{choice.Ordinal};
        return AShown;
    }
    case fcChecks: {
        std::uint64_t offered = 0;
        for (const TFieldChoice& choice : AField.Choices)
            offered |= std::uint64_t{1} << choice.Ordinal;
        return TSetValue{std::get<TSetValue>(AShown).Bits ^ offered};
    }
    }
    return AShown;
}

/// The names of the properties whose values differ (nested objects by
/// their plain comparison).
std::string DifferingProperties(const rtl::TPersistent& A, const rtl::TPersistent& B) {
    std::string names;
    for (const rtl::TPropertyInfo& info : A.Properties()) {
        const bool same = info.Kind == rtl::TPropertyKind::pkObject
                              ? rtl::SameProperties(*info.GetObject(A), *info.GetObject(B))
                              : info.Get(A) == info.Get(B);
        if (!same)
            names += std::string(info.Name) + " ";
    }
    return names;
}

// Every field a part type's editor shows is set to a value other than the
// default, read into the form its control shows, written back into a
// fresh record and compared property by property: a field that names no
// property, clips its value, loses a choice or mixes up a flag shows here.
void CheckRoundTrip(TOperationPartType partType) {
    const auto edited = CreateSerData(partType);
    if (!edited) {
        EXPECT_TRUE(EditorDescription(partType).Fields.empty());
        return;
    }
    const TEditorDescription& description = EditorDescription(partType);
    EXPECT_EQ(description.PartType, partType);
    for (const TEditorField& field : description.Fields) {
        const auto shown = ReadField(*edited, field);
        ASSERT_TRUE(shown) << field.Property;
        ASSERT_TRUE(WriteField(*edited, field, OtherShownValue(field, *shown))) << field.Property;
    }

    // Loaded into the editor's state, shown by the controls, stored back.
    TRecordEditor editor(partType);
    ASSERT_TRUE(editor.Load(*edited));
    const auto saved = CreateSerData(partType);
    for (const TEditorField& field : description.Fields) {
        const auto shown = ReadField(*editor.Values(), field);
        ASSERT_TRUE(shown) << field.Property;
        ASSERT_TRUE(WriteField(*saved, field, *shown)) << field.Property;
    }
    EXPECT_TRUE(rtl::SameProperties(*edited, *saved))
        << rtl::EnumToName(partType) << ": " << DifferingProperties(*edited, *saved);
}

// A spin box that cannot show a record's default would change it as soon
// as it is shown, and a drop-down without the default shows nothing.
void CheckDefaultsShown(TOperationPartType partType) {
    const auto record = CreateSerData(partType);
    if (!record)
        return;
    for (const TEditorField& field : EditorDescription(partType).Fields) {
        const auto shown = ReadField(*record, field);
        ASSERT_TRUE(shown) << field.Property;
        if (field.Control == TFieldControl::fcSpin) {
            const std::int32_t number = std::get<std::int32_t>(*shown);
            EXPECT_GE(number, field.Minimum) << rtl::EnumToName(partType) << " " << field.Property;
            EXPECT_LE(number, field.Maximum) << rtl::EnumToName(partType) << " " << field.Property;
        }
        if (field.Control == TFieldControl::fcChoice) {
            const int member = std::get<TEnumValue>(*shown).Ordinal;
            EXPECT_TRUE(
                std::any_of(field.Choices.begin(), field.Choices.end(),
                            [&](const TFieldChoice& AChoice) { return AChoice.Ordinal == member; }))
                << rtl::EnumToName(partType) << " " << field.Property;
        }
        if (field.Control == TFieldControl::fcChoice || field.Control == TFieldControl::fcChecks) {
            EXPECT_FALSE(field.Choices.empty()) << field.Property;
            for (const TFieldChoice& choice : field.Choices)
                EXPECT_FALSE(choice.Caption.empty()) << field.Property << " " << choice.Ordinal;
        }
        EXPECT_FALSE(field.Caption.empty()) << field.Property;
    }
}

// One case per part type, all 220 of them.
TEST(EditorTables, EveryShownValueSurvivesTheControlsIntoAFreshRecord) {
    for (const TOperationPartType partType : rtl::EnumMembers<TOperationPartType>()) {
        SCOPED_TRACE(rtl::EnumToName(partType));
        CheckRoundTrip(partType);
    }
}

TEST(EditorTables, TheControlsCanShowTheRecordsDefaults) {
    for (const TOperationPartType partType : rtl::EnumMembers<TOperationPartType>()) {
        SCOPED_TRACE(rtl::EnumToName(partType));
        CheckDefaultsShown(partType);
    }
}

TEST(EditorTables, VariablesShowAsTheUserCountsThem) {
    // Stored 0 to 19, shown 1 to 20, for the variable slot and the variable
    // filter alike.
    for (const auto& [partType, property] :
         {std::pair{optSaveToVariable, "Value"}, std::pair{optReplaceTextWithVariable, "Value"},
          std::pair{optVariableFilter, "VarIndex"}}) {
        const TEditorField& field = FieldOf(partType, property);
        EXPECT_EQ(field.Minimum, 1);
        EXPECT_EQ(field.Maximum, 20);
        const auto record = CreateSerData(partType);
        EXPECT_EQ(ReadField(*record, field), TPropertyValue{std::int32_t{1}});
        ASSERT_TRUE(WriteField(*record, field, std::int32_t{20}));
        EXPECT_EQ(rtl::FindProperty(*record, property)->Get(*record),
                  TPropertyValue{std::int32_t{19}});
    }
    // The blank line to delete is shown 1-based, stored 0-based.
    const auto blanks = CreateSerData(optRemoveLinesBlanks);
    ASSERT_TRUE(WriteField(*blanks, FieldOf(optRemoveLinesBlanks, "OcrIndex"), std::int32_t{1}));
    EXPECT_EQ(static_cast<TBlankLineData&>(*blanks).OcrIndex, 0);
}

TEST(EditorTables, MatchCaseIsTheNegationOfIgnoreCase) {
    const auto record = CreateSerData(optReplaceText);
    const TEditorField& matchCase = FieldOf(optReplaceText, "IgnoreCase");
    EXPECT_EQ(ReadField(*record, matchCase), TPropertyValue{false}); // IgnoreCase starts true
    ASSERT_TRUE(WriteField(*record, matchCase, true));
    EXPECT_FALSE(static_cast<TTextOcsData&>(*record).IgnoreCase);
}

TEST(EditorTables, ACheckListChangesOnlyTheMembersItOffers) {
    // rfReplaceAll is the program's flag: unticking "ignore case" must not
    // clear it, and ticking "whole words" must not set the sequence flags.
    using enum rtl::strings::TReplaceFlag;
    for (const TOperationPartType partType : {optTextMultiReplaceDictionary, optCsv}) {
        const auto record = CreateSerData(partType);
        const TEditorField& flags = FieldOf(partType, "ReplaceFlags");
        const std::uint64_t wholeWords = std::uint64_t{1} << static_cast<int>(rfWholeWordsOnly);
        ASSERT_TRUE(WriteField(*record, flags, TSetValue{wholeWords}));
        const auto stored =
            std::get<TSetValue>(rtl::FindProperty(*record, "ReplaceFlags")->Get(*record));
        EXPECT_EQ(rtl::strings::TReplaceFlags::FromBits(stored.Bits),
                  (rtl::strings::TReplaceFlags{rfReplaceAll, rfWholeWordsOnly}))
            << rtl::EnumToName(partType);
        // And the control shows only the members it offers.
        EXPECT_EQ(ReadField(*record, flags), TPropertyValue{TSetValue{wholeWords}});
    }
}

TEST(EditorTables, NestedRulesOfTheAreaAreReachedByTheirPath) {
    const auto record = CreateSerData(optAreaLimiter);
    const TEditorField& shift = FieldOf(optAreaLimiter, "EndInfo.AdjustmentInfo.Value");
    ASSERT_TRUE(WriteField(*record, shift, std::int32_t{3}));
    const auto& area = static_cast<TAreaFilterData&>(*record);
    EXPECT_EQ(area.EndInfo.AdjustmentInfo.Value, 3);
    EXPECT_EQ(area.StartInfo.AdjustmentInfo.Value, 0);
}

TEST(EditorTables, LiteralTextsOfferNoSearchOptions) {
    // What is inserted or written is a text, not a search: no occurrence,
    // no case or regular-expression switch.
    for (const TOperationPartType partType :
         {optInsertText, optReplaceTextWithText, optSaveConstant}) {
        const auto& fields = EditorDescription(partType).Fields;
        ASSERT_EQ(fields.size(), 1u) << rtl::EnumToName(partType);
        EXPECT_EQ(fields[0].Property, "Text");
        EXPECT_EQ(fields[0].Control, TFieldControl::fcMultiLineText);
    }
    EXPECT_GT(EditorDescription(optReplaceText).Fields.size(), 1u);
    EXPECT_GT(EditorDescription(optSwapWithText).Fields.size(), 1u); // swapped with a found text
}

TEST(EditorTables, AFieldOfAnotherRecordIsRefused) {
    const auto record = CreateSerData(optReplaceTextType);
    const TEditorField& text = FieldOf(optReplaceText, "Text");
    EXPECT_FALSE(ReadField(*record, text));
    EXPECT_FALSE(WriteField(*record, text, rtl::strings::String(u"x")));
    // A value of the wrong form leaves the record unchanged.
    const auto ocs = CreateSerData(optReplaceText);
    EXPECT_FALSE(WriteField(*ocs, FieldOf(optReplaceText, "OcrIndex"), rtl::strings::String(u"2")));
    EXPECT_EQ(static_cast<TTextOcsData&>(*ocs).OcrIndex, 1);
}

TEST(EditorTables, TheCodePageSpinRefusesNegativeNumbers) {
    const auto record = CreateSerData(optChangeEncoding);
    const TEditorField& codePage = FieldOf(optChangeEncoding, "CodePage");
    ASSERT_TRUE(WriteField(*record, codePage, std::int32_t{65001}));
    EXPECT_EQ(static_cast<TEncodingData&>(*record).CodePage, 65001u);
    EXPECT_FALSE(WriteField(*record, codePage, std::int32_t{-1}));
    EXPECT_EQ(static_cast<TEncodingData&>(*record).CodePage, 65001u);
}

TEST(EditorTables, EveryTextIsListedOnceForTheTranslation) {
    const std::vector<StringView> texts = EditorTableTexts();
    std::vector<StringView> sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (const TEditorField& field : EditorDescription(optAreaLimiter).Fields) {
        EXPECT_NE(std::find(texts.begin(), texts.end(), field.Caption), texts.end());
        for (const TFieldChoice& choice : field.Choices)
            EXPECT_NE(std::find(texts.begin(), texts.end(), choice.Caption), texts.end());
    }
}

} // namespace
} // namespace morvane::app::actions
