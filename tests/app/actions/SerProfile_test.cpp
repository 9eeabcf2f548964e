/*
 * Checks that lists of actions survive being saved as profile files and loaded again, and how
 * loading treats files that are odd, old, damaged or oversized. Builder functions make a
 * TSerInfoList in memory or an XML text, Save or a temporary folder puts it on disk, and Load
 * fills a second list that is compared with the expected tree. In the reading tests an invalid
 * value inside a record keeps its default and still gives ldrOk, while a dropped action or a
 * refused profile gives ldrIncompatible and sets FLoadFault.
 */
#include "app/actions/SerProfile.h"

#include "rtl/strings/Base64.h"
#include "rtl/strings/Unicode.h"
#include "support/OtherValues.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane::app::actions {
namespace {

using namespace std::string_literals;

using enum TOperationPartType;
using rtl::EnumToName;
using rtl::TPersistent;
using rtl::TPropertyInfo;
using rtl::TPropertyKind;
using rtl::strings::FromUtf8;
using testing::GiveOtherValues;
using testing::TTempFolder;

// MORVANE_TEST_DATA_DIR must be defined by the build as a string; the expected files are read
// straight from there and are not copied to the temporary folder first.
const std::filesystem::path kGoldenFolder = std::filesystem::path(MORVANE_TEST_DATA_DIR) / "profiles";

/// Same kind, texts, check mark, records and children, all the way down.
void ExpectSameTree(const TSerInfo& AActual, const TSerInfo& AExpected, const std::string& APath) {
    // APath holds the indexes from the top of the list down, so "2/0" in a failure message means
    // the first child of the third action.
    EXPECT_TRUE(rtl::SameProperties(AActual, AExpected)) << APath;
    for (const TFrameType side : {TFrameType::tftLeft, TFrameType::tftRight}) {
        const TSerData* actual = AActual.Frame(side)->get();
        const TSerData* expected = AExpected.Frame(side)->get();
        // Both sides must agree on having a record before either is dereferenced. Once this holds,
        // a non-null expected record means that the actual one is non-null too. A failing ASSERT
        // leaves only this call, so siblings of the action are still compared.
        ASSERT_EQ(actual == nullptr, expected == nullptr) << APath << " " << EnumToName(side);
        if (expected) {
            EXPECT_TRUE(rtl::SameProperties(*actual, *expected))
                << APath << " " << EnumToName(side) << " " << expected->ClassName();
        }
    }
    // Equal counts are required before the recursion, because the loop runs over the expected
    // children and uses the same index on the actual node.
    ASSERT_EQ(AActual.Count(), AExpected.Count()) << APath;
    for (std::size_t i = 0; i < AExpected.Count(); ++i)
        ExpectSameTree(AActual.Child(i), AExpected.Child(i), APath + "/" + std::to_string(i));
}

void ExpectSameList(const TSerInfoList& AActual, const TSerInfoList& AExpected) {
    // Stops at unequal sizes, since the loop below indexes both lists by the expected size.
    ASSERT_EQ(AActual.FList.size(), AExpected.FList.size());
    for (std::size_t i = 0; i < AExpected.FList.size(); ++i)
        ExpectSameTree(*AActual.FList[i], *AExpected.FList[i], std::to_string(i));
    // The settings of the profile are compared apart from the actions. FLoadFault and FLoadVersion
    // are left out of the comparison, as they describe a load and not the content.
    EXPECT_EQ(AActual.FSerProfile.FInfoText, AExpected.FSerProfile.FInfoText);
    ASSERT_EQ(AActual.FSerProfile.FFilterList.size(), AExpected.FSerProfile.FFilterList.size());
    for (std::size_t i = 0; i < AExpected.FSerProfile.FFilterList.size(); ++i)
        EXPECT_TRUE(rtl::SameProperties(AActual.FSerProfile.FFilterList[i],
                                        AExpected.FSerProfile.FFilterList[i]))
            << "filter item " << i;
}

/// Saves the profile, loads it into a new list and compares.
void ExpectRoundTrip(const TSerInfoList& ASaved) {
    const TTempFolder folder;
    // An ASSERT here returns from this helper only. The calling test runs on, which does no harm
    // where the round trip is its last step.
    ASSERT_TRUE(ASaved.Save(folder / "p.LxProfile"));
    TSerInfoList loaded;
    ASSERT_EQ(loaded.Load(folder / "p.LxProfile"), TLoadResult::ldrOk);
    ExpectSameList(loaded, ASaved);
}

/// One action per part type that has a record, the record on its left side.
TSerInfoList OneActionPerPartType(bool AOtherValues) {
    TSerInfoList list;
    for (TOperationPartType partType : rtl::EnumMembers<TOperationPartType>()) {
        // Part types without a record give null and are skipped, so the resulting list is shorter
        // than the enumeration. The caller checks by how much.
        IAmSerializable record = CreateSerData(partType);
        if (!record)
            continue;
        if (AOtherValues)
            GiveOtherValues(*record);
        // The operation type is the same for every record, whether or not the two belong together.
        // A record can therefore come back right only if the file names its part type and the
        // reader goes by that.
        auto action = TSerInfo::Create(TOperationType::otTextReplace);
        // The part type name as caption makes each action distinct, so swapped actions would show
        // up in the comparison.
        action->FCaption = FromUtf8(EnumToName(partType));
        action->FFrameLeft = record;
        // Create supplies a right record for otTextReplace. It is removed here so that the left
        // record is the only one under test.
        action->FFrameRight = nullptr;
        list.FList.push_back(std::move(action));
    }
    return list;
}

TEST(ProfileFile, EveryRecordSurvivesSaveAndLoad) {
    // Defaults alone would prove little: a property that is never written or never read would
    // still compare equal after loading. The second pass gives the records other values, so such a
    // loss becomes visible.
    for (const bool otherValues : {false, true}) {
        SCOPED_TRACE(otherValues ? "other values" : "defaults");
        const TSerInfoList saved = OneActionPerPartType(otherValues);
        // Every part type but optUnKnown and the two of older profiles.
        ASSERT_EQ(saved.FList.size(), rtl::EnumCount<TOperationPartType>() - 3);
        ExpectRoundTrip(saved);
    }
}

TEST(ProfileFile, PlainTextsKeepEveryCharacter) {
    // Texts that XML handling tends to change: blanks only, mixed line ends, markup characters, a
    // character that takes two UTF-16 units, and the end mark of a CDATA section. An XML parser
    // turns a literal "\r\n" into "\n", so line ends survive only if the writer encodes them.
    const String texts[] = {u" ", u"  zwei  ", u"\r\n", u"a\r\nb\nc\rd", u"<&>\"'",
                            u"\t\u00e4\U0001F600", u"]]>"};
    TSerInfoList saved;
    for (const String& text : texts) {
        auto action = TSerInfo::Create(TOperationType::otAreaLimiter);
        action->FCaption = text;
        // The added mark makes the info text differ from the caption, so mixing up the two fields
        // would be noticed.
        action->FInfoText = text + u"!";
        // The same text goes through a nested object of the record as well, beside the two texts
        // held by the action itself.
        static_cast<TAreaFilterData&>(*action->FFrameLeft).StartInfo.Value = text;
        saved.FList.push_back(std::move(action));
    }
    saved.FSerProfile.FInfoText = u" \r\n ";
    ExpectRoundTrip(saved);
}

TEST(ProfileFile, LoadedLineFiltersDecodeTheirItemsWhenFirstUsed) {
    const TTempFolder folder;
    TSerInfoList saved;
    saved.FList.push_back(TSerInfo::Create(TOperationType::otLineFilter));
    auto move = TSerInfo::Create(TOperationType::otLinesMove);
    // Replaces the right record by one that holds a line filter, so that a filter is tested on
    // either side. The casts to TLineFilterData below rely on this part type.
    move->FFrameRight = CreateSerData(optMoveLinesToBeforeLineByFilter);
    saved.FList.push_back(std::move(move));
    const std::pair<TFrameType, const char16_t*> sides[] = {{TFrameType::tftLeft, u"links"},
                                                            {TFrameType::tftRight, u"rechts"}};
    for (std::size_t i = 0; i < 2; ++i) {
        // The first action keeps its filter on the left and the second on the right. The sides
        // array gives the matching side and text for index i, both here and after loading.
        auto& filter = static_cast<TLineFilterData&>(**saved.FList[i]->Frame(sides[i].first));
        auto& item = filter.FilterItems().emplace_back();
        item.Value = sides[i].second;
        item.CompareType = rtl::files::TCompareType::cmpStartsStr;
        // Must come after the item is filled in, since it turns the items into the encoded form
        // that is then saved.
        filter.EncodeValues();
    }
    ASSERT_TRUE(saved.Save(folder / "f.LxProfile"));

    TSerInfoList loaded;
    ASSERT_EQ(loaded.Load(folder / "f.LxProfile"), TLoadResult::ldrOk);
    ASSERT_EQ(loaded.FList.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        auto& read = static_cast<TLineFilterData&>(**loaded.FList[i]->Frame(sides[i].first));
        // Has to be asked before FilterItems() is called, because that call is the first use that
        // decodes the items. With the order reversed the check would no longer see the state that
        // loading leaves behind.
        EXPECT_TRUE(read.ValuesEncoded()) << i;
        ASSERT_EQ(read.FilterItems().size(), 1u) << i;
        EXPECT_EQ(read.FilterItems()[0].Value, sides[i].second);
        EXPECT_EQ(read.FilterItems()[0].CompareType, rtl::files::TCompareType::cmpStartsStr);
    }
}

// ---------------------------------------------------------------------------
// Byte-exact files

TSerInfoList NewReplaceProfile() {
    TSerInfoList list;
    list.FList.push_back(TSerInfo::Create(TOperationType::otTextReplace));
    return list;
}

template <class T> T& Left(TSerInfo& AAction) {
    // The cast is unchecked: the caller must know that the action has a left record and that T is
    // its class. The reference is good only while the action keeps that record.
    return static_cast<T&>(*AAction.FFrameLeft);
}
template <class T> T& Right(TSerInfo& AAction) {
    return static_cast<T&>(*AAction.FFrameRight);
}

/// The tree that tests/data/profiles/tree.LxProfile holds.
TSerInfoList TreeProfile() {
    using enum TOperationType;
    // The saved bytes are compared with a stored file, so each value and the order of actions,
    // children and list entries here is part of the expected result. A change to this tree needs
    // the same change in tree.LxProfile.
    TSerInfoList list;
    list.FSerProfile.FInfoText = u"Beschreibung: Gr\u00f6\u00dfe <10 & >2\r\nZeile 2";
    auto& filters = list.FSerProfile.FFilterList;
    // The first filter item is filled in completely before the second is appended, because growing
    // the list may move its elements and leave this reference dangling.
    auto& extension = filters.emplace_back();
    extension.FileProperty = rtl::files::TFileProperty::sokExtension;
    extension.CompareType = rtl::files::TCompareType::cmpEndsStr;
    extension.Text = u"txt|log";
    auto& size = filters.emplace_back();
    size.FileProperty = rtl::files::TFileProperty::sokSize;
    size.CompareType = rtl::files::TCompareType::cmpGreaterThan;
    size.SizeUnit = rtl::files::TSizeUnit::suKiloByte;
    size.Text = u"10";

    auto lineFilter = TSerInfo::Create(otLineFilter);
    // The filter items are set directly in their encoded form, including the tabs and line ends,
    // so those characters are part of the expected bytes too. Zm9v is Base64 for foo.
    Left<TLineFilterData>(*lineFilter)
        .SetValues(u"<>\r\n\t<Items>\r\n\t\t<Item0>\r\n"
                   u"\t\t\t<CompareType>cmpContainsStr</CompareType>\r\n"
                   u"\t\t\t<CharType>chtDigit</CharType>\r\n"
                   u"\t\t\t<Value>Zm9v</Value>\r\n"
                   u"\t\t\t<Flags>rfIgnoreCase</Flags>\r\n"
                   u"\t\t</Item0>\r\n\t</Items>\r\n</>");
    // AddChild returns the child inside the tree, so its records can be changed in place after it
    // has been added.
    auto& lineReplace = lineFilter->AddChild(TSerInfo::Create(otLineTextReplace));
    Left<TTextOcsData>(lineReplace).Text = u"foo";
    Right<TTextOcsData>(lineReplace).Text = u"bar";
    list.FList.push_back(std::move(lineFilter));

    auto area = TSerInfo::Create(otAreaLimiter);
    Left<TAreaFilterData>(*area).StartInfo.Value = u"a<b";
    Left<TAreaFilterData>(*area).StartInfo.Restriction =
        rtl::text::TWorkAreaRestriction::warLineContains;
    auto& dictionary = area->AddChild(TSerInfo::Create(otTextMultiReplaceDictionary));
    auto& pairs = Left<TStringListData>(dictionary);
    String longEntry;
    // Seventy times four characters make 280, and the colon added below makes 281, more than a
    // single length byte can express. The other entries cover an ordinary pair, letters outside
    // ASCII, an empty entry and one without a colon.
    for (int i = 0; i < 70; ++i)
        longEntry += u"QUJD";
    pairs.List = {u"YWJj:ZGVm", longEntry + u":", u"Gr\u00fc\u00dfe:Stra\u00dfe", u"",
                  u"\u65e5\u672c"};
    pairs.ReplaceFlags.Include(rtl::strings::TReplaceFlag::rfWholeWordsOnly);
    list.FList.push_back(std::move(area));

    auto textFilter = TSerInfo::Create(otTextFilter);
    // Differs from the default, which is checked, so the file must carry the state.
    textFilter->FChecked = false;
    Left<TTextFilterData>(*textFilter).Text = u"x<y&z\r\nw";
    list.FList.push_back(std::move(textFilter));

    auto variable = TSerInfo::Create(otVariableLimiter);
    Left<TVariableData>(*variable).Value = 3;
    Left<TVariableData>(*variable).Name = u"Z\u00e4hler";
    // Builds three levels, variable, repeater and replace, so the stored file also covers children
    // that have children.
    auto& repeater = variable->AddChild(TSerInfo::Create(otRepeater));
    Left<TRepetitionData>(repeater).RepetitionType =
        rtl::text::TActionRepetitionType::artRepeatWhile;
    auto& replace = repeater.AddChild(TSerInfo::Create(otTextReplace));
    // An empty caption next to a filled info text covers the case of an action text that has
    // nothing to write.
    replace.FCaption.clear();
    replace.FInfoText = u"Kommentar <&>";
    Right<TTextOcsData>(replace).Text = u"neu";
    list.FList.push_back(std::move(variable));
    return list;
}

// Pairs a stored file with the function that builds its tree. Holding the function and not a
// finished list means that each test builds its own copy.
struct TGoldenCase {
    const char* FileName;
    TSerInfoList (*Build)();
};

class GoldenProfile : public ::testing::TestWithParam<TGoldenCase> {};

// A round trip cannot notice a mistake that writer and reader make alike. Comparing with a stored
// file tests the writer alone here, and the reader alone in the next test.
TEST_P(GoldenProfile, SavedBytesMatchTheExpectedFile) {
    const TTempFolder folder;
    ASSERT_TRUE(GetParam().Build().Save(folder / "out.LxProfile"));
    const std::string expected = TTempFolder::Read(kGoldenFolder / GetParam().FileName);
    // Without this check an empty expected text would match an empty output.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(TTempFolder::Read(folder / "out.LxProfile"), expected);
}

TEST_P(GoldenProfile, ExpectedFileLoadsAsTheTree) {
    TSerInfoList loaded;
    ASSERT_EQ(loaded.Load(kGoldenFolder / GetParam().FileName), TLoadResult::ldrOk);
    ExpectSameList(loaded, GetParam().Build());
}

// Two cases times two parameterised tests give four tests. A new stored file needs only one more
// entry here.
INSTANTIATE_TEST_SUITE_P(ProfileFile, GoldenProfile,
                         ::testing::Values(TGoldenCase{"new_replace.LxProfile", &NewReplaceProfile},
                                           TGoldenCase{"tree.LxProfile", &TreeProfile}));

TEST(ProfileFile, ReaderAcceptsIndentedFiles) {
    const TTempFolder folder;
    // Line breaks and indentation stand between the elements and also around the class name in
    // StartInfo, so the reader must ignore both. InfoText, General, Filter and FrameR are absent,
    // which must not count as an error.
    const auto path = folder.Write("indented.LxProfile", R"(<?xml version="1.0"?>
<Profile>
  <Info>
    <Version>3</Version>
  </Info>
  <Actions>
    <Item>
      <OpType>otAreaLimiter</OpType>
      <Caption>Bereich</Caption>
      <ActionType>tatAreaLimiter</ActionType>
      <FrameL>
        <TAreaFilterData>
          <OpPartType>optAreaLimiter</OpPartType>
          <StartInfo>
            (TWorkAreaRestrictionInfo)
            <OcrIndex>4</OcrIndex>
          </StartInfo>
          <RepetitionCount>2</RepetitionCount>
        </TAreaFilterData>
      </FrameL>
    </Item>
  </Actions>
</Profile>
)");
    TSerInfoList loaded;
    ASSERT_EQ(loaded.Load(path), TLoadResult::ldrOk);
    ASSERT_EQ(loaded.FList.size(), 1u);
    EXPECT_EQ(loaded.FList[0]->FCaption, u"Bereich");
    const auto& area = Left<TAreaFilterData>(*loaded.FList[0]);
    EXPECT_EQ(area.StartInfo.OcrIndex, 4);
    EXPECT_EQ(area.RepetitionCount, 2);
}

// ---------------------------------------------------------------------------
// Single values

/// A version-3 profile holding the given actions.
std::string Profile(std::string_view AActions, std::string_view AFilter = "") {
    // Both arguments are inserted as they are, without escaping, so they must already be
    // well-formed XML. The damaged-file tests make use of this to place unusual elements.
    return "<Profile><Info><Version>3</Version></Info><InfoText/><General/><Filter>" +
           std::string(AFilter) + "</Filter><Actions>" + std::string(AActions) +
           "</Actions></Profile>";
}

/// An action element with a left record element.
std::string Action(std::string_view AOpType, std::string_view ALeft = "",
                   std::string_view AChildren = "") {
    // Children are placed directly inside the Item element of their parent, after its record. An
    // empty ALeft writes no FrameL element at all, which is not the same as an empty one.
    return "<Item><OpType>" + std::string(AOpType) + "</OpType>" +
           (ALeft.empty() ? "" : "<FrameL>" + std::string(ALeft) + "</FrameL>") +
           std::string(AChildren) + "</Item>";
}

// Gives each test its own folder and list. Tests that must not start from an empty list call
// FList.Load themselves in place of the helper.
class ProfileReading : public ::testing::Test {
protected:
    TLoadResult Load(std::string_view AContent) {
        // Loading appends to the list, so without this a second call in the same test would find
        // the actions of the first one still at the front.
        FList.Clear();
        return FList.Load(FFolder.Write("p.LxProfile", AContent));
    }
    // Uses at(), so a load that gave no action ends in an exception and a failed test, not in an
    // access outside the list.
    TSerInfo& First() { return *FList.FList.at(0); }

