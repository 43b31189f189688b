#pragma once

#include "forms/drawing.h"

#include <QFont>
#include <QString>

namespace Trelvo_counter2 {

// The window asks for its fonts by their design names; on systems without
// them the substitutes installed here stand in (fonts-ipafont-gothic and
// fonts-liberation2 are the program's packages). Which stand-in is installed
// is looked up once, here. With no font at all that covers Japanese, every
// caption would be drawn as boxes: one line on standard error then names the
// package to install, and the window opens all the same.
void InstallFontSubstitutes();

// A font in points, as the layout gives it.
QFont DesignFont(const QString& family, qreal points, bool bold = false, bool italic = false);
QFont DesignFont(const forms::Font& font);

inline const QString kMsUiGothic = QStringLiteral("MS UI Gothic");
inline const QString kMicrosoftSansSerif = QStringLiteral("Microsoft Sans Serif");

// The package that has the Japanese fonts the substitutes name first.
inline constexpr char kJapaneseFontPackage[] = "fonts-ipafont-gothic";

} // namespace Trelvo_counter2
