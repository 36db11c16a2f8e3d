// A row has a word for each mode, then the pull word, then words that depend on the chip:
//
//     GPIO7 = MODE0(GPIO7) MODE1(URXD1) MODE2() MODE3(PWM0) PU/PD SMT_GROUP(2)

#include "core/input/PinRows.h"

#include "core/input/ChipValues.h"
#include "core/model/Chips.h"
#include "core/model/Lists.h"

namespace vorpin {
namespace {

constexpr int kMaxGpioRows = 300;
constexpr int kMaxPmicGpioRows = 200;
constexpr int kMaxGpoRows = 100;

constexpr size_t kModeOpening = 6;  // As in "MODE0(".
constexpr char kNoSleepValue[] = "-";

// Where a chip's own words stand, counted from the pull word.
enum Word : int {
    kPullWord = 0,
    kFirstWord = 1,
    kSecondWord = 2,
    kAuxWord = 2,
    kFirstIsolationWord = 3,
    kNcDefaultWord = 7,
    kOpenDrainWord = 8,
};

constexpr Strings FigData::*kIsolationColumns[] = {
    &FigData::m_gpio_ao_iso_e, &FigData::m_gpio_ao_iso_o, &FigData::m_gpio_ao_iso_pu,
    &FigData::m_gpio_ao_iso_pd};
constexpr std::string_view kIsolationValues[] = {"0", "1", "L", kNoSleepValue};

// The name in a word such as "SMT_GROUP(name)"; empty when the word lacks the marker.
std::string markedName(const std::string& word, std::string_view marker) {
    return contains(word, marker) ? cut(word, marker.size() + 1, 1) : "";
}

// As in "MODE3(PWM0)", or "MODE3()" for a mode that the pin lacks.
bool isModeWord(std::string_view word) {
    if (!word.starts_with("MODE") || !word.ends_with(')'))
        return false;
    const size_t digits = word.find_first_not_of("0123456789", 4);
    return digits > 4 && digits != std::string_view::npos && word[digits] == '(';
}

bool isFirstModeWord(std::string_view word) {
    return isModeWord(word) || contains(word, kModeGpioRow) || contains(word, kNonGpioRow);
}

MyCStringArray ordinaryRow(const Strings& words, int modes) {
    MyCStringArray row;
    for (int mode = 0; mode < modes; ++mode)
        row.str_arr.push_back(std::to_string(mode) + ':' + cut(words[mode], kModeOpening, 1));
    row.str_arr.emplace_back(kNotConnected);
    return row;
}

MyCStringArray ordinaryOrMarkedRow(const Strings& words, int modes) {
    for (const char* type : {kModeGpioRow, kNonGpioRow}) {
        if (contains(words[0], type))
            return {.str_arr = {markedName(words[0], type)}, .gpio_type = type};
    }
    return ordinaryRow(words, modes);
}

class RowReader {
public:
    RowReader(const RunContext& run, const ChipFile& file, FigData& fig)
        : m_run(run), m_file(file), m_fig(fig), m_modes(fig.fig_gModeNum) {}

    bool readAll() {
        return readRows("GPIO", kMaxGpioRows, &RowReader::addGpio) &&
               (!m_fig.m_PmicGpio_Config ||
                readRows("GPIOEXT", kMaxPmicGpioRows, &RowReader::addPmicGpio)) &&
               readRows("GPO", kMaxGpoRows, &RowReader::addGpo);
    }

private:
    // A row's key is its section's name and its number.
    bool readRows(const std::string& section, int limit, bool (RowReader::*add)()) {
        m_section = section;
        for (int pin = 0; pin < limit; ++pin) {
            m_key = section + std::to_string(pin);
            const auto value = m_file.value(section, m_key);
            if (!value || (value->empty() && m_run.isEditor()))
                break;
            m_words = StrSplitVector(*value);
            if (!(this->*add)())
                return false;
        }
        return true;
    }

    bool addGpio() {
        if (!hasModeWords(m_modes))
            return false;
        if (word(kPullWord).empty())
            return fail("has no pull word");
        MyCStringArray row = ordinaryOrMarkedRow(m_words, m_modes);
        if (row.isOrdinary())
            addChipWords(row);
        if (hasSleepColumns() && !addSleepColumns(row))
            return false;
        if (m_run.isEditor())
            addOpenDrain(row);
        m_fig.m_gpio.push_back(std::move(row));
        m_fig.m_gpio_pull.push_back(word(kPullWord));
        return true;
    }

