// The ordered pipeline when one of its threads fails: the caller is stopped
// soon after, however much more it would give, and learns what failed.

#include "cli/ordered_pipeline.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace rudder::cli {
namespace {

struct FailureCase {
    const char* name;
    unsigned workers;
    std::size_t chunkItems;
    bool inHandOn;      // else in the work
    std::size_t failAt; // the item that throws
};

// The caller would give far more items than ever fit on their way; once a
// thread has thrown, next() throws the same, after no more items than the
// chunks on their way and the one being filled hold.
TEST(OrderedPipeline, AFailedThreadStopsTheCallerSoonAfter) {
    const FailureCase cases[] = {
        {"first item written", 1, 1, true, 0},         {"written, two workers", 2, 1, true, 5},
        {"written, chunks of three", 4, 3, true, 100}, {"written, many workers", 16, 8, true, 1000},
        {"worked, one worker", 1, 1, false, 0},        {"worked, chunks of five", 3, 5, false, 200},
    };
    constexpr std::size_t endless = 200000;
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<std::size_t> worked{0};
        std::atomic<std::size_t> handed{0};
        const auto failing = [&c](std::atomic<std::size_t>& count) {
            if (count++ == c.failAt) {
                throw std::runtime_error("refused");
            }
        };
        std::size_t given = 0;
        std::string caught;
        try {
            OrderedPipeline<std::size_t> pipeline(
                c.workers, c.chunkItems,
                [&](std::size_t&) {
                    if (!c.inHandOn) {
                        failing(worked);
                    }
                },
                [&](std::size_t&) {
                    if (c.inHandOn) {
                        failing(handed);
                    }
                });
            while (given < endless) {
                pipeline.next() = given;
                ++given;
            }
            pipeline.finish();
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
        EXPECT_EQ(caught, "refused");
        const std::size_t onTheirWay = (2 * std::size_t{c.workers} + 2 + 2) * c.chunkItems;
        EXPECT_LE(given, c.failAt + 1 + onTheirWay);
    }
}

// Without a failure every item is handed on, in the order given.
TEST(OrderedPipeline, HandsEveryItemOnInOrder) {
    for (const unsigned workers : {1U, 3U, 8U}) {
        SCOPED_TRACE(workers);
        std::vector<std::size_t> handed;
        OrderedPipeline<std::size_t> pipeline(
            workers, 4, [](std::size_t& v) { v *= 3; },
            [&](std::size_t& v) { handed.push_back(v); });
        for (std::size_t i = 0; i < 10000; ++i) {
            pipeline.next() = i;
        }
        pipeline.finish();
        ASSERT_EQ(handed.size(), 10000U);
        for (std::size_t i = 0; i < handed.size(); ++i) {
            ASSERT_EQ(handed[i], 3 * i);
        }
    }
}

} // namespace
} // namespace rudder::cli
