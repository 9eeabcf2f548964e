/*
 * Checks the operation records of the application: how a part type leads to a record, which
 * defaults it holds, and how it is copied, assigned and read or written through its property list.
 * Most checks walk an enumeration or Properties() rather than naming fields, so a new part type,
 * record class or property is tested as soon as it is listed. Describe and Flatten turn a record
 * into text for comparison, and CheckEveryPropertyRoundTrips uses the flat form to see side
 * effects of a setter. The LineFilterData tests follow one flag, ValuesEncoded, which tells
 * whether the stored text is newer than the decoded list.
 */
#include "app/actions/SerTypes.h"

#include "platform/DateTimeFormat.h"
#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace morvane::app::actions {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stand in the namespace of
// the enums and outside the unnamed one. With it a failed comparison shows the enumerator's name.
template <rtl::NamedEnum E> void PrintTo(const E& value, std::ostream* os) {
    *os << rtl::EnumToName(value);
}

namespace {

using enum TOperationPartType;
using rtl::EnumMembers;
using rtl::EnumToName;
using rtl::TPersistent;
using rtl::TPropertyInfo;
using rtl::TPropertyKind;
using rtl::TPropertyValue;

/// "Name=value;..." with nested objects as "Name=(Class){...}".
std::string Describe(const TPersistent& object) {
    std::string text;
    // The text follows the order of Properties(), so comparing it checks names, values and stored
    // order at once. A record with the two base properties alone gives
    // "OpPartType=...;SpecialDataType=...".
    for (const TPropertyInfo& info : object.Properties()) {
        // Text is still empty for the first property, which keeps the separator between entries
        // and never at the front.
        if (!text.empty())
            text += ';';
        text += info.Name;
        text += '=';
        if (info.Kind == TPropertyKind::pkObject) {
            const TPersistent* nested = info.GetObject(object);
            // The class name is taken from the nested object itself, and the recursion starts a
            // fresh text, so its first property gets no semicolon after the brace.
            text += "(" + std::string(nested->ClassName()) + "){" + Describe(*nested) + "}";
        } else {
            text += rtl::FormatPropertyValue(info, info.Get(object));
        }
    }
    return text;
}

// Sets the code page variable for one scope and puts the former state back at its end, so that
// tests do not depend on the environment or on each other. Objects that read the variable must be
// created while the guard lives.
class ScopedAnsiCodePage {
public:
    explicit ScopedAnsiCodePage(const char* value) {
        // The old value is copied before setenv runs, because the pointer from getenv may become
        // invalid once the environment changes.
        if (const char* old = std::getenv("MORVANE_ANSI_CODEPAGE"))
            FOld = old;
        setenv("MORVANE_ANSI_CODEPAGE", value, 1);
    }
    ~ScopedAnsiCodePage() {
        // With no old value to put back the variable is removed, since setting it to an empty text
        // would still leave it defined.
        if (FOld.empty())
            unsetenv("MORVANE_ANSI_CODEPAGE");
        else
            setenv("MORVANE_ANSI_CODEPAGE", FOld.c_str(), 1);
    }

private:
    std::string FOld;
};

// The class expected for a part type comes from PartTypeInfo, so the table and the factory are
// checked against each other.
TEST(SerDataFactory, EveryPartTypeGetsARecordOfItsClass) {
    for (TOperationPartType pt : EnumMembers<TOperationPartType>()) {
        const TSerDataClass recordClass = PartTypeInfo(pt).RecordClass;
        const auto record = CreateSerData(pt);
        if (recordClass == TSerDataClass::sdcNone) {
            // A part type whose table entry is sdcNone takes no record, and the factory answers
            // with null instead of a plain base record.
            EXPECT_EQ(record, nullptr) << EnumToName(pt);
            continue;
        }
        ASSERT_NE(record, nullptr) << EnumToName(pt);
        EXPECT_EQ(record->OpPartType, pt);
        // Dropping the three letters of the "sdc" prefix and putting "T" in front turns the
        // enumerator's name into the expected class name. The names of TSerDataClass and of the
        // classes must therefore be kept in step.
        EXPECT_EQ(record->ClassName(), "T" + std::string(EnumToName(recordClass).substr(3)))
            << EnumToName(pt);
    }
    // These three are fixed here without asking the table, so giving one of them a record class by
    // mistake fails even if table and factory agree.
    EXPECT_EQ(CreateSerData(optUnKnown), nullptr);
    EXPECT_EQ(CreateSerData(optMultiReplace), nullptr);
    EXPECT_EQ(CreateSerData(optLineTextMultiReplace), nullptr);
}

// Copying goes through a base pointer, so the copy must still come out as the derived class and
// not be cut down to TSerData.
TEST(SerDataFactory, CopiesHaveEqualPropertiesAndAreIndependent) {
    for (TOperationPartType pt : EnumMembers<TOperationPartType>()) {
        const auto record = CreateSerData(pt);
        if (!record)
            continue;
        const auto copy = CopySerData(record.get());
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy.get(), record.get());
        // Compared by dynamic type, which needs both pointers to be dereferenced. Null copies are
        // ruled out by the assertion above.
        EXPECT_EQ(typeid(*copy), typeid(*record)) << EnumToName(pt);
        EXPECT_TRUE(rtl::SameProperties(*copy, *record)) << EnumToName(pt);
    }
    EXPECT_EQ(CopySerData(nullptr), nullptr);
}

