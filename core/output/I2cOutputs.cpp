#include "core/output/I2cOutputs.h"

#include "core/output/Output.h"

namespace vorpin {
namespace {

void defineDevice(Output& out, const I2C_DATA& device) {
    const char* name = device.name.c_str();
    const bool detected = device.address == kNoAddress;
    out.print("#define I2C_%s_AUTO_DETECT\t\t\t%s\n", name, detected ? "TRUE" : "FALSE");
    out.print("#define I2C_%s_CHANNEL\t\t\t\t%s\n", name, device.channel.c_str());
    out.print("#define I2C_%s_SLAVE_7_BIT_ADDR\t\t%s\n", name,
              detected ? "" : device.address.c_str());
    out.print("\n\n");
}

}  // namespace

std::vector<I2C_DATA> addressedDevices(const DrvData& board, int channel) {
    const std::string channelText = formatText("I2C_CHANNEL_%d", channel);
    std::vector<I2C_DATA> devices;
    for (const I2C_DATA& device : board.m_i2c_vec) {
        if (device.channel == channelText && device.name != kBlank && device.address != kNoAddress)
            devices.push_back(device);
    }
    return devices;
}

void openI2cNode(Output& out, const std::string& name, const std::string& address) {
    out.print("\t%s@%s {\n", name.c_str(),
              cut(address, std::string_view(kNoAddress).size()).c_str());
    out.print("\t\tcompatible = \"corvane,%s\";\n", name.c_str());
    out.print("\t\treg = <%s>;\n", address.c_str());
}

bool DrvData::GenI2CHFile(Output& out, const FigData& fig) const {
    if (m_i2c_vec.empty())
        return true;
    const int channels = out.isEditor() ? fig.m_i2c_channel_num : m_i2c_channel_count;
    for (int channel = 0; channel < channels; ++channel)
        out.print("#define I2C_CHANNEL_%d\t\t\t\t\t%d\n", channel, channel);
    out.print("\n\n");
    for (const I2C_DATA& device : m_i2c_vec) {
        if (device.name != kBlank)
            defineDevice(out, device);
    }
    return true;
}

bool DrvData::GenI2cDtsiFile(Output& out, const FigData&) const {
    out.print(kI2cDtsiHeading);
    for (int channel = 0; channel < m_i2c_channel_count; ++channel) {
        out.print("&i2c%d {\n\t#address-cells = <1>;\n\t#size-cells = <0>;\n", channel);
        for (const I2C_DATA& device : addressedDevices(*this, channel)) {
            openI2cNode(out, toLower(device.name), toLower(device.address));
            out.print("\t\tstatus = \"okay\";\n\t};\n");
        }
        out.print("};\n\n");
    }
    return true;
}

}  // namespace vorpin
