/*
 * Shows a list as a Qt table that holds no cell data: the model keeps two counts, and model,
 * delegate and view ask the list for a cell when one is drawn, measured or acted on. A mouse
 * release or key in the view opens the shared text editor or drop-down, or passes a check box
 * click to the list's handler through the parent dialog's dispatch. Typed text reaches the list
 * through commit, which can refuse to close the editor and so hold back the press or key that
 * follows. After changes, updateWidget calls follow, which resets the model if the shape has
 * changed and otherwise just repaints.
 */
#include "editor/platform/XListCtrl.h"

#include <algorithm>
#include <utility>

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextDocument>

#include "editor/platform/CellPainter.h"
#include "editor/platform/Dialog.h"
#include "editor/platform/DropDown.h"
#include "editor/platform/QtSupport.h"

namespace vorpin {
namespace {

// Added to the font's height both in the default row size and in the delegate's hint, so that the
// two agree.
constexpr int kRowPadding = 7;
constexpr int kNarrowestColumn = 8;
// Caps what the texts ask for. A declared width or a long header can still make a column wider.
constexpr int kWidestFittedColumn = 360;

// While a handler shows a box, the view may still hold rows that the list no longer has.
Cell cellAt(const CXListCtrl& list, const QModelIndex& index) {
    const bool exists = index.isValid() && index.row() < list.GetItemCount();
    return exists ? list.GetCell(index.row(), index.column()) : Cell();
}

// Qt renders a tip that looks like HTML as rich text, so such a text is escaped first and "<b>"
// appears as it was typed.
QString plainToolTip(const std::string& text) {
    const QString tip = toQt(text);
    return Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip) : tip;
}

class Model : public QAbstractTableModel {
public:
    Model(const CXListCtrl& list, QObject* parent) : QAbstractTableModel(parent), m_list(list) {}

    void reset() {
        beginResetModel();
        m_rows = m_list.GetItemCount();
        m_columns = static_cast<int>(m_list.GetColumns().size());
        endResetModel();
    }

    // The count at the last reset. It can differ from the list's own until follow compares the
    // two.
    int rowCount(const QModelIndex& = {}) const override { return m_rows; }
    int columnCount(const QModelIndex& = {}) const override { return m_columns; }

    QVariant data(const QModelIndex& index, int role) const override {
        switch (role) {
        case Qt::DisplayRole:
            return toQt(cellAt(m_list, index).text);
        case Qt::ToolTipRole:
            return plainToolTip(cellAt(m_list, index).toolTip.value_or(""));
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        const std::vector<ListColumn>& columns = m_list.GetColumns();
        // The list may have received fewer columns than the view was last told of, hence the
        // bound.
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole &&
            section < std::ssize(columns))
            return toQt(columns[section].header);
        return {};
    }

private:
    const CXListCtrl& m_list;
    int m_rows = 0;
    int m_columns = 0;
};

class Delegate : public QStyledItemDelegate {
public:
    Delegate(const CXListCtrl& list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& item,
               const QModelIndex& index) const override {
        paintCell(*painter, item, cellAt(m_list, index));
    }

    QSize sizeHint(const QStyleOptionViewItem& item, const QModelIndex& index) const override {
        return {CellRuler(item.fontMetrics).width(cellAt(m_list, index)),
                item.fontMetrics.height() + kRowPadding};
    }

private:
    const CXListCtrl& m_list;
};

bool isEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

// Whether the key does to the cell what a click does.
bool activates(const QKeyEvent& event, Cell::Kind kind) {
    // The & binds tighter than the &&: this is the Down key with Alt held, whatever other
    // modifiers are down.
    const bool altDown = event.key() == Qt::Key_Down && event.modifiers() & Qt::AltModifier;
    switch (kind) {
    case Cell::Kind::Check:
        return event.key() == Qt::Key_Space;
    case Cell::Kind::Choice:
        return isEnter(event) || event.key() == Qt::Key_Space || event.key() == Qt::Key_F4 ||
               altDown;
    case Cell::Kind::Edit:
        return isEnter(event) || event.key() == Qt::Key_Space || event.key() == Qt::Key_F2;
    default:
        return false;
    }
}

}  // namespace

