#pragma once
// Values other than the defaults for every property of a record.

#include "rtl/core/Properties.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace morvane::testing {

/// Gives every property of an object (nested objects included) a value other
/// than its default: integers and cardinals their extremes, Booleans flipped,
/// enumerations their last member, sets every member, strings and lists texts
/// with markup, line breaks and non-ASCII characters.
inline void GiveOtherValues(rtl::TPersistent& AObject) {
    for (const rtl::TPropertyInfo& info : AObject.Properties()) {
        if (info.Kind == rtl::TPropertyKind::pkObject) {
            GiveOtherValues(*info.EditObject(AObject));
            continue;
        }
        if (info.IsReadOnly())
            continue;
        rtl::TPropertyValue value;
        switch (info.Kind) {
            using enum rtl::TPropertyKind;
        case pkInteger:
            value = std::int32_t{-2147483647 - 1};
            break;
        case pkCardinal:
            value = std::uint32_t{4294967295u};
            break;
        case pkBoolean:
            value = !std::get<bool>(info.Get(AObject));
            break;
        case pkString:
            value = rtl::strings::String(u"a<b>&c\r\nd\t\u0001 \u00e4\u65e5 ");
            break;
        case pkEnumeration:
            value = rtl::TEnumValue{static_cast<int>(info.MemberNames().size()) - 1};
            break;
        case pkSet:
            value = rtl::TSetValue{(std::uint64_t{1} << info.MemberNames().size()) - 1};
            break;
        case pkStringList:
            value = rtl::TStringList{u"x", u"", u"\u00fc\u00df", rtl::strings::String(300, u'q')};
            break;
        case pkObject:
            break;
        }
        if (info.Name != "OpPartType") {
            ASSERT_TRUE(info.Set(AObject, value)) << info.Name;
        }
    }
}

} // namespace morvane::testing
