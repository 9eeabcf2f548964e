/*
 * Creates, copies and describes for serialisation the parameter records of action parts. A caller
 * asks for a record by part type; PartTypeInfo names the record class, that class indexes a table
 * of creator functions, and the new record is then stamped with its part type. Code that works on
 * a record through its base reaches the fields by way of Properties(), which leads to the
 * PropertyList() of the actual class. Line filters hold their conditions both as stored text and
 * as a decoded list, so SetValues, FilterItems and EncodeValues depend on the order in which they
 * are called.
 */
#include "app/actions/SerTypes.h"

#include "app/actions/StoredForms.h"
#include "platform/DateTimeFormat.h"
#include "platform/Environment.h"
#include "rtl/strings/Unicode.h"

#include <array>

namespace morvane::app::actions {

using rtl::Field;
using rtl::InheritProperties;

// ---------------------------------------------------------------------------
// TSerData

TSpecialDataType TSerData::SpecialDataType() const {
    using enum TOperationPartType;
    // A numbering part type missing from these cases reports sdtNone, and that value is what gets
    // written to files. Ordered and random variants give the same answer here; they differ in
    // TSequenceData::SequenceType, which CreateSerData sets.
    switch (OpPartType) {
    case optReplaceLineTextWithSequenceOrdered:
    case optReplaceLineTextWithSequenceRandom:
    case optInsertLineTextSequenceOrdered:
    case optInsertLineTextSequenceRandom:
        return TSpecialDataType::sdtSequence;
    default:
        return TSpecialDataType::sdtNone;
    }
}

// Both sides are tested. The source test keeps a derived record from being sliced down to its
// OpPartType. The test on this object matters when the base body is run on a derived record
// through a qualified call, since TSerDataOf overrides Assign for the record classes.
void TSerData::Assign(const TSerData& source) {
    if (typeid(source) == typeid(TSerData) && typeid(*this) == typeid(TSerData))
        *this = source;
}

std::unique_ptr<TSerData> TSerData::Clone() const {
    // The copy constructor is protected, so make_unique cannot use it, and the copy is
    // default-built and filled by hand. A field added to TSerData must be copied here as well; the
    // derived classes pick it up through their own copy constructors in TSerDataOf::Clone.
    auto copy = std::make_unique<TSerData>();
    copy->OpPartType = OpPartType;
    return copy;
}

const TPropertyList& TSerData::PropertyList() {
    // A function-local static is built once, on the first call, and C++ makes that initialisation
    // thread-safe. Derived lists can therefore use this one in their own initialisers without
    // depending on the order in which source files are initialised. SpecialDataType has no field
    // behind it, so it is published through its getter.
    static const TPropertyList list{Field("OpPartType", &TSerData::OpPartType),
                                    rtl::ReadOnly("SpecialDataType", &TSerData::SpecialDataType)};
    return list;
}

// ---------------------------------------------------------------------------
// Record classes

const TPropertyList& TTextOcsData::PropertyList() {
    using C = TTextOcsData;
    // The derived lists below follow this pattern: the base list first, then the class's own
    // fields in stored order. The strings are the property names, so renaming a C++ member need
    // not change them. A record class that left out its PropertyList() would still compile,
    // because Self::PropertyList() in TSerDataOf would find the one inherited from TSerData, and
    // its own fields would then be absent from Properties().
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(), {Field("Text", &C::Text), Field("IgnoreCase", &C::IgnoreCase),
                                   Field("WholeWords", &C::WholeWords), Field("Regex", &C::Regex),
                                   Field("OcrType", &C::OcrType), Field("OcrIndex", &C::OcrIndex)});
    return list;
}

const TPropertyList& TTextTypeData::PropertyList() {
    using C = TTextTypeData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(), {Field("CharType", &C::CharType), Field("OcrType", &C::OcrType),
                                   Field("OcrIndex", &C::OcrIndex)});
    return list;
}

