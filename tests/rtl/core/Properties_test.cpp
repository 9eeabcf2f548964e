/*
 * Exercises the property system on two small persistent classes, TSample and the TInner object
 * nested in it. Tests look a property up by name through Prop, then read, write, format or parse
 * through the TPropertyInfo they get back. Values travel as TPropertyValue, whose alternative has
 * to fit the property's kind. Refused writes return false, refused texts parse to no value, and
 * values that can't be formatted give an empty text.
 */
#include "rtl/core/Properties.h"

#include <gtest/gtest.h>

#include <string>

namespace morvane::rtl {
namespace {

using strings::String;

MORVANE_ENUM(TColour, colRed, colGreen, colBlue)
using TColours = TSet<TColour>;

class TInner final : public TPersistent {
public:
    std::int32_t Size = 3;
    std::string_view ClassName() const override { return "TInner"; }
    // The list is a function-local static, built on the first call and shared by every object of
    // the class, so references to it stay valid.
    const TPropertyList& Properties() const override {
        static const TPropertyList list{Field("Size", &TInner::Size)};
        return list;
    }
};

// Carries one field for each property kind the tests cover, plus a computed read-only property and
// one reached through a getter and setter. The initial values matter: several tests compare
// against them without setting them first.
class TSample final : public TPersistent {
public:
    std::int32_t Count = 1;
    std::uint32_t Code = 2;
    bool Flag = true;
    String Text = u"a";
    TColour Colour = TColour::colGreen;
    TColours Colours{TColour::colRed};
    TStringList Lines{u"x"};
    TInner Inner;

    std::int32_t Half() const { return Count / 2; }
    const String& Name() const { return FName; }
    void SetName(String AName) {
        FName = std::move(AName);
        // Counts the calls, so that a test can tell a write through the setter from a write
        // straight into the field.
        ++NameWrites;
    }
    int NameWrites = 0;

