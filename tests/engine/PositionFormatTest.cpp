// The page on position files (docs/positions.md): every example in its vlm blocks is a
// position that the reader takes and the rules replay, also when cut after any of its moves,
// and reads back the same when the game writes it again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/PlayRecord.h"

#ifndef VELMORA_DOCS_DIR
#error "VELMORA_DOCS_DIR is set by the build"
#endif

namespace velmora {
namespace {

// The text of every block opened by a line "```vlm" and closed by a line "```".
std::vector<std::string> Examples(const std::string& page) {
    std::istringstream in(page);
    std::vector<std::string> examples;
    std::string line, block;
    bool inside = false;
    while (std::getline(in, line)) {
        if (!inside && line == "```vlm") {
            inside = true;
            block.clear();
        } else if (inside && line == "```") {
            inside = false;
            examples.push_back(block);
        } else if (inside) {
            block += line + "\n";
        }
    }
    EXPECT_FALSE(inside) << "a vlm block is not closed";
    return examples;
}

TEST(PositionFormatPage, EveryExampleIsAPosition) {
    std::ifstream file(VELMORA_DOCS_DIR "/positions.md");
    ASSERT_TRUE(file) << VELMORA_DOCS_DIR "/positions.md cannot be read";
    std::stringstream page;
    page << file.rdbuf();
    const std::vector<std::string> examples = Examples(page.str());
    ASSERT_FALSE(examples.empty()) << "the page shows no vlm block";
    for (const std::string& text : examples) {
        SCOPED_TRACE(text);
        const auto read = ReadPlayRecord(text);
        ASSERT_TRUE(std::holds_alternative<TPlayRecord>(read)) << std::get<std::string>(read);
        const TPlayRecord& record = std::get<TPlayRecord>(read);
        EXPECT_EQ(record.Table.has_value(), record.Game == 0);
        for (std::size_t cut = 0; cut <= record.Moves.size(); ++cut) {
            TPlayRecord shorter = record;
            shorter.Moves.resize(cut);
            shorter.Cards.resize(cut);
            shorter.Lines.resize(shorter.Aces.size() + cut);
            const auto table = ReplayRecord(shorter);
            EXPECT_TRUE(std::holds_alternative<TGame>(table))
                << "cut after " << cut << " moves: " << std::get<std::string>(table);
        }
        // Written again as the game writes it, the same record.
        const std::string written = PlayRecordText(record);
        const auto again = ReadPlayRecord(written);
        ASSERT_TRUE(std::holds_alternative<TPlayRecord>(again)) << written;
        EXPECT_EQ(PlayRecordText(std::get<TPlayRecord>(again)), written);
        EXPECT_EQ(std::get<TPlayRecord>(again).Moves.size(), record.Moves.size());
    }
}

}  // namespace
}  // namespace velmora
