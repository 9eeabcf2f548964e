// Every kind of action, run by the program itself over standard input: the
// profile is saved as a user would keep it, the executable loads it and the
// bytes it writes are compared with the expected result.

#include "app/actions/ActionList.h"
#include "rtl/strings/Base64.h"
#include "rtl/strings/Unicode.h"
#include "support/ProgramRun.h"
#include "support/Records.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace morvane::app::actions {
namespace {

using enum TOperationPartType;
using O = TOperationType;
using morvane::testing::Record;
using morvane::testing::RunProgram;
using morvane::testing::TProgramResult;
using rtl::strings::String;
using rtl::strings::TCharType;
using rtl::strings::TOccurrenceType;
using rtl::strings::TRelativePosition;

// Records -------------------------------------------------------------------

IAmSerializable Text(TOperationPartType APartType, const char16_t* AText,
                     TOccurrenceType AOcrType = TOccurrenceType::octIndexFromStart) {
    // The lambda captures the parameters by reference, so it depends on Record running it before
    // this function returns, as do the builders below that capture with [&]. With the default
    // AOcrType just the first match is taken: replacing "b" turns "cabb" into "caXb". A case that
    // means all matches passes octAll.
    return Record<TTextOcsData>(APartType, [&](TTextOcsData& r) {
        r.Text = AText;
        r.OcrType = AOcrType;
    });
}

IAmSerializable Pos(TOperationPartType APartType, std::int32_t APos,
                    TOccurrenceType AType = TOccurrenceType::octIndexFromStart) {
    // Positions count from 1, so 1 from the start lies in front of the first character or line.
    // For an insert or a move, 1 with octIndexFromEnd lies behind the last character, which is how
    // the line cases append.
    return Record<TSimplePosData>(APartType, [&](TSimplePosData& r) {
        r.Pos = APos;
        r.PosType = AType;
    });
}

IAmSerializable Slot(TOperationPartType APartType, std::int32_t ASlot) {
    // The same record names the target of a save and the source of an insert; the part type tells
    // the two apart. Slot 0 is an ordinary variable, not a sign for "none".
    return Record<TVariableData>(APartType, [&](TVariableData& r) { r.Value = ASlot; });
}

IAmSerializable Upper(TOperationPartType APartType) {
    // The whole-text and the per-line case actions take the same record and differ in the part
    // type alone.
    return Record<TNotationData>(APartType, [](TNotationData& r) {
        r.CaseType = rtl::strings::TCaseType::catUpperCase;
        r.Operation = rtl::strings::TNotationOperation::nooUpAll;
    });
}

IAmSerializable CharType(TOperationPartType APartType, TCharType AType) {
    // No occurrence is set, so the first match counts: with chtDigitGroup the line "a12b3" yields
    // "12" and the later "3" is dropped.
    return Record<TTextTypeData>(APartType, [&](TTextTypeData& r) { r.CharType = AType; });
}

/// Lines that contain AText (all of them).
IAmSerializable LinesWith(TOperationPartType APartType, const char16_t* AText) {
    return Record<TLineFilterData>(APartType, [&](TLineFilterData& r) {
        rtl::text::TFilterItem item;
        item.CompareType = rtl::files::TCompareType::cmpContainsStr;
        item.Value = AText;
        // The text has to be found inside longer words too: the line filter case expects "x" to
        // match in "ax" and "xa".
        item.SetWholeWordsOnly(false);
        // The item goes into the list complete and before EncodeValues, which converts the items
        // the record holds at that moment.
        r.FilterItems().push_back(item);
        r.EncodeValues(); // a profile holds the stored form
    });
}

/// A word list entry: both phrases in the profile's string encoding.
String Phrase(std::string_view AOld, std::string_view ANew) {
    // Base64 has no colon in its alphabet, so the first colon always ends the old phrase, whatever
    // the phrases contain: "abc" and "1" become "YWJj:MQ==". The result is pure ASCII even for
    // other phrases, hence FromAscii.
    return rtl::strings::FromAscii(rtl::strings::EncodeBase64(AOld) + ":" +
                                   rtl::strings::EncodeBase64(ANew));
}

IAmSerializable WordList(TOperationPartType APartType, std::vector<String> AEntries) {
    // ReplaceFlags keeps its default here, which replaces all occurrences and ignores case: the
    // entry for "abc" also changes "ABC" in the word list case.
    return Record<TStringListData>(APartType,
                                   [&](TStringListData& r) { r.List = std::move(AEntries); });
}

/// A sequence list: the occurrences of an old text take its new texts in turn.
IAmSerializable SequenceList(TOperationPartType APartType, std::vector<String> AEntries) {
    return Record<TStringListData>(APartType, [&](TStringListData& r) {
        using enum rtl::strings::TReplaceFlag;
        r.List = std::move(AEntries);
        // The assignment sets the whole flag set, so nothing of the default is left over.
        // rfReplaceWithSequence makes the difference to a plain word list: two entries with the
        // same old text are used one after the other instead of competing.
        r.ReplaceFlags = {rfReplaceAll, rfIgnoreCase, rfReplaceWithSequence};
    });
}

IAmSerializable CsvTable(TOperationPartType APartType, const std::filesystem::path& AFile) {
    // The delimiter must match the tables the cases write. In those the searched text stands
    // before the semicolon and the new one behind it, so the row "abc;X" turns "abc" into "X".
    return Record<TCsvData>(APartType, [&](TCsvData& r) {
        // The profile stores just the path; the program opens the table itself, so the file has to
        // exist until the run is over. The cases write it into the folder of their TProfileRun for
        // that reason.
        r.FileName = rtl::strings::FromUtf8(AFile.string());
        r.DelimType = rtl::files::TCsvDelimType::cdtSemicolon;
        r.ValuePairs = {u"<V1>1</V1><V2>2</V2>"};
    });
}

// The run -------------------------------------------------------------------

/// One action list, saved as a profile and run by the program.
class TProfileRun {
public:
    /// Adds an action at the top level or as the last child of AParent.
    TSerInfo& Add(O AType, IAmSerializable ALeft, IAmSerializable ARight = nullptr,
                  TSerInfo* AParent = nullptr) {
        // The returned reference is what the group cases hand back as AParent, so it has to stay
        // valid while further actions are added. ARight stays null for actions with a single part,
        // such as a removal.
        return morvane::testing::AddAction(FList, AType, std::move(ALeft), std::move(ARight),
                                           AParent);
    }

