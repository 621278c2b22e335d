// A running program for one test case: scripted user, fresh database, every window created.
#pragma once

#include "TestDb.h"
#include "UiScript.h"

#include <functional>

class AppFixture {
public:
    // The program connects to the test cluster, or to the server given (a forwarder's address).
    explicit AppFixture(const QString& server = QString());
    ~AppFixture();

    // Logs in with the code and runs the body while the journal is shown; the journal then closes.
    void inJournal(const std::function<void()>& body, const QString& code = QStringLiteral("5829"));

    UiScript script;
    FreshDatabase db;
    bool started = false;
};
