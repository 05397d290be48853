#include "views/mainwindow/SetClipboard.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QStringList>

#include "document/AmbrelDoc.h"
#include "document/TypedNotation.h"
#include "framework/Archive.h"
#include "framework/gui/QtText.h"

namespace SetClipboard {

QMimeData* Copy(const std::vector<const CAmbrelSet*>& sets)
{
    CAmbrelDoc copied;
    QString text;
    for (const CAmbrelSet* set : sets) {
        copied.AddSet(*set);
        // A tab or line break in a name would split the line: the text form
        // shows them as blanks (Ambrel's own form keeps the name as it is).
        std::string name = set->WholeName();
        for (char& c : name)
            if (c == '\t' || c == '\n' || c == '\r')
                c = ' ';
        const std::string line = name + "\t" + set->GetNotation();
        text += ToQString(line).trimmed() + "\n";
    }
    const std::string bytes = copied.Store();
    auto* data = new QMimeData;
    data->setData(kMimeType, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    data->setText(text);
    return data;
}

namespace {

// One line of pasted text as a set: "Fireball<TAB>8d6", or "8d6", which names it too.
std::variant<AddRollValues, TypedNotation::Refusal> ReadLine(const QString& line)
{
    const qsizetype tab = line.indexOf('\t');
    const std::string notation = FromQString(tab < 0 ? line : line.mid(tab + 1));
    std::optional<std::string> name;
    if (tab >= 0)
        name = FromQString(line.left(tab).trimmed());
    return TypedNotation::Read(notation, name);
}

}  // namespace

bool MayPaste(const QMimeData* data)
{
    if (!data)
        return false;
    if (data->hasFormat(kMimeType))
        return true;
    // Text that starts with a set; a later line that cannot be read is
    // reported when it is pasted.
    for (const QString& line : data->text().split('\n')) {
        if (!line.trimmed().isEmpty())
            return std::holds_alternative<AddRollValues>(ReadLine(line.trimmed()));
    }
    return false;
}

Pasted Read(const QMimeData* data)
{
    Pasted pasted;
    if (!data)
        return pasted;
    if (data->hasFormat(kMimeType)) {
        const QByteArray bytes = data->data(kMimeType);
        CAmbrelDoc copied;
        try {
            copied.Load(std::as_bytes(std::span(bytes.constData(), static_cast<size_t>(bytes.size()))));
        } catch (const ArchiveException&) {
            pasted.error = QCoreApplication::translate("SetClipboard", "Unexpected file format.");
            return pasted;
        }
        for (int i = 0; i < copied.Sets().GetCount(); ++i)
            pasted.sets.push_back(copied.Sets()[i]);
        return pasted;
    }
    const QStringList lines = data->text().split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        auto read = ReadLine(line);
        if (auto* refusal = std::get_if<TypedNotation::Refusal>(&read)) {
            pasted.sets.clear();
            pasted.error =
                QCoreApplication::translate("SetClipboard", "Line %1: %2").arg(i + 1).arg(ToQString(refusal->message));
            return pasted;
        }
        pasted.sets.push_back(std::get<AddRollValues>(read).MakeSet());
    }
    return pasted;
}

}  // namespace SetClipboard