    bool addPmicGpio() {
        if (!hasExactly(m_modes + 1) || !hasModeWords(m_modes))
            return false;
        m_fig.m_gpiopmic.push_back(ordinaryOrMarkedRow(m_words, m_modes));
        return true;
    }

    bool addGpo() {
        if (!hasExactly(kGpoModeCount) || !hasModeWords(kGpoModeCount))
            return false;
        m_fig.m_gpo.push_back(ordinaryRow(m_words, kGpoModeCount));
        return true;
    }

    void addChipWords(MyCStringArray& row) const {
        if (chipIs(m_run.isEditor() ? kHasEsigMode : kCommandLineReadsEsig) &&
            contains(word(kFirstWord), "ESIG"))
            row.str_arr.emplace_back("ESIG");
        const std::string analogMode = markedName(word(kSecondWord), "MODE_ana");
        if (chipIs(kHasAnalogMode) && !analogMode.empty())
            row.str_arr.push_back(analogMode);
        if (chipIs(kSmtGroupIsFirstWord))
            row.m_strSMTGroup = markedName(word(kFirstWord), "SMT_GROUP");
        if (chipIs(kSmtGroupIsSecondWord))
            row.m_strSMTGroup = markedName(word(kSecondWord), "SMT_GROUP");
    }

    // A marked row has no sleep values, but needs its entries: the columns go by pin number.
    bool addSleepColumns(const MyCStringArray& row) {
        const auto value = [&](int at) { return row.isOrdinary() ? word(at) : kNoSleepValue; };
        if (m_run.isEditor() && !IsModeNumValidate(value(kAuxWord)))
            return fail("has the AO/AUX word \"" + value(kAuxWord) + "\", which names no mode");
        m_fig.m_gpio_ao_aux.push_back(value(kAuxWord));
        m_fig.m_gpio_nc_default.push_back(value(kNcDefaultWord));
        int at = kFirstIsolationWord;
        for (const auto column : kIsolationColumns) {
            const std::string isolation = value(at++);
            if (!hasEntry(kIsolationValues, isolation))
                return fail("has the isolation word \"" + isolation + "\" instead of 0, 1, L or -");
            (m_fig.*column).push_back(isolation);
        }
        return true;
    }

    void addOpenDrain(const MyCStringArray& row) {
        if (!hasSleepColumns() && !chipIs(kOpenDrainIsSecondWord))
            return;
        const std::string& text = word(hasSleepColumns() ? kOpenDrainWord : kSecondWord);
        m_fig.m_gpio_open_drain.push_back(row.isOrdinary() && text == "open-drain" ? 1 : 0);
    }

    // A text without digits, such as "-", counts as mode 0.
    bool IsModeNumValidate(const std::string& text) const {
        return !text.empty() && leadingInt(text) >= 0 && leadingInt(text) <= m_modes;
    }

    bool hasModeWords(int modes) const {
        for (int mode = 0; mode < modes; ++mode) {
            if (textAt(m_words, mode).size() <= kModeOpening)
                return fail(modeWordFault(mode));
        }
        return true;
    }

    // A row such as "garbage" lacks its second mode word because its first is not one, so the
    // first word out of form is blamed, up to the one that is missing or too short.
    std::string modeWordFault(int mode) const {
        int at = 0;
        while (at < mode && (at == 0 ? isFirstModeWord(m_words[at]) : isModeWord(m_words[at])))
            ++at;
        if (!hasIndex(m_words, at))
            return formatText("has no word of the form MODE0(name) for mode %d", at);
        return formatText("has \"%s\" for mode %d, which is not of the form MODE0(name)",
                          m_words[at].c_str(), at);
    }

    bool hasExactly(int words) const {
        return countOf(m_words) == words ||
               fail(formatText("has %d words instead of %d", countOf(m_words), words));
    }

    bool hasSleepColumns() const {
        return chipIs(m_run.isEditor() ? kEditorReadsSleepColumns : kHasSuspendState);
    }

    bool chipIs(const ChipSet& chips) const { return chips.matches(m_fig.m_chip_str); }

    // Empty when the row ends before it.
    const std::string& word(int afterModes) const { return textAt(m_words, m_modes + afterModes); }

    bool fail(const std::string& fault) const {
        return failIn(m_run, m_file, m_section, m_key + ' ' + fault);
    }

    const RunContext& m_run;
    const ChipFile& m_file;
    FigData& m_fig;
    const int m_modes;

    // The row being read.
    std::string m_section;
    std::string m_key;
    Strings m_words;
};

}  // namespace

bool readPinRows(const RunContext& run, const ChipFile& file, FigData& fig) {
    return RowReader(run, file, fig).readAll();
}

}  // namespace vorpin
