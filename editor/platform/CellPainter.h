#pragma once

#include <string>
#include <unordered_map>

#include <QFontMetrics>
#include <QStyleOptionViewItem>

#include "editor/platform/Cell.h"

// For this folder's sources only.

namespace vorpin {

void paintCell(QPainter& painter, const QStyleOptionViewItem& item, const Cell& cell);

// Whether the point is on the arrow of a drop-down that is drawn in this place.
bool isOnArrow(const QRect& cell, const QPoint& point);

// Measures cells as paintCell draws them, each distinct text once.
class CellRuler {
public:
    explicit CellRuler(const QFontMetrics& font) : m_font(font) {}

    // The width at which the cell's text fits, and every option of a short drop-down.
    int width(const Cell& cell);

private:
    int textWidth(const std::string& text);

    QFontMetrics m_font;
    std::unordered_map<std::string, int> m_widths;
};

}  // namespace vorpin
