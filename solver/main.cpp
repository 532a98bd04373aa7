// velmora-solve: which numbered games can be won, and how.
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "profile/HelpLanguage.h"
#include "profile/SettingsPlace.h"
#include "solver/Position.h"
#include "solver/PositionFile.h"
#include "solver/Report.h"
#include "solver/SolveOptions.h"
#include "solver/Solver.h"

namespace {

using namespace velmora;

// The progress line: rewritten in place on a terminal, a line every ten seconds otherwise.
class TProgressLine {
public:
    TProgressLine() : Terminal_(isatty(STDERR_FILENO) != 0) {}

    void Show(const TProgress& p) {
        if (!Terminal_ && p.Seconds < LastSeconds_ + 10) return;
        LastSeconds_ = p.Seconds;
        std::string line = "velmora-solve: " + std::to_string(p.GamesDone) + " of " +
                           std::to_string(p.GamesTotal) + " games done";
        if (!p.Searching.empty()) {
            line += "; searching game";
            for (std::size_t i = 0; i < p.Searching.size(); ++i)
                line += (i == 0 ? " " : ", ") + std::to_string(p.Searching[i]);
            line += " (" + std::to_string(p.OpenChoices) + " ace choices open, " +
                    std::to_string(p.States / 1000000) + " M states)";
        }
        line += "; " + std::to_string(static_cast<long long>(p.Seconds)) + " s";
        if (Terminal_) {
            std::fprintf(stderr, "\r%s\033[K", line.c_str());
            Shown_ = true;
        } else {
            std::fprintf(stderr, "%s\n", line.c_str());
        }
        std::fflush(stderr);
    }

    // Clears the line on a terminal before other output.
    void Clear() {
        if (!Shown_) return;
        std::fprintf(stderr, "\r\033[K");
        std::fflush(stderr);
        Shown_ = false;
    }

private:
    bool Terminal_;
    bool Shown_ = false;
    double LastSeconds_ = 0;
};

// Raises when what was written to the standard output did not all reach it (a full disk,
// /dev/full, a reader that went away): answers that nobody gets must not count as given.
void CheckOutput() {
    std::cout.flush();
    if (std::cout) return;
    const int error = errno;
    throw std::runtime_error(std::string("cannot write the output") +
                             (error != 0 ? std::string(": ") + std::strerror(error) : ""));
}

int Solve(const TCommand& command, const std::vector<std::string>& args) {
    TProgressLine progress;
    std::vector<TGameResult> results;
    bool failed = false;
    const auto onResult = [&](const TGameResult& r) {
        if (!r.Error.empty()) failed = true;
        if (command.Markdown) {
            results.push_back(r);
            return;
        }
        progress.Clear();
        errno = 0;
        std::cout << ResultText(r);
        CheckOutput();
    };
    const auto onProgress = [&](const TProgress& p) {
        if (!command.Quiet) progress.Show(p);
    };
    SolveGames(command.Solve, onResult, onProgress);
    progress.Clear();
    if (command.Markdown) {
        std::string line = "velmora-solve";
        for (const std::string& a : args) line += " " + a;
        errno = 0;
        std::cout << MarkdownPage(results, line, command.Solve);
        CheckOutput();
    }
    if (failed) {
        std::cerr << "velmora-solve: an answer failed its own check (see the output)\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A file size limit makes a write fail, which is reported, instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = ParseCommand(args);
    if (const auto* error = std::get_if<std::string>(&parsed)) {
        std::cerr << "velmora-solve: " << *error << "\n";
        return 2;
    }
    TCommand& command = std::get<TCommand>(parsed);
    if (!command.FromFile.empty()) {
        auto position = ReadPositionFile(command.FromFile);
        if (const auto* error = std::get_if<std::string>(&position)) {
            std::cerr << "velmora-solve: " << *error << "\n";
            return 2;
        }
        command.Solve.Positions.push_back(std::get<TPlayRecord>(position));
    }
    try {
        switch (command.Mode) {
            case TCommand::TMode::Help:
                errno = 0;
                std::cout << UsageText(CommandLineDutch(SettingsFilePath()));
                CheckOutput();
                return 0;
            case TCommand::TMode::Version:
                errno = 0;
                std::cout << "velmora-solve " VELMORA_VERSION "\n";
                CheckOutput();
                return 0;
            case TCommand::TMode::Show:
                errno = 0;
                std::cout << DealtTableText(DealNumberedGame(command.ShowGame), command.ShowGame);
                CheckOutput();
                return 0;
            case TCommand::TMode::Solve:
                return Solve(command, args);
        }
    } catch (const std::bad_alloc&) {
        std::cerr << "velmora-solve: not enough memory for the budget (try a smaller --budget)\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "velmora-solve: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
