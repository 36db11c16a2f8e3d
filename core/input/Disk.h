#pragma once

// The core's way to the disk. On failure `error` gets the path and the system's reason.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorpin {

std::optional<std::string> loadFile(const std::string& path, std::string* error);

// A file being written. It is deleted again unless all of it reaches the disk.
class NewFile {
public:
    NewFile() = default;
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Creates the file, or empties the one that exists.
    bool create(const std::string& path, std::string* error);

    // Writes the bytes and closes the file.
    bool commit(std::string_view bytes, std::string* error);

private:
    std::string m_path;
    int m_file = -1;
};

// A log, which grows as a run goes on: each text reaches the disk as it is added. The first write
// that fails closes the log, so that what stands on the disk is whole up to a point, and becomes
// its fault.
class LogFile {
public:
    LogFile() = default;
    ~LogFile() { reset(); }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Creates the log, or empties the one that exists.
    bool create(const std::string& path);

    // Adds the text, if the log is open.
    void append(std::string_view text);

    // Why the log could not be created or written whole; empty while all is well.
    const std::string& fault() const { return m_fault; }

    // Closes the log and forgets its fault.
    void reset();

private:
    std::string m_path;
    std::string m_fault;
    int m_file = -1;
};

// Puts a new file in the place of the old one, or leaves the old one whole, also across a crash.
// It follows symbolic links, keeps the permissions, and refuses a file that is read-only. It first
// removes the drafts that earlier calls for the same file left when they were killed. A file whose
// folder takes no new file is written in place instead, as `note` then says.
bool replaceFile(const std::string& path, std::string_view bytes, std::string* error,
                 std::string* note = nullptr);

// The names in a folder, sorted; none when it cannot be read. The folder is empty or ends in "/".
std::vector<std::string> folderEntries(const std::string& folder);

// Whether the path leads to a file, as opposed to a folder, a device or nothing.
bool isRegularFile(const std::string& path);

// The path up to and including its last "/"; empty when it has none.
std::string folderOf(const std::string& path);

// Creates custom/drv/Drv_Tool under the folder, as far as it can, and returns the log's path there.
std::string prepareLogFolder(const std::string& folder);

inline constexpr char kLogName[] = "BSK.log";

}  // namespace vorpin
