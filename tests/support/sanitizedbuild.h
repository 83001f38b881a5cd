#pragma once

#include <QtTest>

namespace KelvTest {

// Whether this build checks itself with AddressSanitizer and UndefinedBehaviorSanitizer
// (the CMake option KELV_SANITIZE, run by scripts/test-sanitized).
#ifdef KELV_SANITIZED
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

} // namespace KelvTest

// In the sanitized build, skips the rest of the test function: a bound on processor time
// there measures the sanitizers' checks of every memory access more than the program's work.
#define KELV_SKIP_SPEED_CHECK_IF_SANITIZED()                                                              \
    do {                                                                                                  \
        if (KelvTest::sanitized)                                                                          \
            QSKIP("The sanitizers check every memory access, so the processor time they take says "      \
                  "nothing about the program's own speed");                                               \
    } while (false)

// In the sanitized build, skips the rest of the test function: AddressSanitizer keeps freed
// memory aside and surrounds every allocation with guard bytes, so the memory the process
// holds says nothing about what the program itself keeps.
#define KELV_SKIP_MEMORY_CHECK_IF_SANITIZED()                                                             \
    do {                                                                                                  \
        if (KelvTest::sanitized)                                                                          \
            QSKIP("AddressSanitizer holds freed memory back and pads every allocation, so the memory "   \
                  "the process takes says nothing about what the program keeps");                         \
    } while (false)

// In the sanitized build, skips the rest of the test function before it writes a workbook: the
// workbook writer is loaded with deep binding (spreadsheet.cpp), which AddressSanitizer refuses
// by ending the process.
#define KELV_SKIP_WORKBOOK_WRITE_IF_SANITIZED()                                                           \
    do {                                                                                                  \
        if (KelvTest::sanitized)                                                                          \
            QSKIP("AddressSanitizer refuses libraries loaded with deep binding, as the workbook writer "  \
                  "is, and ends the process");                                                            \
    } while (false)
