#include "runtime/store/store.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/store/scratch_folder.h"
#include "support/files.h"

namespace inkstride {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;

class StoreTest : public testing::Test {
protected:
    Store open() const { return {folder, "game"}; }
    void save(int generation) const {
        Store store = open();
        store.data.set("generation", generation);
        ASSERT_TRUE(store.flush());
    }

    ScratchFolder scratch;
    fs::path folder = scratch.path() / "not yet made";
};

TEST_F(StoreTest, GivesBackWhatWasFlushed) {
    const Record saved = {{"off", false},
                          {"time", 12.345},
                          {"pads", Record{{"Пульт \"1\"", Record{{"controls", ValueList{0, Value(), -3}}}}}}};
    Store store = open();
    store.data = saved;
    ASSERT_TRUE(store.flush());
    store.data.set("unflushed", true);

    EXPECT_EQ(open().data, saved);
    EXPECT_THAT(loggedErrors(), testing::IsEmpty());
}

TEST_F(StoreTest, SetsADamagedFileAsideAndFallsBackOnTheLastGoodOne) {
    int number = 0;
    const std::string tooDeep(100'000, '[');
    const std::string tooLarge = fmt::format("{:>3000000}", "{}");
    for (const std::string_view damage :
         std::to_array<std::string_view>({R"({"generation": 2)", "", "[1, 2]", tooDeep, tooLarge})) {
        save(1);
        save(2);
        std::ofstream(folder / "game.json") << damage;

        Store store = open();
        EXPECT_EQ(store.data.integer("generation"), 1);
        EXPECT_TRUE(store.foundSoundCopy());
        ASSERT_TRUE(store.flush());

        const std::string aside = "game.damaged-" + std::to_string(++number) + ".json";
        EXPECT_THAT(store.damagedFiles(), testing::ElementsAre(folder / aside));
        EXPECT_EQ(contentOf(folder / aside), damage);
        EXPECT_THAT(loggedErrors(), Contains(HasSubstr(aside)));
    }
}

TEST_F(StoreTest, TellsWhereDamagedFilesLieWhenNoSoundCopyIsLeft) {
    fs::create_directories(folder);
    std::ofstream(folder / "game.json") << "{";
    std::ofstream(folder / "game.backup.json") << "[";
    const Store store = open();
    EXPECT_FALSE(store.foundSoundCopy());
    EXPECT_THAT(store.damagedFiles(),
                testing::ElementsAre(folder / "game.damaged-1.json", folder / "game.damaged-2.json"));

    EXPECT_FALSE(Store(scratch.path() / "never saved", "game").foundSoundCopy());
    EXPECT_TRUE(Store(scratch.path() / "never saved", "game").damagedFiles().empty());
}

TEST_F(StoreTest, RefusedValuesAreCopiedAsideOnceAndNeverBecomeTheBackup) {
    save(1);
    save(2);
    Store store = open();
    store.keepCopyAside("generation 2 is refused");
    store.keepCopyAside("and so is something else");
    store.data.set("generation", 3);
    ASSERT_TRUE(store.flush());

    EXPECT_EQ(Store(folder, "game.backup").data.integer("generation"), 1);
    EXPECT_EQ(Store(folder, "game.damaged-1").data.integer("generation"), 2);
    EXPECT_FALSE(fs::exists(folder / "game.damaged-2.json"));
    EXPECT_THAT(loggedErrors(), Contains(HasSubstr("something else; the file as it was is kept as")));

    store.data.set("generation", 4);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(Store(folder, "game.backup").data.integer("generation"), 3);
}

TEST_F(StoreTest, AFailedFlushKeepsTheOldFileAndCanBeRepeated) {
    save(1);
    Store store = open();
    store.data.set("generation", 2);

    fs::create_directory(folder / "game.draft");
    EXPECT_FALSE(store.flush());
    EXPECT_THAT(loggedErrors(), Contains(HasSubstr("cannot save")));
    EXPECT_EQ(store.flushFailure(), std::errc::is_a_directory);
    EXPECT_EQ(open().data.integer("generation"), 1);

    fs::remove(folder / "game.draft");
    EXPECT_TRUE(store.flush());
    EXPECT_FALSE(store.flushFailure());
    EXPECT_EQ(open().data.integer("generation"), 2);
}

// Tells the pipe of every flush that has finished.
[[noreturn]] void flushForever(Store store, int pipe) {
    for (int generation = store.data.integer("generation") + 1;; ++generation) {
        store.data.set("generation", generation);
        store.data.set("ballast", std::string(50'000, 'x'));
        if (!store.flush() || write(pipe, &generation, sizeof generation) < 0) _exit(1);
    }
}

TEST_F(StoreTest, SurvivesBeingKilledDuringFlushes) {
    RandomStream dice(1);
    for (int round = 0; round < 200; ++round) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) flushForever(open(), ends[1]);
        close(ends[1]);

        int finished = 0;
        EXPECT_GT(read(ends[0], &finished, sizeof finished), 0);
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(dice.between(0, 4)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        while (read(ends[0], &finished, sizeof finished) > 0) continue;
        close(ends[0]);

        ASSERT_GE(open().data.integer("generation"), finished) << "round " << round;
    }
    EXPECT_FALSE(fs::exists(folder / "game.damaged-1.json"));
}

}  // namespace
}  // namespace inkstride
