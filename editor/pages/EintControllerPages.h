#pragma once

// The pages of the four interrupt controllers.

#include "editor/pages/EintPage.h"

namespace vorpin {

// The main controller, which every platform has.
class CProPage_EINT : public EintPage {
public:
    CProPage_EINT(FigData& fig, DrvData& drv, SetAsideEints& setAside);

private:
    void OnInitDialog() override;
    std::string rowName(int row) const override;
    std::vector<Column> columns() override;
    Cell timeCell(int row) const override;
    bool isFixed(int row) const override;
    void onNamed(int row) override;

    Column uemColumn();
};

class CProPage_EINT_EXT : public EintPage {
public:
    CProPage_EINT_EXT(FigData& fig, DrvData& drv, SetAsideEints& setAside);
};

// On some chips the first modem's lines also have a dedicated enable, a source pin and a socket.
class CProPage_EINT_MD1 : public EintPage {
public:
    CProPage_EINT_MD1(FigData& fig, DrvData& drv, SetAsideEints& setAside);

private:
    void OnInitDialog() override;
    std::vector<Column> columns() override;

    Column sourcePinColumn();
};

class CProPage_EINT_MD2 : public EintPage {
public:
    CProPage_EINT_MD2(FigData& fig, DrvData& drv, SetAsideEints& setAside);
};

}  // namespace vorpin
