/*
 * Checks the editing of a profile's file filter, from single items to closing the form. The free
 * functions answer questions about one TFilterItem: which comparisons its property offers, which
 * control edits its value, whether the value can be read and how the item is captioned.
 * TFileFilterEditor loads a filter, changes its own rows and writes them back only through Apply,
 * which also plans the follow-up work in TActionStates. CloseFileFilter does the same for a whole
 * data module and marks the profile as changed.
 */
#include "app/forms/FileFilterForm.h"

#include "app/jobs/ManualMainLoop.h"
#include "rtl/strings/Unicode.h"
#include "support/DataModuleFixture.h"

#include <gtest/gtest.h>

namespace morvane::app::forms {
namespace {

using enum TCompareType;
using enum TFileProperty;
using enum TFilterValueEditor;

// The text and the unit may be left out, which suits comparisons without a value and values
// without a size. Fields not set here keep their defaults.
TFilterItem Item(TFileProperty AProperty, TCompareType AType, StringView AText = {},
                 TSizeUnit AUnit = TSizeUnit::suByte) {
    TFilterItem item;
    item.FileProperty = AProperty;
    item.CompareType = AType;
    item.Text = String(AText);
    item.SizeUnit = AUnit;
    return item;
}

TEST(FileFilterForm, OffersTheGeneralPropertiesWithTheirComparisons) {
    // Copied into a vector so that it can be compared in one step; the order counts as well, since
    // it is the order offered to the user.
    EXPECT_EQ(std::vector<TFileProperty>(FilterProperties().begin(), FilterProperties().end()),
              (std::vector<TFileProperty>{sokNameWithoutExt, sokPath, sokExtension, sokTextEncoding,
                                          sokCreationDate, sokModificationDate, sokSize}));
    // A size offers text comparisons next to the numeric ones, so the property alone does not tell
    // whether its value is a number.
    EXPECT_EQ(FilterCompareTypes(sokSize),
              (std::vector<TCompareType>{cmpContainsStr, cmpContainsNotStr, cmpIsEqual,
                                         cmpIsUnequal, cmpLessThan, cmpLessThanOrEqual,
                                         cmpGreaterThan, cmpGreaterThanOrEqual, cmpMatchesRegex,
                                         cmpDoesNotContainRegex}));
    const std::vector<TCompareType> text = FilterCompareTypes(sokExtension);
    EXPECT_EQ(text.size(), 12u);
    EXPECT_EQ(text.front(), cmpContainsStr);
    EXPECT_TRUE(FilterCompareTypes(sokIsFile).empty()) << "a flag has no comparison";
}

TEST(FileFilterForm, TheValueControlFollowsPropertyAndComparison) {
    struct TCase {
        TFileProperty Property;
        TCompareType Type;
        TFilterValueEditor Editor;
        bool TextOptions;
    };
    // The control depends on the pair, not on either half: a size compared with cmpGreaterThan
    // needs the size control, but with cmpContainsStr a text field. The text options are narrower
    // than the text field: cmpIsEqualToStr and the regex comparisons use the field without them.
    for (const TCase& c : {
             TCase{sokExtension, cmpEndsStr, fveText, true},
             TCase{sokExtension, cmpIsEqualToStr, fveText, false},
             TCase{sokExtension, cmpIsEmpty, fveNone, false},
             TCase{sokPath, cmpMatchesRegex, fveText, false},
             TCase{sokSize, cmpGreaterThan, fveSize, false},
             TCase{sokSize, cmpContainsStr, fveText, true},
             TCase{sokPathLength, cmpLessThan, fveNumber, false},
             TCase{sokModificationDate, cmpLessThanOrEqual, fveDate, false},
             TCase{sokModificationDate, cmpDoesNotContainRegex, fveText, false},
             TCase{sokIsFile, cmpUnknown, fveNone, false},
             TCase{sokData1, cmpIsEqual, fveNone, false},
         }) {
        // The item has an empty text, so the choice of control does not rest on the value entered
        // so far.
        const TFilterItem item = Item(c.Property, c.Type);
        EXPECT_EQ(ValueEditorOf(item), c.Editor)
            << rtl::EnumToName(c.Property) << " " << rtl::EnumToName(c.Type);
        EXPECT_EQ(UsesTextOptions(c.Type), c.TextOptions) << rtl::EnumToName(c.Type);
    }
}

TEST(FileFilterForm, ValuesTheFilterCannotReadAreErrors) {
    struct TCase {
        TFilterItem Item;
        std::optional<StringView> Error;
    };
    // An error means that the value cannot be parsed for its comparison; std::nullopt means that
    // it can. The size is checked before its unit is applied: 99999999999 passes although that
    // many petabytes, about 1.1e26 bytes, exceed 64 bits. A path length must fit 32 signed bits,
    // so 3000000000 fails against 2147483647. Dates need the compact form and a real calendar day,
    // hence 31 February is refused, but a text comparison on a date accepts a fragment such as
    // "2021".
    const TCase cases[] = {
        {Item(sokSize, cmpGreaterThan, u"1024"), std::nullopt},
        {Item(sokSize, cmpGreaterThan, u"99999999999", TSizeUnit::suPetaByte), std::nullopt},
        {Item(sokSize, cmpGreaterThan, u"1,5"), kInvalidInteger},
        {Item(sokSize, cmpGreaterThan, u""), kInvalidInteger},
        {Item(sokPathLength, cmpLessThan, u"3000000000"), kInvalidInteger},
        {Item(sokModificationDate, cmpLessThan, u"20210101T000000"), std::nullopt},
        {Item(sokModificationDate, cmpLessThan, u"2021-01-01"), kInvalidDate},
        {Item(sokModificationDate, cmpLessThan, u"20210231T000000"), kInvalidDate},
        {Item(sokModificationDate, cmpContainsStr, u"2021"), std::nullopt},
        {Item(sokExtension, cmpEndsStr, u""), std::nullopt},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ValueError(c.Item), c.Error) << rtl::strings::ToUtf8(FilterItemCaption(c.Item))
                                               << " " << rtl::strings::ToUtf8(c.Item.Text);
    // Hints are separate from errors. An empty text for cmpEndsStr draws a hint here although the
    // last case above found no error in it.
    EXPECT_EQ(ValueHint(Item(sokExtension, cmpEndsStr, u"")), kEmptyValue);
    EXPECT_EQ(ValueHint(Item(sokExtension, cmpEndsStr, u"txt")), kFilterAlternativesHint);
    EXPECT_EQ(ValueHint(Item(sokSize, cmpLessThan, u"3")), std::nullopt);
}

TEST(FileFilterForm, DatesGoBothWays) {
    const TFilterDate date{2020, 12, 31, 23, 59, 59};
    // The text form has a fixed width: eight digits, a T and six digits. Both directions are
    // checked against the same date.
    EXPECT_EQ(FilterDateText(date), u"20201231T235959");
    EXPECT_EQ(FilterDateOf(u"20201231T235959"), date);
    // The year is padded to four digits, so 987 becomes 0987 and the positions of the other fields
    // stay the same.
    EXPECT_EQ(FilterDateText({987, 1, 2, 3, 4, 5}), u"09870102T030405");
    // The T cannot be replaced by a blank, and on the next line hour 24 is out of range. Both give
    // an empty result instead of a nearby date.
    EXPECT_FALSE(FilterDateOf(u"20201231 235959"));
    EXPECT_FALSE(FilterDateOf(u"20201231T245959"));
}

TEST(FileFilterForm, CaptionsNamePropertyComparisonAndValue) {
    EXPECT_EQ(FilterItemCaption(Item(sokExtension, cmpEndsStr, u"txt|log")),
              u"Dateityp – Endet mit – txt|log");
    EXPECT_EQ(FilterItemCaption(Item(sokSize, cmpGreaterThan, u"1", TSizeUnit::suKiloByte)),
              u"Dateigröße – Ist größer als – 1 KB");
    // The caption turns the stored 20210101T000000 into a readable date; the item's text itself
    // keeps the compact form.
    EXPECT_EQ(FilterItemCaption(Item(sokModificationDate, cmpLessThan, u"20210101T000000")),
              u"Änderungsdatum – Ist kleiner als – 2021-01-01 00:00:00");
    // The comparison takes no value, so the text still held by the item is left out of the
    // caption.
    EXPECT_EQ(FilterItemCaption(Item(sokPath, cmpIsNotEmpty, u"ignored")),
              u"Pfad – Ist nicht leer");
}

TEST(FileFilterEditor, AnotherPropertyKeepsWhatStillFitsAndEmptiesWhatNoLongerDoes) {
    TFileFilterEditor editor;
    // AddItem returns the row of the new item, and later calls address the item by that row.
    const std::size_t row = editor.AddItem();
    EXPECT_EQ(editor.Items()[row].FileProperty, sokNameWithoutExt);
    EXPECT_EQ(editor.Items()[row].CompareType, cmpContainsStr);
    EXPECT_TRUE(editor.Items()[row].Active);

    editor.SetText(row, u"draft");
    editor.SetProperty(row, sokSize); // contains is offered for sizes too: a text field still
    EXPECT_EQ(editor.Items()[row].CompareType, cmpContainsStr);
    EXPECT_EQ(editor.Items()[row].Text, u"draft");

    editor.SetCompareType(row, cmpGreaterThan); // now a number
    EXPECT_EQ(editor.Items()[row].Text, u"") << "a text is no number";
    editor.SetText(row, u"5");
    editor.SetCompareType(row, cmpLessThan); // still a number
    EXPECT_EQ(editor.Items()[row].Text, u"5");

    // cmpLessThan is not offered for an extension, so the comparison falls back to the first one
    // offered. The 5 would be a legal text, but the control changes from size to text and the
    // value is emptied with it.
    editor.SetProperty(row, sokExtension); // less-than is no text comparison
    EXPECT_EQ(editor.Items()[row].CompareType, cmpContainsStr);
    EXPECT_EQ(editor.Items()[row].Text, u"");
    // An empty text is valid for cmpContainsStr. The same empty text becomes an error below, once
    // the comparison asks for a number.
    EXPECT_TRUE(editor.IsValid());
    editor.SetProperty(row, sokSize);
    editor.SetCompareType(row, cmpIsEqual);
    EXPECT_FALSE(editor.IsValid()) << "an empty size";
}

TEST(FileFilterEditor, ClosingAppliesOnlyAChangeAndPlansTheCheckAndTheUpdate) {
    jobs::TManualMainLoop loop;
    jobs::TActionStates states(jobs::ClockOf(loop));
    rtl::files::TProfileFilter filter;
    filter.push_back(Item(sokExtension, cmpEndsStr, u"txt"));

    TFileFilterEditor editor;
    // Load also sets the state that Changed compares with. The editor works on its own rows, so
    // the filter stays untouched until Apply.
    editor.Load(filter);
    EXPECT_FALSE(editor.Changed());
    EXPECT_FALSE(editor.Apply(filter, states)) << "nothing changed";
    EXPECT_FALSE(states.FUpdateList.GetNeedsUpdate());
    EXPECT_FALSE(states.FCheckFileParameters.GetNeedsUpdate());

    editor.SetEnabled(true);
    editor.SetText(0, u"log");
    EXPECT_TRUE(editor.Changed());
    editor.SetEnabled(false); // back as it was
    editor.SetText(0, u"txt");
    // A row outside the list is ignored; with one item, row 5 must neither fail nor count as a
    // change.
    editor.SetActive(5, false); // no such item
    EXPECT_FALSE(editor.Changed()) << "a change undone is no change";
    EXPECT_FALSE(editor.Apply(filter, states));

    loop.Advance(10);
    editor.SetEnabled(true);
    editor.SetText(0, u"md");
    // Also outside the list, so the one item stays, and the AddItem that follows brings the editor
    // to two rows.
    editor.RemoveItem(3);
    editor.AddItem();
    EXPECT_EQ(filter.size(), 1u) << "the profile's filter waits for the close";
    EXPECT_TRUE(editor.Apply(filter, states));
    EXPECT_TRUE(filter.Enabled);
    ASSERT_EQ(filter.size(), 2u);
    EXPECT_EQ(filter[0].Text, u"md");
    // Applying plans both pieces of work: checking the files against the new filter and updating
    // the list that shows them.
    EXPECT_TRUE(states.FUpdateList.GetNeedsUpdate());
    EXPECT_TRUE(states.FCheckFileParameters.GetNeedsUpdate());
    // Apply makes the written rows the new state to compare with, so a second call finds nothing
    // to do and returns false.
    EXPECT_FALSE(editor.Changed());
    EXPECT_FALSE(editor.Apply(filter, states));
}

TEST(FileFilterEditor, AChangedFilterIsAnUnsavedChangeOfTheProfile) {
    testing::TTempFolder folder;
    testing::TDataModuleRun run(folder);
    TFileFilterEditor editor;
    editor.Load(run.Data.Filter);
    EXPECT_FALSE(CloseFileFilter(editor, run.Data));
    // Closing without a change must not mark the profile, or the user would be asked to save
    // something that is the same.
    EXPECT_FALSE(run.Data.ActionList.FChanged);
    editor.AddItem();
    EXPECT_TRUE(CloseFileFilter(editor, run.Data));
    EXPECT_EQ(run.Data.Filter.size(), 1u);
    // The profile's unsaved mark sits in the action list, so a changed filter has to set it there,
    // although no action was touched.
    EXPECT_TRUE(run.Data.ActionList.FChanged);
}

} // namespace
} // namespace morvane::app::forms
