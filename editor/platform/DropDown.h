#pragma once

#include <functional>

#include <QFrame>
#include <QListView>
#include <QStringListModel>

#include "editor/platform/XListCtrl.h"

// For this folder's sources only.

namespace vorpin {

// The open list of a choice cell. Keys and the wheel only move through it; Enter or a click picks.
class DropDown : public QFrame {
public:
    explicit DropDown(QWidget* parent);

    // Opens next to a rectangle of the screen. The handler runs after the list has closed.
    void open(const Cell& cell, const QRect& cellOnScreen,
              std::function<void(const Option&)> onPick);

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize sizeFor(int dropHeight, int leastWidth) const;
    void pick(const QModelIndex& index);

    QStringListModel* m_options;
    QListView* m_list;
    std::function<void(const Option&)> m_onPick;
};

}  // namespace vorpin
