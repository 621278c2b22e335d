// The application object: routes exceptions that escape event handling to the general error display.
#include "Application.h"

#include "Seams.h"

#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPushButton>
#include <QLocale>
#include <QTranslator>
#include "platform/data/DbError.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Widgets take the Russian locale (month and day names, dialog buttons); the numbers the
    // system writes keep the decimal separator of the system's own locale (FormatSettings).
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

namespace {

// Enter on a focused button presses it, also on the buttons that are not the window's default
// (those leave Enter to the window otherwise, and nothing would happen).
bool pressFocusedButton(QObject* receiver, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) || key->modifiers() != Qt::NoModifier) return false;
    auto* button = qobject_cast<QPushButton*>(receiver);
    if (!button || button->autoDefault() || !button->isEnabled()) return false;
    button->click();
    return true;
}

} // namespace

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        if (pressFocusedButton(receiver, event)) return true;
        return QApplication::notify(receiver, event);
    } catch (const DbError& e) {
        ui::showError(describeDbError(e));
    } catch (const std::exception& e) {
        ui::showError(QString::fromUtf8(e.what()));
    }
    return false;
}
