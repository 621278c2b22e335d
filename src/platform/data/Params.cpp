// Named statement parameters (":name") and their translation to server-side "$n" placeholders.
#include "Params.h"

#include "DbError.h"

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

} // namespace

// Rewrites each :name found outside quotes, comments and dollar-quoted bodies as $n, where n is
// the 1-based position of that name's first use, matched case-insensitively; for example "a = :x
// OR b = :X AND c = :y" becomes "a = $1 OR b = $1 AND c = $2" with names [x, y]. All other text is
// copied unchanged.
ParsedStatement parseNamedParams(const QString& sql)
{
    ParsedStatement out;
    QString& t = out.text;
    t.reserve(sql.size());
    const int n = sql.size();
    int i = 0;
    // Appends sql from i up to end and moves i to end.
    auto copyUntil = [&](int end) {
        t += sql.mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // Quoted text or identifier: a doubled quote stays inside.
            int j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // An unterminated quote leaves j at n, so the min keeps the copy inside the text.
            copyUntil(std::min(n, j + 1));
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            const int eol = sql.indexOf(QLatin1Char('\n'), i);
            // The line comment is copied up to the newline, and the newline itself then goes
            // through the plain-character branch.
            copyUntil(eol < 0 ? n : eol);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const int end = sql.indexOf(QStringLiteral("*/"), i + 2);
            copyUntil(end < 0 ? n : end + 2);
        } else if (c == QLatin1Char('$') && (i == 0 || !isNameChar(sql[i - 1]))) {
            // Dollar quoting: $tag$ ... $tag$
            int j = i + 1;
            while (j < n && isNameChar(sql[j]) && !sql[j].isDigit()) ++j;
            // A $ followed by a run of non-digit name characters and a second $ forms a tag such
            // as $body$; the body runs to the next copy of the same tag, or to the end of the
            // text.
            if (j < n && sql[j] == QLatin1Char('$')) {
                const QString tag = sql.mid(i, j - i + 1);
                const int end = sql.indexOf(tag, j + 1);
                copyUntil(end < 0 ? n : end + tag.size());
            } else {
                // A lone $ (as in a $1 already written) is copied by itself, and the digits after
                // it pass through as plain characters.
                copyUntil(i + 1);
            }
        } else if (c == QLatin1Char(':')) {
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                // Both colons of a cast are copied together, so the type name after them is never
                // read as a parameter.
                copyUntil(i + 2); // a cast
            } else if (i + 1 < n && isNameStart(sql[i + 1])) {
                int j = i + 1;
                while (j < n && isNameChar(sql[j])) ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                int index = -1;
                for (int k = 0; k < out.names.size(); ++k) {
                    if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                        index = k;
                        break;
                    }
                }
                if (index < 0) {
                    out.names << name;
                    index = int(out.names.size()) - 1;
                }
                t += QLatin1Char('$') + QString::number(index + 1);
                i = j;
            } else {
                // A colon not followed by a name start, as in an array slice [1:2], stays as text.
                copyUntil(i + 1);
            }
        } else {
            t += c;
            ++i;
        }
    }
    return out;
}

// Rebuilds the list in the given order. A name already present (in any case) keeps its value, a
// new name starts null, and names not given are dropped.
void Params::assignNames(const QStringList& names)
{
    QList<Param> next;
    for (const QString& name : names) {
        const Param* old = find(name);
        next.append(Param{name, old ? old->value : QVariant()});
    }
    items_ = std::move(next);
}

const Param* Params::find(const QString& name) const
{
    for (const Param& p : items_) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
    }
    return nullptr;
}

Param* Params::find(const QString& name)
{
    for (Param& p : items_) {
        if (p.name.compare(name, Qt::CaseInsensitive) == 0) return &p;
    }
    return nullptr;
}

Param& Params::paramByName(const QString& name)
{
    if (Param* p = find(name)) return *p;
    throw DbError(QStringLiteral("Параметр '%1' не найден").arg(name));
}

// Each parameter needs a key in values that matches its name case-insensitively; extra keys are
// ignored, and the first parameter without one makes the call throw a DbError naming it.
void Params::bindAll(const QVariantMap& values)
{
    for (Param& p : items_) {
        auto it = values.cbegin();
        while (it != values.cend() && it.key().compare(p.name, Qt::CaseInsensitive) != 0) ++it;
        if (it == values.cend()) {
            const QString missing = p.name;
            for (Param& q : items_) q.clear(); // nothing of an earlier use is left to be sent
            throw DbError(QStringLiteral("Параметру '%1' не задано значение").arg(missing));
        }
        p.setValue(it.value());
    }
}

// Gives one value per name, in the given order, so the list lines up with the $n numbering from
// parseNamedParams; an unknown name gives a null value.
QList<QVariant> Params::valuesFor(const QStringList& names) const
{
    QList<QVariant> values;
    values.reserve(names.size());
    for (const QString& name : names) {
        const Param* p = find(name);
        values.append(p ? p->value : QVariant());
    }
    return values;
}
