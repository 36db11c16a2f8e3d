#pragma once

// The zip archive of an .xlsx file, and the XML of its parts.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>
#include <zip.h>

namespace vorpin::xlsx {

using Node = pugi::xml_node;
using Path = std::filesystem::path;

// A name without the namespace prefix that each program chooses.
std::string_view localName(std::string_view name);

// The children of that local name.
std::vector<Node> children(Node parent, std::string_view name);
Node child(Node parent, std::string_view name);

// The value of the attribute of that local name; empty when there is none.
std::string_view attribute(Node node, std::string_view name);

// Whether the text has an entity reference other than those that XML itself defines, which only a
// document type could declare.
bool hasOtherEntity(std::string_view text);

// The parts of an .xlsx file, each unpacked and read when it is asked for, within what the reader
// reads of a file of its size.
class Package {
public:
    // What parts are read of a file, at most, as an estimate of the memory of their trees: more
    // for a larger file, which holds more cells, but not without end for one that packs much.
    static constexpr size_t kBaseXml = 128 << 20, kXmlPerByte = 128;

    explicit Package(std::string_view file);

    bool isOpen() const { return m_archive != nullptr; }

    // Why a part could not be loaded, where that is not that it is missing or damaged.
    const std::string& cause() const { return m_cause; }

    // False when the part is missing, damaged or too large. A document type, which could declare
    // entities, counts as damage, as it does to LibreOffice.
    bool load(const Path& part, pugi::xml_document& document) const;

    // The part to which a part has a relationship of this type and, if one is given, this id.
    std::optional<Path> related(const Path& part, std::string_view type,
                                std::optional<std::string_view> id = {}) const;

private:
    struct Link {
        std::string type;
        Path target;
    };
    struct Links {
        std::vector<Link> inOrder;
        std::map<std::string, Link, std::less<>> byId;  // The first of each id.
    };

    // The relationships of a part, each read once.
    const Links& linksOf(const Path& part) const;

    // A tree takes a node for each element and text, and a record for each attribute, beside a
    // copy of the text.
    bool withinBudget(const Path& part, std::string_view bytes) const;

    void tooLarge(const Path& part) const;

    // Nothing when the part is missing, damaged or larger than the reader takes.
    std::optional<std::string> unpack(const Path& part) const;

    std::unique_ptr<zip_t, decltype(&zip_discard)> m_archive{nullptr, zip_discard};
    mutable std::map<Path, Links> m_links;
    mutable size_t m_xmlLeft;
    mutable std::string m_cause;
};

}  // namespace vorpin::xlsx