TEST(SerDataFactory, SpecialDataTypeMarksTheNumberingPartTypes) {
    // Written out by hand so that the expectation does not come from the code under test.
    const std::set<TOperationPartType> numbering{
        optReplaceLineTextWithSequenceOrdered, optReplaceLineTextWithSequenceRandom,
        optInsertLineTextSequenceOrdered, optInsertLineTextSequenceRandom};
    for (TOperationPartType pt : EnumMembers<TOperationPartType>()) {
        // A plain TSerData is enough here: the value is derived from OpPartType alone and does not
        // depend on the record being a TSequenceData.
        TSerData record;
        record.OpPartType = pt;
        EXPECT_EQ(record.SpecialDataType(), numbering.contains(pt) ? TSpecialDataType::sdtSequence
                                                                   : TSpecialDataType::sdtNone)
            << EnumToName(pt);
    }
}

// Two part types share TSequenceData for each order, so the factory has to set SequenceType from
// the part type. The class default alone could fit only one of the two orders.
TEST(SerDataFactory, RandomNumberingRecordsAreRandom) {
    const std::pair<TOperationPartType, TSequenceType> cases[] = {
        {optInsertLineTextSequenceRandom, TSequenceType::sqtRandom},
        {optReplaceLineTextWithSequenceRandom, TSequenceType::sqtRandom},
        {optInsertLineTextSequenceOrdered, TSequenceType::sqtOrdered},
        {optReplaceLineTextWithSequenceOrdered, TSequenceType::sqtOrdered},
    };
    for (const auto& [pt, sequenceType] : cases) {
        const auto record = CreateSerData(pt);
        // dynamic_cast gives null for a null pointer as well as for a wrong class, so the one
        // assertion below covers both.
        const auto* sequence = dynamic_cast<const TSequenceData*>(record.get());
        ASSERT_NE(sequence, nullptr) << EnumToName(pt);
        EXPECT_EQ(sequence->SequenceType, sequenceType) << EnumToName(pt);
        EXPECT_EQ(sequence->SpecialDataType(), TSpecialDataType::sdtSequence);
    }
}

