#include "cli/CliChange.h"

#include "cli/CliCommon.h"
#include "document/CheckedChoices.h"
#include "framework/CodePage.h"
#include "model/SideKind.h"

namespace {

// The add dialog's choices, made as a user makes them there.
void ChooseAsAsked(const CliOptions& o, DiceChoices& choices)
{
    if (o.name)
        choices.name = CodePage::FromUtf8(*o.name);
    if (o.die) {
        if (const DieKind* kind = *o.die == "dFudge" ? &kDieKinds[SIDE_FUDGE] : KindOfWord(*o.die)) {
            choices.sideKind = kind->kind;
        } else {
            // Any other die is "Other" with the count typed in its box.
            std::string count = *o.die;
            if (count.size() > 1 && count[0] == 'd')
                count.erase(0, 1);
            choices.sideKind = SIDE_OTHER;
            choices.otherSides = count;
        }
    }
    if (o.count)
        choices.rollCount = *o.count;
    if (o.constant) {
        choices.addConstant = true;
        choices.constant = *o.constant;
    }
    if (o.eachDie)
        choices.constantEachDie = true;
    if (o.mode)
        choices.mode = *o.mode;
    if (o.keep)
        choices.keepCount = *o.keep;
    if (o.high) {
        choices.openHigh = true;
        choices.highThreshold = *o.high;
    }
    if (o.low) {
        choices.openLow = true;
        choices.lowThreshold = *o.low;
    }
    if (o.doubles)
        choices.doubles = true;
}

// Reads FILE under its lock, lets `change` change the document and saves it
// before the lock is let go, so that no other Ambrel's change is lost between.
template <typename Change> int ChangeFile(const CliOptions& o, std::FILE* err, bool createMissing, Change change)
{
    DocumentFile::FileLock lock;
    if (auto locked = lock.Acquire(o.file, createMissing); !locked.Ok())
        return FileError(err, locked, o.file);
    CAmbrelDoc doc;
    if (auto loaded = LoadFile(doc, o.file, err, &lock); !loaded.Ok())
        return FileError(err, loaded, o.file);
    if (doc.HasNewerOptions()) {
        // Saving would drop what this Ambrel does not understand.
        std::fprintf(err, "ambrel-cli: %s holds options of a newer Ambrel; it is left as it is.\n", o.file.c_str());
        return kExitFileError;
    }
    if (const int code = change(doc); code != kExitOk)
        return code;
    if (auto saved = DocumentFile::Save(doc, o.file); !saved.Ok())
        return FileError(err, saved, o.file);
    lock.KeepCreatedFile();
    return kExitOk;
}

}  // namespace

int AddCommand(const CliOptions& o, std::FILE* err)
{
    AddRollValues values;
    if (!o.notations.empty()) {
        auto read = ReadNotation(o, o.notations.front(), err);
        if (!read)
            return kExitUsage;
        values = *read;
    } else {
        DiceChoices choices = DefaultChoices();
        ChooseAsAsked(o, choices);
        auto checked = CheckChoices(choices);
        if (const auto* refused = std::get_if<ChoicesRefusal>(&checked)) {
            std::fprintf(err, "%s\n", CodePage::ToUtf8(refused->message).c_str());
            return kExitUsage;
        }
        values = std::get<AddRollValues>(checked);
    }
    return ChangeFile(o, err, true, [&](CAmbrelDoc& doc) -> int {
        doc.AddSet(values);
        return kExitOk;
    });
}

int DeleteCommand(const CliOptions& o, std::FILE* err)
{
    return ChangeFile(o, err, false, [&](CAmbrelDoc& doc) -> int {
        const uint32_t position = o.sets.front();
        if (position >= static_cast<uint32_t>(doc.Sets().GetCount()))
            return SetOutOfRange(err, o, position, doc);
        doc.RemoveSets({&doc.Sets()[static_cast<int>(position)]});
        return kExitOk;
    });
}
