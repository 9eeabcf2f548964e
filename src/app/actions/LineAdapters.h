#pragma once
// The line operations of actions: each adapter fills its line engine from
// the action's records once, when it is made, and runs the engine on the
// lines it is given. An adapter whose records do not fit its operation (a
// missing record, a part type of another operation) leaves the lines as
// they are.

#include "app/actions/SerTypes.h"
#include "app/actions/Variables.h"
#include "rtl/lines/LineDeleter.h"
#include "rtl/lines/LineExtractor.h"
#include "rtl/lines/LineIndenter.h"
#include "rtl/lines/LineInserter.h"
#include "rtl/lines/LineMover.h"
#include "rtl/lines/LineReplacer.h"
#include "rtl/lines/LineSwapper.h"
#include "rtl/text/Operations.h"

namespace morvane::app::actions {

/// Replaces lines: the left record picks the lines, the right record what
/// replaces them (copies of lines, new lines of a text with the variables'
/// whole contents, or a variable's lines).
class TXTLineReplacer final : public rtl::lines::TLineReplacer, public rtl::text::IAmLineOperation {
public:
    TXTLineReplacer(const IAmSerializable& ASerL, const IAmSerializable& ASerR,
                    TVariables& AVariables);
    void EditLines(TLines& ALines) override;

private:
    bool FReady = false;
};

/// Inserts lines: the left record picks where, the right record what.
class TXTLineInserter final : public rtl::lines::TLineInserter, public rtl::text::IAmLineOperation {
public:
    TXTLineInserter(const IAmSerializable& ASerL, const IAmSerializable& ASerR,
                    TVariables& AVariables);
    void EditLines(TLines& ALines) override;

private:
    bool FReady = false;
};

/// Moves a block of lines: the left record picks the block, the right record
/// where it goes.
class TXTLineMover final : public rtl::lines::TLineMover, public rtl::text::IAmLineOperation {
public:
    TXTLineMover(const IAmSerializable& ASerL, const IAmSerializable& ASerR);
    void EditLines(TLines& ALines) override;

private:
    bool FReady = false;
};

/// Swaps the block of the left record with the block of the right record.
class TXTLineSwapper final : public rtl::lines::TLineSwapper, public rtl::text::IAmLineOperation {
public:
    TXTLineSwapper(const IAmSerializable& ASerL, const IAmSerializable& ASerR);
    void EditLines(TLines& ALines) override;

private:
    bool FReady = false;
};

/// Changes the indentation of the lines of the left record as the right
/// record (TIndentData) says; its TextValue takes the variables' whole
/// contents.
class TXTLineIndenter final : public rtl::lines::TLineIndenter, public rtl::text::IAmLineOperation {
public:
    TXTLineIndenter(const IAmSerializable& ASerL, const IAmSerializable& ASerR,
                    const TVariables& AVariables);
    void EditLines(TLines& ALines) override;

private:
    bool FReady = false;
};

/// Deletes the lines the record selects, or by one of the rules for empty,
/// duplicate and repeated lines.
class TXTLineDeleter final : public rtl::lines::TLineDeleter, public rtl::text::IAmLineOperation {
public:
    TXTLineDeleter(const IAmSerializable& ASer, const TVariables& AVariables);
    void EditLines(TLines& ALines) override;

private:
    bool FReady = false;
};

/// Keeps only the lines the record selects.
class TXTLineExtractor final : public rtl::lines::TLineExtractor,
                               public rtl::text::IAmLineOperation {
public:
    explicit TXTLineExtractor(const IAmSerializable& ASer);
    void EditLines(TLines& ALines) override;

private:
    bool FReady = false;
};

/// Saves the lines the left record selects into the variable of the right
/// record (TVariableData), which also gives the variable its name when the
/// adapter is made. The lines themselves stay as they are.
class TXTLinesToVariable final : public rtl::lines::TLineExtractor,
                                 public rtl::text::IAmLineOperation {
public:
    TXTLinesToVariable(const IAmSerializable& ASerL, const IAmSerializable& ASerR,
                       TVariables& AVariables);
    void EditLines(TLines& ALines) override;

private:
    TVariables& FVariables;
    std::int32_t FVarIndex = -1;
    bool FReady = false;
};

} // namespace morvane::app::actions
