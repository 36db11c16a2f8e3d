#include "core/input/Disk.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace vorpin {
namespace {

constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kNewFolderMode = 0777;
constexpr int kMaxLinks = 40;
constexpr char kDraftMark[] = ".draft-";
constexpr size_t kDraftNameTail = 6;  // What mkostemp fills in.
constexpr int kDraftAttempts = 3;

bool failed(const std::string& path, std::string* error) {
    *error = path + ": " + std::strerror(errno);
    return false;
}

bool readAll(int file, std::string* bytes) {
    char chunk[1 << 15];
    for (;;) {
        const ssize_t count = read(file, chunk, sizeof chunk);
        if (count > 0)
            bytes->append(chunk, count);
        else if (count == 0 || errno != EINTR)
            return count == 0;
    }
}

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = write(file, bytes.data(), bytes.size());
        if (count >= 0)
            bytes.remove_prefix(count);
        else if (errno != EINTR)
            return false;
    }
    return true;
}

// Closes the file in any case. errno tells of the first failure.
bool closeAfter(bool succeeded, int file) {
    const int reason = errno;
    const bool closed = close(file) == 0;
    if (!succeeded)
        errno = reason;
    return succeeded && closed;
}

// The file at the end of a chain of symbolic links, whether or not it exists.
std::string followLinks(std::string path) {
    char target[PATH_MAX];
    for (int links = 0; links < kMaxLinks; ++links) {
        const ssize_t length = readlink(path.c_str(), target, sizeof target);
        if (length <= 0)
            break;
        path = (target[0] == '/' ? "" : folderOf(path)) + std::string(target, length);
    }
    return path;
}

