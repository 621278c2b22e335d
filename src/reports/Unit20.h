// The detailed report by workers: per worker every item, operation kind, colour and product kind
// with hours, defects, quantity and amount, then the worker's auxiliary works and average
// piecework by day and night, the totals and the worker's piecework price per hour.
#pragma once

#include "ReportForm.h"

class TForm20 : public ReportForm {
public:
    explicit TForm20(Connection* connection = nullptr);

    // The statement of w_Report, parameters data1 to data22 (data9/data10 bound the shift records).
    static const QString kSql;

    Query* w_Report;
};

extern TForm20* Form20;
