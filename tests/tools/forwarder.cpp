// The forwarder on its own, for trying the program over a poor network by hand:
//
//   varnek-forwarder --server SOCKET_DIR [--listen ADDRESS] [--latency MS] [--cut P] [--seed N]
//
// then `varnek-erp DATABASE ADDRESS`. It prints the address it listens on, runs until interrupted
// (Ctrl+C) and prints the connections forwarded and the cuts made.
#include "Forwarder.h"

#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <exception>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

QString option(const QStringList& args, const QString& name, const QString& fallback = {})
{
    const int i = args.indexOf(name);
    return i >= 0 && i + 1 < args.size() ? args[i + 1] : fallback;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    Forwarder::Options o;
    o.server = option(args, "--server");
    o.listenAddress = option(args, "--listen");
    o.latencyMs = option(args, "--latency", "0").toInt();
    o.cutChance = option(args, "--cut", "0").toDouble();
    o.seed = option(args, "--seed", "1").toUInt();
    if (o.server.isEmpty() || args.contains("--help")) {
        std::fputs("usage: varnek-forwarder --server SOCKET_DIR|HOST [--listen ADDRESS] [--latency MS] [--cut P] [--seed N]\n", stderr);
        return 2;
    }
    Forwarder forwarder(o);
    try {
        forwarder.start();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("forwarder: listening on %s:5432 -> %s, latency %d ms each way, cut chance %g per message, seed %u\n",
                qPrintable(forwarder.address()), qPrintable(o.server), o.latencyMs, o.cutChance, o.seed);
    std::fflush(stdout);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!g_stop) pause();
    forwarder.stop();
    const Forwarder::Counts c = forwarder.counts();
    std::printf("forwarder: %lld connections, %lld messages, %lld cuts (%lld requests lost, %lld answers lost)\n", c.connections,
                c.messages, c.cuts, c.requestsLost, c.answersLost);
    return 0;
}
