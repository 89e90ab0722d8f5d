#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "save/Keys.h"
#include "save/SaveStore.h"
#include "tests/support/SampleSave.h"
#include "tests/support/SaveFolderFixture.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::Value;

namespace {

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

Value withGem(int gem) {
    Value root = sample::save();
    (*root.dict())[keys::kGem] = gem;
    return root;
}

}  // namespace

class SaveStoreTest : public SaveFolderFixture {
  protected:
    void SetUp() override {
        SaveFolderFixture::SetUp();
        useStartingData(withGem(7));
    }
};

TEST_F(SaveStoreTest, FirstStartCreatesTheFileFromTheStartingData) {
    SaveStore store;
    store.bootstrap();

    EXPECT_TRUE(Log::contains("未找到plist文件，创建"));
    EXPECT_FALSE(Log::contains("已找到plist文件"));
    ASSERT_TRUE(saveExists());
    EXPECT_EQ(readSave(), withGem(7));
    EXPECT_EQ(store.root(), withGem(7));
    EXPECT_FALSE(fs::exists(SaveStore::backupPath()));
}

TEST_F(SaveStoreTest, LaterStartsUseTheFileAsItIs) {
    writeSave(withGem(3));
    const std::string before = bytesOf(savePath());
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

TEST_F(SaveStoreTest, DamagedFileIsMovedAsideAndTheBackupTakesOver) {
    struct Case {
        const char* name;
        std::string bytes;
    };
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
        writeBytes(savePath(), c.bytes);

        SaveStore store;
        store.bootstrap();

        EXPECT_TRUE(Log::contains("已找到plist文件"));
        EXPECT_TRUE(Log::contains("moved aside"));
        EXPECT_EQ(bytesOf(SaveStore::damagedPath(1)), c.bytes);
        EXPECT_EQ(store[keys::kGem].asInt(), 5);
        EXPECT_EQ(readSave(), withGem(5));
    }
}

TEST_F(SaveStoreTest, DamagedFileWithoutAGoodBackupStartsOver) {
    writeBytes(SaveStore::damagedPath(1), "an older damaged file");
    writeBytes(SaveStore::backupPath(), "damaged too");
    writeBytes(savePath(), "garbage");

    SaveStore store;
    store.bootstrap();

    EXPECT_EQ(bytesOf(SaveStore::damagedPath(1)), "an older damaged file");
    EXPECT_EQ(bytesOf(SaveStore::damagedPath(2)), "garbage");
    EXPECT_EQ(readSave(), withGem(7));
    EXPECT_EQ(store[keys::kGem].asInt(), 7);
}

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

TEST_F(SaveStoreTest, CopyWhoseReadFailedIsNeverWritten) {
    writeBytes(savePath(), "garbage");
    SaveStore store;
    EXPECT_FALSE(store.read());
    store.set(keys::kGem, 9);

    EXPECT_FALSE(store.write());
    EXPECT_FALSE(store.resetSlot(0));
    EXPECT_EQ(bytesOf(savePath()), "garbage");
    EXPECT_FALSE(fs::exists(SaveStore::backupPath()));

    SaveStore neverRead;
    EXPECT_FALSE(neverRead.write());
}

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

    ASSERT_TRUE(store.resetSlot(2));

    Value expected = root;
    ASSERT_TRUE(expected.findPath("allSave")->setAt(2, expected[keys::kDelSave]));
    EXPECT_EQ(readSave(), expected);
}

TEST_F(SaveStoreTest, PositionsOutsideTheSlotsReadAsNoneAndAreNotWritten) {
    for (const char* selectLoad : {"5", "-1", "abc", "99999999999"}) {
        SCOPED_TRACE(selectLoad);
        Value root = sample::save();
        (*root.dict())[keys::kSelectLoad] = selectLoad;
        writeSave(root);
        SaveStore store;
        ASSERT_TRUE(store.read());
        const int index = store.currentIndex();
        if (index >= 0 && index < SaveStore::kSlotCount) continue;  // "abc" reads as slot 0

        EXPECT_TRUE(store.currentSlot().isNone());
        EXPECT_EQ(store.currentSlot()[keys::kMoney].asInt(), 0);
        EXPECT_EQ(store.currentSlot()[keys::kMoney].asString(), "");
        Log::clear();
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

    store.setCurrentIndex(3);

    EXPECT_EQ(store[keys::kSelectLoad], Value("3"));
    EXPECT_EQ(store.currentSlot()[keys::kMoney].asInt(), 120);
    ASSERT_NE(store.editCurrentSlot(), nullptr);
    EXPECT_TRUE(setKey(*store.editCurrentSlot(), keys::kMoney, Value("121")));
    EXPECT_EQ(store.slot(3)[keys::kMoney].asInt(), 121);
}
