// The settings file layer on real files in a temporary folder: the integer rule, names
// without letter case, files written on Windows, the layout of changes, refused and failed
// writes, and two processes writing at once.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CopiesAtOnce.h"
#include "ScratchFolder.h"
#include "profile/ProfileFile.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Googletest builds a new fixture object for each test, so each test starts with its own Scratch_
// and with Path_ naming a file that does not exist until Put or a write makes it.
class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body. With an empty folder path,
        // Path_ would be the relative name "Velmora.ini" and the tests would write into the
        // working directory.
        ASSERT_FALSE(Scratch_.Path().empty());
        Dir_ = Scratch_.Path();
        Path_ = (Dir_ / "Velmora.ini").string();
    }

    void Put(const std::string& bytes) const { Put(Path_, bytes); }
    // Binary mode keeps "\r\n", lone "\r" and NUL bytes exactly as given, which the layout tests
    // depend on. The stream closes when the function returns, so the bytes are in the file before
    // the test's next step.
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string Get() const { return Get(Path_); }
    // Returns the raw bytes, line ends and byte order mark included. A file that cannot be opened
    // gives an empty string, the same as an empty file.
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // Everything in the folder but the file itself and its lock file.
    std::vector<std::string> StrayFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(Dir_)) {
            const std::string name = entry.path().filename().string();
            // The lock file stays beside the settings file after a write, so it does not count as
            // stray. Another file's lock, such as ".folder.lock", is still listed.
            if (name != "Velmora.ini" && name != ".Velmora.ini.lock") names.push_back(name);
        }
        // directory_iterator gives its entries in no fixed order; sorting lets tests compare
        // against a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Makes a new object on each call, so a read after a write does not lean on anything the
    // writing object might still hold.
    TProfileFile File() const { return TProfileFile(Path_); }
    // Waits for a forked writer and expects it to have ended by itself with status 0.
    static void ExpectCleanExit(pid_t child) {
        int status = 0;
        // ASSERT leaves only this helper, not the calling test, which goes on with its own checks
        // after a failure here.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // WEXITSTATUS has a meaning only for a process that ended normally, so a child killed by a
        // signal has to fail here first.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }

    test::TScratchFolder Scratch_;
    fs::path Dir_;
    std::string Path_;
};

