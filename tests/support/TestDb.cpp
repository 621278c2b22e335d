// The throwaway database cluster of the tests.
#include "TestDb.h"

#include "db/Unit6.h"
#include "platform/data/DbError.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QtGlobal>
#include <stdexcept>

namespace testdb {

namespace {

// The maintenance connection of the cluster the tests use now (a test program may switch to a
// cluster of its own, and stop and start its server).
void adminExec(const QString& sql)
{
    static Connection c;
    const QString wanted = adminConnectionString(QStringLiteral("postgres"));
    if (!c.connected() || c.connectionString() != wanted) {
        c.setConnectionString(wanted);
        c.open();
    }
    try {
        c.exec(sql);
    } catch (const DbError& e) {
        if (!e.connectionLost()) throw;
        c.exec(sql); // the server was restarted since: once more on a new session
    }
}

} // namespace

QString socketDir()
{
    const QString dir = qEnvironmentVariable("VARNEK_TEST_PGHOST");
    if (dir.isEmpty())
        throw std::runtime_error("VARNEK_TEST_PGHOST is not set: run the tests through ctest (scripts/test), "
                                 "which starts the test database cluster");
    return dir;
}

QString createFresh()
{
    static int counter = 0;
    const QString name = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
    adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE varnek_tpl STRATEGY FILE_COPY").arg(name));
    return name;
}

void drop(const QString& name)
{
    try {
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    } catch (...) {
        // A database left behind goes with the cluster.
    }
}

QString connectionString(const QString& name) { return TDataModule6::ConnectionString(name, socketDir()); }

QString adminConnectionString(const QString& name)
{
    return connectionString(name).replace(QStringLiteral("UID=sys;"), QStringLiteral("UID=postgres;"));
}

QStringList programArguments(const QString& name)
{
    return {QStringLiteral("varnek-erp"), name, socketDir()};
}

} // namespace testdb

FreshDatabase::FreshDatabase() : name_(testdb::createFresh())
{
    conn_.setConnectionString(testdb::adminConnectionString(name_));
    conn_.open();
}

FreshDatabase::~FreshDatabase()
{
    conn_.close();
    testdb::drop(name_);
}

QVariant FreshDatabase::scalar(const QString& sql)
{
    const ResultSet rs = conn_.exec(sql);
    if (rs.rows.isEmpty() || rs.rows[0].isEmpty()) return {};
    return rs.rows[0][0];
}
