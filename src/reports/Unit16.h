// The report by workers: per worker and nomenclature group the output, the auxiliary work and
// average piecework amounts of the group, subtotals, the worker's totals and the period's totals.
#pragma once

#include "ReportForm.h"

class TForm16 : public ReportForm {
public:
    explicit TForm16(Connection* connection = nullptr);

    // The statement of t_Report, parameters data1 to data12 (data1/data2 bound the shift records).
    static const QString kSql;

    Query* t_Report;
};

extern TForm16* Form16;
