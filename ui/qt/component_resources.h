#pragma once

#include <QString>

namespace Trelvo_counter2 {

// The window's resource set: the pictures stored under their entry names
// ("$this.Icon", "pictureBox1.Image").
class ComponentResourceManager {
public:
    explicit ComponentResourceManager(const QString& setName)
        : setName_(setName)
    {
    }
    QString Path(const QString& entryName) const
    {
        return QStringLiteral(":/") + setName_ + QLatin1Char('/') + entryName;
    }

private:
    QString setName_;
};

} // namespace Trelvo_counter2
