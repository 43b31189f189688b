#include "platform_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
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

// The name under which the font database lists the installed font that
// answers to `name`, or an empty string. fontconfig knows each font by all
// its family names, English and localised ("IPAPGothic" and "IPA Pゴシック"),
// and Qt lists it under the one of the desktop's language only: under a
// Japanese locale the English names of the stand-ins are not in the list, yet
// the database still finds the font by them. A name the list holds is taken
// as it is, without loading the font: that is the common case, and the
// window's start is the cheaper for it.
QString ListedFamily(const QString& name, const QStringList& listed)
{
    if (listed.contains(name, Qt::CaseInsensitive))
        return name;
    if (!QFontDatabase::hasFamily(name))
        return {};
    QFont probe(name);
    probe.setStyleStrategy(QFont::NoFontMerging); // this font alone, no fallbacks
    return QFontInfo(probe).family();
}

void MapDesignFamilies(const QStringList& designFamilies)
{
    // The other names of the fonts are known once the database has been
    // filled, and it is filled when first listed.
    const QStringList listed = QFontDatabase::families();
    for (const QString& design : designFamilies) {
        bool covers = false;
        for (const QString& candidate : QStringList(design) + QFont::substitutes(design)) {
            const QString family = ListedFamily(candidate, listed);
            if (!family.isEmpty()) {
                covers = QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
                StandIn().insert(design, family);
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
