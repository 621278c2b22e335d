// Small controls the windows share.
#include "Widgets.h"

#include "platform/Clock.h"

#include "Guard.h"
#include "platform/data/Dataset.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

namespace ui {

namespace {

class KeyHook : public QObject {
public:
    KeyHook(QObject* parent, std::function<bool(QKeyEvent*)> hook) : QObject(parent), hook_(std::move(hook)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        bool consumed = false;
        guarded([&] { consumed = hook_(static_cast<QKeyEvent*>(event)); });
        return consumed;
    }

private:
    std::function<bool(QKeyEvent*)> hook_;
};

class ClickHook : public QObject {
public:
    ClickHook(QWidget* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            pressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const auto* e = static_cast<QMouseEvent*>(event);
            const bool inside = static_cast<QWidget*>(watched)->rect().contains(e->position().toPoint());
            const bool click = pressed_ && e->button() == Qt::LeftButton && inside;
            pressed_ = false;
            if (click) guarded(handler_);
        }
        return false;
    }

private:
    std::function<void()> handler_;
    bool pressed_ = false;
};

class ExitHook : public QObject {
public:
    ExitHook(QWidget* parent, std::function<void()> handler) : QObject(parent), handler_(std::move(handler)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) guarded(handler_);
        }
        return false;
    }

private:
    std::function<void()> handler_;
};

// Paints the control as it paints itself, then the frame over it while it has the focus.
class FocusFrame : public QObject {
public:
    explicit FocusFrame(QWidget* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || painting_) return false;
        auto* w = static_cast<QWidget*>(watched);
        painting_ = true;
        watched->event(event); // QObject::event is public; the widget paints itself
        painting_ = false;
        if (w->hasFocus()) {
            QPainter p(w);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::black, 2));
            p.drawRect(QRectF(w->rect()).adjusted(1, 1, -1, -1));
            p.setPen(QPen(Qt::white, 1));
            p.drawRect(QRectF(w->rect()).adjusted(2.5, 2.5, -2.5, -2.5));
        }
        return true;
    }

private:
    bool painting_ = false;
};

} // namespace

void showFocusFrame(QWidget* widget) { widget->installEventFilter(new FocusFrame(widget)); }

void onKeyDown(QWidget* widget, std::function<bool(QKeyEvent*)> hook)
{
    widget->installEventFilter(new KeyHook(widget, std::move(hook)));
}

void onClick(QWidget* widget, std::function<void()> handler)
{
    widget->installEventFilter(new ClickHook(widget, std::move(handler)));
}

void onExit(QWidget* widget, std::function<void()> handler)
{
    widget->installEventFilter(new ExitHook(widget, std::move(handler)));
}

namespace {

// Holds a box to the digits 0 to 9. The box asks the validator about every change (typing,
// pasting, dropping, and text the program sets); a refused change leaves the box as it was. A
// refusal during something the user did (a key, a paste from the context menu, a drop) is said
// in a message once the box has handled it; text the program sets is never the user's mistake.
class DigitsGuard : public QValidator {
public:
    // decimal: a point is allowed too, and a comma becomes one.
    DigitsGuard(QLineEdit* edit, const QString& field, bool decimal)
        : QValidator(edit), field_(field), decimal_(decimal)
    {
        edit->installEventFilter(this);
    }

    State validate(QString& input, int&) const override
    {
        if (decimal_) input.replace(QLatin1Char(','), QLatin1Char('.'));
        for (const QChar c : input) {
            const bool allowed = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (decimal_ && c == QLatin1Char('.'));
            if (!allowed) {
                if (userAction_) refused_ = input;
                return Invalid;
            }
        }
        return Acceptable;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ContextMenu:
        case QEvent::Drop:
        case QEvent::MouseButtonRelease:
            break;
        default:
            return false;
        }
        // The box handles the event here, so that a refusal during it is known afterwards; an
        // event the box leaves unaccepted still goes on to its parents (Enter to the window).
        userAction_ = true;
        refused_.clear();
        watched->event(event);
        userAction_ = false;
        if (!refused_.isEmpty()) {
            const QString text =
                decimal_ ? QStringLiteral("В поле \"%1\" можно вводить только цифры и десятичную точку: нужно неотрицательное "
                                          "число, например 1.25.")
                               .arg(field_)
                         : QStringLiteral("В поле \"%1\" можно вводить только цифры: нужно целое неотрицательное число.")
                               .arg(field_);
            refused_.clear();
            messageBox(text, QStringLiteral("Ошибка"), MB_ICONSTOP);
        }
        return true;
    }

private:
    QString field_;
    bool decimal_;
    bool userAction_ = false;
    mutable QString refused_;
};

} // namespace

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, bool autoDefault)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(autoDefault);
    return b;
}

