#include "rtl/text/AreaFilter.h"

namespace morvane::rtl::text {

const TPropertyList& TWorkAreaAdjustmentInfo::PropertyList() {
    using C = TWorkAreaAdjustmentInfo;
    static const TPropertyList list{Field("VertDirection", &C::VertDirection),
                                    Field("Value", &C::Value)};
    return list;
}

TWorkAreaRestrictionInfo::TWorkAreaRestrictionInfo(TEditingType AType)
    : Restriction(AType == TEditingType::editTextOfLines ? TWorkAreaRestriction::warLineNumberEquals
                                                         : TWorkAreaRestriction::warUnknown) {}

const TPropertyList& TWorkAreaRestrictionInfo::PropertyList() {
    using C = TWorkAreaRestrictionInfo;
    static const TPropertyList list{Field("OcrType", &C::OcrType),
                                    Field("OcrIndex", &C::OcrIndex),
                                    Field("IgnoreCase", &C::IgnoreCase),
                                    Field("WholeWords", &C::WholeWords),
                                    Field("Restriction", &C::Restriction),
                                    Field("Value", &C::Value),
                                    Field("AdjustmentInfo", &C::AdjustmentInfo)};
    return list;
}

} // namespace morvane::rtl::text
