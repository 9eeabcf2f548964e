#pragma once
// Parameter records: the settings of one side of an action. Every part type
// of the catalogue names one record class; each class sets its defaults in
// its constructor and publishes its serialised properties (OpPartType and
// SpecialDataType first, then its own, in stored order).

#include "app/actions/OperationTypes.h"
#include "rtl/core/Properties.h"
#include "rtl/files/CsvSettings.h"
#include "rtl/files/FileProperties.h"
#include "rtl/files/FilterUtils.h"
#include "rtl/lines/LineSettings.h"
#include "rtl/strings/CharType.h"
#include "rtl/strings/FastReplace.h"
#include "rtl/strings/StringSettings.h"
#include "rtl/strings/Types.h"
#include "rtl/text/AreaFilter.h"
#include "rtl/text/LineFilter.h"
#include "rtl/text/RepeaterSettings.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace morvane::app::actions {

using rtl::TPropertyList;
using rtl::TStringList;
using rtl::strings::String;

/// Base of all records; also the record of part types that need no
/// parameters beyond the part type itself.
class TSerData : public rtl::TPersistent {
public:
    TSerData() = default;

    /// The part type the record stands for; whoever creates a record sets it.
    TOperationPartType OpPartType = TOperationPartType::optUnKnown;

    /// sdtSequence for the four numbering part types, else sdtNone. Derived
    /// from OpPartType; written to files and never read back.
    TSpecialDataType SpecialDataType() const;

    /// Copies every field, OpPartType included, from a record of exactly the
    /// same class; a record of any other class changes nothing.
    virtual void Assign(const TSerData& source);
    /// A fresh record of the same class with the same values.
    virtual std::unique_ptr<TSerData> Clone() const;

    std::string_view ClassName() const override { return "TSerData"; }
    const TPropertyList& Properties() const override { return PropertyList(); }
    static const TPropertyList& PropertyList();

protected:
    TSerData(const TSerData&) = default;
    TSerData& operator=(const TSerData&) = default;
};

/// A record as actions hold it; empty when a side has no record.
using IAmSerializable = std::shared_ptr<TSerData>;

/// Class name, copy and property table for a record class Self.
template <class Self> class TSerDataOf : public TSerData {
public:
    void Assign(const TSerData& source) override {
        static_assert(std::is_final_v<Self>, "this object must be exactly a Self");
        if (typeid(source) == typeid(Self))
            static_cast<Self&>(*this) = static_cast<const Self&>(source);
    }
    std::unique_ptr<TSerData> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
    std::string_view ClassName() const override { return Self::kClassName; }
    const TPropertyList& Properties() const override { return Self::PropertyList(); }
};

/// A search text or a literal text.
class TTextOcsData final : public TSerDataOf<TTextOcsData> {
public:
    static constexpr std::string_view kClassName = "TTextOcsData";
    static const TPropertyList& PropertyList();

    String Text;
    bool IgnoreCase = true;
    bool WholeWords = false;
    bool Regex = false;
    rtl::strings::TOccurrenceType OcrType = rtl::strings::TOccurrenceType::octIndexFromStart;
    std::int32_t OcrIndex = 1;
};

/// Occurrences of a character type.
class TTextTypeData final : public TSerDataOf<TTextTypeData> {
public:
    static constexpr std::string_view kClassName = "TTextTypeData";
    static const TPropertyList& PropertyList();

    rtl::strings::TCharType CharType = rtl::strings::TCharType::chtDigit;
    rtl::strings::TOccurrenceType OcrType = rtl::strings::TOccurrenceType::octIndexFromStart;
    std::int32_t OcrIndex = 1;
};

/// A part of the text delimited by one or two search terms; the second is
/// used only by the relative positions that need two.
class TTextPartWordData final : public TSerDataOf<TTextPartWordData> {
public:
    static constexpr std::string_view kClassName = "TTextPartWordData";
    static const TPropertyList& PropertyList();

