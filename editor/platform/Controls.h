#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/platform/Window.h"

// Handlers run for what the user does, never for a change that the program makes.

namespace vorpin {

// A one-line label.
class CStatic : public CWnd {
public:
    CStatic(CDialog& parent, int id, std::string text, Rect rect);

private:
    QWidget* createWidget(QWidget* parentWidget) override;
    void updateWidget() override;
};

// Red, read-only text that wraps.
class CHint : public CWnd {
public:
    CHint(CDialog& parent, int id, std::string text, Rect rect);

private:
    QWidget* createWidget(QWidget* parentWidget) override;
    void updateWidget() override;
};

// The application's icon.
class CIcon : public CWnd {
public:
    CIcon(CDialog& parent, Rect rect);

private:
    QWidget* createWidget(QWidget* parentWidget) override;
    void updateWidget() override {}
};

// A titled frame around other controls.
class CGroupBox : public CWnd {
public:
    CGroupBox(CDialog& parent, int id, std::string text, Rect rect);

private:
    QWidget* createWidget(QWidget* parentWidget) override;
    void updateWidget() override;
};

// A push button; "&" in its text marks the Alt key.
class CButton : public CWnd {
public:
    CButton(CDialog& parent, int id, std::string text, Rect rect, std::function<void()> onClicked);

private:
    QWidget* createWidget(QWidget* parentWidget) override;
    void updateWidget() override;

    std::function<void()> m_onClicked;
};

class CCheckBox : public CWnd {
public:
    CCheckBox(CDialog& parent, int id, std::string text, Rect rect,
              std::function<void(bool checked)> onClicked);

    bool GetCheck() const { return m_checked; }
    void SetCheck(bool checked);

private:
    QWidget* createWidget(QWidget* parentWidget) override;
    void updateWidget() override;

    std::function<void(bool)> m_onClicked;
    bool m_checked = false;
};

// A one-line text field. The handler runs on every keystroke; without one the field is read-only.
class CEdit : public CWnd {
public:
    CEdit(CDialog& parent, int id, Rect rect,
          std::function<void(const std::string& text)> onChange = {});

protected:
    QWidget* createWidget(QWidget* parentWidget) override;

private:
    void updateWidget() override;

    std::function<void(const std::string&)> m_onChange;
};

// A field that stores a number from 0 to `maximum` on every keystroke. Any other text is reported,
// and the number from before the typing comes back, selected, so that the next key replaces it.
class CNumberEdit : public CEdit {
public:
    CNumberEdit(CDialog& parent, int id, Rect rect, int& number, int maximum);

private:
    QWidget* createWidget(QWidget* parentWidget) override;
    void store(const std::string& text);

    int& m_number;
    int m_numberOnEntry;  // When the field last got the focus.
    int m_maximum;
};

// A drop-down list. It is one line high whatever the rectangle's height.
class CComboBox : public CWnd {
public:
    // The handler runs when the user picks another entry, which is then already selected. When it
    // returns false the previous entry is selected again.
    CComboBox(CDialog& parent, int id, Rect rect, std::function<bool(int index)> onSelchange);

    const std::vector<std::string>& GetItems() const { return m_items; }

    // Replaces the entries and clears the selection.
    void SetItems(std::vector<std::string> items);

    // The selected entry, whose text is the window text, or -1.
    int GetCurSel() const { return m_selection; }

    // False, and nothing is selected, when there is no such entry.
    bool SetCurSel(int index);

    // Selects the first entry that equals the text; otherwise as SetCurSel.
    bool SelectString(const std::string& text);

private:
    QWidget* createWidget(QWidget* parentWidget) override;
    void updateWidget() override;
    void pick(int index);

    std::function<bool(int)> m_onSelchange;
    std::vector<std::string> m_items;
    int m_selection = -1;
};

}  // namespace vorpin
