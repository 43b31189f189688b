#include "platform_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

namespace Trelvo_counter2 {

namespace {

QHash<QString, bool>& KnownCoverage()
{
    static QHash<QString, bool> known;
    return known;
}

// Whether the installed font that stands in for a design family covers
// Japanese, judged from the font database without loading the font.
bool CoversJapanese(const QString& family)
{
    QHash<QString, bool>& known = KnownCoverage();
    const auto found = known.constFind(family);
    if (found != known.constEnd())
        return *found;
    bool covers = false;
    for (const QString& candidate : QStringList(family) + QFont::substitutes(family)) {
        if (QFontDatabase::hasFamily(candidate)) {
            covers = QFontDatabase::writingSystems(candidate).contains(QFontDatabase::Japanese);
            break;
        }
    }
    known.insert(family, covers);
    return covers;
}

} // namespace

void InstallFontSubstitutes()
{
    KnownCoverage().clear();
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
    // A font that has every Japanese glyph needs no fallback fonts; asking
    // fontconfig for them costs a sorted font list per script at start-up.
    if (CoversJapanese(family))
        font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

} // namespace Trelvo_counter2
