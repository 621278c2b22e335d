// A running program for one test case: scripted user, fresh database, every window created.
#pragma once

#include "TestDb.h"
#include "UiScript.h"

class AppFixture {
public:
    // The program connects to the test cluster, or to the server given (a forwarder's address).
    explicit AppFixture(const QString& server = QString());
    ~AppFixture();

    UiScript script;
    FreshDatabase db;
    bool started = false;
};