// The owner and permissions for the file's successor; false when the file may not be replaced.
bool inherit(const std::string& path, struct stat* status) {
    if (stat(path.c_str(), status) != 0) {
        const mode_t mask = umask(0);
        umask(mask);
        status->st_mode = kNewFileMode & ~mask;
        status->st_uid = static_cast<uid_t>(-1);
        status->st_gid = static_cast<gid_t>(-1);
        return errno == ENOENT;
    }
    // Root passes access(), but a file without write permission is meant to stay for root too.
    errno = S_ISDIR(status->st_mode) ? EISDIR : EACCES;
    return S_ISREG(status->st_mode) && (status->st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0 &&
           access(path.c_str(), W_OK) == 0;
}

bool writeAllAt(int file, std::string_view bytes) {
    for (off_t offset = 0; !bytes.empty();) {
        const ssize_t count = pwrite(file, bytes.data(), bytes.size(), offset);
        if (count < 0 && errno != EINTR)
            return false;
        if (count > 0) {
            bytes.remove_prefix(count);
            offset += count;
        }
    }
    return true;
}

// Overwrites the file where it stands. The room is taken first, so that a full disk leaves the old
// file whole.
bool writeInPlace(const std::string& path, std::string_view bytes) {
    const int file = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const off_t size = static_cast<off_t>(bytes.size());
    const bool room = size == 0 || fallocate(file, 0, 0, size) == 0 || errno == EOPNOTSUPP;
    return closeAfter(
        room && writeAllAt(file, bytes) && ftruncate(file, size) == 0 && fsync(file) == 0, file);
}

// The beginning of the names of the file's drafts. It stays within the longest name allowed.
std::string draftPrefix(const std::string& path) {
    const std::string name = path.substr(folderOf(path).size());
    const size_t room = NAME_MAX - 1 - (sizeof kDraftMark - 1) - kDraftNameTail;
    return folderOf(path) + '.' + name.substr(0, room) + kDraftMark;
}

bool isDraftName(const std::string& name, const std::string& prefix) {
    return name.size() == prefix.size() + kDraftNameTail && name.starts_with(prefix) &&
           std::all_of(name.begin() + prefix.size(), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// Removes the file if it is a draft of ours that no save is writing any more: a save holds a lock
// on its draft for as long as it lives.
void removeIfAbandoned(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return;
    struct stat opened {};
    struct stat named {};
    if (fstat(file, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == geteuid() &&
        flock(file, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        unlink(path.c_str());
    close(file);
}

// What earlier saves of the file left behind when they were killed.
void removeAbandonedDrafts(const std::string& path) {
    const std::string prefix = draftPrefix(path);
    const std::string folder = folderOf(path);
    for (const std::string& name : folderEntries(folder)) {
        if (isDraftName(folder + name, prefix))
            removeIfAbandoned(folder + name);
    }
}

// A new draft beside the file, locked for as long as it is open.
int createDraft(const std::string& path, std::string* draft) {
    for (int attempt = 0; attempt < kDraftAttempts; ++attempt) {
        *draft = draftPrefix(path) + std::string(kDraftNameTail, 'X');
        const int file = mkostemp(draft->data(), O_CLOEXEC);
        if (file < 0)
            return file;
        struct stat status {};
        // Another save may have taken it for abandoned before the lock was on.
        if (flock(file, LOCK_EX) == 0 && fstat(file, &status) == 0 && status.st_nlink > 0)
            return file;
        close(file);
    }
    errno = EAGAIN;
    return -1;
}

bool fill(int file, std::string_view bytes, const struct stat& status) {
    // Only root can give a file away. Anyone else keeps at least the group, where that is allowed.
    [[maybe_unused]] const bool owned = fchown(file, status.st_uid, status.st_gid) == 0 ||
                                        fchown(file, static_cast<uid_t>(-1), status.st_gid) == 0;
    return fchmod(file, status.st_mode & ALLPERMS) == 0 && writeAll(file, bytes) &&
           fsync(file) == 0;
}

void syncFolder(const std::string& folder) {
    const int file = open((folder + ".").c_str(), O_RDONLY | O_CLOEXEC);
    if (file >= 0)
        closeAfter(fsync(file) == 0, file);
}

}  // namespace

std::optional<std::string> loadFile(const std::string& path, std::string* error) {
    std::string bytes;
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file >= 0 && closeAfter(readAll(file, &bytes), file))
        return bytes;
    failed(path, error);
    return std::nullopt;
}

NewFile::~NewFile() {
    if (m_file >= 0) {
        close(m_file);
        unlink(m_path.c_str());
    }
}

bool NewFile::create(const std::string& path, std::string* error) {
    m_path = path;
    m_file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
    return m_file >= 0 || failed(path, error);
}

bool NewFile::commit(std::string_view bytes, std::string* error) {
    const int file = std::exchange(m_file, -1);
    if (closeAfter(writeAll(file, bytes), file))
        return true;
    failed(m_path, error);
    unlink(m_path.c_str());
    return false;
}

bool LogFile::create(const std::string& path) {
    reset();
    m_path = path;
    m_file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kNewFileMode);
    return m_file >= 0 || failed(path, &m_fault);
}

void LogFile::append(std::string_view text) {
    if (m_file >= 0 && !writeAll(m_file, text)) {
        failed(m_path, &m_fault);
        close(std::exchange(m_file, -1));
    }
}

void LogFile::reset() {
    if (m_file >= 0)
        close(std::exchange(m_file, -1));
    m_path.clear();
    m_fault.clear();
}

bool replaceFile(const std::string& path, std::string_view bytes, std::string* error,
                 std::string* note) {
    const std::string target = followLinks(path);
    struct stat status {};
    if (!inherit(target, &status))
        return failed(path, error);
    const bool exists = isRegularFile(target);
    removeAbandonedDrafts(target);
    std::string draft;
    const int file = createDraft(target, &draft);
    if (file < 0 && exists && (errno == EACCES || errno == EPERM)) {
        // The file may be written, but its folder takes no new file.
        if (note)
            *note = path + ": no file can be created beside it (" + std::strerror(errno) +
                    "), so it is written in place";
        return writeInPlace(target, bytes) || failed(path, error);
    }
    if (file < 0)
        return failed(path, error);
    // The lock goes with the close, so the draft is renamed while it is still open.
    if (!closeAfter(fill(file, bytes, status) && rename(draft.c_str(), target.c_str()) == 0,
                    file)) {
        failed(path, error);
        unlink(draft.c_str());
        return false;
    }
    syncFolder(folderOf(target));
    return true;
}

std::vector<std::string> folderEntries(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder + ".", error), end;
         !error && entry != end; entry.increment(error))
        names.push_back(entry->path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::string folderOf(const std::string& path) {
    return path.substr(0, path.rfind('/') + 1);
}

std::string prepareLogFolder(const std::string& folder) {
    std::string path = folder;
    for (const char* below : {"", "/custom", "/drv", "/Drv_Tool"}) {
        path += below;
        mkdir(path.c_str(), kNewFolderMode);
    }
    return path + '/' + kLogName;
}

}  // namespace vorpin
