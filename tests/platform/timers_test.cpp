// Operations scheduled by name: once, in the frame they fall due, cancellable,
// and gone with their owner.

#include "engine_fixture.hpp"

namespace enginetest {
namespace {

using engine::Controller;
using engine::Scene;

class Scheduler : public Controller {
  public:
    std::vector<uint64_t> ranAt;  // frame numbers
    void schedule(const std::string& name, float delay) {
        invoke(name, delay, [this, name] { ranAt.push_back(engine().frameCount()); });
    }
};

class TimersTest : public EngineTest {
  protected:
    Scheduler* scheduler = nullptr;
    void SetUp() override {
        eng().addScene(0, "S",
                       [this](Scene& s) { scheduler = s.create("Scheduler")->add<Scheduler>(); });
        eng().loadScene(0);
        driver.step();  // frame 0 done; the next frame is number 1
    }
};

struct DueCase {
    float frameTime;
    float delay;
    uint64_t framesLater;  // the frame after scheduling in which it runs (1 = the next)
};

class TimerDueTest : public TimersTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(TimerDueTest, RunsOnceInTheFrameItFallsDue) {
    const DueCase c = GetParam();
    driver.setFrameTime(c.frameTime);
    const uint64_t scheduledIn = eng().frameCount();
    scheduler->schedule("LoadMenu", c.delay);
    driver.step(static_cast<int>(c.framesLater) + 5);
    ASSERT_EQ(scheduler->ranAt.size(), 1u);
    EXPECT_EQ(scheduler->ranAt[0], scheduledIn + c.framesLater - 1)
        << "frameCount() counts finished frames";
}

INSTANTIATE_TEST_SUITE_P(
    Delays, TimerDueTest,
    ::testing::Values(DueCase{1.0f / 60, 1.0f, 60},  // the loader's second
                      DueCase{0.1f, 1.0f, 10},       // ten frames that do not add up exactly
                      DueCase{0.1f, 0.95f, 10}, DueCase{1.0f / 30, 2.0f, 60},  // the ads' retry
                      DueCase{0.5f, 0.0f, 1}));  // no delay: the next frame

TEST_F(TimersTest, CancelledOperationsNeverRun) {
    scheduler->schedule("A", 0.1f);
    scheduler->schedule("B", 0.1f);
    EXPECT_TRUE(scheduler->isInvoking("A"));
    scheduler->cancelInvoke("A");
    EXPECT_FALSE(scheduler->isInvoking("A"));
    EXPECT_TRUE(scheduler->isInvoking("B"));
    driver.step(20);
    EXPECT_EQ(scheduler->ranAt.size(), 1u);
    EXPECT_FALSE(scheduler->isInvoking("B")) << "a run operation is no longer pending";
}

TEST_F(TimersTest, OperationsDueTogetherRunEarliestFirstAndMayCancelEachOther) {
    std::vector<std::string> order;
    scheduler->invoke("late", 0.02f, [&] { order.push_back("late"); });
    scheduler->invoke("early", 0.01f, [&] {
        order.push_back("early");
        scheduler->cancelInvoke("late");
    });
    scheduler->invoke("again", 0.01f, [&] {
        order.push_back("again");
        scheduler->invoke("next", 0, [&] { order.push_back("next"); });
    });
    driver.setFrameTime(0.05f);
    driver.step();
    EXPECT_EQ(order, (std::vector<std::string>{"early", "again"}));
    driver.step();
    EXPECT_EQ(order, (std::vector<std::string>{"early", "again", "next"}));
}

TEST_F(TimersTest, OperationsDieWithTheirOwner) {
    scheduler->schedule("LoadMenu", 0.5f);
    eng().loadScene(0);  // the scene reloads: the old scheduler is destroyed
    driver.step();
    EXPECT_EQ(eng().timers().size(), 0u);
    driver.step(60);
}

}  // namespace
}  // namespace enginetest
