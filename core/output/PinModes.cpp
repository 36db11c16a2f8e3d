#include "core/output/PinModes.h"

#include "core/model/Lists.h"
#include "core/output/GpioRules.h"

namespace vorpin {
namespace {

// A mode's name stands in its word as in "MODE0(name)".
constexpr size_t kModeWordPrefix = 6;

std::string RemoveEmptyChar(std::string_view text, std::string_view dropped) {
    std::string rest(text);
    std::erase_if(rest, [=](char c) { return dropped.find(c) != std::string_view::npos; });
    return rest;
}

std::string upToLastLetter(std::string name) {
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    while (!name.empty() && !isLetter(name.back()))
        name.pop_back();
    return name;
}

}  // namespace

std::optional<std::vector<Strings>> readModeNames(Output& out, const DrvData& board,
                                                  const FigData& fig, const PinTable& table,
                                                  int count) {
    const ChipFile& file = out.files().fig(board.m_chip_str_sub);
    std::vector<Strings> rows;
    for (int i = 0; i < count; ++i) {
        const std::string key = table.section + std::to_string(i);
        const auto row = file.value(table.section, key);
        if (!row || (row->empty() && out.isEditor()))
            break;
        Strings words = StrSplitVector(*row);
        if (countOf(words) < table.wordCount ||
            (countOf(words) > table.wordCount && !table.allowsMoreWords)) {
            failInFig(out, fig,
                      formatText("row %s has %zu words instead of %d", key.c_str(), words.size(),
                                 table.wordCount));
            return std::nullopt;
        }
        words.resize(std::max(table.modeCount, 0));
        for (std::string& word : words)
            word = cut(word, kModeWordPrefix, 1);
        rows.push_back(std::move(words));
    }
    return rows;
}

std::vector<ModeKey> readModeKeys(const ChipFile& block, std::string_view dropped) {
    const std::string body = RemoveEmptyChar(block.body("GPIO_MODE"), dropped);
    std::vector<ModeKey> keys;
    for (std::string_view rest = body; !rest.empty();) {
        const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
        if (const size_t equals = line.find('='); equals != 0 && equals != std::string_view::npos)
            keys.push_back({std::string(line.substr(0, equals)), cut(line, equals + 1)});
    }
    return keys;
}

std::vector<NamedMode> keyedModes(const std::vector<ModeKey>& keys, const Strings& modes) {
    std::vector<NamedMode> keyed;
    for (const ModeKey& entry : keys) {
        const auto found = std::find_if(modes.begin(), modes.end(),
                                        [&](auto& name) { return contains(name, entry.key); });
        if (found != modes.end())
            keyed.push_back({static_cast<int>(found - modes.begin()), entry.suffix});
    }
    return keyed;
}

std::vector<NamedMode> otherModes(const GPIO_Data& pin, const Strings& modes,
                                  const std::vector<NamedMode>& keyed) {
    std::vector<NamedMode> others;
    for (int mode = 0; mode < countOf(modes); ++mode) {
        if (allowsMode(pin, mode) &&
            std::none_of(keyed.begin(), keyed.end(), [=](auto& k) { return k.mode == mode; }))
            others.push_back({mode, upToLastLetter(modes[mode])});
    }
    return others;
}

const std::string* lastModeWith(const Strings& modes, std::string_view text) {
    const auto found = std::find_if(modes.rbegin(), modes.rend(),
                                    [=](auto& name) { return contains(name, text); });
    return found == modes.rend() ? nullptr : &*found;
}

std::string clockSource(const ChipFile& block, const char* variable, const char* fallback) {
    return block.value("GPIO_FREQ", variable).value_or(fallback);
}

std::vector<MarkedName> markedNames(const Strings& names, const std::vector<NameMark>& marks,
                                    const NameSet& taken) {
    std::vector<MarkedName> marked;
    for (size_t i = 0; i < std::min(names.size(), marks.size()); ++i) {
        if (marks[i] != kPlainName && !taken.contains(names[i]))
            marked.push_back({names[i], marks[i]});
    }
    return marked;
}

void printDefaultNamesHeading(Output& out) {
    out.print("\n/*Output for default variable names*/\n");
    out.print("/*@XXX_XX_PIN in gpio.cmp          */\n\n");
}

}  // namespace vorpin
