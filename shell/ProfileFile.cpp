// The settings file layer: an INI file parsed afresh for every operation and rewritten as a
// whole for every change (a temporary file renamed over it, under an advisory lock), with
// the rules of the Windows profile functions the file was made for.
#include "shell/ProfileFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace velmora {
namespace {

constexpr std::size_t MaxStringLength = 1023;
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The blanks the profile functions trim around names and values.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// --- Text encoding -------------------------------------------------------------------------

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const auto* end = p + s.size();
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra = 0;
        unsigned char lo = 0x80, hi = 0xBF;  // bounds of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            if (c == 0xE0) lo = 0xA0;
            if (c == 0xED) hi = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            if (c == 0xF0) lo = 0x90;
            if (c == 0xF4) hi = 0x8F;
        } else {
            return false;
        }
        if (end - p <= extra) return false;
        if (p[1] < lo || p[1] > hi) return false;
        for (int i = 2; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
        }
        p += extra + 1;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Windows-1252, the code page the file was written in on Windows. Its five unassigned
// bytes become the C1 controls of the same number, as Windows itself converts them.
std::string Cp1252ToUtf8(std::string_view s) {
    static constexpr char16_t High[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(s.size() + s.size() / 2);
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80 && c < 0xA0) {
            AppendUtf8(out, High[c - 0x80]);
        } else {
            AppendUtf8(out, c);
        }
    }
    return out;
}

// --- Names ---------------------------------------------------------------------------------

// Letter case folding of ASCII and of the Latin-1 letters (U+00C0..U+00DE but for the
// multiplication sign), on UTF-8: both fold without changing the length, so two names are
// compared byte by byte.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto x = static_cast<unsigned char>(a[i]);
        auto y = static_cast<unsigned char>(b[i]);
        if (x == 0xC3 && y == 0xC3 && i + 1 < a.size()) {
            auto fold = [](unsigned char c) {
                return (c >= 0x80 && c <= 0x9E && c != 0x97) ? c + 0x20 : c;
            };
            ++i;
            if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i])))
                return false;
            continue;
        }
        if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
        if (x != y) return false;
    }
    return true;
}

// --- Lines of the file ---------------------------------------------------------------------

enum class TLineKind { Other, Section, Key };

// What a line of the file is, with its name (of a section or a key) and its value as views
// into the line's UTF-8 text. Lines of kind Other (blank lines, comments, junk) are carried
// along untouched.
struct TLineInfo {
    TLineKind Kind = TLineKind::Other;
    std::string_view Name;
    std::string_view Value;
    std::size_t ValueBegin = 0;  // where the value starts in the line
};

TLineInfo ParseLine(std::string_view text) {
    TLineInfo line;
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    if (start == text.size()) return line;
    if (text[start] == '[') {
        // A section header; a "[" without "]" names nothing.
        const std::size_t close = text.find(']', start + 1);
        if (close != std::string_view::npos) {
            line.Kind = TLineKind::Section;
            line.Name = Trim(text.substr(start + 1, close - start - 1));
        }
        return line;
    }
    if (text[start] == ';') return line;  // a comment
    const std::size_t equals = text.find('=', start);
    if (equals == std::string_view::npos) return line;
    line.Kind = TLineKind::Key;
    line.Name = Trim(text.substr(start, equals - start));
    line.ValueBegin = equals + 1;
    while (line.ValueBegin < text.size() && IsBlank(text[line.ValueBegin])) ++line.ValueBegin;
    line.Value = Trim(text.substr(line.ValueBegin));
    return line;
}

// The file's bytes split into lines: the byte-order mark, the line-end style and whether
// the last line has a line end are noted, and each line is handed on in UTF-8.
struct TFileText {
    bool Bom = false;       // kept when the file had one
    bool Crlf = false;      // the file's own line end: that of its first line
    bool FinalEol = true;   // whether the last line ends with a line end
    std::string_view Body;  // the bytes after the byte-order mark

    explicit TFileText(std::string_view bytes) : Body(bytes) {
        if (Body.substr(0, Utf8Bom.size()) == Utf8Bom) {
            Bom = true;
            Body.remove_prefix(Utf8Bom.size());
        }
        const std::size_t newline = Body.find('\n');
        Crlf = newline != std::string_view::npos && newline > 0 && Body[newline - 1] == '\r';
        FinalEol = Body.empty() || Body.back() == '\n';
    }

