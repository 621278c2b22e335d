// A stand-in for an export's progress button that keeps every text it is given, so that a test
// sees the progress an export showed after the export has put the caption back.
#pragma once

#include <QEvent>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class CaptionLog : public QWidget {
public:
    QStringList texts; // in order; the last is what the widget reads now

protected:
    // An export sets the text as a property; on a widget without one it is a dynamic property.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::DynamicPropertyChange
            && static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "text")
            texts << property("text").toString();
        return QWidget::event(e);
    }
};
