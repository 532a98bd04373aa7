// The settings file layer: an INI file read and written per operation, with the rules the
// game's file has always followed (names without letter case, integers with "0x" and "$",
// the first of two equal sections or keys counting). Standard C++ and POSIX only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// Why a write was refused, for the message that tells it. A lock file in the way names the
// lock file, and the player can mend it by removing that file.
enum class TWriteFailure {
    Refused,             // the file system or the file's own bits refused it
    LockBusy,            // another copy of the game held the lock and made no progress
    LockNotAFile,        // the lock file's name is taken by a folder, a pipe, a link or a device
    LockCannotOpen,      // the lock file is there but can be opened neither to write nor to read
    FolderIsAFile,       // a file stands where a folder of the path should be (Where() names it)
    ReadOnlyFileSystem,  // the folder is on a file system mounted read-only (Where() names it)
};

// A write the file system refused. The text is "Unable to write to " and the path of the
// file in the way (the settings file, or its lock file); Reason() says why in a few words of
// the system's, for a line on standard error; Where() is the path the player can mend (the
// lock file, the file that stands for a folder, the read-only folder), the file's own path
// when nothing else is named.
class EIniWriteError : public std::runtime_error {
public:
    explicit EIniWriteError(const std::string& fileName,
                            TWriteFailure failure = TWriteFailure::Refused, std::string reason = {},
                            std::string where = {})
        : std::runtime_error("Unable to write to " + fileName),
          FileName_(fileName),
          Failure_(failure),
          Reason_(std::move(reason)),
          Where_(where.empty() ? fileName : std::move(where)) {}

    const std::string& FileName() const { return FileName_; }
    TWriteFailure Failure() const { return Failure_; }
    const std::string& Reason() const { return Reason_; }
    const std::string& Where() const { return Where_; }

private:
    std::string FileName_;
    TWriteFailure Failure_;
    std::string Reason_;
    std::string Where_;
};

// One settings file, addressed by its path. Nothing is cached: every read opens and reads
// the file, every write changes it at once (a temporary file renamed over it, under an
// advisory lock), so an object may be kept or made anew for each operation alike.
//
// Files written on Windows are read as they are: CRLF or LF line ends, a UTF-8 byte-order
// mark, lines in Windows-1252 where a line is not valid UTF-8, and UTF-16 with its byte-order
// mark (little or big endian). Names are matched without letter case (ASCII and Latin-1
// letters); blanks around names and values do not count; where a section or a key stands
// twice, the first one counts. A write keeps every other line, comment and blank line where
// it was and writes the whole file in its own encoding (UTF-16 stays UTF-16 of the same byte
// order, anything else becomes UTF-8), with the line end of its first line and its
// byte-order mark if it had one: a changed key keeps its line, a new key goes after the last
// key of its section, a new section at the end.
//
// A write goes to the file a symbolic link points to (created when missing) and keeps the
// link; its lock file stays beside the name the program was given. A write is refused
// (EIniWriteError) when the file's own permission bits forbid it, when another copy of the
// game holds the lock and makes no progress for a short wait, when the lock file cannot be
// had (a folder or a link in its place), and when the file system refuses it (a full disk,
// a file size limit). Reads take no lock: every write replaces the file whole.
class TProfileFile;

// The file's text during one locked change (TProfileFile::Update): reads see the writes made
// before them in the same change, and the whole change reaches the file at once. Also the
// file read once for many reads (TProfileFile::Snapshot). The file is parsed once and its
// sections and keys indexed as they are first asked for, so that many reads and writes on a
// large file cost little more than reading it.
class TProfileEdit {
public:
    TProfileEdit(TProfileEdit&&) noexcept;
    TProfileEdit& operator=(TProfileEdit&&) noexcept;
    ~TProfileEdit();

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    std::int32_t ReadInteger(const std::string& section, const std::string& key,
                             std::int32_t defaultValue) const;
    // True for any integer but 0, as TProfileFile::ReadBool reads it.
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);

    // The names of the keys of the section (the first of that name), in the order they
    // stand, each once; none when the section is absent.
    std::vector<std::string> KeyNames(const std::string& section) const;
    // Removes every key line of the section (the first of that name) that which accepts,
    // given the key's name and its value, in one pass; a section left with nothing but blank
    // lines goes with its header. Every other line stays as it was.
    void RemoveKeys(
        const std::string& section,
        const std::function<bool(const std::string& key, const std::string& value)>& which);
    // Removes the section (the first of that name): its header and every line up to the next
    // header.
    void RemoveSection(const std::string& section);

private:
    friend class TProfileFile;
    struct TDocument;
    explicit TProfileEdit(std::string bytes);
    std::string Bytes() const;  // the file as this change leaves it
    std::unique_ptr<TDocument> Doc_;
    bool Changed_ = false;
};

class TProfileFile {
public:
    explicit TProfileFile(std::string fileName) : FileName_(std::move(fileName)) {}

    const std::string& FileName() const { return FileName_; }

    // The value text, at most 1023 characters; Default when the section or key is absent.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) const;
    // Decimal with an optional sign, "0x"/"0X" or "$" hexadecimal; anything else, an
    // empty value or a number outside 32 bits gives the default.
    std::int32_t ReadInteger(const std::string& section, const std::string& key,
                             std::int32_t defaultValue) const;
    // An integer read with the default 0 or 1; any value other than 0 is true.
    bool ReadBool(const std::string& section, const std::string& key, bool defaultValue) const;

    // Each creates the file and its folder when missing and raises EIniWriteError when
    // they cannot be written; the file is then left as it was. Names and the value are
    // written without their surrounding blanks. A name or value the file cannot hold (a
    // line break; "]" in a section name; "=" in a key or one beginning with "[" or ";";
    // text that is not UTF-8) raises std::invalid_argument before the file is touched.
    void WriteString(const std::string& section, const std::string& key,
                     const std::string& value) const;
    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value) const;
    void WriteBool(const std::string& section, const std::string& key, bool value) const;

    // Reads, changes and writes under the one lock, so that a decision taken on what was
    // read (a best result raised only when higher) holds against a second copy of the game
    // writing at the same moment, and every write of the change reaches the file together
    // or none does. Nothing is written when the change writes nothing.
    void Update(const std::function<void(TProfileEdit&)>& change) const;

    // The file as it is now, read once, for an operation that reads many keys and writes
    // none (the name list, the score list); a missing file reads as empty.
    TProfileEdit Snapshot() const;

private:
    std::string FileName_;
};

// Reads an integer by the file's rule; false when the text is no integer.
bool ParseProfileInteger(const std::string& text, std::int32_t& value);

}  // namespace velmora
