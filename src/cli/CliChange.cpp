#include "cli/CliChange.h"

#include "cli/CliCommon.h"
#include "document/AddRollFields.h"
#include "framework/CodePage.h"
#include "model/SideKind.h"

namespace {

void FillAddFields(const CliOptions& o, AddRollFields& fields)
{
    if (o.name)
        fields.SetText(IDC_NAME, CodePage::FromUtf8(*o.name));
    if (o.die) {
        if (const DieKind* kind = *o.die == "dFudge" ? &kDieKinds[SIDE_FUDGE] : KindOfWord(*o.die)) {
            fields.SetRadio(IDC_SIDE_D2, kind->kind);
        } else {
            // Any other die is "Other" with the count typed in its box.
            std::string count = *o.die;
            if (count.size() > 1 && count[0] == 'd')
                count.erase(0, 1);
            fields.SetRadio(IDC_SIDE_D2, SIDE_OTHER);
            fields.SetText(IDC_OTHER_SIDES, count);
        }
    }
    if (o.count)
        fields.SetText(IDC_ROLL_COUNT, *o.count);
    if (o.constant) {
        fields.SetCheck(IDC_ADD_CONSTANT, 1);
        fields.SetText(IDC_CONSTANT, *o.constant);
    }
    if (o.eachDie)
        fields.SetCheck(IDC_CONSTANT_EACH_DIE, 1);
    if (o.mode)
        fields.SetRadio(IDC_ADD_ROLLS, static_cast<int>(*o.mode));
    if (o.keep)
        fields.SetText(IDC_KEEP_COUNT, *o.keep);
    if (o.high) {
        fields.SetCheck(IDC_OPEN_HIGH, 1);
        fields.SetText(IDC_HIGH_THRESHOLD, *o.high);
    }
    if (o.low) {
        fields.SetCheck(IDC_OPEN_LOW, 1);
        fields.SetText(IDC_LOW_THRESHOLD, *o.low);
    }
    if (o.doubles)
        fields.SetCheck(IDC_DOUBLES, 1);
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
        AddRollFields fields;
        FillAddFields(o, fields);
        if (auto refused = fields.Read(values)) {
            std::fprintf(err, "%s\n", CodePage::ToUtf8(refused->message).c_str());
            return kExitUsage;
        }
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