    TTempFolder FFolder;
    TSerInfoList FList;
};

TEST_F(ProfileReading, SetsReadInEitherFormAndKeepTheDefaultWhenAMemberIsUnknown) {
    using rtl::strings::TReplaceFlag;
    using TFlags = rtl::strings::TReplaceFlags;
    const TFlags defaults{TReplaceFlag::rfReplaceAll, TReplaceFlag::rfIgnoreCase};
    // The order of the names does not matter and a leading comma is accepted. Both "[]" and an
    // empty element mean the empty set, not the default. One unknown name rejects the whole text:
    // "[rfIgnoreCase,rfBogus]" gives both default flags and not rfIgnoreCase alone.
    const std::pair<std::string_view, TFlags> cases[] = {
        {"[rfIgnoreCase]", {TReplaceFlag::rfIgnoreCase}},
        {"[,rfIgnoreCase]", {TReplaceFlag::rfIgnoreCase}},
        {"[rfWholeWordsOnly,rfReplaceAll]", {TReplaceFlag::rfReplaceAll, TReplaceFlag::rfWholeWordsOnly}},
        {"[]", {}},
        {"", {}},
        {"[rfIgnoreCase,rfBogus]", defaults},
    };
    for (const auto& [text, expected] : cases) {
        ASSERT_EQ(Load(Profile(Action("otTextMultiReplaceDictionary",
                                      "<TStringListData><OpPartType>optTextMultiReplaceDictionary"
                                      "</OpPartType><ReplaceFlags>" +
                                          std::string(text) +
                                          "</ReplaceFlags></TStringListData>"))),
                  TLoadResult::ldrOk);
        EXPECT_EQ(Left<TStringListData>(First()).ReplaceFlags, expected) << text;
    }
}

TEST_F(ProfileReading, InvalidValuesKeepTheDefaults) {
    // Valid elements stand among the invalid ones: Caption comes before them and WholeWords after
    // them, which shows that a bad value is passed over and reading goes on. The result stays
    // ldrOk, so such values are not reported to the caller.
    ASSERT_EQ(Load(Profile("<Item><OpType>otTextReplace</OpType><Caption>C</Caption>"
                           "<Checked>Yes</Checked><ActionType>tatBogus</ActionType>"
                           "<FrameL><TTextOcsData><OpPartType>optReplaceText</OpPartType>"
                           "<IgnoreCase>Maybe</IgnoreCase><OcrType>octBogus</OcrType>"
                           "<OcrIndex>1x</OcrIndex><Text>%%%</Text><WholeWords>true</WholeWords>"
                           "</TTextOcsData></FrameL></Item>")),
              TLoadResult::ldrOk);
    const TSerInfo& action = First();
    EXPECT_EQ(action.FCaption, u"C");
    EXPECT_TRUE(action.FChecked);
    EXPECT_EQ(action.ActionType(), TTextActionType::tatAction);
    const auto& left = Left<TTextOcsData>(First());
    EXPECT_TRUE(left.IgnoreCase);
    EXPECT_EQ(left.OcrType, rtl::strings::TOccurrenceType::octIndexFromStart);
    EXPECT_EQ(left.OcrIndex, 1);
    EXPECT_EQ(left.Text, u"");
    EXPECT_TRUE(left.WholeWords) << "names and Booleans compare without regard to case";
    // This differs from Create, which supplies a right record for the same operation type. Code
    // that works on loaded actions must therefore expect null on either side.
    EXPECT_EQ(First().FFrameRight, nullptr) << "no FrameR element, no right record";
}

TEST_F(ProfileReading, UnknownPartTypeLeavesThatSideWithoutRecord) {
    // The part type decides whether a record is made, since the element name TTextOcsData is the
    // same on both sides. The right side also shows that names match without regard to case; bmV1
    // is Base64 for neu.
    ASSERT_EQ(Load(Profile("<Item><OpType>otTextReplace</OpType>"
                           "<FrameL><TTextOcsData><OpPartType>optBogus</OpPartType>"
                           "</TTextOcsData></FrameL>"
                           "<FrameR><TTextOcsData><OpPartType>OPTREPLACETEXTWITHTEXT</OpPartType>"
                           "<Text>bmV1</Text></TTextOcsData></FrameR></Item>")),
              TLoadResult::ldrOk);
    EXPECT_EQ(First().FFrameLeft, nullptr);
    ASSERT_NE(First().FFrameRight, nullptr);
    EXPECT_EQ(First().FFrameRight->OpPartType, optReplaceTextWithText);
    EXPECT_EQ(Right<TTextOcsData>(First()).Text, u"neu");
}

TEST_F(ProfileReading, NestedObjectOfAnotherClassIsLeftAsItWas) {
    // The name in brackets must match the class of the nested object. StartInfo names another
    // class, so its 9 is ignored and 1 stays, while EndInfo matches and takes 7. Inside EndInfo
    // the check applies again, so the 5 is ignored and 0 stays. RepetitionCount shows that reading
    // continues behind a skipped object.
    ASSERT_EQ(Load(Profile(Action(
                  "otAreaLimiter",
                  "<TAreaFilterData><OpPartType>optAreaLimiter</OpPartType>"
                  "<StartInfo>(TWorkAreaAdjustmentInfo)<OcrIndex>9</OcrIndex></StartInfo>"
                  "<EndInfo>(TWorkAreaRestrictionInfo)<OcrIndex>7</OcrIndex>"
                  "<AdjustmentInfo>(TStringList)<Value>5</Value></AdjustmentInfo></EndInfo>"
                  "<RepetitionCount>3</RepetitionCount></TAreaFilterData>"))),
              TLoadResult::ldrOk);
    const auto& area = Left<TAreaFilterData>(First());
    EXPECT_EQ(area.StartInfo.OcrIndex, 1);
    EXPECT_EQ(area.EndInfo.OcrIndex, 7);
    EXPECT_EQ(area.EndInfo.AdjustmentInfo.Value, 0);
    EXPECT_EQ(area.RepetitionCount, 3);
}

TEST_F(ProfileReading, DamagedStringListKeepsItsDefault) {
    // Each text follows its length: 7 for Strings, 3 for abc, 2 for de. The literal is split
    // because a hex escape takes in all hex digits after it, so "\x03abc" would be a single
    // escape. The s suffix keeps the closing zero byte, which makes 19 bytes in all.
    const std::string stream = "\x07Strings\x01\x06\x03" "abc\x06\x02" "de\x00"s;
    const std::string good = rtl::strings::EncodeBase64(stream);
    // The first case drops only the closing zero byte. The second keeps 12 bytes, which end after
    // the "a" of abc although the length before it promises three characters.
    const std::string cases[] = {
        rtl::strings::EncodeBase64(stream.substr(0, stream.size() - 1)), // no list end
        rtl::strings::EncodeBase64(stream.substr(0, 12)),                // cut inside an entry
        "not base64!",
    };
    // IgnoreFirstRow stands behind the list, so a test can see whether reading went on after a
    // damaged stream.
    const auto load = [&](const std::string& AClass, const std::string& ABase64) {
        return Load(Profile(Action("otTextCsvReplace",
                                   "<TCsvData><OpPartType>optCsv</OpPartType><ValuePairs>(" +
                                       AClass + ")<DefinedProperties>" + ABase64 +
                                       "</DefinedProperties></ValuePairs>"
                                       "<IgnoreFirstRow>True</IgnoreFirstRow></TCsvData>")));
    };
    // The intact stream is loaded first. This proves that the text around it is readable, so the
    // failures below come from the damage alone.
    ASSERT_EQ(load("TStringList", good), TLoadResult::ldrOk);
    EXPECT_EQ(Left<TCsvData>(First()).ValuePairs, (rtl::TStringList{u"abc", u"de"}));
    for (const std::string& damaged : cases) {
        ASSERT_EQ(load("TStringList", damaged), TLoadResult::ldrOk);
        // A list is taken as a whole or not at all: entries such as abc that precede the damage
        // are not kept. The comparison is with the default of a new record, which need not be
        // empty.
        EXPECT_EQ(Left<TCsvData>(First()).ValuePairs, TCsvData().ValuePairs) << damaged;
        EXPECT_TRUE(Left<TCsvData>(First()).IgnoreFirstRow);
    }
    // The intact stream is not used when the class name in front of it is a different one.
    ASSERT_EQ(load("TStrings", good), TLoadResult::ldrOk);
    EXPECT_EQ(Left<TCsvData>(First()).ValuePairs, TCsvData().ValuePairs);
}

TEST_F(ProfileReading, StringListWithoutStreamIsEmpty) {
    ASSERT_EQ(Load(Profile(Action("otTextCsvReplace", "<TCsvData><OpPartType>optCsv</OpPartType>"
                                                      "<ValuePairs>(TStringList)</ValuePairs>"
                                                      "</TCsvData>"))),
              TLoadResult::ldrOk);
    // The right class name without a stream is a valid empty list. A damaged stream, in contrast,
    // keeps the default.
    EXPECT_TRUE(Left<TCsvData>(First()).ValuePairs.empty());
}

TEST_F(ProfileReading, OlderOperationAndPartTypesReadAsTheirSuccessors) {
    // The operation type of the action and the part type of its record are both converted, and
    // each is checked by itself. Otherwise an action could end up with a record that still carries
    // the older type.
    ASSERT_EQ(Load(Profile(Action("otTextMultiReplace",
                                  "<TStringListData><OpPartType>optMultiReplace</OpPartType>"
                                  "</TStringListData>") +
                           Action("otLineTextMultiReplace",
                                  "<TStringListData><OpPartType>optLineTextMultiReplace"
                                  "</OpPartType></TStringListData>"))),
              TLoadResult::ldrOk);
    ASSERT_EQ(FList.FList.size(), 2u);
    EXPECT_EQ(FList.FList[0]->FOpType, TOperationType::otTextMultiReplaceDictionary);
    EXPECT_EQ(FList.FList[0]->FFrameLeft->OpPartType, optTextMultiReplaceDictionary);
    EXPECT_EQ(FList.FList[1]->FOpType, TOperationType::otLineTextMultiReplaceDictionary);
    EXPECT_EQ(FList.FList[1]->FFrameLeft->OpPartType, optLineTextMultiReplaceDictionary);
    // Checks the real class of the record, which the unchecked cast in Left would not reveal.
    EXPECT_NE(dynamic_cast<TStringListData*>(FList.FList[1]->FFrameLeft.get()), nullptr);
}

TEST_F(ProfileReading, EmptySequenceStartValueIsNotWrittenAndReadsAsTheDefault) {
    TSerInfoList saved;
    // This action keeps the records that Create gives it, so the one with the sequence is at index
    // 1 in the checks below.
    saved.FList.push_back(TSerInfo::Create(TOperationType::otLineTextInsert));
    auto action = TSerInfo::Create(TOperationType::otLineTextInsert);
    auto sequence = CreateSerData(optInsertLineTextSequenceOrdered);
    // An empty start value does not survive the round trip: no element is written for it, and
    // loading then leaves the default "001" in place.
    static_cast<TSequenceData&>(*sequence).StartValue.clear();
    action->FFrameRight = std::move(sequence);
    saved.FList.push_back(std::move(action));
    ASSERT_TRUE(saved.Save(FFolder / "seq.LxProfile"));
    const std::string text = TTempFolder::Read(FFolder / "seq.LxProfile");
    EXPECT_EQ(text.find("<StartValue>"), std::string::npos) << text;
    ASSERT_EQ(FList.Load(FFolder / "seq.LxProfile"), TLoadResult::ldrOk);
    EXPECT_EQ(Right<TSequenceData>(*FList.FList.at(1)).StartValue, u"001");
    EXPECT_EQ(FList.FList[1]->FFrameRight->SpecialDataType(), TSpecialDataType::sdtSequence);
}

TEST_F(ProfileReading, FilterItemsAreReadByIndexAndAMissingIndexIsSkipped) {
    const auto item = [](std::string_view AName, std::string_view AText) {
        return "<" + std::string(AName) + "><FileProperty>sokPath</FileProperty>" +
               "<CompareType>cmpBogus</CompareType><Text>" + std::string(AText) + "</Text></" +
               std::string(AName) + ">";
    };
    // The items stand in the order 3, 0, 2 with a foreign element between them, and index 1 is
    // missing. The result is ordered by index and closed up, so a, c and d land at positions 0, 1
    // and 2. The unknown compare type falls back to cmpUnknown without losing the item.
    ASSERT_EQ(Load(Profile("", item("Item3", "ZA==") + item("Item0", "YQ==") + "<Other/>" +
                                   item("Item2", "Yw=="))),
              TLoadResult::ldrOk);
    const auto& filters = FList.FSerProfile.FFilterList;
    ASSERT_EQ(filters.size(), 3u);
    EXPECT_EQ(filters[0].Text, u"a");
    EXPECT_EQ(filters[1].Text, u"c");
    EXPECT_EQ(filters[2].Text, u"d");
    EXPECT_EQ(filters[0].FileProperty, rtl::files::TFileProperty::sokPath);
    EXPECT_EQ(filters[0].CompareType, rtl::files::TCompareType::cmpUnknown);
}

TEST_F(ProfileReading, LoadAppendsToTheListAndReplacesTheSettings) {
    // The list gets an action and a filter item beforehand, to tell what loading adds from what it
    // replaces.
    FList.FList.push_back(TSerInfo::Create(TOperationType::otTextInsert));
    FList.FSerProfile.FFilterList.emplace_back();
    // Calls Load on the list itself because the helper of the fixture would clear it first. The
    // file has no Filter element, and still the old filter item must be gone afterwards. InfoText
    // is plain text here, unlike the Base64 in the Text elements of records.
    ASSERT_EQ(FList.Load(FFolder.Write("p.LxProfile",
                                       "<Profile><Info><Version>4</Version></Info>"
                                       "<InfoText>neu</InfoText><Actions>" +
                                           Action("otTextRemove") + "</Actions></Profile>")),
              TLoadResult::ldrOk);
    ASSERT_EQ(FList.FList.size(), 2u);
    EXPECT_EQ(FList.FList[1]->FOpType, TOperationType::otTextRemove);
    EXPECT_TRUE(FList.FSerProfile.FFilterList.empty());
    EXPECT_EQ(FList.FSerProfile.FInfoText, u"neu");
}

// ---------------------------------------------------------------------------
// Damaged files

TEST_F(ProfileReading, UnknownOperationTypeDropsThatActionAndKeepsTheRest) {
    // This action is valid but sits inside an unknown one. It is dropped together with its parent
    // and does not move up a level.
    const std::string inner = Action("otTextReplace");
    const std::string tree =
        Action("otAreaLimiter", "",
               Action("otTextInsert") + Action("otBogus", "", inner) + Action("otTextRemove")) +
        "<Item><Caption>ohne Typ</Caption></Item>" + Action("otRepeater");
    // The result is ldrIncompatible although most of the tree is there, so a caller can get a
    // partly filled list together with a fault. An item without any OpType is dropped just like
    // one with an unknown type.
    ASSERT_EQ(Load(Profile(tree)), TLoadResult::ldrIncompatible);
    ASSERT_EQ(FList.FList.size(), 2u);
    const TSerInfo& area = *FList.FList[0];
    EXPECT_EQ(area.FOpType, TOperationType::otAreaLimiter);
    ASSERT_EQ(area.Count(), 2u);
    EXPECT_EQ(area.Child(0).FOpType, TOperationType::otTextInsert);
    EXPECT_EQ(area.Child(1).FOpType, TOperationType::otTextRemove);
    EXPECT_EQ(FList.FList[1]->FOpType, TOperationType::otRepeater);
    EXPECT_EQ(FList.FLoadFault, TProfileFault::pflUnknownAction);

    // Written by a newer program: its version tells the user why.
    ASSERT_EQ(Load("<Profile><Info><Version>4</Version></Info><Actions>" + Action("otBogus") +
                   "</Actions></Profile>"),
              TLoadResult::ldrIncompatible);
    EXPECT_EQ(FList.FLoadFault, TProfileFault::pflNewerVersion);
    EXPECT_EQ(FList.FLoadVersion, 4);
    // A newer version this program can read completely is read.
    ASSERT_EQ(Load("<Profile><Info><Version>4</Version></Info><Actions>" +
                   Action("otTextRemove") + "</Actions></Profile>"),
              TLoadResult::ldrOk);
    EXPECT_EQ(FList.FLoadFault, TProfileFault::pflNone);
}

TEST_F(ProfileReading, UnreadableFilesGiveTheirResultAndReadNothing) {
    const std::string action = Action("otTextReplace");
    // Only the empty file counts as an error in reading; the other contents are read but refused.
    // The malformed case holds a complete action before the missing end tags, and even that must
    // not reach the list.
    const struct {
        const char* Name;
        std::string Content;
        TLoadResult Expected;
        TProfileFault Fault;
    } cases[] = {
        {"empty file", "", TLoadResult::ldrError, TProfileFault::pflUnreadable},
        {"malformed", "<Profile><Info><Version>3</Version></Info><Actions>" + action,
         TLoadResult::ldrIncompatible, TProfileFault::pflNotAProfile},
        {"not XML", "\x01\x02garbage", TLoadResult::ldrIncompatible,
         TProfileFault::pflNotAProfile},
        {"no Info", "<Profile><Actions>" + action + "</Actions></Profile>",
         TLoadResult::ldrIncompatible, TProfileFault::pflNotAProfile},
        {"no Version", "<Profile><Info/><Actions>" + action + "</Actions></Profile>",
         TLoadResult::ldrIncompatible, TProfileFault::pflNotAProfile},
        {"version 2",
         "<Profile><Info><Version>2</Version></Info><Actions>" + action + "</Actions></Profile>",
         TLoadResult::ldrIncompatible, TProfileFault::pflOlderVersion},
        {"version not a number",
         "<Profile><Info><Version>3a</Version></Info><Actions>" + action + "</Actions></Profile>",
         TLoadResult::ldrIncompatible, TProfileFault::pflNotAProfile},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.Content), c.Expected) << c.Name;
        EXPECT_EQ(FList.FLoadFault, c.Fault) << c.Name;
        EXPECT_TRUE(FList.FList.empty()) << c.Name;
    }
    // These paths cannot go through the helper, which always writes a file first. The list is
    // still empty from the last case, so the check below covers both calls.
    EXPECT_EQ(FList.Load(FFolder / "missing.LxProfile"), TLoadResult::ldrError);
    EXPECT_EQ(FList.Load(FFolder.Path()), TLoadResult::ldrError) << "a folder";
    EXPECT_TRUE(FList.FList.empty());
}