// The defaults and the stored order of every record class, as written to
// profiles and the defaults file.
TEST(SerDataDefaults, NewRecordsHoldTheirDefaultsInStoredOrder) {
    // The record for optChangeEncoding takes its code page when it is created, and the table
    // expects CodePage=1252. The guard must therefore stand before the loop that creates the
    // records.
    const ScopedAnsiCodePage codePage("1252");
    // The percent sign is replaced by the part type's name for each case. sdtNone fits every case
    // because no numbering part type is in the table.
    const std::string base = "OpPartType=%;SpecialDataType=sdtNone";
    // The part that both ends of an area have in common. It stops at "VertDirection=" because the
    // values differ from there: the start has vdUp and the end vdDown. OcrType comes before it and
    // differs too, so it is written separately for each end.
    const std::string area =
        "OcrIndex=1;IgnoreCase=True;WholeWords=False;Restriction=warLineNumberEquals;Value=;"
        "AdjustmentInfo=(TWorkAreaAdjustmentInfo){VertDirection=";
    // One part type for each record class, with the properties that follow the two base ones. An
    // empty text, as for optReplaceTextWholeText, means that the record has the base properties
    // only. Changing a default or the order of a property list alters what is written, so a
    // failure here concerns stored data too.
    const std::pair<TOperationPartType, std::string> cases[] = {
        {optReplaceText,
         "Text=;IgnoreCase=True;WholeWords=False;Regex=False;OcrType=octIndexFromStart;OcrIndex=1"},
        {optReplaceTextType, "CharType=chtDigit;OcrType=octIndexFromStart;OcrIndex=1"},
        {optReplaceTextPartByText,
         "SearchWord=;IgnoreCase=True;WholeWords=False;Regex=False;OcrType=octIndexFromStart;"
         "OcrIndex=1;SearchWord2=;IgnoreCase2=True;WholeWords2=False;Regex2=False;"
         "OcrType2=octIndexFromStart;OcrIndex2=1;RelativePos=repBefore;Repetition=warNone;"
         "RepetitionCount=1"},
        {optReplaceTextPartByType,
         "CharType=chtDigit;OcrType=octIndexFromStart;OcrIndex=1;CharType2=chtDigit;"
         "OcrType2=octIndexFromStart;OcrIndex2=1;RelativePos=repBefore;Repetition=warNone;"
         "RepetitionCount=1"},
        {optReplaceTextPartByPos, "StartPos=1;StartPosType=octIndexFromStart;EndPos=1;"
                                  "EndPosType=octIndexFromStart;RelativePos=repUntil"},
        {optReplaceTextWholeText, ""},
        {optReplaceLinesLineByNumber, "Pos=1;PosType=octIndexFromStart"},
        {optMoveTextToLeftOrRight, "Value=1;MoveToType=mtoMoveToRight"},
        {optRemoveTextSpaces, "TrimType=trtBoth;TrimOptions=[trmSpaces,trmTabs,trmControlChars]"},
        {optTextMultiReplaceDictionary, "List=;ReplaceFlags=[rfReplaceAll,rfIgnoreCase]"},
        {optCsv, "FileName=;DelimType=cdtSemicolon;EncodingType=cetANSI;OtherDelim=;"
                 "ValuePairs=<V1>1</V1><V2>2</V2>;ReplaceFlags=[rfReplaceAll,rfIgnoreCase];"
                 "IgnoreFirstRow=False"},
        {optChangeTextCaseBySpecification, "CaseType=catUpperCase;Operation=nooUpAfterSpaces"},
        {optIndentLinesLikeSpecified,
         "PartInfo=(TIndentPartInfo){Amount=amtPlus;Whitespace=wstTab;Value=1};TextValue=;"
         "IntValue=1;RelPos=repAbove;Operation=lioIndentBySpecification"},
        {optSaveToVariable, "Value=0;Name="},
        {optRemoveLinesBlanks, "Value=1;TrimType=trtBoth;OcrType=octIndexFromStart;OcrIndex=1;"
                               "Operation=ldoDeleteBlanksSurroundingLines"},
        {optRemoveTextLineBreaks, "DeleteOperation=deoDeleteLineBreaks;LineBreak=lbrAuto;Count=1"},
        {optLineFilter, "OcrType=octAll;OcrIndex=1;Values="},
        {optAreaLimiter, "StartInfo=(TWorkAreaRestrictionInfo){OcrType=octIndexFromStart;" + area +
                             "vdUp;Value=0}};EndInfo=(TWorkAreaRestrictionInfo){OcrType="
                             "octIndexFromEnd;" +
                             area + "vdDown;Value=0}};Repetition=warNone;RepetitionCount=1"},
        {optTextFilter, "CompareObjectType=cotText;VarIndex=0;Text=;IgnoreCase=True;"
                        "WholeWords=False;CompareType=cmpContainsStr"},
        {optRepeater,
         "AllowedNumberOfNoChanges=1000;RepetitionType=artRepeatFor;RepetitionCount=1"},
        {optRemoveLinesRepetitions, "Text=;Count=1"},
        {optChangeEncoding, "CodePage=1252;WriteBOM=False"},
        {optReplaceLineTextWithList, "Prefix=;Suffix=;Text=;RepeatText=False"},
        {optSaveFileInfo, "FileProperty=sokName;FullPath="},
        {optSaveFileContent, "FilePath=;ExecuteScript=False;ScriptPath="},
        {optTextAdjustLbPosBeforeAfter,
         "Operation=lboAfterXChars;MaxChars=80;RetainWords=True;RetainParagraphs=True;"
         "DelimitingText="},
        {optApplyEvaluationFile,
         "ImportFolder=;ExportFolder=;EvaluationFile=;NumberOfFilesNeeded=30"},
    };
    // A set, so two cases with the same class count once and cannot hide a class that is missing
    // from the table.
    std::set<TSerDataClass> covered;
    for (const auto& [pt, own] : cases) {
        const auto record = CreateSerData(pt);
        ASSERT_NE(record, nullptr) << EnumToName(pt);
        covered.insert(PartTypeInfo(pt).RecordClass);
        std::string expected = base;
        expected.replace(expected.find('%'), 1, EnumToName(pt));
        // Without own properties the separator must be left out, as Describe writes none after the
        // last property.
        if (!own.empty())
            expected += ";" + own;
        EXPECT_EQ(Describe(*record), expected) << EnumToName(pt);
    }
    // Every class but sdcNone, the sequence (below) and the date-time format,
    // whose default depends on the locale.
    EXPECT_EQ(covered.size() + 3, rtl::EnumCount<TSerDataClass>());
}