    std::string_view ClassName() const override { return "TSample"; }
    const TPropertyList& Properties() const override { return PropertyList(); }
    static const TPropertyList& PropertyList() {
        using C = TSample;
        // Half has no setter and is worked out from Count, so it changes whenever Count does. Name
        // hides a private field behind its accessor pair.
        static const TPropertyList list{
            Field("Count", &C::Count),    Field("Code", &C::Code),
            Field("Flag", &C::Flag),      Field("Text", &C::Text),
            Field("Colour", &C::Colour),  Field("Colours", &C::Colours),
            Field("Lines", &C::Lines),    Field("Inner", &C::Inner),
            ReadOnly("Half", &C::Half), Accessor("Name", &C::Name, &C::SetName)};
        return list;
    }

private:
    String FName;
};

// Finds a property that the test expects to exist. EXPECT_NE only records a failure and goes on,
// since the ASSERT macros can't be used in a function that returns a value; callers must therefore
// pass a name that is in the list.
const TPropertyInfo& Prop(const TPersistent& object, std::string_view name) {
    const TPropertyInfo* info = FindProperty(object, name);
    EXPECT_NE(info, nullptr) << name;
    return *info;
}

TEST(Properties, KindsFollowFieldTypes) {
    const TSample sample;
    const std::pair<std::string_view, TPropertyKind> cases[] = {
        {"Count", TPropertyKind::pkInteger},      {"Code", TPropertyKind::pkCardinal},
        {"Flag", TPropertyKind::pkBoolean},       {"Text", TPropertyKind::pkString},
        {"Colour", TPropertyKind::pkEnumeration}, {"Colours", TPropertyKind::pkSet},
        {"Lines", TPropertyKind::pkStringList},   {"Inner", TPropertyKind::pkObject},
        {"Half", TPropertyKind::pkInteger},      {"Name", TPropertyKind::pkString}};
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(Prop(sample, name).Kind, kind) << name;
    // Member names are indexed by ordinal, and colBlue has ordinal 2.
    EXPECT_EQ(Prop(sample, "Colours").MemberNames()[2], "colBlue");
    EXPECT_EQ(FindProperty(sample, "count"), nullptr) << "names are exact";
}

TEST(Properties, GetAndSetReachTheField) {
    TSample sample;
    EXPECT_TRUE(Prop(sample, "Count").Set(sample, std::int32_t{-5}));
    EXPECT_TRUE(Prop(sample, "Colour").Set(sample, TEnumValue{2}));
    // Bits 1 and 2 stand for colGreen and colBlue; colRed, set by default, is replaced and not
    // merged.
    EXPECT_TRUE(Prop(sample, "Colours").Set(sample, TSetValue{0b110}));
    EXPECT_TRUE(Prop(sample, "Lines").Set(sample, TStringList{u"p", u"q"}));
    EXPECT_EQ(sample.Count, -5);
    EXPECT_EQ(sample.Colour, TColour::colBlue);
    EXPECT_EQ(sample.Colours, (TColours{TColour::colGreen, TColour::colBlue}));
    EXPECT_EQ(sample.Lines, (TStringList{u"p", u"q"}));
    // Integer division cuts toward zero, so the Count of -5 written above gives -2, not -3.
    EXPECT_EQ(Prop(sample, "Half").Get(sample), TPropertyValue{std::int32_t{-2}});

    EXPECT_TRUE(Prop(sample, "Name").Set(sample, String(u"n")));
    EXPECT_EQ(sample.Name(), u"n");
    EXPECT_EQ(sample.NameWrites, 1) << "an accessor writes through the setter";

    // An object property is edited in place: the pointer leads to the member inside this very
    // sample, not to a copy.
    TPersistent* nested = Prop(sample, "Inner").EditObject(sample);
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested, &sample.Inner);
}

TEST(Properties, SettersRefuseValuesThatDoNotFit) {
    TSample sample;
    const std::pair<std::string_view, TPropertyValue> refused[] = {
        {"Count", std::uint32_t{4}},    // wrong alternative
        {"Flag", std::int32_t{1}},      // wrong alternative
        {"Colour", TEnumValue{3}},      // past the last member
        {"Colour", TEnumValue{-1}},     // before the first member
        {"Colours", TSetValue{0b1000}}, // a bit past the last member
        {"Text", TStringList{u"a"}},    // wrong alternative
        {"Name", std::int32_t{0}},      // accessor, wrong alternative
    };
    for (const auto& [name, value] : refused) {
        // A fresh copy for each case keeps one wrongly accepted value from disturbing the next.
        // Comparing it with the sample afterwards shows that a refused write leaves every property
        // as it was.
        TSample copy = sample;
        EXPECT_FALSE(Prop(copy, name).Set(copy, value)) << name;
        EXPECT_TRUE(SameProperties(copy, sample)) << name;
    }
    EXPECT_TRUE(Prop(sample, "Half").IsReadOnly());
    // Set itself tests false on a read-only property, so code that writes has to check before it
    // calls.
    EXPECT_FALSE(Prop(sample, "Half").Set);
    EXPECT_FALSE(Prop(sample, "Inner").IsReadOnly());
}

TEST(Properties, InheritPutsBasePropertiesFirst) {
    // The two lists come from unrelated classes, which does no harm here because only names and
    // their order are looked at.
    const TPropertyList base{Field("Size", &TInner::Size)};
    const TPropertyList list =
        InheritProperties(base, {Field("Count", &TSample::Count), Field("Flag", &TSample::Flag)});
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Name, "Size");
    EXPECT_EQ(list[1].Name, "Count");
    EXPECT_EQ(list[2].Name, "Flag");
}

TEST(Properties, SamePropertiesComparesNestedObjects) {
    TSample a;
    TSample b;
    EXPECT_TRUE(SameProperties(a, b));
    b.Inner.Size = 4;
    EXPECT_FALSE(SameProperties(a, b));
    // Puts the nested object back first, so that the next comparison can fail only because of
    // Colours.
    b.Inner.Size = 3;
    b.Colours.Include(TColour::colBlue);
    EXPECT_FALSE(SameProperties(a, b));
    EXPECT_FALSE(SameProperties(a, a.Inner)) << "different classes";
}

TEST(PropertyText, FormatsEveryKind) {
    TSample sample;
    sample.Colours = TColours{TColour::colRed, TColour::colBlue};
    // The letter needs two bytes in UTF-8, and the angle bracket has to come out unescaped.
    sample.Text = u"ä<";
    sample.Lines = {u"one", u"two"};
    const std::pair<std::string_view, std::string> cases[] = {
        {"Count", "1"},          {"Code", "2"},          {"Flag", "True"},
        {"Text", "\xC3\xA4<"},   {"Colour", "colGreen"}, {"Colours", "[colRed,colBlue]"},
        {"Lines", "one\r\ntwo"}, {"Inner", ""}};
    for (const auto& [name, text] : cases) {
        const TPropertyInfo& info = Prop(sample, name);
        // Get isn't called for the object property; an empty value stands in, and its text is
        // expected to be empty too.
        const TPropertyValue value =
            info.Kind == TPropertyKind::pkObject ? TPropertyValue{} : info.Get(sample);
        EXPECT_EQ(FormatPropertyValue(info, value), text) << name;
    }
    EXPECT_EQ(FormatPropertyValue(Prop(sample, "Colours"), TSetValue{0b101}, TSetForm::sfPlain),
              "colRed,colBlue");
    EXPECT_EQ(FormatPropertyValue(Prop(sample, "Colours"), TSetValue{}), "[]");
    // Ordinal 9 is past colBlue, and the string in the next check is the wrong alternative for an
    // integer. Both give an empty text, not an error.
    EXPECT_EQ(FormatPropertyValue(Prop(sample, "Colour"), TEnumValue{9}), "");
    EXPECT_EQ(FormatPropertyValue(Prop(sample, "Count"), String(u"x")), "");
}

