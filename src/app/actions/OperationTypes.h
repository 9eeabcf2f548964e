#pragma once
// The operation catalogue: every operation type an action can have, every
// part type a parameter record can stand for, and how they fit together. All
// of it is data, indexed by the enumerations; the member order is part of the
// stored formats' history and must not change.

#include "rtl/core/Enum.h"
#include "rtl/text/ActionTypes.h"

#include <optional>
#include <string_view>
#include <vector>

namespace morvane::app::actions {

using rtl::text::TEditingType;
using rtl::text::TTextActionType;

/// Order in which a numbering is handed out.
MORVANE_ENUM(TSequenceType, sqtOrdered, sqtRandom)

/// Marks right-hand records that the engine adapters treat specially.
MORVANE_ENUM(TSpecialDataType, sdtNone, sdtSequence, sdtLineBreak)

/// The left or right record slot of an action.
MORVANE_ENUM(TFrameType, tftLeft, tftRight, tftBoth)

/// What kind of editing an action does. otTextMultiReplace and
/// otLineTextMultiReplace occur only in profiles of older versions.
MORVANE_ENUM(TOperationType, otUnknown, otTextReplace, otTextInsert, otTextMove, otTextSwap,
             otTextRemove, otTextExtract, otTextChangeCase, otTextMultiReplaceDictionary,
             otTextMultiReplaceSequence, otTextCsvReplace, otTextAdjustLbPos, otLineTextReplace,
             otLineTextInsert, otLineTextMove, otLineTextSwap, otLineTextRemove, otLineTextExtract,
             otLineTextChangeCase, otLineTextMultiReplaceDictionary, otLineTextMultiReplaceSequence,
             otLineTextCsvReplace, otLinesReplace, otLinesMove, otLinesSwap, otLinesIndent,
             otLinesRemove, otLinesInsert, otLinesExtract, otSaveToVariableText,
             otSaveToVariableLineText, otSaveToVariableLines, otSaveToVariableVariable,
             otSaveToVariableConstant, otSaveToVariableFileInfo, otSaveToVariableFileContent,
             otSaveToVariableCurrentDateTime, otChangeLineBreaks, otChangeEncoding,
             otApplyEvaluationFile, otLineFilter, otTextFilter, otVariableFilter, otAreaLimiter,
             otVariableLimiter, otRepeater, otTextMultiReplace, otLineTextMultiReplace)

/// What a parameter record stands for; selects the record class and its
/// meaning for the engine. optMultiReplace and optLineTextMultiReplace occur
/// only in profiles of older versions.
MORVANE_ENUM(
    TOperationPartType, optUnKnown, optReplaceText, optReplaceTextType, optReplaceTextPartByText,
    optReplaceTextPartByType, optReplaceTextPartByPos, optReplaceTextWholeText,
    optReplaceTextLineBreaks, optReplaceLineText, optReplaceLineTextType,
    optReplaceLineTextPartByText, optReplaceLineTextPartByType, optReplaceLineTextPartByPos,
    optReplaceLineTextWholeText, optReplaceLinesLineByNumber, optReplaceLinesRangeByNumbers,
    optReplaceLinesRangeByText, optReplaceLinesByFilter, optReplaceLinesAllLines,
    optReplaceTextWithText, optReplaceTextWithCharType, optReplaceTextWithLineBreak,
    optReplaceTextWithPartByText, optReplaceTextWithPartByType, optReplaceTextWithPartByPos,
    optReplaceTextWithVariable, optReplaceLineTextWithText, optReplaceLineTextWithCharType,
    optReplaceLineTextWithPartByText, optReplaceLineTextWithPartByType,
    optReplaceLineTextWithPartByPos, optReplaceLineTextWithList,
    optReplaceLineTextWithSequenceOrdered, optReplaceLineTextWithSequenceRandom,
    optReplaceLineTextWithVariable, optReplaceLinesWithLineByNumber,
    optReplaceLinesWithRangeByNumbers, optReplaceLinesWithRangeByText, optReplaceLinesWithNewLines,
    optReplaceLinesWithVariable, optInsertTextOnPos, optInsertTextOnBeforeOrAfterText,
    optInsertTextOnBeforeOrAfterType, optInsertTextOnBeforeOrAfterChars, optInsertLineTextOnPos,
    optInsertLineTextOnBeforeOrAfterText, optInsertLineTextOnBeforeOrAfterType,
    optInsertLineTextOnBeforeOrAfterChars, optInsertLinesOnPos, optInsertLinesOnBeforeFilteredLine,
    optInsertLinesOnAfterFilteredLine, optInsertText, optInsertTextCharType, optInsertTextLineBreak,
    optInsertTextPartByText, optInsertTextPartByType, optInsertTextPartByPos,
    optInsertTextFromVariable, optInsertLineText, optInsertLineTextCharType,
    optInsertLineTextPartByText, optInsertLineTextPartByType, optInsertLineTextPartByPos,
    optInsertLineTextSequenceOrdered, optInsertLineTextSequenceRandom, optInsertLineTextList,
    optInsertLineTextFromVariable, optInsertLinesLineByNumber, optInsertLinesRangeByNumbers,
    optInsertLinesRangeByText, optInsertLinesNewLines, optInsertLinesFromVariable, optMoveText,
    optMoveTextCharType, optMoveTextPartByText, optMoveTextPartByType, optMoveTextPartByPos,
    optMoveLineText, optMoveLineTextCharType, optMoveLineTextPartByText, optMoveLineTextPartByType,
    optMoveLineTextPartByPos, optMoveLinesLineByNumber, optMoveLinesRangeByNumbers,
    optMoveLinesRangeByText, optMoveTextToLeftOrRight, optMoveTextToBeforeOrAfterText,
    optMoveTextToBeforeOrAfterType, optMoveTextToPos, optMoveLineTextToLeftOrRight,
    optMoveLineTextToBeforeOrAfterText, optMoveLineTextToBeforeOrAfterType, optMoveLineTextToPos,
    optMoveLinesToLineByNumer, optMoveLinesToUpDown, optMoveLinesToBeforeLineByFilter,
    optMoveLinesToAfterLineByFilter, optSwapText, optSwapTextCharType, optSwapTextPartByText,
    optSwapTextPartByType, optSwapTextPartByPos, optSwapLineText, optSwapLineTextCharType,
    optSwapLineTextPartByText, optSwapLineTextPartByType, optSwapLineTextPartByPos,
    optSwapLinesLineByNumber, optSwapLinesRangeByNumbers, optSwapLinesRangeByText, optSwapWithText,
    optSwapWithTextCharType, optSwapWithTextPartByText, optSwapWithTextPartByType,
    optSwapWithTextPartByPos, optSwapWithLineText, optSwapWithLineTextCharType,
    optSwapWithLineTextPartByText, optSwapWithLineTextPartByType, optSwapWithLineTextPartByPos,
    optSwapLinesWithLineByNumber, optSwapLinesWithRangeByNumbers, optSwapLinesWithRangeByText,
    optRemoveText, optRemoveTextCharType, optRemoveTextPartByText, optRemoveTextPartByType,
    optRemoveTextPartByPos, optRemoveTextSpaces, optRemoveTextLineBreaks, optRemoveTextWholeText,
    optRemoveLineText, optRemoveLineTextCharType, optRemoveLineTextPartByText,
    optRemoveLineTextPartByType, optRemoveLineTextPartByPos, optRemoveLineTextSpaces,
    optRemoveLineTextWholeText, optRemoveLinesLineByNumber, optRemoveLinesRangeByNumbers,
    optRemoveLinesRangeByText, optRemoveLinesByFilter, optRemoveLinesBlanks,
    optRemoveLinesDuplicates, optRemoveLinesRepetitions, optRemoveLinesAllLines,
    optExtractTextCharType, optExtractTextPartByText, optExtractTextPartByType,
    optExtractTextPartByPos, optExtractLineTextCharType, optExtractLineTextPartByText,
    optExtractLineTextPartByType, optExtractLineTextPartByPos, optExtractLinesLineByNumber,
    optExtractLinesRangeByNumbers, optExtractLinesRangeByText, optExtractLinesByFilter,
    optChangeCaseOfTextWholeText, optChangeCaseOfText, optChangeCaseOfTextCharType,
    optChangeCaseOfTextPartByText, optChangeCaseOfTextPartByType, optChangeCaseOfTextPartByPos,
    optChangeCaseOfLineTextWholeText, optChangeCaseOfLineText, optChangeCaseOfLineTextCharType,
    optChangeCaseOfLineTextPartByText, optChangeCaseOfLineTextPartByType,
    optChangeCaseOfLineTextPartByPos, optChangeTextCaseBySpecification,
    optChangeLineTextCaseBySpecification, optIndentLinesLineByNumber, optIndentLinesRangeByNumbers,
    optIndentLinesRangeByText, optIndentLinesByFilter, optIndentLinesAllLines,
    optIndentLinesLikeSpecified, optIndentLinesLikeLineByNumber, optIndentLinesLikeRelativeLine,
    optIndentLinesLikeLineWithText, optTextAdjustLbPosBeforeAfter, optSaveToVariable,
    optSaveTextCharType, optSaveTextPartByText, optSaveTextPartByType, optSaveTextPartByPos,
    optSaveTextWholeText, optSaveLineTextCharType, optSaveLineTextPartByText,
    optSaveLineTextPartByType, optSaveLineTextPartByPos, optSaveLineTextWholeText,
    optSaveLinesLineBynumber, optSaveLinesRangeByNumbers, optSaveLinesRangeByText,
    optSaveLinesByFilter, optSaveLinesAllLines, optSaveVariable, optSaveConstant, optSaveFileInfo,
    optSaveFileContent, optSaveCurrentDateTime, optTextMultiReplaceDictionary,
    optTextMultiReplaceSequence, optLineTextMultiReplaceDictionary, optLineTextMultiReplaceSequence,
    optCsv, optLineTextCsv, optLineFilter, optTextFilter, optVariableFilter, optAreaLimiter,
    optVariableLimiter, optRepeater, optChangeEncoding, optChangeLineBreaks, optApplyEvaluationFile,
    optMultiReplace, optLineTextMultiReplace)

/// The record class of a part type (sdcNone: the part type has no record).
/// Member i names the class "T" + the member name without its prefix.
MORVANE_ENUM(TSerDataClass, sdcNone, sdcSerData, sdcTextOcsData, sdcTextTypeData,
             sdcTextPartWordData, sdcTextPartTypeData, sdcRelCharPosData, sdcSimplePosData,
             sdcShiftData, sdcSequenceData, sdcTrimData, sdcStringListData, sdcCsvData,
             sdcNotationData, sdcIndentData, sdcVariableData, sdcBlankLineData, sdcLineBreakData,
             sdcLineFilterData, sdcAreaFilterData, sdcTextFilterData, sdcRepetitionData,
             sdcTextAndCountData, sdcEncodingData, sdcLinesAsColumnData, sdcFileInfoData,
             sdcFileContentData, sdcDateTimeFormatData, sdcLinebreakAdjustmentData,
             sdcEvaluationFileData)

/// One row of the operation table.
struct TOperationTypeInfo {
    std::u16string_view Caption; ///< add-menu caption and a new action's caption; empty if none
    TTextActionType ActionType;  ///< the node kind of a new action
    TEditingType EditingType;
    TOperationPartType DefaultLeft;  ///< optUnKnown: none
    TOperationPartType DefaultRight; ///< optUnKnown: the operation has no right record
};

/// One row of the part-type table.
struct TPartTypeInfo {
    TSerDataClass RecordClass;
    /// The operation the part type belongs to; otUnknown for optSaveToVariable
    /// (the right side of every save-to-variable operation) and for part types
    /// without a record.
    TOperationType Operation;
    TFrameType Side;
    /// The caption of the entry by which the user picks the part type; empty
    /// where the side offers no menu.
    std::u16string_view MenuEntry;
    /// The sub-menu holding the entry; empty for a top-level entry.
    std::u16string_view SubMenu;
};

const TOperationTypeInfo& OperationTypeInfo(TOperationType AOpType);
const TPartTypeInfo& PartTypeInfo(TOperationPartType AOpPartType);

/// The fixed editing type of an operation type.
TEditingType GetEditingType(TOperationType AOpType);

/// Operation and part types of older profiles read as their successors
/// (otTextMultiReplace -> otTextMultiReplaceDictionary, optMultiReplace ->
/// optTextMultiReplaceDictionary, and the line-text counterparts); every
/// other value is returned unchanged.
TOperationType MapLegacyOperationType(TOperationType AOpType);
TOperationPartType MapLegacyPartType(TOperationPartType AOpPartType);

/// A part-type name as stored in files, compared without regard to case;
/// optUnKnown for a name that matches none.
TOperationPartType PartTypeFromName(std::string_view AName);

/// An entry of a menu: an item (Value set, no sub-menu), a sub-menu (Caption
/// and SubMenu; Value is the enumeration's first member) or a separator
/// (empty Caption and SubMenu).
template <class T> struct TMenuEntry {
    std::u16string_view Caption;
    T Value{};
    std::vector<TMenuEntry> SubMenu;

    bool IsSeparator() const { return Caption.empty() && SubMenu.empty(); }
    bool IsSubMenu() const { return !SubMenu.empty(); }
};

using TPartTypeMenu = std::vector<TMenuEntry<TOperationPartType>>;
using TOperationMenu = std::vector<TMenuEntry<TOperationType>>;

/// The menu by which the user picks the part type of one side of an
/// operation, in display order; empty when that side offers no choice (it
/// then has exactly its default part type, or no record at all). Only
/// tftLeft and tftRight have menus.
const TPartTypeMenu& PartTypeMenu(TOperationType AOpType, TFrameType ASide);

/// The part types one side of an operation may hold: the entries of its menu,
/// or its default part type when it has no menu; empty when the side has no
/// record.
std::vector<TOperationPartType> PartTypesOfSide(TOperationType AOpType, TFrameType ASide);

/// The add-action menu: groups of operation types with their sub-menus and
/// separators, in display order. Item captions are the operations' captions.
const TOperationMenu& AddActionMenu();

} // namespace morvane::app::actions
