#pragma once

#include <optional>

#include "core/model/Lists.h"

namespace vorpin {

// A position in a workspace that is being read or written. Every field is passed by reference:
// reading fills it, writing stores it, so one description of the layout serves both directions.
// After the first failure all calls do nothing.
class WorkspaceCursor {
public:
    // A cursor that writes.
    WorkspaceCursor() = default;

    // A cursor that reads. The bytes must outlive it.
    explicit WorkspaceCursor(std::string_view bytes) : m_input(bytes) {}

    bool isReading() const { return m_input.has_value(); }
    const std::string& written() const { return m_output; }

    // The bytes that are still to be read; none while writing.
    std::string_view unread() const { return isReading() ? m_input->substr(m_offset) : ""; }
    bool atEnd() const { return isReading() && unread().empty(); }

    bool ok() const { return m_error.empty(); }

    // The first failure: the field's offset and name, and what is wrong with it.
    const std::string& error() const { return m_error; }

    // Rejects the field that was passed last.
    void fail(std::string_view why);

    // Bytes that must be just these.
    void signature(const char* field, std::string_view bytes);

    void number(const char* field, int& value);
    void flag(const char* field, bool& value);
    void text(const char* field, std::string& value);

    // A text that becomes part of a file name.
    void name(const char* field, std::string& value);

    // A number of entries that follow.
    void count(const char* field, int& value);

    // The same in decimal digits, with nothing to mark their end.
    void textCount(const char* field, int& value);

    // Passes the first `size` entries of a list to `pass`. A list that is being read grows by one
    // entry at a time, so a damaged count allocates nothing.
    template <class Entry, class Pass>
    void entries(const char* field, std::vector<Entry>& list, int size, Pass pass) {
        for (int i = 0; i < size && ok(); ++i) {
            if (i == countOf(list))
                list.emplace_back();
            m_path.emplace_back(field, i);
            pass(list[i]);
            m_path.pop_back();
        }
    }

    // A count and that many entries.
    template <class Entry, class Pass>
    void list(const char* field, std::vector<Entry>& list, Pass pass) {
        int size = countOf(list);
        count(field, size);
        entries(field, list, size, pass);
    }

    void list(const char* field, Strings& texts);

private:
    // Begins a field; false after a failure.
    bool begin(const char* field);
    std::optional<std::string_view> take(size_t size);
    void checkCount(int value);

    std::optional<std::string_view> m_input;
    size_t m_offset = 0;
    std::string m_output;

    std::vector<std::pair<const char*, int>> m_path;  // The lists and entries around the field.
    const char* m_field = "";
    size_t m_fieldOffset = 0;
    std::string m_error;
};

}  // namespace vorpin
