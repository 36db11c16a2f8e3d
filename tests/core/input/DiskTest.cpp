/*
 * Makes saves and log writes fail on purpose and checks that the old file, or the part of the log
 * already written, stays whole. Failures come from a lowered file size limit, from permissions and
 * from a child process killed in mid-save. The size limit and the handling of SIGXFSZ belong to
 * the whole process, so they outlast a test unless put back.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <gmock/gmock.h>

#include "core/input/Disk.h"
#include "tests/support/Files.h"
#include "tests/support/Namespace.h"

namespace vorpin::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

// While it lives, no file grows beyond the limit, as on a full disk.
class FileSizeLimit {
public:
    // Ignoring SIGXFSZ turns a write past the limit into the error File too large instead of
    // ending the process. Just the soft limit is lowered; the hard one stays, so the destructor
    // can raise the soft one again.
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

    // path is built from folder, so folder has to be declared first.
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
        // The limit is a temporary that lives to the end of the full expression, so it covers
        // replaceFile and is gone before the checks.
        const bool replaced = (FileSizeLimit(room), replaceFile(path, bytes, &error));
        EXPECT_FALSE(replaced);
        EXPECT_EQ(error, path + ": File too large");
        EXPECT_EQ(readFile(path), "old");
        EXPECT_THAT(listFolder(folder.path()), ElementsAre("a.vws"));
    }
}

TEST_F(ReplaceFile, RefusesAReadOnlyFileAFolderAndAMissingFolder) {
    // Putting a new file in an old one's place takes rights on the folder alone, so the file's own
    // read-only mode has to be honoured separately.
    fs::permissions(path, fs::perms(0444));
    fs::create_directory(folder / "b.vws");
    const std::pair<std::string, const char*> cases[] = {
        {path, "Permission denied"},
        {folder / "b.vws", "Is a directory"},
        {folder / "missing/a.vws", "No such file or directory"},
    };
    for (const auto& [target, cause] : cases) {
        EXPECT_FALSE(replaceFile(target, "new", &error));
        EXPECT_EQ(error, target + ": " + cause);
    }
    EXPECT_EQ(readFile(path), "old");
    EXPECT_THAT(listFolder(folder.path()), ElementsAre("a.vws", "b.vws"));
}

TEST_F(ReplaceFile, WritesInPlaceWhereTheFolderTakesNoNewFile) {
    const HeldToPermissions held;
    fs::permissions(folder.path(), fs::perms(0555));
    // Gives the folder its write permission back even when an ASSERT returns early, as its files
    // cannot be deleted without it.
    struct Writable {
        ~Writable() { fs::permissions(folder, fs::perms(0755)); }
        fs::path folder;
    } restore{folder.path()};
    std::string note;
    {
        const FileSizeLimit limit(5);
        EXPECT_FALSE(replaceFile(path, "a longer file", &error, &note));
        EXPECT_EQ(error, path + ": File too large");
        EXPECT_EQ(readFile(path), "old");
    }
    // The short text comes second: if the file were not cut to the new length, "shortger file"
    // would remain.
    for (const char* bytes : {"a longer file", "short"}) {
        ASSERT_TRUE(replaceFile(path, bytes, &error, &note)) << error;
        EXPECT_EQ(readFile(path), bytes);
    }
    EXPECT_EQ(note, path +
                        ": no file can be created beside it (Permission denied), so it is written "
                        "in place");
    EXPECT_FALSE(replaceFile(folder / "new.vws", "new", &error, &note));
    EXPECT_EQ(error, folder / "new.vws: Permission denied");
}

TEST_F(ReplaceFile, RemovesOnlyTheDraftsThatKilledSavesOfTheSameFileLeft) {
    const pid_t save = fork();
    if (save == 0) {
        // The child inherits the signal handling, which an earlier FileSizeLimit may have left on
        // ignore. The default action kills it once four bytes are written, and its draft stays
        // behind.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit limit{4, 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        replaceFile(path, "a longer file", &error);
        _exit(0);
    }
    int status = 0;
    waitpid(save, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ);
    std::vector<std::string> left = listFolder(folder.path());
    ASSERT_EQ(left.size(), 2);
    EXPECT_THAT(left[0], testing::MatchesRegex("\\.a\\.vws\\.draft-[A-Za-z0-9]{6}"));

    // None of these may be deleted: the first two break the pattern of six letters or digits,
    // three fit it but are a folder, a link and a locked file, and the last belongs to b.vws.
    std::vector<std::string> others = {".a.vws.draft-ABCDEFG", ".a.vws.draft-ABC-EF",
                                       ".a.vws.draft-FOLDER",  ".a.vws.draft-LINKED",
                                       ".a.vws.draft-LOCKED",  ".b.vws.draft-ABCDEF"};
    for (const std::string& name : {others[0], others[1], others[4], others[5]})
        writeFile(folder / name, "");
    fs::create_directory(folder / others[2]);
    fs::create_symlink("a.vws", folder / others[3]);
    // A draft of someone else's save in a shared folder, where this process may give one away.
    const std::string foreign = ".a.vws.draft-OTHERS";
    writeFile(folder / foreign, "");
    // Where chown is refused, the file would be this process's own leftover draft and due for
    // removal, so it is taken out of the test.
    if (chown((folder / foreign).c_str(), geteuid() + 1, static_cast<gid_t>(-1)) == 0)
        others.push_back(foreign);
    else
        fs::remove(folder / foreign);
    // A save that is still writing holds a lock on its draft.
    const int writing = open((folder / others[4]).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(writing, LOCK_EX), 0);
    ASSERT_TRUE(replaceFile(path, "new", &error)) << error;
    close(writing);
    EXPECT_EQ(readFile(path), "new");
    std::vector<std::string> expected = others;
    expected.push_back("a.vws");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listFolder(folder.path()), expected);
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
        // The limit is lifted by now, but a log that has failed takes nothing more. With room 12
        // the file stays at the first line and one letter.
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
