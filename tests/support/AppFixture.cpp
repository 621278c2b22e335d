// A running program for one test case: scripted user, fresh database, every window created.
#include "AppFixture.h"

#include "core/Startup.h"

AppFixture::AppFixture(const QString& server)
{
    QStringList arguments = db.programArguments();
    if (!server.isEmpty()) arguments[2] = server;
    started = CreateApplicationWindows(arguments);
}

AppFixture::~AppFixture() { DestroyApplicationWindows(); }