const TPropertyList& TTextPartWordData::PropertyList() {
    using C = TTextPartWordData;
    // Both search terms lie flat in one list, so the second set carries the suffix 2 to keep the
    // names distinct. The properties after the two sets apply to the part as a whole.
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(),
        {Field("SearchWord", &C::SearchWord), Field("IgnoreCase", &C::IgnoreCase),
         Field("WholeWords", &C::WholeWords), Field("Regex", &C::Regex),
         Field("OcrType", &C::OcrType), Field("OcrIndex", &C::OcrIndex),
         Field("SearchWord2", &C::SearchWord2), Field("IgnoreCase2", &C::IgnoreCase2),
         Field("WholeWords2", &C::WholeWords2), Field("Regex2", &C::Regex2),
         Field("OcrType2", &C::OcrType2), Field("OcrIndex2", &C::OcrIndex2),
         Field("RelativePos", &C::RelativePos), Field("Repetition", &C::Repetition),
         Field("RepetitionCount", &C::RepetitionCount)});
    return list;
}

const TPropertyList& TTextPartTypeData::PropertyList() {
    using C = TTextPartTypeData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(),
        {Field("CharType", &C::CharType), Field("OcrType", &C::OcrType),
         Field("OcrIndex", &C::OcrIndex), Field("CharType2", &C::CharType2),
         Field("OcrType2", &C::OcrType2), Field("OcrIndex2", &C::OcrIndex2),
         Field("RelativePos", &C::RelativePos), Field("Repetition", &C::Repetition),
         Field("RepetitionCount", &C::RepetitionCount)});
    return list;
}

const TPropertyList& TRelCharPosData::PropertyList() {
    using C = TRelCharPosData;
    static const TPropertyList list =
        InheritProperties(TSerData::PropertyList(),
                          {Field("StartPos", &C::StartPos), Field("StartPosType", &C::StartPosType),
                           Field("EndPos", &C::EndPos), Field("EndPosType", &C::EndPosType),
                           Field("RelativePos", &C::RelativePos)});
    return list;
}

const TPropertyList& TSimplePosData::PropertyList() {
    using C = TSimplePosData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(), {Field("Pos", &C::Pos), Field("PosType", &C::PosType)});
    return list;
}

const TPropertyList& TShiftData::PropertyList() {
    using C = TShiftData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(), {Field("Value", &C::Value), Field("MoveToType", &C::MoveToType)});
    return list;
}

const TPropertyList& TSequenceData::PropertyList() {
    using C = TSequenceData;
    // StartValue is published as text, not as a number. The default "001" thus keeps its leading
    // zeros, which carry the minimum width; as an integer it would shrink to 1.
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(),
        {Field("Increment", &C::Increment), Field("RestartFlags", &C::RestartFlags),
         Field("StartValue", &C::StartValue), Field("Prefix", &C::Prefix),
         Field("Suffix", &C::Suffix), Field("SequenceType", &C::SequenceType),
         Field("SequenceFormat", &C::SequenceFormat)});
    return list;
}

const TPropertyList& TTrimData::PropertyList() {
    using C = TTrimData;
    static const TPropertyList list =
        InheritProperties(TSerData::PropertyList(),
                          {Field("TrimType", &C::TrimType), Field("TrimOptions", &C::TrimOptions)});
    return list;
}

const TPropertyList& TStringListData::PropertyList() {
    using C = TStringListData;
    // The entries of List are already in their stored form, so a plain field is enough; no decoded
    // copy has to be kept in step, unlike in TLineFilterData.
    static const TPropertyList list =
        InheritProperties(TSerData::PropertyList(),
                          {Field("List", &C::List), Field("ReplaceFlags", &C::ReplaceFlags)});
    return list;
}

// A new record starts with exactly one entry, the encoded pair of columns 1 and 2, instead of an
// empty list.
TCsvData::TCsvData() : ValuePairs{EncodeValuePair({1, 2})} {}

const TPropertyList& TCsvData::PropertyList() {
    using C = TCsvData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(),
        {Field("FileName", &C::FileName), Field("DelimType", &C::DelimType),
         Field("EncodingType", &C::EncodingType), Field("OtherDelim", &C::OtherDelim),
         Field("ValuePairs", &C::ValuePairs), Field("ReplaceFlags", &C::ReplaceFlags),
         Field("IgnoreFirstRow", &C::IgnoreFirstRow)});
    return list;
}

