/*
 * Keeps a fixed set of slots, each with lines and a name under the same index, and replaces
 * references to them in action texts. A slot is referred to by number, counted from 1, or by its
 * name, both in braces. ExpandText takes each value through GetText, which decides by editing type
 * and line whether there is one, while ExpandLines inserts the whole content. An invalid index
 * reads as empty, and writing to it changes no slot.
 */
#include "app/actions/Variables.h"

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/Trim.h"
#include "rtl/strings/Unicode.h"
#include "rtl/strings/Utils.h"

#include <string>

namespace morvane::app::actions {

using rtl::strings::TReplaceFlag;
using rtl::strings::TReplaceFlags;
using rtl::text::TLine;

namespace {

// GetName returns a reference, so an invalid index needs an empty string that outlives the call.
const String kEmpty;

} // namespace

TVariables::TVariables() { Reset(); }

void TVariables::Reset() {
    for (TLines& lines : FDict)
        lines.Clear();
    for (String& name : FNames)
        name.clear();
}

TLines& TVariables::GetLines(std::int32_t AVarIndex) {
    if (IsValidIndex(AVarIndex))
        return FDict[static_cast<std::size_t>(AVarIndex)];
    // Callers with an invalid index share this one object; it is emptied each time, so nothing
    // written to it carries over.
    FScratch.Clear();
    return FScratch;
}

String TVariables::GetContentText(std::int32_t AVarIndex) const {
    return IsValidIndex(AVarIndex) ? FDict[static_cast<std::size_t>(AVarIndex)].ToString() : String();
}

String TVariables::GetText(std::int32_t AVarIndex, std::int32_t ALineIndex,
                           TEditingType ATargetType, bool& AIndexInRange) const {
    AIndexInRange = false;
    if (!IsValidIndex(AVarIndex))
        return {};
    const TLines& lines = FDict[static_cast<std::size_t>(AVarIndex)];
    const std::int32_t count = lines.Count();
    switch (ATargetType) {
    case TEditingType::editTextOfLines: {
        const std::int32_t line = count == 1 ? 0 : ALineIndex;
        AIndexInRange = line >= 0 && line < count;
        return AIndexInRange ? String(lines[line].Text()) : String();
    }
    case TEditingType::editFile:
    case TEditingType::editVariable:
        return {};
    // The line index plays no part here: the value is the whole content, and a variable without
    // lines has none.
    case TEditingType::editUnknown:
    case TEditingType::editText:
    case TEditingType::editLines:
        AIndexInRange = count >= 1;
        return AIndexInRange ? lines.ToString() : String();
    }
    return {};
}

String TVariables::NumberReference(std::int32_t AIndex) {
    return u"{Variable" + rtl::strings::FromAscii(std::to_string(AIndex + 1)) + u"}";
}

String TVariables::NameReference(std::int32_t AIndex) const {
    const String& name = GetName(AIndex);
    const rtl::strings::TTrimOptions blanks{rtl::strings::TTrimOption::trmSpaces,
                                            rtl::strings::TTrimOption::trmTabs,
                                            rtl::strings::TTrimOption::trmControlChars};
    // Trimming serves only this test; the reference keeps the name's own blanks. The empty result
    // tells callers to skip the name, since an unnamed slot would otherwise match a literal "{}".
    if (rtl::strings::TrimBothChars(name, blanks).empty())
        return {};
    return u"{" + name + u"}";
}

String TVariables::ExpandText(StringView AText, std::int32_t ALineIndex, TEditingType ATargetType,
                              bool& ALineIndexInRange) const {
    ALineIndexInRange = true;
    String result(AText);
    // Every reference starts with a brace (no other character folds to one):
    // a text without any, which most action texts are, has nothing to expand.
    if (AText == u"{}" || AText.find(u'{') == StringView::npos)
        return result;
    const TReplaceFlags flags{TReplaceFlag::rfReplaceAll, TReplaceFlag::rfIgnoreCase};
    // Slots are replaced in index order on the growing result. If Variable1 holds "{Variable3}",
    // that is expanded when i reaches 2, but a "{Variable1}" brought in by Variable3 stays as
    // text.
    for (std::int32_t i = 0; i < kCount; ++i) {
        const String numberRef = NumberReference(i);
        const String nameRef = NameReference(i);
        bool inRange = false;
        const String value = GetText(i, ALineIndex, ATargetType, inRange);
        if (!inRange) {
            // A slot without a value matters only if the text refers to it. The text returned then
            // may already hold the values of earlier slots, so the flag, not the text, tells that
            // expansion stopped.
            if (rtl::strings::TextContains(numberRef, result, true, false) ||
                (!nameRef.empty() && rtl::strings::TextContains(nameRef, result, true, false))) {
                ALineIndexInRange = false;
                return result;
            }
            continue;
        }
        result = rtl::strings::FastStringReplace(result, numberRef, value, flags);
        if (!nameRef.empty())
            result = rtl::strings::FastStringReplace(result, nameRef, value, flags);
    }
    return result;
}

String TVariables::ExpandLines(StringView AText) const {
    String result(AText);
    // Case counts here, unlike in ExpandText: "{variable1}" is left alone. There is also no range
    // flag, so a reference to a variable without lines does not stop the expansion.
    const TReplaceFlags flags{TReplaceFlag::rfReplaceAll};
    for (std::int32_t i = 0; i < kCount; ++i) {
        const String content = GetContentText(i);
        result = rtl::strings::FastStringReplace(result, NumberReference(i), content, flags);
        if (const String nameRef = NameReference(i); !nameRef.empty())
            result = rtl::strings::FastStringReplace(result, nameRef, content, flags);
    }
    return result;
}

void TVariables::SetVariableContent(std::int32_t AIndex, const TLines& ALines) {
    if (!IsValidIndex(AIndex))
        return;
    TLines& slot = FDict[static_cast<std::size_t>(AIndex)];
    if (&slot == &ALines)
        return;
    // The lines are created anew with their breaks and moved in at the end, so the slot keeps its
    // old content until the copy is complete.
    TLines copy;
    for (std::int32_t i = 0; i < ALines.Count(); ++i)
        copy.AddLine(TLine::Create(ALines[i].Text(), ALines[i].LineBreak()));
    slot = std::move(copy);
}

void TVariables::SetVariableContent(std::int32_t AIndex, StringView AText) {
    if (!IsValidIndex(AIndex))
        return;
    TLines& slot = FDict[static_cast<std::size_t>(AIndex)];
    // The slot is emptied before AText is read, so AText must not point into this slot's own
    // lines.
    slot.Clear();
    slot.AddLine(TLine::Create(AText, rtl::strings::TLineBreak::lbrNone));
}

void TVariables::CopyVariable(std::int32_t AFromIndex, std::int32_t AToIndex) {
    if (!IsValidIndex(AFromIndex) || !IsValidIndex(AToIndex) || AFromIndex == AToIndex)
        return;
    // Only the lines are copied; the target's name stays until SetName is called.
    SetVariableContent(AToIndex, FDict[static_cast<std::size_t>(AFromIndex)]);
}

const String& TVariables::GetName(std::int32_t AIndex) const {
    return IsValidIndex(AIndex) ? FNames[static_cast<std::size_t>(AIndex)] : kEmpty;
}

// Names are not checked for duplicates. If slots 0 and 1 share a name, ExpandText handles slot 0
// first, so its value takes the references.
void TVariables::SetName(std::int32_t AIndex, String AName) {
    if (IsValidIndex(AIndex))
        FNames[static_cast<std::size_t>(AIndex)] = std::move(AName);
}

} // namespace morvane::app::actions
