// The settings file layer: an INI file parsed afresh for every operation and rewritten as a
// whole for every change (a temporary file renamed over it, under an advisory lock), with
// the rules of the Windows profile functions the file was made for. Everything here grows
// linearly with the size of the file: a single read scans it once, and a snapshot or a
// change parses it once and indexes its sections and keys.
#include "profile/ProfileFile.h"

#include "profile/ProfileDisk.h"
#include "profile/ProfileEncoding.h"
#include "profile/ProfileInteger.h"
#include "profile/ProfileLines.h"
#include "profile/ProfileLock.h"
#include "profile/ProfileNames.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

namespace velmora {

using profile::Cp1252ToUtf8;
using profile::EightBitText;
using profile::EncodingOf;
using profile::IsValidUtf8;
using profile::TEncoding;
using profile::Utf8Bom;
using profile::Utf8ToUtf16;

using profile::IsBlank;
using profile::NameHash;
using profile::SameName;
using profile::Trim;

using profile::CheckWrite;
using profile::ParseLine;
using profile::TFileText;
using profile::TLineInfo;
using profile::TLineKind;

using profile::IntegerOf;

using profile::TWriteLock;

using profile::FileMayBeWritten;
using profile::ReadWholeFile;
using profile::RemoveStaleTemporaries;
using profile::ReplaceFile;
using profile::ResolveTarget;
using profile::SplitPath;
using profile::TReadResult;

namespace {

constexpr std::size_t MaxStringLength = 1023;

// The value text of a key, cut before a character, never inside one, at the longest a read
// returns.
std::string CutValue(std::string_view value) {
    if (value.size() > MaxStringLength) {
        std::size_t cut = MaxStringLength;
        while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
        value = value.substr(0, cut);
    }
    return std::string(value);
}

// A name's hash beside where it stands: the ordinal of a section header, the offset of a key
// line. Kept sorted by hash, then place, so the first of equal names comes first.
struct THashed {
    std::uint64_t Hash;
    std::size_t Where;
    bool operator<(const THashed& other) const {
        return Hash != other.Hash ? Hash < other.Hash : Where < other.Where;
    }
};

// The key lines of one section.
struct TSectionKeys {
    std::vector<THashed> Keys;
    std::size_t LastKey = 0;  // offset of the last key line, or of the header without keys
};

}  // namespace

// The file as lines of UTF-8, each ended by "\n" whatever the file's own line end (which is
// put back when it is written), with an index of the section headers and, for each section
// once it is asked for, of its keys.
struct TProfileEdit::TDocument {
    TEncoding Encoding = TEncoding::Utf8;
    bool Bom = false, Crlf = false, FinalEol = true;
    std::string Text;

    bool Indexed = false;
    std::vector<std::size_t> Headers;  // offsets of the header lines, in order
    std::vector<THashed> Sections;     // hashes of the section names, by header ordinal
    std::unordered_map<std::size_t, TSectionKeys> Keys;  // by header ordinal

    explicit TDocument(std::string bytes) {
        Encoding = EncodingOf(bytes);
        std::string converted;
        const TFileText file(EightBitText(bytes, converted), Encoding == TEncoding::Utf8);
        Bom = file.Bom || Encoding != TEncoding::Utf8;
        Crlf = file.Crlf;
        FinalEol = file.FinalEol;
        const std::string_view body = file.Body;
        // A last line without its line end (also one of carriage returns only) is a line.
        const bool lastLineOpen = !body.empty() && body.back() != '\n';
        if (IsValidUtf8(body)) {
            const std::size_t firstCr = body.find('\r');
            if (firstCr == std::string_view::npos) {
                // The common case, taken over as it is: LF line ends, UTF-8 throughout.
                if (body.data() == bytes.data() && body.size() == bytes.size()) {
                    Text = std::move(bytes);
                } else {
                    Text.assign(body);
                }
            } else {
                // Every line is UTF-8: only the carriage returns before each line end go.
                Text.reserve(body.size() + 1);
                for (std::size_t pos = 0; pos < body.size();) {
                    std::size_t cr = body.find('\r', pos);
                    if (cr == std::string_view::npos) cr = body.size();
                    Text.append(body, pos, cr - pos);
                    std::size_t after = cr;
                    while (after < body.size() && body[after] == '\r') ++after;
                    // Carriage returns inside a line stay.
                    if (after < body.size() && body[after] != '\n')
                        Text.append(body, cr, after - cr);
                    pos = after;
                }
            }
            if (lastLineOpen) Text += '\n';
        } else {
            Text.reserve(body.size() + 1);
            file.ForEachLine([&](std::string_view text) {
                Text += text;
                Text += '\n';
            });
        }
        // A last line of carriage returns only, without a line end, holds nothing: written
        // back it is nothing at all. So it is no line of the document either, or a second
        // write in the same change would meet a blank line that the file, written and read
        // again, no longer has.
        if (!FinalEol && (Text == "\n" || Text.ends_with("\n\n"))) {
            Text.pop_back();
            FinalEol = true;
        }
    }

