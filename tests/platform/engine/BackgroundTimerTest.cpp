#include "platform/engine/BackgroundTimer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <vector>

namespace tollavex {
namespace {

using std::chrono::milliseconds;

TEST(BackgroundTimerTest, WorkRunsByDueTimeAndInOrderWhenDueTogether) {
    std::mutex mutex;
    std::vector<int> order;
    std::promise<void> last;
    {
        BackgroundTimer timer;
        const auto record = [&](int value) {
            return [&, value] {
                std::lock_guard lock(mutex);
                order.push_back(value);
                if (order.size() == 4)
                    last.set_value();
            };
        };
        timer.After(milliseconds(60), record(3));
        timer.After(milliseconds(20), record(1));
        timer.After(milliseconds(20), record(2));
        timer.After(milliseconds(-5), record(0));
        last.get_future().wait();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(BackgroundTimerTest, StoppingDropsOrRunsWhatIsStillWaiting) {
    for (const auto onStop : {BackgroundTimer::OnStop::Drop, BackgroundTimer::OnStop::RunNow}) {
        int ran = 0;
        {
            BackgroundTimer timer(onStop);
            timer.After(milliseconds(60'000), [&] { ++ran; });
            EXPECT_EQ(timer.PendingCount(), 1u);
        }
        EXPECT_EQ(ran, onStop == BackgroundTimer::OnStop::RunNow ? 1 : 0);
    }
}

}  // namespace
}  // namespace tollavex
