#pragma once
// The line ranges of a work area, as the line operations select "a range by
// search text": a TWorkAreaInfo behind the IWorkAreaRanges interface.

#include "rtl/lines/LineSelection.h"
#include "rtl/text/AreaFilter.h"

#include <memory>

namespace morvane::rtl::lines {

class TWorkAreaRanges final : public IWorkAreaRanges {
public:
    explicit TWorkAreaRanges(const text::TWorkAreaInfo& AArea) { FArea.Assign(AArea); }

    TRange GetRange(const TLines& ALines) const override { return FArea.GetRange(ALines); }
    std::vector<TRange> GetRanges(const TLines& ALines) const override {
        return FArea.GetRanges(ALines);
    }
    bool HasRepetition() const override {
        return FArea.Repetition != text::TWorkAreaRepetition::warNone;
    }

    const text::TWorkAreaInfo& Area() const { return FArea; }

private:
    text::TWorkAreaInfo FArea;
};

/// A selection's work area made from a copy of AArea, ready for
/// TRangeInfo::AreaInfo.
inline std::unique_ptr<IWorkAreaRanges> MakeWorkAreaRanges(const text::TWorkAreaInfo& AArea) {
    return std::make_unique<TWorkAreaRanges>(AArea);
}

} // namespace morvane::rtl::lines
