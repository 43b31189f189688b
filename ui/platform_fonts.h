#pragma once

#include <QFont>
#include <QString>

namespace Trelvo_counter2 {

// The window asks for its fonts by their design names; on systems without
// them these substitutes, installed with the program's packages, stand in.
void InstallFontSubstitutes();

// A font in points, as the layout gives it.
QFont DesignFont(const QString& family, qreal points, bool bold = false, bool italic = false);

inline const QString kMsUiGothic = QStringLiteral("MS UI Gothic");
inline const QString kMicrosoftSansSerif = QStringLiteral("Microsoft Sans Serif");

} // namespace Trelvo_counter2
