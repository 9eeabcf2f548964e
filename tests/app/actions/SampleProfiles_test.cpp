// The sample profiles that come with the program (data/Languages/<language>/
// Profiles): each is built here and written by the program's own profile
// writer, and the shipped files must be exactly what it writes. Run the tests
// with MORVANE_WRITE_SAMPLES=1 to write them anew after a change here or in
// the profile format.

#include "app/actions/ActionList.h"

#include "rtl/strings/PathText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

namespace fs = std::filesystem;
using enum TOperationType;
using enum TOperationPartType;
using rtl::strings::PathFromText;
using rtl::strings::PathToText;
using rtl::strings::TLineBreak;
using rtl::strings::TReplaceFlag;
using rtl::strings::TTrimOption;
using rtl::strings::TTrimType;

// Leads from the test data folder to the shipped files. The ".." parts stay in the path, so paths
// built from it can differ in text from other paths to the same file.
const fs::path kSamplesRoot = fs::path(MORVANE_TEST_DATA_DIR) / ".." / ".." / "data" / "Languages";

/// The texts of one language.
struct TLanguageTexts {
    // A plain folder name below kSamplesRoot, also used to label failures.
    std::string Folder; ///< lngDe, lngEn
    // In this struct the name of a sample also becomes its file name, so it must be valid in a
    // path and differ from the other names of its language. Info texts must be longer than 40
    // characters and captions must not be empty, or the load test fails.
    String TrimName, TrimInfo, TrimCaption;
    String ConvertName, ConvertInfo, LineBreakCaption, EncodingCaption;
    String NumberName, NumberInfo, NumberCaption;
    // CsvFile has two uses: the profile stores it as the name of its table, and the table is
    // written and compared under it in the sample folder.
    String CsvName, CsvInfo, CsvCaption, CsvFile;
    // Raw UTF-8 bytes with CR LF line ends, compared byte for byte with the shipped table.
    std::string CsvTable;
    String DuplicatesName, DuplicatesInfo, DuplicatesCaption;
};

