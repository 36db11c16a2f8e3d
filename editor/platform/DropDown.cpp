/*
 * Shows a cell's options in a popup list and reports the one that is picked. open fills the list,
 * sizes and places the popup, and selects the cell's current text. A click and the Enter key both
 * end in pick, which hides the popup and calls the callback; Esc, Tab and F4 just hide it. The
 * same object serves one cell after another, as open replaces the options and the callback.
 */
#include "editor/platform/DropDown.h"

#include <algorithm>
#include <utility>

#include <QBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>

#include "editor/platform/QtSupport.h"

namespace vorpin {
namespace {

constexpr int kTextMargins = 12;

// Below the cell, or above it where the screen ends.
QPoint placeNextTo(const QRect& cell, QSize size, const QRect& screen) {
    // On a screen from 0 to 1919, a list 300 wide for a cell at 1800 moves left to 1619. A list
    // wider than the screen starts at its left edge.
    const int left = std::max(screen.left(), std::min(cell.left(), screen.right() - size.width()));
    const bool fitsBelow = cell.bottom() + size.height() <= screen.bottom();
    return {left, fitsBelow ? cell.bottom() + 1 : cell.top() - size.height()};
}

}  // namespace

DropDown::DropDown(QWidget* parent)
    : QFrame(parent, Qt::Popup),
      m_options(new QStringListModel(this)),
      m_list(new QListView(this)) {
    // A click on the cell closes the list and must not open it again.
    setAttribute(Qt::WA_NoMouseReplay);
    setAttribute(Qt::WA_X11NetWmWindowTypeCombo);
    // The list's own frame is as faint as the grid that it lies on.
    setFrameStyle(Box | Plain);
    m_list->setFrameShape(NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    // Together with the list's tiny minimum size, this keeps the layout from overriding the
    // geometry that open sets.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->addWidget(m_list);

    m_list->setModel(m_options);
    m_list->setMinimumSize(1, 1);
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, the viewport gets mouse moves only while a button is held, and the
    // highlight could not follow the pointer.
    m_list->setMouseTracking(true);
    // Keys arrive at the list but mouse moves at its viewport, so both are filtered.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListView::clicked, this, &DropDown::pick);
}

void DropDown::open(const Cell& cell, const QRect& cellOnScreen,
                    std::function<void(const Option&)> onPick) {
    m_onPick = std::move(onPick);
    const QStringList options = toQt(*cell.options);
    // Must come before sizeFor, which measures the model's strings.
    m_options->setStringList(options);
    const QSize size = sizeFor(cell.dropHeight, cellOnScreen.width());
    setGeometry({placeNextTo(cellOnScreen, size, parentWidget()->screen()->geometry()), size});
    show();
    m_list->setFocus();
    m_list->keyboardSearch({});  // Forgets the letters typed in the last list.
    // If the text is not an option, indexOf gives -1 and no row becomes current; Enter then closes
    // the list without a pick.
    m_list->setCurrentIndex(m_options->index(static_cast<int>(options.indexOf(toQt(cell.text)))));
    m_list->scrollTo(m_list->currentIndex(), QAbstractItemView::PositionAtCenter);
}

QSize DropDown::sizeFor(int dropHeight, int leastWidth) const {
    const QFontMetrics font = m_list->fontMetrics();
    int textWidth = 0;
    for (const QString& option : m_options->stringList())
        textWidth = std::max(textWidth, font.horizontalAdvance(option));
    // Needs at least one option, as the upper bound must not be below 1; choiceShowing turns a
    // cell without options into a label. With 5 options, a height of 0 gives 1 row and a height of
    // 20 gives 5 without a scroll bar.
    const int rows = std::clamp(dropHeight, 1, m_options->rowCount());
    const bool scrolls = rows < m_options->rowCount();
    const int scrollBar = scrolls ? m_list->verticalScrollBar()->sizeHint().width() : 0;
    const int frame = 2 * frameWidth();
    return {std::max(leastWidth, textWidth + kTextMargins + scrollBar + frame),
            rows * m_list->sizeHintForRow(0) + frame};
}

bool DropDown::eventFilter(QObject* watched, QEvent* event) {
    // Not the view's "entered" signal, which also comes when keys scroll under a resting pointer.
    if (event->type() == QEvent::MouseMove && watched == m_list->viewport()) {
        const QModelIndex index = m_list->indexAt(static_cast<QMouseEvent*>(event)->pos());
        if (index.isValid())
            m_list->setCurrentIndex(index);
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held Enter, perhaps the press that opened the list, must not pick at once. It is still
        // swallowed.
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
            pick(m_list->currentIndex());
        return true;
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_F4:
        hide();
        return true;
    default:
        // Other keys reach the list, which moves the selection or searches by letter.
        return false;
    }
}

void DropDown::pick(const QModelIndex& index) {
    hide();
    // The callback is taken out before it is called, so it can open the list again without its new
    // callback being lost.
    const auto onPick = std::exchange(m_onPick, {});
    if (onPick && index.isValid())
        onPick({index.row(), fromQt(index.data().toString())});
}

}  // namespace vorpin
