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

void Replace(QCoreApplication& app, QTranslator*& slot, const QLocale& language, const QString& name,
             const QString& folder)
{
    if (slot) {
        QCoreApplication::removeTranslator(slot);
        delete slot;
        slot = nullptr;
    }
    auto* translator = new QTranslator(&app);
    // The locale's languages in the user's order of preference; English has
    // no catalogue, being the language the texts are written in.
    if (translator->load(language, name, "_", folder)) {
        QCoreApplication::installTranslator(translator);
        slot = translator;
    } else {
        delete translator;
    }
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
    Replace(app, s_qt, language, "qt", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Replace(app, s_ambrel, language, "ambrel", ":/i18n");
}

}  // namespace Translations
