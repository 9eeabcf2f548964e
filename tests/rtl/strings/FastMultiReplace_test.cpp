/*
 * Checks FastMultiReplace and TMultiReplacer in two ways: against results written by hand, and
 * against a slow reference run on the same input. The reference first collects the matches from
 * left to right, then builds the output from them, so finding a match never depends on what
 * replaces it. The hand-written table runs through both implementations, which anchors the
 * reference before the generated dictionaries rely on it. Tests of random variation share one
 * process-wide generator, so they seed it, or install a scripted source, before each run whose
 * draws matter.
 */
#include "rtl/core/Random.h"
#include "rtl/strings/FastReplace.h"
#include "rtl/strings/Unicode.h"

#include "rtl/strings/RandomText.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

namespace morvane::rtl::strings {
namespace {

using enum TReplaceFlag;
using Strings = std::vector<String>;

/// Reference: the scan written the slow, obvious way. Every old text keeps its
/// next occurrence and is searched again from the cursor once the cursor has
/// passed it; the nearest occurrence wins, the earlier entry on a tie.
String ReferenceMultiReplace(StringView text, const Strings& oldTexts, const Strings& newTexts,
                             TReplaceFlags flags) {
    // Searching runs on the folded copies, while the output is cut from the original text with the
    // same positions. This holds only while folding keeps the length: "Straße" must stay six
    // characters, with ß left as it is.
    const bool ignoreCase = flags.Contains(rfIgnoreCase);
    const String hay = ignoreCase ? ReferenceUpper(text) : String(text);
    Strings olds;
    for (const auto& o : oldTexts)
        olds.push_back(ignoreCase ? ReferenceUpper(o) : o);
    const std::size_t n = olds.size();
    std::vector<bool> active(n, true);
    std::vector<std::size_t> pos(n, String::npos);
    // An empty old text is reported as not found. A plain find would return the start position
    // itself, and such a zero-length match would leave the cursor where it is, so the loop below
    // would not end when replacing all.
    auto search = [&](std::size_t i, std::size_t from) {
        pos[i] = olds[i].empty() ? String::npos : hay.find(olds[i], from);
    };
    for (std::size_t i = 0; i < n; ++i)
        search(i, 0);
    std::vector<std::pair<std::size_t, std::size_t>> matches; // (entry, 0-based position)
    std::size_t cursor = 0;
    for (;;) {
        std::size_t best = n;
        for (std::size_t i = 0; i < n; ++i) {
            if (!active[i])
                continue;
            // An occurrence that starts before the cursor overlaps text already consumed. With
            // "abc" and "cd" in "abcd", the first match moves the cursor to 3, so the "cd" found
            // at 2 is searched again from 3 and is gone. Occurrences at or after the cursor stay
            // valid and are not searched again.
            if (pos[i] != String::npos && pos[i] < cursor)
                search(i, cursor);
            // Runs after the cursor check, so candidates that are not whole words are passed over
            // from a valid start. Stepping by one character, not by the length of the old text,
            // keeps overlapping candidates in play.
            if (flags.Contains(rfWholeWordsOnly))
                while (pos[i] != String::npos &&
                       !ReferenceWholeWordAt(hay, pos[i], olds[i].size()))
                    search(i, pos[i] + 1);
            // The strict comparison keeps the lower index when two entries start at the same
            // position.
            if (pos[i] != String::npos && (best == n || pos[i] < pos[best]))
                best = i;
        }
        if (best == n)
            break;
        matches.emplace_back(best, pos[best]);
        cursor = pos[best] + olds[best].size();
        // Retires this entry alone, not others with the same text. For "a", "a" in "aaa" the first
        // entry takes position 0, the second takes position 1, and the last "a" stays: "12a".
        if (flags.Contains(rfReplaceFirstOfAll))
            active[best] = false;
        if (!flags.Contains(rfReplaceAll) && !flags.Contains(rfReplaceFirstOfAll))
            break;
    }
    // New texts are grouped by folded old text, so "x" and "X" share one queue when case is
    // ignored. Entries beyond the end of the new texts add nothing to a queue.
    std::map<String, std::vector<String>> queues;
    for (std::size_t i = 0; i < n && i < newTexts.size(); ++i)
        if (!olds[i].empty())
            queues[olds[i]].push_back(newTexts[i]);
    String result;
    std::size_t copied = 0;
    for (const auto& [entry, at] : matches) {
        result.append(text.substr(copied, at - copied));
        // The lookup creates an empty queue for an old text that has no new text. The emptiness
        // tests below then send it to the fallback by index.
        auto& queue = queues[olds[entry]];
        String replacement;
        if (flags.Contains(rfReplaceWithSequence) && !queue.empty()) {
            // The front moves to the back and is used from there: {1, 2, 3} becomes {2, 3, 1} and
            // yields 1, the next match yields 2, and after 3 the sequence starts over.
            std::rotate(queue.begin(), queue.begin() + 1, queue.end());
            replacement = queue.back();
        } else if (flags.Contains(rfReplaceWithVariation) && !queue.empty()) {
            // One draw is made for each match, even when the queue holds a single entry. The
            // number and range of draws must equal those of the tested code, or equal seeds would
            // stop giving equal results.
            const auto k =
                static_cast<std::size_t>(RandomBelow(static_cast<std::int32_t>(queue.size())) + 1);
            for (std::size_t step = 0; step < k; ++step)
                std::rotate(queue.begin(), queue.begin() + 1, queue.end());
            replacement = queue.back();
        } else if (!newTexts.empty()) {
            // An index past the end is clamped to the last new text. With no new texts at all the
            // replacement stays empty, so the match is removed.
            replacement = newTexts[std::min(entry, newTexts.size() - 1)];
        }
        result += replacement;
        copied = at + olds[entry].size();
    }
    // Appends what follows the last match, or the whole text if nothing matched.
    result.append(text.substr(copied));
    return result;
}

struct Case {
    const char* Name;
    Strings Old;
    Strings New;
    TReplaceFlags Flags;
    String Text;
    String Expected;
};

// In "sequences per old text", x owns the queue {1, 2} and y owns {a}, so "x y x y x" gives "1 a 2
// a 1": a match of y does not advance the queue of x.
TEST(FastMultiReplace, Cases) {
    const Case cases[] = {
        {"earlier entry wins at one position",
         {u"a", u"ab"},
         {u"1", u"2"},
         {rfReplaceAll},
         u"abab",
         u"1b1b"},
        {"longer entry first wins", {u"ab", u"a"}, {u"2", u"1"}, {rfReplaceAll}, u"abab", u"22"},
        {"nearest occurrence wins over list order",
         {u"b", u"a"},
         {u"2", u"1"},
         {rfReplaceAll},
         u"ab",
         u"12"},
        {"an overlapped occurrence is skipped",
         {u"abc", u"cd"},
         {u"X", u"Y"},
         {rfReplaceAll},
         u"abcd",
         u"Xd"},
        {"whole words",
         {u"cat"},
         {u"dog"},
         {rfReplaceAll, rfWholeWordsOnly},
         u"cat concat",
         u"dog concat"},
        {"whole words: the shorter entry yields",
         {u"cat", u"cats"},
         {u"1", u"2"},
         {rfReplaceAll, rfWholeWordsOnly},
         u"cats cat",
         u"2 1"},
        {"replacements are not searched again",
         {u"a", u"b"},
         {u"b", u"c"},
         {rfReplaceAll},
         u"ab",
         u"bc"},
        {"first of all", {u"a", u"b"}, {u"1", u"2"}, {rfReplaceFirstOfAll}, u"abab", u"12ab"},
        {"first of all with a repeated old text",
         {u"a", u"a"},
         {u"1", u"2"},
         {rfReplaceFirstOfAll},
         u"aaa",
         u"12a"},
        {"without a repeating flag only the first",
         {u"a", u"b"},
         {u"1", u"2"},
         {},
         u"baba",
         u"2aba"},
        {"ignoring case keeps the other characters",
         {u"straße"},
         {u"x"},
         {rfReplaceAll, rfIgnoreCase},
         u"STRASSE Straße STRAßE",
         u"STRASSE x x"},
        {"case matters without the flag", {u"a"}, {u"1"}, {rfReplaceAll}, u"aA", u"1A"},
        {"fewer new texts: the last one",
         {u"a", u"b", u"c"},
         {u"1"},
         {rfReplaceAll},
         u"abc",
         u"111"},
        {"no new texts: removed", {u"a", u"b"}, {}, {rfReplaceAll}, u"xaybz", u"xyz"},
        {"empty old text is never found", {u"", u"b"}, {u"1", u"2"}, {rfReplaceAll}, u"ab", u"a2"},
        {"nothing found", {u"q"}, {u"1"}, {rfReplaceAll}, u"abc", u"abc"},
        {"no old texts", {}, {u"1"}, {rfReplaceAll}, u"abc", u"abc"},
        {"empty text", {u"a"}, {u"1"}, {rfReplaceAll}, u"", u""},
        {"sequence",
         {u"x", u"x", u"x"},
         {u"1", u"2", u"3"},
         {rfReplaceAll, rfReplaceWithSequence},
         u"x x x x",
         u"1 2 3 1"},
        {"sequences per old text",
         {u"x", u"y", u"x"},
         {u"1", u"a", u"2"},
         {rfReplaceAll, rfReplaceWithSequence},
         u"x y x y x",
         u"1 a 2 a 1"},
        {"sequence keys fold when ignoring case",
         {u"x", u"X"},
         {u"1", u"2"},
         {rfReplaceAll, rfIgnoreCase, rfReplaceWithSequence},
         u"X x",
         u"1 2"},
        {"sequence beyond the new texts",
         {u"x", u"y"},
         {u"1"},
         {rfReplaceAll, rfReplaceWithSequence},
         u"y x",
         u"1 1"},
        {"surrogate pairs",
         {u"\U0001F600"},
         {u"<>"},
         {rfReplaceAll},
         u"a\U0001F600b\U0001F600",
         u"a<>b<>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToUtf8(FastMultiReplace(c.Text, c.Old, c.New, c.Flags)), ToUtf8(c.Expected))
            << c.Name;
        // The reference must meet the same expectation, so an error in it shows here and not as a
        // puzzling mismatch in the random tests.
        EXPECT_EQ(ToUtf8(ReferenceMultiReplace(c.Text, c.Old, c.New, c.Flags)), ToUtf8(c.Expected))
            << "reference: " << c.Name;
    }
}

TEST(FastMultiReplace, SequenceStartsAgainWithEveryText) {
    // In line mode the primitive runs once per line: each line's sequence
    // starts with the first new text, also when the replacer is reused.
    const Strings olds{u"x", u"x"};
    const Strings news{u"1", u"2"};
    const TReplaceFlags flags{rfReplaceAll, rfReplaceWithSequence};
    const TMultiReplacer replacer(olds, news, flags);
    EXPECT_EQ(ToUtf8(replacer.Replace(u"x x")), "1 2");
    EXPECT_EQ(ToUtf8(replacer.Replace(u"x")), "1");
    EXPECT_EQ(ToUtf8(FastMultiReplace(u"x", olds, news, flags)), "1");
}

TEST(FastMultiReplace, VariationPicksFromTheQueue) {
    const Strings olds{u"x", u"x"};
    const Strings news{u"p", u"q"};
    const TReplaceFlags flags{rfReplaceAll, rfReplaceWithVariation};
    String text;
    // Each "x " is two characters and both new texts are one character long, so the result keeps
    // the length of the text and the replacements sit at the even positions.
    for (int i = 0; i < 200; ++i)
        text += u"x ";
    SeedRandom(12345);
    const String result = FastMultiReplace(text, olds, news, flags);
    // Stops the test on a wrong length, because the loop below relies on the layout.
    ASSERT_EQ(result.size(), text.size());
    std::set<Char> used;
    for (std::size_t i = 0; i < result.size(); i += 2) {
        EXPECT_TRUE(result[i] == u'p' || result[i] == u'q') << i;
        used.insert(result[i]);
    }
    EXPECT_EQ(used.size(), 2u) << "200 draws use both entries";
    // The same seed repeats the same choice, which follows the rotation rule
    // of the reference.
    SeedRandom(12345);
    EXPECT_EQ(FastMultiReplace(text, olds, news, flags), result);
    // Every run consumes draws, so the generator is seeded again before each one.
    SeedRandom(12345);
    EXPECT_EQ(ReferenceMultiReplace(text, olds, news, flags), result);
}

// A draw of k moves k entries from the front of the queue to its back and
// uses the last one moved; the queue keeps its rotation within one text.
TEST(FastMultiReplace, VariationRotatesTheQueueByTheDrawnCount) {
    // x owns the queue {p, q, r} and y owns {Y}.
    const Strings olds{u"x", u"y", u"x", u"x"};
    const Strings news{u"p", u"Y", u"q", u"r"};
    const TReplaceFlags flags{rfReplaceAll, rfReplaceWithVariation};
    struct Case {
        std::vector<std::int32_t> Draws; ///< what the generator answers, 0-based
        String Expected;
    };
    // Trace of draws 0, 2, 1, 0 on {p, q, r}: k = 1 moves p and uses it; k = 3 turns {q, r, p}
    // fully and uses p again; k = 2 moves q and r and uses r; k = 1 uses p.
    const Case cases[] = {
        {{0, 0, 0, 0}, u"p q r p"}, // k = 1 every time: the plain sequence
        {{2, 2, 2, 2}, u"r r r r"}, // k = 3: a full turn lands on the same entry
        {{0, 2, 1, 0}, u"p p r p"},
        {{1, 1, 1, 1}, u"q p r q"},
    };
    for (const Case& c : cases) {
        std::size_t next = 0;
        std::vector<std::int32_t> uppers;
        // Records the upper bound of each request and answers from the script. Once the script is
        // used up it answers 0, which serves the single draw for "y".
        SetRandomSource([&](std::int32_t upper) {
            uppers.push_back(upper);
            return next < c.Draws.size() ? c.Draws[next++] : 0;
        });
        EXPECT_EQ(ToUtf8(FastMultiReplace(u"x x x x", olds, news, flags)), ToUtf8(c.Expected));
        EXPECT_EQ(ToUtf8(FastMultiReplace(u"y", olds, news, flags)), "Y")
            << "a queue of one entry draws from a range of one";
        // The installed lambda refers to next and uppers, which end with this iteration, so it
        // must be replaced before then. The checks above are EXPECT and not ASSERT, so a mismatch
        // does not skip this line.
        SetRandomSource({});
        EXPECT_EQ(uppers, (std::vector<std::int32_t>{3, 3, 3, 3, 1})) << "draws range over the queue";
    }
}

TEST(FastMultiReplace, AgreesWithTheReferenceOnRandomDictionaries) {
    // Small alphabets make overlapping, nested and repeated old texts common.
    TRandomText randomText(987654);
    const TReplaceFlags flagSets[] = {
        {rfReplaceAll},
        {rfReplaceAll, rfIgnoreCase},
        {rfReplaceAll, rfWholeWordsOnly},
        {rfReplaceAll, rfIgnoreCase, rfWholeWordsOnly},
        {rfReplaceFirstOfAll},
        {rfReplaceFirstOfAll, rfIgnoreCase, rfWholeWordsOnly},
        {},
        {rfWholeWordsOnly},
        {rfReplaceAll, rfReplaceWithSequence},
        {rfReplaceAll, rfIgnoreCase, rfReplaceWithSequence},
    };
    for (int round = 0; round < 3000; ++round) {
        Strings olds;
        Strings news;
        const std::size_t count = randomText.Below(8);
        for (std::size_t i = 0; i < count; ++i) {
            olds.push_back(randomText(4));
            // The index inside the replacement shows which entry was chosen, even when old texts
            // repeat.
            news.push_back(u"<" + FromAscii(std::to_string(i)) + u">");
        }
        // Cutting the list to a random length also exercises the clamp to the last new text and
        // removal without any new text. The + 1 keeps the limit positive when count is 0.
        news.resize(randomText.Below(count + 1));
        const String text = randomText(30);
        // Cycles through the ten flag sets, 300 rounds each.
        const TReplaceFlags flags = flagSets[round % std::size(flagSets)];
        ASSERT_EQ(ToUtf8(FastMultiReplace(text, olds, news, flags)),
                  ToUtf8(ReferenceMultiReplace(text, olds, news, flags)))
            << "text \"" << ToUtf8(text) << "\" flags " << flags.ToText(true) << " round " << round;
    }
}

TEST(FastMultiReplace, ManyEntriesWithLongSharedPrefixes) {
    // Entries that extend each other and a long one that never completes:
    // the scan must still pick the nearest and earliest entry everywhere.
    Strings olds;
    Strings news;
    for (int length = 1; length <= 40; ++length) {
        olds.push_back(String(static_cast<std::size_t>(length), u'a') + u"b");
        news.push_back(u"[" + String(1, static_cast<Char>(u'A' + length % 26)) + u"]");
    }
    // Stands after the longer entries, so it loses a tie with them but wins where it starts
    // nearer. A run of 42 a's and a "b" gives "--[O]" when replacing all: two single a's go first,
    // then the entry of 40 a's fits.
    olds.push_back(u"a");
    news.push_back(u"-");
    olds.push_back(String(100, u'a') + u"c");
    news.push_back(u"!");
    String text;
    // Runs have at most 44 a's and each ends in "b" or "c", so the entry of 100 a's is started
    // often but never matched.
    for (int i = 0; i < 50; ++i)
        text += String(static_cast<std::size_t>(i % 45), u'a') + (i % 3 == 0 ? u"b" : u"c");
    for (const TReplaceFlags flags :
         {TReplaceFlags{rfReplaceAll}, TReplaceFlags{rfReplaceFirstOfAll}}) {
        EXPECT_EQ(ToUtf8(FastMultiReplace(text, olds, news, flags)),
                  ToUtf8(ReferenceMultiReplace(text, olds, news, flags)));
    }
}

TEST(FastMultiReplace, DictionaryOfManyDistinctCharacters) {
    // Thousands of distinct characters (too many for a full transition
    // table): the result must not depend on how the scan looks entries up.
    std::mt19937 random(31337);
    // Draws from 3000 consecutive code units. The lambda shares the fixed-seed engine with the
    // loops below, so changing the order or number of calls changes the whole input.
    auto ideograph = [&] { return static_cast<Char>(0x4E00 + random() % 3000); };
    Strings olds;
    Strings news;
    for (int i = 0; i < 1500; ++i) {
        String entry(1 + random() % 3, u' ');
        for (auto& c : entry)
            c = ideograph();
        olds.push_back(entry);
        news.push_back(u"<" + FromAscii(std::to_string(i)) + u">");
    }
    String text;
    // About one piece in five is a whole dictionary entry, since entries of two or three
    // characters would seldom arise from single random characters.
    for (int i = 0; i < 1000; ++i)
        text += random() % 5 == 0 ? olds[random() % olds.size()] : String(1, ideograph());
    for (const TReplaceFlags flags :
         {TReplaceFlags{rfReplaceAll}, TReplaceFlags{rfReplaceFirstOfAll, rfWholeWordsOnly}}) {
        EXPECT_EQ(ToUtf8(FastMultiReplace(text, olds, news, flags)),
                  ToUtf8(ReferenceMultiReplace(text, olds, news, flags)));
    }
}

} // namespace
} // namespace morvane::rtl::strings
