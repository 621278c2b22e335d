// A throwaway database cluster of one test program.
#include "OwnCluster.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtGlobal>
#include <stdexcept>

// The directory name carries the process id, so test programs running at the same time get
// separate clusters; the earlier VARNEK_TEST_PGHOST is kept so the destructor can restore it.
OwnCluster::OwnCluster()
    : dir_(QStringLiteral("/tmp/varnek-own-%1").arg(QCoreApplication::applicationPid())),
      previousHost_(qgetenv("VARNEK_TEST_PGHOST"))
{
    run(QStringLiteral("test-cluster"), {QStringLiteral("start"), dir_});
    // The variable is switched only after the start script succeeds; if run throws, construction
    // fails, the destructor never runs and the variable is left as it was.
    qputenv("VARNEK_TEST_PGHOST", dir_.toUtf8());
    ready_ = true;
}

OwnCluster::~OwnCluster()
{
    // Restored before the stop script runs, so later tests use the shared cluster even when
    // stopping fails.
    qputenv("VARNEK_TEST_PGHOST", previousHost_);
    try {
        run(QStringLiteral("test-cluster"), {QStringLiteral("stop"), dir_});
    } catch (...) {
        // The directory is in /tmp; a failed removal is left to the system.
    }
}

// stop, kill and start act on the data directory under dir_, through a different script from the
// one the constructor and destructor call.
void OwnCluster::stop() { run(QStringLiteral("pg-cluster"), {QStringLiteral("stop"), dir_ + QStringLiteral("/data")}); }

void OwnCluster::kill() { run(QStringLiteral("pg-cluster"), {QStringLiteral("kill"), dir_ + QStringLiteral("/data")}); }

void OwnCluster::start() { run(QStringLiteral("pg-cluster"), {QStringLiteral("start"), dir_ + QStringLiteral("/data")}); }

void OwnCluster::run(const QString& script, const QStringList& arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(VARNEK_SCRIPTS_DIR "/") + script, arguments);
    // A script still running after 120 seconds, one that crashes, or one with a nonzero exit code
    // throws, with its merged output in the message.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("%1 %2 failed: %3")
                                     .arg(script, arguments.join(QLatin1Char(' ')), QString::fromUtf8(p.readAll()))
                                     .toStdString());
}
