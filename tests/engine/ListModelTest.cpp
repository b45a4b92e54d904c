#include "ListModel.h"
#include "Bank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvona;

namespace {

void fill(ListModel &list)
{
    list.Clear();
    for (const BankEntry &entry : MasterEntries()) {
        list.AddItem(std::string(entry.title));
    }
}

// Where the cursor is left, as a desktop list leaves it: on a refused pick's row, on the row
// that takes an answered one's place (the one above, where the last row was answered), and on
// the first row after a restart.
TEST(ListModel, KeepsTheCursorWhereADesktopListDoes)
{
    ListModel list;
    fill(list);
    EXPECT_EQ(list.cursor(), 0);
    list.userSelect(3);
    list.SetListIndex(-1); // refused
    EXPECT_EQ(list.cursor(), 3);
    list.userSelect(5);
    list.RemoveItem(5); // answered
    list.SetListIndex(-1);
    EXPECT_EQ(list.cursor(), 5);
    EXPECT_EQ(list.List(list.cursor()), "Облаци");
    list.RemoveItem(0); // a row above it: the cursor stays on its row
    EXPECT_EQ(list.List(list.cursor()), "Облаци");
    list.userSelect(6);
    list.RemoveItem(6); // the last row
    EXPECT_EQ(list.cursor(), 5);
    fill(list); // restarted
    EXPECT_EQ(list.cursor(), 0);
    list.Clear();
    EXPECT_EQ(list.cursor(), -1);
    EXPECT_FALSE(list.userPressedKey("ArrowDown", 0, [] { return 4; })) << "an empty list takes no key";
}

// A list box's keys, each from where the one before left the cursor: what each picks (-1 for
// nothing) and where it leaves the cursor, the list showing four rows.
TEST(ListModel, TakesAListBoxsKeysAndFindsTitlesByTheirFirstLetters)
{
    struct Key
    {
        const char *key;
        double time; // in milliseconds
        int picked;
        int cursor;
    };
    const std::vector<Key> keys = {
        {"ArrowDown", 0, 1, 1}, {"End", 0, 8, 8}, {"ArrowDown", 0, -1, 8}, // nowhere to go
        {"Home", 0, 0, 0}, {"ArrowUp", 0, -1, 0}, {"PageDown", 0, 3, 3},   // by one row less than the list shows
        {"PageDown", 0, 6, 6}, {"PageUp", 0, 3, 3}, {" ", 0, 3, 3},        // Space picks the cursor's row
        {"е", 1000, 1, 1},                                                 // Едип цар
        {"Е", 1100, 2, 2},    // the same letter, a capital: on to Електра
        {"е", 1200, 1, 1},    // and round again to Едип цар
        {"о", 3000, 6, 6},    // Облаци
        {"р", 3500, 7, 7},    // "ор": Орестия
        {"м", 5000, 5, 5},    // Медея
        {"и", 6000, 4, 4},    // a second later: "и" alone, Илиада
        {"Tab", 7000, -1, 4}, // not the list's
    };
    ListModel list;
    fill(list);
    std::vector<int> picked;
    list.setClickListener([&] { picked.push_back(list.ListIndex()); });
    for (const Key &key : keys) {
        picked.clear();
        const bool taken = list.userPressedKey(key.key, key.time, [] { return 4; });
        EXPECT_EQ(taken, std::string(key.key) != "Tab") << key.key;
        EXPECT_EQ(picked, key.picked == -1 ? std::vector<int> {} : std::vector<int> {key.picked}) << key.key;
        EXPECT_EQ(list.cursor(), key.cursor) << key.key;
        list.SetListIndex(-1); // each pick is refused or answered, its highlight gone
    }

    // Latin capitals are folded too.
    list.Clear();
    list.AddItem("alpha");
    list.AddItem("Beta");
    EXPECT_TRUE(list.userPressedKey("b", 0, [] { return 4; }));
    EXPECT_TRUE(list.userPressedKey("A", 2000, [] { return 4; }));
    EXPECT_EQ(picked, (std::vector<int> {1, 0}));
}

} // namespace