    String SearchWord;
    bool IgnoreCase = true;
    bool WholeWords = false;
    bool Regex = false;
    rtl::strings::TOccurrenceType OcrType = rtl::strings::TOccurrenceType::octIndexFromStart;
    std::int32_t OcrIndex = 1;
    String SearchWord2;
    bool IgnoreCase2 = true;
    bool WholeWords2 = false;
    bool Regex2 = false;
    rtl::strings::TOccurrenceType OcrType2 = rtl::strings::TOccurrenceType::octIndexFromStart;
    std::int32_t OcrIndex2 = 1;
    rtl::strings::TRelativePosition RelativePos = rtl::strings::TRelativePosition::repBefore;
    rtl::text::TWorkAreaRepetition Repetition = rtl::text::TWorkAreaRepetition::warNone;
    std::int32_t RepetitionCount = 1;
};

/// A part of the text delimited by one or two character-type occurrences.
class TTextPartTypeData final : public TSerDataOf<TTextPartTypeData> {
public:
    static constexpr std::string_view kClassName = "TTextPartTypeData";
    static const TPropertyList& PropertyList();

    rtl::strings::TCharType CharType = rtl::strings::TCharType::chtDigit;
    rtl::strings::TOccurrenceType OcrType = rtl::strings::TOccurrenceType::octIndexFromStart;
    std::int32_t OcrIndex = 1;
    rtl::strings::TCharType CharType2 = rtl::strings::TCharType::chtDigit;
    rtl::strings::TOccurrenceType OcrType2 = rtl::strings::TOccurrenceType::octIndexFromStart;
    std::int32_t OcrIndex2 = 1;
    rtl::strings::TRelativePosition RelativePos = rtl::strings::TRelativePosition::repBefore;
    rtl::text::TWorkAreaRepetition Repetition = rtl::text::TWorkAreaRepetition::warNone;
    std::int32_t RepetitionCount = 1;
};

/// A range given by two positions (character positions, or line numbers for
/// line operations).
class TRelCharPosData final : public TSerDataOf<TRelCharPosData> {
public:
    static constexpr std::string_view kClassName = "TRelCharPosData";
    static const TPropertyList& PropertyList();

    std::int32_t StartPos = 1;
    rtl::strings::TOccurrenceType StartPosType = rtl::strings::TOccurrenceType::octIndexFromStart;
    std::int32_t EndPos = 1;
    rtl::strings::TOccurrenceType EndPosType = rtl::strings::TOccurrenceType::octIndexFromStart;
    rtl::strings::TRelativePosition RelativePos = rtl::strings::TRelativePosition::repUntil;
};

/// One position, counted from the start or from the end.
class TSimplePosData final : public TSerDataOf<TSimplePosData> {
public:
    static constexpr std::string_view kClassName = "TSimplePosData";
    static const TPropertyList& PropertyList();

    std::int32_t Pos = 1;
    rtl::strings::TOccurrenceType PosType = rtl::strings::TOccurrenceType::octIndexFromStart;
};

/// A relative move; only mtoMoveToLeft and mtoMoveToRight are used (up and
/// down for lines).
class TShiftData final : public TSerDataOf<TShiftData> {
public:
    static constexpr std::string_view kClassName = "TShiftData";
    static const TPropertyList& PropertyList();

    std::int32_t Value = 1;
    rtl::strings::TMoveToOperation MoveToType = rtl::strings::TMoveToOperation::mtoMoveToRight;
};

/// A numbering. StartValue also fixes the minimum width and the format.
class TSequenceData final : public TSerDataOf<TSequenceData> {
public:
    static constexpr std::string_view kClassName = "TSequenceData";
    static const TPropertyList& PropertyList();

    std::int32_t Increment = 1;
    rtl::strings::TSequenceRestartFlags RestartFlags;
    String StartValue = u"001";
    String Prefix;
    String Suffix;
    TSequenceType SequenceType = TSequenceType::sqtOrdered;
    rtl::strings::TSequenceFormat SequenceFormat = rtl::strings::TSequenceFormat::seqNumber;
};

/// Surrounding blanks and control characters.
class TTrimData final : public TSerDataOf<TTrimData> {
public:
    static constexpr std::string_view kClassName = "TTrimData";
    static const TPropertyList& PropertyList();

