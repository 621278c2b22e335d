// A throwaway database cluster of one test program, for tests that stop and start the server (the
// shared cluster of the other test programs must keep running). While it lives, FreshDatabase and
// AppFixture use it.
#pragma once

#include <QString>

class OwnCluster {
public:
    OwnCluster();  // initialises and starts it, with the template of the fresh databases
    ~OwnCluster(); // stops and removes it; the test programs' cluster is used again

    const QString& socketDir() const { return dir_; }
    bool ready() const { return ready_; }

    // Fast shutdown: sessions end, their open transactions are rolled back.
    void stop();
    // Immediate shutdown, as a crash; the next start recovers.
    void kill();
    void start();

private:
    void run(const QString& script, const QStringList& arguments);
    QString dir_;
    QByteArray previousHost_;
    bool ready_ = false;
};
