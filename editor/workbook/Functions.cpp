// The function table of the .xls format, which also numbers the functions of .xlsx formulas here:
// every worksheet function that the format has a number for, with its arguments and what it
// gives. Functions added after the format was fixed have no number; an .xls file calls them as
// add-in functions by name.

#include <algorithm>
#include <array>

#include "editor/workbook/Formula.h"
#include "editor/workbook/Unicode.h"

namespace vorpin::formula {
namespace {

// The most arguments that a call of a function with a variable count can have.
constexpr int kMany = 255;
// Stands as the last value of a row. A row that omits it keeps the default false of its struct, so
// a function counts as volatile only where its row says so, in this table and in kNewerFunctions
// alike.
constexpr bool kVolatile = true;

using enum Gives;

// Rows must ascend by number, because functionInfo finds them by binary search. The numbers have
// gaps, such as 53 to 55 between GROWTH and PV, and a number in a gap is simply not in the table.
// IFERROR takes 0x10000, which is 65536, and so has to stay behind the highest number of the
// format here, 368. Take care with the Gives of a row: Number lets a saved number pass as the true
// result, so a function that can also give a text needs Any, as LOOKUP and INDEX have.
constexpr FunctionInfo kFunctions[] = {
    {0, "COUNT", 0, kMany, Number},
    {1, "IF", 2, 3, Any},
    {2, "ISNA", 1, 1, Boolean},
    {3, "ISERROR", 1, 1, Boolean},
    {4, "SUM", 0, kMany, Number},
    {5, "AVERAGE", 1, kMany, Number},
    {6, "MIN", 1, kMany, Number},
    {7, "MAX", 1, kMany, Number},
    {8, "ROW", 0, 1, Number},
    {9, "COLUMN", 0, 1, Number},
    {10, "NA", 0, 0, Number},
    {11, "NPV", 2, kMany, Number},
    {12, "STDEV", 1, kMany, Number},
    {13, "DOLLAR", 1, 2, Text},
    {14, "FIXED", 1, 3, Text},
    {15, "SIN", 1, 1, Number},
    {16, "COS", 1, 1, Number},
    {17, "TAN", 1, 1, Number},
    {18, "ATAN", 1, 1, Number},
    {19, "PI", 0, 0, Number},
    {20, "SQRT", 1, 1, Number},
    {21, "EXP", 1, 1, Number},
    {22, "LN", 1, 1, Number},
    {23, "LOG10", 1, 1, Number},
    {24, "ABS", 1, 1, Number},
    {25, "INT", 1, 1, Number},
    {26, "SIGN", 1, 1, Number},
    {27, "ROUND", 2, 2, Number},
    {28, "LOOKUP", 2, 3, Any},
    {29, "INDEX", 2, 4, Any},
    {30, "REPT", 2, 2, Text},
    {31, "MID", 3, 3, Text},
    {32, "LEN", 1, 1, Number},
    {33, "VALUE", 1, 1, Number},
    {34, "TRUE", 0, 0, Boolean},
    {35, "FALSE", 0, 0, Boolean},
    {36, "AND", 1, kMany, Boolean},
    {37, "OR", 1, kMany, Boolean},
    {38, "NOT", 1, 1, Boolean},
    {39, "MOD", 2, 2, Number},
    {40, "DCOUNT", 3, 3, Number},
    {41, "DSUM", 3, 3, Number},
    {42, "DAVERAGE", 3, 3, Number},
    {43, "DMIN", 3, 3, Number},
    {44, "DMAX", 3, 3, Number},
    {45, "DSTDEV", 3, 3, Number},
    {46, "VAR", 1, kMany, Number},
    {47, "DVAR", 3, 3, Number},
    {48, "TEXT", 2, 2, Text},
    {49, "LINEST", 1, 4, Number},
    {50, "TREND", 1, 4, Number},
    {51, "LOGEST", 1, 4, Number},
    {52, "GROWTH", 1, 4, Number},
    {56, "PV", 3, 5, Number},
    {57, "FV", 3, 5, Number},
    {58, "NPER", 3, 5, Number},
    {59, "PMT", 3, 5, Number},
    {60, "RATE", 3, 6, Number},
    {61, "MIRR", 3, 3, Number},
    {62, "IRR", 1, 2, Number},
    {63, "RAND", 0, 0, Number, kVolatile},
    {64, "MATCH", 2, 3, Number},
    {65, "DATE", 3, 3, Number},
    {66, "TIME", 3, 3, Number},
    {67, "DAY", 1, 1, Number},
    {68, "MONTH", 1, 1, Number},
    {69, "YEAR", 1, 1, Number},
    {70, "WEEKDAY", 1, 2, Number},
    {71, "HOUR", 1, 1, Number},
    {72, "MINUTE", 1, 1, Number},
    {73, "SECOND", 1, 1, Number},
    {74, "NOW", 0, 0, Number, kVolatile},
    {75, "AREAS", 1, 1, Number},
    {76, "ROWS", 1, 1, Number},
    {77, "COLUMNS", 1, 1, Number},
    {78, "OFFSET", 3, 5, Any, kVolatile},
    {82, "SEARCH", 2, 3, Number},
    {83, "TRANSPOSE", 1, 1, Any},
    {86, "TYPE", 1, 1, Number},
    {97, "ATAN2", 2, 2, Number},
    {98, "ASIN", 1, 1, Number},
    {99, "ACOS", 1, 1, Number},
    {100, "CHOOSE", 2, kMany, Any},
    {101, "HLOOKUP", 3, 4, Any},
    {102, "VLOOKUP", 3, 4, Any},
    {105, "ISREF", 1, 1, Boolean},
    {109, "LOG", 1, 2, Number},
    {111, "CHAR", 1, 1, Text},
    {112, "LOWER", 1, 1, Text},
    {113, "UPPER", 1, 1, Text},
    {114, "PROPER", 1, 1, Text},
    {115, "LEFT", 1, 2, Text},
    {116, "RIGHT", 1, 2, Text},
    {117, "EXACT", 2, 2, Boolean},
    {118, "TRIM", 1, 1, Text},
    {119, "REPLACE", 4, 4, Text},
    {120, "SUBSTITUTE", 3, 4, Text},
    {121, "CODE", 1, 1, Number},
    {124, "FIND", 2, 3, Number},
    {125, "CELL", 1, 2, Any, kVolatile},
    {126, "ISERR", 1, 1, Boolean},
    {127, "ISTEXT", 1, 1, Boolean},
    {128, "ISNUMBER", 1, 1, Boolean},
    {129, "ISBLANK", 1, 1, Boolean},
    {130, "T", 1, 1, Text},
    {131, "N", 1, 1, Number},
    {140, "DATEVALUE", 1, 1, Number},
    {141, "TIMEVALUE", 1, 1, Number},
    {142, "SLN", 3, 3, Number},
    {143, "SYD", 4, 4, Number},
    {144, "DDB", 4, 5, Number},
    {148, "INDIRECT", 1, 2, Any, kVolatile},
    {162, "CLEAN", 1, 1, Text},
    {163, "MDETERM", 1, 1, Number},
    {164, "MINVERSE", 1, 1, Number},
    {165, "MMULT", 2, 2, Number},
    {167, "IPMT", 4, 6, Number},
    {168, "PPMT", 4, 6, Number},
    {169, "COUNTA", 0, kMany, Number},
    {183, "PRODUCT", 0, kMany, Number},
    {184, "FACT", 1, 1, Number},
    {189, "DPRODUCT", 3, 3, Number},
    {190, "ISNONTEXT", 1, 1, Boolean},
    {193, "STDEVP", 1, kMany, Number},
    {194, "VARP", 1, kMany, Number},
    {195, "DSTDEVP", 3, 3, Number},
    {196, "DVARP", 3, 3, Number},
    {197, "TRUNC", 1, 2, Number},
    {198, "ISLOGICAL", 1, 1, Boolean},
    {199, "DCOUNTA", 3, 3, Number},
    {204, "USDOLLAR", 1, 2, Text},
    {205, "FINDB", 2, 3, Number},
    {206, "SEARCHB", 2, 3, Number},
    {207, "REPLACEB", 4, 4, Text},
    {208, "LEFTB", 1, 2, Text},
    {209, "RIGHTB", 1, 2, Text},
    {210, "MIDB", 3, 3, Text},
    {211, "LENB", 1, 1, Number},
    {212, "ROUNDUP", 2, 2, Number},
    {213, "ROUNDDOWN", 2, 2, Number},
    {214, "ASC", 1, 1, Text},
    {215, "DBCS", 1, 1, Text},
    {216, "RANK", 2, 3, Number},
    {219, "ADDRESS", 2, 5, Text},
    {220, "DAYS360", 2, 3, Number},
    {221, "TODAY", 0, 0, Number, kVolatile},
    {222, "VDB", 5, 7, Number},
    {227, "MEDIAN", 1, kMany, Number},
    {228, "SUMPRODUCT", 1, kMany, Number},
    {229, "SINH", 1, 1, Number},
    {230, "COSH", 1, 1, Number},
    {231, "TANH", 1, 1, Number},
    {232, "ASINH", 1, 1, Number},
    {233, "ACOSH", 1, 1, Number},
    {234, "ATANH", 1, 1, Number},
    {235, "DGET", 3, 3, Any},
    {244, "INFO", 1, 1, Any, kVolatile},
    {247, "DB", 4, 5, Number},
    {252, "FREQUENCY", 2, 2, Number},
    {261, "ERROR.TYPE", 1, 1, Number},
    {269, "AVEDEV", 1, kMany, Number},
    {270, "BETADIST", 3, 5, Number},
    {271, "GAMMALN", 1, 1, Number},
    {272, "BETAINV", 3, 5, Number},
    {273, "BINOMDIST", 4, 4, Number},
    {274, "CHIDIST", 2, 2, Number},
    {275, "CHIINV", 2, 2, Number},
    {276, "COMBIN", 2, 2, Number},
    {277, "CONFIDENCE", 3, 3, Number},
    {278, "CRITBINOM", 3, 3, Number},
    {279, "EVEN", 1, 1, Number},
    {280, "EXPONDIST", 3, 3, Number},
    {281, "FDIST", 3, 3, Number},
    {282, "FINV", 3, 3, Number},
    {283, "FISHER", 1, 1, Number},
    {284, "FISHERINV", 1, 1, Number},
    {285, "FLOOR", 2, 2, Number},
    {286, "GAMMADIST", 4, 4, Number},
    {287, "GAMMAINV", 3, 3, Number},
    {288, "CEILING", 2, 2, Number},
    {289, "HYPGEOMDIST", 4, 4, Number},
    {290, "LOGNORMDIST", 3, 3, Number},
    {291, "LOGINV", 3, 3, Number},
    {292, "NEGBINOMDIST", 3, 3, Number},
    {293, "NORMDIST", 4, 4, Number},
    {294, "NORMSDIST", 1, 1, Number},
    {295, "NORMINV", 3, 3, Number},
    {296, "NORMSINV", 1, 1, Number},
    {297, "STANDARDIZE", 3, 3, Number},
    {298, "ODD", 1, 1, Number},
    {299, "PERMUT", 2, 2, Number},
    {300, "POISSON", 3, 3, Number},
    {301, "TDIST", 3, 3, Number},
    {302, "WEIBULL", 4, 4, Number},
    {303, "SUMXMY2", 2, 2, Number},
    {304, "SUMX2MY2", 2, 2, Number},
    {305, "SUMX2PY2", 2, 2, Number},
    {306, "CHITEST", 2, 2, Number},
    {307, "CORREL", 2, 2, Number},
    {308, "COVAR", 2, 2, Number},
    {309, "FORECAST", 3, 3, Number},
    {310, "FTEST", 2, 2, Number},
    {311, "INTERCEPT", 2, 2, Number},
    {312, "PEARSON", 2, 2, Number},
    {313, "RSQ", 2, 2, Number},
    {314, "STEYX", 2, 2, Number},
    {315, "SLOPE", 2, 2, Number},
    {316, "TTEST", 4, 4, Number},
    {317, "PROB", 3, 4, Number},
    {318, "DEVSQ", 1, kMany, Number},
    {319, "GEOMEAN", 1, kMany, Number},
    {320, "HARMEAN", 1, kMany, Number},
    {321, "SUMSQ", 0, kMany, Number},
    {322, "KURT", 1, kMany, Number},
    {323, "SKEW", 1, kMany, Number},
    {324, "ZTEST", 2, 3, Number},
    {325, "LARGE", 2, 2, Number},
    {326, "SMALL", 2, 2, Number},
    {327, "QUARTILE", 2, 2, Number},
    {328, "PERCENTILE", 2, 2, Number},
    {329, "PERCENTRANK", 2, 3, Number},
    {330, "MODE", 1, kMany, Number},
    {331, "TRIMMEAN", 2, 2, Number},
    {332, "TINV", 2, 2, Number},
    {336, "CONCATENATE", 0, kMany, Text},
    {337, "POWER", 2, 2, Number},
    {342, "RADIANS", 1, 1, Number},
    {343, "DEGREES", 1, 1, Number},
    {344, "SUBTOTAL", 2, kMany, Number},
    {345, "SUMIF", 2, 3, Number},
    {346, "COUNTIF", 2, 2, Number},
    {347, "COUNTBLANK", 1, 1, Number},
    {350, "ISPMT", 4, 4, Number},
    {351, "DATEDIF", 3, 3, Number},
    {352, "DATESTRING", 1, 1, Text},
    {353, "NUMBERSTRING", 2, 2, Text},
    {354, "ROMAN", 1, 2, Text},
    {358, "GETPIVOTDATA", 2, kMany, Any},
    {359, "HYPERLINK", 1, 2, Any},
    {360, "PHONETIC", 1, 1, Text},
    {361, "AVERAGEA", 1, kMany, Number},
    {362, "MAXA", 1, kMany, Number},
    {363, "MINA", 1, kMany, Number},
    {364, "STDEVPA", 1, kMany, Number},
    {365, "VARPA", 1, kMany, Number},
    {366, "STDEVA", 1, kMany, Number},
    {367, "VARA", 1, kMany, Number},
    {368, "BAHTTEXT", 1, 1, Text},
    {kFirstNamedFunction, "IFERROR", 2, 2, Any},
};

// A row put in the wrong place stops the build here instead of making the binary search miss
// functions at run time. Two equal numbers side by side still count as sorted, and the search
// would then reach only the first of them, so each new row needs a number of its own.
static_assert(std::ranges::is_sorted(kFunctions, {}, &FunctionInfo::number));

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and the caller
// never frees it.
const FunctionInfo* functionInfo(int number) {
    // Finds the first row whose number is not less than the one asked for, which need not be an
    // equal one.
    const auto* found = std::ranges::lower_bound(kFunctions, number, {}, &FunctionInfo::number);
    // The number has to be compared again: 53 lands on the row of PV, 56, and a negative number on
    // COUNT, and both must give null. The test against the end comes first because a number above
    // 65536 lands behind the last row, where there is nothing to read.
    return found != std::end(kFunctions) && found->number == number ? found : nullptr;
}

// Goes through the rows one by one, since they are ordered by number and not by name. The count of
// arguments is not looked at here; the caller has the fewest and most in the row it gets back.
const FunctionInfo* functionNamed(std::string_view name) {
    constexpr std::string_view kPrefix = "_xlfn.";
    // The name must be longer than the prefix, so that something is left to look up once the
    // prefix is cut off. A name that is only the prefix is kept whole and compared as it stands.
    const bool prefixed =
        name.size() > kPrefix.size() && sameLetters(name.substr(0, kPrefix.size()), kPrefix);
    // Whether the prefix was there is kept in its own flag, because after this cut the name alone
    // no longer tells it and the search below still depends on it.
    if (prefixed)
        name.remove_prefix(kPrefix.size());
    const auto sameName = [&](const FunctionInfo& function) {
        // A function with a number of the format is not accepted under the prefix: "_xlfn.IFERROR"
        // finds its row, whose number is 0x10000, while "_xlfn.SUM" finds nothing, as SUM has
        // number 4. Without the prefix both "SUM" and "IFERROR" are found.
        return (!prefixed || function.number >= kFirstNamedFunction) &&
               sameLetters(function.name, name);
    };
    const auto* found = std::ranges::find_if(kFunctions, sameName);
    // The end of the table is turned into null, so callers have one test for an unknown name, the
    // same as with functionInfo.
    return found == std::end(kFunctions) ? nullptr : found;
}

namespace {

// Functions added after the table was fixed, which files call by name, what they give and whether
// they give a new value on each recalculation.
struct NewerFunction {
    // Written without the prefix "_xlfn.", since newerFunction cuts that off before it compares; a
    // row that included it would never be found.
    std::string_view name;
    Gives gives = Any;
    bool isVolatile = false;
};

// The order of these rows has no effect, as the search goes through them from the start; they are
// alphabetical for the reader. There are no counts of arguments because these functions are never
// worked out. DEC2BIN, DEC2HEX and DEC2OCT are Text although their results look like numbers: they
// give their digits as a text.
constexpr NewerFunction kNewerFunctions[] = {
    {"AGGREGATE", Number},
    {"AVERAGEIF", Number},
    {"AVERAGEIFS", Number},
    {"BIN2DEC", Number},
    {"BITAND", Number},
    {"BITLSHIFT", Number},
    {"BITOR", Number},
    {"BITRSHIFT", Number},
    {"BITXOR", Number},
    {"CEILING.MATH", Number},
    {"CEILING.PRECISE", Number},
    {"CONCAT", Text},
    {"COUNTIFS", Number},
    {"DAYS", Number},
    {"DEC2BIN", Text},
    {"DEC2HEX", Text},
    {"DEC2OCT", Text},
    {"EDATE", Number},
    {"EOMONTH", Number},
    {"FLOOR.MATH", Number},
    {"FLOOR.PRECISE", Number},
    {"GCD", Number},
    {"HEX2DEC", Number},
    {"ISEVEN", Boolean},
    {"ISO.CEILING", Number},
    {"ISODD", Boolean},
    {"ISOWEEKNUM", Number},
    {"LCM", Number},
    {"MAXIFS", Number},
    {"MINIFS", Number},
    {"MROUND", Number},
    {"NETWORKDAYS", Number},
    {"OCT2DEC", Number},
    {"QUOTIENT", Number},
    {"RANDARRAY", Number, kVolatile},
    {"RANDBETWEEN", Number, kVolatile},
    {"SUMIFS", Number},
    {"TEXTJOIN", Text},
    {"WEEKNUM", Number},
    {"WORKDAY", Number},
    {"XOR", Boolean},
};

// Serves both directions, from value to text in shownError and from text to value in errorValueOf.
// Each value and each text stands here once, so the two undo each other. A value added to
// ErrorValue needs a row here too.
constexpr std::pair<ErrorValue, std::string_view> kErrors[] = {
    {ErrorValue::Null, "#NULL!"},       {ErrorValue::DivisionByZero, "#DIV/0!"},
    {ErrorValue::Value, "#VALUE!"},     {ErrorValue::Reference, "#REF!"},
    {ErrorValue::Name, "#NAME?"},       {ErrorValue::Number, "#NUM!"},
    {ErrorValue::NotAvailable, "#N/A"},
};

// The newer function of that name, in any case, with or without the prefix "_xlfn.".
const NewerFunction* newerFunction(std::string_view name) {
    constexpr std::string_view kPrefix = "_xlfn.";
    // Unlike functionNamed, this does not remember whether the prefix was there, so "CONCAT" and
    // "_xlfn.CONCAT" find the same row. The prefix is cut off once, and all that follows has to
    // match a name as a whole, as in "CEILING.MATH".
    if (name.size() >= kPrefix.size() && sameLetters(name.substr(0, kPrefix.size()), kPrefix))
        name.remove_prefix(kPrefix.size());
    const auto* found = std::ranges::find_if(
        kNewerFunctions, [&](const NewerFunction& known) { return sameLetters(known.name, name); });
    return found == std::end(kNewerFunctions) ? nullptr : found;
}

}  // namespace

// Meant for names that functionNamed does not find. A function of the numbered table is not known
// here, so "SUM" gives Any although its own row says Number.
Gives newerFunctionGives(std::string_view name) {
    const NewerFunction* found = newerFunction(name);
    // Any is the cautious answer for an unknown name: it leaves open that the function gives a
    // text, so a saved 0 is not taken for its sure result.
    return found ? found->gives : Any;
}

// Answers only for the newer functions. NOW or RAND give false here, because their flag is in
// FunctionInfo.
bool isVolatileNewerFunction(std::string_view name) {
    const NewerFunction* found = newerFunction(name);
    // An unknown name counts as not volatile, so a newer function that changes on each
    // recalculation has to get a row with kVolatile to be treated as such.
    return found && found->isVolatile;
}

// The view refers to a text literal of the table, so it can be kept without a copy.
std::string_view shownError(ErrorValue error) {
    const auto* found =
        std::ranges::find(kErrors, error, &std::pair<ErrorValue, std::string_view>::first);
    // A value without a row, as a cast from some other number can make, gives an empty text
    // instead of a read behind the table.
    return found == std::end(kErrors) ? "" : found->second;
}

// The text has to match exactly, with its capitals and without blanks around it: "#N/A" gives
// NotAvailable, while "#n/a" gives nothing. Function names, in contrast, are found in any case.
std::optional<ErrorValue> errorValueOf(std::string_view shown) {
    const auto* found =
        std::ranges::find(kErrors, shown, &std::pair<ErrorValue, std::string_view>::second);
    // Must come before the row is read, since the search gives the end of the table for an
    // ordinary text.
    if (found == std::end(kErrors))
        return std::nullopt;
    return found->first;
}

}  // namespace vorpin::formula
