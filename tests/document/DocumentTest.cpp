#include <gtest/gtest.h>

#include "document/AddRollValues.h"
#include "document/AmbrelDoc.h"
#include "model/UpdateHints.h"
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
