#pragma once

#include <optional>
#include <string>

// Where the journal of a save in place is found from another name of the
// same file. A journal lies beside the name the file was saved by; a file
// with hard links in other folders is also opened by names that have no
// journal beside them. So each save in place also notes its journal in the
// user's own index ($XDG_STATE_HOME/ambrel/journals, else
// ~/.local/state/ambrel/journals, 0700), by the file's device and inode,
// flushed before the file is touched; the note goes with the journal. Other
// users' saves are not noted here: their journals are found beside the
// name they saved by.
namespace JournalIndex {

// The index's folder; "" where there is no home to keep it in.
std::string Folder();

// Notes `journal` for the file open as `file`; the note's key in `key`.
// False when the note cannot be made and flushed (a read-only home, say):
// the journal beside the saved name still serves that name.
bool Note(int file, const std::string& journal, std::string& key);
// Removes the note made under `key`.
void Forget(const std::string& key);
// Removes the note of the file at `target` where it names `journal`, which
// an open is about to remove or has put back.
void ForgetJournal(const std::string& target, const std::string& journal);
// The journal noted for the file at `target`, where the index is this
// user's alone and the note names a journal of this user's that is still
// there.
std::optional<std::string> Noted(const std::string& target);

}  // namespace JournalIndex
