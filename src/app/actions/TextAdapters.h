#pragma once
// The text operations of whole-text and line-text actions: each adapter
// keeps private copies of the action's records, fills a string engine from
// them and runs it on the whole text or on the text of every visible line.

#include "app/actions/RecordConversions.h"
#include "app/actions/SerTypes.h"
#include "app/actions/Variables.h"
#include "rtl/strings/LbPosAdjuster.h"
#include "rtl/strings/NotationChanger.h"
#include "rtl/strings/StringDeleter.h"
#include "rtl/strings/StringExtractor.h"
#include "rtl/strings/StringInserter.h"
#include "rtl/strings/StringMover.h"
#include "rtl/strings/StringReplacer.h"
#include "rtl/text/Operations.h"

#include <cstdint>
#include <memory>

namespace morvane::app::actions {

/// A private copy of an action's record; a plain record of unknown part type
/// when the action has none, so that a damaged action edits nothing.
std::unique_ptr<TSerData> PrivateRecordCopy(const TSerData* ARecord);

/// The adapters whose records are converted again for every use: on a whole
/// text for line 0, in line-text editing for each visible line, so that a
/// variable reference takes the variable's line of that text line. A text or
/// line for which a referenced variable has no value is left as it is.
class TLineWiseTextAdapter : public rtl::text::IAmTextOperation {
public:
    String EditText(const String& AText) override;
    void EditTextOfLines(TLines& ALines, bool ACancel) override;

protected:
    TLineWiseTextAdapter(const TVariables& AVariables, TLineBreak ALineBreak);

    /// Fills the engine from the records as seen for ATexts' line. False
    /// when the engine must not run: a referenced variable has no value, or a
    /// record does not name anything this engine can do.
    virtual bool Configure(const TRecordTexts& ATexts) = 0;
    /// The engine's result for one text.
    virtual String Run(StringView AText) = 0;

    /// The first filling, for line 0 of the target; derived constructors call
    /// it once their records are in place.
    void ConfigureAtCreation(TEditingType ATarget);
    /// A numbering keeps the settings of its creation for all lines so that
    /// its counter runs on from line to line; a random numbering visits the
    /// lines in random order. Each line is visited exactly once.
    void UseNumbering(TSequenceType ASequenceType);

private:
    void NumberLines(TLines& ALines);

    const TVariables& FVariables;
    TLineBreak FLineBreak;
    bool FCreatedInRange = false;
    bool FNumbering = false;
    TSequenceType FSequenceType = TSequenceType::sqtOrdered;
};

/// Replaces what the left record locates by what the right record makes.
class TXTStringReplacer final : public TLineWiseTextAdapter {
public:
    TXTStringReplacer(const TSerData* ASerL, const TSerData* ASerR, TLineBreak ALineBreak,
                      TEditingType AEditingType, const TVariables& AVariables);

private:
    bool Configure(const TRecordTexts& ATexts) override;
    String Run(StringView AText) override { return FEngine.Replace(AText); }

    std::unique_ptr<TSerData> FSerL;
    std::unique_ptr<TSerData> FSerR;
    rtl::strings::TStringReplacer FEngine;
};

/// Inserts what the right record makes where the left record says.
class TXTStringInserter final : public TLineWiseTextAdapter {
public:
    TXTStringInserter(const TSerData* ASerL, const TSerData* ASerR, TLineBreak ALineBreak,
                      TEditingType AEditingType, const TVariables& AVariables);

private:
    bool Configure(const TRecordTexts& ATexts) override;
    String Run(StringView AText) override { return FEngine.Insert(AText); }

    std::unique_ptr<TSerData> FSerL;
    std::unique_ptr<TSerData> FSerR;
    rtl::strings::TStringInserter FEngine;
};

/// Moves what the left record locates to where the right record says.
class TXTStringMover final : public TLineWiseTextAdapter {
public:
    TXTStringMover(const TSerData* ASerL, const TSerData* ASerR, TLineBreak ALineBreak,
                   TEditingType AEditingType, const TVariables& AVariables);

private:
    bool Configure(const TRecordTexts& ATexts) override;
    String Run(StringView AText) override { return FEngine.Move(AText); }

