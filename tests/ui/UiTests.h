#pragma once
// The window tests: one executable, one test class per ctest entry, chosen
// by the first argument; every class registers itself by name.

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace morvane::testing {

using TUiTestFactory = std::function<std::unique_ptr<QObject>()>;

std::map<std::string, TUiTestFactory>& UiTestClasses();

/// Registers T under AName (at static initialisation).
template <class T> struct TUiTestRegistration {
    explicit TUiTestRegistration(const char* AName) {
        UiTestClasses()[AName] = [] { return std::make_unique<T>(); };
    }
};

} // namespace morvane::testing

#define MORVANE_UI_TEST(CLASS)                                                                     \
    static const ::morvane::testing::TUiTestRegistration<CLASS> CLASS##Registration(#CLASS)