TEST(ParseProfileInteger, FollowsTheFilesIntegerRule) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // Decimal text must fit a signed 32-bit integer, while hexadecimal text may fill all 32 bits
    // and is read as two's complement: "0xFFFFFFFF" is -1 and "0x80000000" is INT32_MIN, but
    // "0x100000000" needs a 33rd bit and is refused. A sign may stand before decimal digits or
    // "$", so "-$10" is -16, but not before "0x". Blanks are dropped around the number, never
    // accepted inside it.
    const Case cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"+5", true, 5},
        {"-17", true, -17},
        {" 7 ", true, 7},
        {"\t12\r", true, 12},
        {"007", true, 7},
        {"0x1F", true, 31},
        {"0X1f", true, 31},
        {"0x00000000FF", true, 255},
        {"$10", true, 16},
        {"$ff", true, 255},
        {"-$10", true, -16},
        {"+$10", true, 16},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, INT32_MIN},
        {"0xFFFFFFFF", true, -1},
        {"$FFFFFFFF", true, -1},
        {"0x80000000", true, INT32_MIN},
        {"0x7FFFFFFF", true, INT32_MAX},
        {"", false, 0},
        {"   ", false, 0},
        {"0x", false, 0},
        {"0X", false, 0},
        {"$", false, 0},
        {"-$", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"12abc", false, 0},
        {"abc", false, 0},
        {"1 2", false, 0},
        {"- 5", false, 0},
        {"1.5", false, 0},
        {"1e3", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"99999999999999999999", false, 0},
        {"0x100000000", false, 0},
        {"$100000000", false, 0},
        {"0x1G", false, 0},
        {"0x-1", false, 0},
        {"-0x10", false, 0},
        {"$-1", false, 0},
        {"0x 1", false, 0},
    };
    for (const Case& c : cases) {
        // No row expects 12345, so a parse that reports success without storing a result is
        // caught. For refused text the value is not checked, and the 0 in those rows is only a
        // filler.
        std::int32_t value = 12345;
        EXPECT_EQ(ParseProfileInteger(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
}

// Works from the outside in: first no file, then no folder either, then a file without the
// section, and last a section without the key.
TEST_F(ProfileFileTest, AbsentFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(File().ReadString("Names", "Name1", ""), "");
    EXPECT_EQ(File().ReadInteger("Names", "num", 0), 0);
    EXPECT_TRUE(File().ReadBool("Options", "Lang", true));
    EXPECT_FALSE(fs::exists(Path_)) << "a read creates nothing";

    TProfileFile nowhere((Dir_ / "no" / "such" / "Velmora.ini").string());
    EXPECT_EQ(nowhere.ReadInteger("1", "min", 1000), 1000);

    Put("[Options]\nLarge=1\n");
    EXPECT_EQ(File().ReadString("Names", "Last", "dflt"), "dflt");
    EXPECT_EQ(File().ReadString("Options", "Color", "dflt"), "dflt");
}

TEST_F(ProfileFileTest, IntegersAndBooleansFallBackOnTextThatIsNoNumber) {
    Put("[S]\nhex=0x1F\ndollar=-$10\nblank=   \njunk=12abc\nbig=2147483648\n"
        "two=2\nzero=0\nminus=-1\n");
    const TProfileFile file = File();
    EXPECT_EQ(file.ReadInteger("S", "hex", 0), 31);
    EXPECT_EQ(file.ReadInteger("S", "dollar", 0), -16);
    EXPECT_EQ(file.ReadInteger("S", "blank", 1000), 1000);
    EXPECT_EQ(file.ReadInteger("S", "junk", 1000), 1000);
    // One more than INT32_MAX gives the default, not the nearest value that fits.
    EXPECT_EQ(file.ReadInteger("S", "big", 7), 7);

    // A boolean is read by the integer rule and any number but zero is true, so 2 and -1 both
    // count as true.
    EXPECT_TRUE(file.ReadBool("S", "two", false));
    EXPECT_TRUE(file.ReadBool("S", "minus", false));
    EXPECT_FALSE(file.ReadBool("S", "zero", true));
    // The same junk is asked for with both defaults, which shows that the answer is the default
    // and not a fixed true or false.
    EXPECT_TRUE(file.ReadBool("S", "junk", true));
    EXPECT_FALSE(file.ReadBool("S", "junk", false));
    EXPECT_TRUE(file.ReadBool("S", "absent", true));

    // Written as a subtraction because 2147483648 does not fit an int, so a plain -2147483648
    // would be an expression of a wider type.
    file.WriteInteger("S", "new", -2147483647 - 1);
    file.WriteBool("S", "flag", true);
    file.WriteBool("S", "off", false);
    // The searches below include the line end, so "flag=1" cannot be matched by a longer value
    // such as "flag=10".
    const std::string text = Get();
    EXPECT_NE(text.find("new=-2147483648\n"), std::string::npos) << text;
    EXPECT_NE(text.find("flag=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("off=0\n"), std::string::npos) << text;
    EXPECT_EQ(File().ReadInteger("S", "new", 0), INT32_MIN);
}

TEST_F(ProfileFileTest, NamesAreMatchedWithoutLetterCaseAndBlanksAreTrimmed) {
    Put("[ OpTions ]\n  LARGE  =  1  \n[ÉCOLE]\nÄrger=ja\n[Last]\nAnna=12\n");
    const TProfileFile file = File();
    EXPECT_TRUE(file.ReadBool("options", "large", false));
    EXPECT_EQ(file.ReadString("OPTIONS", " Large ", ""), "1");
    // The file has "ÉCOLE" and "Ärger" in capitals and the request has small letters, so folding
    // has to reach beyond ASCII.
    EXPECT_EQ(file.ReadString("école", "ärger", ""), "ja");
    EXPECT_EQ(file.ReadInteger("last", "ANNA", 0), 12);
    // "Ann" is only the beginning of the stored "Anna"; a name has to match as a whole.
    EXPECT_EQ(file.ReadString("Last", "Ann", "none"), "none");

    // A change of a key keeps the line's own spelling and spacing up to the value.
    file.WriteString("options", "large", "0");
    file.WriteInteger("LAST", "anna", 7);
    // The blanks before the name and on both sides of "=" stay, while the two blanks that followed
    // the old value go with it.
    EXPECT_EQ(Get(), "[ OpTions ]\n  LARGE  =  0\n[ÉCOLE]\nÄrger=ja\n[Last]\nAnna=7\n");
}

TEST_F(ProfileFileTest, TheFirstOfTwoEqualSectionsOrKeysCounts) {
    Put("[Names]\nnum=2\nNUM=5\n[names]\nnum=9\nName1=Late\n[Names]\nLast=Bo\n");
    const TProfileFile file = File();
    EXPECT_EQ(file.ReadInteger("Names", "num", 0), 2);
    EXPECT_EQ(file.ReadString("Names", "Name1", ""), "") << "only the first section counts";
    EXPECT_EQ(file.ReadString("Names", "Last", ""), "");

    file.WriteInteger("Names", "num", 3);
    file.WriteString("Names", "Name1", "Ada");
    // Name1 is added after NUM=5, the last key of the first section, although the later [names]
    // already has a Name1. Changing that later line instead would have no effect, since reads stop
    // at the first section of the name.
    EXPECT_EQ(Get(),
              "[Names]\nnum=3\nNUM=5\nName1=Ada\n[names]\nnum=9\nName1=Late\n[Names]\nLast=Bo\n");
    EXPECT_EQ(file.ReadString("Names", "Name1", ""), "Ada");
}

TEST_F(ProfileFileTest, AWindowsFileIsReadAndKeepsEveryOtherLineWhenWritten) {
    // The byte EB is "ë" in Windows-1252 but not valid UTF-8 where it stands here. It is in two
    // values, one of them in a section whose other key is changed below, so the expected text also
    // shows what happens to lines that no write names.
    const std::string original =
        "\xEF\xBB\xBF; Velmora settings\r\n"
        "[Options]\r\n"
        "Large=1\r\n"
        "Color = 0\r\n"
        "\r\n"
        "[Names]\r\n"
        "num=1\r\n"
        "Name1=Zo\xEB\r\n"
        "; comment in a section\r\n"
        "\r\n"
        "[12]\r\n"
        "max=57\r\n"
        "author=Zo\xEB\r\n";
    Put(original);
    const TProfileFile file = File();
    EXPECT_TRUE(file.ReadBool("Options", "Large", false));
    EXPECT_FALSE(file.ReadBool("Options", "Color", true));
    EXPECT_EQ(file.ReadString("Names", "Name1", ""), "Zo\xC3\xAB");  // "Zoë" in UTF-8
    EXPECT_EQ(file.ReadString("Last", "ZO\xC3\x8B", "none"), "none");

    file.WriteInteger("Last", "Zo\xC3\xAB", 12);  // a new section goes at the end
    file.WriteString("Names", "Name2", "Ann");    // a new key after the section's last
    file.WriteInteger("12", "max", 60);           // an existing key in place
    // The byte order mark, the blank lines and the comments stay, and added lines take the file's
    // "\r\n". The text of the untouched Name1 and author lines is the same, but their bytes are
    // not: a write stores the whole file as UTF-8, so EB has become C3 AB.
    EXPECT_EQ(Get(),
              "\xEF\xBB\xBF; Velmora settings\r\n"
              "[Options]\r\n"
              "Large=1\r\n"
              "Color = 0\r\n"
              "\r\n"
              "[Names]\r\n"
              "num=1\r\n"
              "Name1=Zo\xC3\xAB\r\n"
              "Name2=Ann\r\n"
              "; comment in a section\r\n"
              "\r\n"
              "[12]\r\n"
              "max=60\r\n"
              "author=Zo\xC3\xAB\r\n"
              "[Last]\r\n"
              "Zo\xC3\xAB=12\r\n");
    EXPECT_EQ(file.ReadInteger("last", "ZO\xC3\x8B", 0), 12) << "Latin-1 letters fold too";
    EXPECT_EQ(file.ReadString("12", "author", ""), "Zo\xC3\xAB");
}

TEST_F(ProfileFileTest, Windows1252IsDecodedOnlyOnLinesThatAreNotUtf8) {
    // The first line is UTF-8 already; the second is Windows-1252 with the euro sign and
    // curly quotes; the third mixes both and so is taken as Windows-1252 as a whole.
    Put("[N]\na=caf\xC3\xA9\nb=\x80 \x93x\x94 \xE9\nc=\xC3\xA9\xE9\n");
    const TProfileFile file = File();
    EXPECT_EQ(file.ReadString("N", "a", ""), "caf\xC3\xA9");
    // The bytes 80, 93 and 94 are the euro sign and the curly quotes in Windows-1252 but control
    // characters in Latin-1, so this line tells the two encodings apart.
    EXPECT_EQ(file.ReadString("N", "b", ""), "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D \xC3\xA9");
    // C3 A9 alone would be "é", but the E9 after it makes the line invalid as UTF-8, so each byte
    // is converted by itself: C3 to "Ã", A9 to "©" and E9 to "é".
    EXPECT_EQ(file.ReadString("N", "c", ""), "\xC3\x83\xC2\xA9\xC3\xA9");
}

TEST_F(ProfileFileTest, NewKeysAndSectionsGoWhereAPersonWouldLookForThem) {
    struct Case {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        std::string after;
    };
    // A new key goes right after the section's last key line, or right after the header if the
    // section has none; that is why "z=1" lands above ";z=5" and above trailing blank lines. A
    // section that is not found is added at the end of the file. In the carriage return row the
    // untouched "x=1\r\r\n" comes out as "x=1\r\n", because the extra "\r" counts as part of the
    // line end.
    const Case cases[] = {
        {"new file", "", "Names", "num", "[Names]\nnum=1\n"},
        {"before trailing blank lines", "[A]\nx=1\n\n\n[B]\ny=2\n", "A", "z",
         "[A]\nx=1\nz=1\n\n\n[B]\ny=2\n"},
        {"after the last key, not after junk", "[A]\nx=1\njunk line\n[B]\n", "a", "z",
         "[A]\nx=1\nz=1\njunk line\n[B]\n"},
        {"section without keys", "[A]\n\n[B]\n", "A", "z", "[A]\nz=1\n\n[B]\n"},
        {"last line without line end", "[A]\nx=1", "A", "z", "[A]\nx=1\nz=1\n"},
        {"new section after a last line without line end", "; only a comment", "S", "k",
         "; only a comment\n[S]\nk=1\n"},
        {"keys before any section belong to none", "k=5\n[T]\n", "S", "k", "k=5\n[T]\n[S]\nk=1\n"},
        {"a \"[\" line without \"]\" is no header", "[A]\nx=1\n[B\n", "B", "z",
         "[A]\nx=1\n[B\n[B]\nz=1\n"},
        {"a comment is no key", "[A]\n;z=5\n", "A", "z", "[A]\nz=1\n;z=5\n"},
        {"carriage returns before a line end belong to it", "[A]\r\nx=1\r\r\n", "A", "z",
         "[A]\r\nx=1\r\nz=1\r\n"},
        {"blanks of the arguments are dropped", "", " S ", " k ", "[S]\nk=1\n"},
    };
    for (const Case& c : cases) {
        // An empty text stands for no file at all, so whatever the previous row left must go.
        // Removing a file that is not there is no error, which the first row relies on.
        if (c.before.empty()) {
            fs::remove(Path_);
        } else {
            Put(c.before);
        }
        File().WriteString(c.section, c.key, "1");
        EXPECT_EQ(Get(), c.after) << c.name;
        EXPECT_EQ(File().ReadString(c.section, c.key, ""), "1") << c.name;
    }
}

TEST_F(ProfileFileTest, JunkLinesAreKeptButAreNoKeys) {
    Put("key=outside\n[A]\njunk\n;x=comment\n[B\nx=1\n=empty name\n");
    const TProfileFile file = File();
    EXPECT_EQ(file.ReadString("A", "junk", "none"), "none");
    EXPECT_EQ(file.ReadString("A", ";x", "none"), "none");
    // The line "x=1" stands below "[B" and still belongs to A, because a header needs its closing
    // bracket.
    EXPECT_EQ(file.ReadString("A", "x", ""), "1") << "\"[B\" does not open a section";
    EXPECT_EQ(file.ReadString("B", "x", "none"), "none");
    // Keys above the first header cannot be reached through an empty section name either.
    EXPECT_EQ(file.ReadString("", "key", "none"), "none");
    // An empty key name is an ordinary name: it finds the line that begins with "=".
    EXPECT_EQ(file.ReadString("A", "", "none"), "empty name");
}

TEST_F(ProfileFileTest, ANameOrValueTheFileCannotHoldIsRefused) {
    const std::string original = "[A]\nx=1\n";
    Put(original);
    struct Case {
        std::string section, key, value;
    };
    // Each row but the last holds a character the line format uses itself, so the text could not
    // be stored and read back as the same name or value. The first row would otherwise put a whole
    // [Options] section into the file through a value. In " ;x" the blank is trimmed first, which
    // leaves a name that begins like a comment.
    const Case cases[] = {
        {"A", "x", "1\n[Options]\nLarge=1"},
        {"A", "x", "1\r2"},
        {"A", "new\nkey", "1"},
        {"A", "k=v", "1"},
        {"A", "[Options]", ""},
        {"A", " ;x", "1"},
        {"A]", "x", "1"},
        {"Opt\r\nions", "x", "1"},
        {"A", "x", "Zo\xEB"},  // not UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_THROW(File().WriteString(c.section, c.key, c.value), std::invalid_argument)
            << c.section << '/' << c.key << '/' << c.value;
    }
    // Checked after all the refusals, so it shows that none of them wrote a part of its change
    // before it threw.
    EXPECT_EQ(Get(), original);
}

TEST_F(ProfileFileTest, ReadStringReturnsAtMost1023BytesAndWholeCharacters) {
    const std::string ascii(2000, 'a');
    std::string accented(1022, 'b');
    // The first "ë" takes bytes 1023 and 1024. A cut at exactly 1023 would keep half a character,
    // so the expected result ends after the 1022 plain letters.
    accented += "\xC3\xAB\xC3\xAB";  // "ë" straddles byte 1023
    const std::string longLine = "[A]\nascii=" + ascii + "\nacc=" + accented +
                                 "\nbig=" + std::string(100000, 'x') + "\nafter=ok\n";
    Put(longLine);
    const TProfileFile file = File();
    EXPECT_EQ(file.ReadString("A", "ascii", ""), ascii.substr(0, 1023));
    EXPECT_EQ(file.ReadString("A", "acc", ""), accented.substr(0, 1022));
    EXPECT_EQ(file.ReadString("A", "big", "").size(), 1023u);
    EXPECT_EQ(file.ReadString("A", "after", ""), "ok");

    file.WriteString("A", "after", "changed");
    // "ok" becomes "changed", five bytes more. The limit of 1023 bytes applies to what ReadString
    // returns, not to what a write puts back into the file.
    EXPECT_EQ(Get().size(), longLine.size() + 5) << "the long lines are kept whole";
}

TEST_F(ProfileFileTest, TenThousandSectionsAreReadAndWritten) {
    std::string text;
    for (int i = 0; i < 10000; ++i)
        text += "[S" + std::to_string(i) + "]\nmax=" + std::to_string(i) + "\n";
    Put(text);
    const TProfileFile file = File();
    EXPECT_EQ(file.ReadInteger("s9999", "MAX", -1), 9999);
    // Adds a key in the middle of the file; the checks below see that the next section still reads
    // right and that the file grew by the nine bytes of "author=1\n" and nothing else.
    file.WriteInteger("S5000", "author", 1);
    EXPECT_EQ(file.ReadInteger("S5000", "author", 0), 1);
    EXPECT_EQ(file.ReadInteger("S5001", "max", 0), 5001);
    EXPECT_EQ(Get().size(), text.size() + std::string("author=1\n").size());
}

TEST_F(ProfileFileTest, BinaryJunkReadsAsDefaultsAndSurvivesAWrite) {
    // The standard fixes the output of mt19937 for a given seed, so the junk is the same on each
    // run and a failure can be repeated.
    std::mt19937 random(20240601);
    std::string junk;
    for (int i = 0; i < 50000; ++i) junk += static_cast<char>(random() & 0xFF);
    // The s suffix keeps the NUL bytes: as a plain C string this text would end at its first byte
    // and add nothing. The line ends before the second [Options] put that header on a line of its
    // own, whatever the random bytes end with.
    junk += "\0\0[Opt\0ions]\0\n\n[Options]\nLarge=1\nNa\0me=x\n"s;
    Put(junk);
    const TProfileFile file = File();
    EXPECT_TRUE(file.ReadBool("Options", "Large", false));
    EXPECT_EQ(file.ReadString("Options", "Color", "none"), "none");
    file.WriteBool("Options", "Color", true);
    EXPECT_TRUE(file.ReadBool("Options", "Large", false));
    EXPECT_TRUE(file.ReadBool("Options", "Color", false));
}

TEST_F(ProfileFileTest, TheFolderIsCreatedWhenMissing) {
    const std::string nested = (Dir_ / "a" / "b" / "Velmora.ini").string();
    TProfileFile(nested).WriteInteger("Names", "num", 1);
    EXPECT_EQ(Get(nested), "[Names]\nnum=1\n");
}

TEST_F(ProfileFileTest, AWriteWhereNothingCanBeWrittenRaisesAndChangesNothing) {
    // Places that no user, not even root, can write a file to: below a regular file, and
    // where a folder stands in place of the file.
    Put("[A]\nx=1\n");
    const std::string belowFile = Path_ + "/Velmora.ini";
    const std::string belowFileFolder = Path_ + "/sub/Velmora.ini";
    const std::string folder = (Dir_ / "folder").string();
    fs::create_directory(folder);
    for (const std::string& path : {belowFile, belowFileFolder, folder}) {
        try {
            TProfileFile(path).WriteString("A", "x", "2");
            // Reached only when the write returns normally. An exception of another type is not
            // caught here and fails the test through googletest.
            ADD_FAILURE() << "no error for " << path;
        } catch (const EIniWriteError& e) {
            EXPECT_EQ(std::string(e.what()), "Unable to write to " + path);
        }
    }
    EXPECT_EQ(Get(), "[A]\nx=1\n");
    EXPECT_TRUE(fs::is_directory(folder));
    // The lock file of "folder" shows that the lock was taken before the write failed. No
    // temporary file may be left beside it.
    EXPECT_EQ(StrayFiles(), (std::vector<std::string>{".folder.lock", "folder"}));
}

TEST_F(ProfileFileTest, AFullDiskLeavesTheFileByteForByteAsItWas) {
    // A file-size limit makes the writing of the new file fail part way, as a full disk
    // would, for root too. It is set in a child so the test program keeps its own.
    const std::string original = "\xEF\xBB\xBF[A]\r\nx=1\r\nname=Zo\xEB\r\n";
    Put(original);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child catches what the write throws and leaves by _exit, so it neither returns into
    // googletest nor tears down the fixture it shares a folder with.
    if (child == 0) {
        // By default SIGXFSZ ends the process. Ignored, it lets the write fail with an error code,
        // so the ordinary error handling is what gets tested.
        std::signal(SIGXFSZ, SIG_IGN);
        // The original is 23 bytes and fits; the new file, with a value of 500 bytes, passes 64
        // and fails part way.
        const rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        int code = 1;
        try {
            File().WriteString("A", "long", std::string(500, 'y'));
        } catch (const EIniWriteError& e) {
            code = std::string(e.what()) == "Unable to write to " + Path_ ? 0 : 2;
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no error, 2: wrong text, 3: wrong error";
    // The comparison covers the EB byte too: a successful write would have stored it as C3 AB, so
    // even that conversion must not reach the file.
    EXPECT_EQ(Get(), original);
    EXPECT_TRUE(StrayFiles().empty()) << "the temporary file is removed";
}

TEST_F(ProfileFileTest, AWriteThroughASymbolicLinkKeepsTheLink) {
    const std::string real = (Dir_ / "real.ini").string();
    Put(real, "[A]\nx=1\n");
    fs::create_symlink(real, Path_);
    File().WriteString("A", "y", "2");
    // Putting a new file in place under the name Path_ would turn the link into a regular file and
    // leave real.ini unchanged; this check and the next rule out both.
    EXPECT_TRUE(fs::is_symlink(Path_));
    EXPECT_EQ(Get(real), "[A]\nx=1\ny=2\n");
}

TEST_F(ProfileFileTest, TwoProcessesWritingAtOnceLoseNoKey) {
    constexpr int KeysEach = 1000;
    // Half the keys in a shared section, half in one of the process's own.
    auto Section = [](int p, int i) { return i % 2 ? std::string("Shared") : std::to_string(p); };
    // The process number in the key, as in "1_7", keeps the two writers from using the same key in
    // the shared section, so a missing key can only be a lost write.
    auto Key = [](int p, int i) {
        std::string key = std::to_string(p);
        key += '_';
        key += std::to_string(i);
        return key;
    };
    Put("[Options]\nLarge=1\n");
    test::RunCopiesAtOnce(2, [&](int p) {
        const TProfileFile file(Path_);
        // Each key is a separate write, which gives the two processes a thousand chances each to
        // overwrite the other's change.
        for (int i = 0; i < KeysEach; ++i) file.WriteInteger(Section(p, i), Key(p, i), i);
    });
    const TProfileFile file = File();
    int missing = 0;
    for (int p = 0; p < 2; ++p) {
        for (int i = 0; i < KeysEach; ++i) {
            // The default -1 is never a stored value, so a lost key is counted, and so is a key
            // with a wrong number.
            if (file.ReadInteger(Section(p, i), Key(p, i), -1) != i) ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(file.ReadBool("Options", "Large", false));
    EXPECT_TRUE(StrayFiles().empty());
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Two copies of the game raising the same best result at once: each raise reads, compares and
// writes under one lock, so the highest result always stays and its author with it.
TEST_F(ProfileFileTest, RaisesUnderOneLockKeepTheHighestResult) {
    constexpr int RaisesEach = 300;
    test::RunCopiesAtOnce(2, [&](int p) {
        const TProfileFile file(Path_);
        for (int i = 1; i <= RaisesEach; ++i) {
            // Copy 0 makes the even results 2 to 600 and copy 1 the odd results 3 to 601, so they
            // never tie and the winner is known in advance: 601 by "P1".
            const int points = 2 * i + p;  // the two copies' results interleave
            // The comparison and both writes share one Update. As separate calls, a lower result
            // could replace a higher one written in between, or one copy's author could end up
            // beside the other's points.
            file.Update([&](TProfileEdit& edit) {
                if (edit.ReadInteger("12", "max", 0) < points) {
                    edit.WriteInteger("12", "max", points);
                    edit.WriteString("12", "author", "P" + std::to_string(p));
                }
            });
        }
    });
    const TProfileFile file = File();
    EXPECT_EQ(file.ReadInteger("12", "max", 0), 2 * RaisesEach + 1);
    EXPECT_EQ(file.ReadString("12", "author", ""), "P1");
}

// A second copy that raises the result while this one has read it but not yet written: it
// waits for the lock, so it reads the raised value and its higher result stays.
TEST_F(ProfileFileTest, ASecondWriterWaitsBetweenTheReadAndTheWrite) {
    Put("[12]\nmax=50\n");
    // The pipe sets the order: the child waits for a byte that the parent sends from inside its
    // own Update, after it has read the stored value.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // The other copy starts before the lock is taken, as a second program would.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(go[1]);
        char byte = 0;
        // The read blocks until the byte comes. It returns 0 if the parent closes its end without
        // sending one, which works only because the child has closed its own copy of the write
        // end.
        int code = ::read(go[0], &byte, 1) == 1 ? 0 : 2;
        try {
            File().Update([](TProfileEdit& other) {
                if (other.ReadInteger("12", "max", 0) < 70) other.WriteInteger("12", "max", 70);
            });
        } catch (...) {
            code = 1;
        }
        ::_exit(code);
    }
    ::close(go[0]);
    // With the lock, this copy reads 50 and stores 65, then the child reads 65 and stores 70.
    // Without it, the child would store 70 during the pause, and the 65 decided on from the old 50
    // would replace it.
    File().Update([&](TProfileEdit& edit) {
        const int stored = edit.ReadInteger("12", "max", 0);
        // Inside the lambda, ASSERT leaves only the lambda; the test goes on to close the pipe and
        // wait for the child.
        ASSERT_EQ(::write(go[1], "x", 1), 1);
        ::usleep(200 * 1000);  // time for the other copy to write, were it not held back
        if (stored < 65) edit.WriteInteger("12", "max", 65);
    });
    ::close(go[1]);
    // The child has to end before the file is read, or its 70 might not be there yet.
    ExpectCleanExit(child);
    EXPECT_EQ(File().ReadInteger("12", "max", 0), 70);
}

TEST_F(ProfileFileTest, AnUpdateThatWritesNothingLeavesTheFileAlone) {
    Put("[12]\r\nmax=80\r\n");
    const auto before = fs::last_write_time(Path_);
    File().Update([](TProfileEdit& edit) { EXPECT_EQ(edit.ReadInteger("12", "MAX", 0), 80); });
    EXPECT_EQ(Get(), "[12]\r\nmax=80\r\n");
    // Equal bytes alone would not show a rewrite with the same content; the time stamp does.
    EXPECT_EQ(fs::last_write_time(Path_), before);
    // Reads within one change see its own writes.
    File().Update([](TProfileEdit& edit) {
        edit.WriteInteger("12", "max", 90);
        EXPECT_EQ(edit.ReadInteger("12", "max", 0), 90);
    });
    EXPECT_EQ(Get(), "[12]\r\nmax=90\r\n");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST_F(ProfileFileTest, AWriteRemovesTemporariesOfACopyKilledMidWrite) {
    Put("[Options]\nLarge=1\n");
    // Stands for a half-written new file. Its name begins with a dot and the settings file's name
    // and ends in ".tmp", whereas notes.tmp shares only the ending and must stay.
    Put((Dir_ / ".Velmora.ini.4242.7.tmp").string(), "[Options]\nLa");
    Put((Dir_ / "notes.tmp").string(), "the player's own file");
    File().WriteBool("Options", "Color", true);
    EXPECT_EQ(StrayFiles(), std::vector<std::string>{"notes.tmp"});
    EXPECT_EQ(Get(), "[Options]\nLarge=1\nColor=1\n");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST_F(ProfileFileTest, ASnapshotReadsAsTheFileDoes) {
    EXPECT_EQ(File().Snapshot().ReadInteger("Names", "num", 7), 7);  // no file yet
    // The first section has the number 16 in hexadecimal and a Windows-1252 name, and a second
    // [Names] follows, so the snapshot has to apply the same rules for numbers, encoding, letter
    // case and repeated sections as a direct read.
    Put("\xEF\xBB\xBF[names]\r\nNUM=0x10\r\nName1=Zo\xEB\r\n[Names]\r\nnum=3\r\n");
    const TProfileEdit snapshot = File().Snapshot();
    EXPECT_EQ(snapshot.ReadInteger("Names", "num", 0), 16);
    EXPECT_EQ(snapshot.ReadString("Names", "name1", ""), "Zo\xC3\xAB");
    EXPECT_EQ(snapshot.ReadString("Names", "Name2", "none"), "none");
    // A snapshot is the file at one moment; later writes do not reach it.
    File().WriteInteger("Names", "num", 20);
    EXPECT_EQ(snapshot.ReadInteger("Names", "num", 0), 16);
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Found by the fuzzer: a carriage return between "=" and the value, and an empty value
// written over it.
TEST_F(ProfileFileTest, AnEmptyValueLeavesNoCarriageReturnAtTheLineEnd) {
    // The "\r" stands where blanks before a value would be kept. Kept here, it would end up right
    // before the line end once the value is empty and would then be read as part of that line end.
    Put("[Names]\nName2=\rBo\nnum=2\n");
    File().WriteString("Names", "Name2", "");
    const std::string once = Get();
    EXPECT_EQ(once, "[Names]\nName2=\nnum=2\n");
    // Writing the same value again must give the same bytes, so the first write has to leave
    // nothing for the second to tidy up.
    File().WriteString("Names", "Name2", "");
    EXPECT_EQ(Get(), once);
    // A key with an empty value is present, so the result is the empty text and not the default.
    EXPECT_EQ(File().ReadString("Names", "Name2", "absent"), "");
    EXPECT_EQ(File().ReadInteger("Names", "num", 0), 2);
}

// Found by the fuzzer: a file whose last line is carriage returns only, without a line end.
// Writes made in one change give the file that the same writes give one by one.
TEST_F(ProfileFileTest, ALastLineOfCarriageReturnsOnlyIsNoLine) {
    // The trailing "\r" has no "\n" after it and counts as nothing, so it is gone from the
    // results. In the first row "=13" follows "x=1" directly; in the last the file counts as
    // empty, so the header takes the spelling of the argument, "[a]", and the lines end in "\n".
    const struct {
        const char* what;
        const char* before;
        const char* after;
    } cases[] = {
        {"after a key", "[A]\nx=1\n\r", "[A]\nx=1\n=13\n[Anna12]\nmax=20\n"},
        {"after CRLF lines", "[A]\r\nx=1\r\n\r\r", "[A]\r\nx=1\r\n=13\r\n[Anna12]\r\nmax=20\r\n"},
        {"alone", "\r", "[a]\n=13\n[Anna12]\nmax=20\n"},
    };
    for (const auto& c : cases) {
        Put(c.before);
        File().WriteString("a", "", "13");
        File().WriteString("Anna12", "max", "20");
        EXPECT_EQ(Get(), c.after) << c.what << ", one by one";
        // The first round has changed the file, so the same start is put back before both writes
        // are made through one edit.
        Put(c.before);
        File().Update([](TProfileEdit& edit) {
            edit.WriteString("a", "", "13");
            edit.WriteString("Anna12", "max", "20");
        });
        EXPECT_EQ(Get(), c.after) << c.what << ", in one change";
    }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Keys named and removed as a change of the file does it: the first section of a name only,
// every line of a removed key (a second one would be read in its place), every other line,
// comment and line end kept, and reads and writes after the removal in the same change
// seeing the file as it is left.
TEST_F(ProfileFileTest, KeysAndSectionsAreNamedAndRemovedKeepingEveryOtherLine) {
    Put("; kept\r\n[P]\r\nA=1\r\nb=2\r\na=3\r\n; inside\r\n[q]\r\nA=9\r\n[p]\r\nc=4\r\n");
    File().Update([](TProfileEdit& edit) {
        EXPECT_EQ(edit.KeyNames("p"), (std::vector<std::string>{"A", "b"}));
        EXPECT_TRUE(edit.KeyNames("none").empty());
        edit.RemoveKeys("p", [](const std::string& key, const std::string&) {
            return key == "A" || key == "a";
        });
        EXPECT_EQ(edit.ReadString("P", "a", "absent"), "absent");
        EXPECT_EQ(edit.ReadString("q", "a", ""), "9");
        edit.WriteInteger("p", "d", 5);
    });
    EXPECT_EQ(Get(), "; kept\r\n[P]\r\nb=2\r\nd=5\r\n; inside\r\n[q]\r\nA=9\r\n[p]\r\nc=4\r\n");
    // A section left with no key and no comment goes with its header; a whole section goes
    // with all it holds; the last line removed leaves the line end of the one before.
    File().Update([](TProfileEdit& edit) {
        edit.RemoveKeys("q",
                        [](const std::string&, const std::string& value) { return value == "9"; });
        edit.RemoveSection("P");
        EXPECT_EQ(edit.ReadString("p", "c", ""), "4");  // the second "p" is the first now
        edit.RemoveSection("p");
    });
    EXPECT_EQ(Get(), "; kept\r\n");
}

}  // namespace
}  // namespace velmora
