/*
 * Drives the I2C slave page through the test driver and checks that the board record, the shown
 * cell and the messages agree after an edit. The fixture fills a chip description and a board of
 * five slots before a page opens over them. Both case tables run in order on one open page, so an
 * accepted edit is the starting point for the cases after it. A refused edit must leave record and
 * cell as they were.
 */
#include "editor/pages/I2cPage.h"
#include "tests/editor/pages/PageFixture.h"

namespace vorpin::test {
namespace {

constexpr char kBus0[] = "I2C_CHANNEL_0";
constexpr char kBus1[] = "I2C_CHANNEL_1";

class I2cPage : public PageFixture<CProPage_I2C> {
protected:
    I2cPage() {
        fig.m_i2c_slave_str = {" ", "TOUCH", "CAMERA", "NFC", "GYRO"};
        fig.m_i2c_channel_str = {" ", kBus0, kBus1};
        // "0x1a" and "0x01A" are one address in two spellings, kept apart here by their channels.
        // "0x" is a slot without an address, and "GONE" is a name that the slave list lacks.
        board.m_i2c_vec = {{"TOUCH", kBus0, "0x1a"},
                           {"CAMERA", kBus0, "0x"},
                           {"NFC", kBus1, "0x01A"},
                           {" ", " ", "0x"},
                           {"GONE", " ", "0x1a"}};
        fig.m_i2c_count = countOf(board.m_i2c_vec);
    }
};

TEST_F(I2cPage, ShowsTheSlotsExceptOnAFeaturePhone) {
    fig.m_i2c_diff = {1};
    board.m_i2c_vec[3].address = "";
    open(kAndroid);
    EXPECT_EQ(ui->headers(), (Texts{"Slave Device", "Channel", "Device Address"}));
    EXPECT_EQ(ui->column(0), (Texts{"TOUCH", "CAMERA", "NFC", " ", " "}));
    // The unknown name shows as a blank, but opening the page must not wipe it from the record.
    EXPECT_EQ(board.m_i2c_vec[4].name, "GONE");
    EXPECT_EQ(ui->cell({0, 0}).background, kDifferenceColour);
    EXPECT_EQ(ui->cell({0, 2}).toolTip, ": 7-Bit Address==");
    EXPECT_EQ(ui->layoutFaults(), Texts{});
    ui->click({3, "Device Address"});
    EXPECT_EQ(ui->editorText(), "0x");

    open(kFeaturePhone);
    EXPECT_EQ(ui->headers(), Texts{});
}

TEST_F(I2cPage, ChecksATypedAddress) {
    const char* prefix = "Please input address in HEX begin with \"0x\"";
    const char* tooLarge = "Address must be less than 0x80!";
    const char* used = "Address has already been used in the same channel!";
    // Addresses clash by value, not by spelling: "0x001a" meets TOUCH's "0x1a" on the same
    // channel. "0x" counts as no address, so two slots of a channel may share it, and "0x0" beside
    // it is no clash.
    const struct {
        int row;
        std::string typed;
        const char* refusal;
    } cases[] = {
        {1, "0x7f", nullptr},
        {1, "0x007F", nullptr},
        {1, "0x80", tooLarge},
        {1, "0x100000000", tooLarge},
        {1, "", "Address must have value!"},
        {1, "0X10", prefix},
        {1, "0x1g", "Address must be hex value"},
        {1, "0x-1", "Address must be hex value"},
        {1, "0x1A", used},
        {1, "0x001a", used},
        {0, "0x1A", nullptr},  // Its own.
        {3, "0x1a", nullptr},  // Slots without a channel never clash.
        {0, "0x", nullptr},
        {1, "0x", nullptr},
        {1, "0x0", nullptr},
    };
    open(kAndroid);
    for (const auto& edit : cases) {
        SCOPED_TRACE(edit.typed);
        // A reference, so it reads the record after the edit; the expected text is copied before
        // it.
        const std::string& stored = board.m_i2c_vec[edit.row].address;
        const std::string expected = edit.refusal ? stored : edit.typed;
        ui->type({edit.row, "Device Address"}, edit.typed);
        EXPECT_EQ(ui->messages(), only(edit.refusal));
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(ui->cell({edit.row, "Device Address"}).text, expected);
        EXPECT_EQ(ui->editorText(), std::nullopt);
    }
}

TEST_F(I2cPage, ChecksAPickedDeviceOrChannel) {
    // NFC's move to bus 0 is refused while TOUCH holds 0x1a there, and goes through once TOUCH has
    // given up its channel. The blank name may stand in several slots, as rows 2 and 1 show at the
    // end.
    const struct {
        int row;
        int column;
        std::string pick;
        const char* refusal;
    } cases[] = {
        {3, 0, "TOUCH", "The value has been used for another I2C slave device!"},
        {0, 0, "TOUCH", nullptr},
        {3, 1, kBus1, "Please select slave device firstly!"},
        {3, 1, " ", nullptr},
        {3, 0, "GYRO", nullptr},
        {3, 1, kBus0, nullptr},  // Beside another device that is detected.
        {2, 1, kBus0, "The address has been used in same channel!"},
        {0, 1, " ", nullptr},  // Although the last slot has that address and no channel either.
        {2, 1, kBus0, nullptr},
        {2, 0, " ", nullptr},
        {1, 0, " ", nullptr},
    };
    open(kAndroid);
    for (const auto& edit : cases) {
        SCOPED_TRACE(formatText("%s in row %d", edit.pick.c_str(), edit.row));
        const I2C_DATA& slot = board.m_i2c_vec[edit.row];
        const std::string& stored = edit.column == 0 ? slot.name : slot.channel;
        const std::string expected = edit.refusal ? stored : edit.pick;
        ui->pick({edit.row, edit.column}, edit.pick);
        EXPECT_EQ(ui->messages(), only(edit.refusal));
        EXPECT_EQ(stored, expected);
        EXPECT_EQ(ui->cell({edit.row, edit.column}).text, expected);
    }
}

}  // namespace
}  // namespace vorpin::test