const TPropertyList& TNotationData::PropertyList() {
    using C = TNotationData;
    static const TPropertyList list =
        InheritProperties(TSerData::PropertyList(),
                          {Field("CaseType", &C::CaseType), Field("Operation", &C::Operation)});
    return list;
}

const TPropertyList& TIndentData::TPartInfo::PropertyList() {
    using C = TIndentData::TPartInfo;
    // TPartInfo derives from TPersistent and not from TSerData, so its list starts from nothing:
    // it has no OpPartType or SpecialDataType of its own.
    static const TPropertyList list{Field("Amount", &C::Amount),
                                    Field("Whitespace", &C::Whitespace), Field("Value", &C::Value)};
    return list;
}

const TPropertyList& TIndentData::PropertyList() {
    using C = TIndentData;
    // PartInfo is an object with its own property list, published here as a single property; its
    // Amount, Whitespace and Value do not appear at this level.
    static const TPropertyList list =
        InheritProperties(TSerData::PropertyList(),
                          {Field("PartInfo", &C::PartInfo), Field("TextValue", &C::TextValue),
                           Field("IntValue", &C::IntValue), Field("RelPos", &C::RelPos),
                           Field("Operation", &C::Operation)});
    return list;
}

const TPropertyList& TVariableData::PropertyList() {
    using C = TVariableData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(), {Field("Value", &C::Value), Field("Name", &C::Name)});
    return list;
}

const TPropertyList& TBlankLineData::PropertyList() {
    using C = TBlankLineData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(),
        {Field("Value", &C::Value), Field("TrimType", &C::TrimType), Field("OcrType", &C::OcrType),
         Field("OcrIndex", &C::OcrIndex), Field("Operation", &C::Operation)});
    return list;
}

const TPropertyList& TLineBreakData::PropertyList() {
    using C = TLineBreakData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(), {Field("DeleteOperation", &C::DeleteOperation),
                                   Field("LineBreak", &C::LineBreak), Field("Count", &C::Count)});
    return list;
}

const TPropertyList& TLineFilterData::PropertyList() {
    using C = TLineFilterData;
    // Values goes through its getter and setter instead of a plain field. Setting it by way of
    // SetValues raises FValuesEncoded, and without that flag FilterItems would go on returning the
    // old list.
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(), {Field("OcrType", &C::OcrType), Field("OcrIndex", &C::OcrIndex),
                                   rtl::Accessor("Values", &C::Values, &C::SetValues)});
    return list;
}

// Not const, because the first call after SetValues replaces the decoded list; conditions edited
// in the list before that are lost. Later calls return the same list without decoding. Changes
// made through the returned reference reach Values only when EncodeValues is called.
rtl::text::TFilterItemList& TLineFilterData::FilterItems() {
    if (FValuesEncoded) {
        rtl::text::TFilterItemList decoded;
        // The callback appends an empty condition and hands it to the decoder to fill. Decoding
        // into a local list means that an exception leaves both the old list and the flag as they
        // were, so the next call tries again.
        const bool readable = DecodeFilterItems(
            FValues, [&]() -> rtl::TPersistent& { return decoded.emplace_back(); });
        // Conditions added before the failure are dropped too, since part of a filter would be a
        // different filter. If two were added and the third could not be read, the result is one
        // cmpUnknown entry, not two conditions. Values itself keeps the unreadable text.
        if (!readable) {
            decoded.clear();
            decoded.emplace_back().CompareType = rtl::files::TCompareType::cmpUnknown;
        }
        FFilterItems = std::move(decoded);
        FValuesEncoded = false;
    }
    return FFilterItems;
}

// Encodes the list as it stands, without decoding first. After SetValues, call FilterItems before
// this method; otherwise the older list overwrites the newer Values, and clearing the flag stops
// them from being decoded later.
void TLineFilterData::EncodeValues() {
    std::vector<const rtl::TPersistent*> items;
    items.reserve(FFilterItems.size());
    // The pointers borrow the conditions from FFilterItems, which must not change until the
    // encoding below is done.
    for (const auto& item : FFilterItems)
        items.push_back(&item);
    FValues = EncodeFilterItems(items);
    FValuesEncoded = false;
}