// Kept apart from the table because SpecialDataType is sdtSequence here. StartValue is expected
// with its leading zeros, so 001 must not turn into 1.
TEST(SerDataDefaults, SequenceRecordsStartAt001) {
    const auto record = CreateSerData(optInsertLineTextSequenceOrdered);
    EXPECT_EQ(Describe(*record),
              "OpPartType=optInsertLineTextSequenceOrdered;SpecialDataType=sdtSequence;"
              "Increment=1;RestartFlags=[];StartValue=001;Prefix=;Suffix=;SequenceType=sqtOrdered;"
              "SequenceFormat=seqNumber");
}

TEST(SerDataDefaults, EncodingStartsWithTheAnsiCodePageOfItsCreation) {
    {
        // The inner block ends this guard before the next one starts, so each record is created
        // under exactly one setting.
        const ScopedAnsiCodePage codePage("1252");
        const TEncodingData record;
        EXPECT_EQ(record.CodePage, 1252u);
        EXPECT_FALSE(record.WriteBOM);
    }
    const ScopedAnsiCodePage codePage("1250");
    // The temporary record is created while 1250 is set. A code page remembered from the first
    // record would give 1252 and fail.
    EXPECT_EQ(TEncodingData().CodePage, 1250u);
}

TEST(SerDataDefaults, DateTimeFormatStartsWithTheShortFormats) {
    // The expected text is built from the platform's formats at run time, because a fixed text
    // would hold for one locale only.
    const TDateTimeFormatData record;
    EXPECT_EQ(rtl::strings::ToUtf8(record.Text),
              platform::ShortDateFormat() + " " + platform::ShortTimeFormat());
}

