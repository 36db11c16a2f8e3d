#include "editor/pages/PinImport.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/model/Lists.h"
#include "core/model/Text.h"
#include "editor/pages/PinRules.h"

namespace vorpin {
namespace {

constexpr int kFirstRow = 1;
constexpr int kFirstColumn = 1;

// The pin's fields in the order of the numeric columns.
std::vector<int*> numericFields(GPIO_Data& pin, int modeCount) {
    std::vector<int*> fields{&pin.def_mode};
    for (int mode = 0; mode < modeCount; ++mode)
        fields.push_back(&pin.UseMode_Arr.at(mode));
    fields.insert(fields.end(), {&pin.pull, &pin.pull_sel_high, &pin.def_dir, &pin.use_din,
                                 &pin.use_dout, &pin.inv, &pin.out_high});
    return fields;
}

// Whether the number without its fraction is an int.
bool fitsInt(double number) {
    const double whole = std::trunc(number);
    return whole >= std::numeric_limits<int>::min() && whole <= std::numeric_limits<int>::max();
}

// The most characters that a cell of Excel holds.
constexpr size_t kMaxCellCharacters = 32767;

// The characters of a UTF-8 text, without the bytes that go on one.
size_t characterCount(const std::string& text) {
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The start of a long text, cut between characters.
std::string quoted(const std::string& text) {
    constexpr size_t kShown = 40;
    if (text.size() <= kShown)
        return '"' + text + '"';
    size_t end = kShown;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return '"' + text.substr(0, end) + "...\"";
}

// What is wrong with a cell that gives no value, in a sentence after its name.
std::string errorCause(const Worksheet::Error& error) {
    using Kind = Worksheet::Error::Kind;
    if (!error.cause.empty())
        return error.cause;
    switch (error.kind) {
    case Kind::Unsaved:
        return " holds a formula whose result was not saved in the file, and the import cannot "
               "work it out.";
    case Kind::Unreadable:
        return " holds a text that cannot be read.";
    case Kind::Date:
        return " holds the date " + error.shown +
               ", which spreadsheet programs do not count as the same number.";
    default:
        return error.shown.empty() ? " holds an error." : " holds the error " + error.shown + ".";
    }
}

// Says in `cause`, if given, what is wrong with a cell, after its name.
std::nullopt_t fail(std::string* cause, int row, int column, const std::string& what) {
    if (cause)
        *cause = cellName(row, column) + what;
    return std::nullopt;
}

}  // namespace

std::optional<int> takenNumber(const Worksheet& sheet, int row, int column, std::string* cause) {
    const Worksheet::Value* cell = sheet.find(row, column);
    if (const auto* error = cell ? std::get_if<Worksheet::Error>(cell) : nullptr)
        return fail(cause, row, column, errorCause(*error));
    const auto number = sheet.number(row, column);
    if (!number || std::isnan(*number)) {
        // A text that only a number of is taken alike is still named as it stands.
        const auto* text = cell ? std::get_if<Text>(cell) : nullptr;
        return fail(cause, row, column,
                    " holds " + quoted(text ? text->str() : sheet.text(row, column).value_or("")) +
                        ", which is no number.");
    }
    // A fraction is cut off the number that the sheet shows, which is 1 for a saved
    // 0.9999999999999998; a text is its number as it stands.
    const double shown =
        cell && std::holds_alternative<double>(*cell) ? shownNumber(*number) : *number;
    if (!fitsInt(shown))
        return fail(cause, row, column, " holds " + numberText(shown) + ", which is out of range.");
    return static_cast<int>(shown);
}

std::optional<std::string> takenName(const Worksheet& sheet, int row, int column,
                                     std::string* cause) {
    const Worksheet::Value* cell = sheet.find(row, column);
    const auto* error = cell ? std::get_if<Worksheet::Error>(cell) : nullptr;
    const auto* number = cell ? std::get_if<double>(cell) : nullptr;
    if ((number && sheet.isFormatted(row, column)) ||
        (error && error->kind == Worksheet::Error::Kind::Date))
        return fail(cause, row, column,
                    " holds a number in a format of its own, such as a date, which a name does "
                    "not take as the sheet shows it. Give the name as a text.");
    if (error)
        return fail(cause, row, column, errorCause(*error));
    if (const std::string* numberOnly = sheet.numberOnlyCause(row, column))
        return fail(cause, row, column, *numberOnly);
    if (const auto* boolean = cell ? std::get_if<Worksheet::Boolean>(cell) : nullptr;
        boolean && boolean->shownAsNumberToo)
        return fail(cause, row, column,
                    std::string(" holds ") + (boolean->value ? "TRUE" : "FALSE") +
                        ", which spreadsheet programs show in an .xls file either so or as " +
                        (boolean->value ? "1." : "0."));
    if (number && !agreedNumberText(*number))
        return fail(cause, row, column,
                    " holds a number of more than 15 digits or with an exponent, which "
                    "spreadsheet programs show in different ways. Give the name as a text.");
    // Each pin keeps a copy of its names, so a text that many cells share would be copied.
    if (const auto* text = cell ? std::get_if<Text>(cell) : nullptr;
        text && characterCount(*text) > kMaxCellCharacters)
        return fail(cause, row, column,
                    " holds a text of more than 32,767 characters, more than a cell of a "
                    "spreadsheet program holds.");
    return sheet.text(row, column);
}

namespace {

// Takes one row's cells into a pin, or says in `cause` which cell gives nothing and why.
bool importPin(const Worksheet& sheet, int row, int modeCount, GPIO_Data& pin, std::string& cause) {
    int column = kFirstColumn;
    for (int* field : numericFields(pin, modeCount)) {
        const auto number = takenNumber(sheet, row, column++, &cause);
        if (!number)
            return false;
        *field = *number;
    }
    for (int slot = 0; slot < kNameSlots; ++slot) {
        const auto name = takenName(sheet, row, column++, &cause);
        if (!name)
            return false;
        varName(pin, slot) = *name;
    }
    return true;
}

}  // namespace

bool importPinSettings(const Worksheet& sheet, const FigData& fig, std::vector<GPIO_Data>& pins,
                       std::string* cause) {
    // A title sheet before the table would set every pin to 0 with no names.
    const SheetArea read = pinSheetArea(fig, countOf(pins));
    if (!pins.empty() && sheet.isBlank(read, kFirstRow, kFirstColumn)) {
        if (cause)
            *cause = "The first sheet" + (sheet.name().empty() ? "" : " \"" + sheet.name() + '"') +
                     " holds no pin rows: its cells " + cellName(kFirstRow, kFirstColumn) + " to " +
                     cellName(read.rows - 1, read.columns - 1) + " are empty.";
        return false;
    }
    std::string why;
    std::vector<GPIO_Data> imported = pins;
    for (int number = 0; number < countOf(imported) && hasIndex(fig.m_gpio, number); ++number) {
        GPIO_Data& pin = imported[number];
        const MyCStringArray& row = fig.m_gpio[number];
        if (!importPin(sheet, kFirstRow + number, fig.fig_gModeNum, pin, why)) {
            if (cause)
                *cause = why;
            return false;
        }
        if (row.isOrdinary() && !hasIndex(row.str_arr, pin.def_mode)) {
            if (cause)
                *cause = cellName(kFirstRow + number, kFirstColumn) +
                         formatText(" holds the default mode %d, which GPIO%d does not have.",
                                    pin.def_mode, number);
            return false;
        }
    }
    pins = std::move(imported);
    return true;
}

SheetArea pinSheetArea(const FigData& fig, int pinCount) {
    GPIO_Data pin;
    const int numericColumns = countOf(numericFields(pin, fig.fig_gModeNum));
    return {kFirstRow + pinCount, kFirstColumn + numericColumns + kNameSlots};
}

}  // namespace vorpin
