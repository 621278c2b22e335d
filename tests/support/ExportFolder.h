// A folder of its own for the workbooks a test program writes: each case starts with no
// spreadsheet application and an empty folder, and what it shows is saved into the folder.
#pragma once

#include "platform/sheet/Sheet.h"

#include <QDir>
#include <QTemporaryDir>

class ExportFolder {
public:
    // For a test's init(): exports go into the folder, and no application, workbook or file is
    // left from the case before (workbooks are named by what they hold).
    void start()
    {
        qputenv("VARNEK_EXPORT_DIR", dir_.path().toUtf8());
        SheetApplication::shutdown();
        QDir folder(dir_.path());
        folder.removeRecursively();
        QDir().mkpath(dir_.path());
    }
    // For a test's cleanup().
    void finish() { SheetApplication::shutdown(); }

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};
