#include "editor/core/line_list.h"

#include <gmock/gmock.h>

#include <random>
#include <string>

namespace quorvan {
namespace {

TEST(LineList, NumbersAndLinksFollowRandomInsertionsAndRemovals)
{
    TLineList list;
    std::vector<std::string> expected;
    // A fixed seed gives the same sequence in every run, so a failure can be repeated.
    std::mt19937 random(1);
    for (int step = 0; step < 6000; ++step) {
        const int place = static_cast<int>(random() % (expected.size() + 1));
        // Place 0 is no line and cannot be removed. About one step in four removes, so the list
        // keeps growing.
        if (place > 0 && random() % 4 == 0) {
            list.Remove(list.At(place));
            expected.erase(expected.begin() + place - 1);
        } else {
            const std::string text = std::to_string(step) + std::string(random() % 250, 'x');
            list.SetText(list.InsertAfter(list.At(place)), text);
            expected.insert(expected.begin() + place, text);
        }
    }

    ASSERT_EQ(list.Count(), std::ssize(expected));
    int number = 1;
    for (const TLine* line = list.First(); line; line = line->Next(), ++number) {
        ASSERT_EQ(line->Text(), expected[number - 1]);
        ASSERT_EQ(list.NumberOf(line), number);
        ASSERT_EQ(list.At(number), line);
        ASSERT_EQ(line->Prev(), list.At(number - 1));
    }
    // The loop leaves number one above the last line, where At gives null.
    EXPECT_EQ(list.Last(), list.At(number - 1));
    EXPECT_EQ(list.At(number), nullptr);
}

TEST(LineList, TextAndAttributesMayBeReplacedByAPartOfThemselves)
{
    TLineList list;
    TLine* line = list.InsertAfter(nullptr);
    // 300 characters are cut to the limit. From offset 250 that leaves "xyzaa", five characters up
    // to 255.
    list.SetText(line, std::string(300, 'a').replace(250, 3, "xyz"));
    EXPECT_EQ(line->Length(), kMaxLineLength);
    list.SetText(line, line->Text().substr(250));
    EXPECT_EQ(line->Text(), "xyzaa");

    const std::vector<TOutputAttr> attrs(400, {7, TOutputAttr::Background, 41});
    list.SetAttrList(line, attrs);
    // The source is a view into the line's own storage, so the new list must be copied before the
    // old storage is released.
    list.SetAttrList(line, line->AttrList().last(2));
    EXPECT_THAT(std::vector(line->AttrList().begin(), line->AttrList().end()),
                testing::ElementsAre(attrs[0], attrs[0]));
}

// Text, colours and the real characters of stand-ins share one block, and changing one keeps the others.
TEST(LineList, KeepsColoursAndRealCharactersWhenTheOtherChanges)
{
    TLineList list;
    TLine* line = list.InsertAfter(nullptr);
    const std::vector<TOutputAttr> red = {{1, TOutputAttr::Foreground, 31}, {4, TOutputAttr::Foreground, 39}};
    // Offset 1 and length 2: the arrow stands behind the "->" of "a->b".
    const std::vector<sys::StandIn> arrow = {{1, 2, "\u2192"}};
    // Copies the attributes, since a span kept across the next change could point to released
    // storage.
    const auto attrs = [&] { return std::vector(line->AttrList().begin(), line->AttrList().end()); };

    list.SetAttrList(line, red);
    list.SetText(line, "a->b", arrow);
    EXPECT_EQ(line->Text(), "a->b");
    EXPECT_EQ(attrs(), red);
    EXPECT_EQ(line->StandIns(), arrow);

    list.SetAttrList(line, std::span(red).first(1));
    EXPECT_EQ(line->StandIns(), arrow);
    EXPECT_EQ(line->Text(), "a->b");

    list.SetText(line, line->Text().substr(0, 2)); // cuts the stand-in
    EXPECT_FALSE(line->HasStandIns());
    EXPECT_EQ(attrs(), std::vector(red.begin(), red.begin() + 1));

    list.SetText(line, "", arrow); // a stand-in that does not fit goes
    list.SetAttrList(line, {});
    EXPECT_TRUE(line->Text().empty());
    EXPECT_TRUE(line->AttrList().empty());
    EXPECT_FALSE(line->HasStandIns());

    // The last place that still fits: offset and length together reach exactly the limit.
    const std::vector<sys::StandIn> dashAtTheEnd = {{kMaxLineLength - 1, 1, "\u2014"}};
    list.SetText(line, std::string(kMaxLineLength - 1, 'x') + '-', dashAtTheEnd);
    list.SetAttrList(line, red);
    EXPECT_EQ(line->Length(), kMaxLineLength);
    EXPECT_EQ(line->StandIns(), dashAtTheEnd);
    EXPECT_EQ(attrs(), red);
}

// An emptied transcript gives back what its lines took, also the place that the list kept for each of them.
TEST(LineList, GivesBackTheMemoryOfRemovedLines)
{
    // The heap may already hold memory, so only the growth from here is compared.
    const std::size_t before = TDocumentHeap::HeldBytes();
    TLineList list;
    for (int number = 0; number < 300'000; ++number)
        list.InsertAfter(list.Last());
    const std::size_t full = TDocumentHeap::HeldBytes() - before;

    TLine* kept = list.InsertAfter(nullptr);
    // Removes 200,000 lines near the front and the rest from the end, so that memory must come
    // back from both directions.
    while (list.Count() > 100'000)
        list.Remove(list.At(2));
    while (list.Last() != kept)
        list.Remove(list.Last());
    EXPECT_LT(TDocumentHeap::HeldBytes() - before, full / 5);

    for (int number = 0; number < 5000; ++number)
        list.SetText(list.InsertAfter(list.At(1 + number / 2)), std::to_string(number));
    int number = 1;
    for (const TLine* line = list.First(); line; line = line->Next(), ++number)
        ASSERT_EQ(list.NumberOf(line), number);
    EXPECT_EQ(number - 1, list.Count());
    EXPECT_EQ(list.Count(), 5001);
}

} // namespace
} // namespace quorvan
