// Hints (tool tips). A hint's text keeps its carriage returns as the program wrote them;
// the tool tip shows each as a line break, and the hint names the control for screen readers.
#pragma once

#include <QString>
#include <QVariant>
#include <QWidget>

namespace velmora {

inline void SetHint(QWidget* widget, const QString& hint) {
    widget->setProperty("hint", hint);
    QString shown = hint;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    widget->setToolTip(shown);
    // Screen readers name a button or a tool panel by its hint.
    shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    widget->setAccessibleName(shown);
}

inline QString Hint(const QWidget* widget) {
    return widget->property("hint").toString();
}

}  // namespace velmora
