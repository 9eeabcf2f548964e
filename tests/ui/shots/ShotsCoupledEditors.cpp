// The editors with coupled fields, each with a record that shows its
// couplings.

#ifndef Q_MOC_RUN
#include "app/actions/StoredForms.h"
#include "rtl/strings/PathText.h"
#include "ui/actions/CoupledEditors.h"
#include "ui/shots/Shots.h"
#endif

#include <cstdlib>
#include <fstream>

namespace {

using namespace morvane::app::actions;
using enum TOperationPartType;
using morvane::rtl::strings::TOccurrenceType;
using morvane::rtl::strings::TReplaceFlag;

/// The editor of the part type in a window of the panel's size, showing
/// the record after ASetUp changed it.
template <class T>
QWidget* Editor(morvane::testing::TWindowedProgram& AProgram, TOperationPartType APartType,
                const std::function<void(T&)>& ASetUp, QSize ASize = {600, 320}) {
    // T has to be the record class that CreateSerData makes for APartType; with any other class
    // the dynamic_cast to a reference throws std::bad_cast. ASetUp runs before LoadRecord, so the
    // editor loads the changed values and not the defaults.
    auto editor = morvane::ui::actions::CreateCoupledEditor(APartType, AProgram.Data, nullptr);
    auto record = CreateSerData(APartType);
    ASetUp(dynamic_cast<T&>(*record));
    editor->LoadRecord(*record);
    // The widget outlives this function because the runner grabs it later. release gives up the
    // ownership here, and the main window takes it over as parent.
    QWidget* widget = editor.release();
    // Qt::Window keeps the editor a window of its own in spite of the parent; without the flag it
    // would be drawn inside the main window. It is still hidden here, and the runner shows it.
    widget->setParent(&AProgram.Main(), Qt::Window);
    widget->resize(ASize);
    return widget;
}

} // namespace

MORVANE_SHOT(editor_area_limiter) {
    return Editor<TAreaFilterData>(AProgram, optAreaLimiter, [](TAreaFilterData& A) {
        A.StartInfo.Restriction = morvane::rtl::text::TWorkAreaRestriction::warLineContains;
        A.StartInfo.Value = u"START";
        A.StartInfo.OcrIndex = 2;
    });
}

MORVANE_SHOT(editor_area_limiter_continue) {
    QWidget* widget = Editor<TAreaFilterData>(AProgram, optAreaLimiter, [](TAreaFilterData& A) {
        // The count of 3 belongs to the repetition type warXTimes, so the two are set together.
        A.Repetition = morvane::rtl::text::TWorkAreaRepetition::warXTimes;
        A.RepetitionCount = 3;
    });
    // Pages count from zero, so 3 is the fourth one. QTabWidget ignores an index it does not have,
    // so after a change to the tabs the shot could show another page without failing.
    widget->findChild<QTabWidget*>("pagesArea")->setCurrentIndex(3);
    return widget;
}

MORVANE_SHOT(editor_area_limiter_extended) {
    QWidget* widget =
        Editor<TAreaFilterData>(AProgram, optRemoveLinesRangeByText, [](TAreaFilterData& A) {
            // This part type shares the record class of the area limiter. Direction and value form
            // one adjustment of the start, here down by 1.
            A.StartInfo.AdjustmentInfo.VertDirection =
                morvane::rtl::strings::TVertDirection::vdDown;
            A.StartInfo.AdjustmentInfo.Value = 1;
        });
    widget->findChild<QTabWidget*>("pagesArea")->setCurrentIndex(2);
    return widget;
}

MORVANE_SHOT(editor_line_filter) {
    return Editor<TLineFilterData>(
        AProgram, optLineFilter,
        [](TLineFilterData& A) {
            auto& items = A.FilterItems();
            items.emplace_back();
            // One item can hold several values, separated by line breaks; this one has two.
            items.back().Value = u"Kunde\r\nKäufer";
            items.emplace_back();
            // The second item has no text of its own: it asks for a start with an upper case
            // character, so the character type takes the place of the value.
            items.back().CompareType = morvane::rtl::files::TCompareType::cmpStartsType;
            items.back().CharType = morvane::rtl::strings::TCharType::chtUpper;
            items.emplace_back();
            items.back().CompareType = morvane::rtl::files::TCompareType::cmpMatchesRegex;
            // The doubled backslash reaches the regex as a single one. The pattern wants four
            // digits at the end: "Rechnung 2024" matches, "2024a" does not.
            items.back().Value = u"\\d{4}$";
            // Encoding comes after the last item is filled, since it works on the values that are
            // in the record at this moment.
            A.EncodeValues();
            A.OcrType = TOccurrenceType::octIndexFromStart;
            A.OcrIndex = 2;
        },
        {760, 340});
}

