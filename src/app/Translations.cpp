#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "framework/Translatable.h"
#include "framework/gui/QtText.h"

namespace Translations {

namespace {

// Ambrel's catalogues are built into the program; Qt's come with Qt.
QTranslator* s_ambrel = nullptr;
QTranslator* s_qt = nullptr;

void Remove(QTranslator*& slot)
{
    if (!slot)
        return;
    QCoreApplication::removeTranslator(slot);
    delete slot;
    slot = nullptr;
}

// A catalogue of `name` for `language`, installed; false where there is none.
bool Load(QCoreApplication& app, QTranslator*& slot, const QLocale& language, const QString& name,
          const QString& folder)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(language, name, "_", folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    slot = translator;
    return true;
}

// The core's texts that it fills in itself, from the same catalogues.
std::string TranslateCoreText(const char* context, const char* text)
{
    return FromQString(QCoreApplication::translate(context, text));
}

}  // namespace

void Install(QCoreApplication& app, const QLocale& language)
{
    Translatable::SetTranslator(TranslateCoreText);
    Remove(s_qt);
    Remove(s_ambrel);
    // The first of the user's languages that Ambrel speaks, English (the
    // language its texts are written in) among them; Qt's own texts in the
    // same language, so that a dialog never mixes two.
    for (const QString& name : language.uiLanguages()) {
        const QLocale one(name);
        if (one.language() == QLocale::English)
            return;
        // Qt's first: a catalogue installed later is asked first, and Ambrel
        // has words for some of Qt's texts that Qt's catalogues lack.
        if (QTranslator probe; !probe.load(one, "ambrel", "_", ":/i18n"))
            continue;
        Load(app, s_qt, one, "qt", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        Load(app, s_ambrel, one, "ambrel", ":/i18n");
        // Where the system sets no locale (LANGUAGE=de with LANG=C), numbers
        // follow the language rather than C's "11.5741".
        if (QLocale().language() == QLocale::C)
            QLocale::setDefault(one);
        return;
    }
}

}  // namespace Translations