// The table, with one text editor and one drop-down for all its cells.
class CXListCtrl::View : public QTableView {
public:
    View(CXListCtrl& list, QWidget* parent);

    void follow(bool columnsChanged);
    bool commit();

private:
    void mousePressEvent(QMouseEvent* event) override;
    // Qt reports the second press of a double click as this event. Treated as a press, it lets two
    // quick clicks on a check box count as two.
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void updateGeometries() override;

    void fitColumns();
    int fittedWidth(int column, CellRuler& ruler) const;
    void widenToFit(int row, int column);
    void activate(const QModelIndex& index);
    void openEditor(const QModelIndex& index, const Cell& cell);
    void closeTextEditor();
    bool onEditorKey(const QKeyEvent& event);
    void onEditorLeft(Qt::FocusReason reason);
    // There is no action to run; callers want the dispatch itself and its result. On false, the
    // press or key must go no further.
    bool commitAndRedraw() {
        return m_list.parent().dispatch([] {});
    }

    CXListCtrl& m_list;
    Model* m_model;
    QLineEdit* m_editor;
    DropDown* m_dropDown;
    // The cell under the last accepted press, until the button is released.
    QModelIndex m_pressed;
    QModelIndex m_edited;  // Valid while the editor is open.
    bool m_committing = false;
};

// The editor is a child of the viewport, so visualRect gives its geometry without conversion. The
// view filters its events to see keys and loss of focus first.
CXListCtrl::View::View(CXListCtrl& list, QWidget* parent)
    : QTableView(parent),
      m_list(list),
      m_model(new Model(list, this)),
      m_editor(new QLineEdit(viewport())),
      m_dropDown(new DropDown(this)) {
    setModel(m_model);
    setItemDelegate(new Delegate(list, this));
    // Qt must not open editors of its own beside m_editor.
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    // Tab then leaves the table instead of stepping through its cells.
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(kNarrowestColumn);
    m_editor->hide();
    m_editor->installEventFilter(this);
}

// A reset makes the model's indexes stale, so the editor is closed first and its text is dropped.
// With an unchanged shape the repaint fetches the cells anew, and an open editor keeps what has
// been typed.
void CXListCtrl::View::follow(bool columnsChanged) {
    if (columnsChanged || m_model->rowCount() != m_list.GetItemCount()) {
        closeTextEditor();
        m_model->reset();
        fitColumns();
    }
    viewport()->update();
}

void CXListCtrl::View::fitColumns() {
    CellRuler ruler(fontMetrics());
    // Off while the widths are set, so that the last column can be given one of its own like the
    // others.
    horizontalHeader()->setStretchLastSection(false);
    for (int column = 0; column < m_model->columnCount(); ++column) {
        const bool hidden = m_list.m_columns[column].width.parts == 0;
        setColumnHidden(column, hidden);
        if (!hidden)
            setColumnWidth(column, fittedWidth(column, ruler));
    }
    horizontalHeader()->setStretchLastSection(true);
}

int CXListCtrl::View::fittedWidth(int column, CellRuler& ruler) const {
    const Width width = m_list.m_columns[column].width;
    const int usable = toPixels(m_list.GetWindowRect()).width() - 2 * frameWidth();
    // With 500 usable pixels, 12 parts of 64 give 12 * 500 / 64 = 93. A whole of 0 means pixels
    // and must not reach the division.
    const int declared = width.whole == 0 ? width.parts : width.parts * usable / width.whole;
    int content = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        content = std::max(content, ruler.width(m_list.GetCell(row, column)));
    // For a declared 93, a header of 60 and a content of 420, the content is cut to 360 and wins.
    return std::max({declared, horizontalHeader()->sectionSizeHint(column),
                     std::min(content, kWidestFittedColumn)});
}