    rtl::strings::TTrimType TrimType = rtl::strings::TTrimType::trtBoth;
    rtl::strings::TTrimOptions TrimOptions{rtl::strings::TTrimOption::trmSpaces,
                                           rtl::strings::TTrimOption::trmTabs,
                                           rtl::strings::TTrimOption::trmControlChars};
};

/// A replacement dictionary or sequence list; each entry of List is one pair
/// in the stored form of EncodeDictionaryEntry (StoredForms.h).
class TStringListData final : public TSerDataOf<TStringListData> {
public:
    static constexpr std::string_view kClassName = "TStringListData";
    static const TPropertyList& PropertyList();

    TStringList List;
    rtl::strings::TReplaceFlags ReplaceFlags{rtl::strings::TReplaceFlag::rfReplaceAll,
                                             rtl::strings::TReplaceFlag::rfIgnoreCase};
};

/// Replacement pairs from a CSV file; each entry of ValuePairs names a column
/// pair in the stored form of EncodeValuePair (StoredForms.h).
class TCsvData final : public TSerDataOf<TCsvData> {
public:
    static constexpr std::string_view kClassName = "TCsvData";
    static const TPropertyList& PropertyList();
    TCsvData();

    String FileName;
    rtl::files::TCsvDelimType DelimType = rtl::files::TCsvDelimType::cdtSemicolon;
    rtl::files::TCsvEncodingType EncodingType = rtl::files::TCsvEncodingType::cetANSI;
    String OtherDelim;
    TStringList ValuePairs;
    rtl::strings::TReplaceFlags ReplaceFlags{rtl::strings::TReplaceFlag::rfReplaceAll,
                                             rtl::strings::TReplaceFlag::rfIgnoreCase};
    bool IgnoreFirstRow = false;
};

/// How to rewrite letter case.
class TNotationData final : public TSerDataOf<TNotationData> {
public:
    static constexpr std::string_view kClassName = "TNotationData";
    static const TPropertyList& PropertyList();

    rtl::strings::TCaseType CaseType = rtl::strings::TCaseType::catUpperCase;
    rtl::strings::TNotationOperation Operation = rtl::strings::TNotationOperation::nooUpAfterSpaces;
};

/// How to indent lines.
class TIndentData final : public TSerDataOf<TIndentData> {
public:
    static constexpr std::string_view kClassName = "TIndentData";
    static const TPropertyList& PropertyList();

    /// Set, increase or decrease the indentation by Value tabs or spaces.
    /// Stored under the class name of the line indenter's settings.
    class TPartInfo final : public rtl::TPersistent {
    public:
        rtl::strings::TAmountType Amount = rtl::strings::TAmountType::amtPlus;
        rtl::strings::TWhiteSpace Whitespace = rtl::strings::TWhiteSpace::wstTab;
        std::int32_t Value = 1;

        std::string_view ClassName() const override { return "TIndentPartInfo"; }
        const TPropertyList& Properties() const override { return PropertyList(); }
        static const TPropertyList& PropertyList();
    };

    TPartInfo PartInfo;
    String TextValue;
    std::int32_t IntValue = 1;
    rtl::strings::TRelativePosition RelPos = rtl::strings::TRelativePosition::repAbove;
    /// Not used to choose the operation: that follows from the part type.
    rtl::lines::TLineIndentOperation Operation =
        rtl::lines::TLineIndentOperation::lioIndentBySpecification;
};

/// A variable slot: index 0 to 19 and the name an action gives it.
class TVariableData final : public TSerDataOf<TVariableData> {
public:
    static constexpr std::string_view kClassName = "TVariableData";
    static const TPropertyList& PropertyList();

    std::int32_t Value = 0;
    String Name;
};

/// Which blank lines to delete. OcrIndex is 0-based.
class TBlankLineData final : public TSerDataOf<TBlankLineData> {
public:
    static constexpr std::string_view kClassName = "TBlankLineData";
    static const TPropertyList& PropertyList();

