// --help, --version and the one-line answer when no window can be opened.
#include "shell/CommandLine.h"

#include <QMessageLogger>
#include <QString>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Quoted.h"
#include "profile/HelpLanguage.h"
#include "profile/SettingsFile.h"

#ifndef VELMORA_VERSION
#error "VELMORA_VERSION is set by the build"
#endif

namespace velmora {

const TCommandLineTexts DutchCommandLineTexts = {
    "Gebruik: velmora [--help | --version | BESTAND]\n"
    "\n"
    "Velmora is een patience met twee spellen kaarten. Het opent zijn venster: eerst\n"
    "de naam van de speler, dan de tafel.\n"
    "\n"
    "  BESTAND     verder spelen vanaf de stand in BESTAND (een spel dat met Bewaren\n"
    "              is bewaard, meestal *.vlm), zoals Stand openen in het menu Bestand\n"
    "  --help      deze tekst tonen en stoppen\n"
    "  --version   het versienummer tonen en stoppen\n"
    "\n"
    "Instellingen en scores staan in $XDG_CONFIG_HOME/velmora/Velmora.ini,\n"
    "zonder XDG_CONFIG_HOME in ~/.config/velmora/Velmora.ini.\n"
    "Of een genummerd spel te winnen is, zegt velmora-solve.\n",
    "velmora: onbekend argument '%1' (zie velmora --help)",
    "velmora: geen beeldscherm bereikbaar; start het spel vanuit een bureaubladsessie.",
    "velmora: één standbestand tegelijk; '%1' is er één te veel (zie velmora --help)",
};

const TCommandLineTexts EnglishCommandLineTexts = {
    "Usage: velmora [--help | --version | FILE]\n"
    "\n"
    "Velmora is a patience game with two packs of cards. It opens its window: first\n"
    "the player's name, then the table.\n"
    "\n"
    "  FILE        play on from the position in FILE (a game kept with Save, usually\n"
    "              *.vlm), as Open position in the File menu does\n"
    "  --help      show this text and end\n"
    "  --version   show the version number and end\n"
    "\n"
    "Settings and scores are kept in $XDG_CONFIG_HOME/velmora/Velmora.ini,\n"
    "without XDG_CONFIG_HOME in ~/.config/velmora/Velmora.ini.\n"
    "Whether a numbered game can be won, velmora-solve tells.\n",
    "velmora: unknown argument '%1' (see velmora --help)",
    "velmora: no display can be reached; start the game from a desktop session.",
    "velmora: one position file at a time; '%1' is one too many (see velmora --help)",
};

namespace {

// The settings file's language when it names one, otherwise the desktop's: a terminal
// answer follows the desktop until the player has chosen a language in the game, whose
// windows keep their own rule (the stored option, Dutch when none is stored).
const TCommandLineTexts& Texts() {
    return CommandLineDutch(SettingsFilePath()) ? DutchCommandLineTexts : EnglishCommandLineTexts;
}

void PrintLine(std::FILE* to, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), to);
    std::fputc('\n', to);
    std::fflush(to);
}

struct THeldMessage {
    QtMsgType Type;
    QByteArray File, Function, Category, Text;
    int Line;
};

std::vector<THeldMessage>* Held = nullptr;
// The window system may report from a thread of its own while it starts.
std::mutex HeldLock;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        // The window system cannot start: the program ends here, in one line.
        PrintLine(stderr, QString::fromUtf8(Texts().NoDisplay));
        std::_Exit(1);
    }
    const std::lock_guard<std::mutex> hold(HeldLock);
    if (!Held) return;
    Held->push_back({type, QByteArray(context.file), QByteArray(context.function),
                     QByteArray(context.category), text.toUtf8(), context.line});
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Texts().Help, stdout);
            std::fflush(stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("velmora %s\n", VELMORA_VERSION);
            std::fflush(stdout);
            return 0;
        }
    }
    return std::nullopt;
}

namespace {

// An argument that names a file: anything but an option ("-" alone is no file either).
bool IsFileArgument(const char* arg) {
    return arg[0] != '\0' && arg[0] != '-';
}

}  // namespace

std::optional<int> RefuseArguments(int argc, char* argv[]) {
    bool file = false;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (!IsFileArgument(argv[i])) {
            PrintLine(stderr, QString::fromUtf8(Texts().UnknownArgument)
                                  .arg(QString::fromStdString(Escaped(arg.toStdString(), 60))));
            return 2;
        }
        if (file) {
            PrintLine(stderr, QString::fromUtf8(Texts().SecondFile)
                                  .arg(QString::fromStdString(Escaped(arg.toStdString(), 60))));
            return 2;
        }
        file = true;
    }
    return std::nullopt;
}

QString PositionFileArgument(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (!IsFileArgument(argv[i])) continue;
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // A desktop that hands over a URL in place of the path.
        if (arg.startsWith(QStringLiteral("file:"))) return QUrl(arg).toLocalFile();
        return arg;
    }
    return {};
}

void BeginWindowSystemStart() {
    const std::lock_guard<std::mutex> hold(HeldLock);
    Held = new std::vector<THeldMessage>();
    qInstallMessageHandler(HoldMessage);
}

void EndWindowSystemStart() {
    qInstallMessageHandler(nullptr);
    std::vector<THeldMessage>* held = nullptr;
    {
        const std::lock_guard<std::mutex> hold(HeldLock);
        held = Held;
        Held = nullptr;
    }
    for (const THeldMessage& m : *held) {
        const QMessageLogger log(m.File.isEmpty() ? nullptr : m.File.constData(), m.Line,
                                 m.Function.isEmpty() ? nullptr : m.Function.constData(),
                                 m.Category.isEmpty() ? nullptr : m.Category.constData());
        switch (m.Type) {
            case QtDebugMsg:
                log.debug("%s", m.Text.constData());
                break;
            case QtInfoMsg:
                log.info("%s", m.Text.constData());
                break;
            case QtCriticalMsg:
                log.critical("%s", m.Text.constData());
                break;
            default:
                log.warning("%s", m.Text.constData());
                break;
        }
    }
    delete held;
}

}  // namespace velmora