    /// Inserts the content of variable ASlot in front of the text.
    void PrependVariable(std::int32_t ASlot) {
        // Actions take effect in list order, so call this after the action that fills the slot. It
        // adds at the top level, outside any group, and therefore works on the text itself even
        // after a variable limiter.
        Add(O::otTextInsert, Pos(optInsertTextOnPos, 1), Slot(optInsertTextFromVariable, ASlot));
    }

    /// Saves the list as a profile and runs the program over AInput.
    TProgramResult Run(std::string_view AInput, std::vector<std::string> AMore = {}) {
        // A second Run on the same object overwrites the profile with the same list. What earlier
        // runs left in Folder stays there, which the script test has to allow for.
        const std::filesystem::path profile = Folder / "actions.LxProfile";
        EXPECT_TRUE(FList.FSerList.Save(profile));
        // The path must directly follow /profilefilename, which takes the next argument as its
        // value. Extra switches go behind /stdin.
        std::vector<std::string> arguments{"/profilefilename", profile.string(), "/stdin"};
        arguments.insert(arguments.end(), AMore.begin(), AMore.end());
        return RunProgram(MORVANE_EXECUTABLE, arguments, AInput);
    }

    /// The text the program writes for AInput; a failed run fails the test.
    std::string Output(std::string_view AInput) {
        const TProgramResult result = Run(AInput);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The output is returned even after a failure, so the comparison in
        // RunCases may report a second one.
        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
        return result.Output;
    }

