/*
 * Saves small records through a store and reads the files back, both undisturbed and after damage,
 * a failed write or a kill in mid-flush. A flush writes a draft, keeps the old save as the backup
 * and puts the draft in the save's place; a later start picks the newest whole copy. The tests
 * mark their flushes with a rising generation number, so the number found on disk tells which
 * flush survived. Kills happen in forked children, and the parent then examines the folder they
 * leave.
 */
#include "runtime/store/store.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/store/flush_steps.h"
#include "runtime/store/scratch_folder.h"
#include "support/files.h"

namespace inkstride {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;

class StoreTest : public testing::Test {
protected:
    // Makes a new store, so the caller sees what a fresh start reads from disk and not the data in
    // another store's memory.
    Store open() const { return {folder, "game"}; }
    // Starts from what the folder holds, so saving 1 and then 2 leaves 2 in the save and 1 in the
    // backup. A failed assertion returns from this helper only, not from the calling test.
    void save(int generation) const {
        Store store = open();
        store.data.set("generation", generation);
        ASSERT_TRUE(store.flush());
    }

    ScratchFolder scratch;
    // The folder does not exist at first, so the first flush has to make it.
    fs::path folder = scratch.path() / "not yet made";
};

TEST_F(StoreTest, GivesBackWhatWasFlushed) {
    const Record saved = {{"off", false},
                          {"time", 12.345},
                          {"pads", Record{{"Пульт \"1\"", Record{{"controls", ValueList{0, Value(), -3}}}}}}};
    Store store = open();
    store.data = saved;
    ASSERT_TRUE(store.flush());
    // Set after the flush, so it must be missing from what a new store reads.
    store.data.set("unflushed", true);

    EXPECT_EQ(open().data, saved);
    EXPECT_THAT(loggedErrors(), testing::IsEmpty());
}

TEST_F(StoreTest, SetsADamagedFileAsideAndFallsBackOnTheLastGoodOne) {
    // Counts on through the rounds, since they share a folder and files set aside earlier keep
    // their numbers.
    int number = 0;
    const std::string tooDeep(100'000, '[');
    // Well-formed JSON behind three million characters of padding, so only its size can make it
    // unacceptable.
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
        // Lists only the file this start set aside, not those of the rounds before.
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

    // A folder that was never saved to has no sound copy either; the empty list of damaged files
    // tells this case from a loss.
    EXPECT_FALSE(Store(scratch.path() / "never saved", "game").foundSoundCopy());
    EXPECT_TRUE(Store(scratch.path() / "never saved", "game").damagedFiles().empty());
}

TEST_F(StoreTest, RefusedValuesAreCopiedAsideOnceAndNeverBecomeTheBackup) {
    save(1);
    save(2);
    Store store = open();
    store.keepCopyAside("generation 2 is refused");
    // The second reason is logged and points to the copy already made, without making another.
    store.keepCopyAside("and so is something else");
    store.data.set("generation", 3);
    ASSERT_TRUE(store.flush());

    // The save held the refused generation 2 when 3 was flushed, so the backup stays at 1. Naming
    // the store "game.backup" makes it read that file as its save.
    EXPECT_EQ(Store(folder, "game.backup").data.integer("generation"), 1);
    EXPECT_EQ(Store(folder, "game.damaged-1").data.integer("generation"), 2);
    EXPECT_FALSE(fs::exists(folder / "game.damaged-2.json"));
    EXPECT_THAT(loggedErrors(), Contains(HasSubstr("something else; the file as it was is kept as")));

    // Generation 3 was not refused, so this flush makes it the backup as usual.
    store.data.set("generation", 4);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(Store(folder, "game.backup").data.integer("generation"), 3);
}

TEST_F(StoreTest, AFailedFlushKeepsTheOldFileAndCanBeRepeated) {
    save(1);
    Store store = open();
    store.data.set("generation", 2);

    // A directory where the draft belongs makes writing it fail, while the save beside it stays
    // readable.
    fs::create_directory(folder / "game.draft");
    EXPECT_FALSE(store.flush());
    EXPECT_THAT(loggedErrors(), Contains(HasSubstr("cannot save")));
    EXPECT_EQ(store.flushFailure(), std::errc::is_a_directory);
    EXPECT_EQ(open().data.integer("generation"), 1);

    fs::remove(folder / "game.draft");
    EXPECT_TRUE(store.flush());
    // A flush that succeeds also clears the failure kept from the one before.
    EXPECT_FALSE(store.flushFailure());
    EXPECT_EQ(open().data.integer("generation"), 2);
}

// 0 for a file that is missing or not whole.
int generationIn(const fs::path& file) {
    const std::optional<Value> copy = parseJson(contentOf(file));
    return copy && copy->record() ? copy->record()->integer("generation") : 0;
}

// Of the newest whole copy among the files that a start may read, judged apart from the store.
int newestOnDisk(const fs::path& folder) {
    // Goes by generation instead of the store's own flush numbers, so a mistake in that numbering
    // cannot hide itself here. The draft counts too, as a kill may leave the newest data only
    // there.
    int newest = 0;
    for (const char* name : {"game.json", "game.backup.json", "game.draft"}) {
        newest = std::max(newest, generationIn(folder / name));
    }
    return newest;
}

bool anyDamaged(const fs::path& folder) {
    // Numbers start at 1, so looking for the first file is enough.
    return fs::exists(folder / "game.damaged-1.json");
}

// The save holds the last finished flush or a newer one; a start takes the newest whole copy, and afterwards the save
// holds that.
void expectNothingLost(const fs::path& folder, int lastFinished) {
    // The files must be read before the store is opened, because opening may finish an interrupted
    // flush and change them.
    EXPECT_GE(generationIn(folder / "game.json"), lastFinished);
    const int newest = newestOnDisk(folder);
    // The log gathers errors over the whole run, so only its growth during this start counts.
    const std::size_t errorsBefore = loggedErrors().size();
    const Store store(folder, "game");
    EXPECT_EQ(store.data.integer("generation"), newest);
    EXPECT_EQ(generationIn(folder / "game.json"), newest);
    EXPECT_FALSE(anyDamaged(folder));
    EXPECT_EQ(loggedErrors().size(), errorsBefore);
}

std::string_view nameOf(FlushStep step) {
    // In the order of the FlushStep values, which serve as indexes; `at` throws for a step without
    // a name.
    constexpr auto kNames =
        std::to_array<std::string_view>({"the draft written", "the draft on the disk", "the backup made",
                                         "the backup kept", "the save replaced", "the folder on the disk"});
    return kNames.at(static_cast<std::size_t>(step));
}

// Runs `action` in a child process that is killed after the given step; false when the step never came.
template <class Action>
bool killedAfter(FlushStep step, bool withoutLinks, Action action) {
    const pid_t child = fork();
    if (child == 0) {
        // Set after the fork, so the switch and the watcher exist only in the child and the
        // parent's own flushes run normally.
        flushWithoutLinks(withoutLinks);
        watchFlushSteps([step](FlushStep reached) {
            // SIGKILL cannot be caught, so no destructor or other cleanup runs and the files stay
            // just as this step left them.
            if (reached == step) raise(SIGKILL);
        });
        action();
        // Reached when the step never came. Leaves at once, so the child neither runs on into the
        // rest of the test nor performs the exit handlers it got from the parent.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(StoreTest, AFlushKilledAfterAnyStepLosesNothing) {
    int round = 0;
    for (const bool withoutLinks : {false, true}) {
        for (const FlushStep step : kFlushSteps) {
            for (const bool draftCutShort : {false, true}) {
                // Cutting the draft short stands for a write that was interrupted, so it is tried
                // with that step alone.
                if (draftCutShort && step != FlushStep::DraftWritten) continue;
                SCOPED_TRACE(testing::Message() << "killed after " << nameOf(step) << (withoutLinks ? " by copies" : "")
                                                << (draftCutShort ? ", draft cut short" : ""));
                // A new folder for each round, so no copy or damaged file of an earlier one can
                // affect the result.
                folder = scratch.path() / std::to_string(++round);
                save(1);
                save(2);
                ASSERT_TRUE(killedAfter(step, withoutLinks, [&] {
                    Store store = open();
                    store.data.set("generation", 3);
                    if (draftCutShort) {
                        // Acts at the first step reported, when the draft has just been written:
                        // halves the file, then kills the process before the flush can go on.
                        watchFlushSteps([this](FlushStep) {
                            fs::resize_file(folder / "game.draft", fs::file_size(folder / "game.draft") / 2);
                            raise(SIGKILL);
                        });
                    }
                    store.flush();
                }));
                // Only generation 2 is known to have finished; the flush of 3 never returned.
                expectNothingLost(folder, 2);
                // A whole draft is enough for the next start to reach 3, even if the kill came
                // before the save was touched, and 2 then becomes the backup. Half a draft is
                // ignored, which leaves 2 with its backup 1.
                EXPECT_EQ(open().data.integer("generation"), draftCutShort ? 2 : 3);
                EXPECT_EQ(generationIn(folder / "game.backup.json"), draftCutShort ? 1 : 2);
            }
        }
    }
}

TEST_F(StoreTest, AStartKilledWhileItFinishesACutShortFlushLosesNothing) {
    int round = 0;
    for (const bool withoutLinks : {false, true}) {
        // The draft is already whole when the start takes over, so the kills begin with the
        // backup's steps.
        for (const FlushStep step : {FlushStep::BackupMade, FlushStep::BackupKept, FlushStep::SaveReplaced}) {
            SCOPED_TRACE(testing::Message() << "killed after " << nameOf(step) << (withoutLinks ? " by copies" : ""));
            folder = scratch.path() / std::to_string(++round);
            save(1);
            save(2);
            // Leaves draft 3, save 2 and backup 1, a flush for the next start to finish.
            ASSERT_TRUE(killedAfter(FlushStep::DraftOnDisk, withoutLinks, [&] {
                Store store = open();
                store.data.set("generation", 3);
                store.flush();
            }));
            ASSERT_TRUE(killedAfter(step, withoutLinks, [&] { open(); }));
            expectNothingLost(folder, 2);
            // Finishing takes two starts here, yet the backup must be the save from before the
            // flush: neither the older 1 nor a second copy of 3.
            EXPECT_EQ(generationIn(folder / "game.backup.json"), 2);
        }
    }
}

TEST_F(StoreTest, AStartTakesTheNewestWholeCopy) {
    // Gives the text of the three files and the generation a start must find; an empty text means
    // that the file is not made. Where the files carry flush numbers, the highest whole one wins:
    // draft 6 lacks its closing brace, so save 5 is taken. With equal numbers, 7 and 7, the save
    // goes before the backup.
    struct Case {
        std::string_view what, draft, save, backup;
        int generation;
    };
    // Without numbers, as older builds leave them: their drafts are newer than their saves when whole.
    constexpr auto kCases = std::to_array<Case>({
        {"cut short between an older build's renames", R"({"generation": 2})", "", R"({"generation": 1})", 2},
        {"cut short before an older build's renames", R"({"generation": 3})", R"({"generation": 2})",
         R"({"generation": 1})", 3},
        {"a draft cut short as it was written", R"({"flushNumber": 6, "generation": 6)",
         R"({"flushNumber": 5, "generation": 5})", R"({"flushNumber": 4, "generation": 4})", 5},
        {"a draft older than the save", R"({"flushNumber": 4, "generation": 4})",
         R"({"flushNumber": 5, "generation": 5})", "", 5},
        {"an older build's files after a newer one's, whose number they carry", "",
         R"({"flushNumber": 7, "generation": 9})", R"({"flushNumber": 7, "generation": 8})", 9},
    });
    int round = 0;
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.what);
        folder = scratch.path() / std::to_string(++round);
        fs::create_directories(folder);
        for (const auto& [name, content] :
             {std::pair{"game.draft", test.draft}, {"game.json", test.save}, {"game.backup.json", test.backup}}) {
            if (!content.empty()) std::ofstream(folder / name) << content;
        }
        const Store store = open();
        EXPECT_EQ(store.data.integer("generation"), test.generation);
        // The number belongs to the file and is kept out of the data that the program sees.
        EXPECT_FALSE(store.data.has("flushNumber"));
        EXPECT_EQ(open().data.integer("generation"), test.generation) << "the save holds it after the start";
    }
    // A draft cut short is an expected leftover and is not reported as an error.
    EXPECT_THAT(loggedErrors(), testing::IsEmpty());
}

TEST_F(StoreTest, NumbersEachFlushAboveTheCopyItCameFrom) {
    fs::create_directories(folder);
    std::ofstream(folder / "game.json") << R"({"flushNumber": 41, "generation": 1})";
    save(2);
    // Reads the file itself, since the store does not show the flush number in its data: 41 was
    // loaded, so the flush writes 42.
    const std::optional<Value> file = parseJson(contentOf(folder / "game.json"));
    ASSERT_TRUE(file && file->record());
    EXPECT_EQ(file->record()->integer("flushNumber"), 42);
    EXPECT_EQ(file->record()->integer("generation"), 2);
}

// Tells the pipe of every flush that has finished.
[[noreturn]] void flushForever(Store store, int pipe) {
    // Goes on from the generation on disk, so the numbers keep rising from one round to the next
    // in the same folder.
    for (int generation = store.data.integer("generation") + 1;; ++generation) {
        store.data.set("generation", generation);
        // Makes the file larger, so that writing it takes longer and a kill is likelier to land
        // inside a flush.
        store.data.set("ballast", std::string(50'000, 'x'));
        // The number is sent only after its flush succeeded, so whatever the parent reads must be
        // on disk.
        if (!store.flush() || write(pipe, &generation, sizeof generation) < 0) _exit(1);
    }
}

TEST_F(StoreTest, SurvivesBeingKilledDuringFlushes) {
    // The fixed seed repeats the same delays in each run, though where a kill lands still depends
    // on the system.
    RandomStream dice(1);
    for (int round = 0; round < 200; ++round) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) flushForever(open(), ends[1]);
        // The parent must give up its own writing end, or the reading loop below would never see
        // the end of the pipe once the child is dead.
        close(ends[1]);

        int finished = 0;
        // Waits for the first finished flush, so the delay starts with the child already at work
        // and `finished` holds a real generation.
        EXPECT_GT(read(ends[0], &finished, sizeof finished), 0);
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(dice.between(0, 4)));
        kill(child, SIGKILL);
        // Numbers sent before the kill remain in the pipe, and the loop below reads up to the
        // last. The closing read returns 0 and leaves `finished` as it was.
        waitpid(child, nullptr, 0);
        while (read(ends[0], &finished, sizeof finished) > 0) continue;
        close(ends[0]);

        SCOPED_TRACE(testing::Message() << "round " << round);
        // The save may be newer than `finished`, as when the kill comes between a flush and the
        // sending of its number.
        expectNothingLost(folder, finished);
        // Later rounds build on this folder, so after a failure they would only repeat it.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace inkstride
