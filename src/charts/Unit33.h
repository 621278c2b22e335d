// The month at a glance ("Диаграммы"): the workshop's money per day, per nomenclature group and of
// the workers with the most money, as charts; each saved as a picture or printed on its own page.
#pragma once

#include "ChartPictures.h"
#include "platform/ui/Form.h"
#include "timesheets/MonthSheet.h"

class QChartView;
class QComboBox;
class QPushButton;
class QTabWidget;
class Query;

class TForm33 : public Form, public monthsheet::MonthPickers {
    Q_OBJECT
public:
    explicit TForm33(QWidget* parent = nullptr);

    // Shows the charts of the month modally.
    void ShowForMonth(int month, int year);

    QTabWidget* PageControl1;    // one tab per chart, in the order of monthcharts::kCharts
    QList<QChartView*> Charts;   // the tabs' charts
    QPushButton* Button1;        // "Сохранить": the shown chart into a PNG file
    QPushButton* Button2;        // "Печать": every chart on its own page, in the print preview
    QPushButton* Button3;        // "Выход"

    // The figures the charts show (those of the month chosen last).
    const monthcharts::MonthFigures& Figures() const { return FFigures; }
    monthcharts::Chart ShownChart() const;

    // A month or a year chosen: its figures read and every chart drawn anew.
    void ComboBox1Change();
    void Button1Click();
    void Button2Click();

private:
    monthcharts::MonthFigures FFigures;
};

extern TForm33* Form33;
