#pragma once

#include <QString>
#include <vector>

// The ready documents that come with Ambrel, one per game system
// (res/templates): where they are, and their titles in the user's language.
namespace ReadyDocuments {

struct Document {
    QString title;
    QString path;
};

// The documents found, in title order: beside the program in a build tree
// (templates/), where it is installed (share/ambrel/templates) and in the
// system's and the user's data folders; a name found twice is the first's.
std::vector<Document> Find();

}  // namespace ReadyDocuments
