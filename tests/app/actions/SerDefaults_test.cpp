/*
 * Checks the store of default records, which keeps at most one record per part type and hands out
 * copies for new actions. Records go in through SetDefaultSer or Load; StoredDefault shows what is
 * held, and GetDefaultSer falls back to the constructor's values. The class of a record must fit
 * its part type, since callers cast by part type without a check. The file tests use temporary
 * folders and compare or supply the XML directly.
 */
#include "app/actions/SerDefaults.h"

#include "app/actions/SerInfo.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace morvane::app::actions {
namespace {

using enum TOperationPartType;
using testing::TTempFolder;

// The repeater is stored first and the text second, but the file lists the text first: the order
// follows the part types, not the calls.
TEST(DefaultSerValues, SavesStoredDefaultsInPartTypeOrder) {
    TDefaultSerValues defaults;
    auto repeat = CreateSerData(optRepeater);
    static_cast<TRepetitionData&>(*repeat).RepetitionCount = 4;
    defaults.SetDefaultSer(*repeat);
    auto text = CreateSerData(optReplaceText);
    static_cast<TTextOcsData&>(*text).Text = u"abc";
    static_cast<TTextOcsData&>(*text).IgnoreCase = false;
    defaults.SetDefaultSer(*text);

    const TTempFolder folder;
    // The test does not create the folder "data" itself; saving has to do that.
    ASSERT_TRUE(defaults.Save(folder / "data/DefaultValues.xml"));
    // The file is compared as a whole, without any breaks or indentation between the elements.
    // Texts are stored as Base64, so "abc" appears as YWJj.
    EXPECT_EQ(TTempFolder::Read(folder / "data/DefaultValues.xml"),
              "<Items><Info><Version>1</Version></Info>"
              "<optReplaceText><Frame><TTextOcsData><OpPartType>optReplaceText</OpPartType>"
              "<SpecialDataType>sdtNone</SpecialDataType><Text>YWJj</Text>"
              "<IgnoreCase>False</IgnoreCase><WholeWords>False</WholeWords><Regex>False</Regex>"
              "<OcrType>octIndexFromStart</OcrType><OcrIndex>1</OcrIndex></TTextOcsData>"
              "</Frame></optReplaceText>"
              "<optRepeater><Frame><TRepetitionData><OpPartType>optRepeater</OpPartType>"
              "<SpecialDataType>sdtNone</SpecialDataType>"
              "<AllowedNumberOfNoChanges>1000</AllowedNumberOfNoChanges>"
              "<RepetitionType>artRepeatFor</RepetitionType><RepetitionCount>4</RepetitionCount>"
              "</TRepetitionData></Frame></optRepeater></Items>");
}

TEST(DefaultSerValues, NewRecordsTakeTheStoredValues) {
    TDefaultSerValues saved;
    auto insert = CreateSerData(optInsertLineTextSequenceRandom);
    // An angle bracket and a letter outside ASCII, both of which must survive the way through the
    // XML file.
    static_cast<TSequenceData&>(*insert).Prefix = u"<\u00e4>";
    saved.SetDefaultSer(*insert);
    auto filter = CreateSerData(optLineFilter);
    static_cast<TLineFilterData&>(*filter).FilterItems().emplace_back().Value = u"x";
    // Has to run after the item is filled and before the record is handed over. On the loading
    // side no decoding call is needed: FilterItems gives the items ready for use.
    static_cast<TLineFilterData&>(*filter).EncodeValues();
    saved.SetDefaultSer(*filter);
    const TTempFolder folder;
    ASSERT_TRUE(saved.Save(folder / "DefaultValues.xml"));

    TDefaultSerValues loaded;
    ASSERT_TRUE(loaded.Load(folder / "DefaultValues.xml"));
    const IAmSerializable sequence = loaded.GetDefaultSer(optInsertLineTextSequenceRandom);
    ASSERT_NE(sequence, nullptr);
    EXPECT_TRUE(rtl::SameProperties(*sequence, *insert));
    // The test never sets this type; it comes from creating the record for the random part type.
    EXPECT_EQ(static_cast<TSequenceData&>(*sequence).SequenceType, TSequenceType::sqtRandom);

    const IAmSerializable lineFilter = loaded.GetDefaultSer(optLineFilter);
    ASSERT_NE(lineFilter, nullptr);
    auto& items = static_cast<TLineFilterData&>(*lineFilter).FilterItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Value, u"x");

    // Each call gives a record of its own.
    static_cast<TSequenceData&>(*sequence).Prefix = u"changed";
    EXPECT_EQ(static_cast<TSequenceData&>(*loaded.GetDefaultSer(optInsertLineTextSequenceRandom))
                  .Prefix,
              u"<\u00e4>");

