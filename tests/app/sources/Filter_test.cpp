/*
 * Checks wildcard matching on its own, then inside a filter that decides which folder and file
 * paths are kept. Masks start as text with one mask per line, pass through EncodeMaskText, and
 * reach the filter through UpdateFolders or UpdateFiles together with the set of active
 * exclusions. IsValidFolder and IsValidFile then answer false for an excluded path. Both lists are
 * handed over in the helper Filter, so the active set alone decides which of them takes effect.
 */
#include "app/sources/Filter.h"

#include "rtl/strings/Unicode.h"

#include <gtest/gtest.h>

#include <memory>

namespace morvane::app::sources {
namespace {

using rtl::strings::ToUtf8;

TEST(MatchesMask, Wildcards) {
    using enum TMaskMatch;
    struct Case {
        String Text;
        String Mask;
        TMaskMatch Expected;
    };
    // The mask must cover the whole text: "/a/x.bak.txt" fails against "*.bak" because ".txt" is
    // left over. Case is ignored, also inside a set ("B" lies in [a-c]) and beyond ASCII. A set
    // that is never closed gives mmMalformed, a result of its own that callers can tell from
    // mmNoMatch.
    const Case cases[] = {
        {u"/a/x.bak", u"*.bak", mmMatch},
        {u"/a/x.BAK", u"*.bak", mmMatch},
        {u"/a/x.bak.txt", u"*.bak", mmNoMatch},
        {u"/a/b/c", u"/a/*", mmMatch}, // a star crosses separators
        {u"abc", u"a?c", mmMatch},
        {u"ac", u"a?c", mmNoMatch},
        {u"abc", u"a[a-c]c", mmMatch},
        {u"aBc", u"a[a-c]c", mmMatch},
        {u"adc", u"a[a-c]c", mmNoMatch},
        {u"adc", u"a[!a-c]c", mmMatch},
        {u"abc", u"a[!b]c", mmNoMatch},
        {u"a-c", u"a[x-]c", mmMatch}, // a dash at the end is itself
        {u"", u"*", mmMatch},
        {u"", u"", mmMatch},
        {u"x", u"", mmNoMatch},
        {u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*a*c",
         mmNoMatch}, // no exponential backtracking
        {u"abc", u"a[bc", mmMalformed},
        {u"abc", u"a[]c", mmMalformed},
        {u"Über.txt", u"über*", mmMatch},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesMask(c.Text, c.Mask), c.Expected)
            << ToUtf8(c.Text) << " ~ " << ToUtf8(c.Mask);
}

std::unique_ptr<TExclusionFilter> Filter(StringView AFolderMasks, StringView AFileMasks,
                                         TActiveExclusions AActive = {TExclusion::xclFolders,
                                                                      TExclusion::xclFiles}) {
    auto filter = std::make_unique<TExclusionFilter>();
    filter->UpdateFolders(AActive, EncodeMaskText(AFolderMasks));
    filter->UpdateFiles(AActive, EncodeMaskText(AFileMasks));
    return filter;
}

TEST(ExclusionFilter, FileMasksByExtensionNameAndPath) {
    // Line ends are mixed on purpose: CR LF and a bare LF both separate masks, and the blank line
    // at the end must not become an empty mask.
    const auto filter = Filter(u"", u"*.bak\r\nThumbs.db\n/p/secret.txt\r\n\r\n");
    EXPECT_EQ(filter->Files(), (std::vector<String>{u"*.bak", u"Thumbs.db", u"/p/secret.txt"}));
    const std::pair<String, bool> cases[] = {
        {u"/a/x.bak", false},        {u"/a/x.bak.txt", true},
        {u"/a/thumbs.DB", false},    {u"/a/MyThumbs.db", true}, // the name must follow a separator
        {u"/q/p/secret.txt", false}, // a mask beginning with a separator ends the path
        {u"/p/secret.txt2", true},   {u"/a/b.txt", true},
    };
    for (const auto& [path, valid] : cases)
        EXPECT_EQ(filter->IsValidFile(path), valid) << ToUtf8(path);
}

TEST(ExclusionFilter, FolderMasksMatchTheFolderItself) {
    const auto filter = Filter(u"Bin\r\n/p/obj/", u"");
    // A closing separator makes no difference on either side: the mask "/p/obj/" excludes
    // "/p/obj", and "Bin" excludes "/p/bin/". "/p/Bin/sub" stays valid, because only the end of
    // the path is compared, not the folders above it.
    const std::pair<String, bool> cases[] = {
        {u"/p/Bin", false},    {u"/p/bin/", false}, {u"/p/Bin/sub", true},
        {u"/p/Binary", true},  {u"/p/obj", false},  {u"/x/p/obj", false},
        {u"/p/objects", true}, {u"/Bin", false},    {u"/", true},
    };
    for (const auto& [path, valid] : cases)
        EXPECT_EQ(filter->IsValidFolder(path), valid) << ToUtf8(path);
    EXPECT_TRUE(filter->IsValidFile(u"/p/Bin")) << "file masks are empty";
}

TEST(ExclusionFilter, AMalformedMaskEndsTheTest) {
    const auto filter = Filter(u"", u"*.bak\r\n[oops\r\n*.tmp");
    EXPECT_FALSE(filter->IsValidFile(u"/a/x.bak")) << "masks before it still count";
    EXPECT_TRUE(filter->IsValidFile(u"/a/x.tmp")) << "masks after it are never reached";
}

TEST(ExclusionFilter, OnlyActiveListsAreLoaded) {
    const auto folders = Filter(u"Bin", u"*.bak", {TExclusion::xclFolders});
    EXPECT_FALSE(folders->IsValidFolder(u"/p/Bin"));
    EXPECT_TRUE(folders->IsValidFile(u"/p/x.bak"));
    EXPECT_TRUE(folders->Files().empty());

    const auto none = Filter(u"Bin", u"*.bak", {});
    EXPECT_TRUE(none->IsValidFolder(u"/p/Bin"));
    EXPECT_TRUE(none->IsValidFile(u"/p/x.bak"));

    // Text that cannot be decoded leaves the list empty, so nothing is excluded and the file stays
    // valid.
    TExclusionFilter broken;
    broken.UpdateFiles({TExclusion::xclFiles}, u"not base64!");
    EXPECT_TRUE(broken.Files().empty());
    EXPECT_TRUE(broken.IsValidFile(u"/p/x.bak"));
}

TEST(ExclusionFilter, MaskTextRoundTrip) {
    const String masks = u"*.bak\r\nÜbersicht\r\n";
    const auto decoded = DecodeMaskText(EncodeMaskText(masks));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, masks);
    // Failure is an empty optional, which keeps undecodable text apart from a mask list that is
    // merely empty.
    EXPECT_FALSE(DecodeMaskText(u"#").has_value());
}

} // namespace
} // namespace morvane::app::sources
