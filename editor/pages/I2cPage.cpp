/*
 * Lets the user give each I2C slot a device, a channel and an address. A pick or an edit goes to
 * store, which runs the column's rule against all slots and writes the text only if the rule has
 * no objection. The rules keep a device from being used twice, and an address from being used
 * twice on one channel. Addresses are compared as numbers, not as texts.
 */
#include "editor/pages/I2cPage.h"

#include <charconv>

#include "core/model/Lists.h"

namespace vorpin {
namespace {

using Slots = std::vector<I2C_DATA>;

constexpr std::string_view kHexPrefix = kNoAddress;
constexpr unsigned kAddressLimit = 0x80;

// Nothing for "0x", which leaves the address to be detected, and for a text that is no 7-bit
// address.
std::optional<unsigned> addressValue(const std::string& text) {
    if (!text.starts_with(kHexPrefix))
        return std::nullopt;
    unsigned value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no "0x" in base 16, so the prefix is skipped. "0x1A" gives 26. A bare "0x"
    // has no digits and fails, "0x1G" stops before the end, and "0x80" is 128, which is the limit
    // itself.
    const auto result = std::from_chars(text.data() + kHexPrefix.size(), end, value, 16);
    if (result.ec != std::errc() || result.ptr != end || value >= kAddressLimit)
        return std::nullopt;
    return value;
}

template <class Predicate>
bool anyOtherSlot(const Slots& slots, int row, Predicate matches) {
    // Slots are told apart by their place in memory, not by content, so a slot never clashes with
    // itself but an identical one elsewhere does. The row must be a valid index.
    return std::any_of(slots.begin(), slots.end(),
                       [&](const I2C_DATA& slot) { return &slot != &slots[row] && matches(slot); });
}

// Needs a real address and a chosen channel; an auto-detected address or a blank channel never
// clashes. "0x1a" and "0x1A" on one channel do, as both are 26, while the same address on two
// channels is fine.
bool isTaken(const Slots& slots, int row, const std::string& channel, const std::string& address) {
    const auto value = addressValue(address);
    return value && channel != kBlank && anyOtherSlot(slots, row, [&](const I2C_DATA& other) {
               return other.channel == channel && addressValue(other.address) == value;
           });
}

std::string checkDevice(const Slots& slots, int row, const std::string& name) {
    const auto hasName = [&](const I2C_DATA& other) { return other.name == name; };
    // The blank is exempt, so any number of slots can be left without a device.
    if (name != kBlank && anyOtherSlot(slots, row, hasName))
        return "The value has been used for another I2C slave device!";
    return {};
}

// The blank channel always passes, so a slot can be released. Another channel needs a device
// first, and must not bring the slot's present address into a clash.
std::string checkChannel(const Slots& slots, int row, const std::string& channel) {
    if (channel != kBlank && slots[row].name == kBlank)
        return "Please select slave device firstly!";
    if (isTaken(slots, row, channel, slots[row].address))
        return "The address has been used in same channel!";
    return {};
}

// The order of the tests picks the message. Empty text is refused in every case: with a device by
// the first test, without one by the prefix test. A bare "0x" passes them all and means
// auto-detect.
std::string CheckAddress(const Slots& slots, int row, const std::string& address) {
    if (address.empty() && !slots[row].name.empty())
        return "Address must have value!";
    if (!address.starts_with(kHexPrefix))
        return "Please input address in HEX begin with \"0x\"";
    if (address.find_first_not_of("0123456789abcdefABCDEF", kHexPrefix.size()) != std::string::npos)
        return "Address must be hex value";
    // Only hex digits are left here, so a missing value means 0x80 or more, including numbers too
    // long for an unsigned.
    if (address != kNoAddress && !addressValue(address))
        return "Address must be less than 0x80!";
    if (isTaken(slots, row, slots[row].channel, address))
        return "Address has already been used in the same channel!";
    return {};
}

}  // namespace

CProPage_I2C::CProPage_I2C(FigData& fig, DrvData& drv)
    : ListPage(fig, drv, {"I2C", {547, 308}, 1093, {7, 13, 533, 265}}) {
    m_resizer.Add(m_hint, kAnchorRight | kAnchorBottom);
}

void CProPage_I2C::OnInitDialog() {
    // The cells index m_i2c_vec by row without a check, so it must hold at least m_i2c_count
    // slots.
    m_list.SetRows(
        {.count = [this] { return m_fig.m_i2c_count; }, .differences = &m_fig.m_i2c_diff});
    // No output of a feature phone has I2C devices, so its table shows nothing.
    if (isFeaturePhone()) {
        m_list.SetColumns({{.width = kHidden}});
        return;
    }
    m_list.SetColumns({
        choiceColumn({"Slave Device", 16, ": I2C Var Name=="}, m_fig.m_i2c_slave_str, 16,
                     &I2C_DATA::name, checkDevice),
        choiceColumn({"Channel", 16, ": I2C Channel=="}, m_fig.m_i2c_channel_str, 5,
                     &I2C_DATA::channel, checkChannel),
        addressColumn(),
    });
}

// A stored text that is no option shows as the first, the blank, and stays until another is picked.
Column CProPage_I2C::choiceColumn(Column column, const Strings& options, int dropHeight,
                                  Field field, Rule rule) {
    // The options are captured by reference, so they must live as long as the column; those passed
    // in belong to m_fig.
    column.cell = [this, &options, dropHeight, field](int row) {
        const std::string& text = m_drv.m_i2c_vec[row].*field;
        return Cell::choice(options, text.empty() ? kUnset : indexOf(options, text).value_or(0),
                            dropHeight);
    };
    column.OnComboSelection = [this, field, rule](int row, const Option& option) {
        store(row, field, rule, option.text);
    };
    return column;
}

Column CProPage_I2C::addressColumn() {
    const auto cell = [this](int row) {
        Cell address = Cell::edit(m_drv.m_i2c_vec[row].address);
        // The cell stays empty, but its editor opens with "0x" ready to be completed. Left like
        // that, it is accepted and stored as "0x".
        if (address.text.empty())
            address.editText = kNoAddress;
        return address;
    };
    const auto commit = [this](int row, const std::string& text) {
        store(row, &I2C_DATA::address, CheckAddress, text);
        // The editor closes even after a refusal; the slot then keeps its former address.
        return AfterEdit::Close;
    };
    return {.header = "Device Address",
            .width = 16,
            .toolTip = ": 7-Bit Address==",
            .cell = cell,
            .OnKillfocusEdit = commit};
}

// The rule sees the slots before the change, with the new text passed apart, so a refused text
// never reaches the data.
void CProPage_I2C::store(int row, Field field, Rule rule, const std::string& text) {
    if (!showMessage(rule(m_drv.m_i2c_vec, row, text)))
        m_drv.m_i2c_vec[row].*field = text;
}

}  // namespace vorpin
