// File names made from what a file holds.
#include "FileName.h"

QString fileNameOf(const QString& title, const QString& fallback)
{
    QString name = title.trimmed().isEmpty() ? fallback : title.trimmed();
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : name) {
        if (forbidden.contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
    }
    return name;
}