// A value different from the current one, of the property's kind.
TPropertyValue OtherValue(const TPropertyInfo& info, const TPropertyValue& current) {
    // Each kind is changed in the smallest way that yields another valid value. The variant is
    // read with std::get, which throws if the getter returns a type that does not match the
    // declared kind.
    switch (info.Kind) {
    case TPropertyKind::pkInteger:
        return std::get<std::int32_t>(current) + 7;
    case TPropertyKind::pkCardinal:
        return std::get<std::uint32_t>(current) + 7u;
    case TPropertyKind::pkBoolean:
        return !std::get<bool>(current);
    case TPropertyKind::pkString:
        // The added text holds a non-ASCII letter, a colon and angle brackets, so a setter that
        // filters or interprets such characters would be noticed.
        return std::get<rtl::strings::String>(current) + u"\u00e4:<x>";
    case TPropertyKind::pkEnumeration: {
        const int count = static_cast<int>(info.MemberNames().size());
        // Steps to the next member and wraps at the end: with three members, ordinal 2 becomes (2
        // + 1) % 3 = 0. An enumeration with a single member would give its old value back, which
        // the caller's check for a changed value reports.
        return rtl::TEnumValue{(std::get<rtl::TEnumValue>(current).Ordinal + 1) % count};
    }
    case TPropertyKind::pkSet:
        // Toggles the lowest bit, so the first member is added or removed: 0 becomes 1 and 7
        // becomes 6. The other members stay.
        return rtl::TSetValue{std::get<rtl::TSetValue>(current).Bits ^ 1u};
    case TPropertyKind::pkStringList: {
        auto list = std::get<rtl::TStringList>(current);
        list.push_back(u"entry");
        return list;
    }
    case TPropertyKind::pkObject:
        // Nested objects have no value of their own to change. The caller descends into them and
        // does not ask for another value.
        break;
    }
    return current;
}

// One line of a flattened record. Two lists from the same object match index by index, because
// both follow the property order.
struct TFlatProperty {
    // Begins with a dot, as the outermost prefix is empty: ".StartInfo.AdjustmentInfo.Value".
    std::string Path;
    std::string Text;
    // Marks values without a setter, which may change as a result of another property.
    bool ReadOnly;
};

/// Every property of an object and its nested objects with its value text.
void FlattenProperties(const TPersistent& object, const std::string& prefix,
                       std::vector<TFlatProperty>& out) {
    for (const TPropertyInfo& info : object.Properties()) {
        const std::string path = prefix + "." + std::string(info.Name);
        // An object adds no entry for itself, only those of its properties, so the list holds just
        // values that can be compared as text.
        if (info.Kind == TPropertyKind::pkObject)
            FlattenProperties(*info.GetObject(object), path, out);
        else
            out.push_back(
                {path, rtl::FormatPropertyValue(info, info.Get(object)), info.IsReadOnly()});
    }
}

std::vector<TFlatProperty> Flatten(const TPersistent& object) {
    std::vector<TFlatProperty> out;
    FlattenProperties(object, "", out);
    return out;
}

