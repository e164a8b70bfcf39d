#pragma once

// The program's own text type, UTF-8, with the few operations the dialog code uses.

#include <iosfwd>
#include <string>
#include <string_view>

// Marks a text the window shows for translation, under the name the
// catalogue tools look for; TranslateText looks it up.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif

// The text of windows, controls and messages: UTF-8, with the few operations
// the dialog code uses. Each backend converts it at its own edge.
class CString {
public:
    CString() = default;
    CString(const char* utf8) : m_text(utf8 != nullptr ? utf8 : "") {}
    CString(std::string utf8) : m_text(std::move(utf8)) {}
    CString(std::string_view utf8) : m_text(utf8) {}

    bool IsEmpty() const { return m_text.empty(); }
    // In bytes of UTF-8.
    const std::string& Utf8() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }

    // The byte offset of the first `c`, or -1.
    int Find(char c) const;
    CString Left(int count) const;
    CString Mid(int first) const;

    // The text with its lowest-numbered blank (%1 to %9) filled with
    // `value`: translations number their blanks, and may reorder them.
    CString Arg(const CString& value) const;
    CString Arg(long long value) const;

    CString& operator+=(const CString& more) {
        m_text += more.m_text;
        return *this;
    }
    friend CString operator+(CString a, const CString& b) { return a += b; }
    friend bool operator==(const CString& a, const CString& b) = default;
    friend bool operator==(const CString& a, const char* b) { return a.m_text == b; }

private:
    std::string m_text;
};

std::ostream& operator<<(std::ostream& out, const CString& text);