    // Part types without a stored default get the constructor's values.
    const IAmSerializable plain = loaded.GetDefaultSer(optReplaceText);
    EXPECT_TRUE(rtl::SameProperties(*plain, *CreateSerData(optReplaceText)));
    // For these part types there is no record at all, so a caller has to expect a null pointer.
    EXPECT_EQ(loaded.GetDefaultSer(optUnKnown), nullptr);
    EXPECT_EQ(loaded.GetDefaultSer(optMultiReplace), nullptr);
}

TEST(DefaultSerValues, NewActionsUseTheStoredDefaults) {
    TDefaultSerValues defaults;
    auto text = CreateSerData(optReplaceTextWithText);
    static_cast<TTextOcsData&>(*text).Text = u"neu";
    defaults.SetDefaultSer(*text);
    // The function passed in supplies the record for each part type of the new action. Only the
    // right part type has a stored default, so the left text stays empty.
    const auto action = TSerInfo::Create(TOperationType::otTextReplace, [&](auto APartType) {
        return defaults.GetDefaultSer(APartType);
    });
    EXPECT_EQ(static_cast<TTextOcsData&>(*action->FFrameRight).Text, u"neu");
    EXPECT_EQ(static_cast<TTextOcsData&>(*action->FFrameLeft).Text, u"");
}

TEST(DefaultSerValues, ReadsOnlyRecordsThatFitTheirPartType) {
    const TTempFolder folder;
    const auto path = folder.Write(
        "DefaultValues.xml",
        "<Items><Info><Version>7</Version></Info>"
        // Another part type of the same class: taken as this part type.
        "<optReplaceTextWithText><Frame><TTextOcsData><OpPartType>optReplaceText</OpPartType>"
        "<OcrIndex>5</OcrIndex></TTextOcsData></Frame></optReplaceTextWithText>"
        // Another class: no default.
        "<optRepeater><Frame><TTextOcsData><OpPartType>optReplaceText</OpPartType>"
        "</TTextOcsData></Frame></optRepeater>"
        // Unknown part type and a frame without record: no default.
        "<optReplaceTextType><Frame><TTextTypeData><OpPartType>optBogus</OpPartType>"
        "</TTextTypeData></Frame></optReplaceTextType><optInsertTextOnPos><Frame/></optInsertTextOnPos>"
        "</Items>");
    TDefaultSerValues defaults;
    // Loading succeeds although three of the four entries are dropped and the version is not the
    // one that Save writes. One bad entry does not cost the others.
    ASSERT_TRUE(defaults.Load(path));
    const TSerData* stored = defaults.StoredDefault(optReplaceTextWithText);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->OpPartType, optReplaceTextWithText);
    EXPECT_EQ(static_cast<const TTextOcsData*>(stored)->OcrIndex, 5);
    EXPECT_EQ(defaults.GetDefaultSer(optReplaceTextWithText)->OpPartType, optReplaceTextWithText);
    EXPECT_EQ(defaults.StoredDefault(optRepeater), nullptr);
    EXPECT_EQ(defaults.StoredDefault(optReplaceTextType), nullptr);
    EXPECT_EQ(defaults.StoredDefault(optInsertTextOnPos), nullptr);
    // The first entry names optReplaceText inside its record, but the name of the enclosing
    // element decides where it is stored.
    EXPECT_EQ(defaults.StoredDefault(optReplaceText), nullptr);
}

TEST(DefaultSerValues, UnreadableFileLeavesNoDefaults) {
    const TTempFolder folder;
    TDefaultSerValues defaults;
    defaults.SetDefaultSer(*CreateSerData(optReplaceText));
    ASSERT_NE(defaults.StoredDefault(optReplaceText), nullptr);
    for (const std::string_view content : {"", "<Items><optReplaceText>"}) {
        // Stored anew in each pass, so that the null pointer below proves that the failed load
        // itself removed the old default.
        defaults.SetDefaultSer(*CreateSerData(optReplaceText));
        EXPECT_FALSE(defaults.Load(folder.Write("DefaultValues.xml", content))) << content;
        EXPECT_EQ(defaults.StoredDefault(optReplaceText), nullptr) << content;
    }
    EXPECT_FALSE(defaults.Load(folder / "missing.xml"));
}

TEST(DefaultSerValues, RefusesRecordsOfAnotherClassThanTheirPartType) {
    TDefaultSerValues defaults;
    TTextOcsData wrong;
    // The part type calls for a TRepetitionData. If this record were accepted, code that casts by
    // part type would treat a text record as a repeater.
    wrong.OpPartType = optRepeater;
    defaults.SetDefaultSer(wrong);
    EXPECT_EQ(defaults.StoredDefault(optRepeater), nullptr);
    defaults.SetDefaultSer(*CreateSerData(optRepeater));
    ASSERT_NE(defaults.StoredDefault(optRepeater), nullptr);
    defaults.ClearDefaultSer(optRepeater);
    EXPECT_EQ(defaults.StoredDefault(optRepeater), nullptr);
}

} // namespace
} // namespace morvane::app::actions