/// Changes every writable property, one at a time, through its setter and
/// checks that exactly that property changed and that setting the old value
/// back restores it: a getter or setter bound to the wrong field fails here.
void CheckEveryPropertyRoundTrips(TPersistent& object, const TPersistent& root,
                                  const std::string& prefix) {
    // Object owns the properties changed at this level, while root is the whole record. Comparing
    // the root each time also reveals a nested setter that writes to a field further out.
    for (const TPropertyInfo& info : object.Properties()) {
        const std::string path = prefix + "." + std::string(info.Name);
        if (info.Kind == TPropertyKind::pkObject) {
            TPersistent* nested = info.EditObject(object);
            ASSERT_NE(nested, nullptr) << path;
            // Both accessors must lead to the same nested object. Otherwise a change made through
            // one would not be seen through the other.
            EXPECT_EQ(nested, info.GetObject(object)) << path;
            // A failed assertion in the nested call leaves only that call, and this loop goes on.
            // The test that started the walk looks at HasFailure afterwards.
            CheckEveryPropertyRoundTrips(*nested, root, path);
            continue;
        }
        if (info.IsReadOnly())
            continue;
        // Taken before the setter runs, as it serves as the reference for both the change and the
        // restoring.
        const auto before = Flatten(root);
        const TPropertyValue old = info.Get(object);
        const TPropertyValue changed = OtherValue(info, old);
        // If both values were equal, a setter that does nothing would pass the checks below.
        ASSERT_NE(changed, old) << path;
        ASSERT_TRUE(info.Set(object, changed)) << path;
        EXPECT_EQ(info.Get(object), changed) << path;

        const auto during = Flatten(root);
        // The lists are compared by index, so they must have the same length first.
        ASSERT_EQ(during.size(), before.size()) << path;
        for (std::size_t i = 0; i < before.size(); ++i) {
            // Changing OpPartType to a numbering part type, for example, makes SpecialDataType
            // follow.
            if (before[i].ReadOnly)
                continue; // derived values may follow
            // The path tells equal names apart: ".StartInfo.Value" and ".EndInfo.Value" are
            // different entries, and only the one being set may change.
            if (before[i].Path == path)
                EXPECT_NE(during[i].Text, before[i].Text) << path;
            else
                EXPECT_EQ(during[i].Text, before[i].Text) << path << " changed " << before[i].Path;
        }

        ASSERT_TRUE(info.Set(object, old)) << path;
        const auto after = Flatten(root);
        // Read-only values are not left out this time: once the old value is back, derived ones
        // must have returned as well.
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_EQ(after[i].Text, before[i].Text) << path << " restoring " << before[i].Path;
    }
}

TEST(SerDataProperties, EveryPropertyRoundTripsThroughGetAndSet) {
    for (TOperationPartType pt : EnumMembers<TOperationPartType>()) {
        auto record = CreateSerData(pt);
        if (!record)
            continue;
        SCOPED_TRACE(EnumToName(pt));
        // At the outermost level the record is both the object being changed and the root being
        // compared.
        CheckEveryPropertyRoundTrips(*record, *record, "");
        // Part types can share a record class, so going on after a failure would mostly repeat the
        // same messages.
        if (HasFailure())
            return;
    }
}

TEST(SerDataProperties, BasePropertiesComeFirstAndNamesAreUnique) {
    for (TSerDataClass recordClass : EnumMembers<TSerDataClass>()) {
        // Creates by class and not by part type, so each class is looked at once. sdcNone gives
        // null and is passed over.
        const auto record = CreateSerData(recordClass);
        if (!record)
            continue;
        const auto& list = record->Properties();
        // Must hold before the first two entries are read by index.
        ASSERT_GE(list.size(), 2u);
        EXPECT_EQ(list[0].Name, "OpPartType");
        EXPECT_EQ(list[1].Name, "SpecialDataType");
        EXPECT_TRUE(list[1].IsReadOnly());
        std::set<std::string_view> names;
        // insert reports false in second when the name is already there, so a duplicate is named
        // in the message.
        for (const TPropertyInfo& info : list)
            EXPECT_TRUE(names.insert(info.Name).second) << record->ClassName() << " " << info.Name;
    }
}

TEST(SerDataProperties, SpecialDataTypeIsNeverSet) {
    TSequenceData record;
    record.OpPartType = optInsertLineTextSequenceRandom;
    const TPropertyInfo* info = rtl::FindProperty(record, "SpecialDataType");
    ASSERT_NE(info, nullptr);
    // The setter is an empty function, which is what makes the property read-only. Code that walks
    // the properties must test for it before calling Set.
    EXPECT_FALSE(info->Set);
    // The getter still works and gives the derived value. The part type is a numbering one, so
    // ordinal 1, that of sdtSequence, is expected.
    EXPECT_EQ(info->Get(record), TPropertyValue{rtl::TEnumValue{1}});
}