MORVANE_SHOT(editor_variable_filter) {
    return Editor<TTextFilterData>(AProgram, optVariableFilter, [](TTextFilterData& A) {
        A.VarIndex = 2;
        A.Text = u"Meier";
    });
}

MORVANE_SHOT(editor_save_to_variable) {
    return Editor<TVariableData>(AProgram, optSaveToVariable, [](TVariableData& A) {
        A.Value = 4;
        A.Name = u"Kunde";
    });
}

MORVANE_SHOT(editor_repeater) {
    return Editor<TRepetitionData>(AProgram, optRepeater, [](TRepetitionData& A) {
        A.RepetitionType = morvane::rtl::text::TActionRepetitionType::artRepeatWhile;
        A.AllowedNumberOfNoChanges = 2;
    });
}

MORVANE_SHOT(editor_blank_lines) {
    return Editor<TBlankLineData>(AProgram, optRemoveLinesBlanks, [](TBlankLineData& A) {
        // The X in the name of the operation is the Value below, here 2.
        A.Operation = morvane::rtl::lines::TLineDeleteOperation::ldoDeleteBlanksMoreThanXLines;
        A.Value = 2;
    });
}

MORVANE_SHOT(editor_indent) {
    return Editor<TIndentData>(AProgram, optIndentLinesLikeSpecified, [](TIndentData& A) {
        // An indent of four spaces: PartInfo carries both the number and the kind of whitespace.
        A.PartInfo.Value = 4;
        A.PartInfo.Whitespace = morvane::rtl::strings::TWhiteSpace::wstSpace;
    });
}

MORVANE_SHOT(editor_indent_relative) {
    return Editor<TIndentData>(AProgram, optIndentLinesLikeRelativeLine, [](TIndentData& A) {
        // The record class is the same as in the shot before, but the relative part type is shown
        // with IntValue and RelPos instead of PartInfo.
        A.IntValue = 2;
        A.RelPos = morvane::rtl::strings::TRelativePosition::repBeyond;
    });
}

MORVANE_SHOT(editor_line_range) {
    return Editor<TRelCharPosData>(AProgram, optRemoveLinesRangeByNumbers, [](TRelCharPosData& A) {
        A.RelativePos = morvane::rtl::strings::TRelativePosition::repBetween;
        A.StartPos = 3;
        A.EndPos = 2;
        // EndPos counts from the end, so 2 can lie behind the start position 3 although the number
        // is smaller.
        A.EndPosType = TOccurrenceType::octIndexFromEnd;
    });
}

MORVANE_SHOT(editor_word_list) {
    return Editor<TStringListData>(AProgram, optTextMultiReplaceSequence, [](TStringListData& A) {
        // Each pair is encoded into one string of the list. The first two pairs share the search
        // word "colour" with different replacements, so the list shows a repeated key.
        A.List = {EncodeDictionaryEntry({u"colour", u"color"}),
                  EncodeDictionaryEntry({u"colour", u"hue"}),
                  EncodeDictionaryEntry({u"grey", u"gray"})};
    });
}

MORVANE_SHOT(editor_csv) {
    // The environment variable has to name an existing folder, since the stream below does not
    // create one.
    const std::filesystem::path file =
        std::filesystem::path(std::getenv("MORVANE_DATA_DIR")) / "spelling.csv";
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // on disk before the editor loads the record that names it.
    std::ofstream(file) << "British;American\r\ncolour;color\r\ngrey;gray\r\ncentre;center\r\n";
    return Editor<TCsvData>(AProgram, optCsv,
                            [&file](TCsvData& A) {
                                A.FileName = morvane::rtl::strings::PathToText(file);
                                A.EncodingType = morvane::rtl::files::TCsvEncodingType::cetUTF8;
                                // The first row holds the headings British and American; leaving
                                // it out keeps the three word pairs.
                                A.IgnoreFirstRow = true;
                            },
                            {680, 520});
}

MORVANE_SHOT(editor_encoding) {
    return Editor<TEncodingData>(AProgram, optChangeEncoding, [](TEncodingData& A) {
        // Code page 65001 is UTF-8, an encoding for which a byte order mark can be written.
        A.CodePage = 65001;
        A.WriteBOM = true;
    });
}

MORVANE_SHOT(editor_evaluation_file) {
    return Editor<TEvaluationFileData>(AProgram, optApplyEvaluationFile,
                                       [](TEvaluationFileData& A) {
                                           // The three paths are only text for the fields; the
                                           // shot creates none of them.
                                           A.ImportFolder = u"/home/anna/Eingang";
                                           A.ExportFolder = u"/home/anna/Ausgang";
                                           A.EvaluationFile = u"/home/anna/bewertung.txt";
                                       });
}
