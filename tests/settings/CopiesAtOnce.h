// Copies of the game working on one settings file at the same moment, each a child process.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <vector>

namespace velmora::test {

// Runs work(0) to work(copies - 1), each in a child process of its own, all let go together,
// and expects each child to end by itself with status 0 (1: work threw; 2: the start failed).
inline void RunCopiesAtOnce(int copies, const std::function<void(int)>& work) {
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int c = 0; c < copies; ++c) {
        const pid_t child = ::fork();
        if (child < 0) break;
        if (child == 0) {
            ::close(go[1]);
            char byte = 0;
            // All copies start when the pipe closes.
            int code = ::read(go[0], &byte, 1) == 0 ? 0 : 2;
            try {
                work(c);
            } catch (...) {
                code = 1;
            }
            ::_exit(code);
        }
        children.push_back(child);
    }
    ::close(go[0]);
    ::close(go[1]);
    EXPECT_EQ(children.size(), static_cast<std::size_t>(copies)) << "a child could not start";
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a child ended with status " << status;
    }
}

}  // namespace velmora::test
