/*
 * Holds the registry of window test classes and runs one or all of them in a single QApplication.
 * It returns 0 if all passed, 1 after failures and 2 for an unknown class name.
 */
#include "ui/UiTests.h"

#include <QApplication>
#include <QTest>

#include <iostream>
#include <vector>

namespace morvane::testing {

std::map<std::string, TUiTestFactory>& UiTestClasses() {
    // Created on first use, so registrations during static initialisation find it ready, whichever
    // file is initialised first.
    static std::map<std::string, TUiTestFactory> classes;
    return classes;
}

} // namespace morvane::testing

/// morvane_ui_tests CLASS [Qt Test options]: runs one class; without a
/// class, all of them.
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    auto& classes = morvane::testing::UiTestClasses();
    // Qt Test expects the program name first; the class name is left out of what it gets.
    std::vector<char*> rest{argv[0]};
    std::string chosen;
    if (argc > 1 && argv[1][0] != '-') {
        chosen = argv[1];
        if (!classes.count(chosen)) {
            std::cerr << "no test class " << chosen << '\n';
            return 2;
        }
    }
    for (int i = chosen.empty() ? 1 : 2; i < argc; ++i)
        rest.push_back(argv[i]);
    int failures = 0;
    for (const auto& [name, factory] : classes)
        if (chosen.empty() || name == chosen) {
            const auto test = factory();
            failures += QTest::qExec(test.get(), static_cast<int>(rest.size()), rest.data());
        }
    return failures == 0 ? 0 : 1;
}