// Built once on first use; callers hold references into it. The entries are filled by position, so
// a new text must stand at the same place here as in TLanguageTexts, for every language.
const std::vector<TLanguageTexts>& Languages() {
    // The German table splits one literal after \x9F, before "chen". A hex escape takes in all hex
    // digits that follow, so an unsplit \x9Fc would be read as one number too large for a byte.
    // Before ";" or "t" no split is needed.
    static const std::vector<TLanguageTexts> languages = {
        {"lngDe", u"Leerzeichen am Zeilenende entfernen",
         u"Entfernt in jeder Zeile die Leerzeichen und Tabulatoren am Zeilenende. Der Text "
         u"selbst und die Einr\u00FCckung am Zeilenanfang bleiben unver\u00E4ndert.",
         u"Leerzeichen am Zeilenende entfernen", u"Zeilenumbr\u00FCche LF und Kodierung UTF-8",
         u"Schreibt die Dateien mit Zeilenumbr\u00FCchen LF (wie unter Linux und macOS "
         u"\u00FCblich) "
         u"und in der Kodierung UTF-8 ohne Byte-Order-Mark. Am Text selbst \u00E4ndert sich "
         u"nichts.",
         u"Zeilenumbr\u00FCche in LF \u00E4ndern", u"Kodierung in UTF-8 \u00E4ndern",
         u"Zeilen nummerieren",
         u"Stellt jeder Zeile eine vierstellige, fortlaufende Nummer und ein Leerzeichen voran "
         u"(0001, 0002, ...). Die Z\u00E4hlung beginnt in jeder Datei neu.",
         u"Zeilennummer voranstellen", u"W\u00F6rter ersetzen aus CSV-Datei",
         u"Ersetzt W\u00F6rter der alten Rechtschreibung durch die neue Schreibweise (daß -> "
         u"dass). "
         u"Die Wortpaare stehen in der Datei Wortliste.csv neben diesem Profil: erste Spalte "
         u"alt, zweite Spalte neu, getrennt durch Semikolon, UTF-8; die erste Zeile ist die "
         u"\u00DCberschrift. Nur ganze W\u00F6rter werden ersetzt, Gro\u00DF- und Kleinschreibung "
         u"wird beachtet. Eine eigene Liste: Datei kopieren, erg\u00E4nzen und in der Aktion "
         u"ausw\u00E4hlen.",
         u"Alte Rechtschreibung ersetzen", u"Wortliste.csv",
         "alt;neu\r\n"
         "da\xC3\x9F;dass\r\nDa\xC3\x9F;Dass\r\nmu\xC3\x9F;muss\r\nmu\xC3\x9Ft;musst\r\n"
         "la\xC3\x9F;lass\r\nLa\xC3\x9F;Lass\r\nbi\xC3\x9F"
         "chen;bisschen\r\n"
         "Schiffahrt;Schifffahrt\r\nnumerieren;nummerieren\r\nplazieren;platzieren\r\n",
         u"Doppelte Zeilen l\u00F6schen",
         u"L\u00F6scht jede Zeile, deren Text weiter oben schon einmal vorkommt; die erste bleibt "
         u"stehen. N\u00FCtzlich f\u00FCr Listen, Protokolle und Exporte.",
         u"Doppelte Zeilen l\u00F6schen"},
        {"lngEn", u"Trim trailing blanks",
         u"Removes the spaces and tabs at the end of every line. The text itself and the "
         u"indentation at the start of a line stay as they are.",
         u"Remove blanks at the end of lines", u"Line breaks LF and encoding UTF-8",
         u"Writes the files with LF line breaks (as usual on Linux and macOS) and in UTF-8 "
         u"without byte-order mark. The text itself does not change.",
         u"Change line breaks to LF", u"Change encoding to UTF-8", u"Number lines",
         u"Puts a four-digit running number and a blank in front of every line (0001, 0002, "
         u"...). Counting starts again in every file.",
         u"Put the line number in front", u"Replace words from a CSV file",
         u"Replaces British spellings by American ones (colour -> color). The word pairs are in "
         u"the file WordList.csv beside this profile: first column old, second column new, "
         u"separated by semicolons, UTF-8; the first line is the header. Only whole words are "
         u"replaced, and letter case must match. For a list of your own, copy the file, extend "
         u"it and choose it in the action.",
         u"Replace British spellings", u"WordList.csv",
         "old;new\r\n"
         "colour;color\r\nColour;Color\r\nbehaviour;behavior\r\nfavourite;favorite\r\n"
         "centre;center\r\nCentre;Center\r\nlicence;license\r\norganise;organize\r\n"
         "organised;organized\r\nrealise;realize\r\ncatalogue;catalog\r\ngrey;gray\r\n",
         u"Delete duplicate lines",
         u"Deletes every line whose text already occurs further up; the first one stays. "
         u"Useful for lists, logs and exports.",
         u"Delete duplicate lines"},
    };
    return languages;
}

/// One sample: its name, its description and its actions.
struct TSample {
    String Name;
    String InfoText;
    // The unique_ptr elements make a sample movable but not copyable, so the tests build a new one
    // wherever they need it.
    std::vector<std::unique_ptr<TSerInfo>> Actions;
};

// Only the caption is set here. The parts and FChecked stay as Create leaves them, and the
// builders rely on that where they change a part without assigning one first.
std::unique_ptr<TSerInfo> Action(TOperationType AType, StringView ACaption) {
    auto action = TSerInfo::Create(AType);
    action->FCaption = String(ACaption);
    return action;
}

// Gives the left part as its concrete type, for changing it in place. FFrameLeft must not be null;
// a part of another type throws std::bad_cast. The reference dies with the part, so assign a new
// FFrameLeft before calling this, not after.
template <class T> T& Left(TSerInfo& AAction) {
    return dynamic_cast<T&>(*AAction.FFrameLeft);
}

