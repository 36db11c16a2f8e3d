#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorpin::test {

// A file or folder of the source tree.
std::filesystem::path sourcePath(std::string_view relative);

// A built program, such as "Vorpin".
std::filesystem::path programPath(std::string_view name);

// The file's bytes. Throws when it cannot be read.
std::string readFile(const std::filesystem::path& path);

// Creates or replaces the file and the folders above it. Throws when it cannot.
void writeFile(const std::filesystem::path& path, std::string_view bytes);

// The names in a folder, sorted.
std::vector<std::string> listFolder(const std::filesystem::path& folder);

// A new empty folder that is removed, with all it holds, when the object goes.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::string operator/(std::string_view name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

}  // namespace vorpin::test
