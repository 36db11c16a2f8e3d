// Gives each formula cell the value that the programs show, from what the evaluator works out and
// what the file saved.

#include <algorithm>
#include <tuple>

#include "editor/workbook/Coercion.h"
#include "editor/workbook/Evaluator.h"

namespace vorpin::formula {
namespace {

// Whether the formula may give a text, whatever its cells hold.
bool mayGiveText(const Expression& expression) {
    if (const auto* unknown = std::get_if<Unknown>(&expression.node))
        return unknown->gives == Gives::Any || unknown->gives == Gives::Text;
    if (std::holds_alternative<std::string>(expression.node) ||
        std::holds_alternative<CellReference>(expression.node) ||
        std::holds_alternative<AreaReference>(expression.node))
        return true;
    if (const auto* unary = std::get_if<Unary>(&expression.node))
        return unary->op == UnaryOperator::Plus && !expression.operands.empty() &&
               mayGiveText(expression.operands[0]);
    if (const auto* binary = std::get_if<Binary>(&expression.node))
        return binary->op == BinaryOperator::Concatenate;
    const auto* call = std::get_if<Call>(&expression.node);
    if (!call)
        return false;
    const FunctionInfo* info = functionInfo(call->function);
    if (!info || info->gives == Gives::Text)
        return true;
    if (info->gives != Gives::Any)
        return false;
    if (call->function != kIf && call->function != kChoose)
        return true;
    return std::any_of(expression.operands.begin() + (expression.operands.empty() ? 0 : 1),
                       expression.operands.end(), mayGiveText);
}

// A saved result that may not be the formula's: a number 0 or an empty text where the formula may
// give a text, which some programs save in place of a text or of any result, or a text where it
// gives none.
bool isStandIn(const FormulaCell& formula) {
    if (!formula.saved)
        return false;
    const bool text = !formula.expression || mayGiveText(*formula.expression);
    if (const auto* number = std::get_if<double>(&*formula.saved))
        return *number == 0 && text;
    if (const auto* characters = std::get_if<Text>(&*formula.saved))
        return characters->empty() || !text;
    return false;
}

std::string shownValue(const Worksheet::Value& value) {
    if (const auto* number = std::get_if<double>(&value))
        return numberText(*number);
    if (const auto* text = std::get_if<Text>(&value)) {
        const std::string& characters = text->str();
        constexpr size_t kShown = 40;
        size_t end = std::min(characters.size(), kShown);
        while (end < characters.size() && end > 0 &&
               (static_cast<unsigned char>(characters[end]) & 0xC0) == 0x80)
            --end;
        return '"' + characters.substr(0, end) + (end < characters.size() ? "...\"" : "\"");
    }
    if (const auto* boolean = std::get_if<Worksheet::Boolean>(&value))
        return boolean->value ? "TRUE" : "FALSE";
    return std::get<Worksheet::Error>(value).shown;
}

Worksheet::Value cellValue(const Value& value, FileFormat format) {
    if (std::holds_alternative<Blank>(value) || std::holds_alternative<PassedEmpty>(value))
        return 0.0;  // A formula that gives an empty cell shows 0.
    if (const auto* number = std::get_if<double>(&value))
        return *number;
    if (const auto* characters = std::get_if<std::string>(&value))
        return *characters;
    if (const auto* boolean = std::get_if<bool>(&value))
        return Worksheet::Boolean{*boolean, format == FileFormat::Xls};
    return Worksheet::Error{Worksheet::Error::Kind::Shown,
                            std::string(shownError(std::get<ErrorValue>(value)))};
}

// Whether a saved result is what the formula works out to, as the programs show both.
bool sameResult(const Worksheet::Value& saved, const Worksheet::Value& worked) {
    const auto number = [](const Worksheet::Value& value) -> std::optional<double> {
        if (const auto* n = std::get_if<double>(&value))
            return *n;
        if (const auto* boolean = std::get_if<Worksheet::Boolean>(&value))
            return boolean->value ? 1 : 0;
        return std::nullopt;
    };
    if (number(saved) && number(worked))
        return shownOrder(*number(saved), *number(worked)) == 0;
    if (std::holds_alternative<Text>(saved) && std::holds_alternative<Text>(worked))
        return std::get<Text>(saved) == std::get<Text>(worked);
    if (std::holds_alternative<Worksheet::Error>(saved) &&
        std::holds_alternative<Worksheet::Error>(worked))
        return std::get<Worksheet::Error>(saved).shown == std::get<Worksheet::Error>(worked).shown;
    return false;
}

// LibreOffice writes a formula with an error value into an .xls file as #N/A alone, whatever the
// result that it saves; that says nothing of the book's other results.
bool hasErrorValue(const Expression& expression) {
    return std::holds_alternative<ErrorValue>(expression.node) ||
           std::ranges::any_of(expression.operands, hasErrorValue);
}

// Some programs that save real numbers save a text formula with 0 in place of its text; that says
// nothing of the book's other results.
bool isTextSavedAsZero(const Worksheet::Value& saved, const Worksheet::Value& worked) {
    const auto* number = std::get_if<double>(&saved);
    return number && *number == 0 && std::holds_alternative<Text>(worked);
}

std::string advice(FileFormat format) {
    return format == FileFormat::Xls
               ? " Saving the workbook as .xlsx in a spreadsheet program keeps the results."
               : " Opening the workbook in a spreadsheet program and saving it there saves the "
                 "results.";
}

Worksheet::Error unsaved(std::string cause) {
    return {Worksheet::Error::Kind::Unsaved, "", std::move(cause)};
}

// A number that LibreOffice shows as TRUE or FALSE is what Excel shows only where it is 1 or 0.
Worksheet::Value asShownBoolean(Worksheet::Value value) {
    const auto* number = std::get_if<double>(&value);
    if (!number || *number == 0 || *number == 1)
        return value;
    const std::string shown = numberText(*number);
    return unsaved(" holds a formula whose number " + shown +
                   " LibreOffice may show as TRUE, taking the format of TRUE or FALSE under a "
                   "sign, where Excel shows " +
                   shown + ". Giving the cell a number format such as 0 settles it.");
}

constexpr const char* kLookedUpEmpty =
    " holds a formula whose lookup finds an empty cell, which LibreOffice shows as empty and Excel "
    "as 0. Filling the cell that it finds, or giving the name as a text, settles it.";

// The saved result of a formula that LibreOffice shows and Excel works out again: it is what both
// show unless the import finds that the programs work the formula out in different ways, or that
// it gives another result.
// `numberOnly` is set where the programs show the result alike only as a number: LibreOffice shows
// TRUE that it saved for --TRUE, Excel 1.
Worksheet::Value checkedSaved(Evaluator& evaluator, const Workbook& book, int sheet, Place place,
                              const char** numberOnly) {
    const FormulaCell& formula = book.sheets[sheet].formulas.at(place);
    // A result that the reader could not take says so itself.
    if (const auto* error = std::get_if<Worksheet::Error>(&*formula.saved);
        error && error->kind != Worksheet::Error::Kind::Shown)
        return *formula.saved;
    const std::string why =
        "; and Excel works the formulas of this file out again when it opens it, as the file "
        "does not name the program that worked out their saved results, while LibreOffice shows "
        "the results saved in it. Replacing the formula by its value in a spreadsheet program "
        "gives the import one to take.";
    Refusal refusal;
    const auto value = evaluator.workOut(sheet, place, &refusal);
    if (!value && refusal.kind == Refusal::Kind::ProgramsDiffer)
        return unsaved(" holds a formula that the import cannot work out: it " + refusal.reason +
                       why);
    if (value) {
        const Worksheet::Value worked = cellValue(*value, book.format);
        if (!sameResult(*formula.saved, worked))
            return unsaved(" holds a formula whose saved result " + shownValue(*formula.saved) +
                           " is not what it gives, " + shownValue(worked) + why);
        const bool savedBoolean = std::holds_alternative<Worksheet::Boolean>(*formula.saved);
        if (savedBoolean != std::holds_alternative<Worksheet::Boolean>(worked))
            *numberOnly = savedBoolean
                              ? " holds a formula whose result LibreOffice shows as TRUE or FALSE "
                                "and Excel as a number. Giving the name as a text settles it."
                              : " holds a formula whose result LibreOffice shows as a number and "
                                "Excel as TRUE or FALSE. Giving the name as a text settles it.";
    }
    return *formula.saved;
}

}  // namespace

void resolveFormulas(Workbook& book) {
    const Use use = book.recalculatedOnOpen ? Use::WorkedOut : Use::SavedFirst;
    WorkBudget own = book.work.isStarted() ? WorkBudget() : workFor(book);
    Evaluator evaluator(book, use, book.work.isStarted() ? book.work : own);
    // Excel works out again the formulas that a checked formula uses, too, so the check takes none
    // of their saved results.
    Evaluator checker(book, Use::WorkedOut, book.work.isStarted() ? book.work : own);
    struct Resolved {
        int sheet;
        Place place;
        Worksheet::Value value;
        // Why a name does not take it, where the programs show it alike only as a number.
        const char* numberOnly = nullptr;
    };
    std::vector<Resolved> resolved;
    // The first formula whose saved result is not what it works out to.
    std::optional<std::string> falseResult;
    std::vector<std::tuple<int, Place, Refusal>> unworked;
    for (int sheet = 0; sheet < std::ssize(book.sheets); ++sheet) {
        for (const auto& [place, formula] : book.sheets[sheet].formulas) {
            if (use == Use::SavedFirst && formula.saved && !evaluator.usesVolatile(sheet, place)) {
                const char* numberOnly = nullptr;
                Worksheet::Value saved =
                    book.recalculatedByExcel
                        ? checkedSaved(checker, book, sheet, place, &numberOnly)
                        : *formula.saved;
                resolved.push_back({sheet, place, std::move(saved), numberOnly});
                continue;
            }
            Refusal refusal;
            const auto value = evaluator.workOut(sheet, place, &refusal);
            if (!value) {
                unworked.emplace_back(sheet, place, refusal);
                continue;
            }
            Worksheet::Value worked = cellValue(*value, book.format);
            const auto* empty = std::get_if<PassedEmpty>(&*value);
            if (!falseResult && formula.saved && !sameResult(*formula.saved, worked) &&
                !isTextSavedAsZero(*formula.saved, worked) && !hasErrorValue(*formula.expression))
                falseResult = (sheet == 0 ? "" : book.sheets[sheet].name + "!") +
                              cellName(place.first, place.second) + " with " +
                              shownValue(*formula.saved) + ", where its formula gives " +
                              shownValue(worked);
            resolved.push_back({sheet, place, std::move(worked),
                                empty && empty->lookedUp ? kLookedUpEmpty : nullptr});
        }
    }
    for (const auto& [sheet, place, refusal] : unworked) {
        const FormulaCell& formula = book.sheets[sheet].formulas.at(place);
        const std::string why =
            " holds a formula that the import cannot work out: it " + refusal.reason;
        Worksheet::Value value;
        if (!formula.saved)
            value =
                unsaved(why + "; and its result was not saved in the file." + advice(book.format));
        else if (refusal.kind == Refusal::Kind::Volatile)
            value = unsaved(why +
                            "; and Excel and LibreOffice work it out again whenever they open the "
                            "file, so the result saved in it is not what either shows. Replacing "
                            "the formula by a value in a spreadsheet program gives the import one "
                            "to take.");
        else if (refusal.kind == Refusal::Kind::ProgramsDiffer && use == Use::WorkedOut)
            value = unsaved(why +
                            "; and Excel and LibreOffice work it out again when they open the "
                            "file, so the result saved in it is not what both show." +
                            advice(book.format));
        else if (formula.markedForRecalculation)
            value = unsaved(why +
                            "; and the file marks it to be worked out when the workbook is "
                            "opened, so the result saved in it stands in for the real one." +
                            advice(book.format));
        else if (use == Use::WorkedOut && book.format == FileFormat::Xlsx)
            value = unsaved(why +
                            "; and the file asks for every formula to be worked out when it is "
                            "opened, so the result saved in it may stand in for the real one. "
                            "Recalculating the workbook in a spreadsheet program (in LibreOffice: "
                            "Data, Calculate, Recalculate Hard) and saving it there saves the "
                            "results.");
        else if (falseResult)
            value = unsaved(why +
                            "; and the program that wrote the file saved no real results "
                            "of formulas, such as " +
                            *falseResult + "." + advice(book.format));
        else if (use == Use::WorkedOut && std::holds_alternative<Worksheet::Error>(*formula.saved))
            value = unsaved(why + "; and the file has " + shownValue(*formula.saved) +
                            " as its result, which Excel and LibreOffice work out again when "
                            "they open the file, each in its own way." +
                            advice(book.format));
        else if (isStandIn(formula))
            value = unsaved(why + "; and the file has " + shownValue(*formula.saved) +
                            " as its result, which may stand in for the real one: some programs "
                            "save " +
                            (std::holds_alternative<double>(*formula.saved)
                                 ? "0 for a formula that gives a text."
                                 : "a text for any formula.") +
                            advice(book.format));
        else
            value = *formula.saved;
        resolved.push_back({sheet, place, std::move(value)});
    }
    for (auto& [sheet, place, value, numberOnly] : resolved) {
        Worksheet& cells = book.sheets[sheet].cells;
        const FormulaCell& formula = book.sheets[sheet].formulas.at(place);
        if (formula.mayShowAsBoolean)
            value = asShownBoolean(std::move(value));
        cells.set(place.first, place.second, std::move(value));
        if (formula.savedWithOuterBlank)
            cells.setNumberOnly(place.first, place.second,
                                " holds a formula whose saved text begins or ends with a blank, "
                                "which LibreOffice reads without it and other programs with it. "
                                "Giving the name without the blank settles it.");
        if (numberOnly)
            cells.setNumberOnly(place.first, place.second, numberOnly);
    }
}

}  // namespace vorpin::formula
