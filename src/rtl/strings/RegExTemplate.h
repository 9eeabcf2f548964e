#pragma once
// Expansion of the replacement template of a regular-expression replace.
//
// Forms (d is one decimal digit; everything else, a backslash before any
// other character included, is copied as it stands):
//   $$ \$           a dollar sign
//   \\              one backslash
//   \d $d           group d (0 = the whole match)
//   \dd $dd         group dd when the pattern has that many groups, otherwise
//                   group d followed by the second digit as text
//   ${digits}       the numbered group
//   ${name}         the named group; an unknown name or a missing closing brace
//                   leaves the form as text
//   \g<name>        the named group; an unknown name inserts nothing
//   $& \&           the whole match
//   $` \`           the text before the match
//   $' \'           the text after the match
//   $_              the whole text
//   $+ \+           the highest-numbered group that took part in the match
//   \Ud \Ld         group d in upper, in lower case
//   \Fd             group d in lower case with its first character in upper case
//   \Id             group d in lower case with the first character of each word
//                   in upper case
// U, L, F and I may be written in lower case and take one or two digits like a
// plain group reference. A group that does not exist or did not take part in
// the match inserts nothing.

#include "rtl/strings/RegExEngine.h"
#include "rtl/strings/Types.h"

namespace morvane::rtl::strings {

/// Appends the expansion of `replaceTemplate` for one match to `out`; stops
/// early once `out` is longer than MaxReplacedLength() (ReplaceMatches never
/// makes such a replacement).
void ExpandReplaceTemplate(StringView replaceTemplate, const TMatchView& match, String& out);

/// The text in lower case with the first character of each word in upper case.
/// A word starts at the beginning and after any of U+0000 to U+0026, "(",
/// "*" to ".", "<", "?", "[", "{" and U+00B7; an apostrophe does not start a
/// word.
String CapitalizeWords(StringView text);

} // namespace morvane::rtl::strings
