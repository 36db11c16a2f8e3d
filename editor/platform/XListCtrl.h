#pragma once

#include <string>
#include <vector>

#include "editor/platform/Cell.h"
#include "editor/platform/Window.h"

namespace vorpin {

// A column's width: so many 64ths of the list's, or of another whole. 0 hides the column. A visible
// column is widened until its header and its texts fit, and the last one takes what is left.
struct Width {
    constexpr Width(int share = 0, int of = 64) : parts(share), whole(of) {}
    static constexpr Width pixels(int count) { return {count, 0}; }

    bool operator==(const Width&) const = default;

    int parts;
    int whole;  // 0: `parts` are pixels.
};

struct ListColumn {
    std::string header;
    Width width;
};

// An option that the user picked from a drop-down.
struct Option {
    int index = 0;
    std::string text;
};

// What becomes of the in-place editor once its text has been handed over.
enum class AfterEdit { Close, KeepOpen };

// A table of texts, drop-downs and check boxes. It stores no cell: it asks for each one as it draws
// it, and redraws after every handler of its dialog. So a cell can only show what is stored, and a
// refused edit needs no undoing.
class CXListCtrl : public CWnd {
public:
    CXListCtrl(CDialog& parent, int id, Rect rect);

    const std::vector<ListColumn>& GetColumns() const { return m_columns; }

    virtual int GetItemCount() const = 0;

    // Only asked for cells that exist.
    virtual Cell GetCell(int row, int column) const = 0;

protected:
    void SetColumns(std::vector<ListColumn> columns);

    // Enter or a click in the open drop-down, also on the option that the cell shows already.
    virtual void OnComboSelection(int row, int column, const Option& option) = 0;

    virtual void OnCheckboxClicked(int row, int column, bool checked) = 0;

    // Enter in the in-place editor, or leaving it by any way but Esc.
    virtual AfterEdit OnKillfocusEdit(int row, int column, const std::string& text) = 0;

private:
    class View;

    QWidget* createWidget(QWidget* parentWidget) override;
    void updateWidget() override;
    bool commitEdit() override;

    std::vector<ListColumn> m_columns;
    bool m_columnsChanged = true;
};

}  // namespace vorpin
