// Reading the command line; every mistake gets one line that says what was expected.
#include "solver/SolveOptions.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "engine/Deal.h"
#include "engine/Quoted.h"

namespace velmora {

namespace {

// A whole number of decimal digits only, within lo..hi.
bool ParseWhole(const std::string& text, std::int64_t lo, std::int64_t hi, std::int64_t& out) {
    // Eighteen digits stay below 10^18, well inside a 64-bit integer, so the sum below cannot
    // overflow and needs no check at each digit. Leading zeros count towards the length but are
    // otherwise harmless: "007" reads as 7.
    if (text.empty() || text.size() > 18) return false;
    std::int64_t v = 0;
    for (char c : text) {
        // Signs, spaces and dots fail here too, which is what lets ParseGames split at the first
        // dash and leave a stray second one to this check.
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // out is written on success alone, so a caller's variable keeps its value when the text is
    // refused.
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// Shared by ParseGames and ParseCommand, so a bad number and an argument such as "-5" get the same
// wording. Callers pass the whole argument, not the half of a range that failed, so that the user
// sees what was typed.
std::string GameError(const std::string& text) {
    return "not a game number (1 to " + std::to_string(MaxDealNumber) +
           ") or a range FROM-TO: " + Quoted(text);
}

// A size of memory as the budget writes it: whole mebibytes in M, else kibibytes in K.
std::string SizeText(std::size_t bytes) {
    constexpr std::size_t MiB = std::size_t{1} << 20;
    // 1536 MiB gives "1536M", while 1.5 MiB leaves a remainder and gives "1536K". Kibibytes are
    // rounded down: a third of 1G, 357913941 bytes, prints as "349525K".
    if (bytes % MiB == 0) return std::to_string(bytes / MiB) + "M";
    return std::to_string(bytes >> 10) + "K";
}

// What --help prints for a Dutch reader.
const char* const DutchUsageText =
    R"(gebruik: velmora-solve [opties] SPEL...
         velmora-solve [opties] --from BESTAND
         velmora-solve [opties] BESTAND.vlm
         velmora-solve --show SPEL

Zoekt voor elk genummerd Velmora-spel, of voor een spel dat gespeeld wordt, uit of het te
winnen is, en hoe.

  SPEL           een spelnummer (1 tot 2133026854) of een reeks VAN-TOT, zoals 1-100;
                 er mogen er meer na elkaar komen
  --from BESTAND de stand oplossen die BESTAND bevat (- voor standaardinvoer): de
                 spelregel ("game 17"), de azenregel en de gedane zetten, geschreven zoals
                 dit programma zijn antwoorden schrijft, zodat elk antwoord dat na een
                 willekeurige zet is afgebroken volstaat; de zetten van het antwoord gaan
                 vanaf daar verder
  BESTAND.vlm    hetzelfde als --from BESTAND.vlm: een spel dat het venster met
                 Bewaren heeft bewaard
  --show SPEL    het spel tonen zoals het gedeeld wordt, en niets oplossen
  --budget B     hoe lang en met hoeveel geheugen er gezocht mag worden: een tijd per spel
                 (60s, 2.5s, 10min; een los getal telt als seconden) en geheugen voor de
                 hele run (512M, 1G), elk alleen of beide met een komma ertussen, zoals
                 30s,2G. Standaard 60s,1G
  --threads N    op N threads zoeken (standaard: een per kern)
  --markdown     de uitkomsten als Markdown-pagina schrijven (wat docs/deals.md bevat)
  --quiet        geen voortgangsregel op standaardfout
  --help         deze tekst
  --version      het versienummer

Elk spel heeft acht keuzes voor de azen: de kleur van de eerste aas die aangeklikt wordt,
dan een van de twee kleuren van de andere kleur. Alle acht worden naast elkaar doorzocht;
voor elk spel toont het programma een van deze uitkomsten (de uitvoer zelf is Engels):

  winnable       er is een weg naar 100 punten gevonden (te winnen)
  not winnable   elke bereikbare tafel is doorzocht, voor alle acht keuzes: winnen kan
                 niet, en de getoonde punten zijn het meeste dat te halen is (niet te
                 winnen); "at least N points" als de tijd of het geheugen op was voordat
                 het meeste uitgerekend was: dat winnen niet kan, staat dan wel vast
  unknown        het budget aan tijd of geheugen was eerder op: de getoonde punten zijn de
                 beste die gevonden zijn, meer kan mogelijk zijn (onbekend)

daarna de beste behaalde punten, de twee azen om daarvoor aan te klikken en de zetten die
volgen. Een zet "2C 4,0 -> 0,3" brengt de klaveren twee van kolom 4, rij 0 naar de lege
plaats in kolom 0, rij 3. Rangen zijn A 2 3 4 5 6 7 8 9 T J Q K (T tien, J boer, Q vrouw,
K heer), kleuren D H C S (ruiten, harten, klaveren, schoppen); kolommen tellen van 0 tot
12 van links, rijen van 0 tot 7 van boven. Elk antwoord wordt eerst met de regels van het
spel zelf nagespeeld voordat het getoond wordt.

Terwijl er gezocht wordt, gaat een voortgangsregel naar standaardfout.
Afsluitstatus: 0 als alles goed is, 1 als een antwoord zijn eigen controle niet doorstond
of het zoeken niet verder kon, 2 bij een fout op de opdrachtregel of een stand die niet
gelezen of bereikt kan worden (een regel noemt de eerste foute regel, aas of zet).
)";

}  // namespace

// Reads one game argument into a range with both ends included. A single number becomes a range of
// one, so "5" gives 5 to 5 and callers need no second case. The split is at the first dash: "5-"
// and "-5" fail on an empty half, "1-2-3" on the dash left in "2-3".
std::variant<TGameRange, std::string> ParseGames(const std::string& text) {
    const std::size_t dash = text.find('-');
    std::int64_t from = 0;
    std::int64_t to = 0;
    if (dash == std::string::npos) {
        if (!ParseWhole(text, 1, MaxDealNumber, from)) return GameError(text);
        to = from;
    } else if (!ParseWhole(text.substr(0, dash), 1, MaxDealNumber, from) ||
               !ParseWhole(text.substr(dash + 1), 1, MaxDealNumber, to)) {
        return GameError(text);
    }
    // Equal ends are allowed: "7-7" is the one game 7.
    if (to < from) return "a range must not run backwards: " + Quoted(text);
    // Both ends have been held to MaxDealNumber, which the usage text gives as 2133026854, below
    // the 32-bit limit of 2147483647, so the casts lose nothing.
    return TGameRange{static_cast<std::int32_t>(from), static_cast<std::int32_t>(to)};
}

// Reads one or two comma-separated parts on top of base: a kind the text does not name keeps its
// value from base, so "30s" leaves the memory as it was. Changes go into a copy that is returned
// only when every part is good; otherwise the result is the error line.
std::variant<TBudget, std::string> ParseBudget(const std::string& text, TBudget base) {
    const std::string bad = "not a budget (for example 60s, 512M or 30s,2G): " + Quoted(text);
    TBudget budget = base;
    // These two flags belong to one text: they refuse "30s,1min" as naming the time twice, but do
    // not stop a later --budget from replacing an earlier one.
    bool time = false;
    bool memory = false;
    std::size_t start = 0;
    // The body runs at least once, so an empty text is refused as a part without a number. After a
    // trailing comma, as in "30s,", start equals the length of the text, which substr still
    // accepts, and the empty part is refused the same way.
    for (;;) {
        const std::size_t comma = text.find(',', start);
        const std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // The number ends at the first character that is neither a digit nor a dot: "2.5s" splits
        // into "2.5" and "s". An exponent lands in the unit, so "1e3" fails as the unknown unit
        // "e3", and a leading minus leaves the number empty.
        std::size_t digits = 0;
        while (digits < part.size() &&
               ((part[digits] >= '0' && part[digits] <= '9') || part[digits] == '.'))
            ++digits;
        const std::string number = part.substr(0, digits);
        const std::string unit = part.substr(digits);
        if (number.empty() || number.front() == '.' || number.back() == '.' ||
            number.find('.') != number.rfind('.'))
            return bad;
        // strtod sets errno on a range error but does not clear it on success, so an old value
        // would make a good number look bad. The error it catches is a string of digits too long
        // for a double.
        errno = 0;
        const double value = std::strtod(number.c_str(), nullptr);
        if (errno != 0 || !std::isfinite(value)) return bad;
        if (unit.empty() || unit == "s" || unit == "min") {
            // A bare number counts as seconds: "10" is 10 seconds, "10min" is 600.
            const double seconds = unit == "min" ? value * 60 : value;
            if (time) return bad;
            // Zero is refused and a full week is allowed: "10080min" comes to 604800 seconds and
            // passes.
            if (seconds <= 0 || seconds > 7 * 24 * 3600)
                return "the time budget must lie between 0 and a week: " + Quoted(part);
            budget.Seconds = seconds;
            time = true;
        } else if (unit == "M" || unit == "MB" || unit == "MiB" || unit == "G" || unit == "GB" ||
                   unit == "GiB") {
            // The first letter is enough, since this branch admits nothing but the M and G
            // spellings. All of them are binary sizes: "1.5G" is 1536 MiB, and "MB" means the same
            // as "MiB".
            const double mib = unit[0] == 'G' ? value * 1024 : value;
            if (memory) return bad;
            // Both limits are themselves allowed. The check must come before the conversion to
            // bytes, as turning a double too large for the integer type into one is undefined.
            if (mib < 16 || mib > 1024 * 1024)
                return "the memory budget must lie between 16M and 1024G: " + Quoted(part);
            // A fraction of a byte is cut off: "16.3M" is 17091788.8 bytes and becomes 17091788.
            budget.Bytes = static_cast<std::size_t>(mib * 1024 * 1024);
            memory = true;
        } else {
            return bad;
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return budget;
}

// Turns the arguments into a command, or into one line about the first mistake met. Help and
// version are looked for first, then the arguments are read from left to right, and last come the
// checks that need all of them: what --show and --from exclude, and whether the memory suffices
// for the threads.
std::variant<TCommand, std::string> ParseCommand(const std::vector<std::string>& args) {
    TCommand command;
    // A pass of its own, so that help is given even beside a mistake, and before --version. It
    // looks at every argument, even one that would be another option's value: "--from --help"
    // prints the help.
    for (const std::string& arg : args)
        if (arg == "--help" || arg == "-h") {
            command.Mode = TCommand::TMode::Help;
            return command;
        }
    for (const std::string& arg : args)
        if (arg == "--version") {
            command.Mode = TCommand::TMode::Version;
            return command;
        }
    bool show = false;
    bool from = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        // Splits at the first equals sign, so "--from=a=b" names the file "a=b". Arguments without
        // the two dashes stay whole, which keeps a file name with an equals sign intact.
        if (arg.rfind("--", 0) == 0 && arg.find('=') != std::string::npos) {
            name = arg.substr(0, arg.find('='));
            value = arg.substr(arg.find('=') + 1);
            hasValue = true;
        }
        // Gives the option its value, from behind the equals sign or from the next argument.
        // Moving i on keeps the loop from reading that argument again as an option or a game. The
        // next argument is taken whatever it looks like: in "--threads --quiet" the value is
        // "--quiet", which ParseWhole then refuses.
        const auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (name == "--show") {
            if (!takeValue()) return std::string("--show needs a game number");
            std::int64_t n = 0;
            if (!ParseWhole(value, 1, MaxDealNumber, n))
                return "--show needs a game number (1 to " + std::to_string(MaxDealNumber) +
                       "): " + Quoted(value);
            if (show) return std::string("--show takes one game");
            show = true;
            command.ShowGame = static_cast<std::int32_t>(n);
        } else if (name == "--from") {
            // "--from=" counts as having a value, so the empty name needs its own test.
            if (!takeValue() || value.empty())
                return std::string("--from needs a file (or - for standard input)");
            if (from) return std::string("--from takes one file");
            from = true;
            command.FromFile = value;
        } else if (name == "--budget") {
            if (!takeValue()) return std::string("--budget needs a value, for example 60s,1G");
            // The budget read so far is the base, so "--budget 30s --budget 2G" sets both, and of
            // two times the later one holds.
            auto budget = ParseBudget(value, command.Solve.Budget);
            if (auto* error = std::get_if<std::string>(&budget)) return "--budget: " + *error;
            command.Solve.Budget = std::get<TBudget>(budget);
        } else if (name == "--threads") {
            if (!takeValue()) return std::string("--threads needs a number");
            std::int64_t n = 0;
            if (!ParseWhole(value, 1, 1024, n))
                return "--threads needs a number from 1 to 1024: " + Quoted(value);
            command.Solve.Threads = static_cast<unsigned>(n);
        } else if (name == "--markdown" && !hasValue) {
            // Reached only without an equals sign; "--markdown=yes" falls through to the unknown
            // options instead of having its value dropped.
            command.Markdown = true;
        } else if (name == "--quiet" && !hasValue) {
            command.Quiet = true;
        } else if (arg.size() > 4 && arg.compare(arg.size() - 4, 4, ".vlm") == 0 && arg[0] != '-') {
            // A game saved by the window, named alone: the same as --from FILE.
            if (from) return std::string("--from takes one file");
            from = true;
            // ".vlm" alone is too short to get here and is refused as a game number. A saved game
            // whose name begins with a dash has to be named through --from, which takes its value
            // as it stands.
            command.FromFile = arg;
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] >= '0' && arg[1] <= '9') {
            // A dash before a digit is more likely a mistyped number or range than an option, so
            // this test has to precede the one for unknown options.
            return GameError(arg);
        } else if (arg.rfind("-", 0) == 0 && arg != "-") {
            return "unknown option " + Quoted(arg) + " (see --help)";
        } else {
            auto range = ParseGames(arg);
            if (auto* error = std::get_if<std::string>(&range)) return *error;
            // Ranges are kept in the order given, and overlapping or repeated ones are not merged
            // here.
            command.Solve.Games.push_back(std::get<TGameRange>(range));
        }
    }
    // Decided before the memory check, since showing a deal searches nothing and should not fail
    // over threads.
    if (show) {
        if (!command.Solve.Games.empty() || command.Markdown || from)
            return std::string(
                "--show prints one dealt game and solves nothing: leave out the rest");
        command.Mode = TCommand::TMode::Show;
        return command;
    }
    // Checked once every option is read, as --budget may come after --threads; without
    // --threads, the threads are one per core.
    const std::size_t bytes = command.Solve.Budget.Bytes;
    // Rounds down, to the number of threads that can each have the full minimum. In the message
    // below, bytes / threads cannot divide by zero, because threads is greater than fed there and
    // so at least 1.
    const std::size_t fed = bytes / MinBytesPerThread;
    const unsigned threads = ThreadCount(command.Solve.Threads);
    if (threads > fed)
        return "--budget " + SizeText(bytes) + " is too little memory for " +
               std::to_string(threads) + " threads: " + SizeText(bytes / threads) +
               " a thread, and each needs at least " + SizeText(MinBytesPerThread) +
               " (give at most " + std::to_string(fed) + " threads, or at least " +
               SizeText(threads * MinBytesPerThread) + ")";
    // Comes after the memory check because a position from a file is searched too. The mode keeps
    // its default here, as for numbered games; FromFile carries the difference.
    if (from) {
        if (!command.Solve.Games.empty() || command.Markdown)
            return std::string(
                "--from solves the one position it reads: leave out game numbers and --markdown");
        return command;
    }
    if (command.Solve.Games.empty())
        return std::string(
            "no game given: name a game number or a range such as 1-100 (see --help)");
    return command;
}

// The two texts describe the same options and must be changed together. Their limits and defaults,
// such as 2133026854 and 60s,1G, are written out by hand and do not follow the constants. Both are
// raw strings, printed with their line breaks and spaces as they stand, and a closing parenthesis
// directly followed by a double quote would end them early.
std::string UsageText(bool dutch) {
    if (dutch) return DutchUsageText;
    return R"(usage: velmora-solve [options] GAME...
       velmora-solve [options] --from FILE
       velmora-solve [options] FILE.vlm
       velmora-solve --show GAME

Finds out for each numbered Velmora game, or for a position in play, whether it can be
won, and how.

  GAME           a game number (1 to 2133026854) or a range FROM-TO, such as 1-100;
                 several may follow each other
  --from FILE    solve the position in play that FILE holds (- for standard input): the
                 game line ("game 17"), the aces line and the moves made, written as this
                 tool writes its answers, so that any answer cut after any move will do;
                 the answer's moves go on from there
  FILE.vlm       the same as --from FILE.vlm: a game the window kept with Save
  --show GAME    print the game as dealt, and solve nothing
  --budget B     how long and how much memory the search may take: a time per game
                 (60s, 2.5s, 10min; a plain number counts as seconds) and memory for the
                 whole run (512M, 1G), alone or both joined by a comma, such as 30s,2G.
                 Default 60s,1G
  --threads N    search on N threads (default: one per core)
  --markdown     write the results as a Markdown page (what docs/deals.md holds)
  --quiet        no progress line on standard error
  --help         this text
  --version      the version number

Each game has eight ace choices: the suit of the first ace clicked, then one of the two
suits of the other colour. All eight are searched side by side; for each game the tool
prints one of

  winnable       a way to 100 points was found
  not winnable   every table that can be reached was searched, for all eight choices:
                 no win exists, and the points shown are the most any play can reach;
                 "at least N points" when the time or memory ran out before the most
                 was worked out: that no win exists is proven all the same
  unknown        the time or memory budget ran out first: the points shown are the best
                 found, more may be possible

then the best points reached, the two aces to click for them and the moves after that.
A move "2C 4,0 -> 0,3" takes the Two of clubs from column 4, row 0 to the empty place in
column 0, row 3. Ranks are A 2 3 4 5 6 7 8 9 T J Q K, suits D H C S (diamonds, hearts,
clubs, spades); columns count 0 to 12 from the left, rows 0 to 7 from the top. Every answer
is replayed through the game's own rules before it is printed.

While games are searched, a progress line goes to standard error.
Exit status: 0 when all is well, 1 when an answer failed its own check or the search
could not go on, 2 for a mistake on the command line or a position that cannot be read
or reached (one line names the first bad line, ace or move).
)";
}

}  // namespace velmora
