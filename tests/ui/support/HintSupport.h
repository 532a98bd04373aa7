// The window's hint search in tests: a budget that goes the same way on every machine, and a
// wait for the search's answer.
#pragma once

#include <QTest>

#include <cstddef>
#include <cstdint>

#include "solver/Hint.h"

namespace velmora::test {

// A budget that the states decide, so the tests go the same way on every machine.
inline THintBudget StatesBudget(std::uint64_t states) {
    THintBudget b;
    b.Seconds = 600;
    b.MaxStates = states;
    b.Bytes = std::size_t{64} << 20;
    return b;
}

}  // namespace velmora::test

// Lets the window's event loop run until the search has answered.
#define WAIT_FOR_SEARCH(f) QTRY_VERIFY_WITH_TIMEOUT(!(f).HintSearch->Running(), 300000)
