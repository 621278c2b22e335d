// The month-end actions as they are asked and told.
#include "MonthEnd.h"

#include "platform/Format.h"
#include "platform/ui/Seams.h"

namespace monthend {

namespace {

// This is the caption of both the question and the closing message, so the two boxes read as one
// action.
const QString kRebuildCaption = QStringLiteral("Перестроить");

} // namespace

// Only Rows::Shift gets the shift text; every other value gets the auxiliary and average-piecework
// text.
QString rebuildQuestion(Rows rows, const monthsheet::MonthRange& month)
{
    if (rows == Rows::Shift)
        return QStringLiteral("Перестроить табель по сменам за %1?\nЧасы смен №1, №2, №3 и переработки за месяц будут "
                              "заменены часами из записей журнала.")
            .arg(month.title());
    return QStringLiteral("Перестроить часы хоз. работ и среднесдельной за %1?\nЭти часы за месяц будут заменены часами "
                          "из записей хоз. работ и среднесдельной.")
        .arg(month.title());
}

QString rebuildDone(Rows rows, const monthsheet::MonthRange& month, long long count)
{
    // countText is given the noun's three forms and picks the one that fits the count.
    const QString lines = countText(count, QStringLiteral("строка"), QStringLiteral("строки"), QStringLiteral("строк"));
    if (rows == Rows::Shift) return QStringLiteral("Табель по сменам за %1 перестроен: %2.").arg(month.title(), lines);
    return QStringLiteral("Часы хоз. работ и среднесдельной за %1 перестроены: %2.").arg(month.title(), lines);
}

QString averageRateDone(const monthsheet::MonthRange& month, const AverageRateResult& result)
{
    // With no records, the message says so and leaves out the record and change counts.
    if (result.records == 0) return QStringLiteral("Средняя сдельная за %1: записей среднесдельной за месяц нет.").arg(month.title());
    const QString records = countText(result.records, QStringLiteral("записи"), QStringLiteral("записей"), QStringLiteral("записей"));
    // Zero changes get their own phrase rather than a count of zero records.
    const QString changed = result.changed == 0
                                ? QStringLiteral("цены не изменились")
                                : QStringLiteral("цена изменилась в ")
                                      + countText(result.changed, QStringLiteral("записи"), QStringLiteral("записях"), QStringLiteral("записях"));
    return QStringLiteral("Средняя сдельная за %1 рассчитана для %2 среднесдельной; %3.").arg(month.title(), records, changed);
}

bool rebuildMonth(QProgressBar* bar, Rows rows, const monthsheet::MonthRange& month)
{
    // Any answer but Да, including closing the box, returns before anything is touched.
    if (ui::messageBox(rebuildQuestion(rows, month), kRebuildCaption, ui::MB_ICONQUESTION | ui::MB_YESNO) != ui::IDYES)
        return false;
    long long count = 0;
    // The lambda runs inside rebuildWithProgress, which hands it the bar's progress callback.
    // count is captured by reference so the rebuild's row count survives the call.
    monthsheet::rebuildWithProgress(bar, month, [&](const auto& progress) {
        count = rows == Rows::Shift ? RebuildShiftHours(month.month, month.year, progress)
                                    : RebuildAuxiliaryHours(month.month, month.year, progress);
    });
    // The bar is already hidden here, because rebuildWithProgress's guard hides it on return.
    ui::messageBox(rebuildDone(rows, month, count), kRebuildCaption, ui::MB_ICONINFORMATION);
    return true;
}

} // namespace monthend
