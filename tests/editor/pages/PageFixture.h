#pragma once

#include <gtest/gtest.h>

#include "core/model/Lists.h"
#include "tests/core/support/TestRun.h"
#include "tests/editor/support/Driver.h"

namespace vorpin::test {

// One page over a board and a chip description that the test fills before it opens the page.
template <class Page>
class PageFixture : public testing::Test, protected TestRun {
protected:
    PageFixture() : TestRun("KX0000", Face::Editor) {}

    void setChip(Platform platform, const std::string& family) {
        isSmartPhone = platform == Platform::SmartPhone;
        isAndroidPhone = platform == Platform::AndroidPhone;
        board.m_chip_str = fig.m_chip_str = family;
    }

    // Replaces the page on display, if there is one.
    void open(Platform platform, const std::string& family = "KX0000") {
        setChip(platform, family);
        ui.reset();
        if constexpr (std::is_constructible_v<Page, FigData&, DrvData&>)
            m_page.emplace(fig, board);
        else
            m_page.emplace(fig, board, context);
        ui.emplace(*m_page);
    }

private:
    std::optional<Page> m_page;

protected:
    std::optional<Driver> ui;  // After the page, which must outlive it.
};

inline constexpr Platform kFeaturePhone = Platform::FeaturePhone;
inline constexpr Platform kAndroid = Platform::AndroidPhone;

inline ShownBox lossWarning(std::string text) {
    return {std::move(text), "WARNING", BoxButtons::OkCancel, BoxIcon::Exclamation};
}

}  // namespace vorpin::test
