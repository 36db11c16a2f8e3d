#include <sys/resource.h>

#include <csignal>

#include <gmock/gmock.h>

#include "core/input/Disk.h"
#include "tests/support/Files.h"

namespace vorpin::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// While it lives, no file grows beyond the limit, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit limit{bytes, m_before.rlim_max};
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }

private:
    rlimit m_before{};
};

class ReplaceFile : public testing::Test {
protected:
    ReplaceFile() { writeFile(path, "old"); }

    TempFolder folder;
    const std::string path = folder / "a.vws";
    std::string error;
};

TEST_F(ReplaceFile, FollowsALinkAndKeepsThePermissions) {
    fs::permissions(path, fs::perms(0640));
    fs::create_symlink("a.vws", folder / "link.vws");
    ASSERT_TRUE(replaceFile(folder / "link.vws", "new", &error)) << error;
    EXPECT_EQ(readFile(path), "new");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0640));
    EXPECT_TRUE(fs::is_symlink(folder / "link.vws"));
    EXPECT_THAT(listFolder(folder.path()), ElementsAre("a.vws", "link.vws"));
}

TEST_F(ReplaceFile, LeavesTheOldFileWholeWhereverTheWriteFails) {
    const std::string bytes = "a longer file";
    for (size_t room = 0; room < bytes.size(); ++room) {
        const bool replaced = (FileSizeLimit(room), replaceFile(path, bytes, &error));
        EXPECT_FALSE(replaced);
        EXPECT_EQ(error, path + ": File too large");
        EXPECT_EQ(readFile(path), "old");
        EXPECT_THAT(listFolder(folder.path()), ElementsAre("a.vws"));
    }
}

TEST_F(ReplaceFile, RefusesAReadOnlyFileAndAMissingFolder) {
    fs::permissions(path, fs::perms(0444));
    EXPECT_FALSE(replaceFile(path, "new", &error));
    EXPECT_EQ(readFile(path), "old");
    EXPECT_FALSE(replaceFile(folder / "missing/a.vws", "new", &error));
}

TEST(LogFile, KeepsAllUpToTheWriteThatFailsAndNothingAfterIt) {
    const TempFolder folder;
    const std::string path = folder / "BSK.log";
    const std::string texts[] = {"first line\n", "second\n", "the last line\n"};
    const std::string whole = texts[0] + texts[1] + texts[2];
    for (size_t room = 0; room <= whole.size(); ++room) {
        SCOPED_TRACE(room);
        LogFile log;
        {
            const FileSizeLimit limit(room);
            ASSERT_TRUE(log.create(path));
            for (const std::string& text : texts)
                log.append(text);
        }
        log.append("more\n");
        const bool fits = room == whole.size();
        EXPECT_EQ(readFile(path), fits ? whole + "more\n" : whole.substr(0, room));
        EXPECT_EQ(log.fault(), fits ? "" : path + ": File too large");
    }
    LogFile log;
    EXPECT_FALSE(log.create(folder / "missing/BSK.log"));
    EXPECT_EQ(log.fault(), folder / "missing/BSK.log: No such file or directory");
}

}  // namespace
}  // namespace vorpin::test
