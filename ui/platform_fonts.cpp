#include "platform_fonts.h"

#include <QStringList>

namespace Trelvo_counter2 {

void InstallFontSubstitutes()
{
    // Proportional Japanese Gothic first, like the design font.
    QFont::insertSubstitutions(kMsUiGothic,
        { QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
          QStringLiteral("TakaoPGothic") });
    QFont::insertSubstitutions(kMicrosoftSansSerif,
        { QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans") });
}

QFont DesignFont(const QString& family, qreal points, bool bold, bool italic)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace Trelvo_counter2
