#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorpin {

// 0xRRGGBB.
using Colour = std::uint32_t;

inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kWhite = 0xFFFFFF;

// What one cell of a list shows, and what a click on it does.
struct Cell {
    enum class Kind { Label, Edit, Choice, Check };

    // Text that cannot be changed. This is also what a locked cell is.
    static Cell label(std::string text);

    // Text that a click opens for typing.
    static Cell edit(std::string text);

    // A drop-down that shows `dropHeight` options at once. The cell shows the selected option: none
    // for a negative selection, the first for one past the end. The options are not copied.
    static Cell choice(const std::vector<std::string>& options, int selection, int dropHeight);
    static Cell choice(std::vector<std::string>&&, int, int) = delete;

    // A drop-down that shows the text, whether or not it is an option.
    static Cell choiceShowing(const std::vector<std::string>& options, std::string text,
                              int dropHeight);
    static Cell choiceShowing(std::vector<std::string>&&, std::string, int) = delete;

    // A check box with an optional text: ticked above 0, clear at 0, a mere label below 0.
    static Cell check(int state, std::string text = {});

    // The same cell with a background of its own.
    Cell on(Colour colour) const;

    Kind kind = Kind::Label;
    std::string text;
    bool checked = false;
    bool locked = false;  // A check box that shows its state but takes no click.
    const std::vector<std::string>* options = nullptr;
    int dropHeight = 0;
    bool typable = false;  // A drop-down that F2 or a click beside its arrow opens for typing.
    std::optional<std::string> editText;  // What the editor opens with, when not the text.
    std::optional<Colour> textColour;
    std::optional<Colour> background;
    std::optional<std::string> toolTip;
};

}  // namespace vorpin
