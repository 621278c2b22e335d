// The hours grid's rows of a month as lines of their key and cells, sorted, so that two states of a
// month compare at a glance (the tests and the stress program read them alike).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// The statement reading a month's rows of the hours grid (kind: a further condition).
inline QString monthRowsSql(int month, int year, const QString& kind = QStringLiteral("true"))
{
    QStringList cells;
    for (int d = 1; d <= 31; ++d) cells << QString("d%1").arg(d);
    return QString("select smena, i_type, i_night, id_nom, w_id, %1 from accounts_dep.h_tabel where month=%2 and year=%3 and %4")
        .arg(cells.join(", "))
        .arg(month)
        .arg(year)
        .arg(kind);
}

// Its rows as lines: "shift 1 w1: d5=8 d6=8", "type 7778 night w1 g2: d6=3"; sorted.
inline QStringList monthRowLines(const QList<QList<QVariant>>& rows)
{
    QStringList out;
    for (const auto& row : rows) {
        QString line = row[0].toInt() > 0 ? QString("shift %1 w%2:").arg(row[0].toInt()).arg(row[4].toInt())
                                          : QString("type %1 %2 w%3 g%4:")
                                                .arg(row[1].toInt())
                                                .arg(row[2].toInt() ? "night" : "day")
                                                .arg(row[4].toInt())
                                                .arg(row[3].toLongLong());
        for (int d = 0; d < 31; ++d) {
            if (!row[5 + d].isNull()) line += QString(" d%1=%2").arg(d + 1).arg(row[5 + d].toInt());
        }
        out << line;
    }
    out.sort();
    return out;
}