TEST_F(ProfileReading, FilterItemNamesCountOnlyInTheWrittenFormAndTheFirstOfTwinsWins) {
    const auto item = [](std::string_view AName, std::string_view AText) {
        return "<" + std::string(AName) + "><Text>" + std::string(AText) + "</Text></" +
               std::string(AName) + ">";
    };
    // Yg==, YQ==, eA== and eQ== are Base64 for b, a, x and y. Item01 and Item-0 are ignored and do
    // not count as index 1 or 0, and the second Item1 loses to the first, so neither x nor y may
    // appear in the result.
    ASSERT_EQ(Load(Profile("", item("Item1", "Yg==") + item("Item01", "eA==") +
                                   item("Item-0", "eA==") + item("Item1", "eQ==") +
                                   item("Item0", "YQ=="))),
              TLoadResult::ldrOk);
    const auto& filters = FList.FSerProfile.FFilterList;
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].Text, u"a");
    EXPECT_EQ(filters[1].Text, u"b");
}

TEST_F(ProfileReading, ActionsBeyondTheLimitAreDropped) {
    // Half of the actions are children, which count as well.
    const std::string pair = Action("otRepeater", "", Action("otTextReplace"));
    std::string actions;
    // Each pair counts as two actions, so this loop fills the limit exactly, provided that
    // kMaxActionCount is even. With an odd limit the extra action below would still fit and the
    // test would fail.
    for (std::size_t i = 0; i < TSerInfoList::kMaxActionCount / 2; ++i)
        actions += pair;
    actions += Action("otTextRemove");
    ASSERT_EQ(Load(Profile(actions)), TLoadResult::ldrIncompatible);
    ASSERT_EQ(FList.FList.size(), TSerInfoList::kMaxActionCount / 2);
    EXPECT_EQ(FList.FList.back()->FOpType, TOperationType::otRepeater);
    // The last repeater still has its child, so dropping starts only behind the limit.
    EXPECT_EQ(FList.FList.back()->Count(), 1u);
    EXPECT_EQ(FList.FLoadFault, TProfileFault::pflTooManyActions);

    // Cuts off exactly the one action too many and loads again, to test both sides of the limit.
    actions.resize(actions.size() - Action("otTextRemove").size());
    EXPECT_EQ(Load(Profile(actions)), TLoadResult::ldrOk) << "the limit itself is allowed";
}

