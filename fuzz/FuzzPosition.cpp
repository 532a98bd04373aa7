// Fuzzes the reader of a position in play: the input is the text of a position, with any
// line ends and bytes, a numbered game's or a random game's with its dealt table. A text read as a
// record is replayed through the engine; a text refused is refused with one short line that holds
// no raw control byte. Anything else aborts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <variant>

#include "engine/PlayRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto checkMessage = [](const std::string& message) {
        // A quoted word is cut at 60 characters of up to 4 bytes, each byte escaped at most
        // as \xNN: a message is never as long as the text it quotes.
        if (message.empty() || message.size() > 600) std::abort();
        for (const char c : message)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) std::abort();
    };
    const auto record = velmora::ReadPlayRecord(text);
    if (const auto* error = std::get_if<std::string>(&record)) {
        checkMessage(*error);
        return 0;
    }
    const auto& read = std::get<velmora::TPlayRecord>(record);
    const auto table = velmora::ReplayRecord(read);
    if (const auto* error = std::get_if<std::string>(&table)) checkMessage(*error);
    // What is read is written back as text that reads as the same record.
    const auto again = velmora::ReadPlayRecord(velmora::PlayRecordText(read));
    const auto* same = std::get_if<velmora::TPlayRecord>(&again);
    if (!same || same->Game != read.Game || same->Moves != read.Moves ||
        same->Aces.size() != read.Aces.size() ||
        same->Table.has_value() != read.Table.has_value() ||
        (same->Table && !(*same->Table == *read.Table)))
        std::abort();
    return 0;
}