TEST(SerDataAssign, CopiesEveryFieldFromTheSameClass) {
    TTextPartWordData source;
    // The fields below get values other than their defaults, such as 4 for a RepetitionCount that
    // starts at 1. A field that Assign forgot would keep its default in the target and show up as
    // a difference.
    source.OpPartType = optMoveTextPartByText;
    source.SearchWord = u"von";
    source.SearchWord2 = u"bis";
    source.IgnoreCase2 = false;
    source.RelativePos = rtl::strings::TRelativePosition::repBetween;
    source.Repetition = rtl::text::TWorkAreaRepetition::warXTimes;
    source.RepetitionCount = 4;

    TTextPartWordData target;
    target.Assign(source);
    EXPECT_TRUE(rtl::SameProperties(target, source));
    EXPECT_EQ(target.OpPartType, optMoveTextPartByText);
}

// Assign takes values only from the same class. The three cases are a sibling, a base record given
// to a derived one, and a derived record given to a base one.
TEST(SerDataAssign, IgnoresRecordsOfAnotherClass) {
    TTextOcsData target;
    target.OpPartType = optReplaceText;
    target.Text = u"alt";
    const std::string before = Describe(target);

    TTextTypeData other;
    other.OpPartType = optReplaceTextType;
    // Both classes have an OcrIndex, so copying by matching names would change the target from 1
    // to 5.
    other.OcrIndex = 5;
    target.Assign(other);
    EXPECT_EQ(Describe(target), before);

    // The target has every property of a plain record, yet not even OpPartType may be taken over.
    TSerData plain;
    plain.OpPartType = optReplaceTextWholeText;
    target.Assign(plain);
    EXPECT_EQ(Describe(target), before);

    plain.Assign(target); // a plain record does not take a derived one either
    EXPECT_EQ(plain.OpPartType, optReplaceTextWholeText);
}

// Changes at two depths of nesting, in StartInfo and in EndInfo.AdjustmentInfo, show that the copy
// owns its whole tree.
TEST(SerDataAssign, NestedRulesAreCopiedNotShared) {
    TAreaFilterData source;
    source.StartInfo.Value = u"begin";
    source.EndInfo.AdjustmentInfo.Value = 2;

    const auto copy = CopySerData(&source);
    // The cast to a reference throws for a wrong class, so no null check is needed.
    auto& area = dynamic_cast<TAreaFilterData&>(*copy);
    area.EndInfo.AdjustmentInfo.Value = 9;
    area.StartInfo.Value = u"other";
    EXPECT_EQ(source.EndInfo.AdjustmentInfo.Value, 2);
    EXPECT_EQ(source.StartInfo.Value, u"begin");

    TAreaFilterData target;
    target.Assign(source);
    EXPECT_TRUE(rtl::SameProperties(target, source));
}

TEST(LineFilterData, StoringValuesMarksThemNewerThanTheItems) {
    TLineFilterData record;
    EXPECT_FALSE(record.ValuesEncoded());
    // Puts the flag in a known state, so that only the setter called through the property can
    // raise it.
    record.SetValuesEncoded(false);
    const TPropertyInfo* values = rtl::FindProperty(record, "Values");
    ASSERT_NE(values, nullptr);
    // Writing goes through the property, the way a generic reader does it. A setter that stored
    // the text without raising the flag would leave the items outdated.
    ASSERT_TRUE(values->Set(record, rtl::strings::String(u"<>\r\n\t<Items/>\r\n</>")));
    EXPECT_TRUE(record.ValuesEncoded());
    EXPECT_EQ(record.Values(), u"<>\r\n\t<Items/>\r\n</>");

    // The copy must keep the flag too, or it would hold new text beside old items and never decode
    // it.
    const auto copy = CopySerData(&record);
    EXPECT_TRUE(dynamic_cast<const TLineFilterData&>(*copy).ValuesEncoded());
}

} // namespace
} // namespace morvane::app::actions

