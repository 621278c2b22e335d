// A running program for one test case: scripted user, fresh database, every window created.
#include "AppFixture.h"

#include "core/Startup.h"
#include "core/Unit23.h"
#include "db/Roles.h"
#include "db/Unit6.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPushButton>

AppFixture::AppFixture(const QString& server)
{
    QStringList arguments = db.programArguments();
    if (!server.isEmpty()) arguments[2] = server;
    started = CreateApplicationWindows(arguments);
    // Windows a test opens without logging in work with the administrator's rights; a login takes
    // the user's role instead.
    if (started) DataModule6->ADO_DB->setRole(databaseRole(Role::Administrator));
}

AppFixture::~AppFixture() { DestroyApplicationWindows(); }

void AppFixture::inJournal(const std::function<void()>& body, const QString& code)
{
    script.onModal(QStringLiteral("Form1"), [&](Form* journal) {
        body();
        journal->close();
    });
    Form23->Edit1->setText(code);
    Form23->Button1->click();
}
