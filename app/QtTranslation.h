#pragma once

#include <QTranslator>

#include <memory>
#include <string>

// Qt's own words (file and print dialogs, the buttons of message boxes) in the window's language,
// from the translation files Qt installs beside itself.
namespace quillon {

class QtTranslation {
public:
    QtTranslation() = default;
    ~QtTranslation();
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    // Speaks the language of a locale name ("de", "fr"); Qt's own English for a name without a
    // translation file. False when the file is missing.
    bool Use(const std::string& locale);

private:
    void Remove();

    std::unique_ptr<QTranslator> translator_;
};

} // namespace quillon