TEST_F(ProfileReading, AFileAboveTheSizeLimitIsNotRead) {
    const std::string profile = Profile(Action("otTextReplace"));
    // Loads the profile without padding first, so that the refusal below can only be due to the
    // size.
    ASSERT_EQ(Load(profile), TLoadResult::ldrOk);
    std::string padded = profile;
    padded.resize(TSerInfoList::kMaxProfileBytes + 1, ' '); // still a well-formed profile
    EXPECT_EQ(Load(padded), TLoadResult::ldrIncompatible);
    EXPECT_EQ(FList.FLoadFault, TProfileFault::pflTooLarge);
    // A file that is too large is refused as a whole; its beginning, which holds a complete
    // profile, is not used.
    EXPECT_TRUE(FList.FList.empty());
}

TEST_F(ProfileReading, TooDeepNestingIsDroppedWithoutHarm) {
    // Deep enough that code recursing once per level could exhaust the stack. The text is built
    // with loops because nesting calls of Action would copy the whole inner text again at each
    // level.
    const std::size_t depth = 100000;
    std::string text = "<Profile><Info><Version>3</Version></Info><Actions>";
    for (std::size_t i = 0; i < depth; ++i)
        text += "<Item><OpType>otRepeater</OpType>";
    for (std::size_t i = 0; i < depth; ++i)
        text += "</Item>";
    text += "</Actions></Profile>";
    ASSERT_EQ(Load(text), TLoadResult::ldrIncompatible);
    std::size_t levels = 0;
    // Follows the first child of each node in a loop, starting with the top action as level 1. The
    // actions down to the allowed depth must be kept, and only the deeper ones are dropped.
    for (const TSerInfo* node = &First(); node; node = node->Count() ? &node->Child(0) : nullptr)
        ++levels;
    EXPECT_EQ(levels, TSerInfoList::kMaxActionDepth);
    EXPECT_EQ(FList.FLoadFault, TProfileFault::pflTooDeep);
}

