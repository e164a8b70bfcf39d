// The program's own text type: searching, cutting and filling in numbered blanks.

#include "platform/cstring.h"

#include <ostream>

int CString::Find(char c) const {
    const std::size_t at = m_text.find(c);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

CString CString::Left(int count) const {
    return m_text.substr(0, static_cast<std::size_t>(std::max(count, 0)));
}

CString CString::Mid(int first) const {
    const auto from = static_cast<std::size_t>(std::max(first, 0));
    return from < m_text.size() ? m_text.substr(from) : std::string();
}

CString CString::Arg(const CString& value) const {
    std::size_t blank = std::string::npos;
    for (std::size_t i = 0; i + 1 < m_text.size(); ++i) {
        const char digit = m_text[i + 1];
        if (m_text[i] == '%' && digit >= '1' && digit <= '9' &&
            (blank == std::string::npos || digit < m_text[blank + 1])) {
            blank = i;
        }
    }
    if (blank == std::string::npos) {
        return *this;
    }
    // Every blank with that number takes the value.
    const char number = m_text[blank + 1];
    std::string filled;
    for (std::size_t i = 0; i < m_text.size(); ++i) {
        if (m_text[i] == '%' && i + 1 < m_text.size() && m_text[i + 1] == number) {
            filled += value.m_text;
            ++i;
        } else {
            filled += m_text[i];
        }
    }
    return filled;
}

CString CString::Arg(long long value) const {
    return Arg(CString(std::to_string(value)));
}

std::ostream& operator<<(std::ostream& out, const CString& text) {
    return out << text.Utf8();
}