    std::string_view LineAt(std::size_t offset) const {
        const std::size_t end = Text.find('\n', offset);
        return std::string_view(Text).substr(offset, end - offset);
    }
    std::size_t NextLine(std::size_t offset) const { return Text.find('\n', offset) + 1; }
    std::size_t SectionEnd(std::size_t ordinal) const {
        return ordinal + 1 < Headers.size() ? Headers[ordinal + 1] : Text.size();
    }

    // Whether only blanks stand between the start of the line and the offset.
    bool FirstOnLine(std::size_t offset) const {
        while (offset > 0 && Text[offset - 1] != '\n') {
            if (!IsBlank(Text[offset - 1])) return false;
            --offset;
        }
        return true;
    }
    std::size_t LineStart(std::size_t offset) const {
        while (offset > 0 && Text[offset - 1] != '\n') --offset;
        return offset;
    }

    // A header is a line whose first non-blank is "[", so only those are looked at: a file
    // of a million empty lines is searched, not walked line by line.
    void Index() {
        if (Indexed) return;
        Indexed = true;
        for (std::size_t pos = Text.find('['); pos != std::string::npos;
             pos = Text.find('[', pos)) {
            if (!FirstOnLine(pos)) {
                pos = NextLine(pos);
                continue;
            }
            const std::size_t start = LineStart(pos);
            const TLineInfo line = ParseLine(LineAt(start));
            if (line.Kind == TLineKind::Section) {
                Sections.push_back({NameHash(line.Name), Headers.size()});
                Headers.push_back(start);
            }
            pos = NextLine(pos);
        }
        std::sort(Sections.begin(), Sections.end());
    }

    static constexpr std::size_t None = static_cast<std::size_t>(-1);

    // The ordinal of the first section of that name, or None.
    std::size_t FindSection(std::string_view name) {
        Index();
        const std::uint64_t hash = NameHash(name);
        auto it = std::lower_bound(Sections.begin(), Sections.end(), THashed{hash, 0});
        for (; it != Sections.end() && it->Hash == hash; ++it)
            if (SameName(ParseLine(LineAt(Headers[it->Where])).Name, name)) return it->Where;
        return None;
    }

    // A key line holds "=", so only lines with one are looked at.
    TSectionKeys& KeysOf(std::size_t ordinal) {
        const auto found = Keys.find(ordinal);
        if (found != Keys.end()) return found->second;
        TSectionKeys& keys = Keys[ordinal];
        keys.LastKey = Headers[ordinal];
        const std::size_t end = SectionEnd(ordinal);
        for (std::size_t pos = Text.find('=', NextLine(Headers[ordinal])); pos < end;
             pos = Text.find('=', pos)) {
            const std::size_t start = LineStart(pos);
            const TLineInfo line = ParseLine(LineAt(start));
            if (line.Kind == TLineKind::Key) {
                keys.Keys.push_back({NameHash(line.Name), start});
                keys.LastKey = start;
            }
            pos = NextLine(pos);
        }
        std::sort(keys.Keys.begin(), keys.Keys.end());
        return keys;
    }

