/*
 * Checks that SortSourceList orders a list of entry pointers by one property and settles equal
 * values by ascending path, whichever direction is asked for. A test fills a TEntries, and Sorted
 * takes a new pointer list from it, sorts that and returns the paths, so a failed comparison
 * prints readable text. The first tests state the expected order by hand. The last one builds its
 * expectation from CompareSourceEntries by binary insertion and demands the same result from
 * SortSourceList over many mixed entries and sort orders. The entries belong to TEntries, which
 * therefore has to outlive the lists taken from it.
 */
#include "app/sources/Sorting.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <random>

namespace morvane::app::sources {
namespace {

using rtl::strings::FromAscii;
using rtl::strings::ToUtf8;
using enum TFileProperty;
using enum TSortDirection;
using namespace std::chrono;

/// Entries held by the test; the list points to them.
class TEntries {
public:
    // AModifiedMs counts milliseconds from the epoch of system_clock, so 3000 is three seconds
    // after it. Created gets the same time, which lets one argument serve the tests of both date
    // properties.
    TSourceInfo& Add(String APath, std::int64_t ASize = 0, std::int64_t AModifiedMs = 0) {
        auto entry = std::make_unique<TSourceInfo>();
        entry->FileInfo.FullPath = std::move(APath);
        entry->FileInfo.Size = ASize;
        entry->FileInfo.LastModified = system_clock::time_point(milliseconds(AModifiedMs));
        entry->FileInfo.Created = entry->FileInfo.LastModified;
        FEntries.push_back(std::move(entry));
        return *FEntries.back();
    }
    // The pointers come in the order of the Add calls. That order matters where two entries tie
    // even on their paths.
    TSourceInfoList List() const {
        TSourceInfoList list;
        for (const auto& entry : FEntries)
            list.push_back(entry.get());
        return list;
    }

private:
    // Held by pointer so that growth of the vector leaves the entries in place. References
    // returned by Add and pointers handed out by List would otherwise dangle after a later Add.
    std::vector<std::unique_ptr<TSourceInfo>> FEntries;
};

std::vector<String> Paths(const TSourceInfoList& AList) {
    std::vector<String> paths;
    for (const TSourceInfo* entry : AList)
        paths.push_back(entry->FileInfo.FullPath);
    return paths;
}

// Takes the entries and not a list, so each call starts from the insertion order and no earlier
// sort can influence the result.
std::vector<String> Sorted(const TEntries& AEntries, TSortOrder AOrder) {
    TSourceInfoList list = AEntries.List();
    SortSourceList(list, AOrder);
    return Paths(list);
}

TEST(SortSourceList, BySizeDownTiesByPathAscending) {
    TEntries entries;
    // b.txt is added before A.txt with the same size, so keeping the insertion order for ties
    // would fail both checks.
    entries.Add(u"/d/b.txt", 200);
    entries.Add(u"/d/c.txt", 30);
    entries.Add(u"/d/z.txt", 1000);
    entries.Add(u"/d/A.txt", 200);
    EXPECT_EQ(Sorted(entries, {sokSize, sodDown}),
              (std::vector<String>{u"/d/z.txt", u"/d/A.txt", u"/d/b.txt", u"/d/c.txt"}));
    EXPECT_EQ(Sorted(entries, {sokSize, sodUp}),
              (std::vector<String>{u"/d/c.txt", u"/d/A.txt", u"/d/b.txt", u"/d/z.txt"}))
        << "ties stay ascending by path in both directions";
}

TEST(SortSourceList, ByNameNumbersByValueOrAsText) {
    TEntries entries;
    entries.Add(u"/x/file10.txt");
    entries.Add(u"/x/file2.txt");
    entries.Add(u"/y/File1.txt");
    entries.Add(u"/x/file02.txt");
    // The last two values of the order are numbers by value and leading zeros ignored. With both
    // on, file02 and file2 both count as 2, and '0' before '2' in the path puts file02 first.
    EXPECT_EQ(
        Sorted(entries, {sokName, sodUp, true, true}),
        (std::vector<String>{u"/y/File1.txt", u"/x/file02.txt", u"/x/file2.txt", u"/x/file10.txt"}))
        << "equal by value: path decides";
    EXPECT_EQ(
        Sorted(entries, {sokName, sodUp, true, false}),
        (std::vector<String>{u"/y/File1.txt", u"/x/file2.txt", u"/x/file10.txt", u"/x/file02.txt"}))
        << "leading zeros kept: the zero joins the word, \"file02\" after \"file\"";
    // Character by character, '0' of file02 comes before '1', and '.' after File1 comes before the
    // '0' of file10. The folder /y/ has no say, since the names already differ.
    EXPECT_EQ(
        Sorted(entries, {sokName, sodUp, false, false}),
        (std::vector<String>{u"/x/file02.txt", u"/y/File1.txt", u"/x/file10.txt", u"/x/file2.txt"}))
        << "as text, without regard to case";
    // No two names are equal as text, so the path is never needed and the result is the exact
    // reverse of the one above.
    EXPECT_EQ(Sorted(entries, {sokName, sodDown, false, false}),
              (std::vector<String>{u"/x/file2.txt", u"/x/file10.txt", u"/y/File1.txt",
                                   u"/x/file02.txt"}));
}

TEST(SortSourceList, ByOtherKeys) {
    TEntries entries;
    // Sizes are equal throughout and play no part. Two entries share the time 2000, so the date
    // orders below also need the path: /a/four before /c/three.LOG, upwards and downwards.
    entries.Add(u"/b/one.log", 5, 3000);
    entries.Add(u"/a/two.txt", 5, 1000);
    entries.Add(u"/c/three.LOG", 5, 2000);
    entries.Add(u"/a/four", 5, 2000);
    EXPECT_EQ(Sorted(entries, {sokModificationDate, sodUp}),
              (std::vector<String>{u"/a/two.txt", u"/a/four", u"/c/three.LOG", u"/b/one.log"}));
    EXPECT_EQ(Sorted(entries, {sokCreationDate, sodDown}),
              (std::vector<String>{u"/b/one.log", u"/a/four", u"/c/three.LOG", u"/a/two.txt"}));
    // An entry without extension has an empty key and comes first. If case were ignored, .LOG and
    // .log would tie and /b/one.log would move ahead of /c/three.LOG.
    EXPECT_EQ(Sorted(entries, {sokExtension, sodUp}),
              (std::vector<String>{u"/a/four", u"/c/three.LOG", u"/b/one.log", u"/a/two.txt"}))
        << "a token that begins with punctuation keeps its case";
    // The key is the folder alone: the two entries in /a/ tie and stay ascending, four before two,
    // although the folders run downwards.
    EXPECT_EQ(Sorted(entries, {sokPath, sodDown}),
              (std::vector<String>{u"/c/three.LOG", u"/b/one.log", u"/a/four", u"/a/two.txt"}));
    EXPECT_EQ(Sorted(entries, {sokCurrentName, sodDown}),
              (std::vector<String>{u"/a/four", u"/a/two.txt", u"/b/one.log", u"/c/three.LOG"}))
        << "a property without value sorts by path alone";
}

TEST(SortSourceList, ChangedFiguresAsNumbers) {
    TEntries entries;
    for (const auto& [path, delta] :
         {std::pair<String, int>{u"/a", 10}, {u"/b", -5}, {u"/c", 2}, {u"/d", 0}}) {
        TSourceInfo& entry = entries.Add(path);
        // Only the new count is set, so the difference that sokData2 shows equals delta.
        entry.DiffInfo.NewLinesCount = delta;
    }
    // Compared as text, "2" would sort above "10" and put /c first. By value the order is 10, 2,
    // 0, -5.
    EXPECT_EQ(Sorted(entries, {sokData2, sodDown, false}),
              (std::vector<String>{u"/a", u"/c", u"/d", u"/b"}))
        << "numbers by value even when NumbersByValue is off";
}

/// The order that inserting each entry, in list order, by binary search into
/// a new list gives: before the first entry it does not sort after.
std::vector<String> ByBinaryInsertion(const TSourceInfoList& AList, const TSortOrder& AOrder) {
    TSourceInfoList sorted;
    for (TSourceInfo* entry : AList) {
        // Entries before low sort strictly before the new one, and those from high on sort equal
        // or after it. A full tie therefore lands in front of its equals: with X in the list, an
        // equal Y compares as 0, high becomes 0 and the result is Y, X. SortSourceList has to
        // return full ties in the same reversed order.
        std::size_t low = 0, high = sorted.size();
        while (low < high) {
            const std::size_t middle = (low + high) / 2;
            if (CompareSourceEntries(*entry, *sorted[middle], AOrder) <= 0)
                high = middle;
            else
                low = middle + 1;
        }
        sorted.insert(sorted.begin() + static_cast<std::ptrdiff_t>(low), entry);
    }
    return Paths(sorted);
}

TEST(SortSourceList, SameOrderAsBinaryInsertion) {
    // The second set holds names whose keys cannot be compared as plain
    // texts (CR, a digit outside ASCII): the whole list is sorted by tokens.
    std::vector<String> plainNames{u"a",     u"A",        u"b10",   u"b9",  u"b09",
                                   u"b0010", u"c.txt",    u"C.TXT", u"x-1", u"x_1",
                                   u"a\tb",  u"\u00e4 2", u"007 b", u"7 b", u"report 2020"};
    std::vector<String> otherNames = plainNames;
    otherNames.push_back(u"line\r\nbreak");
    otherNames.push_back(u"b\u0663");
    for (const std::vector<String>* names : {&plainNames, &otherNames}) {
        // A fixed seed, set anew for each set of names, makes a failure come back with the same
        // data.
        std::mt19937 random(7);
        // Five possible values spread over 300 entries force many ties, so the path and the
        // insertion order are put to the test as well as the key.
        std::uniform_int_distribution<int> small(0, 4);
        TEntries entries;
        // With 15 plain names each one occurs 20 times, in either spelling of the folder.
        for (int i = 0; i < 300; ++i) {
            // Paths that differ only in case tie exactly: the insertion order decides.
            const String folder = small(random) % 2 ? u"/D/" : u"/d/";
            TSourceInfo& entry =
                entries.Add(folder + (*names)[static_cast<std::size_t>(i) % names->size()],
                            small(random) * 100, small(random) * 1000);
            // An unchecked entry shows 0 for sokData2, which would make that key the same for the
            // whole list.
            entry.Checked = true;
            entry.DiffInfo.NewLinesCount = small(random) - 2; // negative figures too
        }
        for (const TFileProperty kind :
             {sokName, sokSize, sokModificationDate, sokExtension, sokData2})
            for (const TSortDirection direction : {sodUp, sodDown})
                for (const bool byValue : {true, false})
                    for (const bool zeros : {false, true}) {
                        // Five properties, two directions and two switches give 40 orders for each
                        // set of names.
                        const TSortOrder order{kind, direction, byValue, zeros};
                        EXPECT_EQ(Sorted(entries, order), ByBinaryInsertion(entries.List(), order))
                            << rtl::EnumToName(kind) << " " << rtl::EnumToName(direction) << " "
                            << byValue << " " << zeros << " names " << names->size();
                    }
    }
}

} // namespace
} // namespace morvane::app::sources
