/*
 * Keeps a control's state in its own fields and copies it to the widget whenever one exists, so
 * that the setters work with or without a window.
 */
#include "editor/platform/Window.h"

#include <QWidget>

#include "editor/platform/Dialog.h"

namespace vorpin {

CWnd::CWnd(CDialog& parent, int id, std::string text, Rect rect)
    : m_parent(parent), m_id(id), m_text(std::move(text)), m_rect(rect) {
    m_parent.m_controls.push_back(this);
}

CWnd::~CWnd() {
    // The parent's list must still exist here. It does for a member of a class derived from
    // CDialog, since members go before the base.
    std::erase(m_parent.m_controls, this);
    delete m_widget;
}

void CWnd::SetWindowText(std::string text) {
    m_text = std::move(text);
    refresh();
}

void CWnd::EnableWindow(bool enable) {
    m_enabled = enable;
    refresh();
}

void CWnd::ShowWindow(bool show) {
    m_visible = show;
    refresh();
}

void CWnd::MoveWindow(Rect rect) {
    m_rect = rect;
    m_parent.placeControls();
}

void CWnd::refresh() {
    if (m_widget) {
        updateWidget();
        m_widget->setEnabled(m_enabled);
        m_widget->setVisible(m_visible);
    }
}

}  // namespace vorpin
