// A short run of the stress program: eight workstations, each its own process, for a few seconds
// on a fresh database, straight to the server and through the forwarder that cuts their
// connections at random; every one of its checks must pass.
#include "TestDb.h"
#include "TestMain.h"

#include <QProcess>
#include <QRegularExpression>

class TestStress : public QObject {
    Q_OBJECT
private slots:
    void eightWorkstations_data()
    {
        QTest::addColumn<QStringList>("network");
        QTest::newRow("straight to the server") << QStringList{};
        QTest::newRow("connections cut at random") << QStringList{"--cut", "0.003", "--latency", "1"};
    }
    void eightWorkstations()
    {
        QFETCH(QStringList, network);
        FreshDatabase db;
        QProcess stress;
        stress.setProcessChannelMode(QProcess::MergedChannels);
        stress.start(VARNEK_STRESS_PROGRAM,
                     QStringList{db.name(), testdb::socketDir(), "--seconds", "5", "--clients", "8", "--seed", "7"} + network);
        QVERIFY(stress.waitForFinished(90000));
        const QString output = QString::fromUtf8(stress.readAll());
        qInfo().noquote() << output;
        QCOMPARE(stress.exitCode(), 0);
        QVERIFY(output.contains("stress: all checks passed"));
        QVERIFY(!output.contains("FAIL"));
        if (!network.isEmpty()) {
            const QRegularExpressionMatch cuts = QRegularExpression("forwarder: .* (\\d+) cuts").match(output);
            QVERIFY2(cuts.hasMatch() && cuts.captured(1).toInt() > 0, "the forwarder cut connections");
        }
    }
};

VARNEK_TEST_MAIN(TestStress)
#include "test_stress.moc"
