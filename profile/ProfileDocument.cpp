// The settings file's document: the file parsed once into lines of UTF-8, its sections and
// keys indexed as they are first asked for, changed in place and written back whole.
#include "profile/ProfileDocument.h"

#include "profile/ProfileLines.h"
#include "profile/ProfileNames.h"

#include <algorithm>

namespace velmora {

using profile::EightBitText;
using profile::EncodingOf;
using profile::IsBlank;
using profile::IsValidUtf8;
using profile::NameHash;
using profile::ParseLine;
using profile::SameName;
using profile::TEncoding;
using profile::TFileText;
using profile::TLineInfo;
using profile::TLineKind;
using profile::Utf8Bom;
using profile::Utf8ToUtf16;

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

}  // namespace

TProfileEdit::TDocument::TDocument(std::string bytes) {
    bool utf16Mark = false;
    Encoding = EncodingOf(bytes, &utf16Mark);
    std::string converted;
    const TFileText file(EightBitText(bytes, converted), Encoding == TEncoding::Utf8);
    Bom = Encoding == TEncoding::Utf8 ? file.Bom : utf16Mark;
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
                if (after < body.size() && body[after] != '\n') Text.append(body, cr, after - cr);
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

std::string_view TProfileEdit::TDocument::LineAt(std::size_t offset) const {
    const std::size_t end = Text.find('\n', offset);
    return std::string_view(Text).substr(offset, end - offset);
}

std::size_t TProfileEdit::TDocument::NextLine(std::size_t offset) const {
    return Text.find('\n', offset) + 1;
}

std::size_t TProfileEdit::TDocument::SectionEnd(std::size_t ordinal) const {
    return ordinal + 1 < Headers.size() ? Headers[ordinal + 1] : Text.size();
}

bool TProfileEdit::TDocument::FirstOnLine(std::size_t offset) const {
    while (offset > 0 && Text[offset - 1] != '\n') {
        if (!IsBlank(Text[offset - 1])) return false;
        --offset;
    }
    return true;
}

std::size_t TProfileEdit::TDocument::LineStart(std::size_t offset) const {
    while (offset > 0 && Text[offset - 1] != '\n') --offset;
    return offset;
}

// A header is a line whose first non-blank is "[", so only those are looked at: a file
// of a million empty lines is searched, not walked line by line.
void TProfileEdit::TDocument::Index() {
    if (Indexed) return;
    Indexed = true;
    for (std::size_t pos = Text.find('['); pos != std::string::npos; pos = Text.find('[', pos)) {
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

std::size_t TProfileEdit::TDocument::FindSection(std::string_view name) {
    Index();
    const std::uint64_t hash = NameHash(name);
    auto it = std::lower_bound(Sections.begin(), Sections.end(), THashed{hash, 0});
    for (; it != Sections.end() && it->Hash == hash; ++it)
        if (SameName(ParseLine(LineAt(Headers[it->Where])).Name, name)) return it->Where;
    return None;
}

// A key line holds "=", so only lines with one are looked at.
TProfileEdit::TDocument::TSectionKeys& TProfileEdit::TDocument::KeysOf(std::size_t ordinal) {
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

std::size_t TProfileEdit::TDocument::FindKey(TSectionKeys& keys, std::string_view name) const {
    const std::uint64_t hash = NameHash(name);
    auto it = std::lower_bound(keys.Keys.begin(), keys.Keys.end(), THashed{hash, 0});
    for (; it != keys.Keys.end() && it->Hash == hash; ++it)
        if (SameName(ParseLine(LineAt(it->Where)).Name, name)) return it->Where;
    return None;
}

void TProfileEdit::TDocument::Shift(std::size_t from, std::ptrdiff_t delta) {
    const auto move = [&](std::size_t& offset) {
        if (offset >= from) offset = static_cast<std::size_t>(offset + delta);
    };
    for (std::size_t& header : Headers) move(header);
    for (auto& [ordinal, keys] : Keys) {
        for (THashed& key : keys.Keys) move(key.Where);
        move(keys.LastKey);
    }
}

std::optional<std::string> TProfileEdit::TDocument::Read(std::string_view section,
                                                         std::string_view key) {
    const std::size_t ordinal = FindSection(section);
    if (ordinal == None) return std::nullopt;
    const std::size_t line = FindKey(KeysOf(ordinal), key);
    if (line == None) return std::nullopt;
    return CutValue(ParseLine(LineAt(line)).Value);
}

std::optional<std::string> TProfileEdit::TDocument::ReadOnce(std::string_view section,
                                                             std::string_view key) const {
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
        if (line.Kind == TLineKind::Key && SameName(line.Name, key)) return CutValue(line.Value);
    }
    return std::nullopt;
}

void TProfileEdit::TDocument::Write(std::string_view section, std::string_view key,
                                    std::string_view value) {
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
        Shift(line + 1,
              static_cast<std::ptrdiff_t>(changed.size()) - static_cast<std::ptrdiff_t>(oldLength));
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

std::vector<std::string> TProfileEdit::TDocument::KeyNames(std::string_view section) {
    std::vector<std::string> names;
    const std::size_t ordinal = FindSection(section);
    if (ordinal == None) return names;
    TSectionKeys& keys = KeysOf(ordinal);
    std::vector<std::size_t> lines;
    lines.reserve(keys.Keys.size());
    for (const THashed& key : keys.Keys) lines.push_back(key.Where);
    std::sort(lines.begin(), lines.end());
    for (const std::size_t line : lines) {
        const std::string_view name = ParseLine(LineAt(line)).Name;
        // A key that stands twice is named once, where it first stands.
        if (FindKey(keys, name) == line) names.emplace_back(name);
    }
    return names;
}

std::vector<std::size_t> TProfileEdit::TDocument::SectionLines(std::size_t ordinal) const {
    std::vector<std::size_t> lines;
    const std::size_t end = SectionEnd(ordinal);
    for (std::size_t pos = NextLine(Headers[ordinal]); pos < end; pos = NextLine(pos)) {
        const std::string_view line = LineAt(pos);
        bool blank = true;
        for (const char c : line) blank = blank && (IsBlank(c) || c == '\r');
        if (!blank) lines.push_back(pos);
    }
    return lines;
}

void TProfileEdit::TDocument::RemoveLines(const std::vector<std::size_t>& starts) {
    if (starts.empty()) return;
    std::string kept;
    kept.reserve(Text.size());
    std::size_t from = 0;
    for (const std::size_t start : starts) {
        kept.append(Text, from, start - from);
        from = NextLine(start);
    }
    // The last line removed was the file's last: the line now last keeps its line end.
    if (from >= Text.size()) FinalEol = true;
    kept.append(Text, from, std::string::npos);
    Text = std::move(kept);
    Indexed = false;
    Headers.clear();
    Sections.clear();
    Keys.clear();
}

std::string TProfileEdit::TDocument::Bytes() const {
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
    std::string utf16 = Utf8ToUtf16(out, Encoding == TEncoding::Utf16Be, Bom);
    // A file without its mark that is written a character beyond U+00FF would no longer be
    // told as UTF-16 of its order: it gets the mark, so it is never read as something else.
    if (!Bom && EncodingOf(utf16) != Encoding)
        utf16 = Utf8ToUtf16(out, Encoding == TEncoding::Utf16Be, true);
    return utf16;
}

}  // namespace velmora
