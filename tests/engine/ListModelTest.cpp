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
        {.key = "ArrowDown", .time = 0, .picked = 1, .cursor = 1},
        {.key = "End", .time = 0, .picked = 8, .cursor = 8},
        // nowhere to go
        {.key = "ArrowDown", .time = 0, .picked = -1, .cursor = 8},
        {.key = "Home", .time = 0, .picked = 0, .cursor = 0},
        {.key = "ArrowUp", .time = 0, .picked = -1, .cursor = 0},
        // by one row less than the list shows
        {.key = "PageDown", .time = 0, .picked = 3, .cursor = 3},
        {.key = "PageDown", .time = 0, .picked = 6, .cursor = 6},
        {.key = "PageUp", .time = 0, .picked = 3, .cursor = 3},
        // Space picks the cursor's row
        {.key = " ", .time = 0, .picked = 3, .cursor = 3},
        // Едип цар
        {.key = "е", .time = 1000, .picked = 1, .cursor = 1},
        // the same letter, a capital: on to Електра
        {.key = "Е", .time = 1100, .picked = 2, .cursor = 2},
        // and round again to Едип цар
        {.key = "е", .time = 1200, .picked = 1, .cursor = 1},
        // Облаци
        {.key = "о", .time = 3000, .picked = 6, .cursor = 6},
        // "ор": Орестия
        {.key = "р", .time = 3500, .picked = 7, .cursor = 7},
        // Медея
        {.key = "м", .time = 5000, .picked = 5, .cursor = 5},
        // a second later: "и" alone, Илиада
        {.key = "и", .time = 6000, .picked = 4, .cursor = 4},
        // not the list's
        {.key = "Tab", .time = 7000, .picked = -1, .cursor = 4},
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
