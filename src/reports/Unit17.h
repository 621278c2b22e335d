// The report by products: per nomenclature group the good quantity and the boxes of each operation
// kind, colour and product kind, with the group's sums and the period's totals.
#pragma once

#include "ReportForm.h"

class TForm17 : public ReportForm {
public:
    explicit TForm17(Connection* connection = nullptr);

    // The statement of t_Report, parameters data1 and data2.
    static const QString kSql;

    Query* t_Report;
};

extern TForm17* Form17;
