#pragma once

#include <clocale>
#include <string>

namespace KelvTest {

// While it lives, the process speaks the system locale `name` (LC_ALL), as a program started
// under it does: the system's own wording of an error number comes in its language. Where that
// locale is not installed, nothing changes and isSet() is false.
class ProcessLocale
{
public:
    explicit ProcessLocale(const char* name)
        : m_was(std::setlocale(LC_ALL, nullptr))
        , m_set(std::setlocale(LC_ALL, name) != nullptr)
    {
    }
    ~ProcessLocale() { std::setlocale(LC_ALL, m_was.c_str()); }
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;

    bool isSet() const { return m_set; }

private:
    std::string m_was;
    bool m_set;
};

// The German system locale the tests speak in where it is installed (scripts/install-deps makes it).
constexpr const char* germanLocale = "de_DE.UTF-8";

} // namespace KelvTest
