/*
 * Exercises the document as owner of the roll sets and as sender of change hints to its views. A
 * change is made through the document, which updates its sets and then broadcasts a hint; during
 * that broadcast ChangedSets tells a view which sets are meant. The tests attach recording views
 * and compare hints, sets and the modified flag afterwards. Much rests on sets keeping their
 * addresses, since results, removals and restores refer to them by pointer.
 */
#include <gtest/gtest.h>

#include "document/AddRollValues.h"
#include "document/AmbrelDoc.h"
#include "document/UpdateHints.h"
#include "model/dice/DieGenerator.h"
#include "support/RecordingView.h"

TEST(Document, NewDocumentIsEmptyWithReportStyleAndSaysSo)
{
    CAmbrelDoc doc;
    RecordingView view;
    doc.AddView(&view);
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(view.Hints(), std::vector<int>{HINT_DOC_CLEARED}) << "also when already empty";

    doc.AddSet(AddRollValues{});
    doc.SetViewStyle(3);
    // Adding a set and changing the style send hints of their own; dropping them leaves only what
    // the reset sends.
    view.updates.clear();
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.Sets().GetCount(), 0);
    // 1 is the report style, so the 3 set above does not survive into the new document.
    EXPECT_EQ(doc.ViewStyle(), 1);
    EXPECT_FALSE(doc.IsModified());
    ASSERT_EQ(view.Hints(), std::vector<int>{HINT_DOC_CLEARED});
    EXPECT_EQ(view.updates[0].sender, nullptr);
    EXPECT_FALSE(view.updates[0].hasPayload);
}

TEST(Document, BroadcastSkipsTheSenderAndKeepsAttachmentOrder)
{
    Document doc;
    std::vector<int> order;
    struct Tagged : View {
        // Both views append to one shared vector, which is what makes the order between them
        // visible.
        std::vector<int>* order;
        int tag;
        void OnUpdate(View*, int, const char*) override { order->push_back(tag); }
    } list, transcript;
    list.order = transcript.order = &order;
    list.tag = 1;
    transcript.tag = 2;
    doc.AddView(&list);
    doc.AddView(&transcript);
    doc.UpdateAllViews(nullptr, HINT_TRANSCRIPT, "x");
    // The first broadcast has no sender and reaches both views, giving 1, 2. This one comes from
    // the list, which is skipped, so only another 2 follows.
    doc.UpdateAllViews(&list, HINT_SET_DELETED);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 2}));
}

TEST(Document, AddAppendsAtTheEndAndMarksModified)
{
    CAmbrelDoc doc;
    RecordingView view;
    doc.AddView(&view);
    AddRollValues values;
    values.m_strName = "first";
    doc.AddSet(values);
    values.m_strName = "second";
    const CAmbrelSet& added = doc.AddSet(values);
    // AddSet returns the stored set itself, not the caller's values or a temporary, so the
    // reference can be used to address the set later.
    EXPECT_EQ(&added, &doc.Sets()[1]);
    EXPECT_EQ(doc.Sets()[1].m_strName, "second");
    EXPECT_EQ(added.m_nListIndex, -1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.Hints(), (std::vector<int>{HINT_SET_ADDED, HINT_SET_ADDED}));
}

TEST(RollSetArray, SetsKeepTheirAddressesThroughGrowthAndRemoval)
{
    RollSetArray sets;
    std::vector<const CAmbrelSet*> addresses;
    // Pointers are collected while the array is still growing. Storage that moved its elements to
    // grow would leave the early ones dangling.
    for (int i = 0; i < 3000; ++i) {
        CAmbrelSet set;
        set.m_strName = std::to_string(i);
        addresses.push_back(&sets.Append(set));
    }
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(addresses[i]->m_strName, std::to_string(i));

    // The pointers are given out of order on purpose; removal must not depend on their sequence.
    sets.Remove({addresses[1], addresses[2999], addresses[500]});
    ASSERT_EQ(sets.GetCount(), 2997);
    EXPECT_EQ(sets[0].m_strName, "0");
    EXPECT_EQ(sets[1].m_strName, "2");
    EXPECT_EQ(&sets[1], addresses[2]);
    // This set stood at 501, and two removed sets, 1 and 500, stood before it, which gives 499.
    EXPECT_EQ(sets.IndexOf(addresses[501]), 499);
    EXPECT_EQ(sets.IndexOf(addresses[500]), -1);
}

TEST(RollSetArray, RemovingTheMiddleOfThreeKeepsTheOthersInOrder)
{
    RollSetArray sets;
    for (const char* name : {"a", "b", "c"}) {
        CAmbrelSet set;
        set.m_strName = name;
        sets.Append(set);
    }
    sets.RemoveAt(1);
    ASSERT_EQ(sets.GetCount(), 2);
    EXPECT_EQ(sets[0].m_strName, "a");
    EXPECT_EQ(sets[1].m_strName, "c");
}

namespace {

// Records the names of the sets each broadcast was about, while it is sent.
struct ChangeView : View {
    const CAmbrelDoc* doc = nullptr;
    std::vector<std::pair<int, std::vector<std::string>>> seen;
    void OnUpdate(View*, int hint, const char*) override
    {
        std::vector<std::string> names;
        for (const CAmbrelSet* set : doc->ChangedSets())
            names.push_back(set->m_strName);
        seen.push_back({hint, names});
    }
};

// No view is attached while the sets are added, so a view added later sees only the changes under
// test.
CAmbrelDoc DocumentOf(std::initializer_list<const char*> names)
{
    CAmbrelDoc doc;
    for (const char* name : names) {
        CAmbrelSet set;
        set.m_strName = name;
        doc.AddSet(set);
    }
    return doc;
}

std::vector<std::string> Names(const CAmbrelDoc& doc)
{
    std::vector<std::string> names;
    for (int i = 0; i < doc.Sets().GetCount(); ++i)
        names.push_back(doc.Sets()[i].m_strName);
    return names;
}

}  // namespace