TSample TrimSample(const TLanguageTexts& AText) {
    auto action = Action(otLineTextRemove, AText.TrimCaption);
    // Has to come before Left, because it replaces the part that Create supplied.
    action->FFrameLeft = NewDefaultSer(optRemoveLineTextSpaces);
    auto& trim = Left<TTrimData>(*action);
    // Trimming only the end keeps the indentation, as the description promises: two blanks, "a", a
    // blank and a tab become two blanks and "a".
    trim.TrimType = TTrimType::trtEnd;
    trim.TrimOptions = {TTrimOption::trmSpaces, TTrimOption::trmTabs};
    TSample sample{AText.TrimName, AText.TrimInfo, {}};
    // The action is pushed in afterwards because a braced initializer list would have to copy the
    // unique_ptr, which does not compile.
    sample.Actions.push_back(std::move(action));
    return sample;
}

// The only sample with two actions. Their order here must match the order of the types in
// SampleKinds.
TSample ConvertSample(const TLanguageTexts& AText) {
    auto lineBreaks = Action(otChangeLineBreaks, AText.LineBreakCaption);
    Left<TLineBreakData>(*lineBreaks).LineBreak = TLineBreak::lbr10;
    auto encoding = Action(otChangeEncoding, AText.EncodingCaption);
    // 65001 is the Windows code page number for UTF-8.
    Left<TEncodingData>(*encoding).CodePage = 65001;
    Left<TEncodingData>(*encoding).WriteBOM = false;
    TSample sample{AText.ConvertName, AText.ConvertInfo, {}};
    sample.Actions.push_back(std::move(lineBreaks));
    sample.Actions.push_back(std::move(encoding));
    return sample;
}

// Changes only the right part, which supplies the text to insert. The left part stays as Create
// made it, and SampleKinds expects optInsertLineTextOnPos there.
TSample NumberSample(const TLanguageTexts& AText) {
    auto action = Action(otLineTextInsert, AText.NumberCaption);
    action->FFrameRight = NewDefaultSer(optInsertLineTextSequenceOrdered);
    auto& sequence = dynamic_cast<TSequenceData&>(*action->FFrameRight);
    // The start value is text, so its leading zeros survive and show the four-digit width. With
    // the suffix, the line "abc" as first line becomes "0001 abc".
    sequence.StartValue = u"0001";
    sequence.Suffix = u" ";
    TSample sample{AText.NumberName, AText.NumberInfo, {}};
    sample.Actions.push_back(std::move(action));
    return sample;
}

TSample CsvSample(const TLanguageTexts& AText) {
    auto action = Action(otTextCsvReplace, AText.CsvCaption);
    auto& csv = Left<TCsvData>(*action);
    // Relative: the table is looked for beside the profile when it is loaded.
    csv.FileName = AText.CsvFile;
    // Delimiter, encoding and header setting describe the layout of CsvTable and have to change
    // together with it.
    csv.DelimType = rtl::files::TCsvDelimType::cdtSemicolon;
    csv.EncodingType = rtl::files::TCsvEncodingType::cetUTF8;
    // Without this the header would count as a word pair, and the English sample would replace
    // "old" by "new".
    csv.IgnoreFirstRow = true;
    // Whole words only, so "colour" is replaced but "colours" is not. The description also says
    // that letter case must match, which is why the table holds "colour" and "Colour" as separate
    // pairs.
    csv.ReplaceFlags = {TReplaceFlag::rfReplaceAll, TReplaceFlag::rfWholeWordsOnly};
    TSample sample{AText.CsvName, AText.CsvInfo, {}};
    sample.Actions.push_back(std::move(action));
    return sample;
}

// The default part for removing duplicates needs no further settings.
TSample DuplicatesSample(const TLanguageTexts& AText) {
    TSample sample{AText.DuplicatesName, AText.DuplicatesInfo, {}};
    auto action = Action(otLinesRemove, AText.DuplicatesCaption);
    action->FFrameLeft = NewDefaultSer(optRemoveLinesDuplicates);
    sample.Actions.push_back(std::move(action));
    return sample;
}

