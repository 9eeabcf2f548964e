#include "app/shared/DiffInfo.h"

#include "app/shared/Translation.h"
#include "rtl/strings/Unicode.h"

#include <string>

namespace morvane::app::shared {

using rtl::strings::String;
using rtl::strings::StringView;

namespace {

String Number(std::int64_t AValue) {
    return rtl::strings::FromAscii(std::to_string(AValue));
}

/// "count Zeilen" with the shown count first when the text is shown shortened.
String LinesFigure(std::int32_t AShown, std::int32_t ACount) {
    String text = u" (";
    if (AShown >= 0 && AShown < ACount && ACount > 0)
        text += Number(AShown) + u"/";
    return text + Number(ACount) + u" " + Tr(u"Zeilen") + u")";
}

/// A growth written "+d", "+/- 0" or "-d", then the unit.
String GrowthText(std::int64_t AGrowth, StringView AUnit) {
    String text = AGrowth > 0    ? String(u"+").append(Number(AGrowth))
                  : AGrowth == 0 ? String(u"+/- 0")
                                 : Number(AGrowth);
    return text.append(u" ").append(Tr(AUnit));
}

} // namespace

String TDiffInfo::OriginalHeader() const {
    return Tr(u"Original") + LinesFigure(DisplayedOriginalLinesCount, OriginalLinesCount);
}

String TDiffInfo::PreviewHeader() const {
    String text = Tr(u"Vorschau") + LinesFigure(DisplayedNewLinesCount, NewLinesCount);
    const std::int64_t growth = std::int64_t{NewLinesCount} - OriginalLinesCount;
    if (OriginalLinesCount > 0 && growth != 0)
        text += (growth > 0 ? u" [ +" : u" [ ") + Number(growth) + u" ]";
    return text;
}

String TDiffInfo::ChangedLinesText(bool AChecked) const {
    return GrowthText(AChecked ? std::int64_t{NewLinesCount} - OriginalLinesCount : 0, u"Zeilen");
}

String TDiffInfo::ChangedCharsText(bool AChecked) const {
    return GrowthText(AChecked ? std::int64_t{NewCharsCount} - OriginalCharsCount : 0, u"Zeichen");
}

String TDiffInfo::ChangeStateText(bool ACovered, bool ADiffers) {
    if (!ACovered)
        return Tr(u"n.v.");
    return ADiffers ? Tr(u"ja") : Tr(u"nein");
}

} // namespace morvane::app::shared
