// The scripted user of the tests.
#include "UiScript.h"

#include "platform/ui/Form.h"

// saved_ copies the hooks before any are replaced, so the destructor can restore them.
UiScript::UiScript() : saved_(ui::hooks())
{
    ui::resetTermination();
    ui::Hooks& h = ui::hooks();
    h.messageBox = [this](const QString& text, const QString& caption, int flags) {
        // Each reply, whether queued or default, is recorded with the box's text, caption and
        // flags.
        int reply = answers_.isEmpty() ? ((flags & 0x0F) == ui::MB_YESNO ? ui::IDNO : ui::IDOK) : answers_.dequeue();
        messages.append({text, caption, flags, reply});
        return reply;
    };
    h.runModal = [this](Form* form) {
        modalShown << form->objectName();
        // A window with no queued step is recorded as an error and rejected, so the test does not
        // block on it.
        if (steps_.isEmpty()) {
            errors << QStringLiteral("unexpected modal window %1").arg(form->objectName());
            form->reject();
            return form->result();
        }
        Step step = steps_.dequeue();
        // An empty expected name accepts any window; on a mismatch the error is recorded and the
        // action still runs on the shown form.
        if (!step.objectName.isEmpty() && step.objectName != form->objectName())
            errors << QStringLiteral("expected window %1, shown %2").arg(step.objectName, form->objectName());
        if (step.action) step.action(form);
        // Rejecting a window the action left open lets runModal return, with the rejection as its
        // result.
        if (form->isVisible()) {
            errors << QStringLiteral("window %1 was left open").arg(form->objectName());
            form->reject();
        }
        return form->result();
    };
    h.terminate = [this] { ++terminations; };
    h.openFile = [this](const QString& path) {
        openedFiles << path;
        return desktopOpens;
    };
    h.runPreview = [this](QWidget* w) {
        ++previews;
        if (previewAction) previewAction(w);
    };
    h.saveFileName = [this](const QString& caption, const QString&, const QString&) {
        saveDialogs << caption;
        return savePaths_.isEmpty() ? QString() : savePaths_.dequeue();
    };
}

UiScript::~UiScript()
{
    ui::hooks() = saved_;
    ui::resetTermination();
}

void UiScript::onModal(const QString& objectName, std::function<void(Form*)> action)
{
    steps_.enqueue({objectName, std::move(action)});
}

QStringList UiScript::messageTexts() const
{
    QStringList out;
    for (const MessageRecord& m : messages) out << m.text;
    return out;
}

// The queued answers, save paths and modal steps, desktopOpens, previews and previewAction are
// kept.
void UiScript::clear()
{
    messages.clear();
    modalShown.clear();
    openedFiles.clear();
    errors.clear();
    saveDialogs.clear();
    terminations = 0;
}
