// A folder of its own for the workbooks a test program writes: each case starts with no
// spreadsheet application, and what it shows is saved into the folder.
#pragma once

#include "platform/sheet/Sheet.h"

#include <QTemporaryDir>

class ExportFolder {
public:
    // For a test's init(): exports go into the folder, and no application or workbook is left
    // from the case before.
    void start()
    {
        qputenv("VARNEK_EXPORT_DIR", dir_.path().toUtf8());
        SheetApplication::shutdown();
    }
    // For a test's cleanup().
    void finish() { SheetApplication::shutdown(); }

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};
