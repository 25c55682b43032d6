/*
 * Holds at most one installed Qt base translator. Use first uninstalls the previous one, then
 * loads "qtbase_<locale>" from Qt's translations folder and installs it in the running
 * application. The destructor uninstalls it again.
 */
#include "QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace quillon {

QtTranslation::~QtTranslation()
{
    Remove();
}

void QtTranslation::Remove()
{
    // Uninstalling needs a live application; once it is gone, only the translator object is freed.
    if (translator_ && QCoreApplication::instance() != nullptr)
        QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
}

bool QtTranslation::Use(const std::string& locale)
{
    Remove();
    if (locale.empty())
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("qtbase_") + QString::fromStdString(locale),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    if (QCoreApplication::instance() == nullptr || !QCoreApplication::installTranslator(translator.get()))
        return false;
    // Kept only after installation succeeded; on any failure the new translator is dropped and
    // none stays installed.
    translator_ = std::move(translator);
    return true;
}

} // namespace quillon