/// Every sample with the operation types of its top-level actions.
struct TSampleKind {
    std::function<TSample(const TLanguageTexts&)> Build;
    // In the order in which Build adds the actions.
    std::vector<TOperationType> Types;
    // Runs parallel to Types: entry i is the left part of action i. Right parts are not covered.
    std::vector<TOperationPartType> LeftPartTypes;
};

// The expected types are written out by hand rather than taken from the builders, so a builder
// that picks the wrong part is noticed. The number of rows is also the number of profiles each
// language folder must hold; a new sample needs a row here and its texts in every language.
const std::vector<TSampleKind>& SampleKinds() {
    static const std::vector<TSampleKind> kinds = {
        {TrimSample, {otLineTextRemove}, {optRemoveLineTextSpaces}},
        {ConvertSample,
         {otChangeLineBreaks, otChangeEncoding},
         {optChangeLineBreaks, optChangeEncoding}},
        {NumberSample, {otLineTextInsert}, {optInsertLineTextOnPos}},
        {CsvSample, {otTextCsvReplace}, {optCsv}},
        {DuplicatesSample, {otLinesRemove}, {optRemoveLinesDuplicates}},
    };
    return kinds;
}

// For "lngEn" this ends in data/Languages/lngEn/Profiles.
fs::path SampleFolder(const TLanguageTexts& AText) {
    return kSamplesRoot / AText.Folder / "Profiles";
}

// Only the exact value "1" switches writing on; "0", "true" or an empty value leave the tests
// comparing. The null check comes first because a std::string must not be made from a null
// pointer.
bool WritingSamples() {
    const char* value = std::getenv("MORVANE_WRITE_SAMPLES");
    return value && std::string(value) == "1";
}

// The program's writer makes each sample from its actions; that file must read
// back to a list the writer turns into the same bytes again. Normally the
// shipped file must be exactly those bytes; with MORVANE_WRITE_SAMPLES=1 the
// written file replaces the shipped one instead.
TEST(SampleProfiles, ShippedFilesAreWhatTheProgramWrites) {
    using morvane::testing::TTempFolder;
    const TTempFolder temp;
    for (const TLanguageTexts& text : Languages()) {
        for (const TSampleKind& kind : SampleKinds()) {
            // Not const, because the actions are moved out into the list below. After that only
            // the name and the description of the sample are used.
            TSample sample = kind.Build(text);
            TSerInfoList list;
            list.FList = std::move(sample.Actions);
            list.FSerProfile.FInfoText = sample.InfoText;
            const fs::path fileName = PathFromText(sample.Name + String(kProfileExtension));
            SCOPED_TRACE(text.Folder + "/" + fileName.string());
            const fs::path written = temp.Path() / fileName;
            // A failed ASSERT leaves the whole test, so a profile that could not be saved or read
            // back never reaches the copy step for the shipped folder.
            ASSERT_TRUE(list.Save(written));

            TSerInfoList readBack;
            ASSERT_EQ(readBack.Load(written), TLoadResult::ldrOk);
            // The second copy gets its own name so that both files exist side by side for the
            // comparison.
            const fs::path rewritten = temp.Path() / ("again-" + fileName.string());
            ASSERT_TRUE(readBack.Save(rewritten));
            EXPECT_EQ(TTempFolder::Read(rewritten), TTempFolder::Read(written));

            const fs::path shipped = SampleFolder(text) / fileName;
            // Copying replaces an existing file but creates no folders, so the Profiles folder of
            // a new language must exist beforehand, otherwise copy_file throws.
            if (WritingSamples())
                fs::copy_file(written, shipped, fs::copy_options::overwrite_existing);
            else
                EXPECT_EQ(TTempFolder::Read(shipped), TTempFolder::Read(written));
        }
        // Once per language, outside the loop over the samples: the table is not made by the
        // profile writer, so it is checked against the literal text instead.
        const fs::path table = SampleFolder(text) / PathFromText(text.CsvFile);
        if (WritingSamples())
            TTempFolder::WriteFile(table, text.CsvTable);
        else
            EXPECT_EQ(TTempFolder::Read(table), text.CsvTable);
    }
}

