// Number and date texts: one set of format settings for everything the user sees.
#include "Format.h"

#include <QLocale>
#include <cmath>

FormatSettings FormatSettings::fromSystemLocale()
{
    const QLocale loc = QLocale::system();
    FormatSettings s;
    // decimalPoint and groupSeparator are strings of which only the first character is kept, with
    // ',' and a no-break space used when the locale gives none; the short date format is
    // dd.MM.yyyy whatever the locale says.
    s.decimalSeparator = loc.decimalPoint().isEmpty() ? QLatin1Char(',') : loc.decimalPoint().at(0);
    s.thousandSeparator = loc.groupSeparator().isEmpty() ? QChar(0x00A0) : loc.groupSeparator().at(0);
    s.shortDateFormat = QStringLiteral("dd.MM.yyyy");
    return s;
}

FormatSettings& FormatSettings::current()
{
    // Built from the system locale on first use; the reference is writable, so changing a field
    // changes every later number and date text.
    static FormatSettings settings = fromSystemLocale();
    return settings;
}

namespace {

// Decimal digits and exponent of a value: value = 0.d1d2d3... * 10^(exp+1), digits without
// trailing zeros, at most 15 significant digits, the shortest that reads back the same.
struct Decimal {
    bool negative = false;
    QString digits; // empty for zero
    int exp = 0;    // exponent of the first digit
};

Decimal toDecimal(double v)
{
    Decimal d;
    if (v == 0 || !std::isfinite(v)) return d;
    d.negative = v < 0;
    const double a = std::fabs(v);
    QString e;
    for (int p = 1; p <= 15; ++p) {
        e = QString::number(a, 'e', p - 1);
        if (e.toDouble() == a) break;
    }
    const int ePos = e.indexOf(QLatin1Char('e'));
    QString mant = e.left(ePos);
    mant.remove(QLatin1Char('.'));
    while (mant.size() > 1 && mant.endsWith(QLatin1Char('0'))) mant.chop(1);
    d.digits = mant;
    d.exp = e.mid(ePos + 1).toInt();
    return d;
}

// Fixed-point text of a decimal with a point, no grouping.
QString fixedText(const Decimal& d)
{
    if (d.digits.isEmpty()) return QStringLiteral("0");
    QString out;
    const int n = d.digits.size();
    // Example: digits "12" with exp 2 gives "120", digits "125" with exp 0 gives "1.25", and
    // digits "5" with exp -2 gives "0.05".
    if (d.exp < 0) {
        out = QStringLiteral("0.") + QString(-d.exp - 1, QLatin1Char('0')) + d.digits;
    } else if (d.exp + 1 >= n) {
        out = d.digits + QString(d.exp + 1 - n, QLatin1Char('0'));
    } else {
        out = d.digits.left(d.exp + 1) + QLatin1Char('.') + d.digits.mid(d.exp + 1);
    }
    return d.negative ? QLatin1Char('-') + out : out;
}

QString generalText(double v)
{
    if (std::isnan(v)) return QStringLiteral("NAN");
    if (std::isinf(v)) return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    const Decimal d = toDecimal(v);
    // Exponent form is used from 1E15 up and below 1E-5: 0.000001 gives "1E-6", while 0.00001
    // stays "0.00001".
    if (!d.digits.isEmpty() && (d.exp >= 15 || d.exp < -5)) {
        QString m = d.digits.left(1);
        if (d.digits.size() > 1) m += QLatin1Char('.') + d.digits.mid(1);
        return (d.negative ? QStringLiteral("-") : QString()) + m + QLatin1Char('E') + QString::number(d.exp);
    }
    return fixedText(d);
}

// Rounds the decimal digits to the given number of decimals; half: even neighbour or away from zero.
QString roundedFixed(double v, int decimals, bool halfEven)
{
    // Rounding works on the shortest decimal text, not on the binary value: 2.675 has digits
    // "2675", so two decimals give "2.68" in both modes.
    Decimal d = toDecimal(v);
    if (d.digits.isEmpty()) return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
    // Digits of the integer and fraction parts as one string with a known point position.
    QString all = d.digits;
    int point = d.exp + 1; // digits before the point
    // Leading zeros move the point to after the first digit: 0.05 becomes "005" with point 1.
    if (point <= 0) {
        all = QString(1 - point, QLatin1Char('0')) + all;
        point = 1;
    }
    if (all.size() < point) all += QString(point - all.size(), QLatin1Char('0'));
    const int keep = point + decimals;
    if (all.size() > keep) {
        const QString rest = all.mid(keep);
        const QChar first = rest[0];
        bool up = false;
        if (first > QLatin1Char('5')) {
            up = true;
        } else if (first == QLatin1Char('5')) {
            bool tail = false;
            for (int i = 1; i < rest.size(); ++i) {
                if (rest[i] != QLatin1Char('0')) tail = true;
            }
            // An exact half (a 5 followed only by zeros) goes away from zero unless halfEven; with
            // halfEven it goes up only when the last kept digit is odd, so 2.5 to 0 decimals gives
            // "2", 3.5 gives "4" and 0.05 to 1 decimal gives "0.0".
            if (tail || !halfEven) {
                up = true;
            } else {
                const QChar last = keep > 0 ? all[keep - 1] : QLatin1Char('0');
                up = (last.digitValue() % 2) == 1;
            }
        }
        all.truncate(keep);
        // The carry runs leftward through nines, and past the first digit a "1" is prepended and
        // the point moves: 9.996 to 2 decimals gives "10.00".
        if (up) {
            int i = keep - 1;
            while (i >= 0) {
                if (all[i] == QLatin1Char('9')) {
                    all[i] = QLatin1Char('0');
                    --i;
                } else {
                    all[i] = QChar(all[i].unicode() + 1);
                    break;
                }
            }
            if (i < 0) {
                all.prepend(QLatin1Char('1'));
                ++point;
            }
        }
    } else {
        all += QString(keep - all.size(), QLatin1Char('0'));
    }
    QString out = all.left(point);
    if (decimals > 0) out += QLatin1Char('.') + all.mid(point, decimals);
    // Normalise "-0.00" and leading zeros.
    while (out.size() > 1 && out.startsWith(QLatin1Char('0')) && out[1] != QLatin1Char('.')) out.remove(0, 1);
    bool zero = true;
    for (QChar c : out) {
        if (c.isDigit() && c != QLatin1Char('0')) zero = false;
    }
    // A result rounded to all zeros drops the minus, so -0.001 to 2 decimals gives "0.00".
    if (d.negative && !zero) out.prepend(QLatin1Char('-'));
    return out;
}

QString withSeparator(QString text)
{
    const QChar sep = FormatSettings::current().decimalSeparator;
    if (sep != QLatin1Char('.')) text.replace(QLatin1Char('.'), sep);
    return text;
}

} // namespace

