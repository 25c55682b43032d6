#pragma once

#include "UserChoices.h"

#include <QString>

class QWidget;

// The user's choices asked with the platform's file dialogs and the program's own small dialogs.
namespace quillon {

class DialogChoices : public UserChoices {
public:
    explicit DialogChoices(QWidget* parent) : parent_(parent) {}

    std::string FileToOpen(const std::string& filter) override;
    // Both dialogs open in the folder used last (the home folder the first time).
    std::string FileToSave(const std::string& filter, const std::string& suggestedName) override;
    std::optional<uint32_t> PartsToWrite(uint32_t flags) override;
    std::optional<std::string> SensorCode(const std::vector<std::string>& codes, const std::string& preset,
                                          const std::string& caption) override;

private:
    std::string Remember(const QString& chosen);

    QWidget* parent_;
    QString lastFolder_;
};

} // namespace quillon