// Undo puts removed sets back at the same addresses, which every later step
// of the history and every list item still refers to.
TEST(Document, RemovedSetsComeBackWhereTheyWereAtTheSameAddresses)
{
    CAmbrelDoc doc = DocumentOf({"a", "b", "c", "d", "e"});
    const CAmbrelSet* b = &doc.Sets()[1];
    const CAmbrelSet* d = &doc.Sets()[3];
    doc.RecordResult(*b, 12);
    ChangeView view;
    view.doc = &doc;
    doc.AddView(&view);

    // The request is reversed and names d twice, yet the result has one entry for each set, sorted
    // by the position it had before the removal: 1 for b and 3 for d.
    auto removed = doc.RemoveSets({d, b, d});
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"a", "c", "e"}));
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].position, 1);
    EXPECT_EQ(removed[0].set.get(), b);
    EXPECT_EQ(removed[1].position, 3);
    EXPECT_TRUE(doc.IsModified());

    // Removing has set the flag already, so it is cleared to show that restoring sets it again.
    doc.SetModifiedFlag(false);
    // The entries own the removed sets, hence the move. Ascending positions make the insertion
    // work out: b at 1 gives a, b, c, e, and d at 3 then lands between c and e.
    doc.RestoreSets(std::move(removed));
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(&doc.Sets()[1], b);
    EXPECT_EQ(&doc.Sets()[3], d);
    EXPECT_EQ(b->m_nLastResult, 12);
    EXPECT_TRUE(doc.IsModified());

    using Seen = std::vector<std::pair<int, std::vector<std::string>>>;
    EXPECT_EQ(view.seen, (Seen{{HINT_SET_DELETED, {"b", "d"}}, {HINT_SETS_RESTORED, {"b", "d"}}}));
    EXPECT_TRUE(doc.ChangedSets().empty()) << "only while the broadcast lasts";
}

TEST(Document, OptionsAndStyleChangeThroughTheDocument)
{
    CAmbrelDoc doc = DocumentOf({"Fireball"});
    const CAmbrelSet& set = doc.Sets()[0];
    doc.RecordResult(set, 30);
    // The list index can be written through a const reference, since it is view bookkeeping and
    // not one of the set's options.
    set.m_nListIndex = 4;
    ChangeView view;
    view.doc = &doc;
    doc.AddView(&view);
    CAmbrelSet options;
    options.Init({.name = "Fireball", .count = 10});
    // Only the options are taken over. The last result and list index of the new set are ignored,
    // so 30 and 4 remain.
    doc.ReplaceOptions(set, options);
    EXPECT_EQ(set.GetNotation(), "10d6 ");
    EXPECT_EQ(set.m_nLastResult, 30);
    EXPECT_EQ(set.m_nListIndex, 4);

    doc.SetViewStyle(CAmbrelDoc::STYLE_REPORT);  // already so: nothing happens
    doc.SetViewStyle(CAmbrelDoc::STYLE_LIST);
    EXPECT_EQ(doc.ViewStyle(), CAmbrelDoc::STYLE_LIST);
    using Seen = std::vector<std::pair<int, std::vector<std::string>>>;
    // A style change concerns no set, so its list is empty; the call with the current style has
    // left no entry.
    EXPECT_EQ(view.seen, (Seen{{HINT_SET_CHANGED, {"Fireball"}}, {HINT_STYLE_CHANGED, {}}}));
}

// A roll of a document's set goes to the transcript, then the set's last
// result is recorded and said once; a roll does not mark the document.
TEST(Document, ARollRecordsItsResultAndSaysSo)
{
    CAmbrelDoc doc;
    RecordingView view;
    doc.AddView(&view);
    const CAmbrelSet& set = doc.AddSet(AddRollValues{});
    doc.SetModifiedFlag(false);
    view.updates.clear();
    std::vector<const CAmbrelSet*> told;
    struct Listener : View {
        CAmbrelDoc* doc;
        std::vector<const CAmbrelSet*>* told;
        void OnUpdate(View*, int hint, const char*) override
        {
            // The changed sets have to be fetched here, during the broadcast; after RollSet
            // returns the list would be empty.
            if (hint == HINT_RESULT)
                *told = doc->ChangedSets();
        }
    } listener;
    listener.doc = &doc;
    listener.told = &told;
    doc.AddView(&listener);
    // A fixed seed makes the roll repeatable. The total is compared with the recorded result, not
    // with a literal, so another seed would do as well.
    DieGenerator::Seed(3);
    const int32_t total = doc.RollSet(set);
    EXPECT_EQ(set.m_nLastResult, total);
    // The transcript hints come before the result hint, so a view that reacts to the result finds
    // the text already sent.
    EXPECT_EQ(view.Hints(), (std::vector<int>{HINT_TRANSCRIPT, HINT_TRANSCRIPT, HINT_RESULT}));
    EXPECT_EQ(told, (std::vector<const CAmbrelSet*>{&set}));
    EXPECT_FALSE(doc.IsModified());
    doc.RemoveView(&listener);
}