    // Calls visit(index, text, info) for each line until it returns false. A line that is
    // not valid UTF-8 is Windows-1252 and handed on converted.
    template <typename F>
    void ForEachLine(F&& visit) const {
        std::string_view rest = Body;
        std::string converted;
        for (std::size_t index = 0; !rest.empty(); ++index) {
            const std::size_t newline = rest.find('\n');
            std::string_view text = rest.substr(0, newline);
            rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
            // Carriage returns before the line end belong to it, however many a file that
            // went through several conversions has.
            while (!text.empty() && text.back() == '\r') text.remove_suffix(1);
            if (!IsValidUtf8(text)) {
                converted = Cp1252ToUtf8(text);
                text = converted;
            }
            if (!visit(index, text, ParseLine(text))) return;
        }
    }
};

constexpr std::size_t NoLine = static_cast<std::size_t>(-1);

// Where a key stands: the header of the first section of that name, the first key line of
// that name in it, and the section's last key line (its header when it has none).
struct TKeyPlace {
    std::size_t Header = NoLine, Key = NoLine, LastKey = NoLine;
    std::string Value;  // of the key found
};

TKeyPlace FindKey(const TFileText& file, std::string_view section, std::string_view key) {
    TKeyPlace place;
    file.ForEachLine([&](std::size_t index, std::string_view, const TLineInfo& line) {
        if (place.Header == NoLine) {
            if (line.Kind == TLineKind::Section && SameName(line.Name, section)) {
                place.Header = index;
                place.LastKey = index;
            }
            return true;
        }
        if (line.Kind == TLineKind::Section) return false;  // the section ends here
        if (line.Kind != TLineKind::Key) return true;
        if (SameName(line.Name, key)) {
            place.Key = index;
            place.Value = line.Value;
            return false;
        }
        place.LastKey = index;
        return true;
    });
    return place;
}

// The whole new file text with the key set: every other line as it was (in UTF-8), the
// file's line ends, a changed key in its own line, a new key after the last key of its
// section, a new section at the end.
std::string SetValue(std::string_view bytes, std::string_view section, std::string_view key,
                     std::string_view value) {
    const TFileText file(bytes);
    const TKeyPlace place = FindKey(file, section, key);
    const std::string_view eol = file.Crlf ? "\r\n" : "\n";

    std::string out;
    out.reserve(bytes.size() + section.size() + key.size() + value.size() + 16);
    if (file.Bom) out += Utf8Bom;
    bool first = true;
    auto emit = [&](std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        if (!first) out += eol;
        first = false;
        out += a;
        out += b;
        out += c;
    };
    bool finalEol = file.FinalEol;
    std::size_t count = 0;
    file.ForEachLine([&](std::size_t index, std::string_view text, const TLineInfo& line) {
        if (index == place.Key) {
            // Keep the line's own spelling and spacing up to the value, but no carriage
            // return that an empty value would leave at the line's end: read again, it
            // would belong to the line end, and the next equal write would drop it.
            std::string_view kept = text.substr(0, line.ValueBegin);
            if (value.empty())
                while (!kept.empty() && kept.back() == '\r') kept.remove_suffix(1);
            emit(kept, value);
        } else {
            emit(text);
        }
        if (index == place.LastKey && place.Key == NoLine) emit(key, "=", value);
        count = index + 1;
        return true;
    });
    if (place.Header != NoLine && place.Key == NoLine && place.LastKey + 1 == count)
        finalEol = true;
    if (place.Header == NoLine) {
        emit("[", section, "]");
        emit(key, "=", value);
        finalEol = true;
    }
    if (finalEol && !first) out += eol;
    return out;
}

// --- Files ---------------------------------------------------------------------------------

enum class TReadResult { Ok, Missing, Failed };

// Reads a whole regular file. A folder, a device or a pipe in its place is a failure, so
// that nothing blocks or reads without end.
TReadResult ReadWholeFile(const std::string& path, std::string& bytes, mode_t* mode = nullptr) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return (errno == ENOENT || errno == ENOTDIR) ? TReadResult::Missing : TReadResult::Failed;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return TReadResult::Failed;
    }
    if (mode) *mode = st.st_mode & 07777;
    if (st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return TReadResult::Failed;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return TReadResult::Ok;
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A symbolic link is followed, so that the rename replaces the file it points to and
// keeps the link.
std::string ResolveTarget(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(path.c_str(), nullptr)) {
            std::string resolved(real);
            std::free(real);
            return resolved;
        }
    }
    return path;
}