    std::unique_ptr<TSerData> FSerL;
    std::unique_ptr<TSerData> FSerR;
    rtl::strings::TStringMover FEngine;
};

/// Exchanges what the two records locate.
class TXTStringSwapper final : public TLineWiseTextAdapter {
public:
    TXTStringSwapper(const TSerData* ASerL, const TSerData* ASerR, TLineBreak ALineBreak,
                     TEditingType AEditingType, const TVariables& AVariables);

private:
    bool Configure(const TRecordTexts& ATexts) override;
    String Run(StringView AText) override { return FEngine.Swap(AText); }

    std::unique_ptr<TSerData> FSerL;
    std::unique_ptr<TSerData> FSerR;
    rtl::strings::TStringSwapper FEngine;
};

/// Removes what the record locates.
class TXTStringDeleter final : public TLineWiseTextAdapter {
public:
    TXTStringDeleter(const TSerData* ASer, TLineBreak ALineBreak, TEditingType AEditingType,
                     const TVariables& AVariables);

private:
    bool Configure(const TRecordTexts& ATexts) override;
    String Run(StringView AText) override { return FEngine.Delete(AText); }

    std::unique_ptr<TSerData> FSer;
    rtl::strings::TStringDeleterV2 FEngine;
};

/// Reduces the text to what the record locates.
class TXTStringExtractor final : public TLineWiseTextAdapter {
public:
    TXTStringExtractor(const TSerData* ASer, TLineBreak ALineBreak, TEditingType AEditingType,
                       const TVariables& AVariables);

private:
    bool Configure(const TRecordTexts& ATexts) override;
    String Run(StringView AText) override { return FEngine.Extract(AText); }

    std::unique_ptr<TSerData> FSer;
    rtl::strings::TStringExtractor FEngine;
};

/// Changes the letter case of what the left record locates; the right record
/// says how, once, at creation.
class TXTStringNotationChanger final : public TLineWiseTextAdapter {
public:
    TXTStringNotationChanger(const TSerData* ASerL, const TSerData* ASerR, TLineBreak ALineBreak,
                             TEditingType AEditingType, const TVariables& AVariables);

private:
    bool Configure(const TRecordTexts& ATexts) override;
    String Run(StringView AText) override { return FEngine.ChangeNotationOfArea(AText); }

    std::unique_ptr<TSerData> FSer;
    rtl::strings::TStringNotationChanger FEngine;
};

/// Stores what the left record locates in the variable the right record
/// names, and gives the text back unchanged: for a whole text one line, in
/// line-text editing one line per visible line (empty where nothing was
/// found), so the variable has as many lines as the text. The records are
/// read once, at creation, which also names the variable.
class TXTStringToVariable final : public rtl::text::IAmTextOperation {
public:
    TXTStringToVariable(const TSerData* ASerL, const TSerData* ASerR, TLineBreak ALineBreak,
                        TEditingType AEditingType, TVariables& AVariables);

    String EditText(const String& AText) override;
    void EditTextOfLines(TLines& ALines, bool ACancel) override;

private:
    String Extract(StringView AText);

    TVariables& FVariables;
    std::int32_t FVarIndex = -1;
    bool FNamesPart = false;
    rtl::strings::TStringExtractor FEngine;
};

/// Moves the line breaks of a whole text as the record says.
class TXTStringLbPosAdjuster final : public rtl::text::IAmTextOperation {
public:
    explicit TXTStringLbPosAdjuster(const TSerData* ASer);

    String EditText(const String& AText) override;
    /// The operation edits whole texts only: lines stay as they are.
    void EditTextOfLines(TLines&, bool) override {}

private:
    void Configure();

    std::unique_ptr<TSerData> FSer;
    rtl::strings::TStringLbPosAdjuster FEngine;
};

} // namespace morvane::app::actions
