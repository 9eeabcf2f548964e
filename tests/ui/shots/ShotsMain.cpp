/*
 * Runs the registered shots in the order of their names, first in German and then in English, and
 * saves each grabbed widget as a PNG. Every run gets a temporary folder and a program of its own.
 * A failed run is counted and the others go on; the exit code is 1 after any failure and 2 when
 * the output folder is missing from the command line.
 */
#include "ui/shots/Shots.h"

#include <QApplication>
#include <QPixmap>
#include <QTest>

#include <fstream>
#include <iostream>
#include <set>

namespace morvane::testing {

std::map<std::string, TShotFunction>& Shots() {
    // Created on the first call, because registrations in other files run during static
    // initialization, in no fixed order between the files.
    static std::map<std::string, TShotFunction> shots;
    return shots;
}

} // namespace morvane::testing

namespace {

using morvane::testing::TTempFolder;
using morvane::testing::TWindowedProgram;

/// The options of a user who chose the language.
void WriteOptions(const TTempFolder& AFolder, const std::string& ALanguage) {
    std::filesystem::create_directories(AFolder / "data");
    std::ofstream(AFolder / "data" / "Options.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Options><Info><Version>1</Version></Info>"
           "<General><LanguageType>lng"
        << ALanguage << "</LanguageType><LanguageChosen>True</LanguageChosen></General></Options>\n";
}

bool Shoot(const std::string& AName, const morvane::testing::TShotFunction& AShot,
           const std::string& ALanguage, const std::filesystem::path& AOut) {
    TTempFolder folder;
    // The options have to be on disk before the program starts. The folder is declared before the
    // program, so it is destroyed after it.
    WriteOptions(folder, ALanguage == "de" ? "De" : "En");
    TWindowedProgram program(folder);
    QWidget* widget = AShot(program);
    if (!widget) {
        std::cerr << AName << ": nothing to show\n";
        return false;
    }
    if (!widget->isVisible())
        widget->show();
    // A window that is not exposed only gives a message; the grab is still tried.
    if (!QTest::qWaitForWindowExposed(widget->window()))
        std::cerr << AName << ": the window was not exposed\n";
    QTest::qWait(50);
    const std::filesystem::path file = AOut / (AName + "-" + ALanguage + ".png");
    if (!widget->grab().save(QString::fromStdString(file.string()))) {
        std::cerr << AName << ": cannot write " << file << '\n';
        return false;
    }
    std::cout << file.string() << '\n';
    return true;
}

} // namespace

/// morvane_ui_shots OUTPUT_FOLDER [NAME ...]: writes NAME-de.png and
/// NAME-en.png of every shot (or of the named ones) into the folder.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: morvane_ui_shots OUTPUT_FOLDER [NAME ...]\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    // With only the folder given the range is empty, which selects every shot.
    const std::set<std::string> chosen(argv + 2, argv + argc);
    int failures = 0;
    for (const auto& [name, shot] : morvane::testing::Shots())
        if (chosen.empty() || chosen.count(name))
            for (const char* language : {"de", "en"})
                failures += Shoot(name, shot, language, out) ? 0 : 1;
    return failures == 0 ? 0 : 1;
}
