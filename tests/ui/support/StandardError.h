// What a piece of work writes to standard error, for the tests of messages that go there
// instead of to a box.
#pragma once

#include <QByteArray>

#include <functional>

namespace velmora::test {

// Runs the work with standard error sent to a file of its own, and returns what it wrote.
QByteArray StandardErrorOf(const std::function<void()>& work);

}  // namespace velmora::test
