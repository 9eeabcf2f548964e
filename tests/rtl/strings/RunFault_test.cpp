// Faults that end the processing of a text: how a scope collects them, and
// the engines that report them instead of passing a wrong result off as done.

#include "rtl/strings/RunFault.h"

#include "rtl/strings/FastReplace.h"
#include "rtl/strings/RegExInfo.h"
#include "rtl/text/TextLimits.h"
#include "support/ScopedMaxFileSize.h"

#include <gtest/gtest.h>

#include <thread>

namespace morvane::rtl::strings {
namespace {

using enum TRunFaultKind;

// Two rules meet here: reporting rfkNone leaves a scope without a fault, and of two real faults
// the later one replaces neither the kind nor the detail of the earlier. A caller that reads the
// scope at the end thus sees what went wrong first.
TEST(RunFault, TheFirstFaultOfAScopeIsKept) {
    const TRunFaultScope scope;
    EXPECT_FALSE(HasRunFault());
    ReportRunFault(rfkNone);
    EXPECT_FALSE(HasRunFault()) << "rfkNone is no fault";
    ReportRunFault(rfkSideFileRefused, u"/dev/zero");
    ReportRunFault(rfkMatchLimit);
    EXPECT_TRUE(HasRunFault());
    EXPECT_EQ(scope.Fault().Kind, rfkSideFileRefused);
    EXPECT_EQ(scope.Fault().Detail, u"/dev/zero");
}

// A fault reported with no scope open is not kept back for the next one, so a scope must be opened
// before the work whose faults it is to collect.
TEST(RunFault, WithoutAScopeAFaultIsDropped) {
    ReportRunFault(rfkMatchLimit);
    EXPECT_FALSE(HasRunFault());
    const TRunFaultScope scope;
    EXPECT_FALSE(scope.Fault()) << "a fault reported before the scope opened";
}

TEST(RunFault, AnInnerScopeHandsItsFaultOutWhenItCloses) {
    const TRunFaultScope outer;
    {
        const TRunFaultScope inner;
        ReportRunFault(rfkTextTooLarge);
        EXPECT_EQ(inner.Fault().Kind, rfkTextTooLarge);
        EXPECT_FALSE(outer.Fault()) << "not before the inner scope closes";
    }
    EXPECT_EQ(outer.Fault().Kind, rfkTextTooLarge);
    {
        // The second inner scope starts without a fault although the outer one already holds
        // rfkTextTooLarge, so it collects rfkMatchLimit for itself. Closing it must not overwrite
        // what the outer scope has.
        const TRunFaultScope inner;
        ReportRunFault(rfkMatchLimit);
    }
    EXPECT_EQ(outer.Fault().Kind, rfkTextTooLarge) << "the outer scope keeps its first fault";
}

TEST(RunFault, ScopesBelongToTheirThread) {
    const TRunFaultScope scope;
    // The new thread has no scope of its own, so its fault is dropped there. The join comes before
    // the check, so the report has surely been made by then.
    std::thread other([] { ReportRunFault(rfkMatchLimit); });
    other.join();
    EXPECT_FALSE(scope.Fault());
}

// The engines ----------------------------------------------------------------

TRegExInfo ReplaceAll(String pattern) {
    TRegExInfo info;
    info.SetRegEx(std::move(pattern));
    info.SetReplaceAll(true);
    return info;
}

TEST(RunFault, APatternOverItsMatchLimitIsAFaultNotANoMatch) {
    // The first alternative backtracks through every split of the a's before
    // the second is tried.
    const String catastrophic = String(25, u'a') + u"!";
    // The 25 a's can be split in 2^24 ways, and each split fails at $ because of the final "!".
    // The second alternative would match the text, so "not found" is a wrong answer here and only
    // the fault reveals it.
    const TRegExInfo regEx = ReplaceAll(u"^(?:(a+)+$|a+!)");
    {
        const TRunFaultScope scope;
        EXPECT_FALSE(regEx.ReplaceFirstOrAll(catastrophic, u"x").Found);
        EXPECT_EQ(scope.Fault().Kind, rfkMatchLimit);
    }
    {
        const TRunFaultScope scope;
        // The count keeps the matches found before the limit was hit, so a caller has to look at
        // the fault to know whether the number is complete.
        EXPECT_EQ(regEx.CountMatches(u"a\r\n" + catastrophic), 1) << "the first line matches";
        EXPECT_EQ(scope.Fault().Kind, rfkMatchLimit) << "the second line is unknown";
    }
    {
        const TRunFaultScope scope;
        // Four a's have only 8 splits, so the same pattern fails its first alternative quickly,
        // and a+! then matches the whole first line.
        EXPECT_EQ(regEx.ReplaceFirstOrAll(u"aaaa!\r\nb", u"x").Text, u"x\r\nb");
        EXPECT_EQ(regEx.CountMatches(u"bbb"), 0);
        EXPECT_FALSE(scope.Fault()) << "a plain match or no match is no fault";
    }
}

TEST(RunFault, TheTextLimitFollowsTheSizeLimitOfTheFiles) {
    const String text(1'000'000, u'a');
    const String longNew(50, u'b'); // 50 million units
    const auto replaceAll = [&] {
        const TRunFaultScope scope;
        const String replaced =
            FastStringReplace(text, u"a", longNew, TReplaceFlags{TReplaceFlag::rfReplaceAll});
        // The fault is read into the pair while the scope is still open; there is no outer scope
        // that could receive it afterwards.
        return std::pair{replaced.size(), scope.Fault().Kind};
    };
    {
        const testing::TScopedMaxFileSize larger(60'000'000);
        EXPECT_EQ(MaxTextLength(), 60'000'000u);
        EXPECT_EQ(replaceAll(), std::pair(std::size_t{50'000'000}, rfkNone));
        EXPECT_FALSE(rtl::text::ExceedsTextLimits(String(50'000'000, u'x')));
    }
    {
        // One unit less than the text itself, so the input is already over the limit before
        // anything is replaced.
        const testing::TScopedMaxFileSize smaller(999'999);
        EXPECT_EQ(replaceAll(), std::pair(text.size(), rfkTextTooLarge));
        EXPECT_TRUE(rtl::text::ExceedsTextLimits(text));
    }
    // With both scoped sizes gone the limit is kMaxFileSize again, and the 50 million units that
    // passed under 60,000,000 are refused once more.
    EXPECT_EQ(MaxTextLength(), static_cast<std::size_t>(kMaxFileSize));
    EXPECT_EQ(replaceAll(), std::pair(text.size(), rfkTextTooLarge));
}

TEST(RunFault, ReplacementsPastTheTextLimitAreAFault) {
    const String text(1'000'000, u'a');
    const String longNew(50, u'b'); // 50 million units
    {
        const TRunFaultScope scope;
        EXPECT_EQ(FastStringReplace(text, u"a", longNew, TReplaceFlags{TReplaceFlag::rfReplaceAll}),
                  text);
        EXPECT_EQ(scope.Fault().Kind, rfkTextTooLarge);
    }
    {
        const TRunFaultScope scope;
        const std::vector<String> olds{u"a"};
        const std::vector<String> news{longNew};
        EXPECT_EQ(FastMultiReplace(text, olds, news, TReplaceFlags{TReplaceFlag::rfReplaceAll}),
                  text);
        EXPECT_EQ(scope.Fault().Kind, rfkTextTooLarge);
    }
    {
        const TRunFaultScope scope;
        const TReplaceResult replaced = ReplaceAll(u"a").ReplaceFirstOrAll(text, longNew);
        // Unlike the two functions above, the regular expression engine is not held to returning
        // the text unchanged, only to staying within the limit and reporting the fault.
        EXPECT_LE(replaced.Text.size(), MaxTextLength());
        EXPECT_EQ(scope.Fault().Kind, rfkTextTooLarge);
    }
    {
        // Could outgrow the limit, but has one occurrence only.
        String sparse(1'000'000, u'c');
        sparse[500] = u'a';
        const TRunFaultScope scope;
        const String replaced =
            FastStringReplace(sparse, u"a", longNew, TReplaceFlags{TReplaceFlag::rfReplaceAll});
        // One unit goes and 50 come: 1,000,000 - 1 + 50. An estimate from the text's length alone
        // would give 50 million and refuse this text wrongly.
        EXPECT_EQ(replaced.size(), 1'000'049u);
        EXPECT_EQ(replaced.substr(500, 50), longNew);
        EXPECT_FALSE(scope.Fault());
    }
    {
        const TRunFaultScope scope;
        const String within(41, u'b'); // 41 million units: still a source's size
        EXPECT_EQ(FastStringReplace(text, u"a", within, TReplaceFlags{TReplaceFlag::rfReplaceAll})
                      .size(),
                  41'000'000u);
        EXPECT_FALSE(scope.Fault());
    }
}

} // namespace
} // namespace morvane::rtl::strings
