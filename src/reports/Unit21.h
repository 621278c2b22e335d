// The detailed report by products: per nomenclature group every item, operation kind, colour and
// product kind with defects, boxes, quantity and amount, the group's sums and the period's totals.
#pragma once

#include "ReportForm.h"

class TForm21 : public ReportForm {
public:
    explicit TForm21(Connection* connection = nullptr);

    // The statement of i_Report, parameters data1 and data2.
    static const QString kSql;

    Query* i_Report;
};

extern TForm21* Form21;
