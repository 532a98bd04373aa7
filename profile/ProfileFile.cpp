// The settings file layer's interface: TProfileFile and TProfileEdit over the document
// (profile/ProfileDocument.h), the write lock (profile/ProfileLock.h) and the file on disk
// (profile/ProfileDisk.h). An INI file parsed afresh for every operation and rewritten as a
// whole for every change (a temporary file renamed over it, under an advisory lock), with
// the rules of the Windows profile functions the file was made for. Everything here grows
// linearly with the size of the file: a single read scans it once, and a snapshot or a
// change parses it once and indexes its sections and keys.
#include "profile/ProfileFile.h"

#include "profile/ProfileDisk.h"
#include "profile/ProfileDocument.h"
#include "profile/ProfileInteger.h"
#include "profile/ProfileLines.h"
#include "profile/ProfileLock.h"
#include "profile/ProfileNames.h"

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace velmora {

using profile::CheckWrite;
using profile::FileMayBeWritten;
using profile::IntegerOf;
using profile::ReadWholeFile;
using profile::RemoveStaleTemporaries;
using profile::ReplaceFile;
using profile::ResolveTarget;
using profile::SplitPath;
using profile::TReadResult;
using profile::Trim;
using profile::TWriteLock;

namespace {

// The first part of the folder's path, from its root on, that stands there as something other
// than a folder; empty when there is none.
std::string FileInsteadOfFolder(const std::string& folder) {
    std::filesystem::path part;
    for (const auto& name : std::filesystem::path(folder)) {
        part /= name;
        struct stat st {};
        if (::stat(part.c_str(), &st) != 0) return {};
        if (!S_ISDIR(st.st_mode)) return part.string();
    }
    return {};
}

}  // namespace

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

std::vector<std::string> TProfileEdit::KeyNames(const std::string& section) const {
    return Doc_->KeyNames(Trim(section));
}

void TProfileEdit::RemoveKeys(
    const std::string& section,
    const std::function<bool(const std::string& key, const std::string& value)>& which) {
    TDocument& doc = *Doc_;
    const std::size_t ordinal = doc.FindSection(Trim(section));
    if (ordinal == TDocument::None) return;
    const std::vector<std::size_t> lines = doc.SectionLines(ordinal);
    std::vector<std::size_t> removed;
    for (const std::size_t line : lines) {
        const profile::TLineInfo info = profile::ParseLine(doc.LineAt(line));
        if (info.Kind != profile::TLineKind::Key) continue;
        if (which(std::string(info.Name), std::string(info.Value))) removed.push_back(line);
    }
    if (removed.empty()) return;
    if (removed.size() == lines.size()) removed.insert(removed.begin(), doc.Headers[ordinal]);
    doc.RemoveLines(removed);
    Changed_ = true;
}

void TProfileEdit::RemoveSection(const std::string& section) {
    TDocument& doc = *Doc_;
    const std::size_t ordinal = doc.FindSection(Trim(section));
    if (ordinal == TDocument::None) return;
    std::vector<std::size_t> lines{doc.Headers[ordinal]};
    const std::size_t end = doc.SectionEnd(ordinal);
    for (std::size_t pos = doc.NextLine(doc.Headers[ordinal]); pos < end; pos = doc.NextLine(pos))
        lines.push_back(pos);
    doc.RemoveLines(lines);
    Changed_ = true;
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

bool TProfileEdit::ReadBool(const std::string& section, const std::string& key,
                            bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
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
    const auto refused = [this](const std::string& reason) {
        return EIniWriteError(FileName_, TWriteFailure::Refused, reason);
    };
    const auto readOnly = [this](const std::string& where) {
        return EIniWriteError(FileName_, TWriteFailure::ReadOnlyFileSystem, std::strerror(EROFS),
                              where);
    };
    // The lock lives beside the name the program was given, in its own folder; the new file
    // is made beside the file written, which a symbolic link may put in another folder.
    const auto [folder, base] = SplitPath(FileName_);
    if (base.empty()) throw refused("the name is a folder's");
    std::string target;
    if (!ResolveTarget(FileName_, target)) throw refused("its symbolic links never end");
    const auto [targetFolder, targetBase] = SplitPath(target);
    if (targetBase.empty()) throw refused("its symbolic link names a folder");

    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        if (error.value() == EROFS) throw readOnly(folder);
        if (const std::string file = FileInsteadOfFolder(folder); !file.empty())
            throw EIniWriteError(FileName_, TWriteFailure::FolderIsAFile,
                                 file + " is a file, not a folder", file);
        throw refused(error.message());
    }

    // Read, change and write under one lock, so that a second copy of the game writing at
    // the same time changes the file after this change, not beside it.
    const std::string lockPath = folder + "/." + base + ".lock";
    const TWriteLock lock(lockPath, target);
    switch (lock.Failure()) {
        case TWriteLock::TFailure::None:
            break;
        case TWriteLock::TFailure::Busy:
            throw EIniWriteError(FileName_, TWriteFailure::LockBusy,
                                 "another copy of the game holds its lock");
        case TWriteLock::TFailure::NotAFile:
            throw EIniWriteError(lockPath, TWriteFailure::LockNotAFile, "it is no plain file");
        case TWriteLock::TFailure::CannotMake:
            if (lock.Error() == EROFS) throw readOnly(folder);
            throw refused(std::strerror(lock.Error()));
        case TWriteLock::TFailure::CannotOpen:
            throw EIniWriteError(lockPath, TWriteFailure::LockCannotOpen,
                                 std::strerror(lock.Error()));
    }
    RemoveStaleTemporaries(targetFolder, targetBase);

    std::string bytes;
    mode_t mode = 0;
    const TReadResult read = ReadWholeFile(target, bytes, &mode);
    if (read == TReadResult::Failed) throw refused("it cannot be read as a plain file");

    TProfileEdit edit(std::move(bytes));
    change(edit);
    if (!edit.Changed_) return;
    errno = 0;
    if (read == TReadResult::Ok && !FileMayBeWritten(target, mode)) {
        if (errno == EROFS) throw readOnly(targetFolder);
        throw refused("it is read-only");
    }
    if (!ReplaceFile(targetFolder, targetBase, target, edit.Bytes(), read == TReadResult::Ok,
                     mode)) {
        if (errno == EROFS) throw readOnly(targetFolder);
        throw refused(std::strerror(errno));
    }
}

void TProfileFile::WriteInteger(const std::string& section, const std::string& key,
                                std::int32_t value) const {
    WriteString(section, key, std::to_string(value));
}

void TProfileFile::WriteBool(const std::string& section, const std::string& key, bool value) const {
    WriteString(section, key, value ? "1" : "0");
}

}  // namespace velmora