// A picked option can be longer than anything that the column had when it was fitted.
void CXListCtrl::View::widenToFit(int row, int column) {
    // The handler may have removed the row by now; cellAt then gives an empty cell instead of
    // asking the list for a missing one.
    const Cell shown = cellAt(m_list, m_model->index(row, column));
    const int needed = std::min(CellRuler(fontMetrics()).width(shown), kWidestFittedColumn);
    if (!isColumnHidden(column) && needed > columnWidth(column))
        setColumnWidth(column, needed);
}

// The pressed cell is forgotten first, so that a refused commit leaves nothing for the release to
// act on. The position is looked up after the commit, which may have reset the rows.
void CXListCtrl::View::mousePressEvent(QMouseEvent* event) {
    m_pressed = {};
    if (commitAndRedraw()) {
        m_pressed = indexAt(event->pos());
        QTableView::mousePressEvent(event);
    }
}

void CXListCtrl::View::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex pressed = std::exchange(m_pressed, {});
    // Pressing and releasing outside the cells compares two invalid indexes, which are equal, so
    // validity is tested separately below.
    const bool clicked = event->button() == Qt::LeftButton && indexAt(event->pos()) == pressed;
    QTableView::mouseReleaseEvent(event);
    if (!clicked || !pressed.isValid())
        return;
    const Cell cell = cellAt(m_list, pressed);
    // In a typable cell the arrow does what the cell's kind does, and the rest of it opens the
    // text editor.
    if (cell.typable && !isOnArrow(visualRect(pressed), event->pos()))
        openEditor(pressed, cell);
    else
        activate(pressed);
}

void CXListCtrl::View::keyPressEvent(QKeyEvent* event) {
    const Cell cell = cellAt(m_list, currentIndex());
    // F2 types into a typable cell of another kind too; for a choice, activates would not accept
    // that key.
    if (cell.typable && event->key() == Qt::Key_F2)
        openEditor(currentIndex(), cell);
    else if (!activates(*event, cell.kind))
        QTableView::keyPressEvent(event);
    else if (!event->isAutoRepeat())
        activate(currentIndex());
}

// Acts by the kind of the cell. A locked check box ignores the click; otherwise the handler gets
// the opposite of the state shown, and the box changes on screen when the list returns a changed
// cell.
void CXListCtrl::View::activate(const QModelIndex& index) {
    const Cell cell = cellAt(m_list, index);
    const int row = index.row();
    const int column = index.column();
    if (cell.kind == Cell::Kind::Check) {
        if (!cell.locked)
            m_list.parent().dispatch([&] { m_list.OnCheckboxClicked(row, column, !cell.checked); });
    } else if (cell.kind == Cell::Kind::Edit) {
        openEditor(index, cell);
    } else if (cell.kind == Cell::Kind::Choice) {
        // Scrolling moves the cell, so it comes before the rectangle is taken. The drop-down is
        // placed in screen coordinates.
        scrollTo(index);
        const QRect place = visualRect(index).translated(viewport()->mapToGlobal(QPoint()));
        m_dropDown->open(cell, place, [this, row, column](const Option& option) {
            m_list.parent().dispatch([&] { m_list.OnComboSelection(row, column, option); });
            // Measured after the handler has run, since the list returns the new text once it has
            // been stored.
            widenToFit(row, column);
        });
    }
}

// Scrolls before it reads the cell's rectangle. The edit text, where a cell has one, takes the
// place of the text shown, and selecting it lets typing replace it.
void CXListCtrl::View::openEditor(const QModelIndex& index, const Cell& cell) {
    scrollTo(index);
    m_edited = index;
    m_editor->setText(toQt(cell.editText.value_or(cell.text)));
    m_editor->setGeometry(visualRect(index));
    m_editor->show();
    m_editor->setFocus();
    m_editor->selectAll();
}