namespace morvane::app::actions {
namespace {

using rtl::files::TCompareType;

TEST(LineFilterData, DecodesStoredConditionsOnFirstUse) {
    TLineFilterData source;
    // Changes to the list do not reach the stored text by themselves. EncodeValues has to be
    // called before Values() is read.
    auto& items = source.FilterItems();
    items.resize(2);
    items[0].CompareType = TCompareType::cmpStartsStr;
    items[0].Value = u"#";
    items[1].CompareType = TCompareType::cmpIsNotEmpty;
    source.EncodeValues();
    EXPECT_FALSE(source.ValuesEncoded()) << "list and stored form agree after encoding";

    TLineFilterData loaded; // as a profile reader fills it
    const auto* values = rtl::FindProperty(loaded, "Values");
    ASSERT_TRUE(values->Set(loaded, source.Values()));
    EXPECT_TRUE(loaded.ValuesEncoded());
    // The call itself decodes the text and lowers the flag, so the flag has to be checked both
    // before and after it.
    const auto& decoded = loaded.FilterItems();
    EXPECT_FALSE(loaded.ValuesEncoded());
    ASSERT_EQ(decoded.size(), 2u);
    EXPECT_TRUE(rtl::SameProperties(decoded[0], items[0]));
    EXPECT_TRUE(rtl::SameProperties(decoded[1], items[1]));
    EXPECT_TRUE(decoded.IsValidLine(u"# Kommentar"));
    // "Code" is not empty and so meets the second condition, but does not start with "#". One
    // condition met is not enough in this list.
    EXPECT_FALSE(decoded.IsValidLine(u"Code"));

    // Later changes of the list are kept until Values is set again.
    loaded.FilterItems().clear();
    // The stored text still holds two conditions. The list stays empty because the lowered flag
    // keeps FilterItems from decoding again.
    EXPECT_TRUE(loaded.FilterItems().empty());
}

TEST(LineFilterData, DamagedStoredFormSelectsNoLine) {
    TLineFilterData record;
    // Cut off inside the first item. Decoding fails, and the record answers with a list that
    // refuses every line instead of an empty one.
    record.SetValues(u"<><Items><Item0><CompareType>cmpStartsStr");
    const auto& items = record.FilterItems();
    ASSERT_FALSE(items.empty()) << "an empty list would let every line pass";
    for (const char16_t* line : {u"", u"text", u"<Items>"})
        EXPECT_FALSE(items.IsValidLine(line));

    // A new text raises the flag again, so the refusing list from the damaged text is replaced on
    // the next call. Empty text counts as no conditions, not as damage.
    record.SetValues(u"");
    EXPECT_TRUE(record.FilterItems().empty()) << "no stored conditions: every line passes";
}

TEST(LineFilterData, CopiesKeepConditionsAndPendingStoredForm) {
    TLineFilterData record;
    record.FilterItems().emplace_back().Value = u"x";
    const auto copy = CopySerData(&record);
    auto& copied = dynamic_cast<TLineFilterData&>(*copy);
    ASSERT_EQ(copied.FilterItems().size(), 1u);
    EXPECT_EQ(copied.FilterItems()[0].Value, u"x");

    // Replaces the condition "x" by an empty document without decoding it yet, so the record now
    // holds an old list and a newer text.
    record.SetValues(u"<><Items/></>");
    const auto pending = CopySerData(&record);
    EXPECT_TRUE(dynamic_cast<TLineFilterData&>(*pending).ValuesEncoded());
    // Must come after the flag check, because this call decodes. An empty result shows that the
    // copy went by the newer text and not by the old list with "x".
    EXPECT_TRUE(dynamic_cast<TLineFilterData&>(*pending).FilterItems().empty());
}

} // namespace
} // namespace morvane::app::actions
