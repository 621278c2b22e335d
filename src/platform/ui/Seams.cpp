// The seams through which windows reach the desktop.
#include "Seams.h"

#include "Form.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace ui {

namespace {

// Set by terminateApplication and cleared only by resetTermination; terminationRequested reads it.
bool g_terminated = false;

// The flags split into two nibbles: the high one picks the icon and the low one the buttons. For
// MB_ICONQUESTION | MB_YESNO (36), 36 & 0xF0 is 32 (Question) and 36 & 0x0F is 4 (Yes/No).
int showRealMessageBox(const QString& text, const QString& caption, int flags)
{
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption);
    box.setText(text);
    const int icon = flags & 0xF0;
    box.setIcon(icon == MB_ICONSTOP ? QMessageBox::Critical
                : icon == MB_ICONQUESTION ? QMessageBox::Question
                : icon == MB_ICONWARNING ? QMessageBox::Warning
                : icon == MB_ICONINFORMATION ? QMessageBox::Information
                                             : QMessageBox::NoIcon);
    if ((flags & 0x0F) == MB_YESNO) {
        QPushButton* yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        // Escape presses No, so any close that is not Yes answers IDNO.
        return box.clickedButton() == yes ? IDYES : IDNO;
    }
    // Every other button value gets a single OK, which is also the Escape button, so the answer is
    // always IDOK.
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return IDOK;
}

} // namespace

Hooks productionHooks()
{
    Hooks h;
    h.messageBox = showRealMessageBox;
    h.runModal = [](Form* form) { return form->exec(); };
    h.terminate = [] {
        // Ends every running modal loop now, and the main loop even if it has not started yet.
        QCoreApplication::exit(0);
        QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
    };
    h.openFile = [](const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    h.runPreview = [](QWidget* preview) {
        // Only a dialog is run; any other widget is passed over without being shown.
        if (auto* dlg = qobject_cast<QDialog*>(preview)) dlg->exec();
    };
    h.saveFileName = [](const QString& caption, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggested, filter);
    };
    return h;
}

Hooks& hooks()
{
    // Built on the first call; tests replace its members through the returned reference.
    static Hooks h = productionHooks();
    return h;
}

int messageBox(const QString& text, const QString& caption, int flags)
{
    return hooks().messageBox(text, caption, flags);
}

void showError(const QString& text)
{
    messageBox(text, QStringLiteral("Ошибка"), MB_ICONSTOP);
}

void terminateApplication()
{
    // The flag is set before the hook runs, so terminationRequested already reports true while the
    // loops are ending.
    g_terminated = true;
    hooks().terminate();
}

bool terminationRequested() { return g_terminated; }

void resetTermination() { g_terminated = false; }

void openWithDesktop(const QString& path)
{
    // Falls back to a question only when the desktop cannot open the file.
    if (hooks().openFile(path)) return;
    const QString file = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QString text = QStringLiteral("Файл сохранён:\n%1\n\nПрограмма, которая открывает такие файлы, не найдена. "
                                        "Открыть папку с файлом?")
                             .arg(file);
    // The folder is opened through the same hook; if that fails too, nothing more is said.
    if (messageBox(text, QStringLiteral("Экспорт"), MB_ICONQUESTION | MB_YESNO) == IDYES)
        hooks().openFile(QFileInfo(path).absolutePath());
}

void runPreview(QWidget* preview) { hooks().runPreview(preview); }

QString saveFileName(const QString& caption, const QString& suggested, const QString& filter)
{
    return hooks().saveFileName(caption, suggested, filter);
}

} // namespace ui