// The order matters: with m_edited cleared, the loss of focus below does not count as leaving the
// editor, and focus is moved before hiding because Qt would otherwise pass it to another widget.
void CXListCtrl::View::closeTextEditor() {
    m_edited = {};
    if (window()->focusWidget() == m_editor)
        setFocus();
    m_editor->hide();
}

// Keeps an open editor on its cell when the table's layout changes.
void CXListCtrl::View::updateGeometries() {
    QTableView::updateGeometries();
    if (m_edited.isValid())
        m_editor->setGeometry(visualRect(m_edited));
}

// True if nothing is open or the text was taken, false if the handler wants the editor kept open
// for a correction.
bool CXListCtrl::View::commit() {
    // A box that the handler shows takes the focus, which is no reason to commit again.
    if (!m_edited.isValid() || m_committing)
        return true;
    // Restores the flag on both ways out, also when the handler throws.
    const QScopedValueRollback committing(m_committing, true);
    const std::string text = fromQt(m_editor->text());
    if (m_list.OnKillfocusEdit(m_edited.row(), m_edited.column(), text) == AfterEdit::KeepOpen) {
        m_editor->setFocus();
        return false;
    }
    closeTextEditor();
    return true;
}

bool CXListCtrl::View::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_editor)
        return QTableView::eventFilter(watched, event);
    // The event is noted but not consumed, so the editor still handles its own loss of focus.
    if (event->type() == QEvent::FocusOut && m_edited.isValid() && !m_committing)
        onEditorLeft(static_cast<QFocusEvent*>(event)->reason());
    return event->type() == QEvent::KeyPress && onEditorKey(*static_cast<QKeyEvent*>(event));
}

// False for a key that is the editor's own, or that goes on to move through the table.
bool CXListCtrl::View::onEditorKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Escape:
        // Closes without handing over the text, and the key does not travel on to the dialog.
        closeTextEditor();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!event.isAutoRepeat())
            commitAndRedraw();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // Refused text eats the key, so the current row does not move away from the open editor.
        return !commitAndRedraw();
    default:
        return false;
    }
}

// If the window is deactivated while it is still the topmost modal one, the user went to another
// program. With a different modal window on top, the editor has been left and its text is due.
void CXListCtrl::View::onEditorLeft(Qt::FocusReason reason) {
    // Neither the editor's menu nor a look at another program ends the typing.
    const bool otherProgram =
        reason == Qt::ActiveWindowFocusReason && QApplication::activeModalWidget() == window();
    if (reason == Qt::PopupFocusReason || otherProgram)
        return;
    // Not now: a box must not open in the middle of a change of focus.
    const auto commitIfStillLeft = [this] {
        // Checked again when the queued call runs, because the focus may have come back in the
        // meantime.
        const bool left =
            window()->focusWidget() != m_editor || QApplication::activeModalWidget() != window();
        // A click in another table has committed already, and may have opened that one's editor.
        if (left && m_edited.isValid() && isVisible())
            commitAndRedraw();
    };
    // With the view as context, Qt drops the call if the view is destroyed first.
    QMetaObject::invokeMethod(this, commitIfStillLeft, Qt::QueuedConnection);
}

CXListCtrl::CXListCtrl(CDialog& parent, int id, Rect rect) : CWnd(parent, id, {}, rect) {}

void CXListCtrl::SetColumns(std::vector<ListColumn> columns) {
    m_columns = std::move(columns);
    // Stays set until updateWidget takes it, so columns set before there is a widget reach the
    // first follow.
    m_columnsChanged = true;
    refresh();
}

QWidget* CXListCtrl::createWidget(QWidget* parentWidget) {
    // A new view starts with an empty model, even if an earlier widget has already used up the
    // flag.
    m_columnsChanged = true;
    return new View(*this, parentWidget);
}

void CXListCtrl::updateWidget() {
    static_cast<View*>(widget())->follow(std::exchange(m_columnsChanged, false));
}

bool CXListCtrl::commitEdit() {
    // Without a widget no text can be pending.
    return !widget() || static_cast<View*>(widget())->commit();
}

}  // namespace vorpin
