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
    doc.m_nViewStyle = 3;
    view.updates.clear();
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_sets.GetCount(), 0);
    EXPECT_EQ(doc.m_nViewStyle, 1);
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
    CAmbrelSet& added = doc.AddSet(values);
    EXPECT_EQ(&added, &doc.m_sets[1]);
    EXPECT_EQ(doc.m_sets[1].m_strName, "second");
    EXPECT_EQ(added.m_nListIndex, -1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.Hints(), (std::vector<int>{HINT_SET_ADDED, HINT_SET_ADDED}));
}

TEST(Document, SetsKeepTheirAddressesThroughGrowthAndRemoval)
{
    CAmbrelDoc doc;
    std::vector<const CAmbrelSet*> addresses;
    for (int i = 0; i < 3000; ++i) {
        AddRollValues values;
        values.m_strName = std::to_string(i);
        addresses.push_back(&doc.AddSet(values));
    }
    for (int i = 0; i < 3000; ++i)
        ASSERT_EQ(addresses[i]->m_strName, std::to_string(i));

    doc.m_sets.Remove({addresses[1], addresses[2999], addresses[500]});
    ASSERT_EQ(doc.m_sets.GetCount(), 2997);
    EXPECT_EQ(doc.m_sets[0].m_strName, "0");
    EXPECT_EQ(doc.m_sets[1].m_strName, "2");
    EXPECT_EQ(&doc.m_sets[1], addresses[2]);
    EXPECT_EQ(doc.m_sets.IndexOf(addresses[501]), 499);
    EXPECT_EQ(doc.m_sets.IndexOf(addresses[500]), -1);
}

TEST(Document, RemovingTheMiddleOfThreeKeepsTheOthersInOrder)
{
    CAmbrelDoc doc;
    for (const char* name : {"a", "b", "c"}) {
        AddRollValues values;
        values.m_strName = name;
        doc.AddSet(values);
    }
    doc.m_sets.RemoveAt(1);
    ASSERT_EQ(doc.m_sets.GetCount(), 2);
    EXPECT_EQ(doc.m_sets[0].m_strName, "a");
    EXPECT_EQ(doc.m_sets[1].m_strName, "c");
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

CAmbrelDoc DocumentOf(std::initializer_list<const char*> names)
{
    CAmbrelDoc doc;
    for (const char* name : names) {
        CAmbrelSet set;
        set.m_strName = name;
        doc.m_sets.Append(set);
    }
    return doc;
}

std::vector<std::string> Names(const CAmbrelDoc& doc)
{
    std::vector<std::string> names;
    for (int i = 0; i < doc.m_sets.GetCount(); ++i)
        names.push_back(doc.m_sets[i].m_strName);
    return names;
}

}  // namespace

// Undo puts removed sets back at the same addresses, which every later step
// of the history and every list item still refers to.
TEST(Document, RemovedSetsComeBackWhereTheyWereAtTheSameAddresses)
{
    CAmbrelDoc doc = DocumentOf({"a", "b", "c", "d", "e"});
    ChangeView view;
    view.doc = &doc;
    doc.AddView(&view);
    CAmbrelSet* b = &doc.m_sets[1];
    CAmbrelSet* d = &doc.m_sets[3];
    b->m_nLastResult = 12;

    auto removed = doc.RemoveSets({d, b, d});
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"a", "c", "e"}));
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_EQ(removed[0].position, 1);
    EXPECT_EQ(removed[0].set.get(), b);
    EXPECT_EQ(removed[1].position, 3);
    EXPECT_TRUE(doc.IsModified());

    doc.SetModifiedFlag(false);
    doc.RestoreSets(std::move(removed));
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(&doc.m_sets[1], b);
    EXPECT_EQ(&doc.m_sets[3], d);
    EXPECT_EQ(b->m_nLastResult, 12);
    EXPECT_TRUE(doc.IsModified());

    using Seen = std::vector<std::pair<int, std::vector<std::string>>>;
    EXPECT_EQ(view.seen, (Seen{{HINT_SET_DELETED, {"b", "d"}}, {HINT_SETS_RESTORED, {"b", "d"}}}));
    EXPECT_TRUE(doc.ChangedSets().empty()) << "only while the broadcast lasts";
}

TEST(Document, OptionsAndStyleChangeThroughTheDocument)
{
    CAmbrelDoc doc = DocumentOf({"Fireball"});
    ChangeView view;
    view.doc = &doc;
    doc.AddView(&view);
    CAmbrelSet& set = doc.m_sets[0];
    set.m_nLastResult = 30;
    set.m_nListIndex = 4;
    CAmbrelSet options;
    options.Init({.name = "Fireball", .count = 10});
    doc.ReplaceOptions(set, options);
    EXPECT_EQ(set.GetNotation(), "10d6 ");
    EXPECT_EQ(set.m_nLastResult, 30);
    EXPECT_EQ(set.m_nListIndex, 4);

    doc.SetViewStyle(CAmbrelDoc::STYLE_REPORT);  // already so: nothing happens
    doc.SetViewStyle(CAmbrelDoc::STYLE_LIST);
    EXPECT_EQ(doc.m_nViewStyle, CAmbrelDoc::STYLE_LIST);
    using Seen = std::vector<std::pair<int, std::vector<std::string>>>;
    EXPECT_EQ(view.seen, (Seen{{HINT_SET_CHANGED, {"Fireball"}}, {HINT_STYLE_CHANGED, {}}}));
}

// A roll of a document's set goes to the transcript, then the set's last
// result is recorded and said once; a roll does not mark the document.
TEST(Document, ARollRecordsItsResultAndSaysSo)
{
    CAmbrelDoc doc;
    RecordingView view;
    doc.AddView(&view);
    CAmbrelSet& set = doc.AddSet(AddRollValues{});
    doc.SetModifiedFlag(false);
    view.updates.clear();
    std::vector<const CAmbrelSet*> told;
    struct Listener : View {
        CAmbrelDoc* doc;
        std::vector<const CAmbrelSet*>* told;
        void OnUpdate(View*, int hint, const char*) override
        {
            if (hint == HINT_RESULT)
                *told = doc->ChangedSets();
        }
    } listener;
    listener.doc = &doc;
    listener.told = &told;
    doc.AddView(&listener);
    DieGenerator::Seed(3);
    const int32_t total = doc.RollSet(set);
    EXPECT_EQ(set.m_nLastResult, total);
    EXPECT_EQ(view.Hints(), (std::vector<int>{HINT_TRANSCRIPT, HINT_TRANSCRIPT, HINT_RESULT}));
    EXPECT_EQ(told, (std::vector<const CAmbrelSet*>{&set}));
    EXPECT_FALSE(doc.IsModified());
    doc.RemoveView(&listener);
}
