#pragma once

// Message boxes recorded instead of shown, for as long as the recorder lives.

#include "platform/app.h"

#ifdef _WIN32
#include "platform/win32/native.h"
#else
#include <QTest>
#include <QWidget>
#endif

#include <gtest/gtest.h>

#include <vector>

class MessageRecorder {
public:
    MessageRecorder() {
        m_previous = SetMessageService([this](const MessageBoxRequest& request) {
            requests.push_back(request);
            if (boxTakesActivation) {
                TakeActivationAsABoxDoes();
            }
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
    // A real box is a window of its own: while it is open the calculator is
    // not active, and when it closes the activation comes back later, from
    // the window system, not at once.
    bool boxTakesActivation = false;

private:
    static void TakeActivationAsABoxDoes() {
#ifdef _WIN32
        HWND box = CreateWindowExW(0, L"Static", L"box", WS_POPUP | WS_VISIBLE, 0, 0, 40, 20,
                                   nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        SetForegroundWindow(box);
        EXPECT_EQ(GetActiveWindow(), box);
        DestroyWindow(box);
#else
        QWidget box;
        box.resize(40, 20);
        box.show();
        box.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&box));
#endif
    }

    MessageService m_previous;
};