    std::int32_t Value = 1;
    rtl::strings::TTrimType TrimType = rtl::strings::TTrimType::trtBoth;
    rtl::strings::TOccurrenceType OcrType = rtl::strings::TOccurrenceType::octIndexFromStart;
    std::int32_t OcrIndex = 1;
    rtl::lines::TLineDeleteOperation Operation =
        rtl::lines::TLineDeleteOperation::ldoDeleteBlanksSurroundingLines;
};

/// A line-break kind: which breaks to delete, which to insert and how many,
/// or the target kind of a file action.
class TLineBreakData final : public TSerDataOf<TLineBreakData> {
public:
    static constexpr std::string_view kClassName = "TLineBreakData";
    static const TPropertyList& PropertyList();

    rtl::strings::TDeleteOperation DeleteOperation =
        rtl::strings::TDeleteOperation::deoDeleteLineBreaks;
    rtl::strings::TLineBreak LineBreak = rtl::strings::TLineBreak::lbrAuto;
    std::int32_t Count = 1;
};

/// A line filter: its conditions and which matching lines are meant. The
/// conditions are kept in two forms: Values, the stored form that files hold
/// (EncodeFilterItems, StoredForms.h), and the decoded list that the engines
/// use. Whoever changes Values makes it newer than the list; the list is
/// decoded from it when it is next asked for.
class TLineFilterData final : public TSerDataOf<TLineFilterData> {
public:
    static constexpr std::string_view kClassName = "TLineFilterData";
    static const TPropertyList& PropertyList();

    rtl::strings::TOccurrenceType OcrType = rtl::strings::TOccurrenceType::octAll;
    std::int32_t OcrIndex = 1;

    const String& Values() const { return FValues; }
    /// Replaces the stored conditions; they are then newer than the list.
    void SetValues(String AValues) {
        FValues = std::move(AValues);
        FValuesEncoded = true;
    }
    /// True while Values is newer than the decoded list.
    bool ValuesEncoded() const { return FValuesEncoded; }
    void SetValuesEncoded(bool AValue) { FValuesEncoded = AValue; }

    /// The conditions, decoded from Values first when Values is newer. A
    /// stored form that cannot be read decodes to one condition of unknown
    /// comparison, which no line satisfies: a damaged filter selects no line
    /// instead of every line.
    rtl::text::TFilterItemList& FilterItems();
    /// Writes the conditions into Values, as the editor does when it saves.
    void EncodeValues();

private:
    String FValues;
    bool FValuesEncoded = false;
    rtl::text::TFilterItemList FFilterItems;
};

/// A line range given by a start rule and an end rule; the defaults span the
/// whole text.
class TAreaFilterData final : public TSerDataOf<TAreaFilterData> {
public:
    static constexpr std::string_view kClassName = "TAreaFilterData";
    static const TPropertyList& PropertyList();
    TAreaFilterData();

    rtl::text::TWorkAreaRestrictionInfo StartInfo{rtl::text::TEditingType::editTextOfLines};
    rtl::text::TWorkAreaRestrictionInfo EndInfo{rtl::text::TEditingType::editTextOfLines};
    rtl::text::TWorkAreaRepetition Repetition = rtl::text::TWorkAreaRepetition::warNone;
    std::int32_t RepetitionCount = 1;
};

/// What a content filter compares: the current text or a variable.
MORVANE_ENUM(TCompareObjectType, cotText, cotVariable)

/// A content filter.
class TTextFilterData final : public TSerDataOf<TTextFilterData> {
public:
    static constexpr std::string_view kClassName = "TTextFilterData";
    static const TPropertyList& PropertyList();
    using TCompareObjectType = actions::TCompareObjectType;

    TCompareObjectType CompareObjectType = TCompareObjectType::cotText;
    std::int32_t VarIndex = 0;
    String Text;
    bool IgnoreCase = true;
    bool WholeWords = false;
    rtl::files::TCompareType CompareType = rtl::files::TCompareType::cmpContainsStr;
};

/// A repeater: a number of passes, or passes while the text still changes.
class TRepetitionData final : public TSerDataOf<TRepetitionData> {
public:
    static constexpr std::string_view kClassName = "TRepetitionData";
    static const TPropertyList& PropertyList();

