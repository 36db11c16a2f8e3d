/*
 * Opens a zip archive held in memory and turns its parts into XML trees on request. Loading a part
 * unpacks it, charges its estimated tree size to one budget that the whole Package shares, parses
 * it and refuses it if it declares a document type or uses undeclared entities. Looking up a
 * relationship loads the matching .rels part the same way, so it draws on that budget too. The
 * const methods change the budget, the cached links and the cause, so two threads must not use one
 * Package at once.
 */
#include "editor/workbook/XlsxPackage.h"

#include <algorithm>

#include "editor/workbook/Readers.h"

namespace vorpin::xlsx {

std::string_view localName(std::string_view name) {
    // Without a colon, find gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    return name.substr(name.find(':') + 1);
}

std::vector<Node> children(Node parent, std::string_view name) {
    std::vector<Node> found;
    for (const Node node : parent.children()) {
        if (localName(node.name()) == name)
            found.push_back(node);
    }
    return found;
}

Node child(Node parent, std::string_view name) {
    return parent.find_child([=](Node node) { return localName(node.name()) == name; });
}

std::string_view attribute(Node node, std::string_view name) {
    return node.find_attribute([=](auto found) { return localName(found.name()) == name; }).value();
}

bool hasOtherEntity(std::string_view text) {
    constexpr std::string_view kPredefined[] = {"lt", "gt", "amp", "quot", "apos"};
    for (size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
        // Stopping at blanks, quotes and markup keeps a bare "&" from pairing with a later ";": "a
        // & b;" has no reference, "&foo;" has one.
        const size_t end = text.find_first_of(";<&\"' \t\r\n", at + 1);
        if (end == std::string_view::npos || text[end] != ';')
            continue;
        const std::string_view name = text.substr(at + 1, end - at - 1);
        if (!name.starts_with('#') && std::ranges::find(kPredefined, name) == std::end(kPredefined))
            return true;
    }
    return false;
}

Package::Package(std::string_view file) : m_xmlLeft(kBaseXml + kXmlPerByte * file.size()) {
    // The 0 leaves the bytes with the caller, uncopied, so they must outlive the Package.
    zip_source_t* source = zip_source_buffer_create(file.data(), file.size(), 0, nullptr);
    m_archive.reset(zip_open_from_source(source, ZIP_RDONLY, nullptr));
    // The archive takes over the source only when opening succeeds.
    if (!m_archive)
        zip_source_free(source);
}

bool Package::load(const Path& part, pugi::xml_document& document) const {
    const auto bytes = unpack(part);
    if (!bytes || !withinBudget(part, *bytes))
        return false;
    // Without parse_doctype the parser would drop the document type, and the test below would
    // never find it.
    constexpr auto kOptions =
        pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_doctype;
    if (!document.load_buffer(bytes->data(), bytes->size(), kOptions))
        return false;
    const bool typed = std::ranges::any_of(
        document.children(), [](Node node) { return node.type() == pugi::node_doctype; });
    return !typed && !hasOtherEntity(*bytes);
}

std::optional<Path> Package::related(const Path& part, std::string_view type,
                                     std::optional<std::string_view> id) const {
    const Links& links = linksOf(part);
    if (id) {
        const auto link = links.byId.find(*id);
        if (link == links.byId.end() || !link->second.type.ends_with(type))
            return std::nullopt;
        return link->second.target;
    }
    for (const Link& link : links.inOrder) {
        if (link.type.ends_with(type))
            return link.target;
    }
    return std::nullopt;
}

const Package::Links& Package::linksOf(const Path& part) const {
    const auto known = m_links.find(part);
    if (known != m_links.end())
        return known->second;
    Links& links = m_links[part];
    const Path folder = part.parent_path();
    pugi::xml_document document;
    // For xl/workbook.xml this is xl/_rels/workbook.xml.rels; an empty path gives _rels/.rels. On
    // failure the empty entry made above stays, so the part is not tried again.
    if (!load(folder / "_rels" / (part.filename().string() + ".rels"), document))
        return links;
    for (const Node node : children(document.document_element(), "Relationship")) {
        Link link{std::string(attribute(node, "Type")),
                  (folder / attribute(node, "Target")).lexically_normal()};
        links.byId.emplace(attribute(node, "Id"), link);
        links.inOrder.push_back(std::move(link));
    }
    return links;
}

bool Package::withinBudget(const Path& part, std::string_view bytes) const {
    constexpr size_t kNodeSize = 64, kAttributeSize = 40;
    const auto count = [&](char c) { return static_cast<size_t>(std::ranges::count(bytes, c)); };
    // Closing tags count as nodes too, so the estimate runs high: <v>5</v> is 8 bytes and costs 16
    // + 128 = 144.
    const size_t estimate = 2 * bytes.size() + kNodeSize * count('<') + kAttributeSize * count('=');
    if (estimate > m_xmlLeft) {
        tooLarge(part);
        return false;
    }
    // Never given back, even when the tree is discarded.
    m_xmlLeft -= estimate;
    return true;
}

void Package::tooLarge(const Path& part) const {
    if (m_cause.empty())
        m_cause = "The part " + part.relative_path().string() +
                  " of the file is larger than the import reads of a workbook.";
}

std::optional<std::string> Package::unpack(const Path& part) const {
    if (!m_archive)
        return std::nullopt;
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen(m_archive.get(), part.relative_path().c_str(), ZIP_FL_NOCASE), zip_fclose);
    std::string bytes;
    char block[16384];
    while (file) {
        // Tested before each read, so the buffer can pass the limit by at most one block.
        if (bytes.size() > kMaxWorkbookSize) {
            tooLarge(part);
            break;
        }
        // The checksum is tested by the read that finds the end.
        const zip_int64_t count = zip_fread(file.get(), block, sizeof block);
        if (count < 0)
            break;
        if (count == 0)
            return bytes;
        bytes.append(block, count);
    }
    return std::nullopt;
}

}  // namespace vorpin::xlsx
