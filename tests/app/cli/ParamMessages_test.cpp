/*
 * Tests the German texts that explain a refused command line. Each case passes a TParamProblem to
 * ParamProblemMessage and compares the whole message, including its line break. The language comes
 * from the translation table shared by the process, so the test sets German first and puts the
 * earlier language back at the end.
 */
#include "app/cli/ParamMessages.h"

#include "app/shared/Translation.h"

#include <gtest/gtest.h>

namespace morvane::app::cli {
namespace {

using enum TParamProblemKind;

struct TGermanCase {
    TParamProblem Problem;
    const char* Message;
};

// A German refusal is put together from German pieces only: the kind of
// file follows the option, the value and the option meant go where they
// belong.
TEST(ParamProblemMessage, SaysInGermanWhatIsWrong) {
    settings::TTranslation& table = settings::Translation();
    const settings::TLanguageType before = table.GetLanguage();
    table.SetLanguage(settings::TLanguageType::lngDe);
    // The suggestion is stored without a prefix and takes over the one that was typed: "/prevew"
    // leads to "/preview" and "-prevew" to "-preview". The slash form also mentions the path,
    // since "/prevew" could have been meant as one.
    const TGermanCase cases[] = {
        {{ppkUnknownOption, u"/prevew", u"", u"preview"},
         "morvane: unbekannte Option /prevew; war /preview gemeint? (und unter dem Pfad /prevew "
         "gibt es nichts)\n"},
        {{ppkUnknownOption, u"-prevew", u"", u"preview"},
         "morvane: unbekannte Option -prevew; war -preview gemeint?\n"},
        {{ppkMissingValue, u"-profilefilename", u"", u""},
         "morvane: -profilefilename braucht eine Profildatei: -profilefilename DATEI\n"},
        {{ppkMissingValue, u"/restore", u"", u""},
         "morvane: /restore braucht den Namen einer Sicherung (siehe /listbackups)\n"},
        {{ppkMissingFile, u"/textfile", u"l.txt", u""},
         "morvane: die Listendatei existiert nicht: l.txt\n"},
        {{ppkNotAFile, u"/folderselectionlist", u"d", u""},
         "morvane: die Ordnerauswahlliste ist keine Datei: d\n"},
        {{ppkUnreadableFile, u"/profilefilename", u"p", u""},
         "morvane: die Profildatei kann nicht gelesen werden: p\n"},
        {{ppkNotAPath, u"notes.txt", u"", u""},
         "morvane: weder eine Option noch ein Pfad: notes.txt (ein Pfad muss \"/\" enthalten: "
         "./notes.txt schreiben)\n"},
        {{ppkCombinedWithRun, u"/listbackups", u"", u"/preview"},
         "morvane: /listbackups lässt sich nicht mit /preview verbinden; Sicherungen auf einer "
         "eigenen Befehlszeile auflisten oder wiederherstellen\n"},
    };
    for (const TGermanCase& c : cases)
        EXPECT_EQ(ParamProblemMessage(c.Problem), c.Message);
    // A default problem stands for a line with no fault and gives an empty text, not a bare
    // program name.
    EXPECT_EQ(ParamProblemMessage({}), "");
    // Reached even after a mismatch, because the checks above are EXPECT and do not leave the
    // test. With ASSERT a failure would leave German set for later tests.
    table.SetLanguage(before);
}

} // namespace
} // namespace morvane::app::cli
