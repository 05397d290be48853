#pragma once

#include <cstdint>
#include <string>

#include "document/FilePlace.h"

// The rollback journal of a save written over its file: before the file is
// touched, its whole old content goes into a journal beside it
// (".NAME.ambrel-journal-XXXXXX"), with what identifies the file (its inode
// and birth time) and the length and checksum of the old content and of the
// new, synced to the disk. The journal goes only once the new content is
// synced. A save killed in between leaves the journal, and the next open
// finds the file holding the old content, the new, or a mixture: only the
// last needs the old content put back.
//
// The journal is readable as the file is: by its group where the saver could
// give it the file's group, and by others where they may read the file.
// Its writer holds a lock on it while the save runs.
namespace SaveJournal {

constexpr const char* kInfix = ".ambrel-journal-";

// The journal of one save in place.
class Journal {
public:
    Journal() = default;
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Writes the whole content of `file` (found at `place`) into a new
    // journal with the length and checksum of `newContent`, and flushes the
    // journal and its folder to the disk. False with errno set; a journal
    // that could not be completed is removed.
    bool Write(const DocumentFile::Place& place, int file, const std::string& newContent);
    // Puts the old content back in `file` and flushes it; false with errno set.
    bool RollBack(int file) const;
    // Removes the journal: the file holds a whole content again.
    void Remove();

private:
    int m_fd = -1;
    std::string m_path;
    std::string m_noted;  // the index's note of it, if any
    uint64_t m_contentAt = 0;
};

// What the journals beside a file say about it.
struct Finding {
    enum class State {
        Clean,  // nothing to put right: the file is as a save left it
        Torn,  // a save was killed while writing: `journal` holds the content before it
        Unreadable,  // `journal` may be this file's, and cannot be read (`error`)
        InUse,  // a save of this file is running
    };
    State state = State::Clean;
    std::string journal;
    int error = 0;
};

// Whether a journal of any file lies beside `target`, the file a path names
// with its links followed, or this user's index notes one for it.
bool AnyFor(const std::string& target);

// Settles the journals of `target` that need no one's choice and says what
// is left. Removed: a journal that is not complete (the save was killed
// before it touched the file), one whose save finished or never began (the
// file holds its new or its old content), and one whose file is no longer
// in the folder. Journals of saves made one over another are read newest
// first. Call it holding the file's lock.
Finding Settle(const std::string& target);

// Puts the old content `journal` holds back in `target`, flushes it and
// removes the journal. False with errno set; then the journal stays.
bool Restore(const std::string& target, const std::string& journal);

// Removes the journals of `target` once a save has put a whole new content
// in it: those of earlier saves killed halfway would take it for torn.
// Holding the file's lock.
void RemoveAfterSave(const std::string& target);

}  // namespace SaveJournal
