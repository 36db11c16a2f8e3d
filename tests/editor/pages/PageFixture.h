#pragma once

#include <gtest/gtest.h>

#include "core/model/Chips.h"
#include "core/model/Lists.h"
#include "editor/pages/EintRules.h"
#include "tests/core/support/TestRun.h"
#include "tests/editor/support/Driver.h"

namespace vorpin::test {

// A board and a chip description that the test fills before it shows a page over them.
class PageRun : public TestRun {
public:
    PageRun() : TestRun("KX0000", Face::Editor) {}

    void setChip(Platform platform, const std::string& family) {
        isSmartPhone = platform == Platform::SmartPhone;
        isAndroidPhone = platform == Platform::AndroidPhone;
        g_bChip5G77 = kHasSplitEints.matches(family);
        board.m_chip_str = fig.m_chip_str = family;
    }

    // Replaces the page on display, if there is one.
    template <class Page>
    void show() {
        ui.reset();
        if constexpr (std::is_constructible_v<Page, FigData&, DrvData&>)
            m_page = std::make_unique<Page>(fig, board);
        else if constexpr (std::is_constructible_v<Page, FigData&, DrvData&, SetAsideEints&>)
            m_page = std::make_unique<Page>(fig, board, setAside);
        else
            m_page = std::make_unique<Page>(fig, board, context);
        ui.emplace(*m_page);
    }

    SetAsideEints setAside;  // Of the board, for the pages of all its openings.

private:
    std::unique_ptr<CPropertyPage> m_page;

public:
    std::optional<Driver> ui;  // After the page, which must outlive it.
};

template <class Page>
class PageFixture : public testing::Test, protected PageRun {
protected:
    void open(Platform platform, const std::string& family = "KX0000") {
        setChip(platform, family);
        show<Page>();
    }
};

inline constexpr Platform kFeaturePhone = Platform::FeaturePhone;
inline constexpr Platform kAndroid = Platform::AndroidPhone;

// The messages of a case that has one, or null.
inline Texts only(const char* message) {
    return message ? Texts{message} : Texts{};
}

inline ShownBox lossWarning(std::string text) {
    return {std::move(text), "WARNING", BoxButtons::OkCancel, BoxIcon::Exclamation};
}

}  // namespace vorpin::test
