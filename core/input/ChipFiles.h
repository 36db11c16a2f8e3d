#pragma once

#include <map>
#include <memory>
#include <optional>

#include "core/model/Text.h"

namespace vorpin {

// One .fig or .cmp file, as one of the two INI dialects reads it. A file that cannot be read has no
// sections.
class ChipFile {
public:
    virtual ~ChipFile() = default;

    const std::string& path() const { return m_path; }

    // Why the file could not be read; empty when it was.
    const std::string& error() const { return m_error; }
    bool exists() const { return m_error.empty(); }

    // Why the file cannot describe a chip: it could not be read, or it holds no section at all, as
    // an empty file. Empty when it can.
    std::string fault() const;

    virtual bool hasSections() const = 0;

    virtual std::optional<std::string> value(std::string_view section,
                                             std::string_view key) const = 0;

    // The values of a section that holds one on each line.
    virtual Strings list(std::string_view section) const = 0;

    // A section's text without its comments, for copying into an output.
    virtual std::string body(std::string_view section) const = 0;

    // The key's value; empty when the key is missing.
    std::string text(std::string_view section, std::string_view key) const;

    // The number at the start of the key's value; `fallback` when the key is missing.
    int number(std::string_view section, std::string_view key, int fallback = 0) const;

private:
    friend class ChipFiles;
    std::string m_path;
    std::string m_error;
};

// The chip files of one folder. Each is read from disk once, so the object lives for one run or for
// one command of the editor.
class ChipFiles {
public:
    // The folder is empty or ends in "/".
    explicit ChipFiles(std::string folder) : m_folder(std::move(folder)) {}
    virtual ~ChipFiles() = default;

    const std::string& folder() const { return m_folder; }

    // The file of this name in the folder. The reference lives as long as this object.
    const ChipFile& open(const std::string& name);

    // The name of a PMIC part's file.
    static std::string pmicName(const std::string& part) { return "PMIC_" + part + ".cmp"; }

    const ChipFile& fig(const std::string& chip) { return open(chip + ".fig"); }
    const ChipFile& pmic(const std::string& part) { return open(pmicName(part)); }
    const ChipFile& extender(const std::string& part) { return open("GPIO_EXT_" + part + ".cmp"); }

    // The platform's file for a block: "GPIO" is GPIO.cmp, GPIO_SP.cmp or GPIO_Vexa.cmp.
    const ChipFile& block(const std::string& name);

    // What stands between the prefix and the suffix, which match in any letter case, in the names
    // of the folder's files. Sorted.
    Strings names(std::string_view prefix, std::string_view suffix) const;

    Strings chips() const { return names("", ".fig"); }
    Strings pmicParts() const { return names("PMIC_", ".cmp"); }
    Strings extenderParts() const { return names("GPIO_EXT_", ".cmp"); }

private:
    virtual std::string locate(const std::string& name) const { return m_folder + name; }
    virtual std::unique_ptr<ChipFile> parse(std::string text) const = 0;

    std::string m_folder;
    std::map<std::string, std::unique_ptr<ChipFile>> m_files;
};

}  // namespace vorpin
