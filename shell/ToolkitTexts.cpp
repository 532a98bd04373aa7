// Qt's translation of its own texts, from the folder where the system keeps Qt's
// translations (Debian: qt6-translations-l10n), over a small table of the program's own for
// the texts a player meets most: the standard buttons, the file dialog, the context menus.
#include "shell/ToolkitTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <cstring>

namespace velmora {

namespace {

// The toolkit's English text in its context, and the Dutch one, as Qt's own Dutch
// translation has it where it has one.
struct TToolkitText {
    const char* Context;
    const char* English;
    const char* Dutch;
};

const TToolkitText ToolkitTexts[] = {
    // The standard buttons of message boxes and button boxes.
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "Save", "Opslaan"},
    {"QPlatformTheme", "Save All", "Alles opslaan"},
    {"QPlatformTheme", "Open", "Openen"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "Yes to &All", "Ja op &alles"},
    {"QPlatformTheme", "&No", "&Nee"},
    {"QPlatformTheme", "N&o to All", "Nee &op alles"},
    {"QPlatformTheme", "Abort", "Afbreken"},
    {"QPlatformTheme", "Retry", "Opnieuw proberen"},
    {"QPlatformTheme", "Ignore", "Negeren"},
    {"QPlatformTheme", "Close", "Sluiten"},
    {"QPlatformTheme", "Cancel", "Annuleren"},
    {"QPlatformTheme", "Discard", "Verwerpen"},
    {"QPlatformTheme", "Don't Save", "Niet opslaan"},
    {"QPlatformTheme", "Close without Saving", "Sluiten zonder opslaan"},
    {"QPlatformTheme", "Help", "Help"},
    {"QPlatformTheme", "Apply", "Toepassen"},
    {"QPlatformTheme", "Reset", "Reset"},
    {"QPlatformTheme", "Restore Defaults", "Standaard herstellen"},
    {"QMessageBox", "Show Details...", "Details tonen..."},
    {"QMessageBox", "Hide Details...", "Details verbergen..."},
    // The file dialog.
    {"QFileDialog", "&Open", "&Openen"},
    {"QFileDialog", "&Save", "Op&slaan"},
    {"QFileDialog", "&Choose", "&Kiezen"},
    {"QFileDialog", "Open", "Openen"},
    {"QFileDialog", "Save As", "Opslaan als"},
    {"QFileDialog", "Look in:", "Zoeken in:"},
    {"QFileDialog", "File &name:", "Bestands&naam:"},
    {"QFileDialog", "Files of type:", "Bestanden van type:"},
    {"QFileDialog", "All Files (*)", "Alle bestanden (*)"},
    // The context menus of a text field and of the help text.
    {"QLineEdit", "&Undo", "&Ongedaan maken"},
    {"QLineEdit", "&Redo", "Opnie&uw"},
    {"QLineEdit", "Cu&t", "Kni&ppen"},
    {"QLineEdit", "&Copy", "&Kopiëren"},
    {"QLineEdit", "&Paste", "P&lakken"},
    {"QLineEdit", "Delete", "Verwijderen"},
    {"QLineEdit", "Select All", "Alles selecteren"},
    {"QWidgetTextControl", "&Undo", "&Ongedaan maken"},
    {"QWidgetTextControl", "&Redo", "Opnie&uw"},
    {"QWidgetTextControl", "Cu&t", "Kni&ppen"},
    {"QWidgetTextControl", "&Copy", "&Kopiëren"},
    {"QWidgetTextControl", "Copy &Link Location", "Koppe&ling kopiëren"},
    {"QWidgetTextControl", "&Paste", "P&lakken"},
    {"QWidgetTextControl", "Delete", "Verwijderen"},
    {"QWidgetTextControl", "Select All", "Alles selecteren"},
    {"QAbstractSpinBox", "&Select All", "Alles &selecteren"},
    {"QAbstractSpinBox", "&Step up", "&Stap omhoog"},
    {"QAbstractSpinBox", "Step &down", "Stap o&mlaag"},
};

// The table above as a translator: it answers where Qt's own translation, installed after
// it and so asked first, is missing or has no text.
class TOwnToolkitTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        if (!context || !source) return {};
        for (const TToolkitText& t : ToolkitTexts)
            if (std::strcmp(t.Context, context) == 0 && std::strcmp(t.English, source) == 0)
                return QString::fromUtf8(t.Dutch);
        return {};
    }
    bool isEmpty() const override { return false; }
};

QPointer<TOwnToolkitTexts> OwnTexts;
QPointer<QTranslator> QtTexts;
QString QtTextsFolder;  // where QtTexts was loaded from; empty when it holds nothing

}  // namespace

void UseToolkitTexts(bool dutch) {
    UseToolkitTexts(dutch, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void UseToolkitTexts(bool dutch, const QString& folder) {
    auto* app = QCoreApplication::instance();
    if (!app) return;
    // Both out first, so that the order below holds: the last installed is asked first.
    if (QtTexts) QCoreApplication::removeTranslator(QtTexts);
    if (OwnTexts) QCoreApplication::removeTranslator(OwnTexts);
    if (!dutch) return;
    if (!OwnTexts) OwnTexts = new TOwnToolkitTexts(app);
    QCoreApplication::installTranslator(OwnTexts);
    if (!QtTexts) QtTexts = new QTranslator(app);
    if (QtTextsFolder != folder) {
        // Without Qt's translation (its package not installed) the table above answers.
        QtTextsFolder = QtTexts->load(QStringLiteral("qtbase_nl"), folder) ? folder : QString();
        if (QtTextsFolder.isEmpty()) QtTexts->load(QString());  // nothing kept from before
    }
    if (!QtTextsFolder.isEmpty()) QCoreApplication::installTranslator(QtTexts);
}

}  // namespace velmora
