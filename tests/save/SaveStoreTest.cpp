/*
 * Drives SaveStore through real files in a test folder and checks both its tree in memory and the
 * bytes on disk after starting, reading, writing, resetting a slot or being stopped partway. A
 * test usually puts a save, a backup or damaged bytes in place, runs bootstrap() or read() on a
 * new store, then looks at savePath(), backupPath() and damagedPath(n). The `gem` number marks
 * where a tree came from: 7 is the starting data, other numbers are written by the test. The log,
 * the parse counter and the tree kept between reads outlive a single store, so tests clear the log
 * or compare with an earlier count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/PropertyList.h"
#include "save/Keys.h"
#include "save/SaveStore.h"
#include "tests/support/SampleSave.h"
#include "tests/support/SaveFolderFixture.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::Value;
using engine::ValueList;

namespace {

// Binary mode keeps line ends as they are, so comparisons are byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Truncates and rewrites the file in place instead of renaming a new one over it. The stream is a
// temporary, so the bytes are flushed and the file is closed before the call returns.
void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Builds a new sample save on each call and changes only `gem`, so that one number tells two of
// these trees apart.
Value withGem(int gem) {
    Value root = sample::save();
    (*root.dict())[keys::kGem] = gem;
    return root;
}

// The `gem` of the save a file holds; -1 when it holds none.
int gemIn(const fs::path& file) {
    // The result is tested before it is dereferenced, so a missing save makes a comparison fail
    // instead of crashing the run. No test stores -1 as a gem.
    const auto data = engine::plist::readFile(file);
    return data ? Value(*data)[keys::kGem].asInt() : -1;
}

// Looks at the folder itself and not below it; each bool adds 0 or 1. The folder must exist,
// because directory_iterator throws on a missing one.
std::size_t filesIn(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.is_regular_file();
    return count;
}

// The bytes of every damaged file kept aside, in the order of their names; a large one is named.
std::vector<std::string> keptAside() {
    // 1 << 20 is 1048576 bytes. A file of exactly that size is still loaded, one byte more gives
    // the fixed text.
    constexpr std::uintmax_t kLarge = 1 << 20;
    std::vector<std::string> kept;
    // Numbers start at 1 and the loop ends at the first gap, so the list is complete only while
    // the numbers follow each other.
    for (int n = 1; fs::exists(SaveStore::damagedPath(n)); ++n) {
        const fs::path file = SaveStore::damagedPath(n);
        kept.push_back(fs::file_size(file) > kLarge ? "a large file" : bytesOf(file));
    }
    return kept;
}

}  // namespace

class SaveStoreTest : public SaveFolderFixture {
  protected:
    // The fixture's own set-up runs first, then the starting data gets gem 7. A test that finds 7
    // in a save can tell that it came from there and not from a save or backup with another
    // number.
    void SetUp() override {
        SaveFolderFixture::SetUp();
        useStartingData(withGem(7));
    }
};

// With no save in the folder, bootstrap() both writes the starting data and loads it. No backup
// appears, since there was no earlier save to keep.
TEST_F(SaveStoreTest, FirstStartCreatesTheFileFromTheStartingData) {
    SaveStore store;
    store.bootstrap();

    EXPECT_TRUE(Log::contains("未找到plist文件，创建"));
    // The two messages differ in their first character, so neither can be found inside the other.
    EXPECT_FALSE(Log::contains("已找到plist文件"));
    ASSERT_TRUE(saveExists());
    EXPECT_EQ(readSave(), withGem(7));
    EXPECT_EQ(store.root(), withGem(7));
    EXPECT_FALSE(fs::exists(SaveStore::backupPath()));
}

// The bytes have to be copied: parsing the asset and serializing the tree again would lose the odd
// spacing and fail the byte comparison.
TEST_F(SaveStoreTest, FirstStartCopiesTheStartingDataAsWritten) {
    // Written by another hand than ours: other spacing, and a line break in a text.
    const auto asset = engine::FileUtils::instance().resolveAsset(SaveStore::kStartingDataAsset);
    ASSERT_TRUE(asset);
    std::string bytes = bytesOf(*asset);
    // 6 is the length of `<dict>`, so the blanks land just inside the first dictionary, between
    // elements, and change the bytes but no value.
    bytes.insert(bytes.find("<dict>") + 6, "\n\n   ");
    // 8 is the length of `<string>`; the insertion therefore starts the first text value and
    // changes the tree as well as the bytes.
    const std::size_t textStart = bytes.find("<string>") + 8;
    bytes.insert(textStart, "a\nb ");
    writeBytes(*asset, bytes);
    // Parsed from the edited bytes, so the expected tree includes the altered text.
    const auto shipped = engine::plist::parse(bytes);
    ASSERT_TRUE(shipped);
    SaveStore store;
    store.bootstrap();
    // Taken after bootstrap(), so the difference checked below covers just the two reads that
    // follow.
    const std::size_t parsed = SaveStore::parsedFiles();
    SaveStore later;
    ASSERT_TRUE(later.read());
    SaveStore again;
    ASSERT_TRUE(again.read());

    EXPECT_EQ(bytesOf(savePath()), bytes);
    EXPECT_EQ(store.root(), Value(*shipped));
    EXPECT_EQ(later.root(), Value(*shipped));
    EXPECT_EQ(again.root(), Value(*shipped));
    // The first read parses the file; the next takes the tree that one kept.
    EXPECT_EQ(SaveStore::parsedFiles(), parsed + 1);
}

// Bad starting data comes in two kinds: text that breaks off inside the dictionary, and a
// well-formed save with one slot too few. Neither may reach the disk, and the store must stay
// unwritable so that a later write() cannot save what it holds.
TEST_F(SaveStoreTest, StartingDataThatIsNoWholeSaveWritesNothing) {
    const auto asset = engine::FileUtils::instance().resolveAsset(SaveStore::kStartingDataAsset);
    ASSERT_TRUE(asset);
    Value fourSlots = withGem(7);
    (*fourSlots.dict())[keys::kAllSave].list()->pop_back();
    const std::string damaged[] = {"<plist><dict><key>gem</key>",
                                   engine::plist::serialize(*fourSlots.dict())};
    for (const std::string& bytes : damaged) {
        writeBytes(*asset, bytes);
        SaveStore store;
        store.bootstrap();

        EXPECT_FALSE(store.isWritable());
        EXPECT_FALSE(store.write());
        EXPECT_EQ(filesIn(folder), 0u) << "a save or a temporary was written";
    }
}

// The starting data changes to gem 99 once the save exists, so reading 3 shows that an existing
// save wins over it.
TEST_F(SaveStoreTest, LaterStartsUseTheFileAsItIs) {
    writeSave(withGem(3));
    const std::string before = bytesOf(savePath());
    // The time is compared as well as the bytes, because rewriting the same content would leave
    // the bytes equal.
    const auto stamp = fs::last_write_time(savePath());
    useStartingData(withGem(99));

    SaveStore store;
    store.bootstrap();

    EXPECT_TRUE(Log::contains("已找到plist文件"));
    EXPECT_FALSE(Log::contains("未找到plist文件，创建"));
    EXPECT_EQ(bytesOf(savePath()), before);
    EXPECT_EQ(fs::last_write_time(savePath()), stamp);
    EXPECT_EQ(store[keys::kGem].asInt(), 3);
}

// bootstrap() has to keep the damaged bytes unchanged under damagedPath(1) and put the backup's
// game back at savePath(). Gem 5 is expected and not 7, so the starting data is no more than the
// last resort.
TEST_F(SaveStoreTest, DamagedFileIsMovedAsideAndTheBackupTakesOver) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The first text breaks off and fails to parse. The other two parse, but `allSave` is missing
    // or is not a list, so the check has to look at the content too.
    const Case cases[] = {
        {"not a property list", "<plist><dict><key>allSave"},
        {"no slots",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>gem</key>"
         "<integer>1</integer></dict></plist>"},
        {"slots not a list",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>allSave"
         "</key><string>x</string></dict></plist>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder. A damaged file left by the case before would hold number 1,
        // and this case's bytes would go to number 2.
        for (const fs::path& file :
             {savePath(), SaveStore::backupPath(), SaveStore::damagedPath(1)}) {
            fs::remove(file);
        }
        Log::clear();
        {
            // A good game saved twice leaves the first save as the backup.
            SaveStore played;
            writeSave(withGem(5));
            ASSERT_TRUE(played.read());
            played.set(keys::kGem, 6);
            ASSERT_TRUE(played.write());
        }
        // By now the save holds 6 and the backup 5. This overwrites the 6, so a 5 found below can
        // only come from the backup.
        writeBytes(savePath(), c.bytes);

        SaveStore store;
        store.bootstrap();

        EXPECT_TRUE(Log::contains("已找到plist文件"));
        EXPECT_TRUE(Log::contains("kept aside"));
        EXPECT_EQ(bytesOf(SaveStore::damagedPath(1)), c.bytes);
        EXPECT_EQ(store[keys::kGem].asInt(), 5);
        EXPECT_EQ(readSave(), withGem(5));
    }
}

// Neither the save nor the backup can be used, so the start falls back to the starting data, yet
// no damaged file may be lost on the way, not even one kept by an earlier start.
TEST_F(SaveStoreTest, DamagedFileWithoutAGoodBackupStartsOver) {
    writeBytes(SaveStore::damagedPath(1), "an older damaged file");
    writeBytes(SaveStore::backupPath(), "damaged too");
    writeBytes(savePath(), "garbage");

    SaveStore store;
    store.bootstrap();
    EXPECT_EQ(readSave(), withGem(7));
    EXPECT_EQ(store[keys::kGem].asInt(), 7);
    // The writes of play replace the backup too.
    store.set(keys::kGem, 8);
    ASSERT_TRUE(store.write());
    // The first write can put only the 7 of the start into the backup. The second finds the 8 as
    // the previous save, which is why the backup ends at 8.
    ASSERT_TRUE(store.write());

    // Number 1 was taken and is left alone; the damaged save gets 2 and the damaged backup 3.
    EXPECT_EQ(keptAside(),
              (std::vector<std::string>{"an older damaged file", "garbage", "damaged too"}));
    EXPECT_EQ(gemIn(SaveStore::backupPath()), 8);
}

// While the folder refuses writes, stores must still show the backup's gem 5, report their tree as
// unsaved and leave both files as they are. The first start after writes work again does the
// replacement.
TEST_F(SaveStoreTest, ADamagedSaveThatCannotBeReplacedShowsTheBackupUntilWritesWork) {
    const struct {
        const char* name;
        engine::AtomicWriteStep refused;
    } folders[] = {{"read-only", engine::AtomicWriteStep::Rename},
                   {"full", engine::AtomicWriteStep::WriteBytes}};
    for (const auto& folderCase : folders) {
        SCOPED_TRACE(folderCase.name);
        fs::remove_all(folder);
        useStartingData(withGem(7));
        ASSERT_TRUE(engine::plist::writeFile(*withGem(5).dict(), SaveStore::backupPath()));
        writeBytes(savePath(), "garbage");
        const std::string backup = bytesOf(SaveStore::backupPath());
        {
            // The fault holds until the end of this block, so `next` below starts with working
            // writes.
            const engine::AtomicWriteFault fault(folderCase.refused);
            SaveStore title;
            title.bootstrap();
            EXPECT_EQ(title[keys::kGem].asInt(), 5);
            // Three rounds show that repeated reads and refused writes do not pile up files.
            for (int scene = 0; scene < 3; ++scene) {
                SaveStore screen;
                EXPECT_TRUE(screen.read());
                EXPECT_EQ(screen[keys::kGem].asInt(), 5);
                // The tree shown is the backup's, while the file at savePath() is still the
                // garbage; the flag reports that difference.
                EXPECT_TRUE(screen.isUnsaved());
                screen.set(keys::kGem, 6);
                EXPECT_FALSE(screen.write());
            }
            EXPECT_EQ(bytesOf(savePath()), "garbage");
            EXPECT_EQ(bytesOf(SaveStore::backupPath()), backup);
            // A full folder may still take a second name for the damaged file, once.
            EXPECT_LE(keptAside().size(), 1u);
            // The 2 are the damaged save and the backup. A temporary left by a refused write would
            // make the count too large.
            EXPECT_EQ(filesIn(folder), 2 + keptAside().size());
        }

        SaveStore next;
        next.bootstrap();

        EXPECT_FALSE(next.isUnsaved());
        EXPECT_EQ(next[keys::kGem].asInt(), 5);
        EXPECT_EQ(readSave(), withGem(5));
        // Restoring the save replaces garbage, and that garbage must not become the new backup, or
        // the last good copy would be gone.
        EXPECT_EQ(bytesOf(SaveStore::backupPath()), backup);
        EXPECT_EQ(keptAside(), std::vector<std::string>{"garbage"});
    }
}

// The backup trails the save by one write: writing 2 keeps 1, then writing 3 keeps 2. The second
// write is needed to show that a backup already there gets replaced.
TEST_F(SaveStoreTest, WritingKeepsThePreviousFileAsBackup) {
    writeSave(withGem(1));
    SaveStore store;
    ASSERT_TRUE(store.read());
    store.set(keys::kGem, 2);
    ASSERT_TRUE(store.write());
    EXPECT_EQ(readSave()[keys::kGem].asInt(), 2);

    store.set(keys::kGem, 3);
    ASSERT_TRUE(store.write());

    EXPECT_EQ(readSave()[keys::kGem].asInt(), 3);
    auto kept = engine::plist::readFile(SaveStore::backupPath());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(Value(*kept)[keys::kGem].asInt(), 2);
}

// With no backup to fall back on, read() fails. From then on set() may change the tree in memory,
// but write() and resetSlot() both refuse, so the unreadable file stays there byte for byte.
TEST_F(SaveStoreTest, CopyWhoseReadFailedIsNeverWritten) {
    writeBytes(savePath(), "garbage");
    SaveStore store;
    EXPECT_FALSE(store.read());
    store.set(keys::kGem, 9);

    EXPECT_FALSE(store.write());
    EXPECT_FALSE(store.resetSlot(0));
    EXPECT_EQ(bytesOf(savePath()), "garbage");
    EXPECT_FALSE(fs::exists(SaveStore::backupPath()));

    // A store on which neither read() nor bootstrap() ran refuses as well, because its tree never
    // came from a file.
    SaveStore neverRead;
    EXPECT_FALSE(neverRead.write());
}

// Slots get their own money, "100" to "104", and the tutorial key gets a value too, so a reset
// that hits another slot or key shows up when the whole trees are compared.
TEST_F(SaveStoreTest, SlotResetTouchesOnlyThatSlot) {
    Value root = sample::save();
    for (int i = 0; i < SaveStore::kSlotCount; ++i) {
        ASSERT_TRUE(setSlotKey(root, i, keys::kMoney, Value(std::to_string(100 + i))));
        ASSERT_TRUE(setSlotKey(root, i, keys::kIsType, Value("1")));
    }
    (*root.dict())[keys::kTutorial] = 2;
    writeSave(root);
    SaveStore store;
    ASSERT_TRUE(store.read());

    // No write() follows: resetSlot() changes the tree and saves it in one call.
    ASSERT_TRUE(store.resetSlot(2));

    // The expected slot 2 is a copy of the template the save itself carries under kDelSave.
    Value expected = root;
    ASSERT_TRUE(expected.findPath("allSave")->setAt(2, expected[keys::kDelSave]));
    EXPECT_EQ(readSave(), expected);
}

TEST_F(SaveStoreTest, PositionsOutsideTheSlotsReadAsNoneAndAreNotWritten) {
    // 5 is the first position past slots 0 to 4, -1 is the last before them, and 99999999999 does
    // not fit a 32-bit int. What currentIndex() returns, not the text, decides below whether a
    // case counts as outside.
    for (const char* selectLoad : {"5", "-1", "abc", "99999999999"}) {
        SCOPED_TRACE(selectLoad);
        Value root = sample::save();
        (*root.dict())[keys::kSelectLoad] = selectLoad;
        writeSave(root);
        SaveStore store;
        ASSERT_TRUE(store.read());
        const int index = store.currentIndex();
        if (index >= 0 && index < SaveStore::kSlotCount) continue;  // "abc" reads as slot 0

        // A slot outside reads as none, and looking up a key in it still works, so readers get 0
        // or an empty text without checking the position first.
        EXPECT_TRUE(store.currentSlot().isNone());
        EXPECT_EQ(store.currentSlot()[keys::kMoney].asInt(), 0);
        EXPECT_EQ(store.currentSlot()[keys::kMoney].asString(), "");
        Log::clear();
        // Editing reports the missing slot with a null pointer and a log line, so callers must
        // test the pointer before they write through it.
        EXPECT_EQ(store.editCurrentSlot(), nullptr);
        EXPECT_TRUE(Log::contains("does not exist"));
        EXPECT_FALSE(store.resetSlot(index));
        EXPECT_EQ(readSave(), root);
    }
}

TEST_F(SaveStoreTest, CurrentSlotIsTheSlotAtSelectLoad) {
    Value root = sample::save();
    ASSERT_TRUE(setSlotKey(root, 3, keys::kMoney, Value(120)));
    writeSave(root);
    SaveStore store;
    ASSERT_TRUE(store.read());

    // The position is stored as text, 3 as "3", the same form the save files in these tests use.
    store.setCurrentIndex(3);

    EXPECT_EQ(store[keys::kSelectLoad], Value("3"));
    EXPECT_EQ(store.currentSlot()[keys::kMoney].asInt(), 120);
    ASSERT_NE(store.editCurrentSlot(), nullptr);
    // The pointer leads into the store's own tree, so the change shows through slot(3) without a
    // write(). Money reads as an integer whether it is held as the number 120 or the text "121".
    EXPECT_TRUE(setKey(*store.editCurrentSlot(), keys::kMoney, Value("121")));
    EXPECT_EQ(store.slot(3)[keys::kMoney].asInt(), 121);
}

// bootstrap() picks leftovers by name and kind: a regular file named with a dot, the save's or
// backup's file name, `.tmp.` and two numbers. Anything else in the folder has to survive.
TEST_F(SaveStoreTest, StartRemovesWhatInterruptedWritesLeftAndNothingElse) {
    writeSave(withGem(4));
    writeBytes(SaveStore::backupPath(), "backup");
    writeBytes(SaveStore::damagedPath(1), "damaged");
    const fs::path outside = folder / "elsewhere";
    fs::create_directories(outside);
    writeBytes(outside / "kept", "a file a link points at");

    // last_write_time() takes times of this clock, so system_clock would not fit here.
    const auto now = fs::file_time_type::clock::now();
    const struct {
        const char* name;
        // Ages run from 0 hours to 90 days, since a leftover is removed however new it is.
        std::chrono::hours age;
    } leftovers[] = {
        {".CasterPlist.plist.tmp.4242.0", std::chrono::hours(24 * 90)},
        {".CasterPlist.plist.tmp.4242.1", std::chrono::hours(24)},
        {".CasterPlist.plist.tmp.17.3", std::chrono::hours(0)},
        {".CasterPlist.plist.bak.tmp.17.4", std::chrono::hours(2)},
    };
    for (const auto& leftover : leftovers) {
        writeBytes(folder / leftover.name, std::string(1000, '<'));
        fs::last_write_time(folder / leftover.name, now - leftover.age);
    }
    // Near misses, in order: a letter where a number belongs, one number instead of two, another
    // file's name, no leading dot, and an unrelated file.
    const char* others[] = {".CasterPlist.plist.tmp.x.1", ".CasterPlist.plist.tmp.1",
                            ".Other.plist.tmp.1.2", "CasterPlist.plist.tmp.1.2", "notes.txt"};
    for (const char* other : others) writeBytes(folder / other, "mine");
    // This folder and the link below have matching names but are not regular files, so both must
    // stay. Following the link would reach the file it points at.
    fs::create_directories(folder / ".CasterPlist.plist.tmp.5.5");
    fs::create_symlink(outside / "kept", folder / ".CasterPlist.plist.tmp.6.6");

    SaveStore store;
    store.bootstrap();

    for (const auto& leftover : leftovers) EXPECT_FALSE(fs::exists(folder / leftover.name));
    for (const char* other : others) EXPECT_EQ(bytesOf(folder / other), "mine") << other;
    EXPECT_TRUE(fs::is_directory(folder / ".CasterPlist.plist.tmp.5.5"));
    EXPECT_TRUE(fs::is_symlink(folder / ".CasterPlist.plist.tmp.6.6"));
    EXPECT_EQ(bytesOf(outside / "kept"), "a file a link points at");
    EXPECT_EQ(bytesOf(SaveStore::backupPath()), "backup");
    EXPECT_EQ(bytesOf(SaveStore::damagedPath(1)), "damaged");
    EXPECT_EQ(readSave(), withGem(4));
    // Four leftovers of 1000 bytes each give the 4 and the 4000; counting a near miss, the folder
    // or the link would change the message.
    EXPECT_TRUE(
        Log::contains("removed 4 leftover temporary file(s) of interrupted saves, 4000 bytes"));
}

// A whole save has exactly five slots and each one is a dictionary. A file that parses but breaks
// this rule is handled like a damaged one: kept aside, with the backup put in its place.
TEST_F(SaveStoreTest, StartKeepsAsideAFileThatIsNoWholeSave) {
    const auto withSlots = [](ValueList slots) {
        Value root = withGem(3);
        (*root.dict())[keys::kAllSave] = std::move(slots);
        return root;
    };
    const ValueList five(SaveStore::kSlotCount, sample::emptySlot());
    ValueList oneAList = five;
    // The count is right here, but slot 3 is a list holding a slot, so checking the length alone
    // would accept it.
    oneAList[3] = ValueList{sample::emptySlot()};
    const struct {
        const char* name;
        Value root;
        bool whole;
    } cases[] = {
        {"an empty list", withSlots({}), false},
        {"four slots", withSlots(ValueList(4, sample::emptySlot())), false},
        {"six slots", withSlots(ValueList(6, sample::emptySlot())), false},
        {"five texts", withSlots(ValueList(5, Value("slot"))), false},
        {"a slot that is a list", withSlots(oneAList), false},
        {"a good file", withSlots(five), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        useStartingData(withGem(7));
        Log::clear();
        writeSave(withGem(5));
        {
            SaveStore played;  // the good file becomes the backup
            ASSERT_TRUE(played.read());
            ASSERT_TRUE(played.write());
        }
        writeSave(c.root);
        const std::string bytes = bytesOf(savePath());

        SaveStore store;
        store.bootstrap();
        store.set(keys::kTutorial, 1);
        // Two writes, because the first backs up the file as bootstrap() left it and the second
        // backs up the one just written. Had the broken file stayed in place, it would have
        // reached the backup this way.
        ASSERT_TRUE(store.write());
        ASSERT_TRUE(store.write());

        EXPECT_EQ(fs::exists(SaveStore::damagedPath(1)), !c.whole);
        if (!c.whole) {
            EXPECT_EQ(bytesOf(SaveStore::damagedPath(1)), bytes);
        }
        EXPECT_EQ(Log::contains("is not a save"), !c.whole);
        // withSlots() builds on gem 3, so the whole file keeps its 3, while a refused one gives
        // way to the backup's 5.
        EXPECT_EQ(store[keys::kGem].asInt(), c.whole ? 3 : 5);
        Value backup(*engine::plist::readFile(SaveStore::backupPath()));
        EXPECT_EQ(backup[keys::kAllSave].size(), 5u);
        EXPECT_TRUE(backup.atPath("allSave/4").isDict());
    }
}

// read() takes the four-slot file as it is, without the repair bootstrap() would do. The writes
// that follow must still save the changes of play, but may not copy that file over the good
// backup.
TEST_F(SaveStoreTest, BackupIsNeverReplacedByAFileThatIsNoWholeSave) {
    writeSave(withGem(5));
    {
        SaveStore played;
        ASSERT_TRUE(played.read());
        ASSERT_TRUE(played.write());
    }
    Value broken = withGem(6);
    (*broken.dict())[keys::kAllSave] = ValueList(4, sample::emptySlot());
    writeSave(broken);

    SaveStore scene;  // a screen reads the file as it is
    ASSERT_TRUE(scene.read());
    // The tree still has four slots after the first write, so the second write finds a broken
    // previous file again and has to skip the backup as well.
    for (int gem : {8, 9}) {
        scene.set(keys::kGem, gem);
        ASSERT_TRUE(scene.write());
    }

    EXPECT_EQ(readSave()[keys::kGem].asInt(), 9);
    EXPECT_EQ(Value(*engine::plist::readFile(SaveStore::backupPath())), withGem(5));
    EXPECT_TRUE(Log::contains("save backup left as it is"));
}

// An empty slot is normally filled from the save's own template. When that is missing, a text or a
// list, the one in the starting data is used, both for resetting a slot and for starting a new
// game.
TEST_F(SaveStoreTest, MissingTemplateIsTakenFromTheStartingData) {
    Value starting = withGem(7);
    // The odd money text marks the starting data's template, so a slot filled from it can be
    // recognized.
    setKey(*starting.find(keys::kDelSave), keys::kMoney, Value("template money"));
    useStartingData(starting);
    for (const Value& own : {Value(), Value("text"), Value(ValueList{})}) {
        SCOPED_TRACE(engine::kindName(own.kind()));
        Value root = sample::save();
        for (int i = 0; i < SaveStore::kSlotCount; ++i) {
            ASSERT_TRUE(setSlotKey(root, i, keys::kIsType, Value("1")));
        }
        // Slot 3, the current one, is a list and cannot be edited as it stands;
        // editCurrentSlotForNewGame() has to fill it from the template before it returns a
        // pointer.
        ASSERT_TRUE(root.find(keys::kAllSave)->setAt(3, Value(ValueList{})));
        (*root.dict())[keys::kSelectLoad] = "3";
        // The none case means a save without the key, so the key is erased; the last check then
        // reads the absent key as none.
        if (own.isNone()) {
            root.dict()->erase(keys::kDelSave);
        } else {
            (*root.dict())[keys::kDelSave] = own;
        }
        writeSave(root);
        SaveStore store;
        ASSERT_TRUE(store.read());

        ASSERT_TRUE(store.resetSlot(1));
        Value* fresh = store.editCurrentSlotForNewGame();

        EXPECT_EQ(readSave().atPath("allSave/1"), starting[keys::kDelSave]);
        EXPECT_EQ(readSave().atPath("allSave/0/isType"), Value("1"));
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(*fresh, starting[keys::kDelSave]);
        // The borrowed template fills slots only. The save's own entry stays as it was, wrong kind
        // included.
        EXPECT_EQ(readSave()[keys::kDelSave], own);
    }
}

// The template is gone from both the save and the starting data, so there is nothing to fill the
// slot with, and resetSlot() must refuse before it changes the file.
TEST_F(SaveStoreTest, NothingIsResetWithoutAnyTemplate) {
    Value starting = withGem(7);
    starting.dict()->erase(keys::kDelSave);
    useStartingData(starting);
    Value root = sample::save();
    root.dict()->erase(keys::kDelSave);
    ASSERT_TRUE(setSlotKey(root, 2, keys::kIsType, Value("1")));
    writeSave(root);
    SaveStore store;
    ASSERT_TRUE(store.read());

    EXPECT_FALSE(store.resetSlot(2));
    EXPECT_EQ(readSave(), root);
    EXPECT_TRUE(Log::contains("no empty-slot template"));
}

// Takes nine pairs of save and backup states and, for each, stops bootstrap() after more and more
// file steps. A normal start after the stop must then find the right game: gem 5 where a good
// backup existed, otherwise the 7 of the starting data.
TEST_F(SaveStoreTest, StartKilledAtAnyStepLosesNoGame) {
    enum class Found { Missing, Damaged, TooLarge };
    const struct {
        const char* name;
        Found found;
    } saves[] = {{"save missing", Found::Missing},
                 {"save damaged", Found::Damaged},
                 {"save too large", Found::TooLarge}};
    enum class Backup { Good, Missing, Damaged };
    const struct {
        const char* name;
        Backup backup;
    } backups[] = {{"good backup", Backup::Good},
                   {"no backup", Backup::Missing},
                   {"damaged backup", Backup::Damaged}};
    for (const auto& backup : backups) {
        const bool goodBackup = backup.backup == Backup::Good;
        for (const auto& save : saves) {
            bool killedMidway = true;
            // The number of steps is not fixed here: the loop goes on until a start finishes
            // without reaching the kill. That complete run still goes through the checks below
            // before the loop ends.
            for (int stepsDone = 0; killedMidway; ++stepsDone) {
                SCOPED_TRACE(std::string(save.name) + ", " + backup.name + ", killed after step " +
                             std::to_string(stepsDone));
                fs::remove_all(folder);
                useStartingData(withGem(7));
                if (goodBackup) {
                    ASSERT_TRUE(
                        engine::plist::writeFile(*withGem(5).dict(), SaveStore::backupPath()));
                }
                if (backup.backup == Backup::Damaged) {
                    writeBytes(SaveStore::backupPath(), "damaged backup");
                }
                if (save.found == Found::Damaged) writeBytes(savePath(), "garbage");
                if (save.found == Found::TooLarge) {
                    // resize_file() needs an existing file, so an empty one is made first and then
                    // grown to one byte more than a read takes.
                    writeBytes(savePath(), "");
                    fs::resize_file(savePath(), engine::FileUtils::kMaxReadBytes + 1);
                }
                {
                    const engine::FileStepKill kill(stepsDone);
                    SaveStore killed;
                    killed.bootstrap();
                    killedMidway = kill.reached();
                }
                if (goodBackup) {
                    // Right after the kill, gem 5 may be in the save or the backup, but must be in
                    // at least one of them, so no step may give up one copy before the other is
                    // complete.
                    EXPECT_TRUE(gemIn(savePath()) == 5 || gemIn(SaveStore::backupPath()) == 5);
                }

                SaveStore next;
                next.bootstrap();

                const int expected = goodBackup ? 5 : 7;
                EXPECT_EQ(next[keys::kGem].asInt(), expected);
                EXPECT_TRUE(next.isWritable());
                EXPECT_EQ(gemIn(savePath()), expected);
                if (goodBackup) {
                    EXPECT_EQ(gemIn(SaveStore::backupPath()), 5);
                }
                // Number 1 must exist whether the killed start or the next one kept the file
                // aside.
                if (save.found != Found::Missing) {
                    EXPECT_TRUE(fs::exists(SaveStore::damagedPath(1)));
                }
                if (backup.backup == Backup::Damaged) {
                    ASSERT_TRUE(next.write());
                    const std::vector<std::string> kept = keptAside();
                    // Exactly one copy: the damaged backup is neither lost nor kept twice by the
                    // killed start, the next start and the write.
                    EXPECT_EQ(std::count(kept.begin(), kept.end(), "damaged backup"), 1);
                    EXPECT_EQ(gemIn(SaveStore::backupPath()), 7);
                }
            }
        }
    }
}

// Fails the steps of a write one after the other. Whichever step fails, the old save stays
// readable with gem 1 and write() reports false.
TEST_F(SaveStoreTest, FailedWriteLeavesNothingBehindAndTheFileAsItWas) {
    const engine::AtomicWriteStep steps[] = {
        engine::AtomicWriteStep::CreateFolder, engine::AtomicWriteStep::CreateTemporary,
        engine::AtomicWriteStep::WriteBytes, engine::AtomicWriteStep::SyncFile,
        engine::AtomicWriteStep::Rename};
    for (const auto step : steps) {
        SCOPED_TRACE(static_cast<int>(step));
        fs::remove_all(folder);
        writeSave(withGem(1));
        SaveStore store;
        ASSERT_TRUE(store.read());
        store.set(keys::kGem, 2);
        {
            const engine::AtomicWriteFault fault(step);
            EXPECT_FALSE(store.write());
        }
        EXPECT_EQ(gemIn(savePath()), 1);
        // An upper limit and not an exact count, because it depends on the step whether the backup
        // was already made.
        EXPECT_LE(filesIn(folder), 2u) << "only the save and its backup";
        // A new store is used so that a tree kept from the refused write would show up here as gem
        // 2.
        SaveStore reread;
        ASSERT_TRUE(reread.read());
        EXPECT_EQ(reread[keys::kGem].asInt(), 1);
    }
}

// A document larger than kMaxReadBytes could be written but not loaded again, so write() checks
// the serialized size and refuses, leaving the old save in place.
TEST_F(SaveStoreTest, WriteTheReaderWouldRefuseIsRefused) {
    writeSave(withGem(1));
    SaveStore store;
    ASSERT_TRUE(store.read());
    // The text fits; with the markup around it the document does not.
    store.set(keys::kPersonData, std::string(engine::FileUtils::kMaxReadBytes - 100, 'x'));

    EXPECT_FALSE(store.write());
    EXPECT_TRUE(Log::contains("more than a read takes"));
    EXPECT_EQ(gemIn(savePath()), 1);
    // One file means that neither a backup nor a temporary was left by the refusal.
    EXPECT_EQ(filesIn(folder), 1u);
}

TEST_F(SaveStoreTest, TheTreeKeptForAWriteServesOnlyThatWrite) {
    writeSave(withGem(1));
    SaveStore store;
    ASSERT_TRUE(store.read());
    // Keys gone and slots fewer than the file's: the next read takes exactly what was written.
    store.root().dict()->erase(keys::kPersonData);
    store.root().dict()->find(keys::kAllSave)->second.list()->pop_back();
    store.set(keys::kGem, 2);
    ASSERT_TRUE(store.write());
    const std::size_t parsed = SaveStore::parsedFiles();
    SaveStore next;
    ASSERT_TRUE(next.read());
    EXPECT_EQ(next.root(), store.root());
    // An unchanged count shows that the read took the tree kept by the write and did not parse the
    // file.
    EXPECT_EQ(SaveStore::parsedFiles(), parsed);

    // A failed write's tree is not taken for the starting data written after it.
    store.set(keys::kGem, 3);
    {
        const engine::AtomicWriteFault fault(engine::AtomicWriteStep::Rename);
        EXPECT_FALSE(store.write());
    }
    // With the save and the backup gone, the start has to write the starting data. Reading 2 or 3
    // afterwards would mean a tree of an earlier write was taken for this file.
    fs::remove(savePath());
    fs::remove(SaveStore::backupPath());
    SaveStore fresh;
    fresh.bootstrap();
    SaveStore afterStart;
    ASSERT_TRUE(afterStart.read());
    EXPECT_EQ(afterStart.root(), withGem(7));
}

TEST_F(SaveStoreTest, ReadsParseOnlyWhatChanged) {
    // Six-digit gems are easy to find in the file's bytes and can be swapped for others of the
    // same length.
    writeSave(withGem(424242));
    SaveStore first;
    ASSERT_TRUE(first.read());
    const std::size_t parsed = SaveStore::parsedFiles();

    SaveStore second;
    ASSERT_TRUE(second.read());
    second.set(keys::kGem, 525252);
    ASSERT_TRUE(second.write());
    SaveStore third;
    ASSERT_TRUE(third.read());
    third.set(keys::kGem, 3);  // the kept tree is not this copy
    SaveStore fourth;
    ASSERT_TRUE(fourth.read());

    // The second, third and fourth read all used a kept tree, the last two the one kept by the
    // write of 525252. The 3 set in `third` was not written and must not reach `fourth`.
    EXPECT_EQ(SaveStore::parsedFiles(), parsed);
    EXPECT_EQ(fourth[keys::kGem].asInt(), 525252);

    // Changed by someone else: same size, in place, at once.
    std::string changed = bytesOf(savePath());
    const std::size_t at = changed.find("525252");
    ASSERT_NE(at, std::string::npos);
    // Six digits replace six digits, so the file size stays the same and comparing sizes alone
    // would miss the change.
    changed.replace(at, 6, "636363");
    writeBytes(savePath(), changed);
    SaveStore fifth;
    ASSERT_TRUE(fifth.read());
    EXPECT_EQ(fifth[keys::kGem].asInt(), 636363);
    EXPECT_EQ(SaveStore::parsedFiles(), parsed + 1);
}
