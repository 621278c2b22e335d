// The application object: speaks Russian in Qt's own texts (calendars, dialogs, context menus) and
// routes exceptions that escape event handling to the general error display.
#pragma once

#include <QApplication>

class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