// Holds an exclusive advisory lock on a lock file of its own for as long as it lives.
class TWriteLock {
public:
    explicit TWriteLock(const std::string& lockPath) {
        Fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
        if (Fd_ < 0) return;
        while (::flock(Fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(Fd_);
                Fd_ = -1;
                return;
            }
        }
    }
    ~TWriteLock() {
        if (Fd_ >= 0) ::close(Fd_);  // closing releases the lock
    }
    TWriteLock(const TWriteLock&) = delete;
    TWriteLock& operator=(const TWriteLock&) = delete;

    bool Held() const { return Fd_ >= 0; }

private:
    int Fd_ = -1;
};

std::atomic<unsigned> TempCounter{0};

// Temporary files are made only under the write lock, so one found while the lock is held
// was left by a copy of the game that was killed mid-write: nothing of it is needed.
void RemoveStaleTemporaries(const std::string& folder, const std::string& base) {
    const std::string prefix = "." + base + ".";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > prefix.size() + 4 && name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - 4, 4, ".tmp") == 0 && entry.is_regular_file(error))
            std::filesystem::remove(entry.path(), error);
    }
}

// Writes the data to a new file in the folder and renames it over the target; on any
// failure the temporary file is removed and the target is as it was.
bool ReplaceFile(const std::string& folder, const std::string& base, const std::string& target,
                 std::string_view data, bool existed, mode_t mode) {
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder + "/." + base + "." + std::to_string(::getpid()) + "." +
               std::to_string(TempCounter.fetch_add(1)) + ".tmp";
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    if (existed) (void)::fchmod(fd, mode);  // a mode we cannot keep is no reason to fail
    bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself last; the file is already whole either way.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        (void)::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// --- Arguments of a write ------------------------------------------------------------------

bool HasLineBreak(std::string_view s) {
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// The file holds one name or value per line and UTF-8 only: anything that would read back
// otherwise, or add or change other lines, is refused before the file is touched.
void CheckWrite(std::string_view section, std::string_view key, std::string_view value) {
    if (HasLineBreak(section) || section.find(']') != std::string_view::npos)
        throw std::invalid_argument("A settings section name cannot hold \"]\" or a line break");
    const std::string_view k = Trim(key);
    if (HasLineBreak(key) || key.find('=') != std::string_view::npos ||
        (!k.empty() && (k.front() == '[' || k.front() == ';')))
        throw std::invalid_argument(
            "A settings key cannot hold \"=\" or a line break, nor begin with \"[\" or \";\"");
    if (HasLineBreak(value))
        throw std::invalid_argument("A settings value cannot hold a line break");
    if (!IsValidUtf8(section) || !IsValidUtf8(key) || !IsValidUtf8(value))
        throw std::invalid_argument("A settings name or value must be UTF-8 text");
}

}  // namespace

// --- Integers ------------------------------------------------------------------------------

namespace {

// Hexadecimal digits up to 0xFFFFFFFF, taken as a 32-bit two's complement number.
bool ParseHex(std::string_view digits, bool negative, std::int32_t& value) {
    if (digits.empty()) return false;
    std::uint64_t total = 0;
    for (const char c : digits) {
        int d;
        if (c >= '0' && c <= '9') {
            d = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            d = c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            d = c - 'A' + 10;
        } else {
            return false;
        }
        total = total * 16 + static_cast<std::uint64_t>(d);
        if (total > 0xFFFFFFFFu) return false;
    }
    auto bits = static_cast<std::uint32_t>(total);
    if (negative) bits = 0u - bits;
    value = static_cast<std::int32_t>(bits);
    return true;
}

}  // namespace

bool ParseProfileInteger(const std::string& text, std::int32_t& value) {
    std::string_view s = Trim(text);
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        return ParseHex(s.substr(2), false, value);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    if (!s.empty() && s[0] == '$') return ParseHex(s.substr(1), negative, value);
    if (s.empty()) return false;
    std::uint64_t total = 0;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
        total = total * 10 + static_cast<std::uint64_t>(c - '0');
        if (total > 2147483648u) return false;
    }
    if (!negative && total > 2147483647u) return false;
    value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(total))
                     : static_cast<std::int32_t>(total);
    return true;
}

