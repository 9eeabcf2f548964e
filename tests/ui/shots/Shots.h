#pragma once
// The screenshots of windows and panels: every shot registers itself by
// name; the shot builds its widget in the running program and returns it,
// and the runner grabs it in German and in English.

#include "ui/WindowFixture.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>

namespace morvane::testing {

/// Shows what the shot is about in AProgram and returns the widget to
/// grab (shown by the runner when it is not yet visible). May return null
/// when there is nothing to show; the runner reports that as a failure.
using TShotFunction = std::function<QWidget*(TWindowedProgram& AProgram)>;

std::map<std::string, TShotFunction>& Shots();

struct TShotRegistration {
    TShotRegistration(const char* AName, TShotFunction AShot) { Shots()[AName] = std::move(AShot); }
};

} // namespace morvane::testing

/// MORVANE_SHOT(name) { ...; return widget; } with AProgram in scope. The
/// name becomes the file name: NAME-de.png, NAME-en.png.
#define MORVANE_SHOT(NAME)                                                                         \
    static QWidget* MorvaneShot_##NAME(::morvane::testing::TWindowedProgram& AProgram);            \
    static const ::morvane::testing::TShotRegistration MorvaneShotRegistration_##NAME(             \
        #NAME, &MorvaneShot_##NAME);                                                               \
    static QWidget* MorvaneShot_##NAME([[maybe_unused]] ::morvane::testing::TWindowedProgram& AProgram)
