// The message boxes, or the sink that stands in for them.
#include "shell/Messages.h"

#include <QApplication>
#include <QMessageBox>

namespace velmora {

namespace {

TMessageSink& Sink() {
    static TMessageSink sink;
    return sink;
}

void ShowBox(TMessageKind kind, const QString& text) {
    if (Sink()) {
        Sink()(kind, text);
        return;
    }
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(kind == TMessageKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    QApplication::applicationDisplayName(), shown, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

}  // namespace

TMessageSink SetMessageSink(TMessageSink sink) {
    TMessageSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void ShowMessage(const QString& text) {
    ShowBox(TMessageKind::Message, text);
}
void ShowError(const QString& text) {
    ShowBox(TMessageKind::Error, text);
}

}  // namespace velmora
