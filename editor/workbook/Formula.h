#pragma once

// Formulas of a workbook, in a form that does not depend on the file format, and how they are
// resolved into the values that the spreadsheet programs show.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "editor/workbook/Workbook.h"

namespace vorpin::formula {

// The error values that a formula can give, by their codes in the .xls format.
enum class ErrorValue : uint8_t {
    Null = 0x00,
    DivisionByZero = 0x07,
    Value = 0x0F,
    Reference = 0x17,
    Name = 0x1D,
    Number = 0x24,
    NotAvailable = 0x2A,
};

// Such as "#DIV/0!".
std::string_view shownError(ErrorValue error);

// The error value that a cell shows as `shown`; nothing for a text that is none.
std::optional<ErrorValue> errorValueOf(std::string_view shown);

// A cell of the workbook. The sheet counts from 0 in the workbook's order of sheets, and the row
// and column from 0; a relative reference is already made absolute for the cell that holds it.
struct CellReference {
    int sheet = 0;
    int row = 0;
    int column = 0;
};

// A rectangle of cells on one sheet, corners included, first <= last.
struct AreaReference {
    int sheet = 0;
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;
};

// What a function gives, whatever its arguments.
enum class Gives : uint8_t {
    Number,   // Only a number or an error, never a text: a saved number is its result.
    Text,     // Only a text or an error.
    Boolean,  // Only TRUE, FALSE or an error.
    Any,      // It depends on the arguments, such as IF or VLOOKUP; or a reference.
};

// An argument left out, as in IF(A1,,2).
struct Missing {};

// What cannot be worked out here: a name, a cell of another workbook, an operator on areas, a
// table or a token that is not known. `what` says what it is, for a cause such as "refers to the
// name Pins".
struct Unknown {
    std::string what;
    // What it gives, where that is known: a call of a function newer than the table may be known
    // to give only numbers (see newerFunctionGives).
    Gives gives = Gives::Any;
    // A call of a function newer than the table that gives a new value on each recalculation,
    // such as RANDBETWEEN (see isVolatileNewerFunction).
    bool isVolatile = false;
    // The programs read the formula in different ways, as LibreOffice reads no error value but #N/A
    // written in an .xls formula.
    bool readDifferently = false;
};

enum class UnaryOperator : uint8_t { Plus, Minus, Percent };

enum class BinaryOperator : uint8_t {
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Concatenate,  // &
    Less,
    LessOrEqual,
    Equal,
    GreaterOrEqual,
    Greater,
    NotEqual,
};

struct Unary {
    UnaryOperator op = UnaryOperator::Plus;
};

struct Binary {
    BinaryOperator op = BinaryOperator::Add;
};

// A call of a function by its number in the .xls format's function table, which both formats
// share (see functionInfo). Its arguments are the expression's operands, in order.
struct Call {
    int function = 0;
};

// One step of a formula and the steps that it takes as operands: one for a Unary, two for a
// Binary, the arguments of a Call, and none for the others.
struct Expression {
    using Node = std::variant<double, std::string, bool, ErrorValue, Missing, CellReference,
                              AreaReference, Unary, Binary, Call, Unknown>;
    Node node;
    std::vector<Expression> operands;
};

// Numbers from here on are no numbers of the .xls format: they stand for functions of the table
// that files call by name, such as IFERROR.
inline constexpr int kFirstNamedFunction = 0x10000;

struct FunctionInfo {
    int number = 0;
    std::string_view name;  // In capitals, as a formula of an .xlsx file writes it.
    int fewestArguments = 0;
    int mostArguments = 0;  // The same as the fewest for a function of fixed arguments.
    Gives gives = Gives::Any;
    bool isVolatile = false;  // It gives a new value on each recalculation, such as NOW.
};

// Nothing for a number that is not in the table.
const FunctionInfo* functionInfo(int number);

// The function of that name, in any case; one that files call by name, such as IFERROR, also with
// the prefix "_xlfn."; nothing for one not in the table.
const FunctionInfo* functionNamed(std::string_view name);

// What a function that the table does not have gives, by its name, in any case, with or without
// the prefix "_xlfn." that files write; Any for one that is not known here. Such functions are
// never worked out, but a saved 0 of one that gives only numbers is its result.
Gives newerFunctionGives(std::string_view name);

// Whether a function that the table does not have gives a new value on each recalculation, by its
// name as newerFunctionGives takes it.
bool isVolatileNewerFunction(std::string_view name);

// A formula cell as the file has it.
struct FormulaCell {
    // Nothing when the file's formula cannot be read at all; a part that cannot be worked out is
    // an Unknown in the tree.
    std::optional<Expression> expression;
    // The result that was saved with it; nothing when the file has none.
    std::optional<Worksheet::Value> saved;
    // The file marks the formula to be worked out when the book is opened, as writers do that save
    // a stand-in for every result: its saved result is never taken.
    bool markedForRecalculation = false;
    // LibreOffice may show the formula's number as TRUE or FALSE, in the format of a boolean under
    // a sign that it takes from the formula, where Excel shows the number (an .xlsx file's -TRUE).
    bool mayShowAsBoolean = false;
    // Its saved text begins or ends with a blank, which LibreOffice reads without it (an .xlsx
    // file's " abc " as "abc") and other programs with it.
    bool savedWithOuterBlank = false;
};

struct Sheet {
    std::string name;
    // The values of the cells that are not formulas. A formula cell may hold anything here; it is
    // replaced when the formulas are resolved.
    Worksheet cells;
    // By row and column, from 0.
    std::map<std::pair<int, int>, FormulaCell> formulas;
};

enum class FileFormat : uint8_t { Xls, Xlsx };

// The work that the passes over a workbook's formulas share, in steps such as a cell visited or a
// step of a formula worked out, so that no workbook costs much more time than its size.
class WorkBudget {
public:
    // Takes the steps; false, with none taken, once fewer are left.
    bool spend(size_t steps = 1) {
        if (m_left < steps) {
            m_left = 0;
            return false;
        }
        m_left -= steps;
        return true;
    }
    bool isStarted() const { return m_started; }
    void start(size_t steps) {
        m_left = steps;
        m_started = true;
    }

private:
    size_t m_left = 0;
    bool m_started = false;
};

// Calls `visit` with each entry, by place, of a map or set ordered by row and column that lies in
// the area, in their order, while it returns true. Rows of entries left and right of the area are
// passed by a search, so the cost is that of the entries in the area and of the rows that have
// any: `spend` is called for each, and the walk ends when it returns false. False when it ended.
inline const std::pair<int, int>& placeOf(const std::pair<int, int>& place) {
    return place;
}
template <class Value>
const std::pair<int, int>& placeOf(const std::pair<const std::pair<int, int>, Value>& entry) {
    return entry.first;
}

template <class Map, class Spend, class Visit>
bool forEachIn(const Map& map, const AreaReference& area, Spend spend, Visit visit) {
    auto at = map.lower_bound({area.firstRow, area.firstColumn});
    while (at != map.end() && placeOf(*at).first <= area.lastRow) {
        if (!spend())
            return false;
        const auto [row, column] = placeOf(*at);
        if (column < area.firstColumn) {
            at = map.lower_bound({row, area.firstColumn});
        } else if (column > area.lastColumn) {
            at = row == area.lastRow ? map.end() : map.lower_bound({row + 1, area.firstColumn});
        } else {
            if (!visit(*at))
                return true;
            ++at;
        }
    }
    return true;
}

// A workbook as a reader hands it over: every sheet, worksheets and others, in the workbook's
// order, so that a sheet index of a reference is an index into `sheets`.
struct Workbook {
    FileFormat format = FileFormat::Xls;
    std::vector<Sheet> sheets;
    // Whether the programs recalculate the book when they open it: always for an .xls file, and
    // for an .xlsx file that asks for a full recalculation on load.
    bool recalculatedOnOpen = true;
    // Whether Excel alone works the formulas out again when it opens the book, as it does an .xlsx
    // file that names no calculation engine (LibreOffice's); LibreOffice shows the saved results.
    bool recalculatedByExcel = false;
    // The passes share it once a reader starts it; each pass that finds it not started has a
    // budget of its own.
    WorkBudget work;
};

// The budget of work for a book of its size: a base, and more for each cell.
WorkBudget workFor(const Workbook& book);

// Calls `visit` with each step of the expression, in no order, without recursion.
template <class Tree, class Visit>
void forEachStep(Tree& expression, Visit visit) {
    std::vector<Tree*> waiting{&expression};
    while (!waiting.empty()) {
        Tree* next = waiting.back();
        waiting.pop_back();
        visit(next->node);
        for (auto& operand : next->operands)
            waiting.push_back(&operand);
    }
}

// The sheets to which the expression refers, each once, in no order.
std::vector<int> referencedSheets(const Expression& expression);

// Where entries of a workbook's list of sheets share their cells, the reader keeps those of the
// first: `sameAs` gives, by sheet, the sheet whose cells it has, or -1 for its own. Every reference
// to such a sheet is made one to that sheet.
void redirectSheets(Workbook& book, const std::vector<int>& sameAs);

// Gives every formula cell of every sheet its value in `cells`, as the spreadsheet programs show
// it after they open the book:
// - when the book is recalculated on open, a formula that can be worked out here takes the
//   worked-out value; where one of them differs from its saved result, the writer saved no real
//   results, and no saved result of the book is taken;
// - otherwise a formula takes its saved result, and only one without a saved result is worked
//   out;
// - a formula that is not worked out takes its saved result, unless there is none or it may be
//   a stand-in (such as a saved 0 of a formula that may give a text); then the cell holds an
//   error of kind Unsaved, whose cause says why in a sentence after the cell's name.
// Volatile functions are never worked out, and the programs work them out again whenever they open
// a book, .xlsx files too: a formula that uses one, or a cell whose formula does, holds such an
// error whatever was saved. The work is bounded by the size of the book.
void resolveFormulas(Workbook& book);

}  // namespace vorpin::formula
