#pragma once
// The words that describe each side of the selected action above its
// editor: the question of the side, the verb on its part-type button and the
// caption of the part type chosen ("Ersetze" "einen Text"). All texts are
// German keys; they are translated when shown.

#include "app/actions/OperationTypes.h"
#include "rtl/strings/Types.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace morvane::app::shared {
class TTranslation;
}

namespace morvane::app::actions {

using rtl::strings::String;
using rtl::strings::StringView;

/// The role of one side of an operation. ottLinesSaveTo stands before
/// ottLinesSave.
MORVANE_ENUM(TOperationTextType, ottUnknown, ottTextReplace, ottTextReplaceWith, ottTextInsertOn,
             ottTextInsert, ottTextMove, ottTextMoveTo, ottTextSwap, ottTextSwapWith, ottTextRemove,
             ottTextExtract, ottTextSave, ottTextSaveTo, ottTextChangeCase, ottTextChangeCaseTo,
             ottTextMultiReplaceDictionary, ottTextMultiReplaceSequence, ottTextCsvReplace,
             ottLineTextReplace, ottLineTextReplaceWith, ottLineTextInsertOn, ottLineTextInsert,
             ottLineTextMove, ottLineTextMoveTo, ottLineTextSwap, ottLineTextSwapWith,
             ottLineTextRemove, ottLineTextExtract, ottLineTextSave, ottLineTextSaveTo,
             ottLineTextChangeCase, ottLineTextChangeCaseTo, ottLineTextMultiReplaceDictionary,
             ottLineTextMultiReplaceSequence, ottLineTextCsvReplace, ottLinesReplace,
             ottLinesReplaceWith, ottLinesMove, ottLinesMoveTo, ottLinesSwap, ottLinesSwapWith,
             ottLinesIndent, ottLinesIndentLike, ottLinesRemove, ottLinesExtract, ottLinesSaveTo,
             ottLinesSave, ottLinesInsertOn, ottLinesInsert, ottVariableSave, ottVariableSaveTo,
             ottConstantSave, ottConstantSaveTo, ottFileInfoSave, ottFileInfoSaveTo,
             ottFileContentSave, ottFileContentSaveTo, ottCurrentDateSave, ottCurrentDateSaveTo,
             ottLineFilter, ottTextFilter, ottVariableFilter, ottAreaLimiter, ottVariableLimiter,
             ottRepeater, ottChangeEncoding, ottChangeLineBreaks, ottApplyEvaluationFile)

/// The question of a side (or, for an operation whose only side offers no
/// choice, the operation's title) and the verb on its part-type button
/// (empty where the side offers no choice).
class TOperationTextInfo {
public:
    TOperationTextInfo(String ACaption, String ACbCatText)
        : FCaption(std::move(ACaption)), FCbCatText(std::move(ACbCatText)) {}
    const String FCaption;
    const String FCbCatText;
};

/// The table of questions and verbs; ottUnknown has no entry.
class TOperationTexts {
public:
    TOperationTexts();
    /// The entry of a text type, or null for ottUnknown.
    const TOperationTextInfo* Find(TOperationTextType AType) const;

private:
    std::map<TOperationTextType, TOperationTextInfo> FDict;
};

/// The program's one table, made on first use.
const TOperationTexts& OperationTexts();

/// The text types of the two sides of an operation; Right is ottUnknown when
/// the operation has one side only (and both are for otUnknown,
/// otTextAdjustLbPos and the operation types of older profiles).
struct TOperationTextTypes {
    TOperationTextType Left = TOperationTextType::ottUnknown;
    TOperationTextType Right = TOperationTextType::ottUnknown;
};
TOperationTextTypes OperationTextTypes(TOperationType AOpType);

/// The captions of the part types: the caption of the part type's menu entry,
/// with the sub-menu folded into it ("einen Bereich (... Position)",
/// "fortlaufende Nummerierung"), and fixed captions for the part types no
/// menu offers. optUnKnown has the empty caption; optTextAdjustLbPosBeforeAfter
/// and the two part types of older profiles have none.
class TPartTypeCaptions {
public:
    TPartTypeCaptions();
    std::optional<StringView> Find(TOperationPartType APartType) const;

private:
    std::map<TOperationPartType, String> FDict;
};

/// The program's one caption table, made on first use.
const TPartTypeCaptions& PartTypeCaptions();
/// The caption of a part type; empty when it has none.
StringView PartTypeCaption(TOperationPartType APartType);

/// A part-type caption (or part-type menu entry) as shown: translated, and in
/// English entirely in lower case. Questions and verbs are only translated.
String ShownPartTypeCaption(StringView AGerman, const shared::TTranslation& ATranslation);

/// What the settings panel shows for one side of an action. Texts are German
/// keys.
struct TSideDescription {
    /// The side's pane is shown at all (the right one only for operations
    /// with two sides).
    bool Visible = false;
    TOperationTextType TextType = TOperationTextType::ottUnknown;
    /// The question, or the operation's title.
    StringView Question;
    /// The verb on the part-type button, and whether the button is shown.
    StringView Verb;
    bool VerbVisible = false;
    /// The caption of the side's part type, and whether its label is shown.
    StringView PartTypeCaption;
    bool PartTypeVisible = false;
};

/// The description of one side (tftLeft or tftRight) of an operation whose
/// record on that side has APartType (optUnKnown without record). The left
/// header shows only the title for the multi-replace, CSV, file and group
/// operations; the five save operations with a fixed left part type hide
/// the left verb; every save-to-variable operation hides the right verb.
TSideDescription DescribeSide(TOperationType AOpType, TFrameType ASide,
                              TOperationPartType APartType);

/// Every German text of the questions, verbs and part-type captions, each
/// once, for registering with the translation.
std::vector<StringView> ActionDescriptionTexts();

} // namespace morvane::app::actions
