#pragma once

#include <QApplication>

#include <memory>

namespace Trelvo_counter2 {

// Builds the application object. Where Qt cannot start (no display to open,
// no platform plugin) it would abort with a core dump; instead one line on
// stderr names what is missing and the process ends with kExitCannotStart.
// Qt's warnings while it starts are held back meanwhile: printed as usual
// when the start succeeds, replaced by that one line when it fails.
std::unique_ptr<QApplication> StartApplication(int& argc, char** argv);

} // namespace Trelvo_counter2
