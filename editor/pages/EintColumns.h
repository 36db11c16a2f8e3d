#pragma once

#include <functional>

#include "editor/pages/EintRules.h"
#include "editor/pages/Table.h"

namespace vorpin {

// The headers of the columns that each interrupt table makes for itself.
inline constexpr char kEintNameHeader[] = "EINT Var";
inline constexpr char kEintUemHeader[] = "UEM EINT Str";
inline constexpr char kEintTimeHeader[] = "Debounce Time (ms)";

// Makes the columns that the interrupt pages and the wizard have in common.
struct EintColumns {
    const FigData& fig;
    std::vector<STR_INT_PAIR>& lines;

    // The line that a row edits, as a position in `lines`. A row without one is blank and locked.
    std::function<std::optional<int>(int row)> lineOf;

    // A feature phone's debounce time.
    Column tenthsTime(std::string toolTip = {}) const;

    Column polarity(Width width, std::string toolTip = {}) const;
    Column sensitivity(Width width, const TriggerRules& rules, std::string toolTip = {}) const;
    Column debounceEnable(Width width, const TriggerRules& rules, std::string toolTip = {}) const;

    // Stores a code in a line; returns a message or nothing.
    using Setter = std::function<std::string(STR_INT_PAIR& line, int code)>;

    // Makes the column a choice of a field's codes, which are the positions of the options.
    Column codes(Column column, const Strings& options, int STR_INT_PAIR::*field,
                 Setter setter = {}) const;
};

}  // namespace vorpin
