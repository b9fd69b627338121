/*
 * Checks a writer that runs queued writes one after another on its own thread, each under a key. A
 * newer write takes the place of one still waiting under the same key, and the result of the last
 * ended write is kept until taken. The tests use a Gate to hold the thread at a known point while
 * they queue more, then open it and wait before looking at the results.
 */
#include "engine/core/DiskWriter.h"

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Holds the writer's thread inside a first write until released, so the
// writes queued behind it wait.
struct Gate {
    // Guards both flags. One condition variable serves both directions, so each wait tests its own
    // flag and ignores wakeups meant for the other.
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false, open = false;

    // The returned write captures this, so the Gate has to stay alive until that write has ended.
    DiskWriter::Write Hold() {
        return [this] {
            std::unique_lock lock(mutex);
            entered = true;
            changed.notify_all();
            changed.wait(lock, [this] { return open; });
            return true;
        };
    }
    void AwaitEntered() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return entered; });
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

TEST(DiskWriter, WritesRunInOrderAndAWaitingWriteIsReplacedByTheNewerOne) {
    DiskWriter writer;
    Gate gate;
    std::vector<std::string> written;  // touched by the writer's thread only until Wait
    auto write = [&](std::string what) {
        return [&written, what] {
            written.push_back(what);
            return true;
        };
    };
    writer.Queue("record", gate.Hold());
    // Without this, the thread might not have started the first write yet, and "record 2" would
    // replace it instead of queueing behind it.
    gate.AwaitEntered();
    // The running write is not replaced; the waiting ones are, in their place.
    writer.Queue("record", write("record 2"));
    writer.Queue("achievements", write("achievements 1"));
    // Takes over the place of "record 2", ahead of the achievements, so the newer record is still
    // written first.
    writer.Queue("record", write("record 3"));
    writer.Queue("achievements", write("achievements 2"));
    gate.Open();
    writer.Wait();
    EXPECT_EQ(written, (std::vector<std::string>{"record 3", "achievements 2"}));
    // Five writes were queued and two replaced, leaving the gate's own write, "record 3" and
    // "achievements 2".
    EXPECT_EQ(writer.Ended(), 3u) << "a write replaced before it started never ends";
}

TEST(DiskWriter, OutcomesAreTheLastOfEachKeyAndAreTakenOnce) {
    DiskWriter writer;
    EXPECT_EQ(writer.TakeOutcome("record"), std::nullopt);
    writer.Queue("record", [] { return false; });
    writer.Wait();
    // The exception must be caught on the writer's thread, where it would otherwise end the
    // process.
    writer.Queue("achievements", []() -> bool { throw std::runtime_error("disk gone"); });
    writer.Wait();
    EXPECT_EQ(writer.TakeOutcome("record"), false);
    EXPECT_EQ(writer.TakeOutcome("record"), std::nullopt);
    EXPECT_EQ(writer.TakeOutcome("achievements"), false) << "a write that throws failed";
    EXPECT_EQ(writer.Ended(), 2u) << "a write that throws has ended";
    writer.Queue("record", [] { return false; });
    // Waiting between the two makes both run, so the later success overwrites a stored failure.
    // Queued back to back, the second could simply replace the first and prove nothing.
    writer.Wait();
    writer.Queue("record", [] { return true; });
    writer.Wait();
    EXPECT_EQ(writer.TakeOutcome("record"), true);
}

// Pending returns the newest content given for a key, or null when no write is pending or it was
// queued without content.
TEST(DiskWriter, APendingWriteShowsItsContentUntilItEnds) {
    DiskWriter writer;
    auto content = [](std::string text) { return std::make_shared<const std::string>(text); };
    EXPECT_EQ(writer.Pending("record"), nullptr);
    Gate gate;
    writer.Queue("record", gate.Hold(), content("being written"));
    gate.AwaitEntered();
    EXPECT_EQ(*writer.Pending("record"), "being written");
    EXPECT_EQ(writer.Pending("achievements"), nullptr);

    // The waiting write lands after the running one: it is what the file will hold.
    writer.Queue(
        "record", [] { return false; }, content("queued"));
    writer.Queue(
        "record", [] { return false; }, content("queued last"));
    writer.Queue("achievements", [] { return true; });
    EXPECT_EQ(*writer.Pending("record"), "queued last");
    EXPECT_EQ(writer.Pending("achievements"), nullptr) << "queued without content";

    gate.Open();
    writer.Wait();
    EXPECT_EQ(writer.Pending("record"), nullptr) << "ended, even though it failed";
    EXPECT_EQ(writer.TakeOutcome("record"), false);
}

TEST(DiskWriter, DroppingTheWriterWritesWhatIsQueued) {
    std::atomic<int> written = 0;
    // Declared outside the block because the writer's destructor still runs writes that use the
    // gate and the counter. The gate has to be opened before the block ends, or that destructor
    // would wait forever.
    Gate gate;
    {
        DiskWriter writer;
        writer.Queue("first", gate.Hold());
        gate.AwaitEntered();
        // The two writes have different keys, so neither replaces the other and the count must
        // reach 2.
        writer.Queue("second", [&] { return ++written > 0; });
        writer.Queue("third", [&] { return ++written > 0; });
        gate.Open();
    }
    EXPECT_EQ(written, 2);
}

}  // namespace
}  // namespace engine
