/*
 * Builds the values that describe table cells: the factories fill the fields of one kind and leave
 * the rest at their defaults, for the caller to set.
 */
#include "editor/platform/Cell.h"

namespace vorpin {

Cell Cell::label(std::string text) {
    return {.kind = Kind::Label, .text = std::move(text)};
}

Cell Cell::edit(std::string text) {
    return {.kind = Kind::Edit, .text = std::move(text)};
}

Cell Cell::choice(const std::vector<std::string>& options, int selection, int dropHeight) {
    if (selection < 0 || options.empty())
        return choiceShowing(options, "", dropHeight);
    // With three options, a selection of 5 shows options[0] and a selection of 2 shows options[2].
    return choiceShowing(options, options[selection < std::ssize(options) ? selection : 0],
                         dropHeight);
}

Cell Cell::choiceShowing(const std::vector<std::string>& options, std::string text,
                         int dropHeight) {
    if (options.empty())
        return label(std::move(text));
    // The cell keeps the address of the caller's vector, which must outlive the cell and its
    // copies.
    return {.kind = Kind::Choice,
            .text = std::move(text),
            .options = &options,
            .dropHeight = dropHeight};
}

Cell Cell::check(int state, std::string text) {
    return {.kind = state < 0 ? Kind::Label : Kind::Check,
            .text = std::move(text),
            .checked = state > 0};
}

Cell Cell::on(Colour colour) const {
    Cell cell = *this;
    cell.background = colour;
    return cell;
}

}  // namespace vorpin