    // The offset of the first key line of that name in the section, or None.
    std::size_t FindKey(TSectionKeys& keys, std::string_view name) const {
        const std::uint64_t hash = NameHash(name);
        auto it = std::lower_bound(keys.Keys.begin(), keys.Keys.end(), THashed{hash, 0});
        for (; it != keys.Keys.end() && it->Hash == hash; ++it)
            if (SameName(ParseLine(LineAt(it->Where)).Name, name)) return it->Where;
        return None;
    }

    // Every line from offset from on has moved by delta bytes.
    void Shift(std::size_t from, std::ptrdiff_t delta) {
        const auto move = [&](std::size_t& offset) {
            if (offset >= from) offset = static_cast<std::size_t>(offset + delta);
        };
        for (std::size_t& header : Headers) move(header);
        for (auto& [ordinal, keys] : Keys) {
            for (THashed& key : keys.Keys) move(key.Where);
            move(keys.LastKey);
        }
    }

    std::optional<std::string> Read(std::string_view section, std::string_view key) {
        const std::size_t ordinal = FindSection(section);
        if (ordinal == None) return std::nullopt;
        const std::size_t line = FindKey(KeysOf(ordinal), key);
        if (line == None) return std::nullopt;
        return CutValue(ParseLine(LineAt(line)).Value);
    }

    // One read without building the index, for a file read for a single key: the first
    // section of that name, then its first key of that name.
    std::optional<std::string> ReadOnce(std::string_view section, std::string_view key) const {
        std::size_t begin = None, end = Text.size();
        for (std::size_t pos = Text.find('['); pos != std::string::npos;
             pos = Text.find('[', NextLine(pos))) {
            if (!FirstOnLine(pos)) continue;
            const std::size_t start = LineStart(pos);
            const TLineInfo line = ParseLine(LineAt(start));
            if (line.Kind != TLineKind::Section) continue;
            if (begin != None) {
                end = start;
                break;
            }
            if (SameName(line.Name, section)) begin = start;
        }
        if (begin == None) return std::nullopt;
        for (std::size_t pos = Text.find('=', NextLine(begin)); pos < end;
             pos = Text.find('=', NextLine(pos))) {
            const TLineInfo line = ParseLine(LineAt(LineStart(pos)));
            if (line.Kind == TLineKind::Key && SameName(line.Name, key))
                return CutValue(line.Value);
        }
        return std::nullopt;
    }

    // Sets the key: a changed key in its own line, a new key after the last key of its
    // section, a new section at the end.
    void Write(std::string_view section, std::string_view key, std::string_view value) {
        const std::size_t ordinal = FindSection(section);
        if (ordinal == None) {
            const std::size_t header = Text.size();
            Text.append("[").append(section).append("]\n");
            const std::size_t line = Text.size();
            Text.append(key).append("=").append(value).append("\n");
            const THashed hashed{NameHash(section), Headers.size()};
            Sections.insert(std::upper_bound(Sections.begin(), Sections.end(), hashed), hashed);
            Keys[Headers.size()] = TSectionKeys{{{NameHash(key), line}}, line};
            Headers.push_back(header);
            FinalEol = true;
            return;
        }
        TSectionKeys& keys = KeysOf(ordinal);
        const std::size_t line = FindKey(keys, key);
        if (line != None) {
            // Keep the line's own spelling and spacing up to the value, but no carriage
            // return that an empty value would leave at the line's end: read again, it
            // would belong to the line end, and the next equal write would drop it.
            const std::string_view text = LineAt(line);
            std::string_view kept = text.substr(0, ParseLine(text).ValueBegin);
            if (value.empty())
                while (!kept.empty() && kept.back() == '\r') kept.remove_suffix(1);
            std::string changed(kept);
            changed += value;
            const std::size_t oldLength = text.size();
            Text.replace(line, oldLength, changed);
            Shift(line + 1, static_cast<std::ptrdiff_t>(changed.size()) -
                                static_cast<std::ptrdiff_t>(oldLength));
            return;
        }
        const std::size_t at = NextLine(keys.LastKey);
        std::string added(key);
        added.append("=").append(value).append("\n");
        Text.insert(at, added);
        Shift(at, static_cast<std::ptrdiff_t>(added.size()));
        const THashed hashed{NameHash(key), at};
        keys.Keys.insert(std::upper_bound(keys.Keys.begin(), keys.Keys.end(), hashed), hashed);
        keys.LastKey = at;
        if (at + added.size() == Text.size()) FinalEol = true;
    }

