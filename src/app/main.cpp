// The program: starts the application, creates the windows and runs the message loop.
#include "batch/Batch.h"
#include "core/Startup.h"
#include "platform/Format.h"
#include "platform/ui/Application.h"

#include <cstdio>

namespace {

// A batch run's standard error carries its own messages only, not Qt's notes about the session.
void keepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
}

} // namespace

int main(int argc, char** argv)
{
    // A batch action from a script or a scheduled task needs no screen.
    const bool batchRun = batch::requested(argc, argv);
    if (batchRun && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (batchRun) qInstallMessageHandler(keepQtQuiet);
    Application app(argc, argv);
    app.setApplicationName(QStringLiteral("varnek-erp"));
    app.setQuitOnLastWindowClosed(false);
    FormatSettings::current() = FormatSettings::fromSystemLocale();
    if (batchRun) return batch::run(app.arguments());
    if (!CreateApplicationWindows(app.arguments())) {
        DestroyApplicationWindows();
        return 1;
    }
    const int code = app.exec();
    DestroyApplicationWindows();
    return code;
}