// --- TProfileFile --------------------------------------------------------------------------

namespace {

std::string ReadFromText(const std::string& bytes, const std::string& section,
                         const std::string& key, const std::string& defaultValue) {
    TKeyPlace place = FindKey(TFileText(bytes), Trim(section), Trim(key));
    if (place.Key == NoLine) return defaultValue;
    std::string& value = place.Value;
    if (value.size() > MaxStringLength) {
        // Cut before a character, never inside one.
        std::size_t cut = MaxStringLength;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        value.resize(cut);
    }
    return value;
}

std::int32_t IntegerOf(const std::string& text, std::int32_t defaultValue) {
    std::int32_t value = 0;
    return ParseProfileInteger(text, value) ? value : defaultValue;
}

}  // namespace

std::string TProfileEdit::ReadString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
    return ReadFromText(Bytes_, section, key, defaultValue);
}

std::int32_t TProfileEdit::ReadInteger(const std::string& section, const std::string& key,
                                       std::int32_t defaultValue) const {
    return IntegerOf(ReadString(section, key, std::string()), defaultValue);
}

void TProfileEdit::WriteString(const std::string& section, const std::string& key,
                               const std::string& value) {
    CheckWrite(section, key, value);
    Bytes_ = SetValue(Bytes_, Trim(section), Trim(key), Trim(value));
    Changed_ = true;
}

void TProfileEdit::WriteInteger(const std::string& section, const std::string& key,
                                std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

std::string TProfileFile::ReadString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
    std::string bytes;
    if (ReadWholeFile(FileName_, bytes) != TReadResult::Ok) return defaultValue;
    return ReadFromText(bytes, section, key, defaultValue);
}

std::int32_t TProfileFile::ReadInteger(const std::string& section, const std::string& key,
                                       std::int32_t defaultValue) const {
    return IntegerOf(ReadString(section, key, std::string()), defaultValue);
}

bool TProfileFile::ReadBool(const std::string& section, const std::string& key,
                            bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TProfileFile::WriteString(const std::string& section, const std::string& key,
                               const std::string& value) const {
    // Refused names and values raise before the file is touched.
    CheckWrite(section, key, value);
    Update([&](TProfileEdit& edit) { edit.WriteString(section, key, value); });
}

TProfileEdit TProfileFile::Snapshot() const {
    std::string bytes;
    if (ReadWholeFile(FileName_, bytes) != TReadResult::Ok) bytes.clear();
    return TProfileEdit(std::move(bytes));
}

void TProfileFile::Update(const std::function<void(TProfileEdit&)>& change) const {
    const std::string target = ResolveTarget(FileName_);
    const std::filesystem::path targetPath(target);
    const std::string base = targetPath.filename().string();
    const std::string folder =
        targetPath.has_parent_path() ? targetPath.parent_path().string() : std::string(".");
    if (base.empty()) throw EIniWriteError(FileName_);

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw EIniWriteError(FileName_);

    // Read, change and write under one lock, so that a second copy of the game writing at
    // the same time changes the file after this change, not beside it.
    const TWriteLock lock(folder + "/." + base + ".lock");
    if (!lock.Held()) throw EIniWriteError(FileName_);
    RemoveStaleTemporaries(folder, base);

    std::string bytes;
    mode_t mode = 0;
    const TReadResult read = ReadWholeFile(target, bytes, &mode);
    if (read == TReadResult::Failed) throw EIniWriteError(FileName_);

    TProfileEdit edit(std::move(bytes));
    change(edit);
    if (!edit.Changed_) return;
    if (!ReplaceFile(folder, base, target, edit.Bytes_, read == TReadResult::Ok, mode))
        throw EIniWriteError(FileName_);
}

void TProfileFile::WriteInteger(const std::string& section, const std::string& key,
                                std::int32_t value) const {
    WriteString(section, key, std::to_string(value));
}

void TProfileFile::WriteBool(const std::string& section, const std::string& key, bool value) const {
    WriteString(section, key, value ? "1" : "0");
}

}  // namespace velmora