// Loads the shipped files by name, the way a sample is requested from the action list, and
// compares the result with SampleKinds. In a writing run it sees the new files, since GoogleTest
// runs the tests of a suite in the order of their definition unless told to shuffle.
TEST(SampleProfiles, EverySampleLoadsAsACompatibleSampleWithADescription) {
    for (const TLanguageTexts& text : Languages()) {
        // Only the samples folder is set; the other two stay empty, so nothing from them can stand
        // in for a sample.
        const TProfileFolders folders{{}, {}, SampleFolder(text)};
        const std::vector<String> names = ListProfiles(folders.Samples);
        // Catches a leftover profile, for example after a sample was renamed, which the lookups by
        // name below would not notice.
        EXPECT_EQ(names.size(), SampleKinds().size()) << text.Folder;
        for (const TSampleKind& kind : SampleKinds()) {
            const String name = kind.Build(text).Name;
            SCOPED_TRACE(text.Folder + "/" + PathFromText(name).string());
            TOpActionList list;
            TProfileEnvironment env;
            env.Folders = folders;
            TProfileLoadInfo info;
            info.ProfileType = TProfileType::proSample;
            info.Name = name;

            ASSERT_EQ(list.LoadList(info, env), TLoadResult::ldrOk);
            EXPECT_EQ(list.FProfileName, name);
            // A lower bound instead of the exact text: 41 characters pass, 40 fail. The exact text
            // is covered by the byte comparison in the first test.
            EXPECT_GT(list.FSerList.FSerProfile.FInfoText.size(), 40u);
            std::vector<TOperationType> types;
            std::vector<TOperationPartType> leftPartTypes;
            for (const auto& action : list.FSerList.FList) {
                types.push_back(action->FOpType);
                EXPECT_TRUE(action->FChecked);
                EXPECT_FALSE(action->FCaption.empty());
                // ASSERT rather than EXPECT, because the next line dereferences the part.
                ASSERT_NE(action->FFrameLeft, nullptr);
                leftPartTypes.push_back(action->FFrameLeft->OpPartType);
            }
            // Compares number and order too: the conversion sample must give line breaks first,
            // then encoding.
            EXPECT_EQ(types, kind.Types);
            EXPECT_EQ(leftPartTypes, kind.LeftPartTypes);
        }
    }
}

// The profile stores just the bare file name, such as WordList.csv; this checks that loading turns
// it into a full path to the table in the sample folder.
TEST(SampleProfiles, TheCsvSampleFindsItsTableBesideItself) {
    for (const TLanguageTexts& text : Languages()) {
        SCOPED_TRACE(text.Folder);
        TOpActionList list;
        TProfileEnvironment env;
        env.Folders = {{}, {}, SampleFolder(text)};
        TProfileLoadInfo info;
        info.ProfileType = TProfileType::proSample;
        info.Name = text.CsvName;
        ASSERT_EQ(list.LoadList(info, env), TLoadResult::ldrOk);
        // An empty list makes at(0) throw and a part of another type makes the cast throw;
        // GoogleTest reports either as a failure of this test.
        const auto& csv = dynamic_cast<const TCsvData&>(*list.FSerList.FList.at(0)->FFrameLeft);
        const fs::path table = PathFromText(csv.FileName);
        EXPECT_TRUE(table.is_absolute());
        // Asks whether both paths lead to the same file, since their texts may differ through the
        // ".." parts of kSamplesRoot. The table has to exist for this, or the call throws.
        EXPECT_TRUE(fs::equivalent(table, SampleFolder(text) / PathFromText(text.CsvFile)));
    }
}

} // namespace
} // namespace morvane::app::actions
