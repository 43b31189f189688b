#include "platform_fonts.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <cstdio>

namespace Trelvo_counter2 {

namespace {

// For each design family, whether its installed stand-in covers Japanese.
QHash<QString, bool>& StandInCoversJapanese()
{
    static QHash<QString, bool> covers;
    return covers;
}

// For each design family, the installed family that stands in for it. Fonts
// are asked for by that name: a name that is not installed would make Qt
// build the list of fallback fonts for it first.
QHash<QString, QString>& StandIn()
{
    static QHash<QString, QString> standIn;
    return standIn;
}

// Judged from the font database's family list, which fontconfig has filled
// already, without loading a font or asking fontconfig to resolve a name.
void MapDesignFamilies(const QStringList& designFamilies)
{
    const QStringList installed = QFontDatabase::families();
    for (const QString& design : designFamilies) {
        bool covers = false;
        for (const QString& candidate : QStringList(design) + QFont::substitutes(design)) {
            if (installed.contains(candidate, Qt::CaseInsensitive)) {
                covers = QFontDatabase::writingSystems(candidate).contains(QFontDatabase::Japanese);
                StandIn().insert(design, candidate);
                break;
            }
        }
        StandInCoversJapanese().insert(design, covers);
    }
}

} // namespace

void InstallFontSubstitutes()
{
    // Proportional Japanese Gothic first, like the design font.
    QFont::insertSubstitutions(kMsUiGothic,
        { QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
          QStringLiteral("TakaoPGothic") });
    QFont::insertSubstitutions(kMicrosoftSansSerif,
        { QStringLiteral("Liberation Sans"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans") });
    StandInCoversJapanese().clear();
    StandIn().clear();
    MapDesignFamilies({ kMsUiGothic, kMicrosoftSansSerif });

    // Only when the stand-ins are missing is the whole list searched: any
    // Japanese font will do, through Qt's fallback fonts.
    if (!StandInCoversJapanese().value(kMsUiGothic) && QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
        std::fprintf(stderr,
            "trelvo-counter: no installed font covers Japanese, so the captions show as boxes; "
            "install the package %s\n", kJapaneseFontPackage);
}

QFont DesignFont(const QString& family, qreal points, bool bold, bool italic)
{
    QFont font(StandIn().value(family, family));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    // A font that has every Japanese glyph needs no fallback fonts; asking
    // fontconfig for them costs a sorted font list per script at start-up.
    if (StandInCoversJapanese().value(family))
        font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QFont DesignFont(const forms::Font& font)
{
    return DesignFont(QString::fromStdString(font.Family), font.Points, font.Bold(), font.Italic());
}

} // namespace Trelvo_counter2
