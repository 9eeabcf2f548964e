#pragma once
// The locators an engine offers for the one part of a text it works on: a
// character-class occurrence, a part by delimiter texts, by character classes
// or by positions, and a regular-expression match. The engine's operation
// chooses which of them it uses.

#include "rtl/strings/CharType.h"
#include "rtl/strings/PartTextInfo.h"
#include "rtl/strings/PartTypeInfo.h"
#include "rtl/strings/PositionsInfo.h"
#include "rtl/strings/RegExInfo.h"

namespace morvane::rtl::strings {

class TPartLocators {
public:
    /// The selected occurrence of a character class.
    TCharTypeInfo& CharTypeInfo() { return FCharTypeInfo; }
    const TCharTypeInfo& CharTypeInfo() const { return FCharTypeInfo; }
    /// A part by delimiter texts.
    TPartTextInfo& PartTextInfo() { return FPartTextInfo; }
    const TPartTextInfo& PartTextInfo() const { return FPartTextInfo; }
    /// A part by character classes.
    TPartTypeInfo& PartTypeInfo() { return FPartTypeInfo; }
    const TPartTypeInfo& PartTypeInfo() const { return FPartTypeInfo; }
    /// A part by positions.
    TPositionsInfo& PositionsInfo() { return FPosInfo; }
    const TPositionsInfo& PositionsInfo() const { return FPosInfo; }
    /// A regular expression.
    TRegExInfo& RegExInfo() { return FRegExInfo; }
    const TRegExInfo& RegExInfo() const { return FRegExInfo; }

private:
    TPartTextInfo FPartTextInfo;
    TPartTypeInfo FPartTypeInfo;
    TPositionsInfo FPosInfo;
    TCharTypeInfo FCharTypeInfo;
    TRegExInfo FRegExInfo;
};

} // namespace morvane::rtl::strings
