// Reading a file whole within a bound: a file up to the bound is read as it is, a larger one
// only as far as one byte past it, and a folder is no file to read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ScratchFolder.h"
#include "profile/WholeFile.h"

namespace velmora {
namespace {

TEST(ReadBoundedFile, ReadsUpToTheBoundAndStopsOneBytePastIt) {
    test::TScratchFolder scratch;
    ASSERT_FALSE(scratch.Path().empty());
    const std::string path = (scratch.Path() / "game.txt").string();
    // Larger than one read of the file, so that the bound falls inside a later read.
    const std::string big(200000, 'x');
    struct TCase {
        const char* Name;
        std::size_t Size, Bound;
        TBoundedRead Result;
        std::size_t Kept;
    } cases[] = {
        {"empty", 0, 10, TBoundedRead::Ok, 0},
        {"below the bound", 9, 10, TBoundedRead::Ok, 9},
        {"at the bound", 10, 10, TBoundedRead::Ok, 10},
        {"one past the bound", 11, 10, TBoundedRead::TooLarge, 11},
        {"far past a small bound", big.size(), 10, TBoundedRead::TooLarge, 11},
        {"large, at the bound", big.size(), big.size(), TBoundedRead::Ok, big.size()},
        {"large, past the bound", big.size(), 100000, TBoundedRead::TooLarge, 100001},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << big.substr(0, c.Size);
        std::string bytes = "left over", reason;
        EXPECT_EQ(ReadBoundedFile(path, c.Bound, bytes, reason), c.Result);
        EXPECT_EQ(bytes, big.substr(0, c.Kept));
    }
}

TEST(ReadBoundedFile, AFolderOrAMissingFileFailsWithAReason) {
    test::TScratchFolder scratch;
    ASSERT_FALSE(scratch.Path().empty());
    std::string bytes, reason;
    EXPECT_EQ(ReadBoundedFile(scratch.Path().string(), 10, bytes, reason), TBoundedRead::Failed);
    EXPECT_EQ(reason, "it is a folder");
    reason.clear();
    EXPECT_EQ(ReadBoundedFile((scratch.Path() / "none").string(), 10, bytes, reason),
              TBoundedRead::Failed);
    EXPECT_FALSE(reason.empty());
}

}  // namespace
}  // namespace velmora
