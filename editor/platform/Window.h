#pragma once

#include <string>

class QWidget;

namespace vorpin {

// Ids of the standard buttons, which are also the results of dialogs and boxes.
inline constexpr int IDC_STATIC = -1;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;
inline constexpr int ID_WIZNEXT = 0x3024;
inline constexpr int ID_WIZFINISH = 0x3025;

// In dialog units: a quarter of the font's average character width, an eighth of its line height.
struct Size {
    int width = 0;
    int height = 0;
};
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class CDialog;

// A control of a dialog or page, normally one of its data members. It keeps its own state, so it
// can be read and set at any time; a widget shows that state while the dialog is on the screen.
class CWnd {
public:
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    int GetDlgCtrlID() const { return m_id; }

    const std::string& GetWindowText() const { return m_text; }
    void SetWindowText(std::string text);

    bool IsWindowEnabled() const { return m_enabled; }
    void EnableWindow(bool enable);

    bool IsWindowVisible() const { return m_visible; }
    void ShowWindow(bool show);

    const Rect& GetWindowRect() const { return m_rect; }
    void MoveWindow(Rect rect);

    // For this layer and its test driver. Null while the dialog is not on the screen.
    QWidget* widget() const { return m_widget; }

protected:
    CWnd(CDialog& parent, int id, std::string text, Rect rect);

    CDialog& parent() const { return m_parent; }

    // Brings the widget, if there is one, in line with the state.
    void refresh();

private:
    friend class CDialog;

    virtual QWidget* createWidget(QWidget* parentWidget) = 0;
    virtual void updateWidget() = 0;

    // Hands over text that is still being typed; false when the control keeps it for correction.
    virtual bool commitEdit() { return true; }

    CDialog& m_parent;
    int m_id;
    std::string m_text;
    Rect m_rect;
    bool m_enabled = true;
    bool m_visible = true;
    QWidget* m_widget = nullptr;
};

}  // namespace vorpin
