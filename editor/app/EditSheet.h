#pragma once

#include <memory>

#include "core/model/DrvData.h"
#include "core/model/RunContext.h"
#include "editor/pages/EintRules.h"
#include "editor/platform/PropertySheet.h"

namespace vorpin {

// The sheet of Edit and CompareEdit, with the pages that the chip and its platform call for. It
// sets the board's switches to those of the chip that count on that platform.
class EditSheet final : public CMySheet {
public:
    // The board is reconciled with the chip. The pages edit it in place, and keep in `setAside`
    // what its interrupt lines had before they were set to "NC".
    EditSheet(std::string caption, const RunContext& run, FigData& fig, DrvData& board,
              SetAsideEints& setAside);

private:
    template <class Page, class... Arguments>
    CPropertyPage& add(Arguments&... arguments) {
        AddPage(*m_ownPages.emplace_back(std::make_unique<Page>(arguments...)));
        return *m_ownPages.back();
    }

    std::vector<std::unique_ptr<CPropertyPage>> m_ownPages;
};

}  // namespace vorpin
