// The month's figures as Qt Charts: the chart each tab of "Диаграммы" shows, the same chart as a
// picture of report pages (one landscape page each, for "Печать"), and as a PNG file.
#pragma once

#include "MonthCharts.h"
#include "platform/report/Pages.h"

#include <QSize>
#include <memory>

class QChart;

namespace monthcharts {

enum class Chart {
    Days,    // the workshop's money per day: piecework, auxiliary works, average piecework, stacked
    Groups,  // money per nomenclature group
    Workers, // the twenty workers with the most money, with their hours
};
inline constexpr Chart kCharts[] = {Chart::Days, Chart::Groups, Chart::Workers};

// "Сумма по дням" and the like: the chart's title without the month.
QString chartTitle(Chart chart);
// "Нет данных за месяц": across the axes of a chart with nothing to show.
QString emptyNote();
// The chart of the figures with its title and the month; the caller owns it.
QChart* makeChart(Chart chart, const MonthFigures& figures);
// The chart as a picture of report pages, drawn from a chart of its own.
std::shared_ptr<const report::Drawing> chartPicture(Chart chart, const MonthFigures& figures);
// Every chart on a landscape A4 page of its own, in the order of kCharts.
report::Document chartPages(const MonthFigures& figures);
// Writes the chart to a PNG file; false when the file cannot be written.
bool savePng(Chart chart, const MonthFigures& figures, const QString& path, const QSize& size = QSize(1600, 900));

} // namespace monthcharts
