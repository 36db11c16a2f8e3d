/*
 * Draws a cell into the rectangle that an item view gives it, and measures the width that the
 * drawing needs. paintCell lays down the background, then a check mark or arrow, then the text in
 * the space that is left. isOnArrow and CellRuler repeat that layout from the same margin and mark
 * size, so a change to it must be made in all three.
 */
#include "editor/platform/CellPainter.h"

#include <algorithm>

#include <QPainter>
#include <QStyle>
#include <QWidget>

#include "editor/platform/QtSupport.h"

namespace vorpin {
namespace {

constexpr int kMargin = 4;
constexpr int kMarkSize = 14;  // Of the check box and of the drop-down's arrow.
// CellRuler::width measures the options of lists up to this length; for longer ones only the shown
// text counts.
constexpr size_t kShortList = 24;
constexpr int kSelectionAlpha = 50;

QRect markAt(int left, const QRect& cell) {
    // Centres the mark vertically: a cell 20 high with its top at 100 gets the mark at 103.
    return {left, cell.top() + (cell.height() - kMarkSize) / 2, kMarkSize, kMarkSize};
}

// Takes the item by value, because rectangle, state and palette are changed for this one mark.
void paintMark(QPainter& painter, QStyleOptionViewItem item, QStyle::PrimitiveElement mark,
               const QRect& place, bool on, bool enabled = true) {
    item.rect = place;
    // Of the item's state only the enabled flag is kept, so selection and focus do not alter the
    // mark.
    item.state = (enabled ? item.state & QStyle::State_Enabled : QStyle::State_None) |
                 (on ? QStyle::State_On : QStyle::State_Off);
    if (!enabled) {
        // Styles draw a check box from the palette; its disabled colours grey it.
        item.palette.setCurrentColorGroup(QPalette::Disabled);
        // Reads the window colour from the disabled group, which the line above has made current.
        item.palette.setColor(QPalette::Base, item.palette.color(QPalette::Window));
    }
    item.widget->style()->drawPrimitive(mark, &item, &painter, item.widget);
}

void paintBackground(QPainter& painter, const QStyleOptionViewItem& item, const Cell& cell) {
    painter.fillRect(item.rect, QColor(cell.background.value_or(kWhite)));
    QColor highlight = item.palette.color(QPalette::Active, QPalette::Highlight);
    if (item.state & QStyle::State_HasFocus) {
        painter.setPen(highlight);
        // A one-pixel pen draws one pixel past the rectangle's width and height, which the clip
        // would cut off.
        painter.drawRect(item.rect.adjusted(0, 0, -1, -1));
    }
    if (item.state & QStyle::State_Selected) {
        // A tint, so that conflicts and differences still show in the selected row.
        highlight.setAlpha(kSelectionAlpha);
        painter.fillRect(item.rect, highlight);
    }
}

}  // namespace

void paintCell(QPainter& painter, const QStyleOptionViewItem& item, const Cell& cell) {
    painter.save();
    painter.setClipRect(item.rect, Qt::IntersectClip);
    paintBackground(painter, item, cell);

    QRect text = item.rect.adjusted(kMargin, 0, -kMargin, 0);
    if (cell.kind == Cell::Kind::Check) {
        paintMark(painter, item, QStyle::PE_IndicatorItemViewItemCheck, markAt(text.left(), text),
                  cell.checked, !cell.locked);
        text.setLeft(text.left() + kMarkSize + kMargin);
    } else if (cell.kind == Cell::Kind::Choice) {
        // In a cell from x = 0 to 99 the arrow starts at 85, and the text ends at 81, where
        // isOnArrow begins to answer true.
        paintMark(painter, item, QStyle::PE_IndicatorArrowDown,
                  markAt(item.rect.right() - kMarkSize, text), false);
        text.setRight(text.right() - kMarkSize);
    }
    if (!cell.text.empty()) {
        const bool enabled = item.state & QStyle::State_Enabled;
        painter.setPen(enabled ? QColor(cell.textColour.value_or(kBlack)) : QColor(Qt::gray));
        painter.drawText(
            text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            item.fontMetrics.elidedText(toQt(cell.text), Qt::ElideRight, text.width()));
    }
    painter.restore();
}

bool isOnArrow(const QRect& cell, const QPoint& point) {
    return point.x() >= cell.right() - kMarkSize - kMargin;
}

int CellRuler::width(const Cell& cell) {
    int text = textWidth(cell.text);
    if (cell.options && cell.options->size() <= kShortList)
        for (const std::string& option : *cell.options)
            text = std::max(text, textWidth(option));
    const bool marked = cell.kind == Cell::Kind::Check || cell.kind == Cell::Kind::Choice;
    // One more margin covers the grid line and rounding.
    return text + 3 * kMargin + (marked ? kMarkSize + kMargin : 0);
}

int CellRuler::textWidth(const std::string& text) {
    // The widths belong to this ruler's font, so another font needs a new ruler.
    const auto [entry, isNew] = m_widths.try_emplace(text);
    if (isNew)
        entry->second = m_font.horizontalAdvance(toQt(text));
    return entry->second;
}

}  // namespace vorpin