TEST_F(ProfileReading, EntityDeclarationsAreNeverExpanded) {
    // Nine levels of ten references each: a billion "lol"s if expanded.
    std::string declarations = "<!DOCTYPE Profile [<!ENTITY lol0 \"lol\">";
    // Each level refers ten times to the one before it: lol1 stands for 30 characters, lol2 for
    // 300, and lol9 for three thousand million.
    for (int level = 1; level <= 9; ++level) {
        declarations += "<!ENTITY lol" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            declarations += "&lol" + std::to_string(level - 1) + ";";
        declarations += "\">";
    }
    declarations += "]>";
    std::string profile = Profile(Action("otTextReplace"));
    // The 11 is the length of "<InfoText/>" as Profile writes it. If that text changed there, find
    // would give npos and replace would throw.
    profile.replace(profile.find("<InfoText/>"), 11, "<InfoText>&lol9;</InfoText>");
    // The order matters: the XML declaration must come first and the DOCTYPE before the root
    // element. This works because Profile adds no declaration of its own.
    const TLoadResult result = Load("<?xml version=\"1.0\"?>" + declarations + profile);
    // Accepting the file and refusing it as incompatible are both allowed; only ldrError is not.
    // The limit of 100 leaves room for an unexpanded reference, while expanding even lol2 would
    // exceed it.
    EXPECT_NE(result, TLoadResult::ldrError);
    EXPECT_LT(FList.FSerProfile.FInfoText.size(), 100u);
}