TEST(PropertyText, ParsesValidTexts) {
    const TSample sample;
    struct Case {
        std::string_view Property;
        std::string_view Text;
        TSetForm Form;
        TPropertyValue Expected;
    };
    // Numbers may have blanks around them, and names of members and truth values ignore case.
    // Empty entries in a set are skipped, so "colGreen,,colBlue" gives 2 + 4 = 0b110, whereas
    // TSet::FromText refuses such a text.
    const Case cases[] = {
        {"Count", "-17", TSetForm::sfBracketed, std::int32_t{-17}},
        {"Count", " 42 ", TSetForm::sfBracketed, std::int32_t{42}},
        {"Code", "4294967295", TSetForm::sfBracketed, std::uint32_t{4294967295u}},
        {"Flag", "false", TSetForm::sfBracketed, false},
        {"Flag", "True", TSetForm::sfBracketed, true},
        {"Colour", "COLBLUE", TSetForm::sfBracketed, TEnumValue{2}},
        {"Colours", "[]", TSetForm::sfBracketed, TSetValue{0}},
        {"Colours", "[colBlue,colRed]", TSetForm::sfBracketed, TSetValue{0b101}},
        {"Colours", "[,colRed]", TSetForm::sfBracketed, TSetValue{0b001}},
        {"Colours", "colGreen,,colBlue", TSetForm::sfPlain, TSetValue{0b110}},
        {"Colours", "", TSetForm::sfPlain, TSetValue{0}},
        {"Text", "\xC3\xA4", TSetForm::sfBracketed, String(u"ä")},
    };
    for (const Case& c : cases) {
        const auto value = ParsePropertyValue(Prop(sample, c.Property), c.Text, c.Form);
        // Has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(value.has_value()) << c.Property << " " << c.Text;
        EXPECT_EQ(*value, c.Expected) << c.Property << " " << c.Text;
    }
}

TEST(PropertyText, RefusesInvalidTexts) {
    const TSample sample;
    // 2147483648 is one more than a signed 32-bit integer can hold. String lists and objects can't
    // be read from a text, whatever it says.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Count", ""},           {"Count", "12x"},
        {"Count", "2147483648"}, {"Count", "1.5"},
        {"Code", "-1"},          {"Flag", "yes"},
        {"Flag", "1"},           {"Colour", "colPink"},
        {"Colour", ""},          {"Colours", "[colPink]"},
        {"Colours", "["},        {"Colours", "[colRed,x]"},
        {"Lines", "a"},          {"Inner", "(TInner)"},
    };
    for (const auto& [name, text] : cases)
        EXPECT_FALSE(ParsePropertyValue(Prop(sample, name), text).has_value())
            << name << " '" << text << "'";
}

TEST(PropertyText, FormattedValuesParseBack) {
    TSample sample;
    // The smallest 32-bit value is spelled as a subtraction because 2147483648, the literal behind
    // a minus sign, doesn't fit an int.
    sample.Count = -2147483647 - 1;
    sample.Code = 4000000000u;
    sample.Flag = false;
    sample.Colour = TColour::colBlue;
    sample.Colours = TColours{TColour::colGreen, TColour::colBlue};
    for (const TPropertyInfo& info : sample.Properties()) {
        // These two kinds have no parser, so there is nothing to read back.
        if (info.Kind == TPropertyKind::pkObject || info.Kind == TPropertyKind::pkStringList)
            continue;
        // Formatting and parsing have to agree on the form: a set written with brackets is read
        // with brackets, and one without them likewise.
        for (TSetForm form : {TSetForm::sfBracketed, TSetForm::sfPlain}) {
            const TPropertyValue value = info.Get(sample);
            const auto parsed =
                ParsePropertyValue(info, FormatPropertyValue(info, value, form), form);
            ASSERT_TRUE(parsed.has_value()) << info.Name;
            EXPECT_EQ(*parsed, value) << info.Name;
        }
    }
}

} // namespace
} // namespace morvane::rtl