    std::int32_t AllowedNumberOfNoChanges = 1000;
    rtl::text::TActionRepetitionType RepetitionType =
        rtl::text::TActionRepetitionType::artRepeatFor;
    std::int32_t RepetitionCount = 1;
};

/// Consecutive repeated lines with a text, and how many are kept.
class TTextAndCountData final : public TSerDataOf<TTextAndCountData> {
public:
    static constexpr std::string_view kClassName = "TTextAndCountData";
    static const TPropertyList& PropertyList();

    String Text;
    std::int32_t Count = 1;
};

/// Target encoding of the output file; WriteBOM only matters for UTF-8.
class TEncodingData final : public TSerDataOf<TEncodingData> {
public:
    static constexpr std::string_view kClassName = "TEncodingData";
    static const TPropertyList& PropertyList();
    /// CodePage starts as the system's ANSI code page.
    TEncodingData();

    std::uint32_t CodePage = 0;
    bool WriteBOM = false;
};

/// Each line gets the next entry of a list (one entry per line of Text).
class TLinesAsColumnData final : public TSerDataOf<TLinesAsColumnData> {
public:
    static constexpr std::string_view kClassName = "TLinesAsColumnData";
    static const TPropertyList& PropertyList();

    String Prefix;
    String Suffix;
    String Text;
    bool RepeatText = false;
};

/// A property of the file being processed.
class TFileInfoData final : public TSerDataOf<TFileInfoData> {
public:
    static constexpr std::string_view kClassName = "TFileInfoData";
    static const TPropertyList& PropertyList();

    rtl::files::TFileProperty FileProperty = rtl::files::TFileProperty::sokName;
    String FullPath;
};

/// The content of another file, optionally after running a script.
class TFileContentData final : public TSerDataOf<TFileContentData> {
public:
    static constexpr std::string_view kClassName = "TFileContentData";
    static const TPropertyList& PropertyList();

    String FilePath;
    bool ExecuteScript = false;
    String ScriptPath;
};

/// The current date and time, formatted by the pattern Text.
class TDateTimeFormatData final : public TSerDataOf<TDateTimeFormatData> {
public:
    static constexpr std::string_view kClassName = "TDateTimeFormatData";
    static const TPropertyList& PropertyList();
    /// Text starts as the system's short date format, a space and its short
    /// time format.
    TDateTimeFormatData();

    String Text;
};

/// Where to move line breaks.
class TLinebreakAdjustmentData final : public TSerDataOf<TLinebreakAdjustmentData> {
public:
    static constexpr std::string_view kClassName = "TLinebreakAdjustmentData";
    static const TPropertyList& PropertyList();

    rtl::strings::TLineBreakOperation Operation = rtl::strings::TLineBreakOperation::lboAfterXChars;
    std::int32_t MaxChars = 80;
    bool RetainWords = true;
    bool RetainParagraphs = true;
    String DelimitingText;
};

/// The evaluation-file action: folders, the file of paths and how many files
/// the external evaluator should choose.
class TEvaluationFileData final : public TSerDataOf<TEvaluationFileData> {
public:
    static constexpr std::string_view kClassName = "TEvaluationFileData";
    static const TPropertyList& PropertyList();

    String ImportFolder;
    String ExportFolder;
    String EvaluationFile;
    std::int32_t NumberOfFilesNeeded = 30;
};

/// A new record of the part type's class with its defaults and OpPartType
/// set; for the "zufällig" numbering part types SequenceType is sqtRandom.
/// Empty for part types without a record (optUnKnown and the two part types
/// of older profiles).
std::unique_ptr<TSerData> CreateSerData(TOperationPartType AOpPartType);

/// A new, unset record of a class; empty for sdcNone.
std::unique_ptr<TSerData> CreateSerData(TSerDataClass AClass);

/// A fresh record of the same class with every field copied; empty for an
/// empty source.
std::unique_ptr<TSerData> CopySerData(const TSerData* ASource);

} // namespace morvane::app::actions
