// A short run of the stress program: eight workstations, each its own process, for a few seconds
// on a fresh database; every one of its checks must pass.
#include "TestDb.h"
#include "TestMain.h"

#include <QProcess>

class TestStress : public QObject {
    Q_OBJECT
private slots:
    void eightWorkstations()
    {
        FreshDatabase db;
        QProcess stress;
        stress.setProcessChannelMode(QProcess::MergedChannels);
        stress.start(VARNEK_STRESS_PROGRAM, {db.name(), testdb::socketDir(), "--seconds", "5", "--clients", "8", "--seed", "7"});
        QVERIFY(stress.waitForFinished(90000));
        const QString output = QString::fromUtf8(stress.readAll());
        qInfo().noquote() << output;
        QCOMPARE(stress.exitCode(), 0);
        QVERIFY(output.contains("stress: all checks passed"));
        QVERIFY(!output.contains("FAIL"));
    }
};

VARNEK_TEST_MAIN(TestStress)
#include "test_stress.moc"