// Only the end rule departs from the member defaults. Its index counts from the end of the text,
// so the default range reaches the last lines however long the text is.
TAreaFilterData::TAreaFilterData() {
    EndInfo.OcrType = rtl::strings::TOccurrenceType::octIndexFromEnd;
    EndInfo.AdjustmentInfo.VertDirection = rtl::strings::TVertDirection::vdDown;
}

const TPropertyList& TAreaFilterData::PropertyList() {
    using C = TAreaFilterData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(),
        {Field("StartInfo", &C::StartInfo), Field("EndInfo", &C::EndInfo),
         Field("Repetition", &C::Repetition), Field("RepetitionCount", &C::RepetitionCount)});
    return list;
}

const TPropertyList& TTextFilterData::PropertyList() {
    using C = TTextFilterData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(),
        {Field("CompareObjectType", &C::CompareObjectType), Field("VarIndex", &C::VarIndex),
         Field("Text", &C::Text), Field("IgnoreCase", &C::IgnoreCase),
         Field("WholeWords", &C::WholeWords), Field("CompareType", &C::CompareType)});
    return list;
}

const TPropertyList& TRepetitionData::PropertyList() {
    using C = TRepetitionData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(), {Field("AllowedNumberOfNoChanges", &C::AllowedNumberOfNoChanges),
                                   Field("RepetitionType", &C::RepetitionType),
                                   Field("RepetitionCount", &C::RepetitionCount)});
    return list;
}

const TPropertyList& TTextAndCountData::PropertyList() {
    using C = TTextAndCountData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(), {Field("Text", &C::Text), Field("Count", &C::Count)});
    return list;
}

// Replaces the 0 given in the class definition, so the starting value depends on the system on
// which the record is created.
TEncodingData::TEncodingData() : CodePage(platform::AnsiCodePage()) {}

const TPropertyList& TEncodingData::PropertyList() {
    using C = TEncodingData;
    static const TPropertyList list =
        InheritProperties(TSerData::PropertyList(),
                          {Field("CodePage", &C::CodePage), Field("WriteBOM", &C::WriteBOM)});
    return list;
}

const TPropertyList& TLinesAsColumnData::PropertyList() {
    using C = TLinesAsColumnData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(), {Field("Prefix", &C::Prefix), Field("Suffix", &C::Suffix),
                                   Field("Text", &C::Text), Field("RepeatText", &C::RepeatText)});
    return list;
}

const TPropertyList& TFileInfoData::PropertyList() {
    using C = TFileInfoData;
    static const TPropertyList list =
        InheritProperties(TSerData::PropertyList(), {Field("FileProperty", &C::FileProperty),
                                                     Field("FullPath", &C::FullPath)});
    return list;
}

const TPropertyList& TFileContentData::PropertyList() {
    using C = TFileContentData;
    static const TPropertyList list =
        InheritProperties(TSerData::PropertyList(), {Field("FilePath", &C::FilePath),
                                                     Field("ExecuteScript", &C::ExecuteScript),
                                                     Field("ScriptPath", &C::ScriptPath)});
    return list;
}

// The two patterns are joined as UTF-8 and converted once. Given "dd.MM.yyyy" and "HH:mm", Text
// would start as "dd.MM.yyyy HH:mm". It is a copy taken at construction; a later change to the
// system formats does not alter it.
TDateTimeFormatData::TDateTimeFormatData()
    : Text(rtl::strings::FromUtf8(platform::ShortDateFormat() + " " +
                                  platform::ShortTimeFormat())) {}

const TPropertyList& TDateTimeFormatData::PropertyList() {
    static const TPropertyList list =
        InheritProperties(TSerData::PropertyList(), {Field("Text", &TDateTimeFormatData::Text)});
    return list;
}

const TPropertyList& TLinebreakAdjustmentData::PropertyList() {
    using C = TLinebreakAdjustmentData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(),
        {Field("Operation", &C::Operation), Field("MaxChars", &C::MaxChars),
         Field("RetainWords", &C::RetainWords), Field("RetainParagraphs", &C::RetainParagraphs),
         Field("DelimitingText", &C::DelimitingText)});
    return list;
}