    // Public because cases write tables, contents and scripts into it. It must stay declared
    // before FDataDir: members are initialised in order of declaration and FDataDir uses the
    // folder, and they are destroyed in reverse, so the folder outlives the variable that points
    // into it.
    morvane::testing::TTempFolder Folder;

private:
    /// No options of the user reach the runs: pure ASCII is read as UTF-8.
    morvane::testing::TScopedEnv FDataDir{"MORVANE_DATA_DIR", (Folder / "data").c_str()};
    TOpActionList FList;
};

struct TCase {
    const char* Name;
    // Fills the action list and may write files into the run's folder; it is called before the
    // profile is saved.
    std::function<void(TProfileRun&)> Build;
    // Input and Expected are compared as raw bytes. Text with zero bytes needs the std::string
    // constructor with a length, since a plain literal would end at the first zero.
    std::string Input;
    std::string Expected;
};

/// Runs every case with an action list of its own.
void RunCases(const std::vector<TCase>& ACases) {
    for (const TCase& c : ACases) {
        SCOPED_TRACE(c.Name);
        // A new object for each turn keeps actions and files of one case out of the next; two
        // cases may both write "table.csv".
        TProfileRun run;
        c.Build(run);
        // The check is not fatal, so the remaining cases still run, and the trace above names the
        // one that failed.
        EXPECT_EQ(run.Output(c.Input), c.Expected);
    }
}

TEST(EveryOperationTypes, WholeTextActions) {
    RunCases({
        {"replace",
         [](auto& f) {
             // "abc" stands in both lines, so octAll is needed; the default would leave the second
             // one as it is.
             f.Add(O::otTextReplace, Text(optReplaceText, u"abc", TOccurrenceType::octAll),
                   Text(optReplaceTextWithText, u"X"));
         },
         "abc def\r\nabc\r\n", "X def\r\nX\r\n"},
        {"a multi-line search text meets LF breaks",
         [](auto& f) {
             // The search text is written with CR LF while the input has LF, so a plain comparison
             // of characters would not find it. The break behind "b" is not part of the match and
             // stays LF.
             f.Add(O::otTextReplace, Text(optReplaceText, u"a\r\nb"),
                   Text(optReplaceTextWithText, u"+"));
         },
         "a\nb\n", "+\n"},
        {"insert at the start",
         [](auto& f) {
             f.Add(O::otTextInsert, Pos(optInsertTextOnPos, 1), Text(optInsertText, u"> "));
         },
         "abc\r\n", "> abc\r\n"},
        {"move to a position",
         [](auto& f) {
             // The target position counts after the text has been taken out: "abcdef" without "b"
             // is "acdef", and position 4 there lies before "e", giving "acdbef". Counted in the
             // original text the result would be "acbdef".
             f.Add(O::otTextMove, Text(optMoveText, u"b"), Pos(optMoveTextToPos, 4));
         },
         "abcdef", "acdbef"},
        {"swap two texts",
         [](auto& f) {
             // The part between the two texts keeps its place: "ab" and "ef" trade places around
             // "cd".
             f.Add(O::otTextSwap, Text(optSwapText, u"ab"), Text(optSwapWithText, u"ef"));
         },
         "abcdef", "efcdab"},
        {"remove every occurrence",
         [](auto& f) {
             // Line breaks are not touched, so the second line ends up empty but is still there.
             f.Add(O::otTextRemove, Text(optRemoveText, u"abc", TOccurrenceType::octAll));
         },
         "abc def\r\nabc\r\n", " def\r\n\r\n"},
        {"extract the last three characters",
         [](auto& f) {
             f.Add(O::otTextExtract,
                   Record<TRelCharPosData>(optExtractTextPartByPos, [](TRelCharPosData& r) {
                       // Position 3 from the end of "abcdef" is "d", and repFrom takes everything
                       // from there to the end.
                       r.RelativePos = TRelativePosition::repFrom;
                       r.StartPos = 3;
                       r.StartPosType = TOccurrenceType::octIndexFromEnd;
                   }));
         },
         "abcdef", "def"},
        {"upper case",
         [](auto& f) {
             // The first part carries no data, its part type alone says "whole text". The accented
             // letter shows that the change goes beyond ASCII. The literals are split after the
             // byte because a following "f" would be read as another hex digit of the escape.
             f.Add(O::otTextChangeCase, Record<TSerData>(optChangeCaseOfTextWholeText),
                   Upper(optChangeTextCaseBySpecification));
         },
         "abc d\xC3\xA9" "f\r\n", "ABC D\xC3\x89" "F\r\n"},
        {"word list",
         [](auto& f) {
             // "ABC" in the second line is replaced as well, since the default flags ignore case.
             f.Add(O::otTextMultiReplaceDictionary,
                   WordList(optTextMultiReplaceDictionary,
                            {Phrase("abc", "1"), Phrase("def", "2")}));
         },
         "abc def\r\nABC\r\n", "1 2\r\n1\r\n"},
        {"sequence list: the second occurrence takes the next new text",
         [](auto& f) {
             f.Add(O::otTextMultiReplaceSequence,
                   SequenceList(optTextMultiReplaceSequence,
                            {Phrase("abc", "1"), Phrase("abc", "2")}));
         },
         "abc def\r\nabc\r\n", "1 def\r\n2\r\n"},
        {"csv table",
         [](auto& f) {
             // The table is written while the list is being built, so it is on disk before the
             // program starts.
             f.Add(O::otTextCsvReplace,
                   CsvTable(optCsv, f.Folder.Write("table.csv", "abc;X\r\ndef;Y\r\n")));
         },
         "abc def\r\n", "X Y\r\n"},
        {"line-break positions",
         [](auto& f) {
             f.Add(O::otTextAdjustLbPos,
                   Record<TLinebreakAdjustmentData>(optTextAdjustLbPosBeforeAfter,
                                                    [](TLinebreakAdjustmentData& r) {
                                                        // Six characters with a limit of 3 give "abc" and
                                                        // "def". The break falls between them and none is
                                                        // added at the end.
                                                        r.MaxChars = 3;
                                                        // The input is one word without a blank, so a break
                                                        // can be placed after three characters only if words
                                                        // may be split.
                                                        r.RetainWords = false;
                                                        r.RetainParagraphs = false;
                                                    }));
         },
         "abcdef", "abc\r\ndef"},
    });
}

TEST(EveryOperationTypes, LineTextActions) {
    RunCases({
        {"replace in each line",
         [](auto& f) {
             // The default occurrence counts anew in each line: "ab" becomes "aX" and "cabb"
             // becomes "caXb". The two lines end in different breaks, and both breaks come back
             // unchanged.
             f.Add(O::otLineTextReplace, Text(optReplaceLineText, u"b"),
                   Text(optReplaceLineTextWithText, u"X"));
         },
         "ab\r\ncabb\n", "aX\r\ncaXb\n"},
        {"number the lines",
         [](auto& f) {
             // The sequence record is left at its defaults, which the expected text pins down:
             // start at 1, step 1, three digits. The last line has no break and is numbered all
             // the same.
             f.Add(O::otLineTextInsert, Pos(optInsertLineTextOnPos, 1),
                   Record<TSequenceData>(optInsertLineTextSequenceOrdered));
         },
         "a\r\nb\r\nc", "001a\r\n002b\r\n003c"},
        {"move within each line",
         [](auto& f) {
             // Position 1 from the end is the end of the line, in front of its break: "cab" loses
             // "a", becomes "cb" and then "cba".
             f.Add(O::otLineTextMove, Text(optMoveLineText, u"a"),
                   Pos(optMoveLineTextToPos, 1, TOccurrenceType::octIndexFromEnd));
         },
         "ab\r\ncab\r\n", "ba\r\ncba\r\n"},
        {"swap within each line",
         [](auto& f) {
             // Both texts are looked up within the same line, so "cab" becomes "cba" without
             // regard to the line before.
             f.Add(O::otLineTextSwap, Text(optSwapLineText, u"a"),
                   Text(optSwapWithLineText, u"b"));
         },
         "ab\r\ncab\r\n", "ba\r\ncba\r\n"},
        {"trim each line",
         [](auto& f) { f.Add(O::otLineTextRemove, Record<TTrimData>(optRemoveLineTextSpaces)); },
         "  ab  \r\n\tc\r\n", "ab\r\nc\r\n"},
        {"keep the first digit group of each line",
         [](auto& f) {
             // "a12b3" has two digit groups and just the first, "12", is kept. The line breaks are
             // no part of the extraction and remain.
             f.Add(O::otLineTextExtract,
                   CharType(optExtractLineTextCharType, TCharType::chtDigitGroup));
         },
         "a12b3\r\nc4\r\n", "12\r\n4\r\n"},
        {"upper case in each line",
         [](auto& f) {
             // The second line has no break at its end and must not gain one.
             f.Add(O::otLineTextChangeCase, Record<TSerData>(optChangeCaseOfLineTextWholeText),
                   Upper(optChangeLineTextCaseBySpecification));
         },
         "ab\r\ncd", "AB\r\nCD"},
        {"word list in each line",
         [](auto& f) {
             // Both matches in the first line are replaced, not just the first as with the plain
             // line replace above.
             f.Add(O::otLineTextMultiReplaceDictionary,
                   WordList(optLineTextMultiReplaceDictionary, {Phrase("ab", "x")}));
         },
         "ab ab\r\nab\r\n", "x x\r\nx\r\n"},
        {"a sequence starts again in every line",
         [](auto& f) {
             // The first line uses up both entries, "1" and "2". The second line gets "1" again,
             // because the position in the list is not carried over from line to line.
             f.Add(O::otLineTextMultiReplaceSequence,
                   SequenceList(optLineTextMultiReplaceSequence,
                            {Phrase("ab", "1"), Phrase("ab", "2")}));
         },
         "ab ab\r\nab\r\n", "1 2\r\n1\r\n"},
        {"csv table in each line",
         [](auto& f) {
             // The entry also matches inside a word: "cab" becomes "cX".
             f.Add(O::otLineTextCsvReplace,
                   CsvTable(optLineTextCsv, f.Folder.Write("table.csv", "ab;X\r\n")));
         },
         "ab\r\ncab\r\n", "X\r\ncX\r\n"},
    });
}

TEST(EveryOperationTypes, LineActions) {
    // Four one-letter lines, each with a break, so a moved, missing or doubled line shows at once
    // in the expected text.
    const std::string abcd = "a\r\nb\r\nc\r\nd\r\n";
    RunCases({
        {"replace a line by a new one",
         [](auto& f) {
             // The new text is given without a break, yet "X" comes out as a full line with its
             // own CR LF.
             f.Add(O::otLinesReplace, Pos(optReplaceLinesLineByNumber, 2),
                   Text(optReplaceLinesWithNewLines, u"X"));
         },
         abcd, "a\r\nX\r\nc\r\nd\r\n"},
        {"move a line",
         [](auto& f) {
             f.Add(O::otLinesMove, Pos(optMoveLinesLineByNumber, 1),
                   Pos(optMoveLinesToLineByNumer, 3));
         },
         abcd, "b\r\nc\r\na\r\nd\r\n"},
        {"swap two lines",
         [](auto& f) {
             f.Add(O::otLinesSwap, Pos(optSwapLinesLineByNumber, 1),
                   Pos(optSwapLinesWithLineByNumber, 4));
         },
         abcd, "d\r\nb\r\nc\r\na\r\n"},
        {"indent a line by a tab",
         [](auto& f) {
             // The indent record is left at its defaults, which add one tab in front of the line.
             f.Add(O::otLinesIndent, Pos(optIndentLinesLineByNumber, 2),
                   Record<TIndentData>(optIndentLinesLikeSpecified));
         },
         abcd, "a\r\n\tb\r\nc\r\nd\r\n"},
        {"delete the lines that contain a text",
         [](auto& f) { f.Add(O::otLinesRemove, LinesWith(optRemoveLinesByFilter, u"b")); },
         abcd, "a\r\nc\r\nd\r\n"},
        {"insert a new line",
         [](auto& f) {
             // Line position 1 lies before the first line, and the four old lines follow
             // unchanged.
             f.Add(O::otLinesInsert, Pos(optInsertLinesOnPos, 1),
                   Text(optInsertLinesNewLines, u"X"));
         },
         abcd, "X\r\na\r\nb\r\nc\r\nd\r\n"},
        {"keep the lines that contain a text",
         [](auto& f) { f.Add(O::otLinesExtract, LinesWith(optExtractLinesByFilter, u"c")); },
         abcd, "c\r\n"},
    });
}

TEST(EveryOperationTypes, VariableActions) {
    RunCases({
        {"the whole text saved and inserted again",
         [](auto& f) {
             f.Add(O::otSaveToVariableText, Record<TSerData>(optSaveTextWholeText),
                   Slot(optSaveToVariable, 0));
             // Saving leaves the text as it is, so inserting the variable in front doubles "ab" to
             // "abab".
             f.PrependVariable(0);
         },
         "ab", "abab"},
        {"each line's digits saved and appended to their own line",
         [](auto& f) {
             // The action stores a value per line, not one for the whole text: "1" for the first
             // line and "22" for the second.
             f.Add(O::otSaveToVariableLineText,
                   CharType(optSaveLineTextCharType, TCharType::chtDigitGroup),
                   Slot(optSaveToVariable, 1));
             // The insert hands each line its own stored value: "a1" gets "1" and becomes "a11",
             // "b22" gets "22" and becomes "b2222". A single shared value would put the same
             // digits behind both.
             f.Add(O::otLineTextInsert,
                   Pos(optInsertLineTextOnPos, 1, TOccurrenceType::octIndexFromEnd),
                   Slot(optInsertLineTextFromVariable, 1));
         },
         "a1\r\nb22\r\n", "a11\r\nb2222\r\n"},
        {"a line saved and inserted at the top",
         [](auto& f) {
             f.Add(O::otSaveToVariableLines, Pos(optSaveLinesLineBynumber, 2),
                   Slot(optSaveToVariable, 2));
             f.Add(O::otLinesInsert, Pos(optInsertLinesOnPos, 1),
                   Slot(optInsertLinesFromVariable, 2));
         },
         "a\r\nb\r\n", "b\r\na\r\nb\r\n"},
        {"a constant copied into another variable",
         [](auto& f) {
             f.Add(O::otSaveToVariableConstant, Text(optSaveConstant, u"K:"),
                   Slot(optSaveToVariable, 0));
             // Slot 0 must be filled before it is copied. Inserting slot 3 and not slot 0 proves
             // that the copy took place.
             f.Add(O::otSaveToVariableVariable, Slot(optSaveVariable, 0),
                   Slot(optSaveToVariable, 3));
             f.PrependVariable(3);
         },
         "x", "K:x"},
        {"standard input has no file name",
         [](auto& f) {
             // Text from standard input has no file behind it, so the saved value is empty and the
             // insert leaves "x" unchanged.
             f.Add(O::otSaveToVariableFileInfo, Record<TFileInfoData>(optSaveFileInfo),
                   Slot(optSaveToVariable, 0));
             f.PrependVariable(0);
         },
         "x", "x"},
        {"a file's content",
         [](auto& f) {
             // The content holds a two-byte UTF-8 character, so the case also fails if the file
             // were read in a single-byte encoding.
             const auto file = f.Folder.Write("content.txt", "C\xC3\xA4:");
             f.Add(O::otSaveToVariableFileContent,
                   Record<TFileContentData>(optSaveFileContent,
                                            [&](TFileContentData& r) {
                                                r.FilePath = rtl::strings::FromUtf8(file.string());
                                            }),
                   Slot(optSaveToVariable, 0));
             f.PrependVariable(0);
         },
         "x", "C\xC3\xA4:x"},
        {"the current date in a pattern of quoted text only",
         [](auto& f) {
             // Quoted parts of the pattern are copied literally without their quotes, so the
             // result is "D:" at any time and the case does not depend on the clock.
             f.Add(O::otSaveToVariableCurrentDateTime,
                   Record<TDateTimeFormatData>(optSaveCurrentDateTime,
                                               [](TDateTimeFormatData& r) { r.Text = u"'D:'"; }),
                   Slot(optSaveToVariable, 0));
             f.PrependVariable(0);
         },
         "x", "D:x"},
    });
}

TEST(EveryOperationTypes, Groups) {
    // Replaces "a" by "A" only in texts that contain "ok".
    const auto replaceBelowTextFilter = [](TProfileRun& f) {
        // Keep the reference: without it as the parent the replace would stand beside the filter
        // at the top level, and "no a" would become "no A".
        TSerInfo& filter =
            f.Add(O::otTextFilter, Record<TTextFilterData>(optTextFilter, [](TTextFilterData& r) {
                      // CompareObjectType keeps its default, which tests the text itself; the
                      // variable filter case below has to set it.
                      r.Text = u"ok";
                  }));
        f.Add(O::otTextReplace, Text(optReplaceText, u"a"), Text(optReplaceTextWithText, u"A"),
              &filter);
    };
    RunCases({
        {"a line filter narrows its children to the matching lines",
         [](auto& f) {
             TSerInfo& filter = f.Add(O::otLineFilter, LinesWith(optLineFilter, u"x"));
             f.Add(O::otLineTextReplace, Text(optReplaceLineText, u"a"),
                   Text(optReplaceLineTextWithText, u"A"), &filter);
         },
         "ax\r\nab\r\nxa\r\n", "Ax\r\nab\r\nxA\r\n"},
        {"a text filter that passes",
         replaceBelowTextFilter,
         "ok a", "ok A"},
        {"a text filter that holds its children back",
         replaceBelowTextFilter,
         "no a", "no a"},
        {"a variable filter tests the variable",
         [](auto& f) {
             // The variable has to be set before the filter is reached, so this action comes first
             // in the list.
             f.Add(O::otSaveToVariableConstant, Text(optSaveConstant, u"yes"),
                   Slot(optSaveToVariable, 0));
             TSerInfo& filter = f.Add(
                 O::otVariableFilter,
                 Record<TTextFilterData>(optVariableFilter, [](TTextFilterData& r) {
                     // The text is "a" and does not contain "yes", so the child runs just because
                     // slot 0 is tested instead of the text.
                     r.CompareObjectType = TCompareObjectType::cotVariable;
                     r.VarIndex = 0;
                     r.Text = u"yes";
                 }));
             f.Add(O::otTextReplace, Text(optReplaceText, u"a"),
                   Text(optReplaceTextWithText, u"A"), &filter);
         },
         "a", "A"},
        {"an area limiter edits only between its rules",
         [](auto& f) {
             TSerInfo& area = f.Add(
                 O::otAreaLimiter, Record<TAreaFilterData>(optAreaLimiter, [](TAreaFilterData& r) {
                     // The area opens at the line with "[" and closes at the line with "]". An "a"
                     // stands before, inside and after it, and the middle one alone changes. The
                     // two rule lines hold no "a", so the case says nothing about whether they
                     // belong to the area.
                     r.StartInfo.Restriction = rtl::text::TWorkAreaRestriction::warLineContains;
                     r.StartInfo.Value = u"[";
                     r.EndInfo.Restriction = rtl::text::TWorkAreaRestriction::warLineContains;
                     r.EndInfo.Value = u"]";
                 }));
             f.Add(O::otLineTextReplace, Text(optReplaceLineText, u"a"),
                   Text(optReplaceLineTextWithText, u"A"), &area);
         },
         "a\r\n[\r\na\r\n]\r\na\r\n", "a\r\n[\r\nA\r\n]\r\na\r\n"},
        {"a variable limiter edits the variable, not the text",
         [](auto& f) {
             f.Add(O::otSaveToVariableConstant, Text(optSaveConstant, u"abc"),
                   Slot(optSaveToVariable, 0));
             TSerInfo& limiter = f.Add(O::otVariableLimiter, Slot(optVariableLimiter, 0));
             // As a child of the limiter the replace works on slot 0 and makes "aXc" of "abc". The
             // text is "b", which would turn into "X" if the action reached it.
             f.Add(O::otTextReplace, Text(optReplaceText, u"b"),
                   Text(optReplaceTextWithText, u"X"), &limiter);
             // Added at the top level, so it goes into the text again: "aXc" in front of the
             // untouched "b" gives "aXcb".
             f.PrependVariable(0);
         },
         "b", "aXcb"},
        {"a repeater runs its children the given number of times",
         [](auto& f) {
             TSerInfo& repeater =
                 f.Add(O::otRepeater, Record<TRepetitionData>(optRepeater, [](TRepetitionData& r) {
                     r.RepetitionCount = 3;
                 }));
             // Each round works on the result of the one before: "b", "xb", "xxb", "xxxb".
             f.Add(O::otTextInsert, Pos(optInsertTextOnPos, 1), Text(optInsertText, u"x"),
                   &repeater);
         },
         "b", "xxxb"},
    });
}

TEST(EveryOperationTypes, FileActions) {
    RunCases({
        {"line breaks to LF and the text to UTF-16 BE",
         [](auto& f) {
             f.Add(O::otChangeLineBreaks,
                   Record<TLineBreakData>(optChangeLineBreaks, [](TLineBreakData& r) {
                       r.LineBreak = rtl::strings::TLineBreak::lbr10;
                   }));
             // Code page 1201 is UTF-16 BE. The eight expected bytes are the byte order mark and
             // two bytes each for "a", LF and "b"; the length is given because of the zero bytes
             // among them.
             f.Add(O::otChangeEncoding,
                   Record<TEncodingData>(optChangeEncoding,
                                         [](TEncodingData& r) { r.CodePage = 1201; }));
         },
         "a\r\nb", std::string("\xFE\xFF\0a\0\n\0b", 8)},
        {"an evaluation file changes nothing in a text",
         [](auto& f) { f.Add(O::otApplyEvaluationFile, Record<TEvaluationFileData>(optApplyEvaluationFile)); },
         "a\r\n", "a\r\n"},
    });
}

// Scripts named by a profile -------------------------------------------------

/// A file-content action whose script writes "ran" into the file it reads;
/// the variable goes in front of the text.
void AddScriptAction(TProfileRun& ARun) {
    // "old" is what a run reads if the script stays idle, and "ran" what it reads after the
    // script, so the output tells the two apart.
    const std::filesystem::path content = ARun.Folder.Write("content.txt", "old");
    // The path stands in single quotes so that the shell takes it as one word even if it contains
    // blanks.
    const std::filesystem::path script =
        ARun.Folder.Write("fill.sh", "#!/bin/sh\nprintf ran > '" + content.string() + "'\n");
    // A freshly written file is normally not executable, and the program could not start the
    // script without this.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    ARun.Add(O::otSaveToVariableFileContent,
             Record<TFileContentData>(optSaveFileContent,
                                      [&](TFileContentData& r) {
                                          r.FilePath = rtl::strings::FromUtf8(content.string());
                                          r.ExecuteScript = true;
                                          r.ScriptPath = rtl::strings::FromUtf8(script.string());
                                      }),
             Slot(optSaveToVariable, 0));
    ARun.PrependVariable(0);
}

TEST(ProfileScripts, RunOnlyWhenAllowedOnTheCommandLine) {
    TProfileRun run;
    AddScriptAction(run);
    // The refused run must come first. The allowed one leaves "ran" in the content file, and after
    // that the output would no longer show whether the script had been started.
    const TProgramResult refused = run.Run(":x");
    EXPECT_EQ(refused.ExitCode, 0) << refused.Errors;
    EXPECT_EQ(refused.Output, "old:x") << "the file is read without running the script";
    // A refused script is no error, the exit code stays 0, but the message has to name the switch
    // that would allow it.
    EXPECT_NE(refused.Errors.find("/allowscripts"), std::string::npos) << refused.Errors;

    // The content file still holds "old" here, so "ran" can come only from the script of this run.
    // With the switch given, the error output must be empty.
    const TProgramResult allowed = run.Run(":x", {"/allowscripts"});
    EXPECT_EQ(allowed.ExitCode, 0) << allowed.Errors;
    EXPECT_EQ(allowed.Output, "ran:x");
    EXPECT_EQ(allowed.Errors, "");
}

} // namespace
} // namespace morvane::app::actions
