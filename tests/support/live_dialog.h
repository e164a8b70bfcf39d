#pragma once

// The calculator dialog shown offscreen, with message boxes recorded instead
// of shown, and small helpers to type and read its fields.

#include "platform/app.h"
#include "res/resource.h"
#include "ui/solver_dlg.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

class MessageRecorder {
public:
    MessageRecorder() {
        m_previous = SetMessageService([this](const MessageBoxRequest& request) {
            requests.push_back(request);
            return IDOK;
        });
    }
    ~MessageRecorder() { SetMessageService(std::move(m_previous)); }
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<CString> Texts() const {
        std::vector<CString> texts;
        for (const auto& r : requests) {
            texts.push_back(r.text);
        }
        return texts;
    }

    std::vector<MessageBoxRequest> requests;

private:
    MessageService m_previous;
};

// A freshly made calculator window, shown and active, as the main window.
class LiveWindow {
public:
    LiveWindow() {
        EXPECT_TRUE(dlg.Create());
        AfxGetApp()->m_pMainWnd = &dlg;
        QWidget* window = dlg.Widget();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    }
    ~LiveWindow() { AfxGetApp()->m_pMainWnd = nullptr; }
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;

    QWidget* Control(int id) const { return dlg.GetDlgItem(id)->Widget(); }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(Control(id)); }
    QRadioButton* Radio(int id) const { return qobject_cast<QRadioButton*>(Control(id)); }
    QString Text(int id) const { return dlg.GetDlgItem(id)->GetWindowText(); }
    void SetText(int id, const QString& text) { Edit(id)->setText(text); }
    int FocusId() const {
        CWnd* focused = CWnd::FromWidget(QApplication::focusWidget());
        return focused != nullptr ? focused->GetDlgCtrlID() : -1;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target =
            QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : dlg.Widget();
        QTest::keyClick(target, key, modifiers);
    }
    // Types the seven inputs into the form with keys, as a user would.
    void TypeInputs(const std::vector<QString>& values) {
        const int ids[] = {IDC_BEARING,      IDC_DISTANCE,      IDC_HEADING,     IDC_TARGET_SPEED,
                           IDC_WEAPON_SPEED, IDC_LEAD_DISTANCE, IDC_ENABLE_RANGE};
        for (std::size_t i = 0; i < values.size(); ++i) {
            QLineEdit* edit = Edit(ids[i]);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClicks(edit, values[i]);
        }
    }

    CSolverDlg dlg;
    MessageRecorder messages;
};

class LiveDialog : public ::testing::Test, public LiveWindow {};