const TPropertyList& TEvaluationFileData::PropertyList() {
    using C = TEvaluationFileData;
    static const TPropertyList list = InheritProperties(
        TSerData::PropertyList(),
        {Field("ImportFolder", &C::ImportFolder), Field("ExportFolder", &C::ExportFolder),
         Field("EvaluationFile", &C::EvaluationFile),
         Field("NumberOfFilesNeeded", &C::NumberOfFilesNeeded)});
    return list;
}

// ---------------------------------------------------------------------------
// Factory and copy

namespace {

using TRecordCreator = std::unique_ptr<TSerData> (*)();

template <class T> std::unique_ptr<TSerData> Create() {
    return std::make_unique<T>();
}

// Fills the table slot of the class that stands for no record, so the lookup needs no special case
// and callers get an empty pointer.
std::unique_ptr<TSerData> CreateNothing() {
    return nullptr;
}

// Indexed by TSerDataClass.
constexpr TRecordCreator kCreators[] = {
    &CreateNothing,
    &Create<TSerData>,
    &Create<TTextOcsData>,
    &Create<TTextTypeData>,
    &Create<TTextPartWordData>,
    &Create<TTextPartTypeData>,
    &Create<TRelCharPosData>,
    &Create<TSimplePosData>,
    &Create<TShiftData>,
    &Create<TSequenceData>,
    &Create<TTrimData>,
    &Create<TStringListData>,
    &Create<TCsvData>,
    &Create<TNotationData>,
    &Create<TIndentData>,
    &Create<TVariableData>,
    &Create<TBlankLineData>,
    &Create<TLineBreakData>,
    &Create<TLineFilterData>,
    &Create<TAreaFilterData>,
    &Create<TTextFilterData>,
    &Create<TRepetitionData>,
    &Create<TTextAndCountData>,
    &Create<TEncodingData>,
    &Create<TLinesAsColumnData>,
    &Create<TFileInfoData>,
    &Create<TFileContentData>,
    &Create<TDateTimeFormatData>,
    &Create<TLinebreakAdjustmentData>,
    &Create<TEvaluationFileData>,
};
// Adding a class to the enumeration without a creator, or the reverse, stops the build. Only the
// number of entries is compared: two swapped entries would compile and create the wrong record, so
// the table must follow the order of TSerDataClass.
static_assert(std::size(kCreators) == rtl::EnumCount<TSerDataClass>());

bool IsRandomSequence(TOperationPartType partType) {
    return partType == TOperationPartType::optReplaceLineTextWithSequenceRandom ||
           partType == TOperationPartType::optInsertLineTextSequenceRandom;
}

} // namespace

// The value is used as an index without a range check, so it must be one of the enumerators.
// OpPartType stays optUnKnown in the new record; the overload for part types sets it.
std::unique_ptr<TSerData> CreateSerData(TSerDataClass AClass) {
    return kCreators[static_cast<std::size_t>(AClass)]();
}

std::unique_ptr<TSerData> CreateSerData(TOperationPartType AOpPartType) {
    auto record = CreateSerData(PartTypeInfo(AOpPartType).RecordClass);
    // Part types without a record end here, before anything is written through the pointer.
    if (!record)
        return record;
    record->OpPartType = AOpPartType;
    // TSequenceData starts as sqtOrdered, so only the random part types need a change. For
    // optInsertLineTextSequenceRandom the record ends with SequenceType sqtRandom, while
    // SpecialDataType() gives sdtSequence as it does for the ordered variant. The cast leaves a
    // record of any other class untouched.
    if (IsRandomSequence(AOpPartType))
        if (auto* sequence = dynamic_cast<TSequenceData*>(record.get()))
            sequence->SequenceType = TSequenceType::sqtRandom;
    return record;
}

// Clone is virtual, so the copy has the source's actual class even though only a base pointer is
// known. The caller owns the result. A line filter is copied with both forms and its flag, so one
// not yet decoded stays that way in the copy.
std::unique_ptr<TSerData> CopySerData(const TSerData* ASource) {
    return ASource ? ASource->Clone() : nullptr;
}

} // namespace morvane::app::actions