QString floatToStr(double value) { return withSeparator(generalText(value)); }

// Always writes '.', whatever the decimal separator setting.
QString floatToSqlText(double value) { return generalText(value); }

double roundHalfEven(double value, int decimals)
{
    if (!std::isfinite(value)) return value;
    return roundedFixed(value, decimals, true).toDouble();
}

// Zeros in the mask are required digits, '#' after the point are optional decimals, and a ','
// before the point turns on grouping. With ',' as the decimal separator and a space for thousands,
// "#,##0.00" and 1234.5 give "1 234,50"; "0.##" and 3.1 give "3.1"; "#.##" and 0.5 give ",5" with
// no integer zero; an empty result becomes "0".
QString formatFloat(const QString& mask, double value)
{
    const int dot = mask.indexOf(QLatin1Char('.'));
    const QString intPart = dot < 0 ? mask : mask.left(dot);
    const QString fracPart = dot < 0 ? QString() : mask.mid(dot + 1);
    const bool grouped = intPart.contains(QLatin1Char(','));
    const int minDecimals = int(fracPart.count(QLatin1Char('0')));
    const int maxDecimals = minDecimals + int(fracPart.count(QLatin1Char('#')));
    const int minIntDigits = int(intPart.count(QLatin1Char('0')));

    QString text = roundedFixed(value, maxDecimals, false);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) text.remove(0, 1);
    QString ip = text, fp;
    const int p = text.indexOf(QLatin1Char('.'));
    if (p >= 0) {
        ip = text.left(p);
        fp = text.mid(p + 1);
    }
    while (fp.size() > minDecimals && fp.endsWith(QLatin1Char('0'))) fp.chop(1);
    if (ip == QLatin1String("0") && minIntDigits == 0) ip.clear();
    while (ip.size() < minIntDigits) ip.prepend(QLatin1Char('0'));
    if (grouped) {
        for (int i = int(ip.size()) - 3; i > 0; i -= 3) ip.insert(i, FormatSettings::current().thousandSeparator);
    }
    QString out = ip;
    if (!fp.isEmpty()) out += FormatSettings::current().decimalSeparator + fp;
    if (out.isEmpty()) out = QStringLiteral("0");
    return negative ? QLatin1Char('-') + out : out;
}

bool tryStrToFloat(const QString& text, double& value)
{
    // Both ',' and '.' are read as the decimal point, so "1,5" gives 1.5 while "1,234.5" becomes
    // "1.234.5" and fails; apart from empty text, value is overwritten even when false is
    // returned, and infinities and NaN are refused.
    QString s = text.trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    if (s.isEmpty()) return false;
    bool ok = false;
    value = s.toDouble(&ok);
    return ok && std::isfinite(value);
}

QString dateToStr(const QDate& date)
{
    return date.isValid() ? date.toString(FormatSettings::current().shortDateFormat) : QString();
}

QString dateTimeToStr(const QDateTime& dt)
{
    if (!dt.isValid()) return QString();
    QString s = dateToStr(dt.date());
    // The time is added only when it is not exactly midnight.
    if (dt.time() != QTime(0, 0)) s += QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
    return s;
}

// Fixed dd.MM.yyyy for statements, independent of the format settings.
QString sqlDateText(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }

QString countText(long long n, const QString& one, const QString& few, const QString& many)
{
    // Last two digits 11 to 14 take many; otherwise a last digit of 1 takes one, 2 to 4 takes few
    // and the rest take many. So 21 gives one, 23 gives few and 112 gives many; a negative number
    // is judged by its absolute value.
    const long long last2 = (n < 0 ? -n : n) % 100, last = last2 % 10;
    const QString& noun = last2 >= 11 && last2 <= 14 ? many : last == 1 ? one : last >= 2 && last <= 4 ? few : many;
    return QString::number(n) + QLatin1Char(' ') + noun;
}