    // The file's bytes: its byte-order mark, its line end, its encoding.
    std::string Bytes() const {
        const std::string_view eol = Crlf ? "\r\n" : "\n";
        std::string out;
        out.reserve(Text.size() + (Crlf ? Text.size() / 8 : 0) + 4);
        if (Bom && Encoding == TEncoding::Utf8) out += Utf8Bom;
        if (Crlf) {
            for (const char c : Text) {
                if (c == '\n') out += '\r';
                out += c;
            }
        } else {
            out += Text;
        }
        if (!FinalEol && !Text.empty()) out.resize(out.size() - eol.size());
        if (Encoding == TEncoding::Utf8) return out;
        return Utf8ToUtf16(out, Encoding == TEncoding::Utf16Be);
    }
};

TProfileEdit::TProfileEdit(std::string bytes)
    : Doc_(std::make_unique<TDocument>(std::move(bytes))) {}
TProfileEdit::TProfileEdit(TProfileEdit&&) noexcept = default;
TProfileEdit& TProfileEdit::operator=(TProfileEdit&&) noexcept = default;
TProfileEdit::~TProfileEdit() = default;

std::string TProfileEdit::Bytes() const {
    return Doc_->Bytes();
}

std::string TProfileEdit::ReadString(const std::string& section, const std::string& key,
                                     const std::string& defaultValue) const {
    return Doc_->Read(Trim(section), Trim(key)).value_or(defaultValue);
}

std::int32_t TProfileEdit::ReadInteger(const std::string& section, const std::string& key,
                                       std::int32_t defaultValue) const {
    return IntegerOf(ReadString(section, key, std::string()), defaultValue);
}

void TProfileEdit::WriteString(const std::string& section, const std::string& key,
                               const std::string& value) {
    CheckWrite(section, key, value);
    Doc_->Write(Trim(section), Trim(key), Trim(value));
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
    return TProfileEdit::TDocument(std::move(bytes))
        .ReadOnce(Trim(section), Trim(key))
        .value_or(defaultValue);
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
    // The lock lives beside the name the program was given, in its own folder; the new file
    // is made beside the file written, which a symbolic link may put in another folder.
    const auto [folder, base] = SplitPath(FileName_);
    if (base.empty()) throw EIniWriteError(FileName_);
    std::string target;
    if (!ResolveTarget(FileName_, target)) throw EIniWriteError(FileName_);
    const auto [targetFolder, targetBase] = SplitPath(target);
    if (targetBase.empty()) throw EIniWriteError(FileName_);

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw EIniWriteError(FileName_);

    // Read, change and write under one lock, so that a second copy of the game writing at
    // the same time changes the file after this change, not beside it.
    const TWriteLock lock(folder + "/." + base + ".lock");
    if (!lock.Held()) throw EIniWriteError(FileName_);
    RemoveStaleTemporaries(targetFolder, targetBase);

    std::string bytes;
    mode_t mode = 0;
    const TReadResult read = ReadWholeFile(target, bytes, &mode);
    if (read == TReadResult::Failed) throw EIniWriteError(FileName_);

    TProfileEdit edit(std::move(bytes));
    change(edit);
    if (!edit.Changed_) return;
    if (read == TReadResult::Ok && !FileMayBeWritten(target, mode)) throw EIniWriteError(FileName_);
    if (!ReplaceFile(targetFolder, targetBase, target, edit.Bytes(), read == TReadResult::Ok, mode))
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