// ---------------------------------------------------------------------------
// Saving

TEST(ProfileSaving, CreatesMissingFoldersAndReportsFailure) {
    const TTempFolder folder;
    const TSerInfoList list = NewReplaceProfile();
    EXPECT_TRUE(list.Save(folder / "a/b/c.LxProfile"));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "a/b/c.LxProfile"));

    // A regular file takes the place of a parent folder, so the folder below it cannot be created.
    // Save must report this through its return value, since an exception would fail the test.
    folder.Write("file", "x");
    EXPECT_FALSE(list.Save(folder / "file/sub/p.LxProfile")) << "folder cannot be created";
    std::filesystem::create_directory(folder / "dir.LxProfile");
    EXPECT_FALSE(list.Save(folder / "dir.LxProfile")) << "target is a folder";
}

TEST(ProfileSaving, ReplacesAnExistingProfile) {
    const TTempFolder folder;
    // The old content is not XML. If any of it were left behind the new profile, the file would be
    // malformed and the load below would fail.
    const auto path = folder.Write("p.LxProfile", std::string(5000, 'x'));
    ASSERT_TRUE(NewReplaceProfile().Save(path));
    TSerInfoList loaded;
    EXPECT_EQ(loaded.Load(path), TLoadResult::ldrOk);
    EXPECT_EQ(loaded.FList.size(), 1u);
}

} // namespace
} // namespace morvane::app::actions