void digitsOnly(QLineEdit* edit, const QString& field) { edit->setValidator(new DigitsGuard(edit, field, false)); }

void decimalOnly(QLineEdit* edit, const QString& field) { edit->setValidator(new DigitsGuard(edit, field, true)); }

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

void layoutEditor(QDialog* dialog, QWidget* fields, QPushButton* save, QPushButton* cancel)
{
    save->setDefault(true);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

} // namespace ui

// ---------------------------------------------------------------------------------------------

LookupCombo::LookupCombo(QWidget* parent) : QComboBox(parent)
{
    setMaxVisibleItems(10);
    setEditable(false);
}

void LookupCombo::setListSource(Dataset* dataset, const QString& keyField, const QString& listField)
{
    if (dataset_) disconnect(dataset_, nullptr, this, nullptr);
    dataset_ = dataset;
    keyField_ = keyField;
    listField_ = listField;
    if (dataset_) connect(dataset_, &Dataset::rowsChanged, this, &LookupCombo::reload);
    reload();
}

void LookupCombo::reload()
{
    const QVariant keep = currentIndex() >= 0 ? keyValue() : pendingKey_;
    blockSignals(true);
    clear();
    if (dataset_ && dataset_->active()) {
        const int k = dataset_->fieldIndex(keyField_);
        const int l = dataset_->fieldIndex(listField_);
        for (int r = 1; r <= dataset_->recordCount(); ++r) {
            const QVariant text = dataset_->valueAt(r, l);
            addItem(Dataset::valueText(text, dataset_->fieldType(l)), dataset_->valueAt(r, k));
        }
    }
    setCurrentIndex(-1);
    blockSignals(false);
    if (!keep.isNull()) setKeyValue(keep);
}

QVariant LookupCombo::keyValue() const
{
    return currentIndex() >= 0 ? itemData(currentIndex()) : QVariant();
}

void LookupCombo::setKeyValue(const QVariant& key)
{
    pendingKey_ = key;
    int found = -1;
    if (!key.isNull()) {
        for (int i = 0; i < count(); ++i) {
            if (itemData(i).toDouble() == key.toDouble() && itemData(i).isValid()) {
                found = i;
                break;
            }
        }
    }
    setCurrentIndex(found);
}

void LookupCombo::wheelEvent(QWheelEvent* event)
{
    // The wheel steps through the list only while the box has the focus, like the arrow keys.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

// ---------------------------------------------------------------------------------------------

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setDate(appclock::today());
    if (QCalendarWidget* cal = calendarWidget()) cal->installEventFilter(this);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == calendarWidget()) emit closeUp();
    return QDateEdit::eventFilter(watched, event);
}

bool DatePicker::focusNextPrevChild(bool next) { return QAbstractSpinBox::focusNextPrevChild(next); }

void DatePicker::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emit enterPressed();
    const QString typed = event->text();
    const bool typing = !typed.isEmpty() && typed.at(0).isPrint()
                        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typing) {
        // The whole date selected (or more than one of its parts): what is typed is a new date, from
        // its first part on; the edit would otherwise refuse a digit in place of the whole text.
        QLineEdit* text = lineEdit();
        if (text->hasSelectedText() && text->selectedText().size() > sectionText(currentSection()).size())
            setSelectedSection(sectionAt(0));
        // A separator typed after a part goes on to the next part ("5.6.2024"); after a part the edit
        // has already left (two digits typed), it is dropped.
        if (typed == QLatin1String(".") || typed == QLatin1String(",") || typed == QLatin1String("/")
            || typed == QLatin1String("-")) {
            const int next = currentSectionIndex() + 1;
            if (!text->hasSelectedText() && next < sectionCount()) setSelectedSection(sectionAt(next));
            event->accept();
            return;
        }
    }
    QDateEdit::keyPressEvent(event);
}
