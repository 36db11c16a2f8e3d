/*
 * Declares the page that edits the PMIC's part and its regulators. The same row number leads to a
 * stored record through setting and to the part's description through description; neither checks
 * its range, so rows must stay below regulatorCount. The column functions capture the page, so the
 * columns must not be used after it is gone.
 */
#pragma once

#include "core/model/RunContext.h"
#include "editor/pages/ListPage.h"
#include "editor/pages/PartBox.h"

namespace vorpin {

// The board's PMIC: its part, and how each external regulator starts and what it feeds.
class CProPage_PMIC : public ListPage {
public:
    CProPage_PMIC(FigData& fig, DrvData& drv, const RunContext& run);

private:
    void OnInitDialog() override;
    bool OnSelchangePmic(const std::string& part);

    int regulatorCount() const;
    // The record can be changed even though the method is const.
    CLDO_save_data& setting(int row) const { return m_drv.m_pmic_ldo_data[row]; }
    const CLDO_data& description(int row) const { return m_fig.m_pmic_ldo_var[row]; }

    void showRegulators();
    void takeOverVoltages();
    std::array<Column, 3> settingColumns();
    Column configurableColumn();
    Column enableColumn();
    Column statusColumn();
    Column voltageColumn();
    Column sleepVoltageColumn();
    Column modeColumn();
    Column applicationColumn(int slot);

    void pickApplication(int row, int slot, const Option& option);
    bool checkApplicationIsFree(const std::string& name) const;

    // Held by reference, so the context must outlive the page.
    const RunContext& m_run;
    CStatic m_partLabel{*this, IDC_STATIC, "Selected PMIC", {9, 10, 60, 9}};
    PartBox m_part{
        *this,           1031,
        {70, 8, 145},    "PMIC",
        m_drv.m_pmic_id, [this](const std::string& part) { return OnSelchangePmic(part); }};
};

}  // namespace vorpin
