// --help, --version and the one-line answer when no window can be opened.
#include "shell/CommandLine.h"

#include <QMessageLogger>
#include <QString>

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
    "Gebruik: velmora [--help | --version]\n"
    "\n"
    "Velmora is een patience met twee spellen kaarten. Zonder argumenten opent het\n"
    "zijn venster: eerst de naam van de speler, dan de tafel.\n"
    "\n"
    "  --help      deze tekst tonen en stoppen\n"
    "  --version   het versienummer tonen en stoppen\n"
    "\n"
    "Instellingen en scores staan in $XDG_CONFIG_HOME/velmora/Velmora.ini,\n"
    "zonder XDG_CONFIG_HOME in ~/.config/velmora/Velmora.ini.\n"
    "Of een genummerd spel te winnen is, zegt velmora-solve.\n",
    "velmora: onbekend argument '%1' (zie velmora --help)",
    "velmora: geen beeldscherm bereikbaar; start het spel vanuit een bureaubladsessie.",
};

const TCommandLineTexts EnglishCommandLineTexts = {
    "Usage: velmora [--help | --version]\n"
    "\n"
    "Velmora is a patience game with two packs of cards. Started without arguments it\n"
    "opens its window: first the player's name, then the table.\n"
    "\n"
    "  --help      show this text and end\n"
    "  --version   show the version number and end\n"
    "\n"
    "Settings and scores are kept in $XDG_CONFIG_HOME/velmora/Velmora.ini,\n"
    "without XDG_CONFIG_HOME in ~/.config/velmora/Velmora.ini.\n"
    "Whether a numbered game can be won, velmora-solve tells.\n",
    "velmora: unknown argument '%1' (see velmora --help)",
    "velmora: no display can be reached; start the game from a desktop session.",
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

std::optional<int> RefuseArguments(int argc, char* argv[]) {
    if (argc <= 1) return std::nullopt;
    PrintLine(stderr, QString::fromUtf8(Texts().UnknownArgument)
                          .arg(QString::fromStdString(
                              Escaped(QString::fromLocal8Bit(argv[1]).toStdString(), 60))));
    return 2;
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
